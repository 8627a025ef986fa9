/*
 * Runs the window of an application menu, which shows the menu's own items, an extra pane beside
 * them and a row of buttons below. The pane is a separate bar docked in a site that is a child of
 * this window, while the buttons are a second link list whose controls draw on this window itself.
 * Creating the window fills both lists, layout derives the pane and button rectangles, and then
 * the pane is shown. Keyboard handling joins the three parts into one walk and one access key
 * search. An empty item rectangle marks a link that is not placed, and painting, hit testing and
 * the keyboard skip it.
 */
#include "ui/bars/toolbars/app_menu.h"

#include "platform/fw/classes.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/app_menu_items.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/toolbars/app_menu_view_info.h"
#include "ui/bars/toolbars/extra_pane.h"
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
    // With a ButtonGap of 6, say, widths 50, 60 and 70 in a band from 0 to 130 give 0 to 50 and 56
    // to 116. The third would end at 192 and is dropped. The shift of 130 - 116 = 14 then moves
    // the two to 14 to 64 and 70 to 130.
    std::vector<TRect> rects;
    Integer left = ARect.Left;
    for (const Integer width : AWidths) {
        const TRect rect{left, ARect.Top, left + width, ARect.Bottom};
        if (rect.Right > ARect.Right) {
            // The first button that does not fit ends the row, even if a narrower one follows. The
            // result therefore matches the first widths one to one, and PlaceButtons relies on
            // that when it pairs rectangles with links by index.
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
    // Buttons beyond the last one that fits keep the empty rectangle set here, which is how the
    // other methods know they are not placed.
    ClearItemRects();
    std::vector<Integer> widths;
    for (Integer i = 0; i < GetShownCount(); ++i) {
        TqxBarItemLink *link = GetShownLink(i);
        link->CreateControl();
        // A link without a control still adds a width of 0, so that the indices of widths and
        // links stay in step.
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
{
    // While customizing there is no pane bar at all, so ExtraPaneBar and the accessors built on it
    // give null and their callers have to test for it.
    if (!IsCustomizing()) {
        CreateExtraPaneBar();
    }
    FButtonLinks->SetBarControl(this);
}

TqxBarApplicationMenuControl::~TqxBarApplicationMenuControl()
{
    // The copies go first: they remember links that go with the pane and the buttons.
    if (FAllLinks != nullptr) {
        FAllLinks->Clear();
    }
    FreeExtraPane();
    ReleaseButtonLinks();
}

TClassOf<TqxBarExtraPaneDockControl>
TqxBarApplicationMenuControl::GetExtraPaneDockControlClass() const
{
    return TClassOf<TqxBarExtraPaneDockControl>::Of<TqxBarExtraPaneDockControl>();
}

void TqxBarApplicationMenuControl::CreateExtraPaneBar()
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || manager->Bars() == nullptr) {
        return;
    }
    auto *dock = GetExtraPaneDockControlClass().Create(Owner());
    // The site and the bar are held through object links instead of plain pointers, because others
    // can destroy them first; the link's target is then null.
    FExtraPaneDockControl = NewObjectLink(dock);
    dock->SetDockAlign(dalNone);
    dock->SetBarManager(manager);
    dock->SetParent(this);
    TqxBar *bar = manager->Bars()->Add();
    FExtraPaneBar = NewObjectLink(bar);
    bar->SetAllowQuickCustomizing(false);
    bar->SetAllowCustomizing(false);
    // It never floats: the pane lives in its site.
    bar->SetNotDocking(TqxBarDockingStyles{dsNone});
    bar->SetHidden(true);
    // An internal bar: the stored layout never holds it.
    bar->ItemLinks()->Internal = true;
    bar->SetFont(Font());
    bar->SetUseOwnFont(false);
}

void TqxBarApplicationMenuControl::FreeExtraPane()
{
    // The manager's form owns the bar and the manager the site: either may have gone first.
    if (FExtraPaneBar != nullptr && FExtraPaneBar->Target != nullptr) {
        // The bar goes before its site, since ShowExtraPane has docked the one in the other.
        static_cast<TqxBar *>(FExtraPaneBar->Target)->Free();
    }
    FreeObjectLink(FExtraPaneBar);
    if (FExtraPaneDockControl != nullptr && FExtraPaneDockControl->Target != nullptr) {
        static_cast<TqxBarExtraPaneDockControl *>(FExtraPaneDockControl->Target)->Free();
    }
    FreeObjectLink(FExtraPaneDockControl);
}

TqxBar *TqxBarApplicationMenuControl::ExtraPaneBar() const
{
    return FExtraPaneBar != nullptr ? static_cast<TqxBar *>(FExtraPaneBar->Target) : nullptr;
}

TqxBarExtraPaneDockControl *TqxBarApplicationMenuControl::ExtraPaneDockControl() const
{
    return FExtraPaneDockControl != nullptr
               ? static_cast<TqxBarExtraPaneDockControl *>(FExtraPaneDockControl->Target)
               : nullptr;
}

TqxBarExtraPaneControl *TqxBarApplicationMenuControl::ExtraPane() const
{
    TqxBar *bar = ExtraPaneBar();
    // Null as long as the bar has no window, or when its window is of another class.
    return bar != nullptr ? dynamic_cast<TqxBarExtraPaneControl *>(bar->Control()) : nullptr;
}

TqxBarItemLinks *TqxBarApplicationMenuControl::GetExtraPaneLinks() const
{
    TqxBar *bar = ExtraPaneBar();
    // Null when the pane is not shown, even though the bar exists, so callers need only this one
    // test before they walk the pane's links.
    return IsExtraPaneShown() && bar != nullptr ? bar->ItemLinks() : nullptr;
}

bool TqxBarApplicationMenuControl::GetExtraPaneScreenRect(TRect &ARect) const
{
    // On false the caller's rectangle is left as it was.
    if (!IsExtraPaneShown()) {
        return false;
    }
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    ARect = TRect{FExtraPaneRect.Left + origin.X,
                  FExtraPaneRect.Top + origin.Y,
                  FExtraPaneRect.Right + origin.X,
                  FExtraPaneRect.Bottom + origin.Y};
    return true;
}

// FButtonLinks is null afterwards, and other methods use it without a test. A caller must
// therefore make a new list at once, as SetItemLinks does, or be the destructor.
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
    TqxBarItemLinks *links = ItemLinks();
    // Null without links, or when their owner is not an application menu; the window then has no
    // buttons, entries or pane width to take from it.
    return links != nullptr ? dynamic_cast<IqxBarApplicationMenu *>(links->GetOwnerObject())
                            : nullptr;
}

void TqxBarApplicationMenuControl::SetItemLinks(TqxBarItemLinks *Value)
{
    // The inherited call comes first, because GetApplicationMenu looks up the menu through the
    // links it sets.
    TqxBarSubMenuControl::SetItemLinks(Value);
    IqxBarApplicationMenu *menu = GetApplicationMenu();
    IqxBarLinksOwner *owner = menu != nullptr ? menu->GetLinksOwner() : nullptr;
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
    // Both lists are filled from scratch for each new window, so nothing from the previous showing
    // remains.
    FButtonLinks->Clear();
    TqxBarItemLinks *pane = GetExtraPaneLinks();
    if (TqxBarExtraPaneControl *window = ExtraPane()) {
        // Expanded entries go back into their list before the list is filled anew.
        window->DestroyItemControls();
    }
    if (pane != nullptr) {
        pane->Clear();
    }
    if (IqxBarApplicationMenu *menu = GetApplicationMenu()) {
        for (TqxBarApplicationMenuButton *button : menu->GetButtons()) {
            if (button != nullptr && button->InternalItem() != nullptr) {
                button->Synchronize();
                FButtonLinks->AddItem(button->InternalItem());
            }
        }
        TqxBarExtraPaneListItem *list = menu->GetExtraPaneListItem();
        if (list != nullptr && pane != nullptr) {
            TStringList *strings = list->Items();
            // The update pair brackets the clearing and refilling, so that the list reports one
            // change instead of one for each string.
            strings->BeginUpdate();
            strings->Clear();
            for (TqxBarExtraPaneEntry *entry : menu->GetExtraPaneEntries()) {
                if (entry != nullptr) {
                    // The entry travels with its text as the string's object, so the list item can
                    // get from a chosen line back to the entry.
                    strings->AddObject(entry->DisplayText, entry);
                }
            }
            strings->EndUpdate();
            pane->AddItem(list);
        }
    }
    // The lists are rebuilt once the last link is in, because layout, painting and the keyboard
    // walk the shown links and not the raw list.
    FButtonLinks->RebuildLists();
    if (pane != nullptr) {
        pane->RebuildLists();
    }
}

void TqxBarApplicationMenuControl::ShowExtraPane()
{
    TqxBar *bar = ExtraPaneBar();
    TqxBarExtraPaneDockControl *dock = ExtraPaneDockControl();
    // The bar or the site may be missing although the pane counts as shown, for instance when the
    // window was made without a manager.
    if (!IsExtraPaneShown() || bar == nullptr || dock == nullptr) {
        return;
    }
    bar->SetDockControl(dock);
    bar->SetBorderStyle(bbsNone);
    bar->SetVisible(true);
    dock->SetBounds(
        FExtraPaneRect.Left, FExtraPaneRect.Top, FExtraPaneRect.Width(), FExtraPaneRect.Height());
    dock->HandleNeeded();
    // The window is placed and shown without taking the activation from the window that has it.
    // The null second argument is ignored because of SWP_NOZORDER.
    SetWindowPos(dock->Handle(),
                 nullptr,
                 FExtraPaneRect.Left,
                 FExtraPaneRect.Top,
                 FExtraPaneRect.Width(),
                 FExtraPaneRect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    dock->SetVisible(true);
    // The layout is updated last, when the bar is docked and visible and the site has its final
    // size.
    dock->UpdateLayout();
}

TqxBarControlViewInfoClass TqxBarApplicationMenuControl::GetViewInfoClass() const
{
    return TqxBarControlViewInfoClass::Of<TqxBarApplicationMenuControlViewInfo>();
}

// The lists are filled before the inherited call, so that the window is sized and laid out with
// its links present. The pane follows after it, because its site is a child and needs this window
// as its parent.
void TqxBarApplicationMenuControl::CreateWnd()
{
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
    // A menu without items still gets a width, and a pane sized by ratio is then a share of these
    // 100 pixels instead of nothing.
    if (size.cx == 0) {
        size.cx = 100;
    }
    // Reset first, so that a pane that is no longer shown does not leave its old width in
    // GetItemsRect.
    FExtraPaneSize = 0;
    IqxBarApplicationMenu *menu = GetApplicationMenu();
    if (IsExtraPaneShown() && menu != nullptr) {
        if (menu->ExtraPaneWidth() != 0) {
            // A fixed width is given for the plain menu item height and grows with the text.
            const Integer itemHeight
                = GetPainter() != nullptr ? GetPainter()->GetMinSubMenuItemHeight() : 19;
            // For example, a width of 190 with an item height of 19 and a text size of 22 becomes
            // 190 * 22 / 19 = 220.
            FExtraPaneSize = MulDiv(menu->ExtraPaneWidth(), TextSize(), itemHeight);
        } else {
            // Without a fixed width the pane follows the items: a ratio of 1.5 beside items 200
            // wide gives 300, and the whole becomes 500 wide.
            FExtraPaneSize = Integer(std::lround(menu->ExtraPaneWidthRatio() * size.cx));
        }
        // A negative width or ratio counts as no width, since it would otherwise make the items
        // area wider than the menu.
        FExtraPaneSize = std::max(FExtraPaneSize, 0);
    }
    size.cx += FExtraPaneSize;
    return size;
}

TRect TqxBarApplicationMenuControl::GetItemsMargins() const
{
    TRect margins = TqxBarSubMenuControl::GetItemsMargins();
    if (TqxBarPainter *painter = GetPainter()) {
        const TRect offsets = painter->GetAppMenuContentOffsets();
        // Each side is scaled and rounded on its own: an offset of 5 at a ratio of 1.25 adds 6.
        // Without a painter the inherited margins stand.
        margins.Left += Integer(std::lround(offsets.Left * Ratio()));
        margins.Top += Integer(std::lround(offsets.Top * Ratio()));
        margins.Right += Integer(std::lround(offsets.Right * Ratio()));
        margins.Bottom += Integer(std::lround(offsets.Bottom * Ratio()));
    }
    return margins;
}

TRect TqxBarApplicationMenuControl::GetWholeItemsRect() const
{
    // The inherited method is named explicitly, because this class's own GetItemsRect already
    // leaves out the pane. CalcAppMenuRects measures the pane from the right edge of the whole and
    // would otherwise take its width off twice.
    return TqxBarSubMenuControl::GetItemsRect();
}

TRect TqxBarApplicationMenuControl::GetItemsRect() const
{
    TRect rect = GetWholeItemsRect();
    if (IsExtraPaneShown()) {
        rect.Right -= FExtraPaneSize;
    }
    return rect;
}

void TqxBarApplicationMenuControl::CalcAppMenuRects()
{
    const TRect items = GetWholeItemsRect();
    // With the whole items at left 3, top 20, right 503 and bottom 320, and an items area that
    // ends at 350, the buttons get 3, 324, 504, 349. A pane 300 wide gets 203, 20, 503, 320.
    FButtonsRect
        = TRect{items.Left, items.Bottom + 4, items.Right + 1, GetItemsAreaRect().Bottom - 1};
    // A hidden pane leaves this rectangle empty, and PaintAppMenuBackground tests for that.
    FExtraPaneRect = TRect{};
    if (IsExtraPaneShown()) {
        FExtraPaneRect = TRect{items.Right - FExtraPaneSize, items.Top, items.Right, items.Bottom};
    }
}

void TqxBarApplicationMenuControl::CalcLayout()
{
    // The rectangles have to be current before any items are placed, because CalcItemRects fits
    // the buttons into FButtonsRect.
    CalcAppMenuRects();
    TqxBarSubMenuControl::CalcLayout();
}

void TqxBarApplicationMenuControl::CalcItemRects(Integer APaintType, Integer ATopIndex)
{
    TqxBarSubMenuControl::CalcItemRects(APaintType, ATopIndex);
    if (IsExtraPaneShown()) {
        FButtonLinks->PlaceButtons(FButtonsRect);
    } else {
        // The buttons come and go with the pane. Clearing their rectangles keeps old positions
        // from being hit or drawn later.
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

TqxBarItemLinks *TqxBarApplicationMenuControl::GetAllLinks()
{
    // Made on first use and kept; FindAccessKeyLink empties and refills it for each search.
    if (FAllLinks == nullptr) {
        IqxBarApplicationMenu *menu = GetApplicationMenu();
        FAllLinks = std::make_unique<TqxBarSubMenuControlItemLinks>(
            GetBarManager(), menu != nullptr ? menu->GetLinksOwner() : nullptr);
    }
    return FAllLinks.get();
}

TqxBarItemLink *TqxBarApplicationMenuControl::FindLinkWithAccel(Word AKey,
                                                                Integer AShift,
                                                                TqxBarItemLink *AAfterLink)
{
    // The copies have no controls: whether an entry can be selected is its original's say.
    TqxBarItemLinks *links = GetAllLinks();
    // An empty list is harmless here: neither loop runs, so the remainder is not taken with a
    // count of 0.
    const Integer count = links->Count();
    Integer start = -1;
    for (Integer i = 0; i < count && AAfterLink != nullptr; ++i) {
        if (links->Links(i) == AAfterLink) {
            start = i;
        }
    }
    // Alt is taken out of the comparison, so an accelerator matches by its key and the remaining
    // modifiers.
    const Integer shift = AShift & ~AccelAlt;
    for (Integer step = 1; step <= count; ++step) {
        // The search starts behind the given link and wraps round. With 5 links and a start at 3
        // it visits 4, 0, 1, 2 and finally 3 again, so a sole match finds itself. Without a start,
        // -1 makes the first step land on 0.
        TqxBarItemLink *copy = links->Links((start + step + count) % count);
        TqxBarItemLink *original = copy->SourceLink();
        if (original == nullptr
            || (original->Control() != nullptr && !original->Control()->CanSelect())
            || copy->Item() == nullptr || !copy->Item()->CanSelectLink(copy)
            || !copy->MatchesAccelerator(AKey, shift)) {
            continue;
        }
        return copy;
    }
    return nullptr;
}

// Copies the links of the three parts into one list, because a search can only wrap round within a
// single list. The result is the original link, as the copies have no controls to select.
TqxBarItemLink *TqxBarApplicationMenuControl::FindAccessKeyLink(Word AKey,
                                                                Integer AShift,
                                                                bool &ANotUnique,
                                                                TqxBarItemLink *AAfterLink)
{
    ANotUnique = false;
    TqxBarItemLinks *all = GetAllLinks();
    TqxBarItemLink *start = nullptr;
    {
        // The block ends the update before the search below reads the list.
        const TUpdateScope<TqxBarItemLinks> update(*all);
        all->Clear();
        // The three parts in the order the keyboard walks them. Only placed buttons count: a
        // button that did not fit its band cannot be reached.
        const auto copy = [&](TqxBarItemLinks *ALinks, bool APlacedOnly) {
            for (Integer i = 0; ALinks != nullptr && i < ALinks->GetShownCount(); ++i) {
                TqxBarItemLink *link = ALinks->GetShownLink(i);
                if (link->Item() == nullptr || (APlacedOnly && link->ItemRect().IsEmpty())) {
                    continue;
                }
                TqxBarItemLink *twin = all->AddItem(link->Item());
                twin->Assign(link);
                twin->SetSourceLink(link);
                // The caller names an original, but the search runs over the copies, so the
                // starting point is translated here. If the link is in none of the parts, the
                // search begins at the first copy.
                if (link == AAfterLink) {
                    start = twin;
                }
            }
        };
        copy(ItemLinks(), false);
        copy(GetExtraPaneLinks(), false);
        copy(IsExtraPaneShown() ? FButtonLinks.get() : nullptr, true);
    }
    TqxBarItemLink *found = FindLinkWithAccel(AKey, AShift, start);
    // A first match that is disabled or has no control ends the search with null; no further match
    // is tried.
    if (found == nullptr || found->Item() == nullptr || !found->Item()->GetEnabled()
        || found->SourceLink()->Control() == nullptr) {
        return nullptr;
    }
    // Searching on from the match comes back to the match itself when there is no other, and that
    // is what makes the key unique.
    TqxBarItemLink *next = FindLinkWithAccel(AKey, AShift, found);
    ANotUnique = next != nullptr && next != found;
    return found->SourceLink();
}

bool TqxBarApplicationMenuControl::HandleAccessKey(Word AKey, TqxBarItemLink *AAfterLink)
{
    // The virtual key codes of letters and digits equal their upper-case characters, so plain
    // character comparisons are enough.
    const bool letterOrDigit = (AKey >= 'A' && AKey <= 'Z') || (AKey >= '0' && AKey <= '9');
    // A negative key state means the key is held down. Together with Ctrl or Alt the key is left
    // to the inherited handling.
    if (!letterOrDigit || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    bool notUnique = false;
    const Integer shift = GetKeyState(VK_SHIFT) < 0 ? AccelShift : 0;
    TqxBarItemLink *link = FindAccessKeyLink(AKey, shift, notUnique, AAfterLink);
    if (link == nullptr) {
        return false;
    }
    SelectAccessKeyControl(link->Control(), notUnique);
    return true;
}

bool TqxBarApplicationMenuControl::IsExtraPaneInCycle() const
{
    TqxBarItemLinks *pane = GetExtraPaneLinks();
    Integer fitting = 0;
    for (Integer i = 0; pane != nullptr && i < pane->GetShownCount(); ++i) {
        TqxBarItemLink *link = pane->GetShownLink(i);
        if (link->Control() != nullptr && !link->ItemRect().IsEmpty()) {
            // Counts placed links whether or not they can be selected, so a caption with one entry
            // below it already makes 2 and brings the pane into the walk.
            ++fitting;
        }
    }
    return fitting > 1;
}

// The order is the one FindAccessKeyLink copies in: items, pane, buttons. Links without a control,
// without a place or unable to be selected are left out, so a step cannot land on them.
std::vector<TqxBarItemControl *> TqxBarApplicationMenuControl::GetSelectableCycle() const
{
    std::vector<TqxBarItemControl *> controls;
    const auto collect = [&controls](TqxBarItemLinks *ALinks) {
        for (Integer i = 0; ALinks != nullptr && i < ALinks->GetShownCount(); ++i) {
            TqxBarItemLink *link = ALinks->GetShownLink(i);
            if (link->Control() != nullptr && !link->ItemRect().IsEmpty()
                && link->Control()->CanSelect()) {
                controls.push_back(link->Control());
            }
        }
    };
    collect(ItemLinks());
    if (IsExtraPaneShown()) {
        // A pane that shows a single link (its caption alone, say) is left out of the walk.
        if (IsExtraPaneInCycle()) {
            collect(GetExtraPaneLinks());
        }
        collect(FButtonLinks.get());
    }
    return controls;
}

// The control must not be null, since its window decides which part selects it; the callers check
// that beforehand.
void TqxBarApplicationMenuControl::SelectAcrossParts(TqxBarItemControl *AControl)
{
    // Each part's window drops the other's selection as it selects.
    TqxBarExtraPaneControl *pane = ExtraPane();
    if (pane != nullptr && AControl->BarControl() == pane) {
        pane->SetSelectedControl(AControl);
    } else {
        SetSelectedControl(AControl);
    }
}

TqxBarItemControl *TqxBarApplicationMenuControl::GetCycleNeighbour(TqxBarItemControl *ACurrent,
                                                                   bool AForward) const
{
    const std::vector<TqxBarItemControl *> controls = GetSelectableCycle();
    const auto found = std::find(controls.begin(), controls.end(), ACurrent);
    if (found == controls.end()) {
        // Without a selection either way starts at the first of the menu's own items.
        const auto first
            = std::find_if(controls.begin(), controls.end(), [this](TqxBarItemControl *AControl) {
                  // The buttons have this window as their bar control too, so only HasItemControl
                  // tells them from the menu's own items.
                  return AControl->BarControl() == this && !FButtonLinks->HasItemControl(AControl);
              });
        return first != controls.end() ? *first : nullptr;
    }
    const Integer count = Integer(controls.size());
    // Stepping back adds count - 1 instead of taking 1 away, which avoids a negative remainder.
    // With 4 controls, back from 0 gives 3 % 4 = 3 and forward from 3 gives 4 % 4 = 0.
    const Integer next = (Integer(found - controls.begin()) + (AForward ? 1 : count - 1)) % count;
    return controls[size_t(next)];
}

bool TqxBarApplicationMenuControl::StepAcrossParts(bool AForward)
{
    const std::vector<TqxBarItemControl *> controls = GetSelectableCycle();
    // A menu with only its own items keeps the sub-menu's walk.
    if (std::all_of(controls.begin(), controls.end(), [this](TqxBarItemControl *AControl) {
            return AControl->BarControl() == this && !FButtonLinks->HasItemControl(AControl);
        })) {
        return false;
    }
    TqxBarItemControl *current = GetSelectedControl();
    TqxBarExtraPaneControl *pane = ExtraPane();
    if (current == nullptr && pane != nullptr) {
        current = pane->GetSelectedControl();
    }
    if (TqxBarItemControl *next = GetCycleNeighbour(current, AForward)) {
        SelectAcrossParts(next);
    }
    // The key counts as used even if no neighbour was found, so the inherited walk does not step a
    // second time.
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
        // With entries in the pane the button reaches down to the items' bottom only, and the
        // other buttons, which start 4 pixels lower, do not share its row. Otherwise it reaches to
        // the end of the area, and the buttons beside it become neighbours too.
        rect.Bottom = pane != nullptr && pane->GetShownCount() > 1 ? items.Bottom
                                                                   : GetItemsAreaRect().Bottom;
    }
    // The pane is a window of its own, so rectangles from the two windows can be compared only in
    // screen coordinates.
    const TPoint origin = window->ClientToScreen(TPoint{0, 0});
    return TRect{
        rect.Left + origin.X, rect.Top + origin.Y, rect.Right + origin.X, rect.Bottom + origin.Y};
}

TqxBarItemControl *TqxBarApplicationMenuControl::GetSideNeighbour(TqxBarItemControl *ACurrent,
                                                                  bool ARight) const
{
    if (ACurrent == nullptr || ACurrent->Link() == nullptr || !IsExtraPaneShown()) {
        return nullptr;
    }
    const TRect source = GetControlScreenRect(ACurrent, true);
    std::vector<TqxBarItemControl *> targets;
    std::vector<TRect> rects;
    for (TqxBarItemControl *control : GetSelectableCycle()) {
        const TRect rect = GetControlScreenRect(control, false);
        // Only what shares a row with the selection is beside it.
        if (control != ACurrent && source.Top < rect.Bottom && rect.Top < source.Bottom) {
            // Both vectors grow together, so the index found among the rectangles also names the
            // control.
            targets.push_back(control);
            rects.push_back(rect);
        }
    }
    const Integer found = FindNearestInDirection(source, rects, ARight ? dirRight : dirLeft, false);
    return found >= 0 ? targets[size_t(found)] : nullptr;
}

bool TqxBarApplicationMenuControl::StepSideways(bool ARight)
{
    TqxBarItemControl *current = GetSelectedControl();
    TqxBarExtraPaneControl *pane = ExtraPane();
    if (current == nullptr && pane != nullptr) {
        current = pane->GetSelectedControl();
    }
    // A sub item opens its menu by Right, as in any menu.
    if (current == nullptr || current->WantsKey(ARight ? VK_RIGHT : VK_LEFT)) {
        return false;
    }
    TqxBarItemControl *next = GetSideNeighbour(current, ARight);
    if (next == nullptr) {
        // False passes the key on, so Left and Right keep their inherited meaning when nothing
        // lies on that side.
        return false;
    }
    SelectAcrossParts(next);
    return true;
}

// Returning early uses up the key; whatever no step takes reaches the inherited handler. The order
// matters: Enter for a pane entry comes first, then the arrows and Tab, and access keys last,
// which ignore anything but letters and digits.
void TqxBarApplicationMenuControl::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_KEYDOWN && GetActiveBarControl() != nullptr && !IsCustomizing()) {
        const Word key = Word(Message.WParam);
        TqxBarExtraPaneControl *pane = ExtraPane();
        if (key == VK_RETURN && pane != nullptr && pane->GetSelectedControl() != nullptr) {
            // The pane runs its selected entry as its own Enter would.
            pane->Perform(WM_KEYDOWN, VK_RETURN, 0);
            return;
        }
        if ((key == VK_LEFT || key == VK_RIGHT) && StepSideways(key == VK_RIGHT)) {
            return;
        }
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        // Down and Tab go forward, Up and Shift+Tab back. Ctrl+Tab is left out and goes on to the
        // inherited handler.
        if ((key == VK_DOWN || key == VK_UP || (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0))
            && StepAcrossParts(key == VK_DOWN || (key == VK_TAB && !shift))) {
            return;
        }
        // The selection may stand in the pane, which takes no keys of its own.
        TqxBarItemLink *selected = SelectedLink();
        if (selected == nullptr && pane != nullptr) {
            selected = pane->SelectedLink();
        }
        if (HandleAccessKey(Word(Message.WParam), selected)) {
            return;
        }
    }
    TqxBarSubMenuControl::Dispatch(Message);
}

TqxBarItemControl *TqxBarApplicationMenuControl::GetControlAtPos(TPoint APoint) const
{
    TqxBarItemControl *control = TqxBarSubMenuControl::GetControlAtPos(APoint);
    // The menu's own items are asked first, and a button answers only where none of them does.
    return control != nullptr ? control : GetButtonAtPos(APoint);
}

bool TqxBarApplicationMenuControl::ContainsItemControl(const TqxBarItemControl *AControl) const
{
    return TqxBarSubMenuControl::ContainsItemControl(AControl)
           || (AControl != nullptr && IsExtraPaneShown() && FButtonLinks->HasItemControl(AControl));
}

void TqxBarApplicationMenuControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    TqxBarExtraPaneControl *pane = ExtraPane();
    // A null control leaves the pane alone. The pane clears this window's selection when it
    // selects an entry, and passing that on would undo the selection being made.
    if (AControl != nullptr && pane != nullptr && pane->GetSelectedControl() != nullptr) {
        // Taking away the pane's selection can run code that destroys this window, so nothing of
        // it may be touched until the scope says it is still alive.
        TqcObjectLinkScope self(this);
        pane->SetSelectedControl(nullptr);
        if (!self.Alive()) {
            return;
        }
    }
    TqxBarSubMenuControl::ChangeSelectedControl(AControl);
}

void TqxBarApplicationMenuControl::SelectAccessKeyControl(TqxBarItemControl *AControl,
                                                          bool ANotUnique)
{
    TCustomqxBarControl *window = AControl != nullptr ? AControl->BarControl() : nullptr;
    if (window == nullptr) {
        return;
    }
    if (window == this && !FButtonLinks->HasItemControl(AControl)) {
        // One of the menu's commands: hidden among the rarely used ones, it shows them first.
        TqxBarSubMenuControl::SelectAccessKeyControl(AControl, ANotUnique);
        return;
    }
    // A bottom button or a pane entry (never among the menu's hidden links) is selected in
    // its own part, and a unique key runs it as Enter in its window would.
    TqcObjectLinkScope windowAlive(window);
    TqcObjectLinkScope controlAlive(AControl);
    SelectAcrossParts(AControl);
    // A key that is not unique just selects. The next press searches on from that selection, so
    // repeated presses walk through the matches. The scopes are asked because selecting may have
    // destroyed the window or the control.
    if (!ANotUnique && windowAlive.Alive() && controlAlive.Alive()) {
        window->Perform(WM_KEYDOWN, VK_RETURN, 0);
    }
}

void TqxBarApplicationMenuControl::Paint()
{
    TqxBarSubMenuControl::Paint();
    // The buttons are not among the menu's item links, so the inherited painting does not reach
    // them and they are drawn here on top of the background.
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

void TqxBarApplicationMenuControl::RepaintItemControl(TqxBarItemControl *AControl)
{
    if (AControl == nullptr || !FButtonLinks->HasItemControl(AControl)) {
        TqxBarSubMenuControl::RepaintItemControl(AControl);
        return;
    }
    const TRect rect = AControl->Link() != nullptr ? AControl->Link()->ItemRect() : TRect{};
    // The handle test keeps a mere repaint request from creating the window, and the button is
    // drawn again by the next Paint.
    if (HandleAllocated() && !rect.IsEmpty()) {
        InvalidateRect(Handle(), &rect, false);
    }
}

void TqxBarApplicationMenuControl::PaintMenu(TCanvas *ACanvas)
{
    TqxBarSubMenuControl::PaintMenu(ACanvas);
    PaintAppMenuBackground(ACanvas);
}

// The inherited part goes first, so that the look's fill round the items ends up on top of it, as
// in PaintMenu.
void TqxBarApplicationMenuControl::DrawBackgroundPart(TCanvas *ACanvas,
                                                      const TRect &ARect,
                                                      TColor AColor,
                                                      HBRUSH ABrush)
{
    TqxBarSubMenuControl::DrawBackgroundPart(ACanvas, ARect, AColor, ABrush);
    PaintAppMenuBackground(ACanvas);
}

void TqxBarApplicationMenuControl::PaintAppMenuBackground(TCanvas *ACanvas)
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return;
    }
    CalcAppMenuRects();
    const TRect items = GetItemsRect();
    // The items, the pane and the side bar: the look fills round them.
    TRect content = items;
    if (!FExtraPaneRect.IsEmpty()) {
        // With items from 30 to 200, a pane up to 500 and a side bar starting at 3, the content
        // runs from 3 to 500.
        content.Right = std::max(content.Right, FExtraPaneRect.Right);
    }
    content.Left = std::min(content.Left, GetBarRect().Left);
    const TRect area = GetItemsAreaRect();
    HDC dc = ACanvas->Handle();
    SaveDC(dc);
    // The clip keeps the painter inside the items area. It is set between SaveDC and RestoreDC, as
    // it would otherwise also cut off what is drawn on this canvas afterwards.
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    painter->FillAppMenuBackground(MakePaintInfo(), ACanvas, content, area);
    RestoreDC(dc, -1);
}

// Replaces the inherited frame instead of adding to it; without a painter no frame is drawn.
void TqxBarApplicationMenuControl::DrawFrame(TCanvas *ACanvas, const TRect &ARect)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawAppMenuBorder(MakePaintInfo(), ACanvas->Handle(), ARect);
    }
}
