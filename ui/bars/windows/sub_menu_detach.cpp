// The menu's detach caption: a strip at the top of a menu whose sub item names a toolbar; a drag
// off it floats that toolbar at the pointer, a drag back brings the menu back, and Escape
// cancels.

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

// Runs the drag that pulls a toolbar out of a menu, together with the measuring and highlighting
// of the caption it starts from. The menu marks the caption hot as the pointer passes, and a left
// press while it is hot leads to DragDetach, which lets the item's handler act, checks CanDetach
// and runs a TqxDetachDrag. That object pumps messages itself until the button is released, Escape
// is pressed or the capture is lost. Pointer moves float, move or put back the bar, and a final
// step keeps or undoes the result. Closing the menu can destroy objects, so link scopes are
// checked along the way.
TCustomqxBarSubItem *SubItemOf(TqxBarItemControl *AControl)
{
    return AControl != nullptr ? dynamic_cast<TCustomqxBarSubItem *>(AControl->GetItem()) : nullptr;
}

// AItem must not be null. The index is read afresh on each call, so a bar chosen in OnDetaching
// counts; an index outside 0 to Count - 1 gives null.
TqxBar *DetachingBarOf(TCustomqxBarSubItem *AItem)
{
    TqxBarManager *manager = AItem->GetBarManager();
    const Integer index = AItem->DetachingBar();
    if (manager == nullptr || index < 0 || index >= manager->Bars()->Count()) {
        return nullptr;
    }
    return manager->Bars()->Items(index);
}

/// One drag off the caption. It outlives the menu window: the menu closes as soon as the bar
/// floats, so everything the drag needs is held here, and the sub item's control (on the parent
/// bar window, which keeps the capture) is watched for its end.
class TqxDetachDrag
{
public:
    TqxDetachDrag(TqxBarSubItemControl *AOpener, TqxBar *ABar, const TRect &AScreenCaption)
        : FOpener(AOpener)
        , FParent(AOpener->BarControl())
        , FBar(ABar)
        , FOpenerAlive(AOpener)
        , FParentAlive(FParent)
        , FBarAlive(ABar)
        , FArea{AScreenCaption.Left - TqxBarSubMenuControl::DetachDistance,
                AScreenCaption.Top - TqxBarSubMenuControl::DetachDistance,
                AScreenCaption.Right + TqxBarSubMenuControl::DetachDistance,
                AScreenCaption.Bottom + TqxBarSubMenuControl::DetachDistance}
        , FWasVisible(ABar->Visible())
        , FOldStyle(ABar->GetDockingStyle())
    {}

    void Run();

private:
    void MoveTo(const TPoint &AScreen);
    void Float(const TPoint &AScreen);
    void PlaceAt(const TPoint &AScreen);
    void Reopen();
    void Finish(bool ADropped);

    TqxBarSubItemControl *FOpener;
    // Must stay declared ahead of FParentAlive, whose initializer reads it: members are
    // initialized in declaration order.
    TCustomqxBarControl *FParent;
    TqxBar *FBar;
    TqcObjectLinkScope FOpenerAlive;
    TqcObjectLinkScope FParentAlive;
    TqcObjectLinkScope FBarAlive;
    // Screen coordinates: the caption grown by DetachDistance on all four sides. Leaving it floats
    // the bar and re-entering it brings the menu back.
    TRect FArea;
    bool FWasVisible;
    TqxBarDockingStyle FOldStyle;
    bool FFloating = false;
    bool FDone = false;
};

// A modal loop: it returns only when the drag is over, and each way out passes through Finish.
// Only a button release sets dropped, so lost capture, a quit or a failed GetMessage counts as a
// cancel.
void TqxDetachDrag::Run()
{
    const HWND window = FParent->Handle();
    SetCapture(window);
    bool dropped = false;
    MSG message{};
    while (!FDone && GetCapture() == window) {
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (got == 0) {
            // The program is quitting: the loop above ours must see the quit too.
            PostQuitMessage(Integer(message.wParam));
            break;
        }
        switch (message.message) {
        // Keys are swallowed here, so none reaches the menus or the focused window during the
        // drag.
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message.wParam == VK_ESCAPE) {
                Reopen();
                FDone = true;
            }
            continue;
        case WM_MOUSEMOVE: {
            // The coordinates are relative to the window that got the message, which need not be
            // the capturing one, and they are signed: a pointer left of or above that window gives
            // negative values.
            TPoint screen{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ::ClientToScreen(message.hwnd, &screen);
            MoveTo(screen);
            continue;
        }
        case WM_LBUTTONUP:
            dropped = true;
            FDone = true;
            continue;
        default:
            TranslateMessage(&message);
            DispatchMessage(&message);
            break;
        }
        // Reached only after a dispatched message, since the other cases continue straight to the
        // loop condition. Dispatching runs arbitrary handlers, which may destroy the parent or the
        // bar.
        if (!FParentAlive.Alive() || !FBarAlive.Alive()) {
            break;
        }
    }
    if (FParentAlive.Alive() && GetCapture() == window) {
        ReleaseCapture();
    }
    Finish(dropped);
}

void TqxDetachDrag::MoveTo(const TPoint &AScreen)
{
    if (!FBarAlive.Alive()) {
        FDone = true;
        return;
    }
    const bool inside = PointInRect(FArea, AScreen);
    // Until the bar floats, moves within the area do nothing, so a press and release on the
    // caption leaves everything as it was.
    if (!FFloating) {
        if (!inside) {
            Float(AScreen);
        }
        return;
    }
    if (inside) {
        // Back over the caption: the drag turns into the open menu again.
        FBar->SetVisible(false);
        FFloating = false;
        Reopen();
        FDone = true;
        return;
    }
    PlaceAt(AScreen);
}

void TqxDetachDrag::Float(const TPoint &AScreen)
{
    // Closing the menu comes first and may run other code, hence the second look at the bar below.
    if (FOpenerAlive.Alive()) {
        FOpener->DeactivateControl(true);
    }
    if (!FBarAlive.Alive()) {
        FDone = true;
        return;
    }
    // A docked bar is hidden before its style changes, which also makes the block below show it
    // anew at the pointer. A bar already floating in view skips both steps and is only moved.
    if (FBar->GetDockingStyle() != dsNone) {
        FBar->SetVisible(false);
        FBar->SetDockingStyle(dsNone);
    }
    TqxBarManager *manager = FBar->BarManager();
    TqxBarPainter *painter = manager != nullptr ? manager->DefaultPainter() : nullptr;
    const Integer caption = painter != nullptr ? painter->GetFloatingCaptionHeight() : 0;
    if (!FBar->Visible()) {
        FBar->SetFloatLeft(AScreen.X - 100);
        FBar->SetFloatTop(AScreen.Y - caption / 2);
        FBar->SetVisible(true);
    }
    // If the bar did not become visible, this stays false and the next move outside the area tries
    // again.
    FFloating = FBarAlive.Alive() && FBar->Visible();
    if (FFloating) {
        PlaceAt(AScreen);
    }
}

// Centres the window under the pointer with the pointer halfway down its caption. With a width of
// 240, a caption of 18 and the pointer at (500, 300), the corner goes to (380, 291).
void TqxDetachDrag::PlaceAt(const TPoint &AScreen)
{
    TCustomqxBarControl *control = FBar->ItemLinks()->BarControl();
    if (control == nullptr || !control->HandleAllocated()) {
        return;
    }
    TqxBarPainter *painter = control->GetPainter();
    const Integer caption = painter != nullptr ? painter->GetFloatingCaptionHeight() : 0;
    SetWindowPos(control->Handle(),
                 nullptr,
                 AScreen.X - control->Width() / 2,
                 AScreen.Y - caption / 2,
                 0,
                 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TqxDetachDrag::Reopen()
{
    if (FOpenerAlive.Alive()) {
        FOpener->ActivateControl(true);
    }
}

void TqxDetachDrag::Finish(bool ADropped)
{
    if (!FBarAlive.Alive()) {
        return;
    }
    if (FFloating && ADropped) {
        // The bar stays where it was dropped; the menus it came from are done.
        if (FParentAlive.Alive()) {
            FParent->HideAll();
        }
        return;
    }
    // Hidden first, so that the style is restored out of sight. For a bar that was docked and
    // visible the steps are hide, dock, show; for one that was floating but hidden, hiding is
    // enough.
    if (FFloating) {
        FBar->SetVisible(false);
    }
    // A cancelled drag leaves the bar as it was before, docked and shown where it was.
    if (FBar->GetDockingStyle() != FOldStyle) {
        FBar->SetDockingStyle(FOldStyle);
    }
    if (FBar->Visible() != FWasVisible) {
        FBar->SetVisible(FWasVisible);
    }
}

} // namespace

// Whether a bar can really be detached is not asked here: the caption may show before OnDetaching
// has picked one, and CanDetach decides at the press.
bool TqxBarSubMenuControl::HasDetachCaption() const
{
    const TCustomqxBarSubItem *item = SubItemOf(OwnerSubItemControl());
    return (GetBehaviorFlags() & 1) != 0 && item != nullptr && item->Detachable;
}

Integer TqxBarSubMenuControl::GetDetachCaptionTextHeight() const
{
    TCanvas *canvas = Canvas();
    if (canvas == nullptr) {
        return 0;
    }
    canvas->SetFont(Font());
    // Half the text height, raised to an odd number: 16 gives 8 and then 9, while 15 gives 7 and
    // stays.
    Integer height = canvas->TextHeight(QStringLiteral("Qq")) / 2;
    if (height % 2 == 0) {
        ++height;
    }
    return height;
}

Integer TqxBarSubMenuControl::GetDetachCaptionAreaHeight() const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || !HasDetachCaption()) {
        return 0;
    }
    return painter->GetDetachCaptionHeight(GetDetachCaptionTextHeight());
}

TRect TqxBarSubMenuControl::GetDetachCaptionRect() const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || !HasDetachCaption()) {
        return TRect{};
    }
    const TSize inset = painter->GetDetachCaptionInset();
    return TRect{
        inset.cx, inset.cy, ClientWidth() - inset.cx, inset.cy + GetDetachCaptionTextHeight()};
}

void TqxBarSubMenuControl::SetDetachCaptionHot(bool Value)
{
    // While any window of this thread holds the capture the state is frozen, so a drag in progress
    // neither lights nor clears the caption.
    if (IsCustomizing() || GetCapture() != nullptr || FDetachCaptionHot == Value) {
        return;
    }
    FDetachCaptionHot = Value;
    if (HandleAllocated()) {
        const TRect caption = GetDetachCaptionRect();
        InvalidateRect(Handle(), &caption, false);
    }
    SetMoveCursor(Value);
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr) {
        return;
    }
    if (Value) {
        manager->ShowItemHint(true, GetLocalizedResString(&qxSBAR_DRAGTOMAKEMENUFLOAT), this);
    } else if (GetSelectedControl() == nullptr) {
        manager->HideHint();
    }
}

void TqxBarSubMenuControl::DragDetach()
{
    auto *opener = dynamic_cast<TqxBarSubItemControl *>(OwnerSubItemControl());
    TCustomqxBarSubItem *item = SubItemOf(opener);
    if (item == nullptr) {
        return;
    }
    // Taken before the handler runs, as the menu's client coordinates can only be converted while
    // its window is there.
    const TRect client = GetDetachCaptionRect();
    const TPoint topLeft = ClientToScreen(TPoint{client.Left, client.Top});
    const TRect screen{
        topLeft.X, topLeft.Y, topLeft.X + client.Width(), topLeft.Y + client.Height()};
    TqcObjectLinkScope openerAlive(opener);
    if (item->OnDetaching.Assigned()) {
        // The handler may still choose the bar to detach; it may also close the menu.
        item->OnDetaching(item);
        if (!openerAlive.Alive()) {
            return;
        }
    }
    if (!CanDetach()) {
        return;
    }
    // CanDetach has just ensured that the bar and the parent's window exist, which the constructor
    // and Run rely on. The menu closes during the run, so nothing of it should be used afterwards.
    TqxDetachDrag(opener, DetachingBarOf(item), screen).Run();
}

bool TqxBarSubMenuControl::CanDetach() const
{
    auto *opener = dynamic_cast<TqxBarSubItemControl *>(OwnerSubItemControl());
    TCustomqxBarSubItem *item = SubItemOf(opener);
    TqxBar *bar = item != nullptr ? DetachingBarOf(item) : nullptr;
    TCustomqxBarControl *parent = opener != nullptr ? opener->BarControl() : nullptr;
    // The bar that holds the sub item cannot be detached from its own menu: the drag would hide
    // the very window that keeps the capture.
    return bar != nullptr && parent != nullptr && parent->HandleAllocated()
           && bar->ItemLinks()->BarControl() != parent;
}
