#include "platform/fw/controls/control.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>

namespace {

/// The control without a window of its own whose parent holds the capture for it.
TControl *g_captureControl = nullptr;

constexpr char16_t SControlParentSetToSelf[] = u"A control cannot have itself as its parent";

} // namespace

TControl::TControl(TComponent *AOwner)
    : TComponent(AOwner)
    , FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks}
    , FAlive(std::make_shared<bool>(true))
    , FFont(new TFont)
{
    FWindowProc = [this](TMessage &Message) { WndProc(Message); };
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl()
{
    *FAlive = false;
    DragManager().ControlDestroyed(this);
    if (g_captureControl == this) {
        g_captureControl = nullptr;
        if (FParent != nullptr && GetCapture() == FParent->WindowHandle()) {
            ReleaseCapture();
        }
    }
    if (FParent != nullptr) {
        FParent->RemoveControl(this);
    }
}

void TControl::SetParent(TWinControl *AParent)
{
    if (FParent == AParent) {
        return;
    }
    for (TControl *p = AParent; p != nullptr; p = p->FParent) {
        if (p == this) {
            throw CreateRes<EInvalidOperation>(SControlParentSetToSelf);
        }
    }
    if (FParent != nullptr) {
        FParent->RemoveControl(this);
    }
    if (AParent != nullptr) {
        AParent->InsertControl(this);
    }
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    TControlGuard guard(this);
    RequestAlign();
    if (guard.Alive() && !IsLoading()) {
        Resize();
    }
}

TRect TControl::ClientRect() const
{
    return TRect{0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(Integer Value)
{
    SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(Integer Value)
{
    SetHeight(FHeight - ClientHeight() + Value);
}

TPoint TControl::ClientOrigin() const
{
    if (FParent == nullptr) {
        return TPoint{FLeft, FTop};
    }
    const TPoint origin = FParent->ClientOrigin();
    return TPoint{origin.X + FLeft, origin.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint &Point) const
{
    const TPoint origin = ClientOrigin();
    return TPoint{Point.X + origin.X, Point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const
{
    const TPoint origin = ClientOrigin();
    return TPoint{Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value) {
        return;
    }
    const TAlign old = FAlign;
    FAlign = Value;
    // A bar turning from a top or bottom one into a side one keeps its thickness.
    const auto horizontal = [](TAlign a) { return a == alTop || a == alBottom; };
    const auto vertical = [](TAlign a) { return a == alLeft || a == alRight; };
    if (!IsLoading()
        && ((horizontal(old) && vertical(Value)) || (vertical(old) && horizontal(Value)))) {
        SetBounds(FLeft, FTop, FHeight, FWidth);
    }
    RequestAlign();
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value) {
        return;
    }
    FVisible = Value;
    TControlGuard guard(this);
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    if (guard.Alive()) {
        RequestAlign();
    }
}

bool TControl::IsVisible() const
{
    return FVisible && (FParent == nullptr || FParent->IsVisible());
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value) {
        return;
    }
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

QString TControl::Text() const
{
    auto *self = const_cast<TControl *>(this);
    const LRESULT length = self->Perform(WM_GETTEXTLENGTH);
    QString text;
    self->Perform(WM_GETTEXT,
                  static_cast<WPARAM>(std::max<LRESULT>(length, 0) + 1),
                  reinterpret_cast<LPARAM>(&text));
    return text;
}

void TControl::SetText(const QString &Value)
{
    if (Text() == Value) {
        return;
    }
    TControlGuard guard(this);
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
    if (guard.Alive()) {
        Perform(CM_TEXTCHANGED);
    }
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value) {
        return;
    }
    FParentFont = Value;
    if (FParent != nullptr && !IsLoading()) {
        Perform(CM_PARENTFONTCHANGED);
    }
}

void TControl::FontChanged(TObject *)
{
    if (!FUpdatingParentLook) {
        FParentFont = false;
    }
    Perform(CM_FONTCHANGED);
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value) {
        return;
    }
    FColor = Value;
    if (!FUpdatingParentLook) {
        FParentColor = false;
    }
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value) {
        return;
    }
    FParentColor = Value;
    if (FParent != nullptr && !IsLoading()) {
        Perform(CM_PARENTCOLORCHANGED);
    }
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value) {
        return;
    }
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::Invalidate()
{
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque)
{
    if (!IsVisible || FParent == nullptr || !FParent->HandleAllocated()) {
        return;
    }
    const TRect rect = BoundsRect();
    InvalidateRect(
        FParent->WindowHandle(), &rect, !(IsOpaque || FParent->ControlStyle().Contains(csOpaque)));
}

void TControl::Update()
{
    if (FParent != nullptr) {
        FParent->Update();
    }
}

void TControl::Repaint()
{
    TControlGuard guard(this);
    Invalidate();
    if (guard.Alive()) {
        Update();
    }
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage message{Msg, WParam, LParam, 0};
    // A copy: the procedure may replace itself while it runs.
    const TWndMethod proc = FWindowProc;
    if (proc) {
        proc(message);
    }
    return message.Result;
}

void TControl::RequestAlign()
{
    if (FParent != nullptr) {
        FParent->AlignControl(this);
    }
}

void TControl::SetZOrder(bool TopMost)
{
    if (FParent == nullptr) {
        return;
    }
    auto &list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    if (TopMost) {
        list.push_back(this);
    } else {
        list.insert(list.begin(), this);
    }
    Invalidate();
}

void TControl::SendCancelMode(TControl *Sender)
{
    // The topmost parent tells the control that has the focus in its window tree (a form's
    // active control) that a modal action of another control begins.
    TControl *root = this;
    while (root->FParent != nullptr) {
        root = root->FParent;
    }
    auto *top = dynamic_cast<TWinControl *>(root);
    if (top == nullptr) {
        return;
    }
    TWinControl *focused = top->FocusedControl();
    if (focused != nullptr && focused != Sender) {
        focused->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
    }
}

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value)
{
    if (MouseCapture() != Value) {
        SetCaptureControl(Value ? this : nullptr);
    }
}

TComponent *TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::SetParentComponent(TComponent *Value)
{
    if (auto *parent = dynamic_cast<TWinControl *>(Value)) {
        SetParent(parent);
    }
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Placed on its parent while loading, the control could not follow the parent's look then.
    if (FParent != nullptr) {
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
    }
    RequestAlign();
}

void TControl::Click()
{
    OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}

void TControl::Resize()
{
    OnResize(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    bool handled = false;
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TControl::DoMouseEnter()
{
    OnMouseEnter(this);
}

void TControl::DoMouseLeave()
{
    OnMouseLeave(this);
}

TControl *GetCaptureControl()
{
    TWinControl *holder = FindControl(GetCapture());
    if (holder != nullptr && g_captureControl != nullptr && g_captureControl->Parent() == holder) {
        return g_captureControl;
    }
    return holder;
}

void SetCaptureControl(TControl *Control)
{
    ReleaseCapture();
    g_captureControl = nullptr;
    if (Control == nullptr) {
        return;
    }
    auto *windowed = dynamic_cast<TWinControl *>(Control);
    if (windowed == nullptr) {
        if (Control->Parent() == nullptr) {
            return;
        }
        g_captureControl = Control;
        windowed = Control->Parent();
    }
    SetCapture(windowed->Handle());
}
