#include "platform/win/window/internal/window_caption.h"

#include "platform/win/clock.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/menus/internal/native_menu.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>

namespace window_internal {

namespace {

/// The caption bar in window coordinates, inside the frame, without the line below it.
TRect CaptionBar(const TVisualWindow &w)
{
    const TRect frame = EmulatedFrameInsets(w.Style, w.ExStyle);
    return TRect{frame.Left,
                 frame.Top,
                 std::max(frame.Left, w.Width() - frame.Right),
                 frame.Top + GetSystemMetrics(SM_CYCAPTION) - 1};
}

bool HasBoxes(const TVisualWindow &w)
{
    return (w.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
}

/// A caption button's rectangle (HTCLOSE, HTMAXBUTTON, HTMINBUTTON); empty when the window has
/// no such button.
TRect ButtonRect(const TVisualWindow &w, LRESULT hit)
{
    if ((w.Style & WS_SYSMENU) == 0 || (hit != HTCLOSE && !HasBoxes(w))) {
        return TRect{};
    }
    const TRect bar = CaptionBar(w);
    const Integer width = GetSystemMetrics(SM_CXSIZE) - 2;
    const Integer height = GetSystemMetrics(SM_CYSIZE) - 4;
    const Integer top = bar.Top + (bar.Height() - height) / 2;
    Integer right = bar.Right - 2;
    if (hit != HTCLOSE) {
        right -= width + 2;
        if (hit == HTMINBUTTON) {
            right -= width;
        } else if (hit != HTMAXBUTTON) {
            return TRect{};
        }
    }
    return TRect{right - width, top, right, top + height};
}

TRect IconRect(const TVisualWindow &w)
{
    if ((w.Style & WS_SYSMENU) == 0) {
        return TRect{};
    }
    const TRect bar = CaptionBar(w);
    const Integer size = GetSystemMetrics(SM_CXSMICON);
    const Integer top = bar.Top + (bar.Height() - size) / 2;
    return TRect{bar.Left + 1, top, bar.Left + 1 + size, top + size};
}

bool Contains(const TRect &r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

/// An MDI child's caption is active while it is its client's active child in the active window.
bool CaptionActive(TVisualWindow &w)
{
    TVisualWindow *root = w.Root();
    if (GetActiveWindow() != root) {
        return false;
    }
    if ((w.ExStyle & WS_EX_MDICHILD) != 0 && w.Parent != nullptr) {
        return reinterpret_cast<HWND>(w.Parent->Send(WM_MDIGETACTIVE, 0, 0)) == &w;
    }
    return true;
}

UINT ButtonCommand(const TVisualWindow &w, LRESULT hit)
{
    switch (hit) {
    case HTMINBUTTON:
        return w.Minimized ? SC_RESTORE : SC_MINIMIZE;
    case HTMAXBUTTON:
        return w.Maximized ? SC_RESTORE : SC_MAXIMIZE;
    case HTCLOSE:
        return SC_CLOSE;
    default:
        return 0;
    }
}

void FillCaption(HDC dc, const TRect &bar, bool active)
{
    const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    BOOL gradient = 0;
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    const COLORREF to = gradient != 0 ? GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION
                                                           : COLOR_GRADIENTINACTIVECAPTION)
                                      : from;
    const Integer span = std::max(1, bar.Width() - 1);
    for (Integer x = bar.Left; x < bar.Right; ++x) {
        const Integer t = x - bar.Left;
        auto mix = [t, span](Integer a, Integer b) { return Byte(a + (b - a) * t / span); };
        HBRUSH brush = CreateSolidBrush(RGB(mix(GetRValue(from), GetRValue(to)),
                                            mix(GetGValue(from), GetGValue(to)),
                                            mix(GetBValue(from), GetBValue(to))));
        const TRect column{x, bar.Top, x + 1, bar.Bottom};
        FillRect(dc, &column, brush);
        DeleteObject(brush);
    }
}

} // namespace

bool HasOwnCaption(const TVisualWindow &w)
{
    return w.Parent != nullptr && (w.Style & WS_CAPTION) == WS_CAPTION;
}

Integer OwnCaptionHeight(const TVisualWindow &w)
{
    return HasOwnCaption(w) ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

LRESULT CaptionHitTest(const TVisualWindow &w, TPoint point)
{
    if (!HasOwnCaption(w) || !Contains(CaptionBar(w), point)) {
        return HTNOWHERE;
    }
    for (const LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        if (Contains(ButtonRect(w, hit), point)) {
            return hit;
        }
    }
    const TRect icon = IconRect(w);
    if (!icon.IsEmpty() && point.X < icon.Right + 1) {
        return HTSYSMENU;
    }
    return HTCAPTION;
}

void DrawOwnCaption(TVisualWindow &w, LRESULT pressed)
{
    if (!HasOwnCaption(w)) {
        return;
    }
    const bool active = CaptionActive(w);
    const TRect icon = IconRect(w);
    HICON small = nullptr;
    if (!icon.IsEmpty()) {
        small = reinterpret_cast<HICON>(w.Send(WM_GETICON, ICON_SMALL2, 0));
        if (!IsWindow(&w)) {
            return;
        }
    }
    const TRect bar = CaptionBar(w);
    HDC dc = GetWindowDC(&w);
    FillCaption(dc, bar, active);
    Integer textLeft = bar.Left + 2;
    if (!icon.IsEmpty()) {
        DrawIconEx(dc,
                   icon.Left,
                   icon.Top,
                   small != nullptr ? small : LoadIcon(nullptr, IDI_APPLICATION),
                   icon.Width(),
                   icon.Height(),
                   0,
                   nullptr,
                   DI_NORMAL);
        textLeft = icon.Right + 2;
    }
    Integer textRight = bar.Right - 2;
    for (const LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        TRect r = ButtonRect(w, hit);
        if (r.IsEmpty()) {
            continue;
        }
        textRight = std::min(textRight, r.Left - 2);
        UINT state = DFCS_CAPTIONCLOSE;
        if (hit == HTMAXBUTTON) {
            state = w.Maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
            state |= (w.Style & WS_MAXIMIZEBOX) == 0 ? DFCS_INACTIVE : 0;
        } else if (hit == HTMINBUTTON) {
            state = w.Minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
            state |= (w.Style & WS_MINIMIZEBOX) == 0 ? DFCS_INACTIVE : 0;
        }
        if (hit == pressed) {
            state |= DFCS_PUSHED;
        }
        DrawFrameControl(dc, &r, DFC_CAPTION, state);
    }
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirect(&metrics.lfCaptionFont);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    TRect text{textLeft, bar.Top, std::max(textLeft, textRight), bar.Bottom};
    DrawText(dc,
             w.Text,
             -1,
             &text,
             DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(&w, dc);
}

bool TrackCaptionButton(TVisualWindow &w, LRESULT hit)
{
    if (ButtonRect(w, hit).IsEmpty()) {
        return false;
    }
    if ((hit == HTMINBUTTON && (w.Style & WS_MINIMIZEBOX) == 0)
        || (hit == HTMAXBUTTON && (w.Style & WS_MAXIMIZEBOX) == 0)) {
        return true;
    }
    HWND window = &w;
    auto onButton = [&w, hit](TPoint screen) {
        const TPoint origin = w.ScreenOrigin();
        return CaptionHitTest(w, TPoint{screen.X - origin.X, screen.Y - origin.Y}) == hit;
    };
    bool inside = true;
    bool released = false;
    SetCapture(window);
    DrawOwnCaption(w, hit);
    TLocalMessageLoop loop(window);
    loop.Run([&](MSG &m) {
        if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
            const bool now = onButton(m.pt);
            if (now != inside) {
                inside = now;
                DrawOwnCaption(w, inside ? hit : HTNOWHERE);
            }
            return TLoopAction::Swallow;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
            inside = onButton(m.pt);
            released = true;
            return TLoopAction::SwallowAndEnd;
        }
        if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MBUTTONDBLCLK)
            || (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK)) {
            return TLoopAction::Swallow;
        }
        return TLoopAction::Dispatch;
    });
    if (!IsWindow(window)) {
        return true;
    }
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    DrawOwnCaption(w);
    if (released && inside && IsWindow(window)) {
        w.Send(WM_SYSCOMMAND, ButtonCommand(w, hit), 0);
    }
    return true;
}

bool TrackSystemMenu(TVisualWindow &w)
{
    const TRect icon = IconRect(w);
    if (!HasOwnCaption(w) || icon.IsEmpty()) {
        return false;
    }
    HWND window = &w;
    HMENU menu = GetSystemMenu(window, false);
    if (menu == nullptr) {
        return false;
    }
    const DWORD opened = GetTickCount();
    const TPoint origin = w.ScreenOrigin();
    const TMenuTracking tracking = TrackNativeMenu(
        menu, TPoint{origin.X + icon.Left, origin.Y + CaptionBar(w).Bottom + 1}, window);
    if (!IsWindow(window)) {
        return true;
    }
    UINT command = tracking.Command;
    if (tracking.ClosedByPress && GetTickCount() - opened <= GetDoubleClickTime()) {
        const TPoint now = w.ScreenOrigin();
        const TPoint p{tracking.PressPoint.X - now.X, tracking.PressPoint.Y - now.Y};
        if (CaptionHitTest(w, p) == HTSYSMENU) {
            command = SC_CLOSE;
        }
    }
    if (command != 0) {
        w.Send(WM_SYSCOMMAND, command, 0);
    }
    return true;
}

} // namespace window_internal
