// A window framed by the window manager takes its size limits from WM_GETMINMAXINFO: the
// widget's minimum and maximum size carry them to the window manager, and sizes asked of the
// window keep within them. A frame without a sizing border or a maximize box keeps the size the
// program gives it.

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

TEST(WindowSizeLimits, AFrameWithoutSizingBorderOrMaximizeBoxKeepsTheProgramsSize)
{
    const QSize any(0, 0);
    const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    struct TCase
    {
        const char *What;
        DWORD Style;
        bool Fixed;
    };
    const TCase cases[] = {
        {"a dialog's frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, true},
        {"a single border", WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, true},
        {"a maximize box", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, false},
        {"a sizing border", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, false},
        // The program draws a frameless window's edges itself; the window manager sizes nothing.
        {"no caption", WS_POPUP | WS_BORDER, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TRecordingWindow window(c.Style, Bounds(40, 40, 200, 150));
        ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
        QWidget *widget = framework_bridge::WidgetOfWindow(window.Handle());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->minimumSize(), c.Fixed ? QSize(200, 150) : any);
        EXPECT_EQ(widget->maximumSize(), c.Fixed ? QSize(200, 150) : unlimited);
        if (!c.Fixed) {
            continue;
        }
        // The program resizes it; the window manager cannot.
        SetWindowPos(window.Handle(), nullptr, 0, 0, 260, 170, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(widget->size(), QSize(260, 170));
        EXPECT_EQ(widget->minimumSize(), QSize(260, 170));
        EXPECT_EQ(widget->maximumSize(), QSize(260, 170));
        widget->resize(300, 100);
        TRect rect;
        GetWindowRect(window.Handle(), &rect);
        EXPECT_EQ(rect.Width(), 260);
        EXPECT_EQ(rect.Height(), 170);
        // A sizing border that comes lets the window manager size it again.
        SetWindowLong(
            window.Handle(), GWL_STYLE, GetWindowLong(window.Handle(), GWL_STYLE) | WS_THICKFRAME);
        EXPECT_EQ(widget->minimumSize(), any);
        EXPECT_EQ(widget->maximumSize(), unlimited);
    }
}

} // namespace
