// A window framed by the window manager takes its size limits from WM_GETMINMAXINFO: the
// widget's minimum and maximum size carry them to the window manager, and sizes asked of the
// window keep within them.

#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QWidget>

#include <gtest/gtest.h>

using window_test::TRecordingWindow;

namespace {

TEST(WindowSizeLimits, AFramedWindowKeepsTheSizesItAllows)
{
    TRecordingWindow window(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, Bounds(40, 40, 200, 150));
    window.OnMessage = [](TMessage &Message, bool &Handled) {
        if (Message.Msg == WM_GETMINMAXINFO) {
            auto *info = reinterpret_cast<MINMAXINFO *>(Message.LParam);
            info->ptMinTrackSize = TPoint{200, 120};
            info->ptMaxTrackSize.X = 200;
            Handled = true;
        }
    };
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    QWidget *widget = framework_bridge::WidgetOfWindow(window.Handle());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->minimumSize(), QSize(200, 120));
    EXPECT_EQ(widget->maximumWidth(), 200);

    // The window manager's resizing, as the widget gets it.
    widget->resize(260, 90);
    TRect rect;
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect.Width(), 200);
    EXPECT_EQ(rect.Height(), 120);
    widget->resize(260, 300);
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect.Width(), 200);
    EXPECT_EQ(rect.Height(), 300);
}

TEST(WindowSizeLimits, WithoutAnAnswerAnySizeGoes)
{
    TRecordingWindow window(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, Bounds(40, 40, 200, 150));
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    QWidget *widget = framework_bridge::WidgetOfWindow(window.Handle());
    ASSERT_NE(widget, nullptr);
    widget->resize(30, 20);
    TRect rect;
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect.Width(), 30);
    EXPECT_EQ(rect.Height(), 20);
}

} // namespace
