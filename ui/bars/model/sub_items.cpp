/*
 * Implements items that open submenus and items that expand into links inside another link
 * collection. A sub item owns its links, refuses items that would make menus recursive, and asks
 * the window factory for its menu. For container items, FillLinks first runs PrepareFill, where
 * stale entries are cleared and OnGetData may supply new content, then inserts links from a given
 * index; RemoveGeneratedLinks takes them out again from that same index. The list item makes one
 * button per string and keeps the buttons for later fills, while the container item copies its own
 * links.
 */
#include "ui/bars/model/sub_items.h"

#include "platform/fw/classes.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/sub_menu_windows.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/detaching_bars.h"

#include <map>
#include <utility>
#include <vector>

// --- sub item ---

TCustomqxBarSubItem::TCustomqxBarSubItem(TComponent *AOwner)
    : TqxBarItem(AOwner)
{
    FItemLinks.reset(new TqxBarSubMenuControlItemLinks(GetBarManager(), this));
    SetShowCaption(true);
}

namespace {

/// The bar each sub item's index names, so that the index follows the bar when another bar goes
/// and turns to none when the bar itself goes.
std::map<TCustomqxBarSubItem *, TqxBar *> &DetachingBars()
{
    static std::map<TCustomqxBarSubItem *, TqxBar *> bars;
    return bars;
}

} // namespace

void DetachingBarRemoved(TqxBarManager *AManager, TqxBar *ABar)
{
    // Copied out first, because SetDetachingBar inserts into and erases from the map, which would
    // upset a loop running over it.
    std::vector<std::pair<TCustomqxBarSubItem *, TqxBar *>> named;
    for (const auto &entry : DetachingBars()) {
        if (entry.first->GetBarManager() == AManager) {
            named.push_back(entry);
        }
    }
    for (const auto &[item, bar] : named) {
        item->SetDetachingBar(bar == ABar ? -1 : AManager->Bars()->IndexOf(bar));
    }
}

TCustomqxBarSubItem::~TCustomqxBarSubItem()
{
    // The map outlives the items and is keyed by their addresses, so each must leave it before it
    // goes.
    DetachingBars().erase(this);
}

void TCustomqxBarSubItem::SetDetachingBar(Integer Value)
{
    TqxBarManager *manager = GetBarManager();
    const Integer bars = manager != nullptr ? manager->Bars()->Count() : 0;
    // An index outside the manager's bars, or any index without a manager, means no bar. The index
    // and the map entry are set together, so they name the same bar.
    if (Value < -1 || Value >= bars) {
        Value = -1;
    }
    FDetachingBar = Value;
    if (Value >= 0) {
        DetachingBars()[this] = manager->Bars()->Items(Value);
    } else {
        DetachingBars().erase(this);
    }
}

TqxBar *TCustomqxBarSubItem::GetDetachedBar() const
{
    // The cast only matches the map's key type; the item is not changed.
    const auto found = DetachingBars().find(const_cast<TCustomqxBarSubItem *>(this));
    return found != DetachingBars().end() ? found->second : nullptr;
}

void TCustomqxBarSubItem::SetInternal(bool Value)
{
    FInternal = Value;
    FItemLinks->Internal = Value;
}

void TCustomqxBarSubItem::DoPaintBar(TCanvas *ACanvas, const TRect &ARect)
{
    if (OnPaintBar.Assigned()) {
        OnPaintBar(this, ACanvas, ARect);
    }
}

TqxBarCustomizationActions TCustomqxBarSubItem::GetAllowedActions()
{
    TqxBarCustomizationActions actions = TqxBarItem::GetAllowedActions();
    if (IsDesigning()) {
        actions |= CustomizationActionBit(caButtonGroup);
    }
    return actions;
}

TqxBarSubMenuControl *TCustomqxBarSubItem::CreateSubMenuControl()
{
    // The menu belongs where it opens: a link merged into another manager's bar opens it for
    // that manager, owned by the window that shows the link.
    TqxBarItemLink *link = GetActiveLink();
    // Without an active link the menu falls back to the item's own manager and gets no owner
    // window. The handle is passed only once allocated, so that asking for it does not create the
    // window.
    IqxBarWindow *bar = link != nullptr ? QueryBarWindow(link->BarControl()) : nullptr;
    TWinControl *window = bar != nullptr ? bar->GetWinControl() : nullptr;
    TqxBarManager *manager = link != nullptr ? link->GetBarManager() : nullptr;
    IqxBarSubMenuWindows *windows = BarSubMenuWindows();
    if (windows == nullptr) {
        return nullptr;
    }
    return windows->CreateSubMenuWindow(
        manager != nullptr ? manager : GetBarManager(),
        window != nullptr && window->HandleAllocated() ? window->WindowHandle() : nullptr);
}

void TCustomqxBarSubItem::DoPopup()
{
    if (OnPopup.Assigned()) {
        OnPopup(this);
    }
}

void TCustomqxBarSubItem::DoCloseUp()
{
    if (OnCloseUp.Assigned()) {
        OnCloseUp(this);
    }
}

bool TCustomqxBarSubItem::CanContainItem(TqxBarItem *AItem, QString &AErrorText)
{
    if (!AItem->CanBePlacedOn(bpMenu, this, AErrorText)) {
        return false;
    }
    // Refuses the item itself and any item whose links lead back here: if A already holds B,
    // adding A to B would nest the menus without end.
    if (AItem == this
        || (AItem->GetItemLinks() != nullptr && AItem->GetItemLinks()->ReachesOwner(this))) {
        AErrorText = GetLocalizedResString(&qxSBAR_RECURSIVEMENUS);
        return false;
    }
    return true;
}

TCustomqxBarControl *TCustomqxBarSubItem::CreateLinksBarControl()
{
    IqxBarSubMenuWindows *windows = BarSubMenuWindows();
    return windows != nullptr ? windows->CreateLinksWindow(this) : nullptr;
}

QString TqxBarSubItem::GetDefaultCaption() const
{
    return GetLocalizedResString(&qxSBAR_NEWSUBITEMCAPTION);
}

bool TqxBarSubItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarSubItem *>(AItem) != nullptr;
}

// --- container items ---

void TCustomqxBarContainerItem::PrepareFill(bool AGetData)
{
    // Clearing comes before OnGetData, so that the handler's new content is not built on entries
    // waiting to be removed.
    if (FPendingClear) {
        ClearGeneratedItems();
    }
    if (AGetData && OnGetData.Assigned()) {
        FInGetData = true;
        // The flag is reset even when the handler throws; left set, it would silence
        // ContentChanged for good.
        TFinallyScope done([&] { FInGetData = false; });
        OnGetData(this);
    }
}

void TCustomqxBarContainerItem::FillLinks(TqxBarItemLinks *ALinks,
                                          Integer AIndex,
                                          TqxBarItemLink *ASourceLink,
                                          bool AGetData)
{
    Q_UNUSED(ALinks)
    Q_UNUSED(AIndex)
    Q_UNUSED(ASourceLink)
    PrepareFill(AGetData);
}

void TCustomqxBarContainerItem::RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex)
{
    Q_UNUSED(ALinks)
    Q_UNUSED(AIndex)
}

void TCustomqxBarContainerItem::ContentChanged()
{
    // Changes made by the OnGetData handler belong to the fill in progress and need no refresh of
    // their own.
    if (!FInGetData && !IsLoading() && !IsDestroying()) {
        VisibleChanged();
    }
}

// --- list item ---

TqxBarListItem::TqxBarListItem(TComponent *AOwner)
    : TCustomqxBarContainerItem(AOwner)
    , FItems(new TStringList)
{
    FItems->OnChange = TNotifyEvent(this, &TqxBarListItem::StringsChanged);
}

TqxBarListItem::~TqxBarListItem()
{
    // Unhooked first, so that no change of the strings calls into an item being destroyed.
    FItems->OnChange = nullptr;
    // The entries were made for this list: they go with it.
    FreeGeneratedItems();
}

void TqxBarListItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomqxBarContainerItem::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // A button freed elsewhere drops out here, so that neither a later fill nor the destructor
        // touches it.
        std::erase(FGenerated, AComponent);
    }
}

void TqxBarListItem::FreeGeneratedItems()
{
    std::vector<TqxBarButton *> generated;
    // Freeing a button calls Notification, which erases from FGenerated. Swapping the buttons into
    // a local vector keeps this loop's iterators valid.
    generated.swap(FGenerated);
    for (TqxBarButton *button : generated) {
        button->Free();
    }
}

// Converts the string index into an index that skips "-" separators. With "Open", "-", "Save",
// item index 2 gives 1; the separator itself, index 1, gives 0, the entry before it.
Integer TqxBarListItem::GetDataIndex() const
{
    if (FItemIndex < 0 || FItemIndex >= FItems->Count()) {
        return -1;
    }
    Integer count = 0;
    for (Integer i = 0; i <= FItemIndex; ++i) {
        if (FItems->Strings(i) != QStringLiteral("-")) {
            ++count;
        }
    }
    return count - 1;
}

void TqxBarListItem::SetDataIndex(Integer Value)
{
    if (FItems->Count() == 0) {
        FItemIndex = -1;
        return;
    }
    // The reverse of GetDataIndex: with "Open", "-", "Save", data index 1 stops at string 2.
    Integer counter = -1;
    for (Integer i = 0; i < FItems->Count(); ++i) {
        if (FItems->Strings(i) != QStringLiteral("-")) {
            ++counter;
        }
        if (counter == Value) {
            FItemIndex = i;
            return;
        }
    }
    // A data index past the last entry is stored as the string count, which GetDataIndex reads
    // back as -1.
    FItemIndex = FItems->Count();
}

bool TqxBarListItem::HasContent() const
{
    return OnGetData.Assigned() || FItems->Count() > 0;
}

namespace {

/// "1" to "9" for the first nine entries, then "A", "B", ...
QString EntryNumber(Integer AIndex)
{
    // Index 8 gives "9" and index 9 gives "A".
    if (AIndex < 9) {
        return QString::number(AIndex + 1);
    }
    return QString(QChar(u'A' + (AIndex - 9)));
}

} // namespace

void TqxBarListItem::FillLinks(TqxBarItemLinks *ALinks,
                               Integer AIndex,
                               TqxBarItemLink *ASourceLink,
                               bool AGetData)
{
    PrepareFill(AGetData);
    TqxBarManager *manager = GetBarManager();
    // Buttons are made only when none exist; later fills link the same ones again. Changed strings
    // therefore show only after the old buttons have been cleared.
    const bool create = FGenerated.empty();
    // Counts entries without the separators, so it serves as the position in FGenerated, the
    // number shown and the offset from AIndex.
    Integer generated = 0;
    bool groupPending = false;
    for (Integer s = 0; s < FItems->Count(); ++s) {
        const QString text = FItems->Strings(s);
        if (text == QStringLiteral("-")) {
            // A separator makes no link; it marks the next entry as the start of a group. Several
            // in a row act as one, and one at the end has no effect.
            groupPending = true;
            continue;
        }
        TqxBarButton *button = nullptr;
        if (create) {
            button = new TqxBarButton(manager != nullptr ? manager->Owner() : Owner());
            // An entry of the list, not a command of the manager: kept out of its item list.
            if (IqxBarDesignController *controller = QueryBarDesignController()) {
                controller->DetachItemFromManager(button);
            }
            // The form may free it before the list (it is the form's component too).
            button->FreeNotification(this);
            FGenerated.push_back(button);
            // The action goes first, so that the caption, hint, click handler and enabled state
            // set below overrule whatever it brings.
            button->SetAction(GetAction());
            if (ShowCheck && s == FItemIndex) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            // With numbers on, the first entry reads "&1 Open", the ampersand making the digit its
            // access key.
            const QString prefix
                = ShowNumbers ? QStringLiteral("&") + EntryNumber(generated) + u' ' : QString();
            button->SetCaption(prefix + GetItemDisplayText(s));
            button->SetHint(GetItemHint(text));
            // The tag holds the string index, separators included, which ItemClick stores as the
            // chosen item.
            button->SetTag(s);
            button->OnClick = TNotifyEvent(this, &TqxBarListItem::ItemClick);
            button->SetEnabled(GetEnabled());
        } else if (size_t(generated) < FGenerated.size()) {
            button = FGenerated[size_t(generated)];
        } else {
            // With more strings than kept buttons, the fill ends at the last button.
            break;
        }
        TqxBarItemLink *link = ALinks->AddLink();
        link->SetSourceLink(ASourceLink != nullptr ? ASourceLink->GetOriginalLink() : nullptr);
        // The new link moves from where it was added to its place: with AIndex 2, three entries
        // land at 2, 3 and 4. The bound keeps the index within the collection.
        link->SetIndex(std::min(AIndex + generated, ALinks->Count() - 1));
        link->SetItem(button);
        // The first entry opens a group even without a separator, which sets the list apart from
        // the links before it.
        link->SetBeginGroup(generated == 0 || groupPending);
        if (ASourceLink != nullptr) {
            link->CopyUsageFrom(ASourceLink);
        }
        groupPending = false;
        ++generated;
    }
}

void TqxBarListItem::RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex)
{
    for (Integer s = 0; s < FItems->Count(); ++s) {
        if (FItems->Strings(s) != QStringLiteral("-") && AIndex < ALinks->Count()) {
            // AIndex stays put because each freed link moves the next one into its place. The
            // count comes from the current strings, so they must still match the fill being
            // undone.
            ALinks->Links(AIndex)->Free();
        }
    }
}

void TqxBarListItem::ClearGeneratedItems()
{
    // Buttons still shown by links are kept. FillLinks links the entries together, so the first
    // one stands for them all.
    if (FGenerated.empty() || FGenerated.front()->GetLinkCount() == 0) {
        FreeGeneratedItems();
    }
    TCustomqxBarContainerItem::ClearGeneratedItems();
}

void TqxBarListItem::ItemClick(TObject *Sender)
{
    if (auto *button = dynamic_cast<TqxBarButton *>(Sender)) {
        // The index is stored before the click runs, so that a handler already sees the chosen
        // entry.
        FItemIndex = Integer(button->Tag());
    }
    // Through the overridable click, so that descendants see entry clicks too.
    RunClick();
}

void TqxBarListItem::RunClick()
{
    // The inherited click runs only when no link of the list itself is active, as with a click
    // that comes from an entry.
    if (GetActiveLink() == nullptr) {
        TCustomqxBarContainerItem::RunClick();
    }
}

// --- container item ---

TqxBarContainerItem::TqxBarContainerItem(TComponent *AOwner)
    : TCustomqxBarContainerItem(AOwner)
{
    ItemLinks()->OnChange = TNotifyEvent(this, &TqxBarContainerItem::LinksChanged);
}

bool TqxBarContainerItem::HasContent() const
{
    return OnGetData.Assigned() || HasVisibleLinks();
}

bool TqxBarContainerItem::HasVisibleLinks() const
{
    TqxBarItemLinks *links = ItemLinks();
    if (links->Count() == 0) {
        return false;
    }
    bool anyItem = false;
    for (Integer i = 0; i < links->Count(); ++i) {
        if (TqxBarItem *item = links->Links(i)->Item()) {
            anyItem = true;
            if (item->IsActuallyVisible()) {
                return true;
            }
        }
    }
    // Links without any item still count as content, while links whose items are all hidden do
    // not.
    return !anyItem;
}

bool TqxBarContainerItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarContainerItem *>(AItem) != nullptr;
}

void TqxBarContainerItem::FillLinks(TqxBarItemLinks *ALinks,
                                    Integer AIndex,
                                    TqxBarItemLink *ASourceLink,
                                    bool AGetData)
{
    PrepareFill(AGetData);
    TqxBarItemLinks *own = ItemLinks();
    // Filling its own collection would append to the very links being walked, and the loop would
    // never reach the end. The data has been fetched by then all the same.
    if (ALinks == own) {
        return;
    }
    // Groups the insertions into one update of the target collection.
    TUpdateScope<TCollection> update(*ALinks);
    for (Integer i = 0; i < own->Count(); ++i) {
        TqxBarItemLink *link = ALinks->AddLink();
        link->SetSourceLink(ASourceLink != nullptr ? ASourceLink->GetOriginalLink() : nullptr);
        link->Assign(own->Links(i));
        // Copies keep their order: own link i lands at AIndex + i, at most at the end.
        link->SetIndex(std::min(AIndex + i, ALinks->Count() - 1));
        if (i == 0 && CanGenerateLinks()) {
            link->SetBeginGroup(true);
        }
        if (ASourceLink != nullptr) {
            link->CopyUsageFrom(ASourceLink);
        }
    }
}

void TqxBarContainerItem::RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex)
{
    // FillLinks adds nothing to the container's own links, so freeing here would destroy the
    // originals.
    if (ALinks == ItemLinks()) {
        return;
    }
    // Removes as many links as the container holds now, so this must run before its own links
    // change. The second test stops at the end of a shorter collection.
    for (Integer i = 0; i < ItemLinks()->Count() && AIndex < ALinks->Count(); ++i) {
        ALinks->Links(AIndex)->Free();
    }
}
