/*
 * Checks what the painters answer and draw in each look: arrow geometry, colours, metrics,
 * buttons, borders, check boxes, scroll bars, panels and the Office 2003 header. Tests of plain
 * values call a painter directly. Drawing tests paint on a small surface, turn its pixels into
 * letters through a legend and compare them with a picture, wiping the surface between cases.
 * Where a visual style is active, a fake theme service records the requested parts and states, and
 * those are compared in place of pixels.
 */
#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/fake_visual_styles.h"
#include "ui/common/tests/painter_test_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace painter_testing;
using painter_testing::TPicture;

TEST(PainterGeometry, ArrowPoints)
{
    using P = TqcCustomLookAndFeelPainter;
    // Points holds the triangle's corners in the order in which the function returns them. The
    // comparison goes by index, so the order is part of what is tested, not just the shape.
    struct TCase
    {
        TRect R;
        TqcPaintArrowDirection Direction;
        bool Proportional;
        Integer Size;
        TqcArrowPoints Points;
    };
    // The tip is the middle point in all four directions, and the corners run clockwise on the
    // screen. An arrow of height n is 2n - 1 wide: the unsquared 20 x 10 rect gives 5 rows and
    // columns 5 to 13. An explicit size replaces the computed one, so size 2 gives 2 rows and 3
    // columns. The proportional case compares with the function's own result for the centred
    // square.
    const TCase cases[] = {
        // 9 x 9 up: n = 3, 5 wide and 3 high, apex at column 4.
        {{0, 0, 9, 9}, adUp, false, 0, {{{2, 5}, {4, 3}, {6, 5}}}},
        {{0, 0, 9, 9}, adDown, false, 0, {{{6, 3}, {4, 5}, {2, 3}}}},
        {{0, 0, 9, 9}, adLeft, false, 0, {{{5, 6}, {3, 4}, {5, 2}}}},
        {{0, 0, 9, 9}, adRight, false, 0, {{{3, 2}, {5, 4}, {3, 6}}}},
        // Proportional in a 20 x 10 rect: the centred 10 x 10 square (5, 0, 15, 10).
        {{0, 0, 20, 10}, adUp, true, 0, P::CalcArrowPoints({5, 0, 15, 10}, adUp, false)},
        {{0, 0, 20, 10}, adUp, false, 0, {{{5, 7}, {9, 3}, {13, 7}}}},
        {{0, 0, 9, 9}, adUp, false, 2, {{{3, 5}, {4, 4}, {5, 5}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.R.Left << "," << c.R.Top << "," << c.R.Right << ","
                                        << c.R.Bottom << " dir " << int(c.Direction));
        const auto p = P::CalcArrowPoints(c.R, c.Direction, c.Proportional, c.Size);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i].X, c.Points[i].X) << i;
            EXPECT_EQ(p[i].Y, c.Points[i].Y) << i;
        }
    }
    // The first argument says whether the bar is horizontal. The same two parts then turn from up
    // and down into left and right.
    EXPECT_EQ(P::GetScrollBarArrowDirection(false, sbpLineUp), adUp);
    EXPECT_EQ(P::GetScrollBarArrowDirection(false, sbpLineDown), adDown);
    EXPECT_EQ(P::GetScrollBarArrowDirection(true, sbpLineUp), adLeft);
    EXPECT_EQ(P::GetScrollBarArrowDirection(true, sbpLineDown), adRight);
}

TEST(PainterColours, BaseAnswersAndTheirLinks)
{
    const auto base = CustomLookAndFeelPainter();
    // The colours are compared as symbolic values such as clWindow, without resolving them, so the
    // result does not depend on the system's scheme.
    EXPECT_EQ(base->GetEffectiveContentColor(), clWindow);
    EXPECT_EQ(base->GetContentBackColorEx(false), clDefault);
    EXPECT_EQ(base->GetContentBackColorEx(true), clDefault);
    EXPECT_EQ(base->GetDefaultColor36(), clBtnShadow);
    EXPECT_EQ(base->GetDefaultColor38(), clBlack);
    EXPECT_EQ(base->GetDefaultColor46(true), clHighlightText);
    EXPECT_EQ(base->GetDefaultColor46(false), clBtnText);
    EXPECT_EQ(base->GetThemedBorderColor(), TColor(0x9D9DA1));
    const TColor indexed[] = {clMaroon, clBlue, clRed, clNavy};
    // Each index from 0 to 3 has one fixed colour, and the order in the array above is the order
    // that is tested.
    for (Integer i = 0; i < 4; ++i) {
        EXPECT_EQ(base->GetIndexedColor241(i), indexed[i]);
    }
    // Office 2003 colours name the scheme's values and follow their links.
    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    EXPECT_EQ(office->GetPanelFillColor(), Office11Colors().Office11DockColor1);
    EXPECT_EQ(office->GetDefaultColor28(), Office11Colors().Office11MarkColor);
    // Where the Office 2003 painter has no colour of its own, the base answer must come through
    // unchanged.
    EXPECT_EQ(office->GetDefaultColor36(), clBtnShadow);
    // Base answers that name another operation follow its override.
    const TColor officeFace = MixColors(
        Office11Colors().Office11BackgroundColor1, Office11Colors().Office11BackgroundColor2, 50);
    // Ends the test on failure, because the next two checks rest on it. They show that the base
    // answers 39 and 41 by calling operation 30 virtually: only then does the override's even mix
    // of the two background colours appear in them as well.
    ASSERT_EQ(office->GetDefaultColor30(), officeFace);
    EXPECT_EQ(office->GetDefaultColor39(), officeFace);
    EXPECT_EQ(office->GetDefaultColor41(), officeFace);
    EXPECT_EQ(office->GetDefaultColor69(), Office11Colors().Office11DockColor2);
    EXPECT_EQ(TqcStandardLookAndFeelPainter::Instance()->GetDefaultColor61(), clWindow);
}

TEST(PainterMetrics, PerPainter)
{
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TqcLookAndFeelStyle Style;
        Integer Border;
        Integer DefaultButtonBorder;
        Integer ButtonBorder;
        Integer TextShift;
        bool HotTracks;
    };
    // Standard, Flat, UltraFlat and Office 2003 make the border of a default button one pixel
    // wider than that of a normal one, as in 3 against 2 for Standard. The base has no frame and
    // answers 0 for both. The visual-style painter stays at 2 in either state.
    const TCase cases[] = {
        {CustomLookAndFeelPainter(), lfsStandard, 0, 0, 0, 0, false},
        {TqcStandardLookAndFeelPainter::Instance(), lfsStandard, 2, 3, 2, 1, false},
        {TqcFlatLookAndFeelPainter::Instance(), lfsFlat, 1, 2, 1, 1, false},
        {TqcUltraFlatLookAndFeelPainter::Instance(), lfsUltraFlat, 1, 2, 1, 0, true},
        {TqcOffice11LookAndFeelPainter::Instance(), lfsOffice11, 1, 2, 1, 0, true},
        // No theme part opens: the Standard answers, with the theme's own text shift.
        {TqcWinXPLookAndFeelPainter::Instance(), lfsNative, 2, 2, 2, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Painter->ClassName());
        EXPECT_EQ(c.Painter->GetPainterStyle(), c.Style);
        EXPECT_EQ(c.Painter->GetBorderWidth(), c.Border);
        EXPECT_EQ(c.Painter->GetButtonBorderWidth(cesDefault), c.DefaultButtonBorder);
        EXPECT_EQ(c.Painter->GetButtonBorderWidth(cesNormal), c.ButtonBorder);
        EXPECT_EQ(c.Painter->GetButtonTextShift(), c.TextShift);
        EXPECT_EQ(c.Painter->HotTracksButtons(), c.HotTracks);
    }
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    // The arguments are the number of buttons and the index of the one asked about. A single
    // button gets 2 on the left and 1 on the right, the last of three gets 1 on the left and 2 on
    // the right, and the top and bottom are 2 in both.
    const TRect single = ultra->GetButtonGroupBorderSizes(1, 0);
    const TRect last = ultra->GetButtonGroupBorderSizes(3, 2);
    EXPECT_EQ((std::vector<Integer>{single.Left, single.Top, single.Right, single.Bottom}),
              (std::vector<Integer>{2, 2, 1, 2}));
    EXPECT_EQ((std::vector<Integer>{last.Left, last.Top, last.Right, last.Bottom}),
              (std::vector<Integer>{1, 2, 2, 2}));
    // The grip fills the corner between two scroll bars, so its size is asked from the system here
    // too and not written as a number that would hold on one machine only.
    EXPECT_EQ(CustomLookAndFeelPainter()->GetSizeGripSize().cx, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(CustomLookAndFeelPainter()->GetSizeGripSize().cy, GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(PainterTest, ButtonFramesPerPainterAndState)
{
    // The pixels read back are real RGB values, so a colour has to be resolved before it can serve
    // as a legend key.
    const TColor light = ColorToRGB(GetLightSelectionColor());
    const TColor pressed = ColorToRGB(GetLightPressedColor());
    const auto &office = Office11Colors();
    TLegend legend = ClassicLegend();
    // Assigning through the index operator replaces a letter that the classic legend may already
    // have for this colour, so the pictures below can rely on 'L' and 'P'.
    legend[light] = 'L';
    legend[pressed] = 'P';
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TqcElementState State;
        Integer Size;
        TPicture Picture;
    };
    // A default button is the normal one with a black line around it. Without its outer ring, the
    // 8 x 8 Standard picture is exactly the 6 x 6 normal picture, and the 6 x 6 Flat one is the 4
    // x 4 normal one. UltraFlat, whose frame is black already, gets a black frame two pixels wide
    // instead.
    const TCase cases[] = {
        {TqcStandardLookAndFeelPainter::Instance(),
         cesDefault,
         8,
         {"KKKKKKKK",
          "KwwwwwdK",
          "KwfffsdK",
          "KwfffsdK",
          "KwfffsdK",
          "KwssssdK",
          "KddddddK",
          "KKKKKKKK"}},
        {TqcStandardLookAndFeelPainter::Instance(),
         cesNormal,
         6,
         {"wwwwwd", "wfffsd", "wfffsd", "wfffsd", "wssssd", "dddddd"}},
        {TqcStandardLookAndFeelPainter::Instance(),
         cesPressed,
         6,
         {"KKKKKK", "KssssK", "KsffsK", "KsffsK", "KssssK", "KKKKKK"}},
        {TqcFlatLookAndFeelPainter::Instance(),
         cesDefault,
         6,
         {"KKKKKK", "KwwwsK", "KwffsK", "KwffsK", "KssssK", "KKKKKK"}},
        {TqcFlatLookAndFeelPainter::Instance(), cesNormal, 4, {"wwws", "wffs", "wffs", "ssss"}},
        {TqcFlatLookAndFeelPainter::Instance(), cesPressed, 4, {"sssw", "sffw", "sffw", "wwww"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesDefault,
         6,
         {"KKKKKK", "KKKKKK", "KKffKK", "KKffKK", "KKKKKK", "KKKKKK"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesNormal,
         4,
         {"KKKK", "KffK", "KffK", "KKKK"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(), cesHot, 4, {"HHHH", "HLLH", "HLLH", "HHHH"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesPressed,
         4,
         {"HHHH", "HPPH", "HPPH", "HHHH"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesDisabled,
         4,
         {"ssss", "sffs", "sffs", "ssss"}},
        {TqcOffice11LookAndFeelPainter::Instance(),
         cesNormal,
         4,
         WithColour(legend, office.Office11DockColor1, 'o', {"KKKK", "KooK", "KooK", "KKKK"})},
        {TqcOffice11LookAndFeelPainter::Instance(),
         cesHot,
         4,
         WithColour(
             legend,
             office.Office11SelectedBorderColor,
             'B',
             WithColour(legend, office.Office11HotColor1, 'h', {"BBBB", "BhhB", "BhhB", "BBBB"}))},
        // Without theme parts the visual-style painter draws the Standard frame.
        {TqcWinXPLookAndFeelPainter::Instance(),
         cesNormal,
         6,
         {"wwwwwd", "wfffsd", "wfffsd", "wfffsd", "wssssd", "dddddd"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Painter->ClassName() << " state " << int(c.State));
        Reset();
        // The empty caption keeps the font out of the comparison. The last argument asks for the
        // frame; the caption test below passes false to get the face alone.
        c.Painter->PaintButton(&Canvas, {0, 0, c.Size, c.Size}, QString(), c.State, true);
        EXPECT_TRUE(Shows(c.Picture, legend));
    }
}

// A caption is centred in the face less its last row when the face is odd in height, and one row
// higher while the face is lower than 18 pixels; pressed, it moves by the text shift, disabled it
// is embossed.
TEST(PainterButtonCaption, SitsInTheRectOfTheHeightRule)
{
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        Integer Height;
        TqcElementState State;
        TRect TextRect;
    };
    const auto base = CustomLookAndFeelPainter();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    // Height 17 is odd and loses its last row, which leaves 0 to 16, and since it is below 18 the
    // top edge moves up to -1: the same rect as for height 16. Height 19 becomes 18 and is not
    // raised. The pressed Standard button moves the whole rect by its text shift of 1, from (0, 0,
    // 30, 18) to (1, 1, 31, 19).
    const TCase cases[] = {
        {base, 16, cesNormal, {0, -1, 30, 16}},
        {base, 17, cesNormal, {0, -1, 30, 16}},
        {base, 18, cesNormal, {0, 0, 30, 18}},
        {base, 19, cesNormal, {0, 0, 30, 18}},
        {standard, 18, cesPressed, {1, 1, 31, 19}},
        {base, 17, cesDisabled, {0, -1, 30, 16}},
    };
    const QString caption = QStringLiteral("Ag");
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Painter->ClassName() << " height " << c.Height
                                        << " state " << int(c.State));
        // Each case is drawn twice, by the painter on this surface and by hand on a second one.
        // Comparing the two checks the caption's position without writing down glyph shapes, which
        // depend on the font.
        TTestSurface painted(30, 20, Back);
        TCanvas paintedFrame;
        paintedFrame.SetHandle(painted.Dc());
        TqcCanvas paintedCanvas(&paintedFrame);
        c.Painter->PaintButton(&paintedCanvas, {0, 0, 30, c.Height}, caption, c.State, false);

        TTestSurface expected(30, 20, Back);
        TCanvas expectedFrame;
        expectedFrame.SetHandle(expected.Dc());
        TqcCanvas expectedCanvas(&expectedFrame);
        // Builds the button by hand: the face first and then the text, since the fill would cover
        // a caption drawn before it.
        expectedCanvas.FillRectWithColor({0, 0, 30, c.Height}, clBtnFace);
        expectedCanvas.GetFont()->SetColor(c.State == cesDisabled ? clBtnShadow : clBtnText);
        // A clear brush keeps the text output from painting a background of its own behind the
        // letters.
        expectedCanvas.GetBrush()->SetStyle(bsClear);
        // The last argument says whether the text is enabled. For a disabled caption it is false,
        // which makes the canvas emboss the text, and the font colour set above is then the shadow
        // colour.
        expectedCanvas.OutputText(caption,
                                  c.TextRect,
                                  qcAlignHCenter | qcAlignVCenter | qcShowPrefix | qcSingleLine,
                                  c.State != cesDisabled);
        const std::string picture = painted.Picture(ClassicLegend());
        // Two surfaces without any text would be equal too. This makes sure that the painter drew
        // ink in the expected colour before the pictures are compared.
        EXPECT_NE(picture.find(c.State == cesDisabled ? 's' : 'K'), std::string::npos);
        EXPECT_EQ(picture, expected.Picture(ClassicLegend()));
        // Both canvases release their device contexts while the surfaces that own them still
        // exist.
        paintedFrame.SetHandle(nullptr);
        expectedFrame.SetHandle(nullptr);
    }
}

TEST_F(PainterTest, ControlBorders)
{
    TLegend legend = ClassicLegend();
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TPicture Picture;
    };
    // The base draws no border at all. The one-pixel borders of Flat, UltraFlat and Office 2003
    // leave the 2 x 2 middle bare, while the Standard border is two pixels wide and covers all of
    // a 4 x 4 rect. The visual-style painter has no theme here and must give the Standard picture.
    const TCase cases[] = {
        {CustomLookAndFeelPainter(), {"....", "....", "....", "...."}},
        {TqcStandardLookAndFeelPainter::Instance(), {"sssw", "sdfw", "sffw", "wwww"}},
        {TqcFlatLookAndFeelPainter::Instance(), {"sssw", "s..w", "s..w", "wwww"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(), {"ssss", "s..s", "s..s", "ssss"}},
        {TqcOffice11LookAndFeelPainter::Instance(),
         WithColour(
             legend, Office11Colors().Office11BorderColor3, 'o', {"oooo", "o..o", "o..o", "oooo"})},
        {TqcWinXPLookAndFeelPainter::Instance(), {"sssw", "sdfw", "sffw", "wwww"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Painter->ClassName());
        Reset();
        c.Painter->PaintControlBorder(&Canvas, {0, 0, 4, 4});
        EXPECT_TRUE(Shows(c.Picture, legend));
    }
}

TEST_F(PainterTest, StandardCheckBoxWithItsMark)
{
    // The box is sunken, with a dark and a shadow line at the left and top and face at the right
    // and bottom. The mark has seven columns, 3 to 9, each three pixels high. It goes down one row
    // per column to column 5 and then up again to column 9.
    TqcStandardLookAndFeelPainter::Instance()->PaintCheckButton(
        &Canvas, {0, 0, 13, 13}, cesNormal, cbsChecked);
    EXPECT_TRUE(Shows({"ddddddddddddf",
                       "dsssssssssswf",
                       "dswwwwwwwwwwf",
                       "dswwwwwwwKwwf",
                       "dswwwwwwKKwwf",
                       "dswKwwwKKKwwf",
                       "dswKKwKKKwwwf",
                       "dswKKKKKwwwwf",
                       "dswwKKKwwwwwf",
                       "dswwwKwwwwwwf",
                       "dswwwwwwwwwwf",
                       "dwwwwwwwwwwwf",
                       "fffffffffffff"}));
}

TEST_F(PainterTest, CheckMarkColourAndFillFollowStateAndCheckState)
{
    // Fill and Mark are the letters expected at two single pixels. Where no mark is drawn, both
    // are the same, because the fill shows at the mark's place as well.
    struct TCase
    {
        TqcElementState State;
        TqcCheckState Check;
        char Fill;
        char Mark;
    };
    // A grayed box shows no mark; a disabled checked one shows it in the gray text colour.
    const TCase cases[] = {{cesNormal, cbsUnchecked, 'w', 'w'},
                           {cesNormal, cbsChecked, 'w', 'K'},
                           {cesNormal, cbsGrayed, 'w', 'w'},
                           {cesHot, cbsChecked, 'w', 'K'},
                           {cesPressed, cbsChecked, 'f', 'K'},
                           {cesDisabled, cbsChecked, 'f', 's'},
                           {cesDisabled, cbsGrayed, 'f', 'f'}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.State) << "/" << int(c.Check));
        Reset();
        TqcFlatLookAndFeelPainter::Instance()->PaintCheckButton(
            &Canvas, {0, 0, 13, 13}, c.State, c.Check);
        // Two pixels are enough. Column 4 of row 2 lies in the box above the mark, and column 5 of
        // row 9 is the mark's lowest pixel, as the full picture of the Standard box shows.
        EXPECT_TRUE(Surface.Matches({4, 2, 5, 3}, ClassicLegend(), {std::string(1, c.Fill)}));
        EXPECT_TRUE(Surface.Matches({5, 9, 6, 10}, ClassicLegend(), {std::string(1, c.Mark)}));
    }
}

TEST_F(PainterTest, ScrollBarThumbAndPages)
{
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    // The thumb has two rings: face and dark outside, highlight and shadow inside. They leave a
    // face of 4 x 4 in an 8 x 8 part.
    const TPicture thumb{"fffffffd",
                         "fwwwwwsd",
                         "fwffffsd",
                         "fwffffsd",
                         "fwffffsd",
                         "fwffffsd",
                         "fssssssd",
                         "dddddddd"};
    standard->PaintScrollBarPart(&Canvas, false, {0, 0, 8, 8}, sbpThumbnail, cesNormal);
    EXPECT_TRUE(Shows(thumb));
    // Office 2003 falls back to the Standard parts without visual styles; a hot thumb is
    // painted as a normal one.
    Reset();
    TqcOffice11LookAndFeelPainter::Instance()->PaintScrollBarPart(
        &Canvas, false, {0, 0, 8, 8}, sbpThumbnail, cesHot);
    EXPECT_TRUE(Shows(thumb));

    // Disabled thumbs and empty rects are skipped by every classic painter; the base draws no
    // background at all.
    for (auto painter : {CustomLookAndFeelPainter(),
                         TqcStandardLookAndFeelPainter::Instance(),
                         TqcFlatLookAndFeelPainter::Instance(),
                         TqcUltraFlatLookAndFeelPainter::Instance()}) {
        SCOPED_TRACE(painter->ClassName());
        Reset();
        // Both calls have to leave the surface bare, the first because of its state and the second
        // because its rect has no width. They can therefore share one check.
        painter->PaintScrollBarPart(&Canvas, false, {0, 0, 8, 8}, sbpThumbnail, cesDisabled);
        painter->PaintScrollBarPart(&Canvas, false, {4, 4, 4, 8}, sbpPageUp, cesNormal);
        EXPECT_TRUE(Shows({"........"}));
    }
    Reset();
    CustomLookAndFeelPainter()->PaintScrollBarBackground(&Canvas, {0, 0, 8, 8}, false);
    EXPECT_TRUE(Shows({"........"}));

    // The background is a checkerboard of face and highlight pixels. The pressed page below it is
    // drawn without a Reset and continues the pattern in other colours: text colour where the face
    // would be and dark where the highlight would be.
    standard->PaintScrollBarBackground(&Canvas, {0, 0, 4, 2}, false);
    standard->PaintScrollBarPart(&Canvas, false, {0, 2, 4, 4}, sbpPageDown, cesPressed);
    EXPECT_TRUE(Shows({"fwfw", "wfwf", "KdKd", "dKdK"}));
}

TEST_F(PainterTest, StandardArrowButtons)
{
    // The system's scroll arrow inside the scroll bar's own button frame; a pressed arrow moves
    // one pixel right and down inside a flat frame, and nothing of it leaves the button.
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    auto raised = [](const char *A, const char *B, const char *C) -> TPicture {
        // Only rows 4 to 6 differ between the raised buttons, so the callers pass just those. The
        // picture is 12 x 12 for an 11 x 11 button, and the extra column and row of '.' show that
        // nothing is drawn outside it.
        return {"ffffffffffd.",
                "fwwwwwwwwsd.",
                "fwfffffffsd.",
                "fwfffffffsd.",
                A,
                B,
                C,
                "fwfffffffsd.",
                "fwfffffffsd.",
                "fsssssssssd.",
                "ddddddddddd.",
                "............"};
    };
    struct TCase
    {
        const char *Name;
        bool Horizontal;
        TqcScrollBarPart Part;
        TqcElementState State;
        TPicture Picture;
    };
    // The down arrow has three pixels on row 4, columns 4 to 6, and its tip on row 5. Disabled, a
    // highlight copy lies one pixel right and down under the shadow one, so it shows only at
    // columns 6 and 7 of row 5 and column 6 of row 6. Pressed, the arrow itself moves by that
    // pixel, to columns 5 to 7 of row 5, and the raised frame gives way to a single shadow line.
    const TCase cases[] = {
        {"up", false, sbpLineUp, cesNormal, raised("fwfffffffsd.", "fwfffKfffsd.", "fwffKKKffsd.")},
        {"down",
         false,
         sbpLineDown,
         cesNormal,
         raised("fwffKKKffsd.", "fwfffKfffsd.", "fwfffffffsd.")},
        {"left",
         true,
         sbpLineUp,
         cesNormal,
         raised("fwffffKffsd.", "fwfffKKffsd.", "fwffffKffsd.")},
        {"right",
         true,
         sbpLineDown,
         cesNormal,
         raised("fwffKffffsd.", "fwffKKfffsd.", "fwffKffffsd.")},
        {"hot as normal",
         false,
         sbpLineDown,
         cesHot,
         raised("fwffKKKffsd.", "fwfffKfffsd.", "fwfffffffsd.")},
        {"disabled",
         false,
         sbpLineDown,
         cesDisabled,
         raised("fwffsssffsd.", "fwfffswwfsd.", "fwffffwffsd.")},
        {"pressed",
         false,
         sbpLineDown,
         cesPressed,
         {"sssssssssss.",
          "sfffffffffs.",
          "sfffffffffs.",
          "sfffffffffs.",
          "sfffffffffs.",
          "sffffKKKffs.",
          "sfffffKfffs.",
          "sfffffffffs.",
          "sfffffffffs.",
          "sfffffffffs.",
          "sssssssssss.",
          "............"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        standard->PaintScrollBarPart(&Canvas, c.Horizontal, {0, 0, 11, 11}, c.Part, c.State);
        EXPECT_TRUE(Shows(c.Picture));
    }
}

TEST_F(PainterTest, UltraFlatArrowButtons)
{
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    TLegend legend = ClassicLegend();
    // The light selection and pressed colours are worked out at run time, so they are added to the
    // legend here and not found in the classic one.
    legend[ColorToRGB(GetLightSelectionColor())] = 'L';
    legend[ColorToRGB(GetLightPressedColor())] = 'P';
    // A hot button is framed in the highlight colour on the light selection colour; the
    // pressed arrow turns the highlight text colour and stays where it was.
    ultra->PaintScrollBarPart(&Canvas, false, {0, 0, 7, 7}, sbpLineUp, cesHot);
    EXPECT_TRUE(Shows({"HHHHHHH", "HLLLLLH", "HLLLLLH", "HLLKLLH", "HLKKKLH", "HLLLLLH", "HHHHHHH"},
                      legend));
    Reset();
    // The tip is at column 3 of row 3, as in the hot button above. A pressed arrow that moved, as
    // the Standard one does, would fail here.
    ultra->PaintScrollBarPart(&Canvas, false, {0, 0, 7, 7}, sbpLineUp, cesPressed);
    EXPECT_TRUE(Shows({"HHHHHHH", "HPPPPPH", "HPPPPPH", "HPPwPPH", "HPwwwPH", "HPPPPPH", "HHHHHHH"},
                      legend));
}

TEST_F(PainterTest, ArrowsOfTheBasePainter)
{
    const auto base = CustomLookAndFeelPainter();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    const auto flat = TqcFlatLookAndFeelPainter::Instance();
    // Each case brings its own drawing call, because the arrow operations take different
    // arguments. The lambdas capture by reference and run inside this test only.
    const struct
    {
        const char *Name;
        std::function<void()> Paint;
        TPicture Picture;
    } cases[] = {
        // A disabled arrow is embossed: a highlight copy one pixel down and right, under the
        // shadow one in place.
        {"disabled state arrow",
         [&] {
             // The shadow arrow covers columns 2 to 6 of row 3 and narrows to column 4 of row 5.
             // Its highlight copy lies one pixel lower and to the right, so what stays visible is
             // columns 6 and 7 of row 4, 5 and 6 of row 5, and the tip on row 6.
             base->PaintStateArrow(&Canvas, {0, 0, 9, 9}, cesDisabled, adDown);
         },
         {".........",
          ".........",
          ".........",
          "..sssss..",
          "...sssww.",
          "....sww..",
          ".....w...",
          "........."}},
        {"normal state arrow",
         [&] {
             base->PaintStateArrow(&Canvas, {0, 0, 9, 9}, cesNormal, adDown);
         },
         {".........",
          ".........",
          ".........",
          "..KKKKK..",
          "...KKK...",
          "....K....",
          ".........",
          "........."}},
        // Pressed, the arrow moves with the painter's text shift.
        {"pressed state arrow",
         [&] {
             // Unshifted, a right arrow in 9 x 9 has its corners at (3, 2), (5, 4) and (3, 6). The
             // Standard text shift of 1 moves them to (4, 3), (6, 5) and (4, 7), which is the
             // picture below.
             standard->PaintStateArrow(&Canvas, {0, 0, 9, 9}, cesPressed, adRight);
         },
         {".........",
          ".........",
          ".........",
          "....K....",
          "....KK...",
          "....KKK..",
          "....KK...",
          "....K...."}},
        // A wide rect is squared first, so the arrow is sized by its height.
        {"arrow in a colour",
         [&] {
             // The 12 x 7 rect becomes the centred square (2, 0, 9, 7). Its middle column is 5,
             // where the tip lies, and the arrow is two rows high.
             base->PaintArrow(&Canvas, {0, 0, 12, 7}, adDown, clBtnShadow);
         },
         {"............",
          "............",
          "............",
          "....sss.....",
          ".....s......",
          "............",
          "............"}},
        {"framed arrow button",
         [&] {
             // The frame does not push the arrow aside: its tip is at column 4 of row 3 here and
             // also in the unframed button of the next case, where the outer ring is face colour.
             flat->PaintArrowButton(&Canvas, {0, 0, 9, 9}, cesNormal, adUp, true);
         },
         {"wwwwwwwws.",
          "wfffffffs.",
          "wfffffffs.",
          "wfffKfffs.",
          "wffKKKffs.",
          "wfKKKKKfs.",
          "wfffffffs.",
          "wfffffffs.",
          "sssssssss.",
          ".........."}},
        {"filled arrow button",
         [&] {
             flat->PaintArrowButton(&Canvas, {0, 0, 9, 9}, cesNormal, adUp, false);
         },
         {"fffffffff.",
          "fffffffff.",
          "fffffffff.",
          "ffffKffff.",
          "fffKKKfff.",
          "ffKKKKKff.",
          "fffffffff.",
          "fffffffff.",
          "fffffffff.",
          ".........."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        c.Paint();
        EXPECT_TRUE(Shows(c.Picture));
    }
}

TEST_F(PainterTest, VisualStylePartsWhenScrollBarsHaveATheme)
{
    // Switching the fake on is not enough by itself. The receiver window has to be told that the
    // theme changed, so that what was found out before is looked up again. SendMessage returns
    // only after the message is handled, so the next drawing already sees the theme.
    Fake.Active = true;
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    office->PaintScrollBarPart(&Canvas, false, {0, 0, 8, 8}, sbpThumbnail, cesNormal);
    office->PaintScrollBarPart(&Canvas, false, {0, 0, 8, 8}, sbpLineDown, cesPressed);
    office->PaintScrollBarPart(&Canvas, true, {0, 0, 8, 8}, sbpPageDown, cesHot);
    TqcWinXPLookAndFeelPainter::Instance()->PaintSizeGrip(&Canvas, {0, 0, 8, 8}, clBtnFace);
    // Four calls give five requests, because the thumb is drawn as a button and then a grip over
    // it. Arrow button states come in groups of four per direction, up first and then down, so a
    // pressed down arrow is 4 + 3 = 7. The order of the pairs is the order of the calls above.
    EXPECT_EQ(Fake.Drawn,
              (std::vector<std::pair<Integer, Integer>>{{3, 1}, {9, 0}, {1, 7}, {5, 2}, {10, 1}}));
}

TEST_F(PainterTest, ProgressAndRaisedPanels)
{
    TLegend legend = ClassicLegend();
    // In a COLORREF the highest of the three bytes is blue, so this value is navy.
    legend[0x800000] = 'n';
    // The shadow frame surrounds the whole 6 x 4 rect. The bar fills (1, 1, 3, 3), which is two by
    // two pixels, and the rest of the inside takes the window colour from the view parameters.
    CustomLookAndFeelPainter()->PaintProgressIndicator(
        &Canvas, {0, 0, 6, 4}, {1, 1, 3, 3}, TqcViewParams{clWindow, nullptr}, false);
    EXPECT_TRUE(Shows({"ssssss", "snnwws", "snnwws", "ssssss"}, legend));

    // After is the rect as the painter leaves it. The operation reports the space that is left
    // inside the panel through the same argument that it reads.
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TPicture Picture;
        TRect After;
    };
    // The base draws a one-pixel raised frame and takes one pixel off each side: (0, 0, 4, 3)
    // becomes (1, 1, 3, 2). Flat fills the whole panel with face colour and takes off the bottom
    // row only.
    const TCase cases[] = {
        {CustomLookAndFeelPainter(), {"wwws", "wffs", "ssss"}, {1, 1, 3, 2}},
        {TqcFlatLookAndFeelPainter::Instance(), {"ffff", "ffff", "ffff"}, {0, 0, 4, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Painter->ClassName());
        Reset();
        // Made anew for each case, because the call changes it and the next painter must start
        // from the full panel.
        TRect r{0, 0, 4, 3};
        c.Painter->PaintRaisedPanel(&Canvas, r);
        EXPECT_TRUE(Shows(c.Picture));
        EXPECT_EQ((std::vector<Integer>{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::vector<Integer>{c.After.Left, c.After.Top, c.After.Right, c.After.Bottom}));
    }
}

TEST_F(PainterTest, Office11HeaderFrameAndContent)
{
    // Instance returns a pointer to the general painter type, and the four colour operations used
    // below exist only on this class. The cast holds because the object is this class's own
    // instance.
    const auto *office = static_cast<const TqcOffice11LookAndFeelPainter *>(
        TqcOffice11LookAndFeelPainter::Instance());
    const TColor light = office->GetOffice11Color249();
    const TColor dark = office->GetOffice11Color246();
    const TColor shadow = office->GetOffice11Color247();
    const TColor column = office->GetOffice11Color248();
    const TColor back = TColor(Back);
    // Expected colours row by row; the legend and picture are made from them.
    const std::vector<std::vector<TColor>> expected{
        {light, light, light, MixColors(light, shadow, 50)},
        {column, back, back, shadow},
        {column, back, back, shadow},
        {dark, back, back, MixColors(dark, shadow, 50)},
        {shadow, shadow, shadow, shadow}};
    // The letters are made from the expected colours and not chosen beforehand. If the scheme
    // gives two of these lines the same colour, they share a letter and the comparison still
    // works.
    TLegend legend;
    TPicture picture;
    for (const auto &row : expected) {
        std::string line;
        for (const TColor color : row) {
            // A colour that is met for the first time gets the next letter, 'a' for the first
            // because the size is read before the insertion. For a known colour emplace adds
            // nothing and returns the existing entry, whose letter is used again.
            const auto [it, added]
                = legend.emplace(ColorToRGB(color), char('a' + static_cast<int>(legend.size())));
            (void)added;
            line += it->second;
        }
        picture.push_back(line);
    }
    // The frame leaves the 2 x 3 middle as it was. The top right pixel and the one above the
    // bottom right corner are even mixes of the shadow colour with the light and the dark one,
    // which softens the change from line to line.
    office->PaintHeaderFrame(&Canvas, {0, 0, 4, 5}, 0, qcBordersAll);
    EXPECT_TRUE(Shows(picture, legend));

    // Solid content takes the light colour whatever colour is asked for; a handler that draws
    // keeps the background its own.
    Reset();
    office->PaintContent(&Canvas, {0, 0, 4, 2}, {0, 0, 4, 2}, cesNormal, {}, clBlue, {}, true);
    // Returning true tells the painter that the content has been dealt with. This handler draws
    // nothing, so whatever appears on its row would have come from the painter.
    const TqcCustomDrawHandler handled = [](TqcCanvas *, const TRect &) { return true; };
    office->PaintContent(&Canvas, {0, 2, 4, 3}, {0, 2, 4, 3}, cesNormal, {}, clBlue, handled, true);
    TLegend content{{Back, '.'}};
    content.emplace(ColorToRGB(light), 'l');
    // The first two rows were asked for in blue and must be light. The third row, the handler's,
    // must still show the background.
    EXPECT_TRUE(Shows({"llll", "llll", "...."}, content));
}

} // namespace
