#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using window_test::TRecordingWindow;

namespace {

TEST(WindowCreate, SendsTheCreationMessagesInOrder)
{
    TRecordingWindow window(WS_POPUP, Bounds(10, 20, 100, 50));
    ASSERT_TRUE(window.Alive());
    EXPECT_EQ(window.Numbers(),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
}

} // namespace

namespace {

QString TitleOfTopLevelNamed(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == title) {
            return widget->windowTitle();
        }
    }
    return QString();
}

TEST(WindowCreate, ATopLevelWindowIsTitledWithItsNameFromTheStart)
{
    // Dialogs are made with their caption as the window's name and never sent WM_SETTEXT;
    // the window system must show that name, not the program's.
    CREATESTRUCT params;
    params.style = WS_POPUP | WS_CAPTION;
    params.cx = 100;
    params.cy = 50;
    params.lpszClass = QStringLiteral("TestWindow");
    params.lpszName = QStringLiteral("Named at creation");
    HWND window = nullptr;
    CreateWindowWithProc(params, nullptr, [&](HWND h) { window = h; });
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(TitleOfTopLevelNamed(QStringLiteral("Named at creation")),
              QStringLiteral("Named at creation"));
    DestroyWindow(window);
}

// The window manager draws the frame of a captioned top-level window with the buttons its styles
// name and no others: a dialog without a minimize box offers no minimize, whatever kind of window
// the window manager takes it for.
TEST(WindowCreate, TheWindowManagersFrameOffersOnlyTheButtonsTheStylesName)
{
    constexpr Qt::WindowFlags kButtons
        = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    struct TCase
    {
        DWORD Style;
        DWORD ExStyle;
        Qt::WindowFlags Buttons;
    };
    const TCase cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, kButtons},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, Qt::WindowCloseButtonHint},
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
         0,
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint},
        {WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_EX_TOOLWINDOW, Qt::WindowCloseButtonHint},
        // Without a system menu there is no close box, and no other box either.
        {WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Style);
        window_test::TRecordingWindow window(c.Style, Bounds(0, 0, 200, 100), nullptr, c.ExStyle);
        const QWidget *widget = framework_bridge::WidgetOfWindow(window.Handle());
        ASSERT_NE(widget, nullptr);
        const Qt::WindowFlags flags = widget->windowFlags();
        // Told exactly, not left to the window manager's defaults.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(flags & kButtons, c.Buttons);
        // A style change that takes the boxes away takes them from the frame too.
        SetWindowLong(window.Handle(),
                      GWL_STYLE,
                      GetWindowLong(window.Handle(), GWL_STYLE)
                          & ~LONG(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        EXPECT_EQ(widget->windowFlags() & kButtons, c.Buttons & Qt::WindowCloseButtonHint);
    }
}

} // namespace
