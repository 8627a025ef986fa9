#pragma once

// The bookmark list: one row per bookmark of the document, with its name and time. From it the
// user goes to a bookmark, selects from one bookmark to another, renames and deletes.

#include "app/markers/marker_list_form.h"

struct TBookmark;

class TBookmarkForm : public TMarkerListForm
{
    FW_CLASS(TBookmarkForm, TMarkerListForm)

public:
    TBookmarkForm(TComponent *AOwner, IMarkerHost &Host);

    TListView *ListViewBookmarkList = nullptr;
    TAction *ActionGotoBookmark = nullptr;
    TAction *ActionSelectToBookmark = nullptr;

    /// Appends a row for Bookmark.
    void AddBookmark(const TBookmark &Bookmark);

    void ActionGotoBookmarkExecute(TObject *Sender);
    void ActionSelectToBookmarkExecute(TObject *Sender);
    void ListViewBookmarkListDblClick(TObject *Sender);

protected:
    QStringList SubItemTexts(const TMarkerRow &Record) const override;
};
