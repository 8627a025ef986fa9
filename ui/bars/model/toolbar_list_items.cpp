#include "ui/bars/model/toolbar_list_items.h"

#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/sub_menu_control.h"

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
    FExpanded = Value;
    if (!IsLoading()) {
        std::vector<TqxBarSubMenuControl *> menus;
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetLink(i)->BarControl());
            if (menu != nullptr && std::find(menus.begin(), menus.end(), menu) == menus.end()) {
                menus.push_back(menu);
            }
        }
        struct TChanging
        {
            bool &Flag;
            ~TChanging() { Flag = false; }
        } changing{FExpandedChanging};
        FExpandedChanging = true;
        for (TqxBarSubMenuControl *menu : menus) {
            // A rebuild may close another of the menus; each is checked before its turn.
            if (IsBarControlAlive(menu)) {
                menu->RepaintBar();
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
    if (links == nullptr
        || (links->BarControl() != nullptr && links->BarControl()->IsToolbarWindow())) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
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
