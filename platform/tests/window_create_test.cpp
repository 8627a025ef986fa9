#include "platform/tests/window_recorder.h"
#include "platform/win/window/window_geometry.h"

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
