#pragma once

// The recent-files list: a list item whose entries are the full paths of the files opened last,
// newest first, at most MaxItemCount of them. Entries are shown with the middle of the path
// replaced by an ellipsis and may be forgotten when clicked.

#include "ui/bars/model/sub_items.h"

class TqxBarMRUListItem : public TqxBarListItem
{
    FW_CLASS(TqxBarMRUListItem, TqxBarListItem)

public:
    /// The width the shown text of an entry is shortened to.
    static constexpr Integer DisplayWidth = 300;

    explicit TqxBarMRUListItem(TComponent *AOwner);

    /// At most this many entries; 0 means no bound. A negative value is stored as 0.
    Integer MaxItemCount() const { return FMaxItemCount; }
    void SetMaxItemCount(Integer Value);
    bool RemoveItemOnClick() const { return FRemoveItemOnClick; }
    void SetRemoveItemOnClick(bool Value) { FRemoveItemOnClick = Value; }

    /// Puts the text at the front: an entry equal to it (paths compare exactly, letter case
    /// included) or, failing that, the first entry holding AObject moves there and keeps its
    /// stored text; otherwise a new entry is inserted and the list trimmed to its bound.
    void AddItem(const QString &AText, TObject *AObject = nullptr);
    /// Deletes the entry equal to AText, or with an empty text the first entry holding AObject.
    void RemoveItem(const QString &AText, TObject *AObject = nullptr);

    QString GetItemDisplayText(Integer AIndex) const override;
    /// The list's click, then, when asked and not customizing, the clicked entry is removed.
    void RunClick() override;

private:
    Integer IndexOfText(const QString &AText) const;
    void TrimToMaxItemCount();

    Integer FMaxItemCount = 5;
    bool FRemoveItemOnClick = false;
};
