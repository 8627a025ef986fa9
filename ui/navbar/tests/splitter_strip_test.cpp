// The sizing strip under a resizable group control of the Office 2003 explorer bar shows the
// navigation pane's splitter bitmap in its middle, and no bitmap when the strip is not wider than
// the bitmap.

#include "platform/fw/graphics/bitmap.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/explorer_views.h"

namespace {

using navbar_test::NavBarFixture;

TEST_F(NavBarFixture, TheSplitterStripShowsItsBitmapOnlyWhenWiderThanIt)
{
    Bar->SetView(16);
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Top"));
    group->SetUseControl(true);
    group->Control()->SetOriginalHeight(40);
    group->OptionsGroupControl()->SetAllowControlResizing(true);
    AddGroupWithLinks(QStringLiteral("Last"), {"One"});
    auto strip = [&] {
        return static_cast<TqxNavBarExplorerBarGroupViewInfo *>(
                   Layout()->GetGroupViewInfoByGroup(group))
            ->SplitterRect;
    };
    ASSERT_FALSE(strip().IsEmpty());
    TBitmap *bitmap = NavBarNavPaneBitmap(npbSplitter);
    ASSERT_NE(bitmap, nullptr);
    const Integer bitmapWidth = bitmap->Width();
    const struct
    {
        Integer Extra; // the strip's width beyond the bitmap's
        bool Shown;
    } cases[] = {{2, true}, {0, false}, {-6, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Extra);
        Bar->SetWidth(Bar->Width() + bitmapWidth + c.Extra - strip().Width());
        const TRect rect = strip();
        ASSERT_EQ(rect.Width(), bitmapWidth + c.Extra);
        const QImage image = Paint();
        // The strip's own background is one colour along each row; the bitmap breaks a row.
        bool broken = false;
        for (Integer y = rect.Top; y < rect.Bottom; ++y) {
            const QRgb first = image.pixel(rect.Left + 1, y);
            for (Integer x = rect.Left + 1; x < rect.Right - 1; ++x) {
                broken = broken || image.pixel(x, y) != first;
            }
        }
        EXPECT_EQ(broken, c.Shown);
    }
}

} // namespace
