#include "ui/common/painters/radio_images.h"

#include "platform/win/gdi/edges.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/lookandfeel/palette_listener.h"
#include "ui/common/painters/painter_resources.h"
#include "ui/common/painters/painter_unit.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/row_marker_images.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Back = RGB(255, 0, 0);

TEST(RadioImages, Keys)
{
    using L = TqcRadioButtonImageList;
    EXPECT_EQ(L::ImageKey(cesNormal, false, lfFlat, false, false), 0);
    EXPECT_EQ(L::ImageKey(cesDisabled, true, lfOffice11, true, true), 127);
    EXPECT_EQ(L::ImageKey(cesHot, true, lfStandard, false, true), 1 + 4 + 8 + 64);
    // The default state has no image of its own and shows the normal one.
    EXPECT_EQ(L::ImageKey(cesDefault, false, lfUltraFlat, false, false),
              L::ImageKey(cesNormal, false, lfUltraFlat, false, false));
}

TEST(RadioImages, PatternFollowsThePlatformButton)
{
    auto *images = GetRadioButtonImageList();
    ASSERT_NE(images, nullptr);
    const TSize size = images->GetImageSize();
    ASSERT_GT(size.cx, 4);
    ASSERT_GT(size.cy, 4);
    EXPECT_EQ(TqcUltraFlatLookAndFeelPainter::Instance()->GetRadioButtonSize().cx, size.cx);
    const TRect dot
        = RectOffsetXY(images->CheckRect(), -images->RadioRect().Left, -images->RadioRect().Top);
    ASSERT_FALSE(dot.IsEmpty());
    // Corners are outside, the top row is the upper outer ring and the bottom row the lower one,
    // the centre is the dot.
    EXPECT_EQ(images->PixelClass(0, 0), 0);
    EXPECT_EQ(images->PixelClass(size.cx / 2, 0), 1);
    EXPECT_EQ(images->PixelClass(size.cx / 2, size.cy - 1), 2);
    EXPECT_EQ(images->PixelClass((dot.Left + dot.Right) / 2, (dot.Top + dot.Bottom) / 2), 6);
    EXPECT_EQ(images->PixelClass(size.cx / 2, 1), 3);
    EXPECT_EQ(images->PixelClass(size.cx / 2, size.cy - 2), 4);
}

TEST(RadioImages, CachedImagesAreReusedAndRebuiltOnAColourChange)
{
    auto *images = GetRadioButtonImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->ImageCount(), 128);
    const Integer builds = images->BuildCount();

    TTestSurface surface(16, 16, Back);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    for (auto painter :
         {TqcFlatLookAndFeelPainter::Instance(), TqcOffice11LookAndFeelPainter::Instance()}) {
        painter->PaintRadioButton(&canvas, 0, 0, cesHot, true, false);
    }
    EXPECT_EQ(GetRadioButtonImageList(), images);
    EXPECT_EQ(images->BuildCount(), builds);

    SendMessage(SystemPaletteListenerWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(images->BuildCount(), builds + 1);
    EXPECT_EQ(images->ImageCount(), 128);
    frame.SetHandle(nullptr);
}

TEST(RadioImages, PaintedColoursAndBackground)
{
    auto *images = GetRadioButtonImageList();
    ASSERT_NE(images, nullptr);
    const TSize size = images->GetImageSize();
    const TRect dot
        = RectOffsetXY(images->CheckRect(), -images->RadioRect().Left, -images->RadioRect().Top);
    const Integer cx = (dot.Left + dot.Right) / 2;
    const Integer cy = (dot.Top + dot.Bottom) / 2;

    TTestSurface surface(size.cx, size.cy, Back);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    const std::map<COLORREF, char> legend{{Back, '.'},
                                          {GetSysColor(COLOR_HIGHLIGHT), 'H'},
                                          {GetSysColor(COLOR_WINDOWTEXT), 'K'},
                                          {RGB(0, 0, 255), 'b'}};

    // Masked: the corners keep what was there.
    ultra->PaintRadioButton(&canvas, 0, 0, cesHot, true, false);
    EXPECT_TRUE(surface.Matches({0, 0, 1, 1}, legend, {"."}));
    EXPECT_TRUE(surface.Matches({size.cx / 2, 0, size.cx / 2 + 1, 1}, legend, {"H"}));
    EXPECT_TRUE(surface.Matches({cx, cy, cx + 1, cy + 1}, legend, {"K"}));

    // On a background colour the whole square is drawn.
    ultra->PaintRadioButton(&canvas, 0, 0, cesNormal, false, false, RGB(0, 0, 255));
    EXPECT_TRUE(surface.Matches({0, 0, 1, 1}, legend, {"b"}));
    frame.SetHandle(nullptr);
}

// The unit's images, patterns and measures exist from its start to its end, and a program run
// that starts the libraries again (the next window of the tests) has them all again.
TEST(PainterUnit, ItsResourcesLiveFromItsStartToItsEndAndComeBackWithTheNextStart)
{
    InitializePainterUnit();
    TTestSurface surface(9, 9, Back);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    const std::map<COLORREF, char> legend{{Back, '.'}, {RGB(0, 0, 0), '#'}};
    auto shows = [&] {
        surface.Fill(Back);
        DrawRowMarkerImage(&canvas, 0, 0, rmkArrow);
        return testing::AssertionResult(surface.Picture(legend).find('#') != std::string::npos)
               << "the arrow marker";
    };
    auto running = [&] {
        EXPECT_TRUE(shows());
        EXPECT_NE(ScrollBarPattern(0), nullptr);
        EXPECT_NE(ScrollBarPattern(1), nullptr);
        EXPECT_NE(GetRadioButtonImageList(), nullptr);
    };
    running();
    // The check-box size is one cell of the system's check-box bitmap.
    HBITMAP checkBoxes = LoadSystemBitmap(OBM_CHECKBOXES);
    BITMAP info{};
    ASSERT_NE(GetObject(checkBoxes, &info), 0);
    DeleteObject(checkBoxes);
    const TSize size = CustomLookAndFeelPainter()->GetCheckButtonSize();
    EXPECT_EQ(size.cx, info.bmWidth / 4);
    EXPECT_EQ(size.cy, info.bmHeight / 3);

    FinalizePainterUnit();
    EXPECT_FALSE(shows());
    EXPECT_EQ(ScrollBarPattern(0), nullptr);
    EXPECT_EQ(CurrentRadioButtonImageList(), nullptr);
    EXPECT_EQ(GetRadioButtonImageList(), nullptr);
    EXPECT_EQ(GetExtendedStylePainters(), nullptr);

    InitializePainterUnit();
    running();
    frame.SetHandle(nullptr);
}

} // namespace
