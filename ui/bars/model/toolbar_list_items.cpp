/*
 * Expands and collapses a container item's links inside the menus that show it. SetExpanded
 * changes the state and repaints those menus; their rebuild is expected to come back through
 * RemoveGeneratedLinks and FillLinks, which read the state and the changing flag to decide whether
 * to act. The hooks run while the block is in place: before a collapse and after an expansion.
 */
#include "ui/bars/model/toolbar_list_items.h"

#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"

#include <algorithm>
#include <vector>

bool TqxBarInPlaceSubItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarInPlaceSubItem *>(AItem) != nullptr;
}

void TqxBarInPlaceSubItem::SetExpanded(bool Value)
{
    if (FExpanded == Value) {
        return;
    }
    if (!Value) {
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            DoBeforeCollapse(GetLink(i));
        }
    }
    // The new state is set before the repaint, so FillLinks already follows it while
    // RemoveGeneratedLinks still has to deal with the old one.
    FExpanded = Value;
    if (!IsLoading()) {
        // The menus are gathered before any repaint, each once, so a menu that shows the item
        // through two links is repainted once.
        std::vector<TCustomqxBarControl *> menus;
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            TCustomqxBarControl *menu = GetLink(i)->BarControl();
            IqxBarWindow *window = QueryBarWindow(menu);
            if (window != nullptr && window->GetBarControlKind() == bckSubMenu
                && std::find(menus.begin(), menus.end(), menu) == menus.end()) {
                menus.push_back(menu);
            }
        }
        struct TChanging
        {
            bool &Flag;
            // The destructor clears the flag even when a repaint throws.
            ~TChanging() { Flag = false; }
        } changing{FExpandedChanging};
        FExpandedChanging = true;
        for (TCustomqxBarControl *menu : menus) {
            // A rebuild may close another of the menus; each is checked before its turn.
            if (IqxBarWindow *window = QueryBarWindow(menu)) {
                window->RepaintBar();
            }
        }
    }
    if (Value) {
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            DoAfterExpand(GetLink(i));
        }
    }
}

void TqxBarInPlaceSubItem::DoAfterExpand(TqxBarItemLink *ALink)
{
    if (OnAfterExpand) {
        OnAfterExpand(this, ALink);
    }
    AdjustBeginGroup(ALink, true);
}

void TqxBarInPlaceSubItem::DoBeforeCollapse(TqxBarItemLink *ALink)
{
    if (OnBeforeCollapse) {
        OnBeforeCollapse(this, ALink);
    }
    AdjustBeginGroup(ALink, false);
}

void TqxBarInPlaceSubItem::AdjustBeginGroup(TqxBarItemLink *ALink, bool Value)
{
    if (!KeepBeginGroupWhileExpanded || ALink == nullptr) {
        return;
    }
    TqxBarItemLinks *links = ALink->Links();
    // Only in a menu: on a toolbar window (the quick-customization one is one too) the group
    // marks stay as they are.
    IqxBarWindow *window = links != nullptr ? QueryBarWindow(links->BarControl()) : nullptr;
    if (links == nullptr || (window != nullptr && window->GetBarControlKind() != bckSubMenu)) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    // The generated links stand right after the header, so they are stepped over outside design
    // mode: a header at 2 with three shown links gives 2 + 1 + 3 = 6, and 3 when designing. An
    // index past the end means that nothing follows the block.
    Integer index = ALink->GetShownIndex() + 1;
    if (manager == nullptr || !manager->IsDesigning()) {
        index += ItemLinks()->GetShownCount();
    }
    if (index >= 0 && index < links->GetShownCount()) {
        links->GetShownLink(index)->SetBeginGroup(Value);
    }
}

void TqxBarInPlaceSubItem::FillLinks(TqxBarItemLinks *ALinks,
                                     Integer AIndex,
                                     TqxBarItemLink *ASourceLink,
                                     bool AGetData)
{
    if (FExpanded) {
        TqxBarContainerItem::FillLinks(ALinks, AIndex, ASourceLink, AGetData);
    }
}

void TqxBarInPlaceSubItem::RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex)
{
    // Outside a change while expanded; during a change when collapsing.
    if (FExpanded != FExpandedChanging) {
        TqxBarContainerItem::RemoveGeneratedLinks(ALinks, AIndex);
    }
}
