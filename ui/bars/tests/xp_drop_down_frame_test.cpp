/*
 * Checks how the bar painters lay out and draw the frame of a drop-down window: border, grip
 * panel, size box and close button. The fixture installs a recording theme whose part sizes the
 * tests set, so the expected rectangles follow from known numbers. Painting goes to a test
 * surface; the results are then read from the returned rectangles, from single pixels and from the
 * list of recorded theme calls. That list grows with each drawing, so the looping tests clear it
 * after every round.
 */
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"

#include <gtest/gtest.h>

namespace {

// Fills the surfaces before drawing, so a pixel that still has this color was not painted over.
const COLORREF Ground = 0x808080;
const COLORREF Marker = 0x0000FF;

/// Records like its base and marks the size box's bottom-right pixel, so that where the box
/// lands after turning shows in the picture.
class TMarkingThemes : public TRecordingThemes
{
public:
    HRESULT DrawThemeBackground(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *C) override
    {
        // The base has to run first: it adds the record that Drawn.back() reads in the next line.
        TRecordingThemes::DrawThemeBackground(Theme, DC, Part, State, R, C);
        if (Drawn.back().ClassList == "ScrollBar" && Part == 10) {
            // Right and bottom are exclusive, so the corner pixel lies one to the left and one up.
            SetPixel(DC, R->Right - 1, R->Bottom - 1, Marker);
        }
        return S_OK;
    }
};

class XPDropDownFrame : public testing::Test
{
protected:
    XPDropDownFrame()
    {
        SetVisualStylesLibrary(&Themes);
        SetSizes(13, 13);
    }
    // The library pointer is dropped before the Themes member is destroyed, and the metrics are
    // measured again afterwards so that the sizes set here do not reach other tests.
    ~XPDropDownFrame() override
    {
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }
    void SetSizes(Integer ACloseButton, Integer ASizeBox)
    {
        Themes.Sizes[{"Window", 19, 1}] = TSize{ACloseButton, ACloseButton};
        Themes.Sizes[{"ScrollBar", 10, 1}] = TSize{ASizeBox, ASizeBox};
    }
    // Picks the records of one theme class in drawing order, so a test can look at the close
    // button without counting the scroll-bar parts.
    std::vector<TRecordingThemes::TDrawn> DrawnOf(const std::string &AClass) const
    {
        std::vector<TRecordingThemes::TDrawn> drawn;
        for (const auto &d : Themes.Drawn) {
            if (d.ClassList == AClass) {
                drawn.push_back(d);
            }
        }
        return drawn;
    }

    TMarkingThemes Themes;
};

TEST_F(XPDropDownFrame, TheGripPanelIsTallEnoughForTheCloseButtonAndTheSizeBox)
{
    // The larger need wins. With 13 and 13 the button needs 13 + 2 + 2 = 17 and the box 13 + 2 + 1
    // = 16; with 9 and 15 the button needs 13 and the box 15 + 2 + 1 = 18.
    struct
    {
        Integer CloseButton, SizeBox, Want;
    } const cases[] = {
        {13, 13, 17}, // the close button with two pixels above and below decides
        {9, 15, 18},  // the size box with its room and the separator row decides
    };
    for (const auto &c : cases) {
        SetSizes(c.CloseButton, c.SizeBox);
        // The painter is made anew in each round, after the sizes have been set.
        const TqxBarXPPainter xp(nullptr);
        EXPECT_EQ(xp.GetDropDownGripHeight(), c.Want) << c.CloseButton << " " << c.SizeBox;
    }
}

TEST_F(XPDropDownFrame, TheFrameTakesABorderAndThePanelOnTheGripSideOffTheWindow)
{
    // The plain look keeps its scroll-bar sized panel; the visual-styles look sizes its panel
    // by the theme (17 here). Without an item to measure from, the corner stays as given.
    const TqxBarStandardPainter plain(nullptr);
    const TqxBarXPPainter xp(nullptr);
    const Integer plainPanel = GetSystemMetrics(SM_CYHSCROLL) + 2;
    const TRect window{100, 200, 300, 400};
    struct
    {
        const TqxBarPainter *Painter;
        bool Sizable;
        Integer Corner;
        TRect Want;
    } const cases[] = {
        {&plain, false, 3, TRect{101, 201, 299, 399}},
        {&plain, true, 3, TRect{101, 201, 299, 399 - plainPanel}},
        {&plain, true, 1, TRect{101, 201 + plainPanel, 299, 399}},
        {&xp, true, 2, TRect{101, 201, 299, 399 - 17}},
        {&xp, true, 0, TRect{101, 201 + 17, 299, 399}},
    };
    for (const auto &c : cases) {
        TRect rect = window;
        Integer corner = c.Corner;
        c.Painter->AdjustDropDownRect(nullptr, rect, c.Sizable, nullptr, corner);
        EXPECT_EQ(rect, c.Want) << c.Painter->ClassName().toStdString() << " " << c.Corner;
        EXPECT_EQ(corner, c.Corner);
    }
}

TEST_F(XPDropDownFrame, ThePanelGripAndCloseButtonLieWhereTheCornerSays)
{
    // A 100 by 80 window with a one-pixel border; the panel with its separator is 17 high, the
    // grip cell 16 by 15, the close button 13 square.
    const TqxBarXPPainter xp(nullptr);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Probe
    {
        Integer X, Y;
        COLORREF Want;
    };
    struct Case
    {
        Integer Corner;
        bool BothScrollBars;
        TRect Grip, CloseButton;
        std::vector<Probe> Probes;
    };
    // For corner 3 the panel ends above the bottom border at 79 and starts at 79 - 17 = 62. Row 62
    // is the separator, and the grip takes rows 63 to 78. The 13 pixel button is centered in these
    // 16 rows, from 64 to 77. For corner 0 the panel covers rows 1 to 17 with the separator last,
    // and the marked pixel of the box turns up at the top left.
    const std::vector<Case> cases = {
        {3,
         true,
         TRect{81, 63, 101, 79},
         TRect{2, 64, 15, 77},
         {{0, 40, shadow},
          {99, 40, shadow},
          {50, 62, shadow},   // the separator above the panel
          {50, 70, face},     // the rest of the panel
          {98, 78, Marker},   // the box keeps the theme's bottom-right turn
          {90, 50, face},     // the square where the scroll bars meet
          {50, 61, Ground}}}, // the client area is not touched
        {0,
         false,
         TRect{-1, 1, 19, 17},
         TRect{85, 2, 98, 15},
         {{50, 17, shadow}, {50, 10, face}, {1, 1, Marker}, {90, 70, Ground}}},
        {2,
         false,
         TRect{-1, 63, 19, 79},
         TRect{85, 64, 98, 77},
         {{1, 78, Marker}, {90, 50, Ground}}},
    };
    for (const Case &c : cases) {
        // A fresh surface for each corner, so that no pixel of the former picture can satisfy a
        // probe.
        TTestSurface surface(100, 80, Ground);
        TRect grip;
        TRect close;
        xp.DrawDropDownFrameOnDC(surface.Dc(),
                                 TRect{0, 0, 100, 80},
                                 1,
                                 true,
                                 c.Corner,
                                 c.BothScrollBars,
                                 grip,
                                 close,
                                 false,
                                 false);
        EXPECT_EQ(grip, c.Grip) << c.Corner;
        EXPECT_EQ(close, c.CloseButton) << c.Corner;
        for (const Probe &p : c.Probes) {
            EXPECT_EQ(surface.Color(p.X, p.Y), p.Want)
                << "corner " << c.Corner << " at " << p.X << "," << p.Y;
        }
        const auto buttons = DrawnOf("Window");
        // Exactly one close button may be drawn, and at the very rectangle that was reported to
        // the caller.
        ASSERT_EQ(buttons.size(), 1u) << c.Corner;
        EXPECT_EQ(buttons[0].Part, 19);
        EXPECT_EQ(buttons[0].Rect, c.CloseButton);
        Themes.Drawn.clear();
    }
}

TEST_F(XPDropDownFrame, WithoutResizingOnlyTheShadedBorderIsDrawn)
{
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(100, 80, Ground);
    // Both start out non-empty, so the checks below prove that the painter empties them.
    TRect grip{1, 1, 2, 2};
    TRect close{1, 1, 2, 2};
    xp.DrawDropDownFrameOnDC(
        surface.Dc(), TRect{0, 0, 100, 80}, 1, false, 3, true, grip, close, true, true);
    EXPECT_TRUE(grip.IsEmpty());
    EXPECT_TRUE(close.IsEmpty());
    EXPECT_EQ(surface.Color(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface.Color(99, 79), GetSysColor(COLOR_BTNSHADOW));
    // This point would lie in the grip panel of a sizable window with corner 3; here it keeps the
    // ground color.
    EXPECT_EQ(surface.Color(50, 70), Ground);
    EXPECT_TRUE(Themes.Drawn.empty());
}

TEST_F(XPDropDownFrame, TheCloseButtonIsHotWhenEitherStateHoldsAndPushedWhenBoth)
{
    const TqxBarXPPainter xp(nullptr);
    // The state is 1 plus the number of flags that hold: none gives 1, either one alone 2, both 3.
    struct
    {
        bool Tracking, Above;
        Integer WantState;
    } const cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 3}};
    for (const auto &c : cases) {
        TTestSurface surface(100, 80, Ground);
        TRect grip;
        TRect close;
        xp.DrawDropDownFrameOnDC(surface.Dc(),
                                 TRect{0, 0, 100, 80},
                                 1,
                                 true,
                                 3,
                                 false,
                                 grip,
                                 close,
                                 c.Tracking,
                                 c.Above);
        const auto buttons = DrawnOf("Window");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].State, c.WantState) << c.Tracking << c.Above;
        Themes.Drawn.clear();
    }
}

} // namespace
