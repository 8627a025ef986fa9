/*
 * Keeps a list of recently used entries, newest first, on top of the plain list item. Adding puts
 * an entry at the front or moves a known one there, and the list is then cut from its end to the
 * maximum count. A click can also take the chosen entry out after the inherited click has run.
 */
#include "ui/bars/recent/recent_files_item.h"

#include "ui/bars/model/bar_manager.h"
#include "ui/common/graphics/drawing.h"

TqxBarMRUListItem::TqxBarMRUListItem(TComponent *AOwner)
    : TqxBarListItem(AOwner)
{}

void TqxBarMRUListItem::SetMaxItemCount(Integer Value)
{
    // Negative values become 0, which stands for no limit; lowering the limit drops surplus
    // entries at once.
    Value = std::max(Value, 0);
    if (Value != FMaxItemCount) {
        FMaxItemCount = Value;
        TrimToMaxItemCount();
    }
}

Integer TqxBarMRUListItem::IndexOfText(const QString &AText) const
{
    // File names on this system are case-sensitive: two paths differing in case are two files.
    TStringList *items = Items();
    for (Integer i = 0; i < items->Count(); ++i) {
        if (items->Strings(i) == AText) {
            return i;
        }
    }
    return -1;
}

void TqxBarMRUListItem::TrimToMaxItemCount()
{
    TStringList *items = Items();
    if (FMaxItemCount == 0 || items->Count() <= FMaxItemCount) {
        return;
    }
    items->BeginUpdate();
    while (items->Count() > FMaxItemCount) {
        items->Delete(items->Count() - 1);
    }
    items->EndUpdate();
}

void TqxBarMRUListItem::AddItem(const QString &AText, TObject *AObject)
{
    TStringList *items = Items();
    Integer index = IndexOfText(AText);
    if (index == -1 && AObject != nullptr) {
        index = items->IndexOfObject(AObject);
    }
    // With a maximum of 3 and the list A, B, C, adding D gives D, A, B; adding B after that only
    // reorders it to B, D, A.
    if (index == -1) {
        items->InsertObject(0, AText, AObject);
        TrimToMaxItemCount();
    } else if (index > 0) {
        items->Move(index, 0);
    }
}

void TqxBarMRUListItem::RemoveItem(const QString &AText, TObject *AObject)
{
    TStringList *items = Items();
    // The object is looked up only when the text is empty.
    const Integer index = AText.isEmpty() ? items->IndexOfObject(AObject) : IndexOfText(AText);
    if (index != -1) {
        items->Delete(index);
    }
}

QString TqxBarMRUListItem::GetItemDisplayText(Integer AIndex) const
{
    const QString text = TqxBarListItem::GetItemDisplayText(AIndex);
    if (text.isEmpty()) {
        return text;
    }
    // Only the displayed path is shortened; the stored string stays whole, so lookups by text
    // still match.
    return EllipsizeText(nullptr, nullptr, text, DisplayWidth, ekPath);
}

void TqxBarMRUListItem::RunClick()
{
    if (GetActiveLink() != nullptr) {
        return;
    }
    // The inherited click may end with this item freed, so the scope is asked before any member is
    // touched again.
    TqcObjectLinkScope self(this);
    TqxBarListItem::RunClick();
    if (!self.Alive() || !FRemoveItemOnClick || GetActiveLink() != nullptr) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsCustomizingOrDesigning()) {
        return;
    }
    // A click without a chosen entry has nothing to forget.
    const Integer index = ItemIndex();
    if (index < 0 || index >= Items()->Count()) {
        return;
    }
    // The text is taken before the selection is cleared, because the index is gone afterwards.
    const QString text = Items()->Strings(index);
    SetItemIndex(-1);
    RemoveItem(text);
}
