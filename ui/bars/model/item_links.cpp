/*
 * Holds the links of one list and works out which of them appear. A change to the whole collection
 * arrives in Update, where RebuildLists filters the links in stages: usable by their item,
 * showable by their own flags, then shown after the recent-use limit. Keyboard walks, accelerator
 * searches and shortcuts read these derived lists, not the raw collection. A separate recent-use
 * order, with the counts kept in the links, decides what a shortened menu keeps. Options left
 * unset are looked up in the parent list, which is reached through the attached bar window.
 */
#include "ui/bars/model/item_links.h"

#include "platform/fw/classes.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/arithmetic.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/common/core/object_links.h"

#include <algorithm>
#include <limits>

// --- item options ---

TqxBarItemOptions::TqxBarItemOptions(TqxBarItemLinks *ALinks)
    : FLinks(ALinks)
    , FShowDescriptions(ALinks->GetDefaultOptionValue(ioShowDescriptions) != 0)
    , FShowShortCuts(ALinks->GetDefaultOptionValue(ioShowShortCuts) != 0)
    , FSize(TqxBarMenuItemSize(ALinks->GetDefaultOptionValue(ioSize)))
{}

// The assigned flags travel with the values, so an option the source left unset keeps following
// the defaults here too. FLinks is not copied: the options go on serving their own list.
void TqxBarItemOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxBarItemOptions *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FAssignedValues = source->FAssignedValues;
    FShowDescriptions = source->FShowDescriptions;
    FShowShortCuts = source->FShowShortCuts;
    FSize = source->FSize;
}

// The default is asked for at each read, so an unassigned option follows the list's default and
// not the value stored at construction. The parent list is not consulted here;
// TqxBarItemLinks::GetOptionValue does that.
bool TqxBarItemOptions::GetShowDescriptions() const
{
    return IsOptionAssigned(ioShowDescriptions)
               ? FShowDescriptions
               : FLinks->GetDefaultOptionValue(ioShowDescriptions) != 0;
}

bool TqxBarItemOptions::GetShowShortCuts() const
{
    return IsOptionAssigned(ioShowShortCuts) ? FShowShortCuts
                                             : FLinks->GetDefaultOptionValue(ioShowShortCuts) != 0;
}

TqxBarMenuItemSize TqxBarItemOptions::GetSize() const
{
    return IsOptionAssigned(ioSize) ? FSize
                                    : TqxBarMenuItemSize(FLinks->GetDefaultOptionValue(ioSize));
}

// Marks the option as assigned even when the value equals the default; from then on neither the
// default nor the parent list decides it.
void TqxBarItemOptions::SetShowDescriptions(bool Value)
{
    FShowDescriptions = Value;
    FAssignedValues.Include(ioShowDescriptions);
}

void TqxBarItemOptions::SetShowShortCuts(bool Value)
{
    FShowShortCuts = Value;
    FAssignedValues.Include(ioShowShortCuts);
}

void TqxBarItemOptions::SetSize(TqxBarMenuItemSize Value)
{
    FSize = Value;
    FAssignedValues.Include(ioSize);
}

// Gives the stored field whether or not it was assigned, so callers test IsOptionAssigned first.
// Flags come back as 0 or 1 and the size as its enum value, the same coding GetDefaultOptionValue
// uses.
Integer TqxBarItemOptions::RawValue(TqxBarItemOptionValue AOption) const
{
    switch (AOption) {
    case ioShowDescriptions:
        return FShowDescriptions ? 1 : 0;
    case ioShowShortCuts:
        return FShowShortCuts ? 1 : 0;
    case ioSize:
        return Integer(FSize);
    }
    return 0;
}

// --- link list ---

TqxBarItemLinks::TqxBarItemLinks(TqxBarManager *ABarManager, IqxBarLinksOwner *AOwner)
    : TCollection(TqxBarItemLink::StaticClass())
    , FBarManager(ABarManager)
    , FOwner(AOwner)
{
    FItemOptions.reset(new TqxBarItemOptions(this));
}

TqxBarItemLinks::~TqxBarItemLinks()
{
    // The window goes before the links do, so it is not left showing links that Clear is about to
    // free.
    FreeBarControl();
    // The links leave while this list is still whole: they take themselves out of its lists.
    Clear();
}

TPersistent *TqxBarItemLinks::GetOwner() const
{
    // Null when the list has no owner or when the owner object is not a TPersistent.
    return dynamic_cast<TPersistent *>(GetOwnerObject());
}

TObject *TqxBarItemLinks::GetOwnerObject() const
{
    return FOwner != nullptr ? FOwner->GetLinksOwnerObject() : nullptr;
}

TqxBarItemLink *TqxBarItemLinks::Links(Integer Index) const
{
    // The cast relies on the link class handed to the TCollection constructor. An item still under
    // construction is not yet a whole link, which is why RebuildLists compares Items(i) before it
    // calls this.
    return static_cast<TqxBarItemLink *>(Items(Index));
}

TqxBarItemLink *TqxBarItemLinks::AddLink()
{
    return static_cast<TqxBarItemLink *>(Add());
}

TqxBarItemLink *TqxBarItemLinks::AddItem(TqxBarItem *AItem)
{
    // Holds back the list update until the link has its item, so the addition and the item's
    // arrival cause one rebuild.
    TUpdateScope<TCollection> update(*this);
    TqxBarItemLink *link = AddLink();
    {
        // SetItem raises when the owner refuses the item; the new link is then freed so that no
        // empty link stays in the list.
        TFailureScope undo([&] { link->Free(); });
        link->SetItem(AItem);
    }
    return link;
}

TqxBarItemLink *TqxBarItemLinks::AddNewItem(TClass AItemClass, TqxBarManager *AManager)
{
    TqxBarManager *manager = AManager != nullptr ? AManager : FBarManager;
    TqxBarItemLink *link = AddLink();
    // Stays null until Create returns, so the undo after a failing Create has only the link to
    // free.
    TqxBarItem *item = nullptr;
    {
        TFailureScope undo([&] {
            if (item != nullptr) {
                item->Free();
            }
            if (IndexOfLink(link) >= 0) {
                link->Free();
            }
        });
        item = TqxBarItemClass(AItemClass).Create(manager);
        link->SetItem(item);
    }
    return link;
}

TqxBarItemLink *TqxBarItemLinks::InsertLink(Integer Index)
{
    return static_cast<TqxBarItemLink *>(Insert(Index));
}

void TqxBarItemLinks::MoveLink(Integer AFrom, Integer ATo)
{
    {
        // The inner block ends the update, and with it the rebuild of the derived lists, before
        // the window repaints below. Indexes out of range leave the order as it is.
        TUpdateScope update(*this);
        if (AFrom != ATo && AFrom >= 0 && AFrom < Count() && ATo >= 0 && ATo < Count()) {
            Links(AFrom)->SetIndex(ATo);
        }
    }
    if (IqxBarWindow *window = QueryBarWindow(FBarControl)) {
        window->RepaintBar();
    }
}

Integer TqxBarItemLinks::IndexOfLink(const TqxBarItemLink *ALink) const
{
    return ALink != nullptr && ALink->Collection() == this ? ALink->Index() : -1;
}

// Gives the first match in list order. Links whose item is not resolved yet are passed over, since
// they have no item to compare.
Integer TqxBarItemLinks::IndexOfItemName(const QString &AName) const
{
    for (Integer i = 0; i < Count(); ++i) {
        if (Links(i)->Item() != nullptr && Links(i)->Item()->Name() == AName) {
            return i;
        }
    }
    return -1;
}

void TqxBarItemLinks::Assign(TPersistent *Source)
{
    // A maximized MDI child's system-menu item stays first, whatever the list takes.
    TqxBarItem *systemItem
        = Count() > 0 ? dynamic_cast<TSystemMenuSubItem *>(Links(0)->Item()) : nullptr;
    // Replacing the links may free the item, so its life is watched and the pointer is used again
    // only if it is still alive.
    TqcObjectLinkScope systemItemAlive(systemItem);
    // Runs after success and after failure alike, so FAssigning never stays set and the system
    // item returns in both cases. AddItem puts it at the end, and MoveLink then brings it to index
    // 0.
    const auto assigned = [&] {
        FAssigning = false;
        if (systemItem != nullptr && systemItemAlive.Alive()) {
            AddItem(systemItem);
            MoveLink(Count() - 1, 0);
        }
    };
    FAssigning = true;
    try {
        TCollection::Assign(Source);
    } catch (...) {
        assigned();
        throw;
    }
    assigned();
    // The links took their visibility as loaded values while the list was copied.
    for (Integer i = Count() - 1; i >= 0; --i) {
        Links(i)->SetVisible(Links(i)->LoadedVisible());
    }
}

// --- derived lists ---

void TqxBarItemLinks::RebuildLists()
{
    FUsable.clear();
    FShowable.clear();
    FShown.clear();
    const bool designing = FBarManager != nullptr && FBarManager->IsDesigning();
    for (Integer i = 0; i < Count(); ++i) {
        // Compared as a plain collection item before the cast: a link still being constructed has
        // no usable link part to ask for an item or visibility.
        if (Items(i) == FLinkInConstruction) {
            continue;
        }
        TqxBarItemLink *link = Links(i);
        // When designing, hidden items and hidden links pass both filters, so they can still be
        // reached on the form. A link without an item is left out even then.
        if (link->Item() == nullptr || !(designing || link->Item()->IsActuallyVisible())) {
            continue;
        }
        FUsable.push_back(link);
        if (!(designing || link->Visible()) || link->StandsAsideForEntries()) {
            continue;
        }
        FShowable.push_back(link);
        // A limit of -1 means no limit. With a limit of 0 neither this branch nor the next adds
        // anything, and the shown list stays empty.
        if (designing || FShownLimit == -1) {
            FShown.push_back(link);
        }
    }
    // The recent order picks the links and the list order arranges them. With showable A B C D,
    // recent order D B A C and a limit of 2, D and B are picked, and the sort then shows B before
    // D. Links that are not showable are skipped without using up the limit.
    if (!designing && FShownLimit > 0) {
        for (TqxBarItemLink *link : FRecentOrder) {
            if (Integer(FShown.size()) >= FShownLimit) {
                break;
            }
            if (std::find(FShowable.begin(), FShowable.end(), link) != FShowable.end()) {
                FShown.push_back(link);
            }
        }
        std::sort(FShown.begin(), FShown.end(), [this](TqxBarItemLink *a, TqxBarItemLink *b) {
            return GetShowableIndexOf(a) < GetShowableIndexOf(b);
        });
    }
    const bool customizing = FBarManager != nullptr && FBarManager->IsCustomizingOrDesigning();
    // While customizing or designing, separators stay where they are. During a batch of changes
    // the trimming waits for the rebuild that ends the batch, since links may still be joining or
    // moving.
    if (!customizing && !IsUpdating()) {
        // Trailing separator items vanish and a run of them shrinks to its last one.
        const auto isSeparator = [](TqxBarItemLink *link) {
            return dynamic_cast<TqxBarSeparator *>(link->Item()) != nullptr;
        };
        // Going backwards lets each removal expose the next trailing separator. For A S S B S, the
        // last S goes, the S before B stays, and the S before that one goes, which leaves A S B.
        // The test for the last index comes first, so i + 1 is never read past the end.
        for (Integer i = Integer(FShown.size()) - 1; i >= 0; --i) {
            TqxBarItemLink *link = FShown[size_t(i)];
            if (!isSeparator(link)) {
                continue;
            }
            const bool last = i == Integer(FShown.size()) - 1;
            if (last || isSeparator(FShown[size_t(i + 1)])) {
                FShown.erase(FShown.begin() + i);
                // Removed from the showable list as well, so showable indexes and counts do not
                // include a separator that was trimmed from view.
                std::erase(FShowable, link);
            }
        }
    }
}

Integer TqxBarItemLinks::GetShowableIndexOf(const TqxBarItemLink *ALink) const
{
    auto it = std::find(FShowable.begin(), FShowable.end(), ALink);
    return it == FShowable.end() ? -1 : Integer(it - FShowable.begin());
}

Integer TqxBarItemLinks::GetShownIndexOf(const TqxBarItemLink *ALink) const
{
    auto it = std::find(FShown.begin(), FShown.end(), ALink);
    return it == FShown.end() ? -1 : Integer(it - FShown.begin());
}

// --- recent-use order ---

Integer TqxBarItemLinks::RecentIndexOf(const TqxBarItemLink *ALink) const
{
    auto it = std::find(FRecentOrder.begin(), FRecentOrder.end(), ALink);
    return it == FRecentOrder.end() ? -1 : Integer(it - FRecentOrder.begin());
}

void TqxBarItemLinks::AddToRecentOrder(TqxBarItemLink *ALink)
{
    // A new link joins as the least recently used one, behind those already in the order.
    FRecentOrder.push_back(ALink);
}

void TqxBarItemLinks::RemoveFromRecentOrder(TqxBarItemLink *ALink)
{
    std::erase(FRecentOrder, ALink);
}

// The position is the one the link ends up at, since it is taken out before it is put back. A
// larger position means the end: with four links and position 9, three remain after the removal
// and the link goes in at 3. A link not in the order, or a negative position, changes nothing.
void TqxBarItemLinks::MoveInRecentOrder(TqxBarItemLink *ALink, Integer APosition)
{
    const Integer current = RecentIndexOf(ALink);
    if (current < 0 || APosition < 0) {
        return;
    }
    FRecentOrder.erase(FRecentOrder.begin() + current);
    APosition = std::min(APosition, Integer(FRecentOrder.size()));
    FRecentOrder.insert(FRecentOrder.begin() + APosition, ALink);
}

bool TqxBarItemLinks::IsRecentItemsMode() const
{
    if (FBarManager == nullptr || !FBarManager->HasNonStandardStyle() || !FUseRecentItems) {
        return false;
    }
    // The parent must be in this mode as well, and so on upwards: one list that has it switched
    // off switches it off for the sub-menus opened below it.
    TqxBarItemLinks *parent = GetParentLinks();
    return parent == nullptr || parent->IsRecentItemsMode();
}

// Returns how many links from the front of the recent order a shortened menu shows, or -1 for no
// shortening. Only as many entries as there are showable links are examined, so the count fits
// best once CompactRecentOrder has put the showable ones in front.
Integer TqxBarItemLinks::CalcRecentLinkCount() const
{
    if (!IsRecentItemsMode()) {
        return -1;
    }
    Integer minimum = std::numeric_limits<Integer>::max();
    Integer maximum = 0;
    for (TqxBarItemLink *link : FShowable) {
        minimum = std::min(minimum, link->UseCount());
        maximum = std::max(maximum, link->UseCount());
    }
    const Integer showable = GetShowableCount();
    if (showable == 0) {
        return -1;
    }
    // The threshold lies between the lowest and highest use count. With counts from 2 to 12 and 80
    // percent it is 2 + 10 * 20 / 100 = 4; with 100 percent it falls to the minimum.
    const Integer threshold
        = minimum + MulDiv(maximum - minimum, 100 - FBarManager->MostRecentItemsPercents(), 100);
    Integer result = 0;
    // Searches from the back for the last entry that reaches the threshold, and keeps everything
    // ahead of it too. With counts 12, 3, 5, 2 in recent order and a threshold of 4, the 5 at
    // position 2 gives 3, so the link used 3 times is kept as well.
    for (Integer p = std::min(showable, RecentCount()) - 1; p >= 0; --p) {
        TqxBarItemLink *link = FRecentOrder[size_t(p)];
        if (link->UseCount() >= threshold && link->Collection() == this) {
            result = p + 1;
            break;
        }
    }
    // Showing every link is the same as no limit, so it is reported as -1.
    return result == showable ? -1 : result;
}

void TqxBarItemLinks::SetShownLimit(Integer N)
{
    if (!IsRecentItemsMode()) {
        N = -1;
    }
    // Saved even when the limit does not change, so each call can be paired with
    // RestoreShownLimit. Only one level is kept: a second call before the restore overwrites the
    // first saved value.
    FSavedShownLimit = FShownLimit;
    if (N != FShownLimit) {
        FShownLimit = N;
        RebuildLists();
    }
}

void TqxBarItemLinks::RestoreShownLimit()
{
    FShownLimit = FSavedShownLimit;
    RebuildLists();
}

void TqxBarItemLinks::ApplyLoadedUsage(bool AWithVisibility)
{
    // Usage is reset first, so that links without loaded values do not keep their old counts among
    // the loaded ones.
    for (Integer i = Count() - 1; i >= 0; --i) {
        if (Links(i)->Item() != nullptr) {
            Links(i)->ResetUsage();
        }
    }
    if (AWithVisibility) {
        for (Integer i = Count() - 1; i >= 0; --i) {
            Links(i)->SetVisible(Links(i)->LoadedVisible());
        }
    }
    // Positions are filled in ascending order, so a later move does not disturb those already
    // placed. With order A B C and loaded positions A=2, B=0, C=1, the moves give B A C, then B C
    // A, and A is already in place. Each loaded position is set back to -1 once used, so a later
    // call does not apply it again.
    for (Integer position = 0; position < Count(); ++position) {
        for (Integer i = 0; i < Count(); ++i) {
            TqxBarItemLink *link = Links(i);
            if (link->LoadedRecentIndex == position) {
                link->SetUseCount(link->LoadedUseCount);
                MoveInRecentOrder(link, position);
                link->LoadedRecentIndex = -1;
            }
        }
    }
    if (IqxBarWindow *window = QueryBarWindow(FBarControl)) {
        window->CreateItemControls();
    }
}

void TqxBarItemLinks::CompactRecentOrder()
{
    const auto showable = [this](TqxBarItemLink *link) {
        return std::find(FShowable.begin(), FShowable.end(), link) != FShowable.end();
    };
    // Links ahead of the first one that is not showable are already in place. The stable partition
    // keeps the relative order on both sides: with h and k not showable, A h B k C becomes A B C h
    // k.
    auto firstHidden = std::find_if_not(FRecentOrder.begin(), FRecentOrder.end(), showable);
    std::stable_partition(firstHidden, FRecentOrder.end(), showable);
}

void TqxBarItemLinks::ResolveLoadedItems()
{
    // Items are resolved before usage is applied, because ApplyLoadedUsage resets only links that
    // have an item.
    for (Integer i = Count() - 1; i >= 0; --i) {
        Links(i)->ResolveLoadedItem();
    }
    ApplyLoadedUsage(true);
}

// --- navigation and keys ---

bool TqxBarItemLinks::IsMenuList() const
{
    // Whatever is not owned by a TqxBar counts as a menu, including a list without an owner.
    return dynamic_cast<TqxBar *>(GetOwnerObject()) == nullptr;
}

bool TqxBarItemLinks::IsFitting(const TqxBarItemLink *ALink) const
{
    // Only a toolbar with a window is measured; in other lists each link counts as fitting. An
    // empty rect, such as ClearItemRects leaves behind, does not fit, and neither does a link that
    // is partly cut off.
    IqxBarWindow *window = QueryBarWindow(FBarControl);
    if (IsMenuList() || window == nullptr) {
        return true;
    }
    const TRect rect = ALink->ItemRect();
    const TRect client = window->GetWinControl()->ClientRect();
    return !rect.IsEmpty() && rect.Left >= client.Left && rect.Top >= client.Top
           && rect.Right <= client.Right && rect.Bottom <= client.Bottom;
}

// Counts the unbroken run from the first shown link and stops at the first one that does not fit,
// so a fitting link after it is not counted. The selection walks use this as their upper bound.
Integer TqxBarItemLinks::GetFittingCount() const
{
    Integer count = 0;
    while (count < GetShownCount() && IsFitting(GetShownLink(count))) {
        ++count;
    }
    return count;
}

namespace {

bool ControlCanSelect(TqxBarItemLink *ALink)
{
    IqxBarItemControl *control = QueryItemControl(ALink->Control());
    return control != nullptr && control->CanSelect();
}

} // namespace

TqxBarItemLink *TqxBarItemLinks::GetFirstSelectableLink() const
{
    const Integer fitting = GetFittingCount();
    for (Integer i = 0; i < fitting; ++i) {
        if (ControlCanSelect(GetShownLink(i))) {
            return GetShownLink(i);
        }
    }
    return nullptr;
}

TqxBarItemLink *TqxBarItemLinks::GetLastSelectableLink() const
{
    for (Integer i = GetFittingCount() - 1; i >= 0; --i) {
        if (ControlCanSelect(GetShownLink(i))) {
            return GetShownLink(i);
        }
    }
    return nullptr;
}

TqxBarItemLink *
TqxBarItemLinks::StepSelectable(TqxBarItemLink *ALink, bool AAny, bool AForward) const
{
    const Integer fitting = GetFittingCount();
    const Integer start = GetShownIndexOf(ALink);
    // A start outside the fitting links, or no fitting links at all, ends the walk: every
    // fitting link is looked at once at most.
    if (fitting == 0 || start < 0 || start >= fitting) {
        return nullptr;
    }
    Integer index = start;
    for (Integer step = 0; step < fitting; ++step) {
        // Wraps at both ends. Adding fitting before subtracting keeps the index from going
        // negative: with 5 links, a backward step from 0 gives (0 + 5 - 1) % 5 = 4.
        index = AForward ? (index + 1) % fitting : (index + fitting - 1) % fitting;
        if (index == start) {
            return nullptr;
        }
        TqxBarItemLink *link = GetShownLink(index);
        if (AAny || ControlCanSelect(link)) {
            return link;
        }
    }
    return nullptr;
}

TqxBarItemLink *TqxBarItemLinks::GetNextSelectableLink(TqxBarItemLink *ALink, bool AAny) const
{
    return ALink == nullptr ? GetFirstSelectableLink() : StepSelectable(ALink, AAny, true);
}

TqxBarItemLink *TqxBarItemLinks::GetPrevSelectableLink(TqxBarItemLink *ALink, bool AAny) const
{
    return ALink == nullptr ? GetLastSelectableLink() : StepSelectable(ALink, AAny, false);
}

bool TqxBarItemLinks::CanSelectAccelLink(TqxBarItemLink *ALink, Word AKey, Integer AShift) const
{
    return ALink->Item() != nullptr && ALink->Item()->CanSelectLink(ALink)
           && ALink->MatchesAccelerator(AKey, AShift);
}

TqxBarItemLink *
TqxBarItemLinks::FindAccelLink(Word AKey, Integer AShift, TqxBarItemLink *AStartLink)
{
    // Alt is dropped so that the key matches with or without it: Shift+Alt, 3, is searched as
    // Shift, 1.
    return FindAccelLinkFrom(AKey, AShift & ~AccelAlt, AStartLink);
}

bool TqxBarItemLinks::HandleShortCut(TShortCut AShortCut)
{
    if (AShortCut == 0) {
        return false;
    }
    // Brings the items up to date with their actions first, so each one is asked in its present
    // state.
    UpdateItemActions();
    // A handler may change the list: offer the key to the links as they were.
    const std::vector<TqxBarItemLink *> usable = FUsable;
    for (TqxBarItemLink *link : usable) {
        if (link->Item() != nullptr && link->Item()->ExecuteShortCut(AShortCut)) {
            return true;
        }
    }
    return false;
}

TqxBarItemLink *
TqxBarControlItemLinks::FindAccelLinkFrom(Word AKey, Integer AShift, TqxBarItemLink *AStart)
{
    IqxBarWindow *window = QueryBarWindow(BarControl());
    if (window == nullptr || !window->GetWinControl()->Visible()) {
        return nullptr;
    }
    TqxBarItemLink *start = AStart;
    TqxBarItemLink *current = AStart;
    for (;;) {
        current = GetNextSelectableLink(current, false);
        if (current == nullptr) {
            return nullptr;
        }
        if (CanSelectAccelLink(current, AKey, AShift)) {
            return current;
        }
        // When no start was given, the first selectable link marks the beginning of the round, and
        // reaching it again ends the search. The accelerator test comes before this, so a start
        // link that the walk comes back to is tested too.
        if (start == nullptr) {
            start = current;
        } else if (current == start) {
            return nullptr;
        }
    }
}

TqxBarItemLink *
TqxBarSubMenuControlItemLinks::FindAccelLinkFrom(Word AKey, Integer AShift, TqxBarItemLink *AStart)
{
    const Integer count = GetShowableCount();
    if (count == 0) {
        return nullptr;
    }
    Integer start = AStart != nullptr ? GetShowableIndexOf(AStart) : 0;
    if (start < 0) {
        start = 0;
    }
    // Begins after the start link and comes to it last, so repeated presses move through links
    // that share an accelerator. With 4 links and start 2, the order is 3, 0, 1, 2.
    for (Integer step = 1; step <= count; ++step) {
        TqxBarItemLink *link = GetShowableLink((start + step) % count);
        if (ControlCanSelect(link) && CanSelectAccelLink(link, AKey, AShift)) {
            return link;
        }
    }
    return nullptr;
}

// --- owner and window ---

bool TqxBarItemLinks::CanAcceptItem(TqxBarItem *AItem, QString &AErrorText)
{
    // Cleared first, so no old message is left beside an acceptance. A list without an owner
    // accepts any item.
    AErrorText.clear();
    return FOwner == nullptr || FOwner->CanContainItem(AItem, AErrorText);
}

bool TqxBarItemLinks::ReachesOwner(TObject *ALinksOwnerObject) const
{
    if (GetOwnerObject() == ALinksOwnerObject) {
        return true;
    }
    for (Integer i = 0; i < Count(); ++i) {
        if (Links(i)->ReachesOwner(ALinksOwnerObject)) {
            return true;
        }
    }
    return false;
}

// Creates the window on the first call and returns the same one afterwards, until FreeBarControl.
// The result is null when the list has no owner to create one.
TCustomqxBarControl *TqxBarItemLinks::AttachBarControl()
{
    if (FBarControl == nullptr && FOwner != nullptr) {
        FBarControl = FOwner->CreateLinksBarControl();
        if (IqxBarWindow *window = QueryBarWindow(FBarControl)) {
            window->SetItemLinks(this);
        }
    }
    return FBarControl;
}

void TqxBarItemLinks::FreeBarControl()
{
    if (FBarControl != nullptr) {
        IqxBarWindow *window = QueryBarWindow(FBarControl);
        // Cleared before the window is freed, so a call back into this list during the destruction
        // finds no window to free a second time.
        FBarControl = nullptr;
        if (window == nullptr) {
            return;
        }
        if (!window->IsBarDestroying()) {
            window->GetWinControl()->Free();
        } else if (window->ItemLinks() == this) {
            // The window is on its way out with its owner: it must not reach this list later.
            window->SetItemLinks(nullptr);
        }
    }
}

bool TqxBarItemLinks::HasItemControl(const TqxBarItemControl *AControl) const
{
    for (Integer i = 0; i < Count(); ++i) {
        if (Links(i)->Control() == AControl) {
            return true;
        }
    }
    return false;
}

// The parent is found through the open windows, so a list without a window, or whose window has no
// parent bar, counts as the top one.
TqxBarItemLinks *TqxBarItemLinks::GetParentLinks() const
{
    IqxBarWindow *window = QueryBarWindow(FBarControl);
    IqxBarWindow *parent = window != nullptr ? QueryBarWindow(window->ParentBar()) : nullptr;
    return parent != nullptr ? parent->ItemLinks() : nullptr;
}

void TqxBarItemLinks::ClearItemRects()
{
    for (Integer i = 0; i < Count(); ++i) {
        Links(i)->SetItemRect(TRect{});
    }
}

void TqxBarItemLinks::UpdateItemActions()
{
    for (Integer i = 0; i < Count(); ++i) {
        Links(i)->UpdateItemAction();
    }
}

Integer TqxBarItemLinks::GetDefaultOptionValue(TqxBarItemOptionValue AOption) const
{
    switch (AOption) {
    case ioShowDescriptions:
        return 0;
    case ioShowShortCuts:
        return 1;
    case ioSize:
        return misNormal;
    }
    return 0;
}

Integer TqxBarItemLinks::GetOptionValue(TqxBarItemOptionValue AOption) const
{
    // The list's own assigned value wins, then that of the nearest ancestor that has one, and the
    // topmost list falls back on its default. A sub-menu without a size of its own thus takes the
    // one assigned to the menu it was opened from.
    TqxBarItemLinks *parent = GetParentLinks();
    if (FItemOptions->IsOptionAssigned(AOption) || parent == nullptr) {
        return FItemOptions->IsOptionAssigned(AOption) ? FItemOptions->RawValue(AOption)
                                                       : GetDefaultOptionValue(AOption);
    }
    return parent->GetOptionValue(AOption);
}

void TqxBarItemLinks::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    TCollection::Notify(Item, Action);
    // From being added until it is complete, the new link is marked so that Update and
    // RebuildLists leave it alone. If it is reported again for another reason, such as its
    // removal, the mark is cleared so that it cannot go on blocking updates.
    if (Action == cnAdded) {
        FLinkInConstruction = Item;
    } else if (Item == FLinkInConstruction) {
        FLinkInConstruction = nullptr;
    }
}

void TqxBarItemLinks::DesignerModified()
{
    if (auto *popup = dynamic_cast<IqxBarPopupMenu *>(GetOwnerObject())) {
        popup->DesignerModified();
    } else if (FBarManager != nullptr) {
        FBarManager->DesignerModified();
    }
}

void TqxBarItemLinks::Update(TCollectionItem *Item)
{
    // The joining link runs this update itself once it is made.
    if (FLinkInConstruction != nullptr) {
        return;
    }
    // No item means the list as a whole changed. The rebuild comes before the check for a dying
    // owner, so the derived lists do not keep removed links while the owner is being destroyed.
    if (Item == nullptr) {
        RebuildLists();
    }
    if (auto *owner = dynamic_cast<TComponent *>(GetOwnerObject());
        owner != nullptr && owner->IsDestroying()) {
        return;
    }
    TCollection::Update(Item);
    if (!Internal) {
        DesignerModified();
    }
    // A change to a single link goes to the manager only; repainting the bar and OnChange belong
    // to changes of the whole list.
    if (Item != nullptr) {
        if (FBarManager != nullptr) {
            FBarManager->DoItemLinkChange(static_cast<TqxBarItemLink *>(Item));
        }
        return;
    }
    if (IqxBarWindow *window = QueryBarWindow(FBarControl);
        window != nullptr && window->GetWinControl()->Enabled()) {
        window->RepaintBar();
    }
    if (OnChange.Assigned()) {
        OnChange(this);
    }
}
