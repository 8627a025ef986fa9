/*
 * Fills an application menu's extra pane and keeps its bottom buttons in step with the
 * application's own buttons. The pane's list item lets its base class generate one button per
 * string, gives these buttons their images, then puts a caption label in front; removal and
 * clearing undo that in turn. Each bottom button owns a hidden internal item that copies the state
 * of the chosen button and passes clicks back to it. Labels, internal items and mirrored buttons
 * can be freed by their owners at other times, so they are reached through object links whose
 * target has to be tested for null.
 */
#include "ui/bars/model/app_menu_items.h"

#include "platform/fw/exceptions.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/common/core/object_links.h"

#include <QFileInfo>

// --- pane entries ---

TqxBarExtraPaneListItem::TqxBarExtraPaneListItem(TComponent *AOwner)
    : TqxBarListItem(AOwner)
{}

TqxBarExtraPaneListItem::~TqxBarExtraPaneListItem()
{
    // The label is owned by another component and would outlive this item, so it is deleted here.
    // If that owner has already freed it, the link yields null and the delete does nothing.
    delete CaptionLabel();
    FreeObjectLink(FLabel);
}

TqxBarLabel *TqxBarExtraPaneListItem::CaptionLabel() const
{
    return FLabel != nullptr ? static_cast<TqxBarLabel *>(FLabel->Target) : nullptr;
}

// Gives null both for an index out of range and for a string whose object is missing or of another
// class, so callers need a single test.
TqxBarExtraPaneEntry *TqxBarExtraPaneListItem::Entry(Integer AIndex) const
{
    if (AIndex < 0 || AIndex >= Items()->Count()) {
        return nullptr;
    }
    return dynamic_cast<TqxBarExtraPaneEntry *>(Items()->Objects(AIndex));
}

QString TqxBarExtraPaneListItem::GetItemDisplayText(Integer AIndex) const
{
    const TqxBarExtraPaneEntry *entry = Entry(AIndex);
    QString text = entry != nullptr ? entry->DisplayText : Items()->Strings(AIndex);
    // The handler gets the text by reference and may replace or empty it. Emptying it brings in
    // the file name below: "C:/docs/plan.v2.txt" then shows as "plan.v2", since only the last
    // extension is dropped.
    if (OnGetDisplayText) {
        OnGetDisplayText(const_cast<TqxBarExtraPaneListItem *>(this), AIndex, text);
    }
    if (text.isEmpty() && entry != nullptr) {
        text = QFileInfo(entry->FileName).completeBaseName();
    }
    return text;
}

// A caption alone counts as content, because FillLinks adds the label even when there are no
// entries.
bool TqxBarExtraPaneListItem::HasContent() const
{
    return TqxBarListItem::HasContent() || !Caption().isEmpty();
}

void TqxBarExtraPaneListItem::FillLinks(TqxBarItemLinks *ALinks,
                                        Integer AIndex,
                                        TqxBarItemLink *ASourceLink,
                                        bool AGetData)
{
    // The base class inserts its links from AIndex on; the growth of the count tells how many of
    // them there are to dress up.
    const Integer before = ALinks->Count();
    TqxBarListItem::FillLinks(ALinks, AIndex, ASourceLink, AGetData);
    const Integer generated = ALinks->Count() - before;
    // The entries show their images only when at least one of them has one, so that a list
    // without images keeps its captions at the left edge.
    bool anyImage = false;
    for (Integer s = 0; s < Items()->Count(); ++s) {
        if (const TqxBarExtraPaneEntry *entry = Entry(s);
            entry != nullptr && entry->ImageIndex != -1) {
            anyImage = true;
        }
    }
    // With images 4, -1 and 7, all three buttons get the glyph paint style but only the first and
    // third an image. With -1 throughout, all of them stay in the standard style.
    for (Integer i = 0; i < generated; ++i) {
        auto *button = dynamic_cast<TqxBarButton *>(ALinks->Links(AIndex + i)->Item());
        if (button == nullptr) {
            continue;
        }
        // The button's Tag is the index of its string, which need not equal its place among the
        // links.
        const TqxBarExtraPaneEntry *entry = Entry(Integer(button->Tag()));
        if (anyImage && entry != nullptr && entry->ImageIndex != -1) {
            button->SetImageIndex(entry->ImageIndex);
        }
        button->SetPaintStyle(anyImage ? psCaptionGlyph : psStandard);
    }
    // The list's caption heads the entries.
    TqxBarLabel *label = CaptionLabel();
    if (label == nullptr) {
        TqxBarManager *manager = GetBarManager();
        label = new TqxBarLabel(manager != nullptr ? manager->Owner() : Owner());
        // A link may be left over from a label that its owner freed; it is released before the new
        // one replaces it.
        FreeObjectLink(FLabel);
        FLabel = NewObjectLink(label);
    }
    label->SetCaption(Caption());
    TqxBarItemLink *link = ALinks->AddLink();
    // AddLink appends, so the link is moved to the front of the entries. With AIndex 2 and three
    // entries at 2 to 4, the label starts at 5 and moves to 2, pushing the entries to 3 to 5.
    link->SetIndex(std::min(AIndex, ALinks->Count() - 1));
    link->SetItem(label);
    if (ASourceLink != nullptr) {
        link->CopyUsageFrom(ASourceLink);
    }
}

void TqxBarExtraPaneListItem::RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex)
{
    TqxBarLabel *label = CaptionLabel();
    // The label's link stands at AIndex, before the entries. It has to go first, so that the base
    // class finds its own links starting at AIndex again.
    if (label != nullptr && AIndex < ALinks->Count() && ALinks->Links(AIndex)->Item() == label) {
        ALinks->Links(AIndex)->Free();
    }
    TqxBarListItem::RemoveGeneratedLinks(ALinks, AIndex);
}

void TqxBarExtraPaneListItem::ClearGeneratedItems()
{
    TqxBarListItem::ClearGeneratedItems();
    // The label is shared by all the places this item is shown in, so it stays as long as one link
    // still uses it. The next FillLinks makes a new one after it is deleted.
    if (TqxBarLabel *label = CaptionLabel(); label != nullptr && label->GetLinkCount() == 0) {
        delete label;
        FreeObjectLink(FLabel);
        FLabel = nullptr;
    }
}

// --- bottom buttons ---

TqxBarApplicationMenuButtonItem::TqxBarApplicationMenuButtonItem(TComponent *AOwner)
    : TqxBarButton(AOwner)
{}

// The button starts out invisible and without a mirrored item; SetItem later brings it to life
// through the notify list.
TqxBarApplicationMenuButton::TqxBarApplicationMenuButton(TComponent *AOwner)
{
    auto *item = new TqxBarApplicationMenuButtonItem(AOwner);
    FInternalItem = NewObjectLink(item);
    item->SetVisible(ivNever);
    // The button always shows its caption (and its image when it has one).
    item->SetPaintStyle(psCaptionGlyph);
    item->OnClick = TNotifyEvent(this, &TqxBarApplicationMenuButton::InternalClick);
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->DetachItemFromManager(item);
    }
    FNotifyList = std::make_unique<TqxBarComponentList>();
    FNotifyList->OnListChanged
        = TqcComponentListChangedEvent(this, &TqxBarApplicationMenuButton::ItemListChanged);
}

TqxBarApplicationMenuButton::~TqxBarApplicationMenuButton()
{
    // The handler is detached first, so that releasing the list cannot call back into Synchronize
    // while the button is being taken apart.
    FNotifyList->OnListChanged = {};
    FNotifyList.reset();
    FreeObjectLink(FItemLink);
    delete InternalItem();
    FreeObjectLink(FInternalItem);
}

TqxBarApplicationMenuButtonItem *TqxBarApplicationMenuButton::InternalItem() const
{
    return static_cast<TqxBarApplicationMenuButtonItem *>(FInternalItem->Target);
}

void TqxBarApplicationMenuButton::SetWidth(Integer Value)
{
    FWidth = std::max(Value, 0);
    if (TqxBarApplicationMenuButtonItem *item = InternalItem()) {
        item->ButtonWidth = FWidth;
    }
}

TqxBarButton *TqxBarApplicationMenuButton::Item() const
{
    return FItemLink != nullptr ? static_cast<TqxBarButton *>(FItemLink->Target) : nullptr;
}

// Passing null is allowed and leaves the button empty and invisible. The new link is made before
// EndUpdate, so the report that follows already finds the new item.
void TqxBarApplicationMenuButton::SetItem(TqxBarButton *Value)
{
    // The update's end reports the change, which synchronizes the button.
    FNotifyList->BeginUpdate();
    FNotifyList->Clear();
    FreeObjectLink(FItemLink);
    FItemLink = nullptr;
    if (Value != nullptr) {
        FItemLink = NewObjectLink(Value);
        FNotifyList->Add(Value);
    }
    FNotifyList->EndUpdate();
}

// Runs for each reported change of the mirrored item. When the item is leaving, the link is
// dropped before Synchronize, which then resets the internal item instead of reading from a
// component on its way out.
void TqxBarApplicationMenuButton::ItemListChanged(TObject *Sender,
                                                  TComponent *AComponent,
                                                  Integer AAction)
{
    Q_UNUSED(Sender)
    if ((AAction == clcExtracted || AAction == clcDeleted) && AComponent != nullptr
        && FItemLink != nullptr && FItemLink->Target == AComponent) {
        // The item is going: the button forgets it.
        FreeObjectLink(FItemLink);
        FItemLink = nullptr;
    }
    Synchronize();
}

// Both buttons mirror the same application item afterwards; the item itself is not duplicated.
void TqxBarApplicationMenuButton::Assign(const TqxBarApplicationMenuButton &ASource)
{
    SetWidth(ASource.Width());
    SetItem(ASource.Item());
}

void TqxBarApplicationMenuButton::Synchronize()
{
    TqxBarApplicationMenuButtonItem *internal = InternalItem();
    // The internal item's owner may have freed it already, and there is nothing left to update
    // then.
    if (internal == nullptr) {
        return;
    }
    TqxBarButton *item = Item();
    if (item != nullptr) {
        internal->SetCaption(item->Caption());
        internal->SetEnabled(item->GetEnabled());
        internal->SetGlyph(item->Glyph());
        internal->SetHint(item->Hint());
        internal->SetImageIndex(item->ImageIndex());
        internal->SetScreenTip(item->ScreenTip());
        internal->SetVisible(item->Visible());
    } else {
        internal->SetCaption(QString());
        internal->SetEnabled(true);
        internal->SetGlyph(nullptr);
        internal->SetHint(QString());
        internal->SetImageIndex(-1);
        internal->SetScreenTip(nullptr);
        internal->SetVisible(ivNever);
    }
}

void TqxBarApplicationMenuButton::InternalClick(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (TqxBarButton *item = Item(); item != nullptr && item->OnClick) {
        // The handler gets the application's button as its sender, not the internal item, so it
        // behaves as if that button had been clicked.
        item->OnClick(item);
    }
}

// --- the buttons collection ---

TqxBarApplicationMenuButtons::TqxBarApplicationMenuButtons(IqxBarApplicationMenu *AOwner,
                                                           TComponent *AItemsOwner)
    : FOwner(AOwner)
    , FItemsOwner(AItemsOwner)
{}

TqxBarApplicationMenuButtons::~TqxBarApplicationMenuButtons() = default;

TqxBarApplicationMenuButton *TqxBarApplicationMenuButtons::Add()
{
    FItems.push_back(std::make_unique<TqxBarApplicationMenuButton>(FItemsOwner));
    return FItems.back().get();
}

TqxBarApplicationMenuButton *TqxBarApplicationMenuButtons::Items(Integer AIndex) const
{
    if (AIndex < 0 || AIndex >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {AIndex});
    }
    return FItems[size_t(AIndex)].get();
}

void TqxBarApplicationMenuButtons::Delete(Integer AIndex)
{
    // Called only for its range check: a bad index raises EListError before the erase, which would
    // be undefined for it.
    Items(AIndex);
    FItems.erase(FItems.begin() + AIndex);
}

void TqxBarApplicationMenuButtons::Clear()
{
    FItems.clear();
}

void TqxBarApplicationMenuButtons::Assign(const TqxBarApplicationMenuButtons &ASource)
{
    // Clear would otherwise empty the source before it could be copied.
    if (&ASource == this) {
        return;
    }
    Clear();
    for (Integer i = 0; i < ASource.Count(); ++i) {
        Add()->Assign(*ASource.Items(i));
    }
}

// The pointers stay owned by the collection and are good until their button is deleted or the
// collection is cleared.
std::vector<TqxBarApplicationMenuButton *> TqxBarApplicationMenuButtons::Buttons() const
{
    std::vector<TqxBarApplicationMenuButton *> buttons;
    for (const auto &button : FItems) {
        buttons.push_back(button.get());
    }
    return buttons;
}
