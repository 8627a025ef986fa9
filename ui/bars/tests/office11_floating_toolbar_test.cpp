// A floating toolbar of the main window in the Office 2003 look: its client area runs the bar
// gradient from top to bottom, under its idle buttons and its separators alike.

#include "main_window_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

using Office11FloatingToolbarTest = TMainWindowFixture;

TEST_F(Office11FloatingToolbarTest, ItsClientAreaRunsTheBarGradientFromTopToBottom)
{
    EffectBar->ItemLinks()->Links(1)->SetBeginGroup(true);
    EffectBar->SetDockingStyle(dsNone);
    TqxBarControl *window = EffectBar->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsDocked());
    ASSERT_EQ(window->ViewInfo()->GetSeparatorCount(), 1);
    const TRect separator = window->ViewInfo()->Separator(0).Bounds;
    const TRect client{0, 0, window->ClientWidth(), window->ClientHeight()};
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const auto expected = [&](Integer Y) {
        return COLORREF(ColorToRGB(
            GetGradientColorAt(client, Y, c.Office11BarColor1, c.Office11BarColor2, false)));
    };
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(window->Handle());
    // Down the buttons' left edge, and in the separator's margins above and below its lines.
    const Integer middle = (separator.Left + separator.Right) / 2;
    const TPoint points[] = {{1, 0},
                             {1, client.Bottom / 2},
                             {1, client.Bottom - 1},
                             {middle, separator.Top},
                             {middle, separator.Bottom - 1}};
    for (const TPoint &p : points) {
        EXPECT_EQ(GetPixel(dc, p.X, p.Y), expected(p.Y)) << p.X << "," << p.Y;
    }
    ReleaseDC(window->Handle(), dc);
    EXPECT_NE(expected(0), expected(client.Bottom - 1));
}

} // namespace
