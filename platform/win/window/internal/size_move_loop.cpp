#include "platform/win/window/internal/size_move_loop.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"

#include <algorithm>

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

} // namespace

void RunSizeMoveLoop(TVisualWindow *window, WPARAM command, TPoint start)
{
    const bool moving = (command & 0xFFF0) == SC_MOVE;
    const UINT side = static_cast<UINT>(command & 0x000F);
    const TRect original = window->Rect;
    window->Send(WM_ENTERSIZEMOVE);
    if (!IsWindow(window)) {
        return;
    }
    SetCapture(window);
    bool cancelled = false;
    TLocalMessageLoop loop(window);
    loop.Run([&](MSG &message) {
        switch (message.message) {
        case WM_MOUSEMOVE: {
            TPoint p{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ClientToScreen(window, &p);
            const Integer dx = p.X - start.X;
            const Integer dy = p.Y - start.Y;
            TRect proposed
                = moving ? Bounds(
                      original.Left + dx, original.Top + dy, original.Width(), original.Height())
                         : Resized(original, side, dx, dy);
            window->Send(moving ? WM_MOVING : WM_SIZING,
                         moving ? 0 : side,
                         reinterpret_cast<LPARAM>(&proposed));
            if (IsWindow(window)) {
                SetWindowPos(window,
                             nullptr,
                             proposed.Left,
                             proposed.Top,
                             proposed.Width(),
                             proposed.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return TLoopAction::Swallow;
        }
        case WM_LBUTTONUP:
            return TLoopAction::SwallowAndEnd;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE) {
                cancelled = true;
                return TLoopAction::SwallowAndEnd;
            }
            return TLoopAction::Swallow;
        default:
            if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEHWHEEL) {
                return TLoopAction::Swallow;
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
