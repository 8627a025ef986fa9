#include "platform/fw/stdctrls/widget_control.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>

using stdctrls_internal::THostedWidget;

TWidgetControl::TWidgetControl(TComponent *AOwner)
    : TWinControl(AOwner)
    , FHosted(std::make_unique<THostedWidget>())
{}

TWidgetControl::~TWidgetControl() = default;

THostedWidget &TWidgetControl::Hosted()
{
    if (!*FHosted) {
        FHosted->Set(CreateWidget());
        ApplyLook();
        if (HandleAllocated()) {
            FHosted->Attach(WindowHandle());
        }
    }
    return *FHosted;
}

QWidget *TWidgetControl::Widget()
{
    return Hosted().Get();
}

QWidget *TWidgetControl::ExistingWidget() const
{
    return FHosted->Get();
}

void TWidgetControl::ApplyLook()
{
    QWidget *widget = FHosted->Get();
    if (widget == nullptr) {
        return;
    }
    widget->setFont(stdctrls_internal::QtFontOf(Font()));
    QPalette palette = widget->palette();
    // The font colour and the colour are those of an enabled control: a disabled one keeps the
    // style's greyed text and face, so that it looks disabled whatever its colours.
    const QColor text = stdctrls_internal::QtColorOf(Font()->Color());
    // A control of the button face keeps the style's content colour (a check box's box), but a
    // text field's colour is its background whatever it is: one of the button face (a read-only
    // field, say) shows it.
    const bool textField = qobject_cast<QLineEdit *>(widget) != nullptr
                           || qobject_cast<QPlainTextEdit *>(widget) != nullptr;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        if (Color() != clBtnFace || textField) {
            palette.setColor(group, QPalette::Base, stdctrls_internal::QtColorOf(Color()));
        }
    }
    widget->setPalette(palette);
    widget->setEnabled(Enabled());
}

void TWidgetControl::CreateWnd()
{
    TWinControl::CreateWnd();
    Hosted().Attach(WindowHandle());
}

void TWidgetControl::DestroyWnd()
{
    FHosted->Attach(nullptr);
    TWinControl::DestroyWnd();
}

void TWidgetControl::WidgetNotify(Word) {}

void TWidgetControl::Notify(Word Code)
{
    if (FQuiet > 0) {
        return;
    }
    if (FForwarding > 0) {
        // One report per input: a click that moves and selects reports the change once.
        if (std::find(FPending.begin(), FPending.end(), Code) == FPending.end()) {
            FPending.push_back(Code);
        }
        return;
    }
    // Reported by the widget on its own: handled in the order of the window's messages.
    if (HandleAllocated()) {
        PostMessage(WindowHandle(), CN_COMMAND, MAKEWPARAM(0, Code), 0);
    }
}

bool TWidgetControl::AnswerTextQuery(TMessage &Message, const std::function<QString()> &Text)
{
    if (Message.Msg == WM_GETTEXTLENGTH) {
        Message.Result = Text().size();
        return true;
    }
    if (Message.Msg != WM_GETTEXT) {
        return false;
    }
    auto *target = reinterpret_cast<QString *>(Message.LParam);
    if (target != nullptr && Message.WParam > 0) {
        *target
            = Text().left(static_cast<qsizetype>(std::min<WPARAM>(Message.WParam - 1, 0x7FFFFFFF)));
        Message.Result = target->size();
    }
    return true;
}

QString TWidgetControl::TextOfSetText(const TMessage &Message)
{
    return Message.LParam != 0 ? *reinterpret_cast<const QString *>(Message.LParam) : QString();
}

void TWidgetControl::ReportChanges(const std::function<void()> &Change)
{
    TControlGuard guard(this);
    ++FForwarding;
    try {
        Change();
    } catch (...) {
        if (guard.Alive()) {
            --FForwarding;
        }
        throw;
    }
    if (!guard.Alive()) {
        return;
    }
    if (--FForwarding == 0) {
        FlushPending();
    }
}

void TWidgetControl::FlushPending()
{
    TControlGuard guard(this);
    while (!FPending.empty() && guard.Alive()) {
        const Word code = FPending.front();
        FPending.erase(FPending.begin());
        WidgetNotify(code);
    }
}

bool TWidgetControl::ForwardsToWidget(const TMessage &Message)
{
    const UINT msg = Message.Msg;
    return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSEWHEEL
           || msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN
           || msg == WM_SYSKEYUP;
}

bool TWidgetControl::ForwardToWidget(TMessage &Message)
{
    THostedWidget &hosted = Hosted();
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
        hosted.ForwardMouse(Message);
        return true;
    }
    if (Message.Msg == WM_MOUSEWHEEL) {
        hosted.ForwardMouse(Message);
        return true;
    }
    return hosted.ForwardKey(Message);
}

void TWidgetControl::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_SIZE:
        TWinControl::Dispatch(Message);
        if (guard.Alive() && *FHosted) {
            FHosted->Fit();
        }
        return;
    case WM_DESTROY:
        // The widget outlives the window: it is taken out before the window's widget goes.
        FHosted->Attach(nullptr);
        TWinControl::Dispatch(Message);
        return;
    case WM_SETFOCUS:
        TWinControl::Dispatch(Message);
        if (guard.Alive()) {
            Hosted().ShowFocus(true);
        }
        return;
    case WM_KILLFOCUS:
        TWinControl::Dispatch(Message);
        if (guard.Alive() && *FHosted) {
            FHosted->ShowFocus(false);
        }
        return;
    case WM_GETDLGCODE:
        Message.Result = DialogCode();
        return;
    case WM_MOUSEWHEEL:
        // The handlers of the control and its parents come first; a turn that none of them
        // took scrolls the control's own widget, as a standard control's window procedure does.
        TWinControl::Dispatch(Message);
        if (guard.Alive() && Message.Result == 0) {
            DefaultHandler(Message);
        }
        return;
    case CN_COMMAND:
        WidgetNotify(HIWORD(Message.WParam));
        return;
    case WM_COMMAND:
        // A notice that names this control's own window is the control's, as if it had come
        // from its widget.
        if (HandleAllocated() && reinterpret_cast<HWND>(Message.LParam) == WindowHandle()) {
            WidgetNotify(HIWORD(Message.WParam));
            return;
        }
        TWinControl::Dispatch(Message);
        return;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        TWinControl::Dispatch(Message);
        if (guard.Alive()) {
            ApplyLook();
        }
        return;
    default:
        TWinControl::Dispatch(Message);
        return;
    }
}

void TWidgetControl::DefaultHandler(TMessage &Message)
{
    if (!ForwardsToWidget(Message) || !HandleAllocated()) {
        TWinControl::DefaultHandler(Message);
        return;
    }
    TControlGuard guard(this);
    const bool mouse = Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MOUSEWHEEL;
    if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !Focused()
        && CanFocus() && TakesFocusOnClick()) {
        // The standard controls take the focus when they are clicked.
        ::SetFocus(WindowHandle());
        if (!guard.Alive()) {
            return;
        }
    }
    if ((Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP)
        && ::GetCapture() == WindowHandle()) {
        // A standard control lets the mouse go before it reports the click, as a button does:
        // what the click opens (a message box, a dialog) then takes the mouse.
        ::ReleaseCapture();
        if (!guard.Alive()) {
            return;
        }
    }
    bool used = false;
    ReportChanges([&] { used = ForwardToWidget(Message); });
    if (guard.Alive() && ((mouse && Message.Msg != WM_MOUSEWHEEL) || !used)) {
        // The mouse and the keys the widget left go the default way too (the context menu of a
        // right click or of the menu key). The wheel ends with the widget: the parents' handlers
        // have had it already.
        TWinControl::DefaultHandler(Message);
    }
}
