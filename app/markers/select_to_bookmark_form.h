#pragma once

// The dialog that picks the bookmark a selection runs to from the selected one.

#include "platform/fw/forms/forms.h"

#include <vector>

class TButton;
class TComboBox;
class TLabel;
struct TBookmark;

class TSelectToBookmarkForm : public TForm
{
    FW_CLASS(TSelectToBookmarkForm, TForm)

public:
    explicit TSelectToBookmarkForm(TComponent *AOwner);

    TLabel *LabelBookmark = nullptr;
    TComboBox *ComboBoxBookmark = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// Adds an entry carrying its bookmark; the first one added is preselected.
    void AddBookmark(const TBookmark *Bookmark);
    /// The chosen entry's bookmark, or null.
    const TBookmark *Chosen() const;

private:
    // The entries' bookmarks, in entry order; the list rows own them.
    std::vector<const TBookmark *> FBookmarks;
};
