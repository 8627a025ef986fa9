// The default window procedure of visual windows: the non-client frame the program draws
// itself, hit testing, painting and erasing, text, cursors, activation, the context menu, the
// window-position notifications and the system commands.

#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/internal/icon_images.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/internal/size_move_loop.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_caption.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <QGuiApplication>

namespace window_internal {

// One border style sets the base width: a sizing frame wins over a dialog frame, and that over a
// plain border. The order matters because WS_CAPTION contains both the WS_DLGFRAME and the
// WS_BORDER bit. The client and static edges then add to it. With SM_CXFRAME 4 and SM_CXEDGE 2, a
// sizing frame with a client edge gives 6 on all four sides. Caption height is not part of the
// result; FrameInsets adds it.
TRect EmulatedFrameInsets(DWORD style, DWORD exStyle)
{
    Integer edge = 0;
    if ((style & WS_THICKFRAME) != 0) {
        edge = GetSystemMetrics(SM_CXFRAME);
    } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    } else if ((style & WS_BORDER) != 0) {
        edge = GetSystemMetrics(SM_CXBORDER);
    }
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        edge += GetSystemMetrics(SM_CXEDGE);
    }
    if ((exStyle & WS_EX_STATICEDGE) != 0) {
        edge += GetSystemMetrics(SM_CXBORDER);
    }
    return TRect{edge, edge, edge, edge};
}

namespace {

// A frame drawn by the window system takes nothing from the window's own rectangle, hence the zero
// insets. Otherwise the caption height goes on top of the upper inset alone.
TRect FrameInsets(const TVisualWindow &w)
{
    if (w.UsesSystemFrame()) {
        return TRect{};
    }
    TRect insets = EmulatedFrameInsets(w.Style, w.ExStyle);
    insets.Top += OwnCaptionHeight(w);
    return insets;
}

// Tests from the inside out: client area, caption, then border, so whatever reaches the border
// code lies outside the client area on at least one side. The point is made relative to the
// window's outer corner, the system ClientArea uses; right and bottom limits are exclusive.
LRESULT HitTest(TVisualWindow &w, TPoint screen)
{
    if (!w.ContainsScreenPoint(screen)) {
        return HTNOWHERE;
    }
    const TPoint origin = w.ScreenOrigin();
    const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
    const TRect client = w.ClientArea();
    if (p.X >= client.Left && p.X < client.Right && p.Y >= client.Top && p.Y < client.Bottom) {
        return HTCLIENT;
    }
    if (const LRESULT caption = CaptionHitTest(w, p); caption != HTNOWHERE) {
        return caption;
    }
    // HTBORDER lies outside the HTLEFT to HTBOTTOMRIGHT range that WM_NCLBUTTONDOWN turns into
    // sizing, so such a window cannot be resized by its edge.
    if ((w.Style & WS_THICKFRAME) == 0 || w.Maximized || w.Minimized) {
        return HTBORDER;
    }
    // Corners reach along the edges for this length, which makes them easier to hit than the thin
    // frame alone. With a corner of 18 and a frame of 4 in a window 100 high, the point (2, 10) is
    // left and near the top, so HTTOPLEFT, while (2, 50) is plain HTLEFT.
    const Integer corner = GetSystemMetrics(SM_CXSIZE);
    const bool left = p.X < client.Left;
    const bool right = p.X >= client.Right;
    const bool top = p.Y < client.Top;
    const bool bottom = p.Y >= client.Bottom;
    const bool nearLeft = p.X < corner;
    const bool nearRight = p.X >= w.Width() - corner;
    const bool nearTop = p.Y < corner;
    const bool nearBottom = p.Y >= w.Height() - corner;
    if ((top && nearLeft) || (left && nearTop)) {
        return HTTOPLEFT;
    }
    if ((top && nearRight) || (right && nearTop)) {
        return HTTOPRIGHT;
    }
    if ((bottom && nearLeft) || (left && nearBottom)) {
        return HTBOTTOMLEFT;
    }
    if ((bottom && nearRight) || (right && nearBottom)) {
        return HTBOTTOMRIGHT;
    }
    if (left) {
        return HTLEFT;
    }
    if (right) {
        return HTRIGHT;
    }
    // Neither left nor right at this point, so the point must be above or below the client area.
    return top ? HTTOP : HTBOTTOM;
}

// Null means that the hit code is no sizing border; WM_SETCURSOR then falls back to the arrow.
HCURSOR SizingCursor(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
        return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return LoadCursor(nullptr, IDC_SIZENESW);
    default:
        return nullptr;
    }
}

// The halves are read as signed 16-bit values, since screen coordinates are negative on a monitor
// left of or above the primary one.
TPoint ScreenPointOf(LPARAM lParam)
{
    return TPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Keeps the low 16 bits of each coordinate, so -5 travels as 0xFFFB and ScreenPointOf reads -5
// again. Values outside -32768 to 32767 do not survive the trip.
LPARAM PackPoint(TPoint p)
{
    return MAKELPARAM(Word(p.X), Word(p.Y));
}

// Derives the older WM_MOVE and WM_SIZE from one position change, the move first. A program that
// handles WM_WINDOWPOSCHANGED without calling the default handler gets neither from here.
void WindowPosChanged(TVisualWindow &w, const WINDOWPOS &pos)
{
    if ((pos.flags & SWP_NOMOVE) == 0) {
        // The client area's position: in the parent's client area, or on the screen.
        const TPoint origin = w.IsChildWindow()
                                  ? TPoint{w.Rect.Left + w.Insets.Left, w.Rect.Top + w.Insets.Top}
                                  : w.ClientScreenOrigin();
        w.Send(WM_MOVE, 0, PackPoint(origin));
        // The WM_MOVE handler may have destroyed the window, and w must not be touched after that.
        if (!IsWindow(&w)) {
            return;
        }
    }
    if ((pos.flags & SWP_NOSIZE) == 0) {
        const TRect client = w.ClientRect();
        // Minimized is tested first, so it decides when both flags are set.
        const WPARAM kind = w.Minimized   ? SIZE_MINIMIZED
                            : w.Maximized ? SIZE_MAXIMIZED
                                          : SIZE_RESTORED;
        w.Send(WM_SIZE, kind, MAKELPARAM(Word(client.Width()), Word(client.Height())));
    }
}

} // namespace

// Paints from the outside in: r is the rectangle still free, and each layer shrinks it for the
// next. Zero insets mean there is no frame of ours to paint, and the caption is then left out too.
void TVisualWindow::DrawDefaultFrame()
{
    if (Insets == TRect{}) {
        return;
    }
    HDC dc = GetWindowDC(this);
    TRect r{0, 0, Width(), Height()};
    if ((Style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (ExStyle & WS_EX_DLGMODALFRAME) != 0) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        const TRect client = ClientArea();
        HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        // Room left around the client area for the sunken edge drawn below. With a client area
        // starting at 6, an edge of 2 and a raised edge of 2, the left band covers 2 to 4 and the
        // sunken edge 4 to 6.
        const Integer inner = (ExStyle & WS_EX_CLIENTEDGE) != 0 ? GetSystemMetrics(SM_CXEDGE) : 0;
        // The band between the raised edge and the client edge.
        const TRect bands[] = {
            {r.Left, r.Top, r.Right, client.Top - inner},
            {r.Left, client.Bottom + inner, r.Right, r.Bottom},
            {r.Left, r.Top, client.Left - inner, r.Bottom},
            {client.Right + inner, r.Top, r.Right, r.Bottom},
        };
        for (const TRect &band : bands) {
            if (!band.IsEmpty()) {
                FillRect(dc, &band, face);
            }
        }
        r = TRect{
            client.Left - inner, client.Top - inner, client.Right + inner, client.Bottom + inner};
    } else if ((Style & WS_BORDER) != 0) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // FrameRect leaves r as it was, unlike DrawEdge with BF_ADJUST, so the one-pixel line is
        // taken off by hand.
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if ((ExStyle & WS_EX_CLIENTEDGE) != 0) {
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if ((ExStyle & WS_EX_STATICEDGE) != 0) {
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    ReleaseDC(this, dc);
    // Comes last because the top band above also fills the caption's strip and would paint over
    // it.
    DrawOwnCaption(*this);
}

namespace {

/// The window lost or gained the activation: the captions of ours inside it follow.
void RedrawInnerCaptions(TVisualWindow &w)
{
    for (TVisualWindow *child : w.Children) {
        if (HasOwnCaption(*child)) {
            DrawOwnCaption(*child);
        }
        // Descends whether or not the child has a caption, since a captioned window may lie inside
        // one without.
        RedrawInnerCaptions(*child);
    }
}

} // namespace

// Answers what the program's handlers left over. Many cases only translate a message into another
// one and Send it to this window, so the program can still step in at each stage: a press on the
// caption becomes WM_SYSCOMMAND, and that starts the move loop. Such a Send may run any handler,
// so touch members after it with care.
void TVisualWindow::DefaultHandler(TMessage &m)
{
    m.Result = 0;
    switch (m.Msg) {
    case WM_NCCREATE:
        // Zero here would make the creation of the window fail.
        m.Result = 1;
        return;
    case WM_NCCALCSIZE: {
        // Both forms hold the proposed window rectangle, which is turned into the client rectangle
        // in place.
        auto *rect = m.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(m.LParam)->rgrc[0]
                                   : reinterpret_cast<TRect *>(m.LParam);
        if (rect != nullptr) {
            const TRect insets = FrameInsets(*this);
            rect->Left += insets.Left;
            rect->Top += insets.Top;
            // Keeps a window smaller than its frame from getting an inverted client area: a width
            // of 4 with insets of 6 gives left 6 and right -2, raised to 6, so the width is 0.
            rect->Right = std::max(rect->Left, rect->Right - insets.Right);
            rect->Bottom = std::max(rect->Top, rect->Bottom - insets.Bottom);
        }
        return;
    }
    case WM_NCHITTEST:
        m.Result = HitTest(*this, ScreenPointOf(m.LParam));
        return;
    case WM_NCPAINT:
        DrawDefaultFrame();
        return;
    case WM_ERASEBKGND:
        if (Class.hbrBackground != nullptr && m.WParam != 0) {
            const TRect client = ClientRect();
            FillRect(reinterpret_cast<HDC>(m.WParam), &client, Class.hbrBackground);
            m.Result = 1;
        }
        return;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Even with nothing to draw, the pair is needed: BeginPaint validates the update region,
        // and without it WM_PAINT would keep coming.
        BeginPaint(this, &ps);
        EndPaint(this, &ps);
        return;
    }
    case WM_SETREDRAW:
        RedrawOff = m.WParam == 0;
        return;
    case WM_SETTEXT:
        // LParam points to a QString, not to raw characters; null clears the text. WM_GETTEXT uses
        // the same convention for its target.
        Text = m.LParam != 0 ? *reinterpret_cast<const QString *>(m.LParam) : QString();
        if (Parent == nullptr && Widget() != nullptr) {
            Widget()->setWindowTitle(Text);
        }
        DrawOwnCaption(*this);
        m.Result = 1;
        return;
    case WM_SETICON: {
        // The window keeps the handles; their owner frees them.
        HICON &slot = m.WParam == ICON_BIG ? BigIcon : SmallIcon;
        // The former handle is the answer, so the caller can free it once it is replaced.
        m.Result = reinterpret_cast<LRESULT>(slot);
        slot = reinterpret_cast<HICON>(m.LParam);
        if (Parent == nullptr && Widget() != nullptr) {
            // A top-level window's icons are the desktop's too (its title bar, the task switcher);
            // one without icons shows the application's.
            QIcon icon;
            gdi_internal::AddIconImages(icon, BigIcon);
            gdi_internal::AddIconImages(icon, SmallIcon);
            Widget()->setWindowIcon(icon.isNull() ? QGuiApplication::windowIcon() : icon);
        }
        DrawOwnCaption(*this);
        return;
    }
    case WM_GETICON:
        // The small icon where one is asked for, else the large one scaled down when drawn.
        m.Result = reinterpret_cast<LRESULT>(m.WParam == ICON_BIG ? BigIcon
                                             : m.WParam == ICON_SMALL
                                                 ? SmallIcon
                                                 : (SmallIcon != nullptr ? SmallIcon : BigIcon));
        return;
    case WM_GETTEXT: {
        auto *target = reinterpret_cast<QString *>(m.LParam);
        // A size of 0 must leave here, as the unsigned subtraction below would wrap round to a
        // huge room.
        if (target == nullptr || m.WParam == 0) {
            return;
        }
        // The size counts a terminating null, as in the Windows API: a size of 6 yields at most 5
        // characters.
        const auto room = static_cast<qsizetype>(std::min<WPARAM>(m.WParam - 1, 0x7FFFFFFF));
        *target = Text.left(room);
        m.Result = target->size();
        return;
    }
    case WM_GETTEXTLENGTH:
        m.Result = Text.size();
        return;
    case WM_SETCURSOR: {
        // The parent is asked first and a nonzero answer settles the matter. Its default handler
        // asks its own parent in turn.
        if (Parent != nullptr && Parent->Send(WM_SETCURSOR, m.WParam, m.LParam) != 0) {
            m.Result = 1;
            return;
        }
        // Hit codes can be negative, such as HTERROR, so the low word is read as signed.
        const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(m.LParam)));
        if (hit == HTCLIENT) {
            if (Class.hCursor != nullptr) {
                SetCursor(Class.hCursor);
            }
            m.Result = 1;
        } else if (HCURSOR sizing = SizingCursor(hit)) {
            SetCursor(sizing);
            m.Result = 1;
        } else {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        return;
    }
    case WM_CHILDACTIVATE:
        // An MDI child asks its client to make it the active child.
        if ((ExStyle & WS_EX_MDICHILD) != 0 && Parent != nullptr) {
            Parent->Send(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(this), 0);
        }
        return;
    case WM_MOUSEACTIVATE:
        // A click in an MDI child activates it among its siblings.
        if ((ExStyle & WS_EX_MDICHILD) != 0 && Parent != nullptr) {
            Send(WM_CHILDACTIVATE, 0, 0);
        }
        if (Parent != nullptr) {
            // A nonzero answer from above wins over this window's own WS_EX_NOACTIVATE, which
            // counts only without a parent or when the parent answers 0.
            m.Result = Parent->Send(WM_MOUSEACTIVATE, m.WParam, m.LParam);
            if (m.Result != 0) {
                return;
            }
        }
        m.Result = (ExStyle & WS_EX_NOACTIVATE) != 0 ? MA_NOACTIVATE : MA_ACTIVATE;
        return;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        // Passed up the parent chain until a window takes it.
        if (Parent != nullptr) {
            m.Result = Parent->Send(m.Msg, m.WParam, m.LParam);
        }
        return;
    case WM_RBUTTONUP: {
        TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        // The button message carries client coordinates, but WM_CONTEXTMENU carries screen ones.
        // The non-client message below has screen coordinates already.
        ClientToScreen(this, &p);
        Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), PackPoint(p));
        return;
    }
    case WM_NCRBUTTONUP:
        Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), m.LParam);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (m.WParam == VK_APPS) {
            // Both halves read as -1, the mark of a menu asked for by the keyboard, with no mouse
            // position.
            Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(0xFFFF, 0xFFFF));
        }
        return;
    case WM_SYSKEYDOWN:
        // GetKeyState is negative while the key is held down.
        if (m.WParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
            Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(0xFFFF, 0xFFFF));
        } else if (m.WParam == VK_F4 && GetKeyState(VK_MENU) < 0 && Parent == nullptr) {
            Send(WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return;
    case WM_NCLBUTTONDOWN:
        if (m.WParam == HTMINBUTTON || m.WParam == HTMAXBUTTON || m.WParam == HTCLOSE) {
            TrackCaptionButton(*this, LRESULT(m.WParam));
        } else if (m.WParam == HTCAPTION) {
            Send(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.LParam);
        } else if (m.WParam == HTSYSMENU && HasOwnCaption(*this)) {
            Send(WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, m.LParam);
        } else if (m.WParam >= HTLEFT && m.WParam <= HTBOTTOMRIGHT) {
            // The low four bits carry the direction: HTLEFT (10) gives 1 and HTBOTTOMRIGHT (17)
            // gives 8.
            Send(WM_SYSCOMMAND, SC_SIZE | (m.WParam - HTLEFT + 1), m.LParam);
        }
        return;
    case WM_NCLBUTTONDBLCLK:
        // On a caption of ours: the caption maximizes or restores, the icon closes.
        if (HasOwnCaption(*this) && m.WParam == HTCAPTION) {
            if (Minimized || Maximized) {
                Send(WM_SYSCOMMAND, SC_RESTORE, 0);
            } else if ((Style & WS_MAXIMIZEBOX) != 0) {
                Send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            }
        } else if (HasOwnCaption(*this) && m.WParam == HTSYSMENU) {
            Send(WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return;
    case WM_MDIACTIVATE:
        // An MDI child taking or losing the activation among its siblings.
        DrawOwnCaption(*this);
        return;
    case WM_SYSCOMMAND:
        // The low four bits hold a hit code or sizing direction and are masked off to find the
        // command. RunSizeMoveLoop gets the whole value, since it needs them.
        switch (m.WParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through WM_CLOSE so that the program can refuse or ask before the window
            // closes.
            Send(WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(this, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(this, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(this, SW_RESTORE);
            break;
        case SC_MOVE:
        case SC_SIZE:
            RunSizeMoveLoop(this, m.WParam, ScreenPointOf(m.LParam));
            break;
        case SC_MOUSEMENU:
            TrackSystemMenu(*this);
            break;
        case SC_NEXTWINDOW:
            if ((ExStyle & WS_EX_MDICHILD) != 0 && Parent != nullptr) {
                Parent->Send(WM_MDINEXT, reinterpret_cast<WPARAM>(this), 0);
            }
            break;
        default:
            break;
        }
        return;
    case WM_WINDOWPOSCHANGED:
        if (m.LParam != 0) {
            WindowPosChanged(*this, *reinterpret_cast<const WINDOWPOS *>(m.LParam));
        }
        return;
    case WM_ACTIVATE:
        if (LOWORD(m.WParam) != WA_INACTIVE && !Minimized) {
            HWND focus = GetFocus();
            // Focus already on this window or inside it stays where it is, so activation does not
            // pull it away from a child control.
            if (focus != this && !IsChild(this, focus)) {
                SetFocus(this);
            }
        }
        return;
    case WM_NCACTIVATE:
        DrawOwnCaption(*this);
        RedrawInnerCaptions(*this);
        // Nonzero lets the change of activation go ahead.
        m.Result = 1;
        return;
    case WM_CANCELMODE:
        // A capture held by another window is not this one's to release.
        if (GetCapture() == this) {
            ReleaseCapture();
        }
        return;
    case WM_QUERYENDSESSION:
        // Agrees to the end of the session unless the program's own handler answers otherwise.
        m.Result = 1;
        return;
    default:
        TWindow::DefaultHandler(m);
        return;
    }
}

} // namespace window_internal
