#pragma once

// Standard controls show a Qt widget inside their window: the widget is the control's look and
// keeps its content (text, items, position), while all input reaches the control's window
// first as messages. The widget takes neither the keyboard focus nor the mouse; what the
// control's handlers leave of a key or mouse message is fed to it afterwards as the event it
// stands for (the default processing of the control's window class), straight to the widget
// part it concerns, so nothing passes the application's event filter or the hooks twice.
//
// The widget belongs to the control and outlives the window, which may be destroyed and made
// again: it is placed into each new window and taken out before the window goes.

#include "platform/win/messages.h"

class TFont;

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace stdctrls_internal {

/// A scroll area of ours whose viewport's events can be handed to it (Qt hands them over through
/// an event filter, which direct delivery passes by).
class TViewportHost
{
public:
    virtual ~TViewportHost() = default;
    virtual QWidget *ViewportWidget() const = 0;
    virtual bool DeliverViewportEvent(QEvent *Event) = 0;
};

/// A scroll-area widget class made a viewport host.
template<class TArea>
class TViewportArea
    : public TArea
    , public TViewportHost
{
public:
    using TArea::TArea;
    QWidget *ViewportWidget() const override { return TArea::viewport(); }
    bool DeliverViewportEvent(QEvent *Event) override { return TArea::viewportEvent(Event); }
};

/// A control's widget with its placement in the control's window.
class THostedWidget
{
public:
    THostedWidget() = default;
    ~THostedWidget();
    THostedWidget(const THostedWidget &) = delete;
    THostedWidget &operator=(const THostedWidget &) = delete;

    /// Takes Widget over (it is deleted with this object). Focus and mouse are turned off for
    /// it and its parts.
    void Set(QWidget *Widget);
    QWidget *Get() const { return FWidget.data(); }
    explicit operator bool() const { return !FWidget.isNull(); }

    /// Puts the widget over the client area of Window (shown) or takes it out (null).
    void Attach(HWND Window);
    /// Follows the window's client area after a size change.
    void Fit();
    HWND Window() const { return FWindow; }

    /// Feeds the rest of a mouse message (client coordinates) to the widget part under the
    /// point, or to the part that took the press while a button is held. The viewport of a
    /// scroll area made as a TViewportHost gets it through the area's viewport handling.
    void ForwardMouse(const TMessage &Message);
    /// Feeds a key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) to the widget as a key event. For
    /// key downs only keys that type no character are passed (their characters follow as
    /// WM_CHAR). True when the widget took the event.
    bool ForwardKey(const TMessage &Message, QWidget *Target = nullptr);

    /// Tells the widget that the control gained or lost the focus (caret and selection look).
    void ShowFocus(bool Focused);

private:
    void Disarm(QWidget *Widget);

    QPointer<QWidget> FWidget;
    QPointer<QWidget> FMouseGrab;
    HWND FWindow = nullptr;
};

/// A colour as widgets draw it (system colours resolved).
QColor QtColorOf(TColor Color);
/// The Qt font of a framework font.
QFont QtFontOf(TFont *Font);

/// Sends an event to a widget without passing the application's event filter.
bool DeliverDirect(QWidget *Widget, QEvent *Event);

/// The Qt key of a virtual key for the keys controls pass on; 0 for others.
int QtKeyOf(Word VirtualKey);
/// The modifiers held now (from the keyboard state).
Qt::KeyboardModifiers HeldModifiers();

} // namespace stdctrls_internal
