#include "ui/common/windows/window_utils.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/window_management.h"
#include "ui/common/tests/control_test_host.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowUtils, StripAccelChars)
{
    struct TCase
    {
        const char *Caption;
        bool Underscore;
        const char *Expected;
    };
    const TCase cases[] = {
        {"&File", false, "File"},
        {"Save && Exit", false, "Save & Exit"},
        {"&", false, ""},
        {"&", true, "_"},
        {"End&", true, "End_"},
        {"End&", false, "End"},
        {"a&&&b", false, "a&b"},
        {"", true, ""},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(StripAccelChars(QString::fromLatin1(c.Caption), c.Underscore),
                  QString::fromLatin1(c.Expected))
            << c.Caption << " " << c.Underscore;
    }
}

TEST(WindowUtils, ShiftStateToMouseKeys)
{
    EXPECT_EQ(ShiftStateToMouseKeys(TShiftState{ssAlt, ssDouble}), 0);
    EXPECT_EQ(ShiftStateToMouseKeys(TShiftState{ssShift, ssCtrl, ssLeft, ssRight, ssMiddle}),
              MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
}

TEST(WindowUtils, DragThresholdIsStrict)
{
    const Integer threshold = Mouse->DragThreshold();
    const TPoint press{50, 50};
    EXPECT_TRUE(IsWithinDragThreshold(press, 50 + threshold - 1, 50 - threshold + 1));
    EXPECT_FALSE(IsWithinDragThreshold(press, 50 + threshold, 50));
    EXPECT_FALSE(IsWithinDragThreshold(press, 50, 50 - threshold));
}

TEST(WindowUtils, WindowRelations)
{
    TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
    auto *child = new TCustomControl(host.get());
    child->SetParent(host.get());
    child->SetBounds(10, 10, 50, 50);
    host->Show();
    HWND top = host->Handle();
    HWND inner = child->Handle();

    EXPECT_FALSE(IsAncestorWindow(top, top));
    EXPECT_TRUE(IsAncestorWindow(top, inner));
    EXPECT_FALSE(IsAncestorWindow(nullptr, inner));
    EXPECT_TRUE(IsSameOrChildWindow(top, top));
    EXPECT_TRUE(IsSameOrChildWindow(top, inner));
    EXPECT_FALSE(IsSameOrChildWindow(inner, top));
    EXPECT_EQ(FindNonChildAncestor(inner), top);

    TRect r{1, 2, 3, 4};
    MapRectToWindow(inner, inner, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
    MapRectToWindow(inner, nullptr, r);
    EXPECT_EQ(r, (TRect{111, 112, 113, 114}));

    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{120, 120}), inner);
    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{105, 105}), top);
    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{5000, 5000}), nullptr);

    EnableWindow(top, 0);
    EXPECT_TRUE(IsWindowEnabled(inner));
    EXPECT_FALSE(IsWindowEnabledDeep(inner));
    std::vector<HWND> disabled;
    DisableWindowAndRemember(disabled, top);
    DisableWindowAndRemember(disabled, inner);
    EXPECT_EQ(disabled, std::vector<HWND>{inner});
    EnableRememberedWindows(&disabled);
    EXPECT_TRUE(IsWindowEnabled(inner));
}

TEST(WindowUtils, RemovePendingMessagesPutsQuitBack)
{
    TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
    HWND window = host->Handle();
    constexpr UINT First = WM_APP + 1;

    PostMessage(window, First, 1, 0);
    PostMessage(window, First, 2, 0);
    EXPECT_TRUE(RemovePendingMessages(window, First, First, false));
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, window, First, First, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 2u);

    PostQuitMessage(7);
    EXPECT_TRUE(RemovePendingMessages(window, First, First, true));
    EXPECT_FALSE(RemovePendingMessages(window, First, First, true));
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
