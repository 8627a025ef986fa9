#include "platform/tests/window_recorder.h"

#include "platform/win/window/window_management.h"

namespace window_test {

TRecordingWindow::TRecordingWindow(
    DWORD Style, TRect Bounds, HWND Parent, DWORD ExStyle, const QString &ClassName)
{
    CREATESTRUCT params;
    params.style = Style;
    params.dwExStyle = ExStyle;
    params.x = Bounds.Left;
    params.y = Bounds.Top;
    params.cx = Bounds.Width();
    params.cy = Bounds.Height();
    params.hwndParent = Parent;
    params.lpszClass = ClassName.isEmpty() ? QStringLiteral("TestWindow") : ClassName;
    CreateWindowWithProc(
        params, [this](TMessage &m) { WindowProc(m); }, [this](HWND h) { FHandle = h; });
    if (!IsWindow(FHandle)) {
        FHandle = nullptr;
    }
}

TRecordingWindow::~TRecordingWindow()
{
    if (IsWindow(FHandle)) {
        OnMessage = nullptr;
        DestroyWindow(FHandle);
    }
}

std::vector<UINT> TRecordingWindow::Numbers() const
{
    std::vector<UINT> numbers;
    for (const TRecordedMessage &m : FLog) {
        numbers.push_back(m.Msg);
    }
    return numbers;
}

const TRecordedMessage *TRecordingWindow::Find(UINT Msg) const
{
    for (const TRecordedMessage &m : FLog) {
        if (m.Msg == Msg) {
            return &m;
        }
    }
    return nullptr;
}

void TRecordingWindow::WindowProc(TMessage &Message)
{
    if (FWatched.empty() || FWatched.count(Message.Msg) != 0) {
        FLog.push_back(TRecordedMessage{Message.Msg, Message.WParam, Message.LParam});
    }
    bool handled = false;
    // A copy: the handler may replace itself or destroy the window and this object.
    if (const auto handler = OnMessage) {
        HWND self = FHandle;
        handler(Message, handled);
        if (!IsWindow(self)) {
            return;
        }
    }
    if (!handled) {
        Message.Result
            = CallWindowProc(TWndMethod(), FHandle, Message.Msg, Message.WParam, Message.LParam);
    }
}

} // namespace window_test
