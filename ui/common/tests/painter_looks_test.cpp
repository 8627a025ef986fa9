// Size grips, expand buttons, button groups and the Office 2003 content and header pictures of
// each look.

#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/painter_test_surface.h"

#include <set>
#include <vector>

namespace {

using namespace painter_testing;
using painter_testing::TPicture;

const TqcOffice11LookAndFeelPainter *Office11()
{
    return static_cast<const TqcOffice11LookAndFeelPainter *>(
        TqcOffice11LookAndFeelPainter::Instance());
}

class PainterLooks : public PainterTest
{
protected:
    /// A legend and picture made from the expected colour of every pixel, row by row.
    ::testing::AssertionResult ShowsColours(const std::vector<std::vector<TColor>> &ARows)
    {
        TLegend legend;
        TPicture picture;
        for (const auto &row : ARows) {
            std::string line;
            for (const TColor color : row) {
                const auto [it, added] = legend.emplace(
                    ColorToRGB(color), char('a' + static_cast<int>(legend.size())));
                (void)added;
                line += it->second;
            }
            picture.push_back(line);
        }
        return Shows(picture, legend);
    }
};

TEST_F(PainterLooks, TheClassicSizeGripIsTheFrameControlOnTheBackground)
{
    const auto reference = [](TColor AColor) {
        return [AColor](TqcCanvas *ACanvas) {
            TRect r{0, 0, 16, 16};
            ACanvas->FillRectWithColor(r, AColor);
            DrawFrameControl(ACanvas->GetHandle(), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        };
    };
    // The grip's lines must show, or a missing frame control would look the same.
    TTestSurface plain(16, 16, Back);
    {
        TCanvas frame;
        frame.SetHandle(plain.Dc());
        TqcCanvas canvas(&frame);
        canvas.FillRectWithColor({0, 0, 16, 16}, clBlue);
        frame.SetHandle(nullptr);
    }
    CustomLookAndFeelPainter()->PaintSizeGrip(&Canvas, {0, 0, 16, 16}, clBlue);
    EXPECT_TRUE(SamePixelsAs(reference(clBlue)));
    Integer grip = 0;
    for (Integer y = 0; y < 16; ++y) {
        for (Integer x = 0; x < 16; ++x) {
            grip += Surface.Color(x, y) != plain.Color(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(grip, 0);

    // Without the scroll bar's theme the visual-style painter draws the classic grip on the face.
    Reset();
    TqcWinXPLookAndFeelPainter::Instance()->PaintSizeGrip(&Canvas, {0, 0, 16, 16}, clBlue);
    EXPECT_TRUE(SamePixelsAs(reference(clBtnFace)));
}

TEST_F(PainterLooks, StandardAndFlatExpandButtonsSpareThemselvesFromLaterDrawing)
{
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        Integer Size;
        bool Expanded;
        TColor Color;
        TPicture Picture;
    };
    const TCase cases[] = {
        // Highlight on the left and top, dark shadow on the right and bottom, shadow just inside
        // them; the cross (half of the width less 4 each way) is centred on the whole button.
        {TqcStandardLookAndFeelPainter::Instance(),
         12,
         false,
         clDefault,
         {"wwwwwwwwwwwd",
          "wfffffffffsd",
          "wfffffKfffsd",
          "wfffffKfffsd",
          "wfffffKfffsd",
          "wfffffKfffsd",
          "wfKKKKKKKKKd",
          "wfffffKfffsd",
          "wfffffKfffsd",
          "wfffffKfffsd",
          "wsssssKssssd",
          "dddddddddddd"}},
        {TqcStandardLookAndFeelPainter::Instance(),
         12,
         true,
         clBlue,
         {"wwwwwwwwwwwd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wbKKKKKKKKKd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wbbbbbbbbbsd",
          "wssssssssssd",
          "dddddddddddd"}},
        // Flat: a flat button with the face in the colour; the cross inside the button's frame.
        {TqcFlatLookAndFeelPainter::Instance(),
         11,
         false,
         clDefault,
         {"wwwwwwwwwws",
          "wfffffffffs",
          "wfffffffffs",
          "wffffKffffs",
          "wffffKffffs",
          "wffKKKKKffs",
          "wffffKffffs",
          "wffffKffffs",
          "wfffffffffs",
          "wfffffffffs",
          "sssssssssss"}},
        {TqcFlatLookAndFeelPainter::Instance(),
         11,
         true,
         clBlue,
         {"wwwwwwwwwws",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "wbbKKKKKbbs",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "wbbbbbbbbbs",
          "sssssssssss"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size << " " << c.Expanded);
        Reset();
        Canvas.PushClipRegion();
        c.Painter->PaintExpandButton(&Canvas, {0, 0, c.Size, c.Size}, c.Expanded, c.Color);
        EXPECT_TRUE(Shows(c.Picture, legend));
        // What is drawn afterwards keeps off the button.
        Canvas.FillRectWithColor({0, 0, 16, 16}, clHighlight);
        EXPECT_TRUE(Shows(c.Picture, legend));
        EXPECT_EQ(Surface.Color(c.Size, c.Size), GetSysColor(COLOR_HIGHLIGHT));
        Canvas.PopClipRegion();
    }
}

TEST_F(PainterLooks, CaptionlessButtonsOfAGroup)
{
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    auto group = [&](TqcElementState AState) {
        Reset();
        for (Integer i = 0; i < 3; ++i) {
            ultra->PaintCaptionlessButton(&Canvas, {i * 5, 0, i * 5 + 5, 6}, AState, 3, i, clBlue);
        }
    };
    // Normal: each button framed in the border colour, the group kept off its outer edges.
    for (const TqcElementState state : {cesNormal, cesDisabled}) {
        group(state);
        EXPECT_TRUE(Shows({"................",
                           ".bbbbbbbbbbbbb..",
                           ".bffbbfffbbffb..",
                           ".bffbbfffbbffb..",
                           ".bbbbbbbbbbbbb..",
                           "................"},
                          legend))
            << state;
    }
    // Hot and pressed: only the columns between buttons in the highlight, the faces in the
    // state's colour.
    const struct
    {
        TqcElementState State;
        TColor Face;
    } lit[] = {{cesHot, GetLightSelectionColor()}, {cesPressed, GetLightPressedColor()}};
    for (const auto &c : lit) {
        group(c.State);
        TLegend faces = legend;
        const TPicture picture = WithColour(faces,
                                            c.Face,
                                            'l',
                                            {"................",
                                             ".lllHHlllHHlll..",
                                             ".lllHHlllHHlll..",
                                             ".lllHHlllHHlll..",
                                             ".lllHHlllHHlll..",
                                             "................"});
        EXPECT_TRUE(Shows(picture, faces)) << c.State;
    }

    // The group's own frame: text colour when focused, else highlight when hot, else shadow.
    const struct
    {
        bool Focused;
        bool Hot;
        COLORREF Color;
    } frames[] = {{true, true, GetSysColor(COLOR_BTNTEXT)},
                  {false, true, GetSysColor(COLOR_HIGHLIGHT)},
                  {false, false, GetSysColor(COLOR_BTNSHADOW)}};
    for (const auto &f : frames) {
        Reset();
        ultra->PaintButtonGroupFrame(&Canvas, {0, 0, 4, 3}, f.Focused, f.Hot);
        EXPECT_EQ(Surface.Color(0, 0), f.Color);
        EXPECT_EQ(Surface.Color(3, 2), f.Color);
        EXPECT_EQ(Surface.Color(1, 1), Back);
    }
}

TEST_F(PainterLooks, Office11ContentRunsIntoItsGradientAndTheHotLine)
{
    const auto office = Office11();
    const TqxOffice11ColorSet &colors = Office11Colors();
    const TColor first = office->GetOffice11Color249();
    const TColor second = office->GetOffice11Color246();
    ASSERT_NE(ColorToRGB(first), ColorToRGB(second));
    const TColor back = TColor(Back);

    // Not solid: the last four rows run from the first colour to the second.
    office->PaintContent(&Canvas, {0, 0, 2, 8}, {0, 0, 2, 8}, cesNormal, {}, clBlue);
    for (Integer y = 0; y < 5; ++y) {
        EXPECT_EQ(Surface.Color(0, y), ColorToRGB(first)) << y;
    }
    EXPECT_EQ(Surface.Color(1, 7), ColorToRGB(second));
    EXPECT_NE(Surface.Color(1, 6), ColorToRGB(first));
    EXPECT_EQ(Surface.Color(0, 8), Back);

    // Hot: the background colour, and a line from one hot colour to the other over the last two
    // rows, one column to the left and one row below.
    Reset();
    const TColor hot1 = colors.Office11HotColor1;
    const TColor hot2 = colors.Office11HotColor2;
    const TColor fill = colors.Office11BackgroundColor1;
    ASSERT_NE(ColorToRGB(hot1), ColorToRGB(fill));
    office->PaintContent(&Canvas, {1, 0, 3, 6}, {1, 0, 3, 6}, cesHot, {}, clBlue);
    const TColor mid = static_cast<TColor>(Surface.Color(1, 5));
    EXPECT_TRUE(ShowsColours({{back, fill, fill, back},
                              {back, fill, fill, back},
                              {back, fill, fill, back},
                              {back, fill, fill, back},
                              {hot1, hot1, hot1, back},
                              {mid, mid, mid, back},
                              {hot2, hot2, hot2, back},
                              {back, back, back, back}}));
}

TEST_F(PainterLooks, Office11HeaderWithArrowsFillsInsideItsBorder)
{
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    const auto office = Office11();
    office->PaintHeaderWithArrows(
        &Canvas, {0, 0, 16, 9}, QString(), 0, TqcViewParams{clBlue}, nullptr, clNone, haoBoth, 4);
    // The arrows sit below the painter's one-pixel border, their tips on the rect's own edges.
    const TPicture arrows = WithColour(legend,
                                       clWindowText,
                                       'T',
                                       {"................",
                                        ".bbbbbbbbbbbbbb.",
                                        ".bbbbbbbbbbbbbb.",
                                        ".bbTbbbbbbbbbTb.",
                                        ".bTTbbbbbbbbbTT.",
                                        ".TTTbbbbbbbbbTTT",
                                        ".bTTbbbbbbbbbTT.",
                                        ".bbTbbbbbbbbbTb.",
                                        "................"});
    EXPECT_TRUE(Shows(arrows, legend));

    // A handler that draws keeps the inside its own; the arrows still come.
    Reset();
    TRect asked;
    const TqcCustomDrawHandler handled = [&](TqcCanvas *, const TRect &R) {
        asked = R;
        return true;
    };
    office->PaintHeaderWithArrows(&Canvas,
                                  {0, 0, 16, 9},
                                  QString(),
                                  0,
                                  TqcViewParams{clBlue},
                                  nullptr,
                                  clNone,
                                  haoBoth,
                                  4,
                                  handled);
    EXPECT_EQ(asked, (TRect{1, 1, 15, 8}));
    EXPECT_EQ(Surface.Color(8, 4), Back);
    EXPECT_EQ(Surface.Color(15, 5), ColorToRGB(clWindowText));
}

TEST_F(PainterLooks, Office11HeaderFrameBetweenNeighbours)
{
    const auto office = Office11();
    const TColor light = office->GetOffice11Color249();
    const TColor dark = office->GetOffice11Color246();
    const TColor shadow = office->GetOffice11Color247();
    const TColor column = office->GetOffice11Color248();
    const TColor joint = MixColors(light, dark, 25);
    const TColor back = TColor(Back);
    office->PaintHeaderFrame(&Canvas, {0, 0, 4, 7}, qcBorderLeft | qcBorderRight, qcBordersAll);
    EXPECT_TRUE(ShowsColours({{light, light, light, light},
                              {light, back, back, light},
                              {column, back, back, shadow},
                              {column, back, back, shadow},
                              {joint, back, back, joint},
                              {dark, back, back, dark},
                              {shadow, shadow, shadow, shadow}}));
}

TEST_F(PainterLooks, Office11SizeGripShowsThreeRowsOfDotsOnTheBackground)
{
    const TqxOffice11ColorSet &colors = Office11Colors();
    TLegend legend = ClassicLegend();
    TPicture picture = WithColour(legend,
                                  colors.Office11GripDarkColor,
                                  'D',
                                  {"ffffffffffff",
                                   "ffffffffffff",
                                   "ffffffffDDff",
                                   "ffffffffDDLf",
                                   "fffffffffLLf",
                                   "ffffffffffff",
                                   "ffffDDffDDff",
                                   "ffffDDLfDDLf",
                                   "fffffLLffLLf",
                                   "ffffffffffff",
                                   "DDffDDffDDff",
                                   "DDLfDDLfDDLf"});
    picture = WithColour(legend, colors.Office11GripLightColor, 'L', picture);
    TqcOffice11LookAndFeelPainter::Instance()->PaintSizeGrip(&Canvas, {0, 0, 12, 12}, clBtnFace);
    EXPECT_TRUE(Shows(picture, legend));
    EXPECT_EQ(Surface.Color(12, 12), Back);
}

/// Runs the Office 2003 painter under the stand-in's visual styles, on or off, and puts them back.
class Office11SymbolColours : public testing::Test
{
protected:
    ~Office11SymbolColours() override { Styles(true); }
    void Styles(bool AEnabled)
    {
        SetVisualStylesEnabled(AEnabled);
        SetVisualStylesLibrary(nullptr); // the theme manager reads the new state
        ReloadOffice11Colors();
    }
};

TEST_F(Office11SymbolColours, PressedSymbolsAreHighlightTextOnlyWithoutAScheme)
{
    // Without a scheme the pressed face is the highlight, so its arrow must turn light to show;
    // the blue scheme's pressed face is pale and keeps the dark text colour.
    enum TWant { wText, wDisabledText, wHighlightText };
    const struct
    {
        TqcElementState State;
        TWant NoScheme;
        TWant Blue;
    } rows[] = {
        {cesDefault, wText, wText},
        {cesNormal, wText, wText},
        {cesHot, wText, wText},
        {cesPressed, wHighlightText, wText},
        {cesDisabled, wDisabledText, wDisabledText},
    };
    for (const bool blue : {false, true}) {
        Styles(blue);
        ASSERT_EQ(GetOffice11Scheme(), blue ? osBlue : osNone);
        const TqxOffice11ColorSet &colors = Office11Colors();
        const auto expected = [&](TWant AWant) -> TColor {
            switch (AWant) {
            case wDisabledText:
                return colors.Office11DisabledTextColor;
            case wHighlightText:
                return clHighlightText;
            default:
                return colors.Office11TextColor;
            }
        };
        // The three answers must differ here, or a swapped branch would go unseen.
        ASSERT_EQ(std::set<TColor>({ColorToRGB(expected(wText)),
                                    ColorToRGB(expected(wDisabledText)),
                                    ColorToRGB(expected(wHighlightText))})
                      .size(),
                  3u);
        for (const auto &row : rows) {
            for (const TColor given : {TColor(clDefault), TColor(clRed)}) {
                EXPECT_EQ(ColorToRGB(Office11()->GetButtonSymbolColor(row.State, given)),
                          ColorToRGB(expected(blue ? row.Blue : row.NoScheme)))
                    << "state " << int(row.State) << (blue ? " (blue)" : " (no scheme)")
                    << (given == clDefault ? "" : ", red asked");
            }
        }
    }
}

} // namespace
