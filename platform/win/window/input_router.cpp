// The application event filter: Qt's mouse and key events for the program's windows become
// window messages. Each message is hit-tested and routed (capture, transparent windows,
// disabled windows), passes the hooks and the program's input filter, and is then delivered,
// or queued when a local message loop is waiting for it.

#include "platform/win/gdi/system_tables.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/internal/input_tracking.h"
#include "platform/win/window/internal/qt_keys.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/keyboard_layout.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/system_broadcast.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace window_internal {

namespace {

bool Live(TVisualWindow *w)
{
    return w != nullptr && TVisualWindow::From(w) == w;
}

/// Whether the window lies in an MDI child that is not its client's active child: a press there
/// activates the child although its top-level window is active.
bool IsInInactiveMDIChild(TVisualWindow *w)
{
    for (; w != nullptr && w->Parent != nullptr; w = w->Parent) {
        if ((w->ExStyle & WS_EX_MDICHILD) != 0) {
            return reinterpret_cast<HWND>(w->Parent->Send(WM_MDIGETACTIVE, 0, 0)) != w;
        }
    }
    return false;
}

LPARAM PackPoint(TPoint p)
{
    return MAKELPARAM(Word(p.X), Word(p.Y));
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    keys |= buttons.testFlag(Qt::LeftButton) ? MK_LBUTTON : 0;
    keys |= buttons.testFlag(Qt::RightButton) ? MK_RBUTTON : 0;
    keys |= buttons.testFlag(Qt::MiddleButton) ? MK_MBUTTON : 0;
    keys |= buttons.testFlag(Qt::XButton1) ? MK_XBUTTON1 : 0;
    keys |= buttons.testFlag(Qt::XButton2) ? MK_XBUTTON2 : 0;
    keys |= modifiers.testFlag(Qt::ShiftModifier) ? MK_SHIFT : 0;
    keys |= modifiers.testFlag(Qt::ControlModifier) ? MK_CONTROL : 0;
    return keys;
}

/// The client mouse message of a Qt mouse event; 0 for a button we do not know.
UINT ClientMessageOf(QEvent::Type type, Qt::MouseButton button)
{
    UINT base = 0;
    switch (button) {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        break;
    case Qt::XButton1:
    case Qt::XButton2:
        base = WM_XBUTTONDOWN;
        break;
    default:
        return type == QEvent::MouseMove ? WM_MOUSEMOVE : 0;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        return base;
    case QEvent::MouseButtonRelease:
        return base + 1;
    case QEvent::MouseButtonDblClick:
        return base + 2;
    default:
        return WM_MOUSEMOVE;
    }
}

TPoint ScreenPointOf(const QPointF &global)
{
    return TPoint{static_cast<Integer>(std::floor(global.x())),
                  static_cast<Integer>(std::floor(global.y()))};
}

/// Input of a widget of another kind inside one of our windows: the hooks see it, the widget
/// handles it. True when a hook threw it away.
bool HookForeignMouse(TVisualWindow *window, TPoint screen, UINT message)
{
    MOUSEHOOKSTRUCT mouse{screen, window, static_cast<UINT>(HTCLIENT), 0};
    return CallHookChain(WH_MOUSE, HC_ACTION, message, reinterpret_cast<LPARAM>(&mouse)) != 0;
}

/// Whether a top-level window is disabled while a modal window of ours shows: then neither it
/// nor any window or widget in it takes the mouse or keys (an enabled child of a window that is
/// disabled otherwise still takes them).
bool HeldByModal(TVisualWindow *root)
{
    if (root->Enabled()) {
        return false;
    }
    const auto &order = State().TopLevel;
    return std::any_of(order.begin(), order.end(), [&](TVisualWindow *w) {
        return w != root && w->Modal && w->Visible();
    });
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN
           || message == WM_XBUTTONDOWN || message == WM_LBUTTONDBLCLK
           || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK
           || message == WM_XBUTTONDBLCLK;
}

/// The last steps of every input message: the keyboard or mouse hook, the get-message hook,
/// then the queue of a waiting local loop, or the program's filter and the window. False when a
/// hook or the filter used the message up.
bool Deliver(MSG message, bool keyboard, LRESULT hit)
{
    if (keyboard) {
        if (CallHookChain(WH_KEYBOARD, HC_ACTION, message.wParam, message.lParam) != 0) {
            return false;
        }
    } else if (message.message != WM_CHAR && message.message != WM_SYSCHAR) {
        MOUSEHOOKSTRUCT mouse{message.pt, message.hwnd, static_cast<UINT>(hit), 0};
        if (CallHookChain(WH_MOUSE, HC_ACTION, message.message, reinterpret_cast<LPARAM>(&mouse))
            != 0) {
            return false;
        }
    }
    CallHookChain(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&message));
    if (message.message == WM_NULL) {
        return false;
    }
    TrackMessage(message.pt, message.time);
    if (IsRetrievingMessages()) {
        platform_internal::TThreadQueue::Current().Append(message);
        return true;
    }
    if (FilterInputMessage(message)) {
        return false;
    }
    DispatchMessage(&message);
    return true;
}

void SetMouseWindow(TVisualWindow *window)
{
    TWindowState &state = State();
    HWND previous = state.MouseWindow;
    if (previous == window) {
        return;
    }
    state.MouseWindow = window;
    if (TVisualWindow *old = TVisualWindow::From(previous)) {
        if (old->TrackingLeave) {
            old->TrackingLeave = false;
            PostMessage(old, WM_MOUSELEAVE, 0, 0);
        }
        old->Send(PL_MOUSELEAVE, 0, 0);
    }
    if (Live(window) && state.MouseWindow == window) {
        ApplyCursor(window->Widget());
        window->Send(PL_MOUSEENTER, 0, 0);
    }
}

/// The window that takes a mouse event aimed at a widget of ours, and its hit code; null when
/// the event goes nowhere.
TVisualWindow *Route(TVisualWindow *window, TPoint screen, LRESULT &hit)
{
    TVisualWindow *target = window;
    // A disabled child leaves the mouse to its parent; a disabled top-level window takes none.
    while (target != nullptr && !target->Enabled() && target->Parent != nullptr) {
        target = target->Parent;
    }
    if (target == nullptr || !target->Enabled()) {
        return nullptr;
    }
    hit = target->Send(WM_NCHITTEST, 0, PackPoint(screen));
    if (!Live(target)) {
        return nullptr;
    }
    if (hit == HTTRANSPARENT) {
        target = TVisualWindow::From(FindWindowAt(screen, target));
        if (target == nullptr) {
            return nullptr;
        }
        hit = target->Send(WM_NCHITTEST, 0, PackPoint(screen));
        if (!Live(target)) {
            return nullptr;
        }
    }
    return target;
}

/// The window system keeps sending a held pointer's input to the window it was pressed on. Without
/// a capture, the input is the window's under the pointer instead: a press on one top-level window
/// dragged onto another moves over that one and is released there.
TVisualWindow *
WindowUnderHeldPointer(TVisualWindow *window, TPoint screen, const QMouseEvent *event)
{
    const bool held
        = event->buttons() != Qt::NoButton || event->type() == QEvent::MouseButtonRelease;
    if (!held || window->Root()->ContainsScreenPoint(screen)) {
        return window;
    }
    TVisualWindow *under = TVisualWindow::From(FindWindowAt(screen, nullptr));
    return under != nullptr && under->Root() != window->Root() ? under : window;
}

bool HandleMouse(QWidget *receiver, QMouseEvent *event)
{
    TVisualWindow *window = WindowOfWidget(receiver);
    if (window == nullptr) {
        return false;
    }
    const TPoint screen = ScreenPointOf(event->globalPosition());
    TrackCursor(screen);
    TrackButtons(event->buttons());
    TrackModifiers(event->modifiers());
    UINT message = ClientMessageOf(event->type(), event->button());
    if (message == 0) {
        return true;
    }
    const bool ours = receiver == window->Widget();
    if (ours && GetCapture() == nullptr) {
        window = WindowUnderHeldPointer(window, screen, event);
    }
    if (HeldByModal(window->Root()) && GetCapture() == nullptr) {
        return true;
    }
    const WPARAM keys = MouseKeys(event->buttons(), event->modifiers());
    const DWORD time = static_cast<DWORD>(event->timestamp());
    if (!ours) {
        return HookForeignMouse(window, screen, message);
    }
    HWND capture = GetCapture();
    LRESULT hit = HTCLIENT;
    HWND target = capture;
    TPoint clientOrigin;
    if (capture != nullptr) {
        if (TVisualWindow *holder = TVisualWindow::From(capture)) {
            clientOrigin = holder->ClientScreenOrigin();
        }
    } else {
        TVisualWindow *routed = Route(window, screen, hit);
        if (routed == nullptr) {
            return true;
        }
        target = routed;
        SetMouseWindow(routed);
        if (!Live(routed)) {
            return true;
        }
        routed->Send(
            WM_SETCURSOR, reinterpret_cast<WPARAM>(routed), MAKELPARAM(Word(hit), Word(message)));
        if (!Live(routed)) {
            return true;
        }
        if (IsButtonDown(message)) {
            TVisualWindow *root = routed->Root();
            if (GetActiveWindow() != root || IsInInactiveMDIChild(routed)) {
                const LRESULT answer = routed->Send(WM_MOUSEACTIVATE,
                                                    reinterpret_cast<WPARAM>(root),
                                                    MAKELPARAM(Word(hit), Word(message)));
                if (!Live(routed)) {
                    return true;
                }
                if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
                    SetActiveWindow(root);
                    if (!Live(routed)) {
                        return true;
                    }
                }
                if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) {
                    return true;
                }
            }
        }
        if ((message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK
             || message == WM_MBUTTONDBLCLK || message == WM_XBUTTONDBLCLK)
            && (routed->Class.style & CS_DBLCLKS) == 0 && hit == HTCLIENT) {
            // The window takes no double clicks in its client area: a second press. (The frame
            // gets them whatever the class says.)
            message -= 2;
        }
        clientOrigin = routed->ClientScreenOrigin();
    }
    MSG msg;
    msg.hwnd = target;
    msg.time = time;
    msg.pt = screen;
    if (hit == HTCLIENT) {
        msg.message = message;
        msg.wParam = keys;
        if (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK) {
            const Word which = event->button() == Qt::XButton1 ? 1 : 2;
            msg.wParam = MAKEWPARAM(Word(keys), which);
        }
        msg.lParam = PackPoint(TPoint{screen.X - clientOrigin.X, screen.Y - clientOrigin.Y});
    } else {
        msg.message = message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = PackPoint(screen);
    }
    Deliver(msg, false, hit);
    return true;
}

bool HandleWheel(QWidget *receiver, QWheelEvent *event)
{
    TVisualWindow *window = WindowOfWidget(receiver);
    if (window == nullptr) {
        return false;
    }
    const TPoint screen = ScreenPointOf(event->globalPosition());
    TrackCursor(screen);
    TrackModifiers(event->modifiers());
    const QPoint angle = event->angleDelta();
    const bool horizontal = angle.y() == 0 && angle.x() != 0;
    const Integer delta = horizontal ? -angle.x() : angle.y();
    MSG msg;
    msg.message = horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
    msg.wParam = MAKEWPARAM(Word(MouseKeys(event->buttons(), event->modifiers())), Word(delta));
    msg.lParam = PackPoint(screen);
    msg.time = static_cast<DWORD>(event->timestamp());
    msg.pt = screen;
    if (receiver != window->Widget()) {
        return HookForeignMouse(window, screen, msg.message);
    }
    // The wheel turns for the window holding the capture, else the focus window (which passes
    // what it does not use to its parent), else the window under the mouse.
    HWND target = GetCapture();
    if (target == nullptr) {
        target = GetFocus();
    }
    if (target == nullptr) {
        LRESULT hit = HTCLIENT;
        target = Route(window, screen, hit);
    }
    if (target == nullptr) {
        return true;
    }
    msg.hwnd = target;
    Deliver(msg, false, HTCLIENT);
    return true;
}

bool HandleKey(QWidget *receiver, QKeyEvent *event)
{
    TVisualWindow *window = WindowOfWidget(receiver);
    if (window == nullptr) {
        return false;
    }
    const Word key = VirtualKeyFromQt(event->key(), event->modifiers());
    const bool down = event->type() == QEvent::KeyPress;
    const bool ours = receiver == window->Widget();
    if (key == 0) {
        return ours;
    }
    const bool altBefore = KeyDown(VK_MENU);
    const bool wasDown = KeyDown(key);
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) {
        TrackModifiers(event->modifiers());
    }
    TrackKey(key, down);
    // A dialog of Qt's own over our window (a message box, a file dialog) is a window of its own,
    // not a widget inside ours: its keys are its own, and no hook of ours sees them, or the
    // shortcuts of the window under it would run while the dialog holds it (Ctrl+C would copy
    // the document instead of the box's text).
    if (!ours && receiver->window() != window->Widget()->window()
        && receiver->window()->windowType() == Qt::Dialog) {
        return false;
    }
    if (HeldByModal(window->Root())) {
        return true;
    }
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool alt = down ? KeyDown(VK_MENU) : altBefore;
    // Alt with a key (but not with Ctrl as well), Alt itself and F10 are system keys.
    const bool system = (alt && !ctrl) || key == VK_F10 || (key == VK_MENU && !ctrl);
    const UINT scan = MapVirtualKey(key, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | LPARAM(scan & 0xFF) << 16;
    lParam |= IsExtendedKey(key) ? LPARAM(1) << 24 : 0;
    lParam |= alt ? LPARAM(1) << 29 : 0;
    lParam |= (down ? (wasDown || event->isAutoRepeat()) : true) ? LPARAM(1) << 30 : 0;
    lParam |= down ? 0 : LPARAM(1) << 31;
    lParam = static_cast<LPARAM>(static_cast<std::int32_t>(lParam));
    const UINT message
        = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (!ours) {
        return CallHookChain(WH_KEYBOARD, HC_ACTION, key, lParam) != 0;
    }
    HWND target = GetFocus();
    if (target == nullptr) {
        target = window->Root();
    }
    MSG msg;
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(event->timestamp());
    GetCursorPos(&msg.pt);
    if (!Deliver(msg, true, HTCLIENT) || !down || !IsWindow(target)) {
        return true;
    }
    // The characters the key types (what TranslateMessage makes of a key press).
    QString text = event->text();
    Byte state[256];
    GetKeyboardState(state);
    Word typed = 0;
    if (text.isEmpty() || (ctrl && !alt) || key == VK_DELETE) {
        text = ToAscii(key, scan, state, &typed, 0) == 1 ? QString(QChar(typed)) : QString();
    }
    for (const QChar c : text) {
        if (!IsWindow(target)) {
            break;
        }
        MSG character = msg;
        character.message = system ? WM_SYSCHAR : WM_CHAR;
        character.wParam = c.unicode();
        Deliver(character, false, HTCLIENT);
    }
    return true;
}

class TInputRouter final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == QCoreApplication::instance()) {
            ApplicationEvent(type);
            return false;
        }
        if (!watched->isWidgetType()) {
            return false;
        }
        auto *widget = static_cast<QWidget *>(watched);
        ++State().EventDepth;
        struct TDepth
        {
            ~TDepth() { --State().EventDepth; }
        } depth;
        try {
            switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return HandleMouse(widget, static_cast<QMouseEvent *>(event));
            case QEvent::Wheel:
                return HandleWheel(widget, static_cast<QWheelEvent *>(event));
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return HandleKey(widget, static_cast<QKeyEvent *>(event));
            case QEvent::Show:
                // The toolkit's own windows (file dialogs, message boxes, a combo box's list)
                // draw through the screen's colormap as ours do, or they read black where they
                // lie over another window (x11_colormap.cpp).
                if (widget->isWindow() && dynamic_cast<TWindowWidget *>(widget) == nullptr
                    && !OffscreenPlatform()) {
                    UseScreenColormap(widget);
                }
                return false;
            case QEvent::ShortcutOverride:
                // Keys of our windows go to the key dispatcher, never to Qt's shortcuts.
                if (dynamic_cast<TWindowWidget *>(widget) != nullptr) {
                    event->accept();
                    return true;
                }
                return false;
            case QEvent::Leave:
                if (auto *ours = dynamic_cast<TWindowWidget *>(widget);
                    ours != nullptr && ours->isWindow() && ours->Window() != nullptr) {
                    // Off our windows no event tells where the pointer goes: the cursor
                    // position is read from the display once, so that code watching the
                    // pointer sees it outside instead of where it last moved over us.
                    if (!OffscreenPlatform()) {
                        const QPoint pointer = QCursor::pos();
                        TrackCursor(TPoint{pointer.x(), pointer.y()});
                    }
                    TVisualWindow *mouse = TVisualWindow::From(State().MouseWindow);
                    if (mouse != nullptr && mouse->Root() == ours->Window()) {
                        SetMouseWindow(nullptr);
                    }
                }
                return false;
            case QEvent::FocusIn: {
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                    || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
                    if (TVisualWindow *w = WindowOfWidget(widget)) {
                        FocusFromSystem(w);
                    }
                }
                return false;
            }
            default:
                return false;
            }
        } catch (...) {
            HandleDispatchException(std::current_exception());
            return true;
        }
    }

private:
    static void ApplicationEvent(QEvent::Type type)
    {
        try {
            switch (type) {
            case QEvent::ApplicationStateChange: {
                const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
                if (!active) {
                    CancelMouseCapture();
                }
                EnumWindows([&](HWND w) {
                    SendMessage(w, WM_ACTIVATEAPP, active ? 1 : 0, 0);
                    return true;
                });
                break;
            }
            case QEvent::ApplicationPaletteChange:
                BroadcastSystemChange(WM_SYSCOLORCHANGE, 0, 0);
                break;
            case QEvent::ApplicationFontChange:
                BroadcastSystemChange(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
                break;
            default:
                break;
            }
        } catch (...) {
            HandleDispatchException(std::current_exception());
        }
    }
};

// Activation that the window system reports for a window we asked it to activate is already
// done; what it reports on its own is applied.
HWND g_requestedActivation = nullptr;

} // namespace

void EnsureWindowSystem()
{
    static bool installed = false;
    if (installed || qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    installed = true;
    // The program ends through its own quit message, never because a window was hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto *router = new TInputRouter; // lives as long as the application
    router->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(router);
}

bool OffscreenPlatform()
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return offscreen;
}

void RequestActivation(HWND window)
{
    g_requestedActivation = window;
}

void ActivateFromSystem(TVisualWindow *window, bool active)
{
    if (active && !window->Enabled()) {
        // A disabled window is never active: what the click on it activates is the window that
        // keeps it disabled, a modal one it owns, or the one its owner's tree has.
        HWND popup = GetWindow(window, GW_ENABLEDPOPUP);
        if (popup == nullptr) {
            popup = GetWindow(GetAncestor(window, GA_ROOTOWNER), GW_ENABLEDPOPUP);
        }
        g_requestedActivation = nullptr;
        if (popup != nullptr) {
            SetActiveWindow(popup);
        }
        return;
    }
    if (active) {
        if (g_requestedActivation != nullptr && g_requestedActivation != window) {
            return; // an older request of ours arriving late
        }
        g_requestedActivation = nullptr;
        if (GetActiveWindow() != window && (window->ExStyle & WS_EX_NOACTIVATE) == 0) {
            AdoptActivation(window);
        }
        return;
    }
    if (g_requestedActivation != nullptr || GetActiveWindow() != window) {
        return;
    }
    // Deactivated in favour of something that is not one of our windows.
    if (QApplication::activeWindow() == nullptr
        || WindowOfWidget(QApplication::activeWindow()) == nullptr) {
        SetActiveWindow(nullptr);
    }
}

void FocusFromSystem(HWND window)
{
    if (GetFocus() != window && IsWindowEnabled(window)) {
        SetFocus(window);
    }
}

} // namespace window_internal
