/*
 * Runs an application menu window: a sub-menu that can also show a side pane of extra entries and
 * a row of buttons below its items. CreateWnd fills both link lists from the menu object before
 * the inherited window creation, then makes or refreshes the pane window. CalcItemsSize widens the
 * items area by the pane's width, and CalcLayout cuts the result into items, pane and button band.
 * Menu and pane are separate windows sharing one selection, so each drops the other's when it
 * selects. The buttons have no window of their own: this one draws them and answers hit tests for
 * them.
 */
#include "ui/bars/menus/app_menu.h"

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/items/app_menu_items.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/menus/extra_pane.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <algorithm>
#include <cmath>

// --- button links ---

std::vector<TRect>
TqxBarApplicationMenuButtonItemLinks::PlaceButtonRects(const std::vector<Integer> &AWidths,
                                                       const TRect &ARect)
{
    // Filling from the left decides which buttons fit; the finished row is then moved right as a
    // whole. In a band from 0 to 200, with widths 80 and 90 and a gap of, say, 6, the rects are
    // 0-80 and 86-176, and a shift of 24 makes them 24-104 and 110-200.
    std::vector<TRect> rects;
    Integer left = ARect.Left;
    for (const Integer width : AWidths) {
        const TRect rect{left, ARect.Top, left + width, ARect.Bottom};
        // The first button that does not fit ends the row, even if a later one is narrower. The
        // result can therefore be shorter than AWidths, but rect i still belongs to width i, which
        // PlaceButtons relies on.
        if (rect.Right > ARect.Right) {
            break;
        }
        rects.push_back(rect);
        left = rect.Right + ButtonGap;
    }
    if (!rects.empty()) {
        // The fitting buttons stand against the band's right edge.
        const Integer shift = ARect.Right - rects.back().Right;
        for (TRect &rect : rects) {
            rect.Left += shift;
            rect.Right += shift;
        }
    }
    return rects;
}

void TqxBarApplicationMenuButtonItemLinks::PlaceButtons(const TRect &ARect)
{
    // Buttons that get no place below must not keep a rect from an earlier layout: painting, hit
    // tests and the keyboard all skip a button by its empty rect.
    ClearItemRects();
    std::vector<Integer> widths;
    for (Integer i = 0; i < GetShownCount(); ++i) {
        TqxBarItemLink *link = GetShownLink(i);
        link->CreateControl();
        // A link without a control still adds a width, 0, so that widths and shown links keep the
        // same indices. Its rect comes out empty.
        widths.push_back(link->Control() != nullptr ? link->Control()->MeasureWidth() : 0);
    }
    const std::vector<TRect> rects = PlaceButtonRects(widths, ARect);
    for (size_t i = 0; i < rects.size(); ++i) {
        GetShownLink(Integer(i))->SetItemRect(rects[i]);
    }
}

// --- window ---

TqxBarApplicationMenuControl::TqxBarApplicationMenuControl(TqxBarManager *AOwner)
    : TqxBarSubMenuControl(AOwner)
    , FButtonLinks(std::make_unique<TqxBarApplicationMenuButtonItemLinks>(AOwner, nullptr))
    , FPaneLinks(std::make_unique<TqxBarControlItemLinks>(AOwner, nullptr))
{
    FButtonLinks->SetBarControl(this);
}

TqxBarApplicationMenuControl::~TqxBarApplicationMenuControl()
{
    // The pane goes while this object is still whole, because it holds a plain pointer to this
    // menu and calls it from most of its methods.
    FreeExtraPane();
    ReleaseButtonLinks();
}

void TqxBarApplicationMenuControl::FreeExtraPane()
{
    // Must come before the Clear below: the expanded containers are found again through their own
    // links in FPaneLinks.
    CollapsePaneContainers();
    // The pane's links forget its window first: a link list frees the window it made itself.
    FPaneLinks->Clear();
    FPaneLinks->SetBarControl(nullptr);
    // The manager owns the pane too and may have freed it first (its own destruction).
    if (FExtraPaneLink != nullptr && FExtraPaneLink->Target != nullptr) {
        delete FExtraPane;
    }
    FreeObjectLink(FExtraPaneLink);
    FExtraPane = nullptr;
}

TqxBarItemLinks *TqxBarApplicationMenuControl::GetExtraPaneLinks() const
{
    // Null means that the pane takes no part at present; the key search and the selection cycle
    // accept it as an empty part.
    return IsExtraPaneShown() ? FPaneLinks.get() : nullptr;
}

void TqxBarApplicationMenuControl::ReleaseButtonLinks()
{
    // The buttons' controls go before the window they draw on; the links then forget the
    // window, which a link list would otherwise free as its own.
    FButtonLinks->Clear();
    FButtonLinks->SetBarControl(nullptr);
    FButtonLinks.reset();
}

IqxBarApplicationMenu *TqxBarApplicationMenuControl::GetApplicationMenu() const
{
    // Gives null when no links are set or when their owner is not an application menu, so callers
    // must check the result.
    TqxBarItemLinks *links = ItemLinks();
    return links != nullptr ? dynamic_cast<IqxBarApplicationMenu *>(links->GetOwnerObject())
                            : nullptr;
}

void TqxBarApplicationMenuControl::SetItemLinks(TqxBarItemLinks *Value)
{
    // The inherited call comes first because GetApplicationMenu reads the owner from the links it
    // has just set.
    TqxBarSubMenuControl::SetItemLinks(Value);
    IqxBarApplicationMenu *menu = GetApplicationMenu();
    IqxBarLinksOwner *owner = menu != nullptr ? menu->GetLinksOwner() : nullptr;
    // With an unchanged owner the present list stays. FButtonLinks is null only between the
    // release and the new list, so nothing that reads it may run in between.
    if (owner != FButtonLinks->LinksOwner()) {
        // A link list keeps the owner it was made with: make the button links anew.
        ReleaseButtonLinks();
        FButtonLinks
            = std::make_unique<TqxBarApplicationMenuButtonItemLinks>(GetBarManager(), owner);
        FButtonLinks->SetBarControl(this);
    }
}

void TqxBarApplicationMenuControl::FillButtonsAndPane()
{
    // Generated entries are taken out while their containers can still be found in the list,
    // before the two Clear calls.
    CollapsePaneContainers();
    FButtonLinks->Clear();
    FPaneLinks->Clear();
    if (IqxBarApplicationMenu *menu = GetApplicationMenu()) {
        for (TqxBarApplicationMenuButton *button : menu->GetButtons()) {
            if (button != nullptr && button->InternalItem() != nullptr) {
                button->Synchronize();
                FButtonLinks->AddItem(button->InternalItem());
            }
        }
        if (TqxBarExtraPaneListItem *list = menu->GetExtraPaneListItem()) {
            TStringList *strings = list->Items();
            strings->BeginUpdate();
            strings->Clear();
            for (TqxBarExtraPaneEntry *entry : menu->GetExtraPaneEntries()) {
                if (entry != nullptr) {
                    // The entry itself travels as the string's object, so a line of the list can
                    // be traced back to its entry and not only to its text.
                    strings->AddObject(entry->DisplayText, entry);
                }
            }
            strings->EndUpdate();
            FPaneLinks->AddItem(list);
        }
    }
    FButtonLinks->RebuildLists();
    FPaneLinks->RebuildLists();
}

void TqxBarApplicationMenuControl::ExpandPaneContainers()
{
    // A filled FExpandedPaneItems means the containers are already expanded; without this test a
    // second ShowExtraPane would add their entries twice. While customizing, the containers stay
    // as single links.
    if (!FExpandedPaneItems.empty() || IsCustomizing()) {
        return;
    }
    // Last first, so that the earlier links keep their places.
    for (Integer i = FPaneLinks->Count() - 1; i >= 0; --i) {
        TqxBarItemLink *link = FPaneLinks->Links(i);
        auto *container = dynamic_cast<TCustomqxBarContainerItem *>(link->Item());
        if (container != nullptr && container->CanGenerateLinks()
            && container->IsActuallyVisible()) {
            // The generated links go directly behind their container's own link. With containers
            // at places 0 and 2, the second fills from place 3 and then the first from place 1,
            // which the earlier filling has not moved.
            container->FillLinks(FPaneLinks.get(), i + 1, link, true);
            // Kept as an object link because the container may be freed before the collapse, which
            // then finds a null target instead of a stale pointer.
            FExpandedPaneItems.push_back(NewObjectLink(container));
        }
    }
}

void TqxBarApplicationMenuControl::CollapsePaneContainers()
{
    std::vector<TqcObjectLink *> expanded;
    // The member is emptied before any outside call, so a nested collapse finds nothing to do and
    // each object link is freed once.
    expanded.swap(FExpandedPaneItems);
    for (TqcObjectLink *target : expanded) {
        // The target is read before its link is freed, as the link cannot be asked afterwards.
        auto *container = static_cast<TCustomqxBarContainerItem *>(target->Target);
        FreeObjectLink(target);
        if (container == nullptr) {
            continue;
        }
        // The container is looked up by item, since its place may have changed after the
        // expansion. If its link has left the list, there is nothing to remove here.
        for (Integer i = 0; i < FPaneLinks->Count(); ++i) {
            if (FPaneLinks->Links(i)->Item() == container) {
                // Only the links go now: the generated items live until the next fill, since
                // the entry whose click closes the menu still runs its command afterwards.
                container->RequestListClear();
                container->RemoveGeneratedLinks(FPaneLinks.get(), i + 1);
                break;
            }
        }
    }
}

void TqxBarApplicationMenuControl::ShowExtraPane()
{
    if (!IsExtraPaneShown()) {
        return;
    }
    // The pane window is made at the first showing and reused later; only its containers, bounds,
    // controls and layout are renewed below.
    if (FExtraPane == nullptr) {
        FExtraPane = new TqxBarExtraPaneControl(GetBarManager(), this);
        FExtraPaneLink = NewObjectLink(FExtraPane);
        FPaneLinks->SetBarControl(FExtraPane);
        FExtraPane->SetItemLinks(FPaneLinks.get());
        FExtraPane->SetParent(this);
    }
    // The order matters: expanding first gives the generated entries their controls and rects too,
    // and the bounds must stand before CalcLayout, which divides the pane's client area.
    ExpandPaneContainers();
    FExtraPane->SetBounds(
        FExtraPaneRect.Left, FExtraPaneRect.Top, FExtraPaneRect.Width(), FExtraPaneRect.Height());
    FExtraPane->HandleNeeded();
    FExtraPane->CreateItemControls();
    FExtraPane->CalcLayout();
    FExtraPane->SetVisible(true);
}

void TqxBarApplicationMenuControl::CreateWnd()
{
    // The lists are filled before the window is created, while the pane is shown only afterwards,
    // since it becomes a child of this window. Without a pane the menu shows no buttons either.
    if (IsExtraPaneShown()) {
        FillButtonsAndPane();
    } else {
        FButtonLinks->Clear();
    }
    TqxBarSubMenuControl::CreateWnd();
    ShowExtraPane();
}

TSize TqxBarApplicationMenuControl::CalcItemsSize()
{
    TSize size = TqxBarSubMenuControl::CalcItemsSize();
    // A menu without items still gets a width, which also gives the ratio below something to work
    // on: with a ratio of 1.5 the pane takes 150 and the whole area 250.
    if (size.cx == 0) {
        size.cx = 100;
    }
    FExtraPaneSize = 0;
    IqxBarApplicationMenu *menu = GetApplicationMenu();
    if (IsExtraPaneShown() && menu != nullptr) {
        if (menu->ExtraPaneWidth() != 0) {
            // A fixed width is given for the plain menu item height and grows with the text.
            const Integer itemHeight
                = GetPainter() != nullptr ? GetPainter()->GetMinSubMenuItemHeight() : 19;
            // With a fixed width of 200, a text size of 38 and a minimum item height of 19, the
            // pane becomes 200 * 38 / 19 = 400 wide.
            FExtraPaneSize = MulDiv(menu->ExtraPaneWidth(), TextSize(), itemHeight);
        } else {
            FExtraPaneSize = Integer(std::lround(menu->ExtraPaneWidthRatio() * size.cx));
        }
        // A negative width or ratio counts as no pane width, so the pane can never make the menu
        // narrower than its items.
        FExtraPaneSize = std::max(FExtraPaneSize, 0);
    }
    // From here on the inherited items rect covers items and pane together; GetItemsRect takes the
    // pane's share off again.
    size.cx += FExtraPaneSize;
    return size;
}

TRect TqxBarApplicationMenuControl::GetItemsMargins() const
{
    TRect margins = TqxBarSubMenuControl::GetItemsMargins();
    if (TqxBarPainter *painter = GetPainter()) {
        const TRect offsets = painter->GetAppMenuContentOffsets();
        // The painter's offsets come on top of the inherited margins and grow with the scale, each
        // rounded by itself: an offset of 3 at a ratio of 1.5 gives 4.5 and so 5.
        margins.Left += Integer(std::lround(offsets.Left * Ratio()));
        margins.Top += Integer(std::lround(offsets.Top * Ratio()));
        margins.Right += Integer(std::lround(offsets.Right * Ratio()));
        margins.Bottom += Integer(std::lround(offsets.Bottom * Ratio()));
    }
    return margins;
}

TRect TqxBarApplicationMenuControl::GetWholeItemsRect() const
{
    return TqxBarSubMenuControl::GetItemsRect();
}

TRect TqxBarApplicationMenuControl::GetItemsRect() const
{
    TRect rect = GetWholeItemsRect();
    if (IsExtraPaneShown()) {
        // The pane takes the right-hand strip, so the menu's own items end where FExtraPaneRect
        // begins.
        rect.Right -= FExtraPaneSize;
    }
    return rect;
}

TRect TqxBarApplicationMenuControl::GetItemsAreaRect() const
{
    // Uses the inherited margins without the painter's offsets. The area is therefore larger than
    // the items rect by those offsets, and the room below the items holds the button band.
    const TRect margins = TqxBarSubMenuControl::GetItemsMargins();
    const TRect client = ClientRect();
    return TRect{client.Left + margins.Left,
                 client.Top + margins.Top,
                 client.Right - margins.Right,
                 client.Bottom - margins.Bottom};
}

void TqxBarApplicationMenuControl::CalcAppMenuRects()
{
    const TRect items = GetWholeItemsRect();
    // The band starts 4 below the items and ends 1 above the area's bottom. With items from 10 to
    // 200 ending at 300 and an area ending at 340, it is 10-201 across and 304-339 down.
    FButtonsRect
        = TRect{items.Left, items.Bottom + 4, items.Right + 1, GetItemsAreaRect().Bottom - 1};
    FExtraPaneRect = TRect{};
    if (IsExtraPaneShown()) {
        // With the whole rect ending at 400 and a pane size of 150, the pane spans 250-400 and the
        // items end at 250: they touch without overlapping.
        FExtraPaneRect = TRect{items.Right - FExtraPaneSize, items.Top, items.Right, items.Bottom};
    }
}

void TqxBarApplicationMenuControl::CalcLayout()
{
    TqxBarSubMenuControl::CalcLayout();
    // Comes after the inherited layout and before PlaceButtons, which needs the fresh
    // FButtonsRect.
    CalcAppMenuRects();
    if (IsExtraPaneShown()) {
        FButtonLinks->PlaceButtons(FButtonsRect);
    } else {
        FButtonLinks->ClearItemRects();
    }
}

void TqxBarApplicationMenuControl::MakeItemControlVisible(TqxBarItemControl *AControl)
{
    // Only the menu's own items scroll; buttons and pane entries always show.
    if (AControl != nullptr && AControl->GetPaintType() == ptMenu) {
        TqxBarSubMenuControl::MakeItemControlVisible(AControl);
    }
}

TqxBarItemControl *TqxBarApplicationMenuControl::GetButtonAtPos(TPoint APoint) const
{
    if (!IsExtraPaneShown()) {
        return nullptr;
    }
    for (Integer i = 0; i < FButtonLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FButtonLinks->GetShownLink(i);
        if (link->Control() != nullptr && !link->ItemRect().IsEmpty()
            && PointInRect(link->ItemRect(), APoint)) {
            return link->Control();
        }
    }
    return nullptr;
}

TqxBarItemLink *TqxBarApplicationMenuControl::FindAppMenuAccessKeyLink(Word AKey,
                                                                       Integer AShift,
                                                                       bool &ANotUnique,
                                                                       TqxBarItemLink *AAfterLink)
{
    // The entries of the three parts in the order the keyboard walks them: the menu's items,
    // the pane's entries, the bottom buttons.
    std::vector<TqxBarItemLink *> matches;
    Integer after = -1;
    // Alt is taken out of the shift state, so a letter finds the same entries with or without it.
    const Integer shift = AShift & ~AccelAlt;
    const auto collect = [&](TqxBarItemLinks *ALinks, bool APlaced) {
        if (ALinks == nullptr) {
            return;
        }
        for (Integer i = 0; i < ALinks->GetShownCount(); ++i) {
            TqxBarItemLink *link = ALinks->GetShownLink(i);
            // The place is noted before the filter, so a selected entry that does not match the
            // key still marks where the search goes on. The value is the number of matches ahead
            // of it.
            if (link == AAfterLink) {
                after = Integer(matches.size());
            }
            if (link->Item() == nullptr || !link->Item()->CanSelectLink(link)
                || !link->Item()->GetEnabled() || link->Control() == nullptr
                || (APlaced && link->ItemRect().IsEmpty())
                || !link->MatchesAccelerator(AKey, shift)) {
                continue;
            }
            matches.push_back(link);
        }
    };
    collect(ItemLinks(), false);
    collect(GetExtraPaneLinks(), false);
    collect(IsExtraPaneShown() ? FButtonLinks.get() : nullptr, true);
    ANotUnique = matches.size() > 1;
    if (matches.empty()) {
        return nullptr;
    }
    // The next match after the selected entry, round the end to the first.
    const size_t next = after < 0 ? 0 : size_t(after) % matches.size();
    TqxBarItemLink *found = matches[next];
    // A single match is returned even when it is already selected, so its key still works.
    if (found == AAfterLink && matches.size() > 1) {
        found = matches[(next + 1) % matches.size()];
    }
    return found;
}

bool TqxBarApplicationMenuControl::HandleAccessKey(Word AKey, TqxBarItemLink *AAfterLink)
{
    // The virtual key codes of letters and digits equal their character codes, so plain
    // comparisons do. With Ctrl or Alt held the key is left to the inherited handling.
    const bool letterOrDigit = (AKey >= 'A' && AKey <= 'Z') || (AKey >= '0' && AKey <= '9');
    if (!letterOrDigit || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    bool notUnique = false;
    const Integer shift = GetKeyState(VK_SHIFT) < 0 ? AccelShift : 0;
    TqxBarItemLink *link = FindAppMenuAccessKeyLink(AKey, shift, notUnique, AAfterLink);
    if (link == nullptr) {
        return false;
    }
    SelectAccessKeyControl(link->Control(), notUnique);
    return true;
}

std::vector<TqxBarItemControl *> TqxBarApplicationMenuControl::GetSelectableCycle() const
{
    std::vector<TqxBarItemControl *> controls;
    const auto collect = [&controls](TqxBarItemLinks *ALinks) {
        for (Integer i = 0; ALinks != nullptr && i < ALinks->GetShownCount(); ++i) {
            TqxBarItemLink *link = ALinks->GetShownLink(i);
            // Stricter than the access key search: in every part an entry needs a rect and must be
            // selectable. The order is the same: items, pane, buttons.
            if (link->Control() != nullptr && !link->ItemRect().IsEmpty()
                && link->Control()->CanSelect()) {
                controls.push_back(link->Control());
            }
        }
    };
    collect(ItemLinks());
    if (IsExtraPaneShown()) {
        collect(GetExtraPaneLinks());
        collect(FButtonLinks.get());
    }
    return controls;
}

void TqxBarApplicationMenuControl::SelectAcrossParts(TqxBarItemControl *AControl)
{
    // Each part's window drops the other's selection as it selects.
    if (FExtraPane != nullptr && AControl->BarControl() == FExtraPane) {
        FExtraPane->SetSelectedControl(AControl);
    } else {
        SetSelectedControl(AControl);
    }
}

bool TqxBarApplicationMenuControl::StepAcrossParts(bool AForward)
{
    const std::vector<TqxBarItemControl *> controls = GetSelectableCycle();
    // A menu with only its own items keeps the sub-menu's walk.
    if (std::all_of(controls.begin(), controls.end(), [this](TqxBarItemControl *AControl) {
            // Buttons belong to this window as well, so the window test alone would not notice
            // them. An empty list also passes all_of and returns here, so count is never 0 below.
            return AControl->BarControl() == this && !FButtonLinks->HasItemControl(AControl);
        })) {
        return false;
    }
    TqxBarItemControl *current = GetSelectedControl();
    if (current == nullptr && FExtraPane != nullptr) {
        current = FExtraPane->GetSelectedControl();
    }
    const auto found = std::find(controls.begin(), controls.end(), current);
    const Integer count = Integer(controls.size());
    Integer next = 0;
    // With nothing selected in either window, a forward step takes the first control and a
    // backward step the last.
    if (found == controls.end()) {
        next = AForward ? 0 : count - 1;
    } else {
        // Adding count - 1 steps back without going negative: with 5 controls, from place 0 back
        // is (0 + 4) % 5 = 4.
        next = (Integer(found - controls.begin()) + (AForward ? 1 : count - 1)) % count;
    }
    SelectAcrossParts(controls[size_t(next)]);
    return true;
}

TRect TqxBarApplicationMenuControl::GetControlScreenRect(const TqxBarItemControl *AControl,
                                                         bool AStretchButton) const
{
    TCustomqxBarControl *window = AControl->BarControl();
    TRect rect = AControl->Link()->ItemRect();
    if (AStretchButton && FButtonLinks->HasItemControl(AControl)) {
        // A button stands for the whole height above it: the nearest entry to its left or
        // right is then found in any row of the items or the pane.
        const TRect items = GetItemsRect();
        rect.Top = items.Top;
        const TqxBarItemLinks *pane = GetExtraPaneLinks();
        // With two or more pane entries the stretched rect stops at the items' bottom, above the
        // band, so other buttons share no row with it and Left or Right leads into the items or
        // the pane. Otherwise it reaches down through the band and the neighbouring buttons count
        // too.
        rect.Bottom = pane != nullptr && pane->GetShownCount() > 1 ? items.Bottom
                                                                   : GetItemsAreaRect().Bottom;
    }
    // Menu and pane have different client origins; only in screen coordinates can their rects be
    // compared.
    const TPoint origin = window->ClientToScreen(TPoint{0, 0});
    return TRect{
        rect.Left + origin.X, rect.Top + origin.Y, rect.Right + origin.X, rect.Bottom + origin.Y};
}

bool TqxBarApplicationMenuControl::StepSideways(bool ARight)
{
    TqxBarItemControl *current = GetSelectedControl();
    if (current == nullptr && FExtraPane != nullptr) {
        current = FExtraPane->GetSelectedControl();
    }
    // A sub item opens its menu by Right, as in any menu.
    if (current == nullptr || current->Link() == nullptr || !IsExtraPaneShown()
        || current->WantsKey(ARight ? VK_RIGHT : VK_LEFT)) {
        return false;
    }
    const TRect source = GetControlScreenRect(current, true);
    std::vector<TqxBarItemControl *> targets;
    std::vector<TRect> rects;
    for (TqxBarItemControl *control : GetSelectableCycle()) {
        // Targets are measured without stretching; only the selected button stands for the rows
        // above it.
        const TRect rect = GetControlScreenRect(control, false);
        // Only what shares a row with the selection is beside it.
        if (control != current && source.Top < rect.Bottom && rect.Top < source.Bottom) {
            targets.push_back(control);
            rects.push_back(rect);
        }
    }
    // The result is an index into rects, which is why targets and rects are always filled in
    // pairs.
    const Integer found = FindNearestInDirection(source, rects, ARight ? dirRight : dirLeft, false);
    if (found < 0) {
        return false;
    }
    SelectAcrossParts(targets[size_t(found)]);
    return true;
}

void TqxBarApplicationMenuControl::Dispatch(TMessage &Message)
{
    // Each step below takes the key only if it can use it; what remains, and everything while
    // customizing, reaches the inherited Dispatch at the end.
    if (Message.Msg == WM_KEYDOWN && GetActiveBarControl() != nullptr && !IsCustomizing()) {
        const Word key = Word(Message.WParam);
        if (key == VK_RETURN && FExtraPane != nullptr
            && FExtraPane->GetSelectedControl() != nullptr) {
            // The pane runs its selected entry as its own Enter would.
            FExtraPane->Perform(WM_KEYDOWN, VK_RETURN, 0);
            return;
        }
        if ((key == VK_LEFT || key == VK_RIGHT) && StepSideways(key == VK_RIGHT)) {
            return;
        }
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        // Down and Tab go forward, Up and Shift+Tab back. Ctrl+Tab is not taken here.
        if ((key == VK_DOWN || key == VK_UP || (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0))
            && StepAcrossParts(key == VK_DOWN || (key == VK_TAB && !shift))) {
            return;
        }
        // The selection may stand in the pane, which takes no keys of its own.
        TqxBarItemLink *selected = SelectedLink();
        if (selected == nullptr && FExtraPane != nullptr) {
            selected = FExtraPane->SelectedLink();
        }
        if (HandleAccessKey(Word(Message.WParam), selected)) {
            return;
        }
    }
    TqxBarSubMenuControl::Dispatch(Message);
}

TqxBarItemControl *TqxBarApplicationMenuControl::GetControlAtPos(TPoint APoint) const
{
    // The inherited search goes first; a button is looked for only where it finds nothing.
    TqxBarItemControl *control = TqxBarSubMenuControl::GetControlAtPos(APoint);
    return control != nullptr ? control : GetButtonAtPos(APoint);
}

bool TqxBarApplicationMenuControl::ContainsItemControl(const TqxBarItemControl *AControl) const
{
    // The buttons stand in a list of their own, apart from ItemLinks, so they are added here, and
    // only while the pane is shown.
    return TqxBarSubMenuControl::ContainsItemControl(AControl)
           || (AControl != nullptr && IsExtraPaneShown() && FButtonLinks->HasItemControl(AControl));
}

void TqxBarApplicationMenuControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    // Only a real selection clears the pane's. Passing null across does not come back, which keeps
    // the two windows from calling each other without end.
    if (AControl != nullptr && FExtraPane != nullptr
        && FExtraPane->GetSelectedControl() != nullptr) {
        TqcObjectLinkScope self(this);
        FExtraPane->SetSelectedControl(nullptr);
        // Dropping the pane's selection can run code that frees this window, so no member may be
        // touched before this check.
        if (!self.Alive()) {
            return;
        }
    }
    TqxBarSubMenuControl::ChangeSelectedControl(AControl);
}

void TqxBarApplicationMenuControl::SelectAccessKeyControl(TqxBarItemControl *AControl,
                                                          bool ANotUnique)
{
    TCustomqxBarControl *bar = AControl != nullptr ? AControl->BarControl() : nullptr;
    if (bar == nullptr || bar == this) {
        TqxBarSubMenuControl::SelectAccessKeyControl(AControl, ANotUnique);
        return;
    }
    // A pane entry: the pane selects it and, for a unique key, runs it as Enter would.
    TqcObjectLinkScope pane(bar);
    SetSelectedControl(nullptr);
    // Clearing the menu's selection may free the pane or replace it, so both its life and its
    // identity are checked again.
    if (pane.Alive() && bar == FExtraPane) {
        // The pane's SelectAccessKeyControl hands the call straight back to this method; the own
        // variant is needed to end the round trip.
        FExtraPane->SelectOwnAccessKeyControl(AControl, ANotUnique);
    }
}

void TqxBarApplicationMenuControl::Paint()
{
    TqxBarSubMenuControl::Paint();
    // The buttons are drawn after the inherited painting, so they lie on top of the background.
    if (IsBarDestroying() || !IsExtraPaneShown()) {
        return;
    }
    for (Integer i = 0; i < FButtonLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FButtonLinks->GetShownLink(i);
        if (link->Control() != nullptr && !link->ItemRect().IsEmpty()) {
            link->Control()->DrawOnCanvas(Canvas(), link->ItemRect(), 0);
        }
    }
}

void TqxBarApplicationMenuControl::DrawBackground(TCanvas *ACanvas, const TRect &ARect)
{
    TqxBarSubMenuControl::DrawBackground(ACanvas, ARect);
    PaintAppMenuBackground(ACanvas);
}

void TqxBarApplicationMenuControl::PaintAppMenuBackground(TCanvas *ACanvas)
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return;
    }
    // The rects are worked out anew, so the background does not depend on an earlier CalcLayout.
    CalcAppMenuRects();
    const TRect items = GetItemsRect();
    TRect content = items;
    if (!FExtraPaneRect.IsEmpty()) {
        // GetItemsRect leaves the pane out, so the content is widened again to the pane's right
        // edge.
        content.Right = std::max(content.Right, FExtraPaneRect.Right);
    }
    content.Left -= GetBarSize();
    const TRect area = GetItemsAreaRect();
    HDC dc = ACanvas->Handle();
    SaveDC(dc);
    // The clip keeps the painter inside the area, off the inherited margins. RestoreDC with -1
    // brings back the state just saved, so later drawing is not clipped.
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    painter->FillAppMenuBackground(MakePaintInfo(), ACanvas, content, area);
    RestoreDC(dc, -1);
}

void TqxBarApplicationMenuControl::DrawFrame(TCanvas *ACanvas, const TRect &ARect)
{
    // The inherited frame is not called, so without a painter no frame is drawn at all.
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawAppMenuBorder(MakePaintInfo(), ACanvas->Handle(), ARect);
    }
}
