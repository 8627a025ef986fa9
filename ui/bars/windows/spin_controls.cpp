/*
 * Turns presses, keys and wheel turns into steps of a spin item without owning a window: the host
 * supplies the inner window, the part under the pointer and the step itself. The state is the
 * active part and the id of the one running timer, which is non-zero only for a press held by the
 * mouse. Such a press takes the capture, steps once and starts the timer; releasing the button or
 * losing the capture ends it.
 */
#include "ui/bars/windows/spin_controls.h"

#include "platform/win/timers.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"

#include <algorithm>

TqxBarSpinButtons::TqxBarSpinButtons(IqxBarSpinButtonHost *AHost)
    : FHost(AHost)
    , FAlive(std::make_shared<bool>(true))
{}

TqxBarSpinButtons::~TqxBarSpinButtons()
{
    *FAlive = false;
    KillRepeatTimer();
}

TqxBarSpinEditButton TqxBarSpinButtons::GetButtonKind() const
{
    switch (FActiveButton) {
    case UpButtonPart:
        return sbUp;
    case DownButtonPart:
        return sbDown;
    default:
        return sbNone;
    }
}

bool TqxBarSpinButtons::IsButtonActive() const
{
    return FActiveButton == UpButtonPart || FActiveButton == DownButtonPart;
}

// Takes any part number: part 2, say, is stored too, and IsButtonActive then reads false. A change
// repaints, but the read-only reset to -1 does not.
void TqxBarSpinButtons::SetActiveButton(Integer APart)
{
    if (FHost->SpinReadOnly()) {
        FActiveButton = -1;
        return;
    }
    if (FActiveButton != APart) {
        FActiveButton = APart;
        FHost->RepaintSpinButtons();
    }
}

void TqxBarSpinButtons::StartTimer(UINT_PTR AId, UINT AInterval)
{
    KillRepeatTimer();
    FRepeatTimer = SetTimer(FHost->SpinInnerWindow(), AId, AInterval, nullptr);
}

void TqxBarSpinButtons::KillRepeatTimer()
{
    if (FRepeatTimer != 0) {
        KillTimer(FHost->SpinInnerWindow(), FRepeatTimer);
        FRepeatTimer = 0;
    }
}

void TqxBarSpinButtons::StopButton()
{
    HWND inner = FHost->SpinInnerWindow();
    // The null test matters because GetCapture also returns null when nothing is captured.
    // ReleaseCapture sends WM_CAPTURECHANGED at once, so this method can run again inside the
    // call; the steps below then find nothing left to do.
    if (inner != nullptr && GetCapture() == inner) {
        ReleaseCapture();
    }
    SetActiveButton(-1);
    KillRepeatTimer();
}

void TqxBarSpinButtons::FocusLeaving()
{
    if (IsButtonActive()) {
        StopButton();
    }
}

bool TqxBarSpinButtons::KeyDown(bool AUp)
{
    if (FRepeatTimer != 0) {
        return false;
    }
    SetActiveButton(AUp ? UpButtonPart : DownButtonPart);
    FHost->SpinButtonClick(AUp ? sbUp : sbDown);
    return true;
}

void TqxBarSpinButtons::KeyUp()
{
    if (FRepeatTimer == 0) {
        SetActiveButton(-1);
    }
}

bool TqxBarSpinButtons::HandleMessage(const TMessage &Message)
{
    // This copy keeps the flag readable after a step has destroyed the object; from then on no
    // member may be touched.
    const std::shared_ptr<bool> alive = FAlive;
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
        if (IsButtonActive()) {
            break;
        }
        SetActiveButton(FHost->SpinHotPart());
        if (!IsButtonActive()) {
            break;
        }
        HWND inner = FHost->SpinInnerWindow();
        SetCapture(inner);
        FHost->SpinButtonClick(GetButtonKind());
        // The step's handlers may have freed the control or taken the capture away.
        if (*alive && GetCapture() == inner) {
            const UINT doubleClick = GetDoubleClickTime();
            // The first timer only switches to the 100 ms one and makes no step, so with a
            // double-click time of 500 ms the second step comes after about 400 + 100 = 500 ms.
            StartTimer(FirstRepeatTimer, doubleClick > 100 ? doubleClick - 100 : 0);
        }
        break;
    }
    case WM_TIMER:
        if (Message.WParam == FirstRepeatTimer && FRepeatTimer == FirstRepeatTimer) {
            StartTimer(RepeatTimer, RepeatInterval);
        } else if (Message.WParam == RepeatTimer && FRepeatTimer == RepeatTimer
                   && IsButtonActive()) {
            FHost->SpinButtonClick(GetButtonKind());
        }
        break;
    case WM_MOUSEMOVE:
        if (FRepeatTimer != 0) {
            // Off the pressed button the repeat pauses; back on it, it goes on.
            SetActiveButton(FHost->SpinHotPart());
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (FRepeatTimer != 0) {
            StopButton();
        }
        break;
    case WM_MOUSEWHEEL:
        if (!FHost->SpinReadOnly()) {
            // The cast brings back the sign: a high word of 65416 is -120 and steps down. One
            // message makes one step, whatever the size of delta.
            const auto delta = static_cast<std::int16_t>(HIWORD(Message.WParam));
            FHost->SpinButtonClick(delta < 1 ? sbDown : sbUp);
        }
        break;
    default:
        break;
    }
    return *alive;
}
