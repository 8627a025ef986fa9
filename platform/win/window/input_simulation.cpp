#include "platform/win/window/input_simulation.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/internal/input_tracking.h"
#include "platform/win/window/internal/qt_keys.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/keyboard_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <memory>

using window_internal::KeyDown;
using window_internal::TVisualWindow;

namespace {

QWidget *WidgetOf(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr ? w->Widget() : nullptr;
}

void Deliver(QWidget *widget, std::unique_ptr<QEvent> event, TInputDelivery delivery)
{
    if (delivery == TInputDelivery::Post) {
        QCoreApplication::postEvent(widget, event.release());
    } else {
        QApplication::sendEvent(widget, event.get());
    }
}

Qt::MouseButtons HeldButtons()
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, KeyDown(VK_LBUTTON));
    buttons.setFlag(Qt::RightButton, KeyDown(VK_RBUTTON));
    buttons.setFlag(Qt::MiddleButton, KeyDown(VK_MBUTTON));
    return buttons;
}

Qt::KeyboardModifiers ModifiersOf(WPARAM keys)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (keys & MK_SHIFT) != 0);
    modifiers.setFlag(Qt::ControlModifier, (keys & MK_CONTROL) != 0);
    modifiers.setFlag(Qt::AltModifier, KeyDown(VK_MENU));
    return modifiers;
}

struct TMouseAction
{
    QEvent::Type Type = QEvent::MouseMove;
    Qt::MouseButton Button = Qt::NoButton;
};

bool ActionOf(UINT message, TMouseAction &action)
{
    switch (message) {
    case WM_MOUSEMOVE:
        action = {QEvent::MouseMove, Qt::NoButton};
        return true;
    case WM_LBUTTONDOWN:
        action = {QEvent::MouseButtonPress, Qt::LeftButton};
        return true;
    case WM_LBUTTONUP:
        action = {QEvent::MouseButtonRelease, Qt::LeftButton};
        return true;
    case WM_LBUTTONDBLCLK:
        action = {QEvent::MouseButtonDblClick, Qt::LeftButton};
        return true;
    case WM_RBUTTONDOWN:
        action = {QEvent::MouseButtonPress, Qt::RightButton};
        return true;
    case WM_RBUTTONUP:
        action = {QEvent::MouseButtonRelease, Qt::RightButton};
        return true;
    case WM_RBUTTONDBLCLK:
        action = {QEvent::MouseButtonDblClick, Qt::RightButton};
        return true;
    case WM_MBUTTONDOWN:
        action = {QEvent::MouseButtonPress, Qt::MiddleButton};
        return true;
    case WM_MBUTTONUP:
        action = {QEvent::MouseButtonRelease, Qt::MiddleButton};
        return true;
    case WM_MBUTTONDBLCLK:
        action = {QEvent::MouseButtonDblClick, Qt::MiddleButton};
        return true;
    default:
        return false;
    }
}

} // namespace

bool SimulateMouse(
    HWND window, UINT message, TPoint clientPoint, WPARAM keys, TInputDelivery delivery)
{
    TVisualWindow *w = TVisualWindow::From(window);
    QWidget *widget = WidgetOf(window);
    TMouseAction action;
    if (widget == nullptr || !ActionOf(message, action)) {
        return false;
    }
    const QPointF local(clientPoint.X + w->Insets.Left, clientPoint.Y + w->Insets.Top);
    const TPoint origin = w->ClientScreenOrigin();
    const QPointF global(origin.X + clientPoint.X, origin.Y + clientPoint.Y);
    Qt::MouseButtons buttons = HeldButtons();
    if (action.Type == QEvent::MouseButtonPress || action.Type == QEvent::MouseButtonDblClick) {
        buttons |= action.Button;
    } else if (action.Type == QEvent::MouseButtonRelease) {
        buttons &= ~Qt::MouseButtons(action.Button);
    }
    auto event = std::make_unique<QMouseEvent>(
        action.Type, local, local, global, action.Button, buttons, ModifiersOf(keys));
    Deliver(widget, std::move(event), delivery);
    return true;
}

bool SimulateMouseWheel(
    HWND window, TPoint clientPoint, Integer delta, WPARAM keys, TInputDelivery delivery)
{
    TVisualWindow *w = TVisualWindow::From(window);
    QWidget *widget = WidgetOf(window);
    if (widget == nullptr) {
        return false;
    }
    const QPointF local(clientPoint.X + w->Insets.Left, clientPoint.Y + w->Insets.Top);
    const TPoint origin = w->ClientScreenOrigin();
    const QPointF global(origin.X + clientPoint.X, origin.Y + clientPoint.Y);
    auto event = std::make_unique<QWheelEvent>(local,
                                               global,
                                               QPoint(),
                                               QPoint(0, delta),
                                               HeldButtons(),
                                               ModifiersOf(keys),
                                               Qt::NoScrollPhase,
                                               false);
    Deliver(widget, std::move(event), delivery);
    return true;
}

bool SimulateMouseLeave(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || w->Root()->Widget() == nullptr) {
        return false;
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->Root()->Widget(), &leave);
    return true;
}

bool SimulateKey(HWND window, Word virtualKey, bool down, TInputDelivery delivery)
{
    QWidget *widget = WidgetOf(window);
    bool keypad = false;
    const int qtKey = window_internal::QtKeyFromVirtualKey(virtualKey, &keypad);
    if (widget == nullptr || qtKey == 0) {
        return false;
    }
    // The modifiers as they are once this key has gone down or up.
    const auto held = [&](Word key) { return key == virtualKey ? down : KeyDown(key); };
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held(VK_SHIFT));
    modifiers.setFlag(Qt::ControlModifier, held(VK_CONTROL));
    modifiers.setFlag(Qt::AltModifier, held(VK_MENU));
    modifiers.setFlag(Qt::KeypadModifier, keypad);
    QString text;
    if (down) {
        Byte state[256];
        GetKeyboardState(state);
        Word character = 0;
        if (ToAscii(virtualKey, MapVirtualKey(virtualKey, MAPVK_VK_TO_VSC), state, &character, 0)
            == 1) {
            text = QString(QChar(character));
        }
    }
    auto event = std::make_unique<QKeyEvent>(
        down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text);
    Deliver(widget, std::move(event), delivery);
    return true;
}

bool SimulateKeyPress(HWND window, Word virtualKey, TInputDelivery delivery)
{
    return SimulateKey(window, virtualKey, true, delivery)
           && SimulateKey(window, virtualKey, false, delivery);
}
