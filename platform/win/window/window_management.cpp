#include "platform/win/window/window_management.h"

#include "platform/win/errors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"

#include <QMap>

#include <algorithm>

using window_internal::State;
using window_internal::TVisualWindow;

namespace {

QMap<QString, WNDCLASS> &Classes()
{
    static QMap<QString, WNDCLASS> classes = [] {
        QMap<QString, WNDCLASS> predefined;
        const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
        for (const char *name : {"STATIC", "BUTTON", "#32770"}) {
            const QString className = QString::fromLatin1(name);
            predefined.insert(className.toUpper(), WNDCLASS{CS_DBLCLKS, arrow, nullptr, className});
        }
        predefined.insert(
            QStringLiteral("EDIT"),
            WNDCLASS{CS_DBLCLKS, LoadCursor(nullptr, IDC_IBEAM), nullptr, QStringLiteral("EDIT")});
        return predefined;
    }();
    return classes;
}

TVisualWindow *Checked(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return w;
}

bool SameThread(HWND window)
{
    return window->ThreadId() == GetCurrentThreadId();
}

} // namespace

BOOL RegisterClass(const WNDCLASS &windowClass)
{
    if (windowClass.lpszClassName.isEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    Classes().insert(windowClass.lpszClassName.toUpper(), windowClass);
    return true;
}

BOOL GetClassInfo(const QString &className, WNDCLASS *windowClass)
{
    auto it = Classes().constFind(className.toUpper());
    if (it == Classes().constEnd()) {
        return false;
    }
    if (windowClass != nullptr) {
        *windowClass = *it;
    }
    return true;
}

BOOL UnregisterClass(const QString &className)
{
    return Classes().remove(className.toUpper()) > 0;
}

QString GetClassName(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr ? w->Class.lpszClassName : QString();
}

HWND CreateWindowEx(DWORD exStyle,
                    const QString &className,
                    const QString &windowName,
                    DWORD style,
                    Integer x,
                    Integer y,
                    Integer width,
                    Integer height,
                    HWND parent,
                    void *menu,
                    void *instance,
                    void *param)
{
    CREATESTRUCT params;
    params.lpCreateParams = param;
    params.hInstance = instance;
    params.hMenu = menu;
    params.hwndParent = parent;
    params.x = x;
    params.y = y;
    params.cx = width;
    params.cy = height;
    params.style = style;
    params.lpszName = windowName;
    params.lpszClass = className;
    params.dwExStyle = exStyle;
    return CreateWindowWithProc(params, TWndMethod(), nullptr);
}

HWND CreateWindowWithProc(const CREATESTRUCT &params,
                          TWndMethod proc,
                          const std::function<void(HWND)> &attached)
{
    window_internal::EnsureWindowSystem();
    HWND parent = params.hwndParent == HWND_MESSAGE ? nullptr : params.hwndParent;
    if (parent != nullptr && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    WNDCLASS windowClass;
    if (!GetClassInfo(params.lpszClass, &windowClass)) {
        windowClass = WNDCLASS{0, LoadCursor(nullptr, IDC_ARROW), nullptr, params.lpszClass};
    }
    auto *w = new TVisualWindow(params, windowClass); // owned by the window registry
    TVisualWindow *visualParent = TVisualWindow::From(parent);
    if ((params.style & WS_CHILD) != 0 && visualParent != nullptr) {
        w->Parent = visualParent;
        visualParent->Children.insert(visualParent->Children.begin(), w);
    } else {
        // A child of a hidden message window has no place on the screen: it is shown as a
        // top-level window owned by that window.
        w->Owner = parent;
        window_internal::PlaceTopLevel(w, HWND_TOP);
    }
    w->SetWindowProc(std::move(proc));
    if (attached) {
        attached(w);
    }
    w->CreateWidget();

    CREATESTRUCT create = params;
    create.hwndParent = parent;
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    if (w->Send(WM_NCCREATE, 0, createParam) == 0) {
        if (IsWindow(w)) {
            DestroyWindow(w);
        }
        return nullptr;
    }
    if (!IsWindow(w)) {
        return nullptr;
    }
    w->RecalcInsets(w->Rect);
    if (!IsWindow(w) || w->Send(WM_CREATE, 0, createParam) == -1) {
        if (IsWindow(w)) {
            DestroyWindow(w);
        }
        return nullptr;
    }
    if (!IsWindow(w)) {
        return nullptr;
    }
    w->EnsureBackBuffer();
    const TRect client = w->ClientRect();
    w->Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(Word(client.Width()), Word(client.Height())));
    if (!IsWindow(w)) {
        return nullptr;
    }
    const TPoint origin = w->Parent != nullptr
                              ? TPoint{w->Rect.Left + w->Insets.Left, w->Rect.Top + w->Insets.Top}
                              : w->ClientScreenOrigin();
    w->Send(WM_MOVE, 0, MAKELPARAM(Word(origin.X), Word(origin.Y)));
    if (!IsWindow(w)) {
        return nullptr;
    }
    if ((params.style & WS_VISIBLE) != 0) {
        ShowWindow(w, w->Parent != nullptr ? SW_SHOWNA : SW_SHOW);
    }
    return IsWindow(w) ? w : nullptr;
}

TWndMethod GetWindowProc(HWND window)
{
    return IsWindow(window) ? window->WindowProc() : TWndMethod();
}

TWndMethod SetWindowProc(HWND window, TWndMethod proc)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return TWndMethod();
    }
    TWndMethod previous = window->WindowProc();
    window->SetWindowProc(std::move(proc));
    return previous;
}

LRESULT
CallWindowProc(const TWndMethod &proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        return 0;
    }
    TMessage m{message, wParam, lParam, 0};
    if (proc) {
        proc(m);
    } else {
        window->DefaultHandler(m);
    }
    return m.Result;
}

LONG_PTR GetWindowLongPtr(HWND window, Integer index)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWL_STYLE:
        return w->Style;
    case GWL_EXSTYLE:
        return w->ExStyle;
    case GWL_ID:
        return w->Id;
    case GWLP_USERDATA:
        return w->UserData;
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->Parent != nullptr ? HWND(w->Parent) : w->Owner);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, Integer index, LONG_PTR value)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD &field = index == GWL_STYLE ? w->Style : w->ExStyle;
        const DWORD previous = field;
        // Visibility and the enabled state belong to ShowWindow and EnableWindow.
        const DWORD kept = index == GWL_STYLE ? (previous & (WS_VISIBLE | WS_DISABLED)) : 0;
        const DWORD next
            = (static_cast<DWORD>(value) & ~(index == GWL_STYLE ? (WS_VISIBLE | WS_DISABLED) : 0))
              | kept;
        struct STYLESTRUCT
        {
            DWORD styleOld;
            DWORD styleNew;
        } change{previous, next};
        w->Send(WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        if (!IsWindow(w)) {
            return static_cast<LONG_PTR>(previous);
        }
        field = change.styleNew;
        w->SyncWidgetFlags();
        w->Send(WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return static_cast<LONG_PTR>(previous);
    }
    case GWL_ID:
        return std::exchange(w->Id, value);
    case GWLP_USERDATA:
        return std::exchange(w->UserData, value);
    case GWLP_HWNDPARENT: {
        if (w->Parent != nullptr) {
            return 0;
        }
        HWND previous = std::exchange(w->Owner, reinterpret_cast<HWND>(value));
        return reinterpret_cast<LONG_PTR>(previous);
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR GetClassLongPtr(HWND window, Integer index)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GCL_STYLE:
        return w->Class.style;
    case GCLP_HCURSOR:
        return reinterpret_cast<LONG_PTR>(w->Class.hCursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(w->Class.hbrBackground);
    default:
        return 0;
    }
}

LONG_PTR SetClassLongPtr(HWND window, Integer index, LONG_PTR value)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GCL_STYLE:
        return std::exchange(w->Class.style, static_cast<UINT>(value));
    case GCLP_HCURSOR:
        return reinterpret_cast<LONG_PTR>(
            std::exchange(w->Class.hCursor, reinterpret_cast<HCURSOR>(value)));
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(
            std::exchange(w->Class.hbrBackground, reinterpret_cast<HBRUSH>(value)));
    default:
        return 0;
    }
}

BOOL SetWindowText(HWND window, const QString &text)
{
    if (!IsWindow(window)) {
        return false;
    }
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text)) != 0;
}

QString GetWindowText(HWND window)
{
    if (!IsWindow(window)) {
        return QString();
    }
    const LRESULT length = SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
    QString text;
    SendMessage(window,
                WM_GETTEXT,
                static_cast<WPARAM>(std::max<LRESULT>(length, 0) + 1),
                reinterpret_cast<LPARAM>(&text));
    return text;
}

Integer GetWindowTextLength(HWND window)
{
    return IsWindow(window) ? static_cast<Integer>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

HWND GetParent(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return nullptr;
    }
    if (w->Parent != nullptr) {
        return w->Parent;
    }
    return IsWindow(w->Owner) ? w->Owner : nullptr;
}

HWND SetParent(HWND window, HWND newParent)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr || (newParent != nullptr && !IsWindow(newParent))) {
        return nullptr;
    }
    TVisualWindow *target = TVisualWindow::From(newParent);
    if (target != nullptr && (target == w || IsChild(w, target))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND previous = w->Parent != nullptr ? HWND(w->Parent) : w->Owner;
    if (w->Parent != nullptr) {
        std::erase(w->Parent->Children, w);
    } else {
        window_internal::RemoveTopLevel(w);
    }
    w->Parent = nullptr;
    w->Owner = nullptr;
    QWidget *parentWidget = nullptr;
    Qt::WindowFlags flags = Qt::Window;
    if (target != nullptr) {
        w->Parent = target;
        target->Children.insert(target->Children.begin(), w);
        parentWidget = target->Widget();
        flags = Qt::Widget;
    } else {
        w->Owner = newParent; // a hidden window may own a top-level one
        window_internal::PlaceTopLevel(w, HWND_TOP);
    }
    if (QWidget *widget = w->Widget()) {
        widget->setParent(parentWidget, flags);
        w->SyncWidgetFlags();
        w->SyncWidgetGeometry();
        w->SyncWidgetVisibility(false);
    }
    return previous;
}

HWND GetWindow(HWND window, UINT relation)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return nullptr;
    }
    const std::vector<TVisualWindow *> &siblings
        = w->Parent != nullptr ? w->Parent->Children : State().TopLevel;
    const auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
        return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != siblings.end() && it != siblings.begin() ? *(it - 1) : nullptr;
    case GW_OWNER:
        return w->Parent == nullptr && IsWindow(w->Owner) ? w->Owner : nullptr;
    case GW_CHILD:
        return w->Children.empty() ? nullptr : w->Children.front();
    case GW_ENABLEDPOPUP:
        for (TVisualWindow *popup : State().TopLevel) {
            if (popup != w && popup->Visible() && popup->Enabled()
                && (popup->ExStyle & WS_EX_NOACTIVATE) == 0) {
                // (An ownership loop ends the walk after a while.)
                HWND owner = popup->Owner;
                for (Integer steps = 0; steps < 64; ++steps) {
                    TVisualWindow *o = TVisualWindow::From(owner);
                    if (o == nullptr) {
                        break;
                    }
                    if (o->Root() == w) {
                        return popup;
                    }
                    owner = o->Root()->Owner;
                }
            }
        }
        return nullptr;
    default:
        return nullptr;
    }
}

HWND GetAncestor(HWND window, UINT relation)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return nullptr;
    }
    switch (relation) {
    case GA_PARENT:
        return w->Parent;
    case GA_ROOT:
        return w->Root();
    case GA_ROOTOWNER: {
        TVisualWindow *root = w->Root();
        while (TVisualWindow *owner = TVisualWindow::From(root->Owner)) {
            root = owner->Root();
        }
        return root;
    }
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND window)
{
    if (window == nullptr) {
        const auto &topLevel = State().TopLevel;
        return topLevel.empty() ? nullptr : topLevel.front();
    }
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr && !w->Children.empty() ? w->Children.front() : nullptr;
}

BOOL IsChild(HWND parent, HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || parent == nullptr) {
        return false;
    }
    for (TVisualWindow *p = w->Parent; p != nullptr; p = p->Parent) {
        if (p == parent) {
            return true;
        }
    }
    return false;
}

namespace {

bool EnumChildren(TVisualWindow *parent, const std::function<bool(HWND)> &callback)
{
    const std::vector<TVisualWindow *> children = parent->Children;
    for (TVisualWindow *child : children) {
        if (TVisualWindow::From(child) != child) {
            continue;
        }
        if (!callback(child)) {
            return false;
        }
        if (TVisualWindow::From(child) == child && !EnumChildren(child, callback)) {
            return false;
        }
    }
    return true;
}

} // namespace

void EnumChildWindows(HWND parent, const std::function<bool(HWND)> &callback)
{
    if (TVisualWindow *w = TVisualWindow::From(parent)) {
        EnumChildren(w, callback);
    }
}

void EnumWindows(const std::function<bool(HWND)> &callback)
{
    const std::vector<TVisualWindow *> windows = State().TopLevel;
    for (TVisualWindow *w : windows) {
        if (TVisualWindow::From(w) == w && !callback(w)) {
            return;
        }
    }
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    TVisualWindow *w = Checked(window);
    if (w == nullptr) {
        return false;
    }
    const bool wasDisabled = !w->Enabled();
    if (wasDisabled == !enable) {
        return wasDisabled;
    }
    if (!enable) {
        w->Send(WM_CANCELMODE);
        if (!IsWindow(w)) {
            return wasDisabled;
        }
        HWND focus = GetFocus();
        if (focus == w || IsChild(w, focus)) {
            SetFocus(nullptr);
        }
        HWND capture = GetCapture();
        if (capture == w || IsChild(w, capture)) {
            ReleaseCapture();
        }
        w->Style |= WS_DISABLED;
    } else {
        w->Style &= ~WS_DISABLED;
    }
    if (!IsWindow(w)) {
        return wasDisabled;
    }
    w->Send(WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

void SetWindowModal(HWND window, bool modal)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || w->Parent != nullptr) {
        return;
    }
    const bool overTopmost = modal && window_internal::TopmostWindowShows(w);
    // (Qt's own modality is not used: it would block every window of the owner's tree, also
    // those the caller enables again, such as toolbars being customised.)
    w->Modal = modal;
    w->ModalOverTopmost = overTopmost;
    w->SyncWidgetFlags();
    if (IsWindow(w)) {
        window_internal::PlaceTopLevel(w, HWND_TOP);
    }
}

BOOL IsWindowEnabled(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return IsWindow(window); // hidden message windows are always enabled
    }
    return w->Enabled();
}

BOOL IsWindowVisible(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr && w->Showing();
}

HWND GetFocus()
{
    HWND focus = State().Focus;
    return IsWindow(focus) && SameThread(focus) ? focus : nullptr;
}

HWND SetFocus(HWND window)
{
    window_internal::TWindowState &state = State();
    const HWND previous = GetFocus();
    if (window != nullptr) {
        TVisualWindow *w = Checked(window);
        if (w == nullptr || !SameThread(w)) {
            return nullptr;
        }
        for (TVisualWindow *p = w; p != nullptr; p = p->Parent) {
            if (!p->Enabled()) {
                return nullptr;
            }
        }
        TVisualWindow *root = w->Root();
        if (GetActiveWindow() != root && (root->ExStyle & WS_EX_NOACTIVATE) == 0) {
            // Activation may move the focus itself (the default handling of WM_ACTIVATE).
            SetActiveWindow(root);
            if (!IsWindow(w)) {
                return previous;
            }
        }
    }
    HWND current = GetFocus();
    if (current == window) {
        return previous;
    }
    state.Focus = window;
    if (current != nullptr) {
        SendMessage(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // A handler may have moved the focus on meanwhile: only the window that still has it is
    // told.
    if (window != nullptr && state.Focus == window && IsWindow(window)) {
        if (TVisualWindow *w = TVisualWindow::From(window); w != nullptr && w->Widget()) {
            w->Widget()->setFocus(Qt::OtherFocusReason);
        }
        SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    }
    return previous;
}

HWND GetActiveWindow()
{
    HWND active = State().Active;
    return IsWindow(active) ? active : nullptr;
}

namespace {

// Makes `window` the active window. `reported` is set when the window system has already
// activated it: asking it again would answer its report with a request of our own, and with an
// earlier request still on its way the two windows would take the activation from each other
// for as long as both exist (the window manager falls behind on the requests meanwhile).
HWND Activate(HWND window, bool reported)
{
    window_internal::TWindowState &state = State();
    HWND previous = GetActiveWindow();
    TVisualWindow *w = nullptr;
    if (window != nullptr) {
        w = Checked(window);
        if (w == nullptr) {
            return nullptr;
        }
        w = w->Root();
    }
    if (previous == w) {
        return previous;
    }
    state.Active = w;
    if (previous != nullptr) {
        SendMessage(previous, WM_NCACTIVATE, 0, 0);
        if (IsWindow(previous)) {
            SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(w));
        }
    }
    if (w == nullptr) {
        // Nothing of ours is active: the focus leaves too.
        SetFocus(nullptr);
        return previous;
    }
    if (state.Active != w || !IsWindow(w)) {
        return previous;
    }
    if (w->Visible() && w->Widget() != nullptr) {
        window_internal::PlaceTopLevel(w, HWND_TOP);
        if (!window_internal::OffscreenPlatform()) {
            w->Widget()->raise();
            // The windows the list keeps above it (topmost ones, such as a menu that the click
            // activating this window opened, and the windows it owns) go back on top of it.
            window_internal::RaiseWindowsAbove(w);
        }
        if (!reported) {
            window_internal::RequestActivation(w);
            w->Widget()->activateWindow();
        }
    }
    SendMessage(w, WM_NCACTIVATE, 1, 0);
    if (IsWindow(w) && state.Active == w) {
        SendMessage(w, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

} // namespace

HWND SetActiveWindow(HWND window)
{
    return Activate(window, false);
}

namespace window_internal {

HWND AdoptActivation(HWND window)
{
    return Activate(window, true);
}

} // namespace window_internal

BOOL SetForegroundWindow(HWND window)
{
    if (TVisualWindow::From(window) == nullptr) {
        return false;
    }
    SetActiveWindow(window);
    return true;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

HWND WindowFromPoint(TPoint point)
{
    return window_internal::FindWindowAt(point, nullptr);
}

HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags)
{
    TVisualWindow *w = TVisualWindow::From(parent);
    if (w == nullptr) {
        return nullptr;
    }
    const TRect client = w->ClientRect();
    if (point.X < client.Left || point.Y < client.Top || point.X >= client.Right
        || point.Y >= client.Bottom) {
        return nullptr;
    }
    const TPoint origin = w->ClientScreenOrigin();
    const TPoint screen{origin.X + point.X, origin.Y + point.Y};
    for (TVisualWindow *child : w->Children) {
        if (((flags & CWP_SKIPINVISIBLE) != 0 && !child->Visible())
            || ((flags & CWP_SKIPDISABLED) != 0 && !child->Enabled())
            || ((flags & CWP_SKIPTRANSPARENT) != 0 && (child->ExStyle & WS_EX_TRANSPARENT) != 0)) {
            continue;
        }
        if (child->ContainsScreenPoint(screen)) {
            return child;
        }
    }
    return w;
}
