#include "platform/win/window/mouse_capture.h"

#include "platform/win/errors.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/internal/input_tracking.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/local_message_loop.h"

using window_internal::State;
using window_internal::TVisualWindow;

namespace {

void GrabFor(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    QWidget *widget = w != nullptr ? w->Widget() : nullptr;
    // The window system grabs only for shown widgets; the routing of our own input follows the
    // capture in any case.
    if (widget != nullptr && widget->isVisible() && !window_internal::OffscreenPlatform()) {
        widget->grabMouse();
    }
    // The cursor's shape is one for the whole screen: taking the mouse does not change it.
    window_internal::ApplyCursor(widget);
}

void ReleaseGrab(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    QWidget *widget = w != nullptr ? w->Widget() : nullptr;
    if (widget != nullptr && QWidget::mouseGrabber() == widget) {
        widget->releaseMouse();
    }
}

/// A local loop waiting for messages learns of the change from a message of its own.
void WakeLocalLoops()
{
    if (TLocalMessageLoop::Active()) {
        PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
}

} // namespace

HWND GetCapture()
{
    HWND capture = State().Capture;
    if (capture != nullptr && (!IsWindow(capture) || capture->ThreadId() != GetCurrentThreadId())) {
        return nullptr;
    }
    return capture;
}

HWND SetCapture(HWND window)
{
    if (!IsWindow(window) || window->ThreadId() != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND previous = GetCapture();
    if (previous == window) {
        return previous;
    }
    State().Capture = window;
    if (previous != nullptr) {
        ReleaseGrab(previous);
    }
    GrabFor(window);
    if (previous != nullptr) {
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    WakeLocalLoops();
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = GetCapture();
    State().Capture = nullptr;
    if (previous == nullptr) {
        return true;
    }
    ReleaseGrab(previous);
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    WakeLocalLoops();
    return true;
}

void CancelMouseCapture()
{
    if (HWND holder = GetCapture()) {
        SendMessage(holder, WM_CANCELMODE, 0, 0);
        WakeLocalLoops();
    }
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT *track)
{
    if (track == nullptr || track->cbSize < sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    TVisualWindow *w = TVisualWindow::From(track->hwndTrack);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if ((track->dwFlags & TME_QUERY) != 0) {
        track->dwFlags = w->TrackingLeave ? TME_LEAVE : 0;
        return true;
    }
    if ((track->dwFlags & TME_LEAVE) == 0) {
        return true;
    }
    if ((track->dwFlags & TME_CANCEL) != 0) {
        w->TrackingLeave = false;
        return true;
    }
    if (State().MouseWindow != w) {
        // The mouse is not over the window: it has left already.
        PostMessage(w, WM_MOUSELEAVE, 0, 0);
        return true;
    }
    w->TrackingLeave = true;
    return true;
}
