#include "ui/common/painters/radio_images.h"

#include "platform/win/gdi/edges.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/lookandfeel/palette_listener.h"
#include "ui/common/painters/painter_resources.h"
#include "ui/common/painters/painter_unit.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/row_marker_images.h"
#include "ui/common/tests/painter_test_surface.h"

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

/// Turns the (fake) visual styles on or off and brings the scheme colours and the radio images in
/// step with them; the styles are off again when the test ends.
class StyledPainterTest : public painter_testing::PainterTest
{
protected:
    ~StyledPainterTest() override { SetStyles(false); }
    void SetStyles(bool AActive)
    {
        Fake.Active = AActive;
        SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
        ReloadOffice11Colors();
        GetRadioButtonImageList()->Rebuild();
    }
};

// A system colour change reloads the Office 2003 colours before anyone is told of it, so that
// what is rebuilt on the news (the radio images among it) takes the new colours.
using PaletteListener = StyledPainterTest;

TEST_F(PaletteListener, TheColoursAreNewWhenTheNotifiersHearOfTheChange)
{
    const TColor plain = Office11Colors().Office11SelectedBorderColor;
    TColor heard = clNone;
    TqcSystemPaletteChangedNotifier notifier(true);
    notifier.OnSystemPaletteChanged = [&] { heard = Office11Colors().Office11SelectedBorderColor; };
    // Styles on: the scheme's colours differ from the plain ones, but nothing has reloaded yet.
    Fake.Active = true;
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    ASSERT_EQ(Office11Colors().Office11SelectedBorderColor, plain);

    SendMessage(SystemPaletteListenerWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_NE(heard, plain);
    EXPECT_EQ(heard, Office11Colors().Office11SelectedBorderColor);
}

// Every ring, the body and the dot take the colour their painter kind gives them in each state.
// The Office 2003 rows run with the visual styles on, so that its scheme colours differ from
// the system colours the other kinds use.
class RadioColours : public StyledPainterTest
{
protected:
    RadioColours() { SetStyles(true); }
};

TEST_F(RadioColours, EachKindStateAndFlag)
{
    auto *images = GetRadioButtonImageList();
    ASSERT_NE(images, nullptr);
    const TSize size = images->GetImageSize();
    // One pixel of every class, the first found row by row.
    std::array<TPoint, 7> at{};
    std::array<bool, 7> found{};
    for (Integer y = 0; y < size.cy; ++y) {
        for (Integer x = 0; x < size.cx; ++x) {
            const Byte c = images->PixelClass(x, y);
            if (!found[c]) {
                found[c] = true;
                at[c] = {x, y};
            }
        }
    }
    for (Byte c = 1; c <= 6; ++c) {
        ASSERT_TRUE(found[c]) << "no pixel of class " << int(c);
    }

    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    const TColor disabled = Office11Colors().Office11DisabledTextColor;
    const TColor border = Office11Colors().Office11SelectedBorderColor;
    ASSERT_NE(ColorToRGB(disabled), ColorToRGB(clBtnShadow));
    ASSERT_NE(ColorToRGB(border), ColorToRGB(clHighlight));
    const TColor light = GetLightSelectionColor();
    const TColor pressed = GetLightPressedColor();
    const struct
    {
        const char *Name;
        TqcLookAndFeelKind Kind;
        TqcElementState State;
        bool Checked;
        bool Focused;
        bool Highlight;
        // Outer ring upper and lower, inner ring upper and lower, body, dot.
        std::array<TColor, 6> Colours;
    } cases[] = {
        {"flat",
         lfFlat,
         cesNormal,
         false,
         false,
         false,
         {clBtnShadow, clBtnHighlight, cl3DLight, cl3DLight, clWindow, clWindow}},
        {"flat pressed, checked",
         lfFlat,
         cesPressed,
         true,
         false,
         false,
         {clBtnShadow, clBtnHighlight, cl3DLight, cl3DLight, clBtnFace, clWindowText}},
        {"standard, checked",
         lfStandard,
         cesNormal,
         true,
         true,
         true,
         {clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, clWindow, clWindowText}},
        {"standard disabled, checked",
         lfStandard,
         cesDisabled,
         true,
         false,
         false,
         {clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnFace, clBtnShadow}},
        {"ultra flat",
         lfUltraFlat,
         cesNormal,
         false,
         false,
         false,
         {clBtnShadow, clBtnShadow, clWindow, clWindow, clWindow, clWindow}},
        {"ultra flat focused",
         lfUltraFlat,
         cesNormal,
         true,
         true,
         false,
         {clHighlight, clHighlight, clWindow, clWindow, clWindow, clWindowText}},
        {"ultra flat pressed",
         lfUltraFlat,
         cesPressed,
         false,
         false,
         false,
         {clHighlight, clHighlight, pressed, pressed, pressed, pressed}},
        {"ultra flat hot, checked",
         lfUltraFlat,
         cesHot,
         true,
         false,
         false,
         {clHighlight, clHighlight, light, light, light, clWindowText}},
        {"ultra flat disabled, highlighted and checked",
         lfUltraFlat,
         cesDisabled,
         true,
         true,
         true,
         {clBtnShadow, clBtnShadow, clBtnFace, clBtnFace, clBtnFace, clBtnShadow}},
        {"office",
         lfOffice11,
         cesNormal,
         false,
         false,
         false,
         {clBtnText, clBtnText, clWindow, clWindow, clWindow, clWindow}},
        {"office highlighted, checked",
         lfOffice11,
         cesNormal,
         true,
         false,
         true,
         {border, border, clWindow, clWindow, clWindow, clWindowText}},
        {"office focused",
         lfOffice11,
         cesNormal,
         false,
         true,
         false,
         {border, border, clWindow, clWindow, clWindow, clWindow}},
        {"office hot",
         lfOffice11,
         cesHot,
         false,
         false,
         false,
         {border,
          border,
          office->GetButtonColor(cesHot),
          office->GetButtonColor(cesHot),
          office->GetButtonColor(cesHot),
          office->GetButtonColor(cesHot)}},
        {"office disabled, focused and checked",
         lfOffice11,
         cesDisabled,
         true,
         true,
         false,
         {disabled,
          disabled,
          office->GetButtonColor(cesDisabled),
          office->GetButtonColor(cesDisabled),
          office->GetButtonColor(cesDisabled),
          disabled}},
    };
    const char *classNames[]
        = {"outer upper", "outer lower", "inner upper", "inner lower", "body", "dot"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        images->PaintImage(&Canvas, 0, 0, Back, c.Kind, c.State, c.Checked, c.Highlight, c.Focused);
        for (std::size_t i = 0; i < 6; ++i) {
            const TPoint p = at[i + 1];
            EXPECT_EQ(Surface.Color(p.X, p.Y), ColorToRGB(c.Colours[i])) << classNames[i];
        }
    }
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
