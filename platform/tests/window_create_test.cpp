#include "platform/tests/window_recorder.h"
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

} // namespace
