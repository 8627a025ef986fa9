#include "platform/win/window/window_geometry.h"

#include "platform/win/errors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

using window_internal::TVisualWindow;

namespace {

bool Live(TVisualWindow *w)
{
    return TVisualWindow::From(w) == w;
}

/// A maximized MDI child covers its parent's client area with its client area.
TRect MaximizedMDIChildRect(const TVisualWindow &w)
{
    const TRect client = w.Parent->ClientRect();
    return TRect{-w.Insets.Left,
                 -w.Insets.Top,
                 client.Width() + w.Insets.Right,
                 client.Height() + w.Insets.Bottom};
}

/// A minimized MDI child is its caption and frame alone, at the bottom left of its parent's
/// client area.
TRect MinimizedMDIChildRect(const TVisualWindow &w)
{
    const TRect client = w.Parent->ClientRect();
    const Integer height = w.Insets.Top + w.Insets.Bottom;
    return TRect{0, client.Height() - height, GetSystemMetrics(SM_CXMINIMIZED), client.Height()};
}

void ApplyZOrder(TVisualWindow *w, HWND insertAfter)
{
    if (w->Parent != nullptr) {
        auto &siblings = w->Parent->Children;
        std::erase(siblings, w);
        auto position = siblings.begin();
        if (insertAfter == HWND_BOTTOM) {
            position = siblings.end();
        } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST
                   && insertAfter != HWND_NOTOPMOST) {
            auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
            if (it != siblings.end()) {
                position = it + 1;
            }
        }
        siblings.insert(position, w);
    } else {
        TVisualWindow *after = TVisualWindow::From(insertAfter);
        if (insertAfter == HWND_TOPMOST
            || (after != nullptr && after != w && after->Parent == nullptr
                && (after->ExStyle & WS_EX_TOPMOST) != 0 && (w->ExStyle & WS_EX_TOPMOST) == 0)) {
            // Placed right under a topmost window, a window joins the topmost band there.
            w->ExStyle |= WS_EX_TOPMOST;
            w->SyncWidgetFlags();
        } else if (insertAfter == HWND_NOTOPMOST) {
            w->ExStyle &= ~WS_EX_TOPMOST;
            w->SyncWidgetFlags();
        }
        window_internal::PlaceTopLevel(w, insertAfter);
    }
    // The widgets follow the order of the list: each one goes under the one above it.
    const auto &order
        = w->Parent != nullptr ? w->Parent->Children : window_internal::State().TopLevel;
    const auto it = std::find(order.begin(), order.end(), w);
    QWidget *widget = w->Widget();
    if (widget == nullptr || it == order.end()) {
        return;
    }
    if (w->Parent == nullptr && window_internal::OffscreenPlatform()) {
        return;
    }
    if (it == order.begin()) {
        widget->raise();
    } else if (QWidget *above = (*(it - 1))->Widget()) {
        widget->stackUnder(above);
    }
    if (w->Parent == nullptr) {
        window_internal::RaiseWindowsAbove(w, true); // the windows it owns stay above it
    }
}

} // namespace

BOOL SetWindowPos(
    HWND window, HWND insertAfter, Integer x, Integer y, Integer width, Integer height, UINT flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    WINDOWPOS pos{w, insertAfter, x, y, width, height, flags};
    if ((flags & SWP_NOMOVE) != 0) {
        pos.x = w->Rect.Left;
        pos.y = w->Rect.Top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        w->Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!Live(w)) {
            return false;
        }
    }
    const TRect newRect = Bounds(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
    const bool moved = (pos.flags & SWP_NOMOVE) == 0 && newRect.TopLeft() != w->Rect.TopLeft();
    const bool sized = (pos.flags & SWP_NOSIZE) == 0
                       && (newRect.Width() != w->Width() || newRect.Height() != w->Height());
    const bool frameChanged = (pos.flags & SWP_FRAMECHANGED) != 0;
    const TRect oldClient = w->ClientRect();
    if (sized || frameChanged) {
        w->RecalcInsets(newRect);
        if (!Live(w)) {
            return false;
        }
    }
    w->Rect = newRect;
    bool shown = false;
    bool hidden = false;
    if ((pos.flags & SWP_SHOWWINDOW) != 0 && !w->Visible()) {
        w->Style |= WS_VISIBLE;
        shown = true;
    } else if ((pos.flags & SWP_HIDEWINDOW) != 0 && w->Visible()) {
        w->Style &= ~WS_VISIBLE;
        hidden = true;
        // A window that goes from the screen takes no more mouse input: the capture that it or
        // a window inside it holds is given up (a double click in a dialog's list that closes
        // the dialog comes before the button's release, which then never reaches the list), or
        // the next click anywhere would go to the hidden window, and the window system's grab,
        // which ends with the window's place on the screen, would stay with its widget.
        if (HWND capture = GetCapture(); capture == w || IsChild(w, capture)) {
            ReleaseCapture();
            if (!Live(w)) {
                return false;
            }
        }
    }
    if ((pos.flags & SWP_NOZORDER) == 0) {
        ApplyZOrder(w, pos.hwndInsertAfter);
    }
    w->SyncWidgetGeometry();
    if (sized || frameChanged) {
        w->EnsureBackBuffer();
        if ((pos.flags & SWP_NOREDRAW) == 0) {
            w->InvalidateAll(true);
        }
    }
    const bool activate = (pos.flags & SWP_NOACTIVATE) == 0 && w->Parent == nullptr
                          && (w->ExStyle & WS_EX_NOACTIVATE) == 0;
    if (shown || hidden) {
        if (shown) {
            w->InvalidateAll(true);
        }
        // Hiding the widget may have the system report the deactivation (and ours clear the
        // active window) before the hand-over below.
        const bool wasActive = hidden && GetActiveWindow() == w;
        w->SyncWidgetVisibility(shown && activate);
        if (hidden) {
            // The active window hands activation to its owner.
            if (wasActive && (GetActiveWindow() == w || GetActiveWindow() == nullptr)) {
                TVisualWindow *owner = TVisualWindow::From(w->Owner);
                SetActiveWindow(owner != nullptr && owner->Visible() ? owner->Root() : nullptr);
                if (!Live(w)) {
                    return true;
                }
            }
        }
    }
    if (activate && w->Visible() && (shown || (pos.flags & SWP_NOZORDER) == 0)) {
        SetActiveWindow(w);
        if (!Live(w)) {
            return true;
        }
    }
    WINDOWPOS changed = pos;
    changed.x = w->Rect.Left;
    changed.y = w->Rect.Top;
    changed.cx = w->Width();
    changed.cy = w->Height();
    // What did not change is marked, so that the default handling sends WM_MOVE and WM_SIZE
    // only for what did.
    changed.flags = pos.flags | SWP_NOMOVE | SWP_NOSIZE;
    if (moved || (frameChanged && w->ClientRect() != oldClient)) {
        changed.flags &= ~SWP_NOMOVE;
    }
    if (sized || w->ClientRect() != oldClient) {
        changed.flags &= ~SWP_NOSIZE;
    }
    w->Send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return true;
}

BOOL MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, BOOL repaint)
{
    return SetWindowPos(window,
                        nullptr,
                        x,
                        y,
                        width,
                        height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND window, Integer command)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const bool wasVisible = w->Visible();
    const bool show = command != SW_HIDE;
    bool activate = false;
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_SHOW:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWMINIMIZED:
        activate = true;
        break;
    default:
        break;
    }
    if (show != wasVisible) {
        w->Send(WM_SHOWWINDOW, show ? 1 : 0, 0);
        if (!Live(w)) {
            return wasVisible;
        }
    }
    UINT flags = SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    flags |= show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    TRect target = w->Rect;
    const bool maximize = command == SW_MAXIMIZE;
    const bool minimize
        = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    const bool restore = command == SW_RESTORE || command == SW_SHOWNORMAL;
    // An MDI child is minimized, maximized and restored inside its parent's client area.
    const bool mdiChild = w->Parent != nullptr && (w->ExStyle & WS_EX_MDICHILD) != 0;
    if ((w->Parent == nullptr || mdiChild) && (maximize || minimize || restore)) {
        if (maximize && !w->Maximized) {
            if (!w->Minimized) {
                w->RestoreRect = w->Rect;
            }
            if (mdiChild) {
                target = MaximizedMDIChildRect(*w);
            } else if (HMONITOR monitor = MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST);
                       monitor != nullptr) {
                MONITORINFO info;
                if (GetMonitorInfo(monitor, &info)) {
                    target = info.rcWork;
                }
            }
            w->Maximized = true;
            w->Minimized = false;
        } else if (minimize && !w->Minimized) {
            if (!w->Maximized) {
                w->RestoreRect = w->Rect;
            }
            if (mdiChild) {
                target = MinimizedMDIChildRect(*w);
                w->Maximized = false;
            }
            w->Minimized = true;
        } else if (restore && (w->Maximized || w->Minimized)) {
            target = w->RestoreRect;
            w->Maximized = false;
            w->Minimized = false;
        }
    }
    if (target != w->Rect) {
        flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    } else {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    }
    if (show == wasVisible && target == w->Rect && !(activate && show)) {
        if (QWidget *widget = w->Widget(); widget != nullptr && w->Parent == nullptr) {
            w->SyncWidgetVisibility(false);
        }
        return wasVisible;
    }
    SetWindowPos(w, nullptr, target.Left, target.Top, target.Width(), target.Height(), flags);
    // A shown MDI child that was placed or activated tells itself, so that its client makes it
    // the active child and whoever follows the children learns of the change.
    if (mdiChild && show && Live(w) && (activate || maximize || minimize || restore)) {
        w->Send(WM_CHILDACTIVATE, 0, 0);
    }
    return wasVisible;
}

BOOL BringWindowToTop(HWND window)
{
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsIconic(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr && w->Minimized;
}

BOOL IsZoomed(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr && w->Maximized;
}

BOOL AnimateWindow(HWND window, DWORD, DWORD flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    if ((flags & AW_HIDE) != 0) {
        return w->Visible() ? (ShowWindow(w, SW_HIDE), true) : false;
    }
    if (w->Visible()) {
        return false;
    }
    ShowWindow(w, (flags & AW_ACTIVATE) != 0 ? SW_SHOW : SW_SHOWNA);
    return true;
}

BOOL GetWindowRect(HWND window, TRect *rect)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const TPoint origin = w->ScreenOrigin();
    *rect = Bounds(origin.X, origin.Y, w->Width(), w->Height());
    return true;
}

BOOL GetClientRect(HWND window, TRect *rect)
{
    if (rect == nullptr || !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    TVisualWindow *w = TVisualWindow::From(window);
    *rect = w != nullptr ? w->ClientRect() : TRect{};
    return true;
}

namespace {

/// Where a window's client area starts on the screen (the origin for hidden windows).
bool ClientOrigin(HWND window, TPoint &origin)
{
    if (window == nullptr) {
        origin = TPoint{};
        return true;
    }
    if (!IsWindow(window)) {
        return false;
    }
    TVisualWindow *w = TVisualWindow::From(window);
    origin = w != nullptr ? w->ClientScreenOrigin() : TPoint{};
    return true;
}

} // namespace

BOOL ClientToScreen(HWND window, TPoint *point)
{
    TPoint origin;
    if (point == nullptr || window == nullptr || !ClientOrigin(window, origin)) {
        return false;
    }
    point->X += origin.X;
    point->Y += origin.Y;
    return true;
}

BOOL ScreenToClient(HWND window, TPoint *point)
{
    TPoint origin;
    if (point == nullptr || window == nullptr || !ClientOrigin(window, origin)) {
        return false;
    }
    point->X -= origin.X;
    point->Y -= origin.Y;
    return true;
}

Integer MapWindowPoints(HWND from, HWND to, TPoint *points, UINT count)
{
    TPoint fromOrigin;
    TPoint toOrigin;
    if (!ClientOrigin(from, fromOrigin) || !ClientOrigin(to, toOrigin)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const Integer dx = fromOrigin.X - toOrigin.X;
    const Integer dy = fromOrigin.Y - toOrigin.Y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].X += dx;
        points[i].Y += dy;
    }
    return static_cast<Integer>(MAKELONG(Word(dx), Word(dy)));
}

BOOL AdjustWindowRectEx(TRect *rect, DWORD style, BOOL, DWORD exStyle)
{
    if (rect == nullptr) {
        return false;
    }
    // A top-level window with a caption has the window manager's frame; a child window's frame
    // and caption are ours.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    TRect insets = caption && (style & WS_CHILD) == 0
                       ? TRect{}
                       : window_internal::EmulatedFrameInsets(style, exStyle);
    if (caption && (style & WS_CHILD) != 0) {
        insets.Top += GetSystemMetrics(SM_CYCAPTION);
    }
    rect->Left -= insets.Left;
    rect->Top -= insets.Top;
    rect->Right += insets.Right;
    rect->Bottom += insets.Bottom;
    return true;
}

Integer CaptionBarWidthFor(const QString &text, DWORD style)
{
    if ((style & WS_CAPTION) != WS_CAPTION) {
        return 0;
    }
    // Measured at the screen's resolution, as the window manager's own font is.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const Integer title = QFontMetrics(font).horizontalAdvance(text);
    // The buttons as our own captions place them: 2 pixels apart and from the title and the edge.
    const Integer button = GetSystemMetrics(SM_CXSIZE) - 2;
    const Integer side = 2 + 3 * button + 2 + 2 + 2;
    return title + 2 * side;
}
