#include "ui/graphics/components/hotkey_edit.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_painting.h"

TUiHotKeyEdit::TUiHotKeyEdit(TComponent *AOwner)
    : THotKey(AOwner)
    , FFrameCanvas(new TCanvas)
{
    SetBounds(Left(), Top(), Width(), 21);
}

TUiHotKeyEdit::~TUiHotKeyEdit()
{
    if (FFrameController != nullptr) {
        FFrameController->DetachControl(this);
    }
}

void TUiHotKeyEdit::Loaded()
{
    inherited::Loaded();
    ApplyStateColor();
    TrackStateChanged(false, false);
}

void TUiHotKeyEdit::ApplyStateColor()
{
    if (IsLoading()) {
        return;
    }
    FColorBusy = true;
    if (!Enabled()) {
        SetColor(FDisabledColor);
    } else if (HandleAllocated() && Focused()) {
        SetColor(FFocusColor);
    } else {
        SetColor(FPlainColor);
    }
    FColorBusy = false;
}

void TUiHotKeyEdit::TrackStateChanged(bool FromMouse, bool State)
{
    if (FromMouse) {
        FMouseInside = State;
    }
    if (FFrameHotTrack) {
        RepaintFrame();
    }
    ApplyStateColor();
}

void TUiHotKeyEdit::RepaintFrame()
{
    if (HandleAllocated()) {
        InvalidateNonClientFrame(Handle(), ClientRect());
    }
}

bool TUiHotKeyEdit::UsesThemedFrame() const
{
    return FFramingPreference == fpXPThemes && IsThemeActive() != 0;
}

void TUiHotKeyEdit::SetDisabledColor(TColor Value)
{
    FDisabledColor = Value;
    if (!Enabled()) {
        ApplyStateColor();
    }
}

void TUiHotKeyEdit::SetFocusColor(TColor Value)
{
    FFocusColor = Value;
    if (HandleAllocated() && Focused()) {
        ApplyStateColor();
    }
}

void TUiHotKeyEdit::SetFrameColor(TColor Value)
{
    if (FFrameColor != Value) {
        FFrameColor = Value;
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameHotColor(TColor Value)
{
    if (FFrameHotColor != Value) {
        FFrameHotColor = Value;
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameHotStyle(TFrameStyle Value)
{
    if (FFrameHotStyle != Value) {
        FFrameHotStyle = Value;
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameSides(TSides Value)
{
    if (!(FFrameSides == Value)) {
        FFrameSides = Value;
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameStyle(TFrameStyle Value)
{
    if (FFrameStyle != Value) {
        FFrameStyle = Value;
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameHotTrack(bool Value)
{
    if (FFrameHotTrack == Value) {
        return;
    }
    FFrameHotTrack = Value;
    if (Value) {
        SetFrameVisible(true);
        if (!IsLoading()) {
            SetFrameSides(AllSides);
        }
    }
    RepaintFrame();
    Invalidate();
}

void TUiHotKeyEdit::SetFrameVisible(bool Value)
{
    if (FFrameVisible == Value) {
        return;
    }
    FFrameVisible = Value;
    // The border the frame is painted into comes with the window's three-dimensional edge.
    if (HandleAllocated()) {
        RecreateWnd();
    }
}

void TUiHotKeyEdit::SetFramingPreference(TFramingPreference Value)
{
    if (FFramingPreference == Value) {
        return;
    }
    FFramingPreference = Value;
    if (Value == fpCustomFraming) {
        RepaintFrame();
    }
}

void TUiHotKeyEdit::SetFrameController(TUiFrameController *Value)
{
    if (FFrameController == Value) {
        return;
    }
    if (FFrameController != nullptr) {
        FFrameController->DetachControl(this);
        FFrameController->RemoveFreeNotification(this);
    }
    FFrameController = Value;
    if (FFrameController != nullptr) {
        FFrameController->AttachControl(this);
        FFrameController->FreeNotification(this);
    }
}

void TUiHotKeyEdit::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFrameController) {
        FFrameController = nullptr;
    }
}

void TUiHotKeyEdit::TakeFrameProperty(TUiFrameControllerProperty Member,
                                      const TUiFrameController &Controller)
{
    switch (Member) {
    case fcpColor:
        SetColor(Controller.Color());
        break;
    case fcpParentColor:
        SetParentColor(Controller.ParentColor());
        break;
    case fcpFocusColor:
        SetFocusColor(Controller.FocusColor());
        break;
    case fcpDisabledColor:
        SetDisabledColor(Controller.DisabledColor());
        break;
    case fcpFrameColor:
        SetFrameColor(Controller.FrameColor());
        break;
    case fcpFrameHotColor:
        SetFrameHotColor(Controller.FrameHotColor());
        break;
    case fcpFrameHotTrack:
        SetFrameHotTrack(Controller.FrameHotTrack());
        break;
    case fcpFrameHotStyle:
        SetFrameHotStyle(Controller.FrameHotStyle());
        break;
    case fcpFrameSides:
        SetFrameSides(Controller.FrameSides());
        break;
    case fcpFrameStyle:
        SetFrameStyle(Controller.FrameStyle());
        break;
    case fcpFrameVisible:
        SetFrameVisible(Controller.FrameVisible());
        break;
    case fcpFramingPreference:
        SetFramingPreference(Controller.FramingPreference());
        break;
    default:
        // Read-only colours and flat buttons are not properties of this field.
        break;
    }
}

bool TUiHotKeyEdit::Governed(TUiFrameControllerProperty Member) const
{
    return FFrameController != nullptr && FNotifications.Contains(Member);
}

bool TUiHotKeyEdit::IsColorStored() const
{
    return !Governed(fcpColor) && Enabled();
}

bool TUiHotKeyEdit::IsFramePropertyStored(TUiFrameControllerProperty Member) const
{
    if (Member == fcpFocusColor) {
        // A focus colour that shows as the field's own colour is what the field starts with.
        return !Governed(Member) && ColorToRGB(FFocusColor) != ColorToRGB(Color());
    }
    return !Governed(Member);
}

void TUiHotKeyEdit::CreateParams(TCreateParams &Params)
{
    inherited::CreateParams(Params);
    if (FFrameVisible) {
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TUiHotKeyEdit::ColorChangedFromOutside()
{
    if (!FColorBusy) {
        if (FFocusColor == FPlainColor) {
            FFocusColor = Color();
        }
        FPlainColor = Color();
    }
}

void TUiHotKeyEdit::PaintOwnFrame()
{
    HDC dc = GetWindowDC(Handle());
    if (dc == nullptr) {
        return;
    }
    FFrameCanvas->SetHandle(dc);
    const bool hot = FFrameHotTrack && ((HandleAllocated() && Focused()) || FMouseInside);
    TFinallyScope done([&] {
        FFrameCanvas->SetHandle(nullptr);
        ReleaseDC(Handle(), dc);
    });
    PaintFrame(FFrameCanvas.get(),
               Width(),
               Height(),
               false,
               FFrameSides,
               hot ? FFrameHotColor : FFrameColor,
               Color(),
               hot ? FFrameHotStyle : FFrameStyle);
}

void TUiHotKeyEdit::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
        TrackStateChanged(false, true);
        inherited::Dispatch(Message);
        return;
    case WM_KILLFOCUS:
        inherited::Dispatch(Message);
        TrackStateChanged(false, false);
        return;
    case CM_MOUSEENTER:
        inherited::Dispatch(Message);
        TrackStateChanged(true, true);
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        TrackStateChanged(true, false);
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        ApplyStateColor();
        return;
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        ColorChangedFromOutside();
        break;
    case CM_PARENTCOLORCHANGED:
        inherited::Dispatch(Message);
        if (ParentColor()) {
            ColorChangedFromOutside();
        }
        break;
    case WM_SIZE:
        inherited::Dispatch(Message);
        break;
    case WM_NCPAINT:
        inherited::Dispatch(Message);
        if (FFrameVisible && !UsesThemedFrame()) {
            PaintOwnFrame();
            Message.Result = 0;
        }
        return;
    default:
        inherited::Dispatch(Message);
        return;
    }
    if (FFrameVisible && !UsesThemedFrame()) {
        RepaintFrame();
    }
}
