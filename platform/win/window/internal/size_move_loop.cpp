#include "platform/win/window/internal/size_move_loop.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace window_internal {

namespace {

constexpr UINT WMSZ_LEFT = 1;
constexpr UINT WMSZ_RIGHT = 2;
constexpr UINT WMSZ_TOP = 3;
constexpr UINT WMSZ_TOPLEFT = 4;
constexpr UINT WMSZ_TOPRIGHT = 5;
constexpr UINT WMSZ_BOTTOM = 6;
constexpr UINT WMSZ_BOTTOMLEFT = 7;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;

TRect Resized(TRect r, UINT side, Integer dx, Integer dy)
{
    const bool left = side == WMSZ_LEFT || side == WMSZ_TOPLEFT || side == WMSZ_BOTTOMLEFT;
    const bool right = side == WMSZ_RIGHT || side == WMSZ_TOPRIGHT || side == WMSZ_BOTTOMRIGHT;
    const bool top = side == WMSZ_TOP || side == WMSZ_TOPLEFT || side == WMSZ_TOPRIGHT;
    const bool bottom = side == WMSZ_BOTTOM || side == WMSZ_BOTTOMLEFT || side == WMSZ_BOTTOMRIGHT;
    if (left) {
        r.Left = std::min(r.Left + dx, r.Right);
    }
    if (right) {
        r.Right = std::max(r.Right + dx, r.Left);
    }
    if (top) {
        r.Top = std::min(r.Top + dy, r.Bottom);
    }
    if (bottom) {
        r.Bottom = std::max(r.Bottom + dy, r.Top);
    }
    return r;
}

/// How far an arrow key moves the window or its side.
constexpr Integer ArrowPixels = 8;

TPoint ArrowStep(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
        return TPoint{-ArrowPixels, 0};
    case VK_RIGHT:
        return TPoint{ArrowPixels, 0};
    case VK_UP:
        return TPoint{0, -ArrowPixels};
    case VK_DOWN:
        return TPoint{0, ArrowPixels};
    default:
        return TPoint{0, 0};
    }
}

/// The side sized from the keyboard: the first arrow picks an edge, an arrow across it then
/// adds the neighbouring edge to make a corner.
UINT SideFor(UINT side, TPoint step)
{
    const bool across = step.X != 0;
    switch (side) {
    case 0:
        return across ? (step.X < 0 ? WMSZ_LEFT : WMSZ_RIGHT)
                      : (step.Y < 0 ? WMSZ_TOP : WMSZ_BOTTOM);
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
        if (!across) {
            return side == WMSZ_LEFT ? (step.Y < 0 ? WMSZ_TOPLEFT : WMSZ_BOTTOMLEFT)
                                     : (step.Y < 0 ? WMSZ_TOPRIGHT : WMSZ_BOTTOMRIGHT);
        }
        return side;
    case WMSZ_TOP:
    case WMSZ_BOTTOM:
        if (across) {
            return side == WMSZ_TOP ? (step.X < 0 ? WMSZ_TOPLEFT : WMSZ_TOPRIGHT)
                                    : (step.X < 0 ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT);
        }
        return side;
    default:
        return side;
    }
}

} // namespace

void RunSizeMoveLoop(TVisualWindow *window, WPARAM command, TPoint start)
{
    const bool moving = (command & 0xFFF0) == SC_MOVE;
    UINT side = static_cast<UINT>(command & 0x000F);
    // Without the press's hit code the command came from the system menu: the window follows
    // the mouse from where it is without a button held, and the arrow keys, until a click or
    // Enter. Sizing that way takes its side from the first arrow key or movement.
    const bool fromMenu = side == 0;
    if (fromMenu) {
        GetCursorPos(&start);
    }
    const TRect original = window->Rect;
    window->Send(WM_ENTERSIZEMOVE);
    if (!IsWindow(window)) {
        return;
    }
    SetCapture(window);
    bool cancelled = false;
    TPoint pointer{0, 0}; // how far the mouse moved from the start
    TPoint keyed{0, 0};   // and the arrow keys
    const auto follow = [&] {
        const Integer dx = pointer.X + keyed.X;
        const Integer dy = pointer.Y + keyed.Y;
        if (!moving && side == 0) {
            return; // no side to size yet
        }
        TRect proposed
            = moving ? Bounds(
                  original.Left + dx, original.Top + dy, original.Width(), original.Height())
                     : Resized(original, side, dx, dy);
        window->Send(
            moving ? WM_MOVING : WM_SIZING, moving ? 0 : side, reinterpret_cast<LPARAM>(&proposed));
        if (IsWindow(window)) {
            SetWindowPos(window,
                         nullptr,
                         proposed.Left,
                         proposed.Top,
                         proposed.Width(),
                         proposed.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    TLocalMessageLoop loop(window);
    loop.Run([&](MSG &message) {
        switch (message.message) {
        case WM_MOUSEMOVE: {
            TPoint p{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ClientToScreen(window, &p);
            pointer = TPoint{p.X - start.X, p.Y - start.Y};
            if (fromMenu && !moving && side == 0 && (pointer.X != 0 || pointer.Y != 0)) {
                side = std::abs(pointer.X) >= std::abs(pointer.Y)
                           ? (pointer.X < 0 ? WMSZ_LEFT : WMSZ_RIGHT)
                           : (pointer.Y < 0 ? WMSZ_TOP : WMSZ_BOTTOM);
            }
            follow();
            return TLoopAction::Swallow;
        }
        case WM_LBUTTONUP:
            return TLoopAction::SwallowAndEnd;
        case WM_LBUTTONDOWN:
            return fromMenu ? TLoopAction::SwallowAndEnd : TLoopAction::Swallow;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE) {
                cancelled = true;
                return TLoopAction::SwallowAndEnd;
            }
            if (fromMenu && message.wParam == VK_RETURN) {
                return TLoopAction::SwallowAndEnd;
            }
            if (fromMenu) {
                if (const TPoint step = ArrowStep(message.wParam); step.X != 0 || step.Y != 0) {
                    side = moving ? side : SideFor(side, step);
                    keyed = TPoint{keyed.X + step.X, keyed.Y + step.Y};
                    follow();
                }
            }
            return TLoopAction::Swallow;
        default:
            if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEHWHEEL) {
                return TLoopAction::Swallow;
            }
            if (fromMenu && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
                return TLoopAction::Swallow; // the keys are the loop's
            }
            return TLoopAction::Dispatch;
        }
    });
    if (!IsWindow(window)) {
        return;
    }
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (cancelled) {
        SetWindowPos(window,
                     nullptr,
                     original.Left,
                     original.Top,
                     original.Width(),
                     original.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (IsWindow(window)) {
        window->Send(WM_EXITSIZEMOVE);
    }
}

} // namespace window_internal
