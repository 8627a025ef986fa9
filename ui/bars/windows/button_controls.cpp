/*
 * Opens, closes, measures and paints the button controls of bar windows. Hovering, keys and
 * presses lead to ActivateControl, which opens a drop-down at once or after the menu delay;
 * DeactivateControl is its counterpart for closing. The controls waiting for a timer sit in
 * file-wide variables shared by all windows, so a control takes itself out before it is freed.
 * Painting gathers the draw params first and leaves the drawing to the painter. Opening or closing
 * can run code that frees the control, hence the link scopes asked before members are used again.
 */
#include "ui/bars/windows/button_controls.h"

#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/painter_fade_support.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"

namespace {

// One control at a time waits to open and one to close; their thread timers have no window.
TqxBarButtonLikeControl *g_openControl = nullptr;
// Each timer id is set and cleared together with its control; 0 means that no timer runs.
UINT_PTR g_openTimer = 0;
TqxBarButtonLikeControl *g_closeControl = nullptr;
UINT_PTR g_closeTimer = 0;

// A thread timer's procedure is handed no object, so the waiting control is found through the
// variables above.
void OpenTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    TqxBarButtonLikeControl::RunPendingOpen();
}

void CloseTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    TqxBarButtonLikeControl::RunPendingClose();
}

// Forgets the waiting control along with the timer, so a caller that still wants to run it must
// copy the pointer first.
void KillOpenTimer()
{
    if (g_openTimer != 0) {
        KillTimer(nullptr, g_openTimer);
    }
    g_openTimer = 0;
    g_openControl = nullptr;
}

void KillCloseTimer()
{
    if (g_closeTimer != 0) {
        KillTimer(nullptr, g_closeTimer);
    }
    g_closeTimer = 0;
    g_closeControl = nullptr;
}

// A true answer also proves that the window is not null, which callers rely on when they use it
// next.
bool IsToolbarWindow(const TCustomqxBarControl *AWindow)
{
    return AWindow != nullptr && AWindow->GetBarControlKind() == bckToolbar;
}

} // namespace

// --- button-like controls ---

TqxBarButtonLikeControl::~TqxBarButtonLikeControl()
{
    // A timer never reaches a freed control.
    CancelDelayTimers();
}

TqxBarButtonLikeControl *TqxBarButtonLikeControl::PendingOpenControl()
{
    return g_openControl;
}

TqxBarButtonLikeControl *TqxBarButtonLikeControl::PendingCloseControl()
{
    return g_closeControl;
}

TqxBarItemControlDrawParamsClass TqxBarButtonLikeControl::GetDrawParamsClass() const
{
    return TqxBarItemControlDrawParamsClass::Of<TqxBarButtonLikeControlDrawParams>();
}

Integer TqxBarButtonLikeControl::GetArrowWidth() const
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return 0;
    }
    if (BarControl() != nullptr && BarControl()->GetBarControlKind() == bckSubMenu) {
        // Every entry of a menu keeps the same room, measured in the menu's own font.
        return BarControl()->MenuArrowWidth();
    }
    return painter->GetButtonArrowWidth(GetBarManager());
}

bool TqxBarButtonLikeControl::IsHighlighted()
{
    return Painter() != nullptr && Painter()->HighlightsHotButtons(this);
}

bool TqxBarButtonLikeControl::IsArrowInTextColor()
{
    return Painter() != nullptr && Painter()->ArrowsUseTextColor(*DrawParams());
}

// The short form refreshes just the arrow size, which measuring needs; the group position and the
// painter's highlight answers belong to the full form.
void TqxBarButtonLikeControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControlDrawParams *p = DrawParams();
    if (AFull) {
        p->ButtonGroupPosition = ViewInfo()->GetButtonGroupPosition();
        p->IsHighlighted = IsHighlighted();
        p->ArrowInTextColor = IsArrowInTextColor();
    }
    p->ArrowSize
        = TSize{GetArrowWidth(), BarControl() != nullptr ? BarControl()->MenuArrowHeight() : 0};
}

void TqxBarButtonLikeControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    Q_UNUSED(APaintKind)
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || ACanvas == nullptr) {
        return;
    }
    // The painter draws on the handle; the canvas's font, pen and brush go into it first.
    HDC dc = ACanvas->DrawingHandle();
    // While a fade runs, its frame stands for the whole button.
    if (!FPaintingFadeImage && FadeFrame() != nullptr && FadeFrame()->DrawFrame(dc, ARect)) {
        return;
    }
    DrawParams()->TargetCanvas = ACanvas;
    painter->DrawButtonContent(*DrawParams(), ARect);
}

bool TqxBarButtonLikeControl::CanFade() const
{
    return IsFadingPainter() && !IsDroppedDown();
}

// Hands the caller two new bitmaps, at rest and hot, each as large as the item. It gets two nulls
// for a menu entry, an empty rectangle or a painter without fade support. The four integers stay
// as the caller set them.
void TqxBarButtonLikeControl::GetFadeImages(
    TBitmap *&AFadeOutImage, TBitmap *&AFadeInImage, Integer &, Integer &, Integer &, Integer &)
{
    AFadeOutImage = nullptr;
    AFadeInImage = nullptr;
    const TRect item = GetItemRect();
    if (GetPaintType() == ptMenu || item.IsEmpty()
        || dynamic_cast<IqxBarPainterFadeSupport *>(Painter()) == nullptr) {
        return;
    }
    const TRect origin{0, 0, item.Width(), item.Height()};
    // Smart pointers hold both bitmaps until the painting is done, so an exception leaks neither;
    // release() then passes them to the caller.
    auto normal = std::make_unique<TqcBitmap32>(origin);
    auto hot = std::make_unique<TqcBitmap32>(origin);
    PaintFadeImage(normal.get(), false);
    PaintFadeImage(hot.get(), true);
    AFadeOutImage = normal.release();
    AFadeInImage = hot.release();
}

// Paints the control through the same DrawContent as on screen, with the canvas, the origin and
// the draw params switched for the time being. The painter must support fading, which
// GetFadeImages has checked before calling.
void TqxBarButtonLikeControl::PaintFadeImage(TBitmap *ABitmap, bool AHot)
{
    auto *support = dynamic_cast<IqxBarPainterFadeSupport *>(Painter());
    TCanvas *canvas = ABitmap->Canvas();
    const TRect item = GetItemRect();
    FCanvasOverride = canvas;
    // DrawContent reads this flag and leaves out the fade frame, or a running fade would be copied
    // into its own pictures.
    FPaintingFadeImage = true;
    HDC dc = canvas->Handle();
    // Runs however the function is left, by an exception too. The params are gathered again last,
    // once the override and the flag are back at rest.
    TFinallyScope done([&] {
        SetViewportOrgEx(dc, 0, 0, nullptr);
        FCanvasOverride = nullptr;
        FPaintingFadeImage = false;
        CalcDrawParams(false);
    });
    CalcDrawParams(true);
    // The picture holds the control at the origin: its window coordinates are moved there.
    SetViewportOrgEx(dc, -item.Left, -item.Top, nullptr);
    // Changed only after the params were gathered: the picture shows the state asked for, wherever
    // the mouse is now.
    TqxBarItemControlDrawParams *p = DrawParams();
    p->IsDrawnSelected = AHot;
    if (!AHot) {
        p->HotPart = -1;
    }
    if (BarControl() != nullptr) {
        canvas->SetFont(BarControl()->Font());
    }
    support->DrawMarkFadeBackground(BarControl(), dc, AHot ? 1 : 0, item);
    DrawContent(canvas, item, GetPaintType());
    // The cast holds because GetFadeImages passes in TqcBitmap32 objects.
    if (support->FadeImagesOpaque()) {
        static_cast<TqcBitmap32 *>(ABitmap)->MakeOpaque();
    }
}

bool TqxBarButtonLikeControl::CanDropDown() const
{
    return GetEnabled() || IsManagerDesigning(GetBarManager());
}

// One control at most waits on each side. A new opening replaces the one that was waiting to open,
// but another control's pending close keeps running, so that drop-down still goes in its own time.
// Asking for one direction withdraws this control's own request for the other.
void TqxBarButtonLikeControl::ScheduleOpenOrClose(bool AOpen)
{
    if (AOpen) {
        if (g_closeControl == this) {
            KillCloseTimer();
        }
        KillOpenTimer();
        g_openControl = this;
        // Without a window the system chooses the timer's id and returns it; it must be kept, as
        // the timer can be killed only by it.
        g_openTimer = SetTimer(nullptr, 0, MenuDelay, &OpenTimerProc);
        return;
    }
    if (g_openControl == this) {
        KillOpenTimer();
    }
    if (IsDroppedDown()) {
        KillCloseTimer();
        g_closeControl = this;
        g_closeTimer = SetTimer(nullptr, 0, MenuDelay, &CloseTimerProc);
    } else {
        // Nothing is open that could close later: the control is simply no longer active.
        SetActiveFlag(false);
    }
}

// Touches only the slots this control holds; the wait of another control goes on.
void TqxBarButtonLikeControl::CancelDelayTimers()
{
    if (g_openControl == this) {
        KillOpenTimer();
    }
    if (g_closeControl == this) {
        KillCloseTimer();
    }
}

void TqxBarButtonLikeControl::RunPendingOpen()
{
    // Copied first, because killing the timer clears the variable. The timer goes before the
    // control opens, since it would otherwise fire again after each delay.
    TqxBarButtonLikeControl *control = g_openControl;
    KillOpenTimer();
    if (control != nullptr) {
        control->ActivateControl(true);
    }
}

// Also called by ActivateControl, which closes the waiting drop-down early instead of leaving it
// open beside the new one. Does nothing when no control waits.
void TqxBarButtonLikeControl::RunPendingClose()
{
    TqxBarButtonLikeControl *control = g_closeControl;
    KillCloseTimer();
    if (control != nullptr) {
        control->DeactivateControl(true);
    }
}

// AAtOnce skips the menu delay, and so do design mode and customizing. A toolbar has no delayed
// opening: its drop-down opens now or, when the window is not downed and nothing else asks for
// haste, not at all.
void TqxBarButtonLikeControl::ActivateControl(bool AAtOnce)
{
    if (IsDroppedDown()) {
        // Coming back to an open drop-down keeps it open.
        CancelDelayTimers();
        SetActiveFlag(true);
        return;
    }
    SetActiveFlag(true);
    // The control is already marked active here; one that has no drop-down, or may not open it,
    // stops with that.
    if (!IsDropDown() || !CanDropDown()) {
        return;
    }
    TCustomqxBarControl *window = BarControl();
    bool atOnce = AAtOnce || IsManagerDesigning(GetBarManager())
                  || (window != nullptr && window->IsCustomizing());
    if (IsToolbarWindow(window)) {
        // Hovering over a toolbar's drop-down never opens it; a press or menu mode does.
        if (!atOnce && !window->IsDowned()) {
            return;
        }
        atOnce = true;
    }
    if (atOnce) {
        // Closing the other drop-down can free this control, so it is asked again before it opens
        // its own.
        TqcObjectLinkScope self(this);
        RunPendingClose();
        if (self.Alive()) {
            const bool animate = AnimateNextOpening;
            DropDown(animate);
        }
        return;
    }
    ScheduleOpenOrClose(true);
}

// Toolbars, customizing, a window on its way out and a missing window close without delay.
// Elsewhere the close waits for the timer, and coming back to the control in time cancels it
// through ActivateControl.
void TqxBarButtonLikeControl::DeactivateControl(bool AAtOnce)
{
    TCustomqxBarControl *window = BarControl();
    if (IsToolbarWindow(window) || AAtOnce || window == nullptr || window->IsBarDestroying()
        || window->IsCustomizing()) {
        SetActiveFlag(false);
        CancelDelayTimers();
        // With no drop-down window the argument is false, and CloseUp merely stops the timers and
        // repaints.
        CloseUp(GetDropDownBarControl() != nullptr);
        return;
    }
    ScheduleOpenOrClose(false);
}

// In a menu the drop-down opens to the right, so the right key asks for it; in other windows up
// and down do. Keys the base class wants come first, with or without a drop-down.
bool TqxBarButtonLikeControl::WantsKey(Word AKey) const
{
    if (TqxBarItemControl::WantsKey(AKey)) {
        return true;
    }
    if (!IsDropDown()) {
        return false;
    }
    if (BarControl() != nullptr && BarControl()->GetBarControlKind() == bckSubMenu) {
        return AKey == VK_RIGHT;
    }
    return AKey == VK_UP || AKey == VK_DOWN;
}

void TqxBarButtonLikeControl::KeyDown(Word &AKey)
{
    if (WantsKey(AKey)) {
        OpenByKey();
    }
}

// The base only marks the window as downed, the state in which ActivateControl opens toolbar
// drop-downs without a press; TqxBarButtonControl adds the opening itself.
void TqxBarButtonLikeControl::OpenByKey()
{
    if (BarControl() != nullptr) {
        BarControl()->SetIsDowned(true);
    }
}

void TqxBarButtonLikeControl::DropDownByKey()
{
    TqcObjectLinkScope self(this);
    // Opened as a press opens it: the control is active while its drop-down is open, so that
    // running an entry, or leaving the control, closes the drop-down.
    AnimateNextOpening = false;
    ActivateControl(true);
    // Opening can fail or free the control, so an entry is selected only in a drop-down that
    // really is open.
    if (self.Alive() && IsDroppedDown()) {
        SelectFirstEntryOfDropDown();
    }
}

// Leaves the selection alone when the drop-down is not a menu window, does not select on opening,
// or has no selectable link.
void TqxBarButtonLikeControl::SelectFirstEntryOfDropDown()
{
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetDropDownBarControl());
    if (menu != nullptr && menu->SelectsFirstItemOnOpen() && menu->ItemLinks() != nullptr) {
        if (TqxBarItemLink *first = menu->ItemLinks()->GetFirstSelectableLink()) {
            menu->SetSelectedControl(first->Control());
        }
    }
}

// With AHideMenu false the menu stays, and only the timers and the look are dealt with. A menu
// already being destroyed is not hidden a second time.
void TqxBarButtonLikeControl::CloseUp(bool AHideMenu)
{
    CancelDelayTimers();
    if (AHideMenu) {
        TCustomqxBarControl *menu = GetDropDownBarControl();
        if (menu != nullptr && IsBarControlAlive(menu) && !menu->IsBarDestroying()) {
            menu->Hide();
        }
    }
    Repaint();
}

// --- buttons ---

TqxBarButtonControl::~TqxBarButtonControl()
{
    // Only the drop-down this control opened goes: the same item's button on another bar may
    // hold it open.
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetDropDownBarControl());
    if (menu != nullptr && IsBarControlAlive(menu) && menu->OwnerButtonControl() == this) {
        // The way back is cut before hiding, so the menu no longer names this dying control as its
        // owner while it closes.
        menu->SetOwnerButtonControl(nullptr);
        if (!menu->IsBarDestroying()) {
            menu->Hide();
        }
    }
}

TqxBarButton *TqxBarButtonControl::GetButtonItem() const
{
    return dynamic_cast<TqxBarButton *>(GetItem());
}

bool TqxBarButtonControl::IsItemDown() const
{
    return GetButtonItem() != nullptr && GetButtonItem()->Down();
}

bool TqxBarButtonControl::GetDropDownEnabled() const
{
    return GetButtonItem() != nullptr && GetButtonItem()->DropDownEnabled();
}

TqxBarButtonStyle TqxBarButtonControl::GetButtonStyle() const
{
    return GetButtonItem() != nullptr ? GetButtonItem()->ButtonStyle() : bsDefault;
}

bool TqxBarButtonControl::IsDropDown() const
{
    // Bit 2 marks the styles with a drop-down: 2 and 3 have it, 0 and 1 do not.
    return (GetButtonStyle() & 2) != 0;
}

bool TqxBarButtonControl::CalcFlatDropDownOpen() const
{
    return Painter() != nullptr && Painter()->IsFlat() && IsDroppedDown();
}

// The flag says that this control opened the menu, the window that the menu still exists. Neither
// is enough alone, because the controls of one item share the same menu window.
bool TqxBarButtonControl::IsDroppedDown() const
{
    return FDroppedDown && GetDropDownBarControl() != nullptr;
}

// The window hangs on the item's popup menu, not on this control, so it may be one that another
// control of the item opened. Compare OwnerButtonControl before closing it.
TCustomqxBarControl *TqxBarButtonControl::GetDropDownBarControl() const
{
    TqxBarButton *button = GetButtonItem();
    if (button == nullptr || button->DropDownMenu() == nullptr) {
        return nullptr;
    }
    return button->DropDownMenu()->ItemLinks()->BarControl();
}

TShortCut TqxBarButtonControl::GetShortCut() const
{
    return TqxBarItemControl::GetShortCut();
}

bool TqxBarButtonControl::ClosesMenusOnClick() const
{
    // A menu button may keep the chain open; on toolbars the chain always closes.
    TqxBarButton *button = GetButtonItem();
    return button == nullptr || button->CloseSubMenuOnClick || IsInToolbarWindow();
}

bool TqxBarButtonControl::CalcPressedLook() const
{
    // A mouse press counts only in an active window and while the main part, number 0, is hot, so
    // moving onto the arrow ends it. The other way in, Pressed(), is left out for check buttons.
    const TCustomqxBarControl *window = BarControl();
    const bool pressedByMouse = TqxBarItemControl::GetDrawSelected() && window != nullptr
                                && window->IsActive() && IsPressedByMouse() && HotPart() == 0;
    return pressedByMouse || (Pressed() && !IsCheckButton());
}

bool TqxBarButtonControl::GetDrawSelected() const
{
    // Customizing takes away the ordinary selected look, but a pressed button is still drawn
    // selected.
    const bool customizing = BarControl() != nullptr && BarControl()->IsCustomizing();
    return (TqxBarItemControl::GetDrawSelected() && !customizing) || Pressed();
}

// Part 1 is the arrow, any other number the main part. With no painter, no drop-down or an empty
// rectangle, both are the whole item.
TRect TqxBarButtonControl::GetPartRect(Integer AIndex) const
{
    TRect main = GetItemRect();
    TRect arrow = main;
    TqxBarPainter *painter = Painter();
    if (painter != nullptr && IsDropDown() && !main.IsEmpty()) {
        // The painter splits the button by what the draw params say of the arrow, brought up
        // to date first: the item's style may have changed since they were gathered.
        TqxBarButtonLikeControlDrawParams *params = DrawParams();
        // Saved and put back below, since the arrow is narrowed for this split alone: in a button
        // 10 wide, an arrow of 14 counts as 10. The two flags stay set.
        const TSize arrowSize = params->ArrowSize;
        params->IsButtonControl = true;
        params->HasDropDown = true;
        params->ArrowSize.cx = std::min(GetArrowWidth(), main.Width());
        painter->CalcButtonParts(*params, main, arrow);
        params->ArrowSize = arrowSize;
    }
    return AIndex == 1 ? arrow : main;
}

Integer TqxBarButtonControl::CalcWidth()
{
    Integer width = TqxBarButtonLikeControl::CalcWidth();
    if (TqxBarPainter *painter = Painter()) {
        // The painter adds the arrow by what the params say; measuring runs on the short form,
        // which leaves these to painting.
        TqxBarButtonLikeControlDrawParams *params = DrawParams();
        params->IsButtonControl = true;
        params->HasDropDown = IsDropDown();
        painter->AddArrowSpace(*params, width);
    }
    return width + LoweredExtra();
}

Integer TqxBarButtonControl::CalcHeight()
{
    return TqxBarButtonLikeControl::CalcHeight() + LoweredExtra();
}

Integer TqxBarButtonControl::GetNormalHeight()
{
    // A caption-only button is still as thick as the buttons with pictures beside it.
    Integer height = TqxBarButtonLikeControl::GetNormalHeight();
    // Where the button size gives 22 across the bar, a caption 16 high is raised to 22, while one
    // of 30 stays 30.
    if ((DrawParams()->ContentParts & qxContentText) != 0) {
        height = std::max(height, GetLengthAcrossBar(DrawParams()->ButtonSize));
    }
    return height;
}

// The painter's extra counts twice, once for each side: 2 makes a lowered button 4 wider and 4
// higher. A button that is not lowered gets 0.
Integer TqxBarButtonControl::LoweredExtra() const
{
    TqxBarPainter *painter = Painter();
    return GetLowered() && painter != nullptr
               ? 2 * painter->GetDropDownButtonExtra(const_cast<TqxBarButtonControl *>(this))
               : 0;
}

bool TqxBarButtonControl::GetLowered() const
{
    return GetButtonItem() != nullptr && GetButtonItem()->Lowered();
}

// A mouse press on the arrow opens the drop-down in any kind of window. A press elsewhere does no
// more than repaint; the action itself runs in ClickControl.
void TqxBarButtonControl::PressControl(bool AByMouse)
{
    TCustomqxBarControl *window = BarControl();
    if (IsToolbarWindow(window) && !window->IsDowned() && !(AByMouse && IsArrowPressedByMouse())) {
        // The toolbar's own press handling paints the pressed state.
        return;
    }
    if (IsDropDown() && AByMouse && IsArrowPressedByMouse()) {
        ActivateControl(true);
        return;
    }
    if (IsToolbarWindow(window) || IsDropDown()) {
        Repaint();
    }
}

void TqxBarButtonControl::ClickControl(bool AByMouse)
{
    // The arrow part only drops down.
    if (AByMouse && IsArrowHot()) {
        return;
    }
    // A check button's item toggles Down itself when it is clicked (with the group and
    // AllowAllUp rules), also for its shortcut: the control does not toggle it a second time.
    TqcObjectLinkScope self(this);
    // The drop-down closes and the active mark goes before the click runs. Closing can free the
    // control, and then there is no click.
    DeactivateControl(true);
    if (self.Alive()) {
        TqxBarButtonLikeControl::ClickControl(AByMouse);
    }
}

void TqxBarButtonControl::OpenByKey()
{
    TqxBarButtonLikeControl::OpenByKey();
    DropDownByKey();
}

// Opens the item's popup menu at the button's right edge in a menu or a vertical bar, and below
// the button otherwise. Nothing happens when the button is already marked open, disabled, or
// without a menu or window.
void TqxBarButtonControl::DropDown(bool AAnimate)
{
    TqxBarButton *button = GetButtonItem();
    TCustomqxBarControl *window = BarControl();
    if (FDroppedDown || !GetEnabled() || !GetDropDownEnabled() || button == nullptr
        || button->DropDownMenu() == nullptr || window == nullptr) {
        return;
    }
    // Set before any other code runs, so that a nested call returns at the check above. It is
    // taken back below if no menu window comes of it.
    FDroppedDown = true;
    TqcObjectLinkScope self(this);
    window->ItemControlSelected(this);
    if (!self.Alive()) {
        return;
    }
    Repaint();
    const TRect rect = GetItemRect();
    const bool beside = window->GetBarControlKind() == bckSubMenu || window->IsVertical();
    // An item from 10,5 to 90,27 opens its menu at 90,5 beside itself or at 10,27 below, in window
    // coordinates.
    TPoint point = beside ? TPoint{rect.Right, rect.Top} : TPoint{rect.Left, rect.Bottom};
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
        point.Y -= menu->GetItemIndent();
    }
    point = window->ClientToScreen(point);
    const TPoint topLeft = window->ClientToScreen(rect.TopLeft());
    const TRect screenRect{topLeft.X,
                           topLeft.Y,
                           topLeft.X + rect.Right - rect.Left,
                           topLeft.Y + rect.Bottom - rect.Top};
    TqxBarPopupMenu *popup = button->DropDownMenu();
    popup->SetCallOwnerItemControl(this);
    {
        // A menu that failed to show has closed again: the button is closed too, or it would
        // take itself for open and never drop down again.
        TFailureScope closed([&] {
            if (self.Alive()) {
                FDroppedDown = false;
                Repaint();
            }
        });
        // The last two arguments give the button's extent on the side in use: 22 and 0 for an item
        // 22 high opened below, 0 and 80 for one 80 wide opened beside.
        popup->PopupWithOwner(point.X,
                              point.Y,
                              window,
                              false,
                              screenRect,
                              AAnimate,
                              beside ? 0 : rect.Bottom - rect.Top,
                              beside ? rect.Right - rect.Left : 0);
    }
    // Showing the menu can free this control; from then on none of its members may be used.
    if (!self.Alive()) {
        return;
    }
    popup->SetCallOwnerItemControl(nullptr);
    // A menu window on the links is the proof that the popup opened. It learns its owner here,
    // which CloseUp and the destructor compare before they hide it.
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(popup->ItemLinks()->BarControl())) {
        menu->SetOwnerButtonControl(this);
    } else {
        FDroppedDown = false;
    }
    // The flat looks join the open button to its menu now that the menu has its place; a
    // button whose menu did not open is drawn closed again in every look.
    if (!FDroppedDown || (Painter() != nullptr && Painter()->RepaintsAfterDropDown())) {
        Repaint();
    }
}

void TqxBarButtonControl::CloseUp(bool AHideMenu)
{
    if (AHideMenu) {
        if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetDropDownBarControl())) {
            if (menu->OwnerButtonControl() == this) {
                menu->SetOwnerButtonControl(nullptr);
            } else {
                // Another place of the same button opened the menu: it is not ours to close.
                AHideMenu = false;
            }
        }
    }
    // Cleared before the base call, so that its repaint draws the button closed, even when the
    // menu stays open for another control.
    FDroppedDown = false;
    TqxBarButtonLikeControl::CloseUp(AHideMenu);
}

void TqxBarButtonControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControl::CalcOwnDrawParams(AFull);
    // The rest serves painting; the short form stops here.
    if (!AFull) {
        return;
    }
    TqxBarButtonLikeControlDrawParams *p = DrawParams();
    p->ShortCutText = GetShortCut() != 0 ? ShortCutToText(GetShortCut()) : QString();
    p->IsPressedLook = CalcPressedLook();
    p->IsDown = IsItemDown();
    p->IsPressedOrOpen = p->IsPressedLook;
    p->IsDroppedDown = FDroppedDown;
    p->IsFlatDropDownOpen = CalcFlatDropDownOpen();
    p->IsButtonControl = true;
    p->IsDropDownEnabled = GetDropDownEnabled();
    p->IsGrayScaled = IsGrayScaled();
    p->IsLowered = GetLowered();
    // Asked again after the flags above: the painter's answers read them.
    p->IsHighlighted = IsHighlighted();
    p->ArrowInTextColor = IsArrowInTextColor();
}

// Only flat painters highlight. Where the painter highlights down buttons, a pressed one, or one
// both down and selected, qualifies at once. Otherwise any of the three states will do, provided
// the face is white with no drop-down open or the painter highlights hot buttons.
bool TqxBarButtonControl::IsHighlighted()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || !painter->IsFlat()) {
        return false;
    }
    const bool pressed = CalcPressedLook();
    const bool down = IsItemDown();
    const bool selected = GetDrawSelected();
    if ((pressed || (down && selected)) && painter->HighlightsDownButtons()) {
        return true;
    }
    return (pressed || down || selected)
           && ((IsButtonFaceWhite() && !IsDroppedDown()) || painter->HighlightsHotButtons(this));
}

// Without a highlight the arrow takes the text colour; the painter's own answer matters only on a
// highlighted button.
bool TqxBarButtonControl::IsArrowInTextColor()
{
    return !IsHighlighted() || TqxBarButtonLikeControl::IsArrowInTextColor();
}

// A control without a link counts as standard. Only that style on a toolbar is adjusted; in menus,
// and for any other style, the link's choice stands.
TqxBarPaintStyle TqxBarButtonControl::GetPaintStyle()
{
    TqxBarPaintStyle style = Link() != nullptr ? Link()->GetDisplayPaintStyle() : psStandard;
    if (style == psStandard && IsToolbarWindow(BarControl())) {
        AdjustPaintStyle(style);
    }
    return style;
}

// Without a picture the standard style turns into caption. With one it stays, and
// GetDefaultViewStructure then shows the icon alone on a toolbar.
void TqxBarButtonControl::AdjustPaintStyle(TqxBarPaintStyle &AStyle)
{
    if (AStyle == psStandard && !HasControlImage(this, GetImageSizeKind())) {
        AStyle = psCaption;
    }
}

// Turns the paint style into the parts to show. psCaptionInMenu gives text alone in a menu and the
// icon alone elsewhere. The default case shows both in a menu; outside one it falls back to text
// when there is no picture, so the button is not left empty.
Byte TqxBarButtonControl::GetDefaultViewStructure()
{
    const bool inMenu = GetPaintType() == ptMenu;
    switch (GetPaintStyle()) {
    case psCaption:
        return qxContentText;
    case psCaptionInMenu:
        return inMenu ? qxContentText : qxContentIcon;
    case psCaptionGlyph:
        return qxContentIcon | qxContentText;
    default:
        if (inMenu) {
            return qxContentIcon | qxContentText;
        }
        return HasControlImage(this, GetImageSizeKind()) ? qxContentIcon : qxContentText;
    }
}
