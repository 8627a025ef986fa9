#include "platform/fw/stdctrls/internal/hosted_widget.h"

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/colors.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace stdctrls_internal {

namespace {

bool Held(Integer Key)
{
    return (GetKeyState(Key) & 0x8000) != 0;
}

/// The widget part under a point of Widget (its own coordinates). The parts do not take the
/// mouse, so Qt's own lookup would skip them all.
QWidget *PartAt(QWidget *Widget, QPoint Point)
{
    const QObjectList &children = Widget->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (child == nullptr || child->isWindow() || child->isHidden()
            || !child->geometry().contains(Point)) {
            continue;
        }
        return PartAt(child, Point - child->pos());
    }
    return Widget;
}

/// Keys that type a character: their key down is left to the character message.
bool TypesCharacter(Word Key)
{
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) {
        return true;
    }
    if (Key >= VK_NUMPAD0 && Key <= VK_DIVIDE) {
        return true;
    }
    if (Key >= VK_OEM_1 && Key <= VK_OEM_102) {
        return true;
    }
    return Key == VK_SPACE || Key == VK_BACK || Key == VK_RETURN || Key == VK_TAB
           || Key == VK_ESCAPE;
}

struct TMouseKind
{
    QEvent::Type Type = QEvent::None;
    Qt::MouseButton Button = Qt::NoButton;
};

TMouseKind MouseKindOf(UINT Msg)
{
    switch (Msg) {
    case WM_MOUSEMOVE:
        return {QEvent::MouseMove, Qt::NoButton};
    case WM_LBUTTONDOWN:
        return {QEvent::MouseButtonPress, Qt::LeftButton};
    case WM_LBUTTONUP:
        return {QEvent::MouseButtonRelease, Qt::LeftButton};
    case WM_LBUTTONDBLCLK:
        return {QEvent::MouseButtonDblClick, Qt::LeftButton};
    case WM_RBUTTONDOWN:
        return {QEvent::MouseButtonPress, Qt::RightButton};
    case WM_RBUTTONUP:
        return {QEvent::MouseButtonRelease, Qt::RightButton};
    case WM_RBUTTONDBLCLK:
        return {QEvent::MouseButtonDblClick, Qt::RightButton};
    case WM_MBUTTONDOWN:
        return {QEvent::MouseButtonPress, Qt::MiddleButton};
    case WM_MBUTTONUP:
        return {QEvent::MouseButtonRelease, Qt::MiddleButton};
    case WM_MBUTTONDBLCLK:
        return {QEvent::MouseButtonDblClick, Qt::MiddleButton};
    default:
        return {};
    }
}

Qt::MouseButtons ButtonsOf(WPARAM Keys)
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, (Keys & MK_LBUTTON) != 0);
    buttons.setFlag(Qt::RightButton, (Keys & MK_RBUTTON) != 0);
    buttons.setFlag(Qt::MiddleButton, (Keys & MK_MBUTTON) != 0);
    return buttons;
}

Qt::KeyboardModifiers ModifiersOf(WPARAM Keys)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (Keys & MK_SHIFT) != 0);
    modifiers.setFlag(Qt::ControlModifier, (Keys & MK_CONTROL) != 0);
    modifiers.setFlag(Qt::AltModifier, Held(VK_MENU));
    return modifiers;
}

} // namespace

QColor QtColorOf(TColor Color)
{
    const TColor rgb = ColorToRGB(Color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QFont QtFontOf(TFont *Font)
{
    QFont font(Font->Name());
    const LOGFONT &data = Font->LogFont();
    if (data.lfHeight < 0) {
        font.setPixelSize(-data.lfHeight);
    } else if (data.lfHeight > 0) {
        // A cell height: about the character height of the framework's fonts.
        font.setPixelSize(std::max<Integer>(1, data.lfHeight * 3 / 4));
    }
    font.setBold(data.lfWeight >= FW_BOLD);
    font.setItalic(data.lfItalic != 0);
    font.setUnderline(data.lfUnderline != 0);
    font.setStrikeOut(data.lfStrikeOut != 0);
    return font;
}

bool DeliverDirect(QWidget *Widget, QEvent *Event)
{
    // QObject::event is public; the widget's own handling runs without the event filters.
    return static_cast<QObject *>(Widget)->event(Event);
}

int QtKeyOf(Word VirtualKey)
{
    if (VirtualKey >= 'A' && VirtualKey <= 'Z') {
        return Qt::Key_A + (VirtualKey - 'A');
    }
    if (VirtualKey >= '0' && VirtualKey <= '9') {
        return Qt::Key_0 + (VirtualKey - '0');
    }
    if (VirtualKey >= VK_F1 && VirtualKey <= VK_F24) {
        return Qt::Key_F1 + (VirtualKey - VK_F1);
    }
    switch (VirtualKey) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

Qt::KeyboardModifiers HeldModifiers()
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, Held(VK_SHIFT));
    modifiers.setFlag(Qt::ControlModifier, Held(VK_CONTROL));
    modifiers.setFlag(Qt::AltModifier, Held(VK_MENU));
    return modifiers;
}

THostedWidget::~THostedWidget()
{
    delete FWidget.data();
}

void THostedWidget::Set(QWidget *Widget)
{
    delete FWidget.data();
    FWidget = Widget;
    FMouseGrab = nullptr;
    if (Widget != nullptr) {
        Disarm(Widget);
        if (FWindow != nullptr) {
            HWND window = FWindow;
            FWindow = nullptr;
            Attach(window);
        }
    }
}

void THostedWidget::Disarm(QWidget *Widget)
{
    Widget->setFocusPolicy(Qt::NoFocus);
    Widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *part : Widget->findChildren<QWidget *>()) {
        // The parts inside a window of the widget's own (a drop-down list's popup) take the mouse
        // and keys there themselves: our window is not under them.
        bool ownWindow = false;
        for (QWidget *w = part; w != nullptr && w != Widget; w = w->parentWidget()) {
            ownWindow = ownWindow || w->isWindow();
        }
        if (!ownWindow) {
            part->setFocusPolicy(Qt::NoFocus);
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

void THostedWidget::Attach(HWND Window)
{
    QWidget *widget = FWidget.data();
    FWindow = Window;
    FMouseGrab = nullptr;
    if (widget == nullptr) {
        return;
    }
    QWidget *host = Window != nullptr ? framework_bridge::WidgetOfWindow(Window) : nullptr;
    if (host == nullptr) {
        FWindow = nullptr;
        widget->hide();
        widget->setParent(nullptr);
        return;
    }
    if (widget->parentWidget() != host) {
        widget->setParent(host);
    }
    Disarm(widget); // parts made since (an edit line of a combo box)
    Fit();
    widget->show();
}

void THostedWidget::Fit()
{
    QWidget *widget = FWidget.data();
    if (widget == nullptr || FWindow == nullptr) {
        return;
    }
    TRect window;
    TRect client;
    TPoint origin;
    if (GetWindowRect(FWindow, &window) == 0 || GetClientRect(FWindow, &client) == 0
        || ClientToScreen(FWindow, &origin) == 0) {
        return;
    }
    widget->setGeometry(
        origin.X - window.Left, origin.Y - window.Top, client.Width(), client.Height());
}

void THostedWidget::ForwardMouse(const TMessage &Message)
{
    QWidget *widget = FWidget.data();
    if (widget == nullptr || FWindow == nullptr) {
        return;
    }
    const auto deliver = [&](QWidget *part, QEvent *event) {
        for (QWidget *p = part->parentWidget(); p != nullptr;
             p = p == widget ? nullptr : p->parentWidget()) {
            auto *host = dynamic_cast<TViewportHost *>(p);
            if (host != nullptr && host->ViewportWidget() == part) {
                host->DeliverViewportEvent(event);
                return;
            }
        }
        DeliverDirect(part, event);
    };
    if (Message.Msg == WM_MOUSEWHEEL) {
        TPoint client{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        ::ScreenToClient(FWindow, &client);
        QWidget *part = PartAt(widget, QPoint(client.X, client.Y));
        const QPoint local = part->mapFrom(widget, QPoint(client.X, client.Y));
        const WPARAM keys = GET_KEYSTATE_WPARAM(Message.WParam);
        QWheelEvent event(QPointF(local),
                          QPointF(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)),
                          QPoint(),
                          QPoint(0, GET_WHEEL_DELTA_WPARAM(Message.WParam)),
                          ButtonsOf(keys),
                          ModifiersOf(keys),
                          Qt::NoScrollPhase,
                          false);
        // A part that does not scroll passes the wheel up to the scrolling part around it.
        for (QWidget *p = part; p != nullptr; p = p == widget ? nullptr : p->parentWidget()) {
            event.setAccepted(false);
            deliver(p, &event);
            if (event.isAccepted()) {
                break;
            }
        }
        return;
    }
    const TMouseKind kind = MouseKindOf(Message.Msg);
    if (kind.Type == QEvent::None) {
        return;
    }
    const QPoint point(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    Qt::MouseButtons buttons = ButtonsOf(Message.WParam);
    if (kind.Type == QEvent::MouseButtonPress || kind.Type == QEvent::MouseButtonDblClick) {
        buttons |= kind.Button;
    } else if (kind.Type == QEvent::MouseButtonRelease) {
        buttons &= ~Qt::MouseButtons(kind.Button);
    }
    QWidget *part = FMouseGrab.data();
    if (part == nullptr || kind.Type == QEvent::MouseButtonPress
        || kind.Type == QEvent::MouseButtonDblClick) {
        part = PartAt(widget, point);
    }
    if (kind.Type == QEvent::MouseButtonPress || kind.Type == QEvent::MouseButtonDblClick) {
        FMouseGrab = part;
    }
    const QPoint local = part->mapFrom(widget, point);
    TPoint screen{point.x(), point.y()};
    ::ClientToScreen(FWindow, &screen);
    QMouseEvent event(kind.Type,
                      QPointF(local),
                      QPointF(local),
                      QPointF(screen.X, screen.Y),
                      kind.Button,
                      buttons,
                      ModifiersOf(Message.WParam));
    deliver(part, &event);
    if (kind.Type == QEvent::MouseButtonRelease && buttons == Qt::NoButton) {
        FMouseGrab = nullptr;
    }
}

bool THostedWidget::ForwardKey(const TMessage &Message, QWidget *Target)
{
    QWidget *widget = Target != nullptr ? Target : FWidget.data();
    if (widget == nullptr) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = HeldModifiers();
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto key = static_cast<Word>(Message.WParam);
        const int qtKey = QtKeyOf(key);
        if (qtKey == 0 || (TypesCharacter(key) && (modifiers & Qt::AltModifier) == 0)) {
            return false;
        }
        const bool repeat = (Message.LParam & (LPARAM(1) << 30)) != 0;
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, QString(), repeat);
        DeliverDirect(widget, &event);
        return event.isAccepted();
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const int qtKey = QtKeyOf(static_cast<Word>(Message.WParam));
        if (qtKey == 0) {
            return false;
        }
        QKeyEvent event(QEvent::KeyRelease, qtKey, modifiers, QString());
        DeliverDirect(widget, &event);
        return event.isAccepted();
    }
    case WM_CHAR: {
        const auto code = static_cast<char16_t>(Message.WParam);
        int qtKey = Qt::Key_unknown;
        Qt::KeyboardModifiers charModifiers = modifiers & ~Qt::ControlModifier;
        QString text(QChar{code});
        switch (code) {
        case 8:
            qtKey = Qt::Key_Backspace;
            break;
        case 9:
            qtKey = Qt::Key_Tab;
            break;
        case 10:
        case 13:
            qtKey = Qt::Key_Return;
            break;
        case 27:
            qtKey = Qt::Key_Escape;
            break;
        case 0x7F:
            qtKey = Qt::Key_Backspace;
            charModifiers |= Qt::ControlModifier;
            text.clear();
            break;
        default:
            if (code >= 1 && code <= 26) {
                // Ctrl with a letter: the editing commands (select all, copy, paste, ...).
                qtKey = Qt::Key_A + (code - 1);
                charModifiers |= Qt::ControlModifier;
                text.clear();
            } else if (code < 32) {
                return false;
            } else if (code == u' ') {
                qtKey = Qt::Key_Space;
            } else if (QChar(code).isLetter() && QChar(code).toUpper().unicode() >= u'A'
                       && QChar(code).toUpper().unicode() <= u'Z') {
                qtKey = Qt::Key_A + (QChar(code).toUpper().unicode() - u'A');
            } else if (code >= u'0' && code <= u'9') {
                qtKey = Qt::Key_0 + (code - u'0');
            }
            break;
        }
        QKeyEvent event(QEvent::KeyPress, qtKey, charModifiers, text);
        DeliverDirect(widget, &event);
        return event.isAccepted();
    }
    default:
        return false;
    }
}

void THostedWidget::ShowFocus(bool Focused)
{
    QWidget *widget = FWidget.data();
    if (widget == nullptr) {
        return;
    }
    QWidget *target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
    QFocusEvent event(Focused ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    DeliverDirect(target, &event);
    widget->update();
}

} // namespace stdctrls_internal
