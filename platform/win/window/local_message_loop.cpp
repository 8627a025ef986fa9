#include "platform/win/window/local_message_loop.h"

#include "platform/win/message_queue.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window_core.h"

namespace {

thread_local Integer t_runningLoops = 0;

} // namespace

TLocalMessageLoop::TLocalMessageLoop(HWND CaptureWindow)
    : FCaptureWindow(CaptureWindow)
{}

bool TLocalMessageLoop::Active()
{
    return t_runningLoops > 0;
}

bool TLocalMessageLoop::CaptureHeld() const
{
    return FCaptureWindow == nullptr || GetCapture() == FCaptureWindow;
}

TLoopEnd TLocalMessageLoop::Run(const TLooker &Looker)
{
    ++t_runningLoops;
    struct TGuard
    {
        ~TGuard() { --t_runningLoops; }
    } guard;
    FEndRequested = false;
    for (;;) {
        if (FCaptureWindow != nullptr && !IsWindow(FCaptureWindow)) {
            return TLoopEnd::WindowDestroyed;
        }
        if (!CaptureHeld()) {
            return TLoopEnd::CaptureLost;
        }
        if (FCondition && !FCondition()) {
            return TLoopEnd::ConditionFailed;
        }
        MSG message;
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == -1) {
            return TLoopEnd::Failed;
        }
        if (got == 0) {
            // The quit request belongs to the outer loop.
            PostQuitMessage(static_cast<Integer>(message.wParam));
            return TLoopEnd::Quit;
        }
        const TLoopAction action = Looker ? Looker(message) : TLoopAction::Dispatch;
        if (action == TLoopAction::Dispatch || action == TLoopAction::DispatchAndEnd) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        if (action == TLoopAction::DispatchAndEnd || action == TLoopAction::SwallowAndEnd
            || FEndRequested) {
            return TLoopEnd::Ended;
        }
    }
}
