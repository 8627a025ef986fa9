// Header sections, headers with arrows, row markers, band cells, tabs, splitters, strip
// drop-downs, navigation buttons, group expand buttons, backgrounds and the visual-style parts.

#include "platform/fw/graphics/image_list.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/painter_test_surface.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace painter_testing;
using painter_testing::TPicture;

using TDrawn = std::vector<std::pair<Integer, Integer>>;

// Tests in this group pass clBlue as the content or text colour, so 'b' in a picture separates
// what the painter filled from the system colours of its frame. The map's emplace keeps an entry
// that already exists, so blue gets this letter only if the classic legend has none for it.
TLegend PartsLegend()
{
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    return legend;
}

// Fixture for the drawing tests. A test paints on the inherited Canvas, compares the resulting
// pixels with a picture of one letter per pixel, and calls Reset before it paints over the same
// area again. A '.' in a picture is a pixel that still has the background colour, so it also
// proves that nothing was drawn there.
class PainterParts : public PainterTest
{
protected:
    /// Shows with a colour of the painter's own added to the legend.
    ::testing::AssertionResult
    ShowsWith(TLegend ALegend, TColor AColor, char ACh, TPicture APicture)
    {
        // The picture has to be made before Shows runs, because this call also puts the new colour
        // into ALegend. The legend is a by-value copy, so the addition ends with this check and
        // the caller's legend stays as it was for later ones.
        const TPicture picture = WithColour(ALegend, AColor, ACh, std::move(APicture));
        return Shows(picture, ALegend);
    }
};

TEST_F(PainterParts, HeaderSectionFramesPerPainterAndState)
{
    // Not const, because the WithColour calls inside the table add their colours to it while the
    // table is being built. All of them are in place before the loop makes its first comparison.
    TLegend legend = PartsLegend();
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TqcElementState State;
        TPicture Picture;
    };
    // At 5 x 4 the two-pixel normal frame of the Standard look leaves no free row, so its picture
    // has no '.' at all. The one-pixel frames leave a 3 x 2 middle untouched, which shows that the
    // frame operation does not fill the content. Flat swaps its light and dark sides when pressed,
    // while UltraFlat keeps one colour all round and changes it with the state.
    const TCase cases[] = {
        {TqcStandardLookAndFeelPainter::Instance(),
         cesNormal,
         WithColour(legend, cl3DLight, 'l', {"wwwwd", "wllsd", "wsssd", "ddddd"})},
        {TqcStandardLookAndFeelPainter::Instance(),
         cesPressed,
         {"sssss", "s...s", "s...s", "sssss"}},
        {TqcFlatLookAndFeelPainter::Instance(), cesNormal, {"wwwws", "w...s", "w...s", "sssss"}},
        {TqcFlatLookAndFeelPainter::Instance(), cesPressed, {"ssssw", "s...w", "s...w", "wwwww"}},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesHot,
         WithColour(legend, clBlack, 'B', {"BBBBB", "B...B", "B...B", "BBBBB"})},
        {TqcUltraFlatLookAndFeelPainter::Instance(),
         cesDisabled,
         {"sssss", "s...s", "s...s", "sssss"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Painter->ClassName() << " state " << int(c.State));
        // The cases share one surface. Without this the bare middle of a one-pixel frame would
        // show what the case before it left there.
        Reset();
        c.Painter->PaintHeaderSectionFrame(&Canvas, {0, 0, 5, 4}, qcBordersAll, c.State);
        EXPECT_TRUE(Shows(c.Picture, legend));
    }
}

TEST_F(PainterParts, HeaderSectionContentFollowsTheBorderWidthOfTheState)
{
    TLegend legend = PartsLegend();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    const TRect r{0, 0, 6, 5};
    // The normal frame is two pixels wide, so of the 6 x 5 section only (2, 2, 4, 3) is left for
    // content: the two 'b' in the third row.
    standard->PaintHeaderSection(&Canvas, r, r, 0, qcBordersAll, cesNormal, {}, clBlue);
    EXPECT_TRUE(
        ShowsWith(legend, cl3DLight, 'l', {"wwwwwd", "wlllsd", "wlbbsd", "wssssd", "dddddd"}));
    Reset();
    // Pressed, the frame is a single shadow line and the content grows to (1, 1, 5, 4), four by
    // three pixels. A content rect that ignored the state would leave a bare ring here or be
    // painted over the frame above.
    standard->PaintHeaderSection(&Canvas, r, r, 0, qcBordersAll, cesPressed, {}, clBlue);
    EXPECT_TRUE(Shows({"ssssss", "sbbbbs", "sbbbbs", "sbbbbs", "ssssss"}, legend));

    // The UltraFlat look fills hot, pressed and disabled sections with the button colour.
    Reset();
    // Both calls ask for clBlue. The hot one on columns 0 and 1 replaces it with the light
    // selection colour, the normal one on columns 2 and 3 keeps it, and a single picture, LLbb,
    // checks the pair.
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintHeaderSectionContent(
        &Canvas, {0, 0, 2, 1}, {0, 0, 2, 1}, cesHot, {}, clBlue);
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintHeaderSectionContent(
        &Canvas, {2, 0, 4, 1}, {2, 0, 4, 1}, cesNormal, {}, clBlue);
    EXPECT_TRUE(ShowsWith(legend, GetLightSelectionColor(), 'L', {"LLbb"}));

    const auto base = CustomLookAndFeelPainter();
    // A pressed section moves its text rect by one pixel right and down without resizing it: (2,
    // 2, 9, 9) is 7 x 7, and so is (3, 3, 10, 10). The hot state leaves the rect alone.
    EXPECT_EQ(base->CalcHeaderSectionTextRect({2, 2, 9, 9}, cesPressed), (TRect{3, 3, 10, 10}));
    EXPECT_EQ(base->CalcHeaderSectionTextRect({2, 2, 9, 9}, cesHot), (TRect{2, 2, 9, 9}));
    // Two pixels come off each side in the normal state, which is the same inset that the drawing
    // above shows.
    EXPECT_EQ(standard->CalcHeaderSectionContentRect({0, 0, 10, 10}, cesNormal),
              (TRect{2, 2, 8, 8}));
}

// Glyph shapes depend on the installed font, so this test compares no picture. It only asks
// whether a colour occurs in the section, which is enough to tell plain text from embossed text.
TEST_F(PainterParts, DisabledSectionTextIsEmbossed)
{
    // Counts exact matches over the same 16 x 16 pixels that the section covers. A pixel that
    // blends text and background counts for neither colour.
    auto count = [&](COLORREF AColor) {
        Integer n = 0;
        for (Integer y = 0; y < 16; ++y) {
            for (Integer x = 0; x < 16; ++x) {
                n += Surface.Color(x, y) == AColor ? 1 : 0;
            }
        }
        return n;
    };
    const auto base = CustomLookAndFeelPainter();
    const TqcCellText text{QStringLiteral("W"), nullptr, clBlue, haCenter, vaCenter};
    const TRect r{0, 0, 16, 16};
    base->PaintHeaderSectionText(&Canvas, r, cesNormal, text);
    EXPECT_GT(count(RGB(0, 0, 255)), 0);
    EXPECT_EQ(count(GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
    Reset();
    // The text's own blue has to vanish completely when disabled. The caption is then made of a
    // highlight and a shadow copy, and both colours must be present for it to look embossed.
    base->PaintHeaderSectionText(&Canvas, r, cesDisabled, text);
    EXPECT_EQ(count(RGB(0, 0, 255)), 0);
    EXPECT_GT(count(GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
    EXPECT_GT(count(GetSysColor(COLOR_BTNSHADOW)), 0);
}

// The two sections have equal size and lie eight columns apart, so each pixel can be compared with
// its twin. No scheme colour is named, and the test therefore holds for whatever colours the
// painter picks.
TEST_F(PainterParts, Office11PressedSectionIsTheNormalOneInverted)
{
    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    office->PaintHeaderSection(
        &Canvas, {0, 0, 6, 6}, {0, 0, 6, 6}, 0, qcBordersAll, cesNormal, {}, clBlue);
    office->PaintHeaderSection(
        &Canvas, {8, 0, 14, 6}, {8, 0, 14, 6}, 0, qcBordersAll, cesPressed, {}, clBlue);
    for (Integer y = 0; y < 6; ++y) {
        for (Integer x = 0; x < 6; ++x) {
            // The exclusive or flips all bits of the three colour channels: 0x0000FF in the normal
            // section must be 0xFFFF00 in the pressed one. Frame and content are both covered, so
            // inverting only one of them fails.
            EXPECT_EQ(Surface.Color(x + 8, y), Surface.Color(x, y) ^ 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST_F(PainterParts, UltraFlatPlainHeaderDrawsItsFrameInsideTheContent)
{
    // The content fills the whole 6 x 5 rect and the frame lies one pixel inside it, on the border
    // of (1, 1, 5, 4). A ring of blue therefore stays outside the frame, unlike in the sections
    // above, where the frame is the outermost line.
    TLegend legend = PartsLegend();
    const TRect r{0, 0, 6, 5};
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintHeaderPlain(
        &Canvas, r, r, 0, qcBordersAll, cesNormal, {}, clBlue);
    EXPECT_TRUE(Shows({"bbbbbb", "bKKKKb", "bKbbKb", "bKKKKb", "bbbbbb"}, legend));
}

TEST_F(PainterParts, HeaderWithArrows)
{
    TLegend legend = PartsLegend();
    // With an empty caption only the fill and the two arrows show. Each arrow is three columns
    // deep and five rows high. The left one has its tip at column 1 and keeps one pixel free,
    // while the right one spans columns 13 to 15 and touches the edge.
    CustomLookAndFeelPainter()->PaintHeaderWithArrows(
        &Canvas, {0, 0, 16, 9}, QString(), 0, TqcViewParams{clBlue}, nullptr, clNone, haoBoth, 4);
    EXPECT_TRUE(ShowsWith(legend,
                          clWindowText,
                          'T',
                          {"bbbbbbbbbbbbbbbb",
                           "bbbbbbbbbbbbbbbb",
                           "bbbTbbbbbbbbbTbb",
                           "bbTTbbbbbbbbbTTb",
                           "bTTTbbbbbbbbbTTT",
                           "bbTTbbbbbbbbbTTb",
                           "bbbTbbbbbbbbbTbb",
                           "bbbbbbbbbbbbbbbb",
                           "bbbbbbbbbbbbbbbb"}));

    // Standard: a black line on the sides without a neighbour, here all but the right one.
    Reset();
    // The side flag passed here names the side that has a neighbour, so it suppresses a line
    // instead of asking for one.
    TqcStandardLookAndFeelPainter::Instance()->PaintHeaderWithArrows(&Canvas,
                                                                     {0, 0, 16, 9},
                                                                     QString(),
                                                                     qcBorderRight,
                                                                     TqcViewParams{clBlue},
                                                                     nullptr,
                                                                     clNone,
                                                                     haoLeft,
                                                                     4);
    const COLORREF black = RGB(0, 0, 0);
    // The samples lie in the middle of each side, because a corner belongs to two lines and would
    // not tell which was drawn. The last one, in the centre, shows that the fill is still the
    // requested blue there.
    EXPECT_EQ(Surface.Color(0, 4), black);
    EXPECT_EQ(Surface.Color(8, 0), black);
    EXPECT_EQ(Surface.Color(8, 8), black);
    EXPECT_NE(Surface.Color(15, 4), black);
    EXPECT_EQ(Surface.Color(8, 4), RGB(0, 0, 255));
}

TEST_F(PainterParts, RowMarkerImagesAndCells)
{
    TLegend legend = PartsLegend();
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    // A row marker of kind none leaves the surface bare, so the filter image below can be painted
    // without a Reset. The picture has only two rows: a comparison covers just as many pixels as
    // its picture holds.
    ultra->PaintRowMarkerImage(&Canvas, {0, 0, 10, 11}, rmkNone);
    EXPECT_TRUE(Shows({"..........", ".........."}, legend));
    ultra->PaintRowMarkerImage(&Canvas, {0, 0, 10, 11}, rmkFilter);
    // The funnel is eight pixels wide at the top, loses one pixel on each side per row down to
    // two, and then keeps that width for the stem. It is seven rows high and centred in 10 x 11,
    // with one free column on each side and two free rows above and below.
    EXPECT_TRUE(ShowsWith(legend,
                          clBlack,
                          'B',
                          {"..........",
                           "..........",
                           ".BBBBBBBB.",
                           "..BBBBBB..",
                           "...BBBB...",
                           "....BB....",
                           "....BB....",
                           "....BB....",
                           "....BB....",
                           "..........",
                           ".........."}));

    // A cell between rows above and below: no top line in the UltraFlat look.
    Reset();
    // The cell is the fill, the lines on the left, right and bottom, and the marker over them. The
    // arrow starts at column 2 and its rows are 1, 2, 3, 4, 3, 2 and 1 pixels long, so its tip
    // lies on row 5, the middle of the eleven.
    ultra->PaintRowMarkerCell(&Canvas, {0, 0, 10, 11}, rmkArrow, clBlue);
    EXPECT_TRUE(ShowsWith(legend,
                          clBlack,
                          'B',
                          {"KbbbbbbbbK",
                           "KbbbbbbbbK",
                           "KbBbbbbbbK",
                           "KbBBbbbbbK",
                           "KbBBBbbbbK",
                           "KbBBBBbbbK",
                           "KbBBBbbbbK",
                           "KbBBbbbbbK",
                           "KbBbbbbbbK",
                           "KbbbbbbbbK",
                           "KKKKKKKKKK"}));
}

TEST_F(PainterParts, GroupExpandButtonChevrons)
{
    TLegend legend = PartsLegend();
    const auto base = CustomLookAndFeelPainter();
    // An expanded group shows two chevrons that point up, offering to close it. Each is seven
    // columns wide and four rows high; they take rows 1 to 4 and 5 to 8, which leaves one face row
    // free above and one below.
    base->PaintGroupExpandButton(&Canvas, {0, 0, 9, 10}, true, cesNormal);
    EXPECT_TRUE(Shows({"fffffffff",
                       "ffffKffff",
                       "fffKKKfff",
                       "ffKKfKKff",
                       "fKKfffKKf",
                       "ffffKffff",
                       "fffKKKfff",
                       "ffKKfKKff",
                       "fKKfffKKf",
                       "fffffffff"},
                      legend));
    Reset();
    // Collapsed, the chevrons point down and the pair starts a row lower, on rows 2 to 5 and 6 to
    // 9. The lowest tip therefore touches the button's last row. Mirroring the expanded picture
    // would put them one row too high.
    base->PaintGroupExpandButton(&Canvas, {0, 0, 9, 10}, false, cesNormal);
    EXPECT_TRUE(Shows({"fffffffff",
                       "fffffffff",
                       "fKKfffKKf",
                       "ffKKfKKff",
                       "fffKKKfff",
                       "ffffKffff",
                       "fKKfffKKf",
                       "ffKKfKKff",
                       "fffKKKfff",
                       "ffffKffff"},
                      legend));
}

TEST_F(PainterParts, StandardGroupExpandButtonIsTheFlatOne)
{
    TqcStandardLookAndFeelPainter::Instance()->PaintGroupExpandButton(
        &Canvas, {0, 0, 15, 15}, true, cesHot);
    // The reference is a second drawing made by the Flat painter, not a fixed picture, so a change
    // to the Flat button needs no change here. What is held fixed is that the two looks agree.
    EXPECT_TRUE(SamePixelsAs([](TqcCanvas *AFlat) {
        TqcFlatLookAndFeelPainter::Instance()->PaintGroupExpandButton(
            AFlat, {0, 0, 15, 15}, true, cesHot);
    }));
}

TEST_F(PainterParts, BandCells)
{
    TLegend legend = PartsLegend();
    const TRect r{0, 0, 6, 5};
    // The Standard cell is sunken: shadow at the left and top, highlight at the right and bottom.
    // The highlight lines own the two corners they share with the shadow, so the first row ends in
    // 'w' and the last row starts with it.
    TqcStandardLookAndFeelPainter::Instance()->PaintBandCell(&Canvas, r, {}, clBlue);
    EXPECT_TRUE(Shows({"sssssw", "sbbbbw", "sbbbbw", "sbbbbw", "wwwwww"}, legend));
    Reset();
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintBandCell(&Canvas, r, {}, clBlue);
    EXPECT_TRUE(Shows({"ssssss", "sbbbbs", "sbbbbs", "sbbbbs", "ssssss"}, legend));
}

TEST_F(PainterParts, ADescendantsCellAndHeaderRectanglesPlaceWhatTheBaseDraws)
{
    // A painter that only moves the content rectangles: the base's drawing follows them.
    class TInsetPainter : public TqcCustomLookAndFeelPainter
    {
    public:
        // Moves the left and top edges by one. From (0, 0, 6, 4) this gives (1, 1, 6, 4), the 5 x
        // 3 block of 'b' in the first picture.
        TRect CalcBandCellContentRect(const TRect &R) const override
        {
            return {R.Left + 1, R.Top + 1, R.Right, R.Bottom};
        }
        // Takes two columns off the right and one row off the bottom, whatever the border width
        // argument says, so the header's content becomes (0, 0, 4, 3).
        TRect CalcHeaderContentRect(const TRect &R, Integer) const override
        {
            return {R.Left, R.Top, R.Right - 2, R.Bottom - 1};
        }
    };
    // A local object is enough, because the drawing methods are const and reach the overrides
    // through virtual calls. If the base computed its rects without those calls, both pictures
    // would be filled to the edge.
    const TInsetPainter painter;
    TLegend legend = PartsLegend();
    const TRect r{0, 0, 6, 4};
    painter.PaintBandCell(&Canvas, r, {}, clBlue);
    EXPECT_TRUE(Shows({"......", ".bbbbb", ".bbbbb", ".bbbbb"}, legend));
    Reset();
    // The base draws no frame even when all borders are asked for, so the pixels outside the moved
    // content rect keep the background colour.
    painter.PaintHeader(&Canvas, r, r, 0, qcBordersAll, cesNormal, {}, clBlue);
    EXPECT_TRUE(Shows({"bbbb..", "bbbb..", "bbbb..", "......"}, legend));
}

TEST_F(PainterParts, TabFramesAndPanes)
{
    TLegend legend = PartsLegend();
    // Strip is the one-pixel-thick rect in which a side is drawn, and Side counts left, top,
    // right, bottom from 0. Borders names the neighbouring sides that are drawn as well, since
    // they decide where the line may start.
    struct TCase
    {
        TqcLookAndFeelPainterClass Painter;
        TRect Strip;
        Integer Side;
        Integer Borders;
        bool Vertical;
        TPicture Picture;
    };
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    // Strip (1, 1, 7, 2) has six pixels, but the line covers only columns 2 to 5, and the two
    // corner pixels go to columns 1 and 6 one row below, outside the strip. The vertical case with
    // a left border starts its bottom line at column 1 but runs to the far end. UltraFlat draws no
    // such corner pixels, so its top line fills the strip.
    const TCase cases[] = {
        // Horizontal top side: shortened at both ends, with a highlight pixel below each end.
        {standard, {1, 1, 7, 2}, 1, 0, false, {"........", "..wwww..", ".w....w."}},
        // Horizontal right side below a top border: starts two pixels down, in shadow.
        {standard, {3, 0, 4, 5}, 2, qcBorderTop, false, {"....", "....", "...s", "...s", "...s"}},
        // Vertical left side: shortened by one at both ends, highlight pixels beside the ends.
        {standard, {0, 0, 1, 6}, 0, 0, true, {".w", "w.", "w.", "w.", "w.", ".w"}},
        {standard, {0, 2, 6, 3}, 3, qcBorderLeft, true, {"......", "......", ".sssss"}},
        // UltraFlat: the far side dark, the right strip of a horizontal tab one shorter.
        {ultra, {0, 0, 1, 4}, 2, 0, false, {"K.", "K.", "K.", ".."}},
        {ultra, {0, 0, 3, 1}, 1, 0, false, {"sss"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Painter->ClassName() << " side " << c.Side);
        Reset();
        c.Painter->PaintTabFrame(&Canvas, c.Strip, c.Side, c.Borders, c.Vertical);
        EXPECT_TRUE(Shows(c.Picture, legend));
    }
    Reset();
    // The two panes stand side by side and are compared together. Columns 0 to 3 hold the Standard
    // pane with all four sides. Columns 4 to 7 hold the UltraFlat one, which must leave out the
    // top and right lines because only left and bottom are asked for.
    standard->PaintTabPane(&Canvas, {0, 0, 4, 3}, qcBordersAll, false);
    ultra->PaintTabPane(&Canvas, {4, 0, 8, 3}, qcBorderLeft | qcBorderBottom, false);
    EXPECT_TRUE(Shows({"wwwss...", "w..ss...", "ssssssss"}, legend));
}

TEST_F(PainterParts, SplitterFrames)
{
    // The rect gives the extent of the outermost lines only, and the painter also draws beyond it.
    // Each rect here starts far enough from the edge of the surface for the longer inner lines to
    // be seen.
    TLegend legend = PartsLegend();
    // The lines reach one pixel further along them at each step, as far as the fill.
    TqcStandardLookAndFeelPainter::Instance()->PaintSplitterFrame(
        &Canvas, {2, 0, 6, 6}, TqcViewParams{clBlue}, true);
    // From columns 2 to 5 the face line goes to 1 to 6 for the highlight and to 0 to 7 for the
    // fill. The shadow and dark lines then shrink back in the same steps.
    EXPECT_TRUE(
        Shows({"..ffff..", ".wwwwww.", "bbbbbbbb", "bbbbbbbb", ".ssssss.", "..dddd.."}, legend));
    Reset();
    TqcFlatLookAndFeelPainter::Instance()->PaintSplitterFrame(
        &Canvas, {0, 1, 4, 5}, TqcViewParams{clBlue}, false);
    // A vertical splitter grows along y instead. Its side lines cover rows 1 to 4 and the fill
    // rows 0 to 5, one step because the Flat frame has one line on each side. The last row of the
    // picture shows that it goes no further.
    EXPECT_TRUE(Shows({".bb.", "wbbs", "wbbs", "wbbs", "wbbs", ".bb.", "...."}, legend));
    Reset();
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintSplitterFrame(
        &Canvas, {1, 0, 3, 3}, TqcViewParams{clBlue}, true);
    EXPECT_TRUE(Shows({".ss.", "bbbb", ".ss."}, legend));
}

TEST_F(PainterParts, StripDropDownButtons)
{
    TLegend legend = PartsLegend();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    const TRect r{0, 0, 7, 6};
    // The arrow is three pixels wide and two high, at columns 2 to 4 and rows 2 and 3, and it
    // stays there in all three drawings. Pressing the button swaps the light and dark sides of the
    // frame but does not move the arrow.
    standard->PaintStripDropDownButton(&Canvas, r, cesNormal, false);
    EXPECT_TRUE(Shows({"wwwwwws", "wfffffs", "wfKKKfs", "wffKffs", "wfffffs", "sssssss"}, legend));
    Reset();
    standard->PaintStripDropDownButton(&Canvas, r, cesPressed, true);
    EXPECT_TRUE(Shows({"ssssssw", "sfffffw", "sfbbbfw", "sffbffw", "sfffffw", "wwwwwww"}, legend));
    Reset();
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintStripDropDownButton(&Canvas, r, cesHot, false);
    EXPECT_TRUE(ShowsWith(legend,
                          GetLightSelectionColor(),
                          'L',
                          {"HHHHHHH", "HLLLLLH", "HLKKKLH", "HLLKLLH", "HLLLLLH", "HHHHHHH"}));
}

TEST(PainterNavigation, ButtonLayout)
{
    const auto base = CustomLookAndFeelPainter();
    struct TCase
    {
        bool IsNext;
        bool WithoutText;
        Integer Extent1, Extent2;
        TRect Content;
        TRect ExpectedContent, ExpectedText, ExpectedArrow;
    };
    // In the first row the arrow is 7 high, so the button needs 3 * 7 + 6 + 6 = 33 of its 90
    // pixels; half of the rest, rounded down to 28, goes above it: 10 + 28 = 38. In the captioned
    // rows the text rect is six fifths of the larger extent, 48 for 40 and 72 for 60. Those 24
    // extra pixels make the third button grow by 12 at each end.
    const TCase cases[] = {
        // Without a caption the button shrinks to three arrow heights and its borders.
        {true, true, 0, 0, {0, 10, 20, 100}, {0, 38, 20, 71}, {0, 0, 0, 0}, {6, 51, 13, 58}},
        // The caption fits: the arrow sits at the top, the text below it.
        {false, false, 30, 40, {0, 0, 20, 100}, {0, 0, 20, 100}, {0, 32, 18, 80}, {5, 13, 12, 20}},
        // A longer caption makes the button grow at both ends.
        {false, false, 60, 10, {0, 0, 20, 100}, {0, -12, 20, 112}, {0, 20, 18, 92}, {5, 1, 12, 8}},
    };
    for (const auto &c : cases) {
        // The calculation writes the shrunk or grown button back into the rect it is given, so it
        // gets a copy and the result is compared with the case's expected one.
        TRect content = c.Content;
        const TqcNavButtonRects rects
            = base->CalcNavButtonRects(c.IsNext, c.WithoutText, c.Extent1, c.Extent2, content);
        EXPECT_EQ(content, c.ExpectedContent);
        EXPECT_EQ(rects.TextRect, c.ExpectedText);
        EXPECT_EQ(rects.ArrowRect, c.ExpectedArrow);
    }
    // Six pixels are kept at the top and bottom. The two at the side change with the direction: on
    // the right for a previous button, on the left for a next one.
    EXPECT_EQ(base->GetNavButtonMetrics(false).Borders, (TRect{0, 6, 2, 6}));
    EXPECT_EQ(base->GetNavButtonMetrics(true).Borders, (TRect{2, 6, 0, 6}));
}

TEST(PainterNavigation, CaptionReadsDownTheButton)
{
    // A caption needs more room than the fixture's surface has, so this test makes its own, on
    // red, which neither the blue text nor the expected grays can be mistaken for.
    TTestSurface surface(24, 90, RGB(255, 0, 0));
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    const auto base = CustomLookAndFeelPainter();
    TRect bounds{0, 0, 24, 90};
    // This has to come before the painting: bounds is adjusted in place, and both the adjusted
    // button and the two rects inside it are handed on to the painter.
    const TqcNavButtonRects rects = base->CalcNavButtonRects(true, false, 0, 0, bounds);
    canvas.GetFont()->SetColor(clBlue);
    base->PaintNavButton(
        &canvas, bounds, true, cesNormal, QStringLiteral("WWW"), rects.TextRect, rects.ArrowRect);
    // The canvas lets go of the device context before the pixels are read. From here on only the
    // surface is used.
    frame.SetHandle(nullptr);
    // The caption's ink lies in the text rect and is taller than it is wide.
    Integer left = 100, right = -1, top = 100, bottom = -1;
    // Finds the smallest box around the blue pixels. The limits start outside the surface, the low
    // ones at 100 and the high ones at -1, so the first hit sets all four.
    for (Integer y = 0; y < 90; ++y) {
        for (Integer x = 0; x < 24; ++x) {
            if (surface.Color(x, y) == RGB(0, 0, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Stops here if no caption pixel was found. The limits would still be 100 and -1, and
    // comparing them with the text rect would mean nothing.
    ASSERT_GE(right, left);
    EXPECT_GE(left, rects.TextRect.Left);
    EXPECT_LT(right, rects.TextRect.Right);
    EXPECT_GE(top, rects.TextRect.Top);
    EXPECT_LT(bottom, rects.TextRect.Bottom);
    // Three wide letters set side by side would be wider than tall. Ink that is taller than wide
    // means that the line of text was turned to run down the button.
    EXPECT_GT(bottom - top, right - left);
    // The body stays: the frame of a next button is on its left, the arrow in its rect.
    EXPECT_EQ(surface.Color(0, 45), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface.Color(rects.ArrowRect.Right - 1, rects.ArrowRect.Top),
              GetSysColor(COLOR_BTNTEXT));
}

TEST_F(PainterParts, FlatNavigationButtonBodies)
{
    // Frames on the outer sides only: top, bottom and the left of a next button.
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    // The samples avoid the arrow. Its rect ends above row 4, so row 4 shows the left frame line
    // at column 0 and plain face at column 5, the side that has no line.
    ultra->PaintNavButtonBody(&Canvas, {0, 0, 6, 8}, {1, 1, 4, 4}, true, cesNormal);
    EXPECT_EQ(Surface.Color(0, 4), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(Surface.Color(5, 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(3, 7), GetSysColor(COLOR_BTNTEXT));
    // A previous button is the mirror image: the line moves to its right edge, column 13, and its
    // left edge at column 8 is face. The drawing starts at column 8 and leaves the first button
    // untouched.
    ultra->PaintNavButtonBody(&Canvas, {8, 0, 14, 8}, {9, 1, 12, 4}, false, cesHot);
    EXPECT_EQ(Surface.Color(13, 6), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Surface.Color(8, 6), GetSysColor(COLOR_BTNFACE));

    const auto &colors = Office11Colors();
    // Drawn on rows 8 to 15, below the other two. The frame and the pressed fill come from the
    // Office 2003 scheme and are resolved with ColorToRGB before they are compared, because the
    // surface holds real RGB values.
    TqcOffice11LookAndFeelPainter::Instance()->PaintNavButtonBody(
        &Canvas, {0, 8, 6, 16}, {1, 9, 4, 12}, true, cesPressed);
    EXPECT_EQ(Surface.Color(0, 12), ColorToRGB(colors.Office11PainterColor3));
    EXPECT_EQ(Surface.Color(4, 14), ColorToRGB(colors.Office11PressedColor1));
}

TEST_F(PainterParts, Office11ExpandPicturesBlendTheirCorners)
{
    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    const Integer size = office->GetExpandButtonSize();
    // An assertion that ends the test, because the rects and the sampled pixels below are written
    // out for a picture of exactly this size.
    ASSERT_EQ(size, 11);
    office->PaintExpandButton(&Canvas, {0, 0, 11, 11}, false, clDefault);
    // A corner is not one of the picture's own colours but a mix with what already lies under the
    // button, so the background must be painted before it. Only the top left corner uses the first
    // colour; the other three use the second.
    const COLORREF corner1 = ColorToRGB(MixColors(Office11ExpandButtonColor1, Back, 25));
    const COLORREF corner2 = ColorToRGB(MixColors(Office11ExpandButtonColor2, Back, 25));
    EXPECT_EQ(Surface.Color(0, 0), corner1);
    EXPECT_EQ(Surface.Color(10, 10), corner2);
    EXPECT_EQ(Surface.Color(0, 10), corner2);
    EXPECT_EQ(Surface.Color(10, 0), corner2);
    // The middle of the top edge carries the plain second colour, so the blending is limited to
    // the corners.
    EXPECT_EQ(Surface.Color(5, 0), ColorToRGB(Office11ExpandButtonColor2));
    EXPECT_EQ(Surface.Color(5, 3), RGB(0, 0, 0)); // the plus
    // The small button is the same picture, here the minus, over another background.
    Canvas.FillRectWithColor({0, 11, 16, 16}, clWhite);
    // The picture starts at row 5, so the sign's centre is row 10 and the upright bar of a plus
    // would cross row 8. White there, at the same offset where the plus above was black, proves
    // that this is the minus.
    office->PaintSmallExpandButton(&Canvas, {0, 5, 11, 16}, true, clBlue, clBlue);
    EXPECT_EQ(Surface.Color(5, 10), RGB(0, 0, 0));
    EXPECT_EQ(Surface.Color(5, 8), RGB(255, 255, 255));
    // The bottom right corner now lies on white and is mixed with it. This shows that the
    // background is taken from the canvas at each drawing and not kept from the first one.
    EXPECT_EQ(Surface.Color(10, 15),
              ColorToRGB(MixColors(Office11ExpandButtonColor2, clWhite, 25)));
    EXPECT_EQ(office->GetSmallExpandButtonSize(), size);
    EXPECT_FALSE(office->PaintsExpandButtonFirst());
}

TEST_F(PainterParts, PanelAndAreaBackgrounds)
{
    const auto office = TqcOffice11LookAndFeelPainter::Instance();
    const auto &colors = Office11Colors();
    // The area is a vertical gradient that starts with the first colour on the top row and reaches
    // the second exactly on the last. Every drawing in this test has its own columns, so no Reset
    // is needed between them.
    office->PaintAreaBackground237(&Canvas, {0, 0, 2, 16});
    EXPECT_EQ(Surface.Color(0, 0), ColorToRGB(colors.Office11BackgroundColor1));
    EXPECT_EQ(Surface.Color(1, 15), ColorToRGB(colors.Office11BackgroundColor2));

    // A second colour of clDefault means no gradient, and the first colour fills the panel alone.
    // With two real colours, as in the next call, the panel runs from the first at the top to the
    // second at the bottom.
    office->PaintPanelBackground(&Canvas, nullptr, {2, 0, 4, 2}, clBlue, clDefault);
    EXPECT_EQ(Surface.Color(3, 1), RGB(0, 0, 255));
    office->PaintPanelBackground(&Canvas, nullptr, {4, 0, 6, 16}, clBlue, clWhite);
    EXPECT_EQ(Surface.Color(4, 0), RGB(0, 0, 255));
    EXPECT_EQ(Surface.Color(4, 15), RGB(255, 255, 255));
    // Without a control there is no parent to paint under it.
    office->PaintPanelBackground(&Canvas, nullptr, {6, 0, 8, 2}, clDefault, clDefault);
    EXPECT_EQ(Surface.Color(6, 0), Back);

    // The base leaves the panel unpainted even when it is given two colours.
    CustomLookAndFeelPainter()->PaintPanelBackground(
        &Canvas, nullptr, {8, 0, 10, 2}, clBlue, clWhite);
    EXPECT_EQ(Surface.Color(8, 0), Back);
    // The visual-style painter uses just the first colour. The sample is on the lower of the two
    // rows, which would be white if the second colour took part.
    TqcWinXPLookAndFeelPainter::Instance()->PaintPanelBackground(
        &Canvas, nullptr, {10, 0, 12, 2}, clBlue, clWhite);
    EXPECT_EQ(Surface.Color(10, 1), RGB(0, 0, 255));
}

TEST_F(PainterParts, FillsAndImageListGlyph)
{
    const auto base = CustomLookAndFeelPainter();
    base->PaintFaceFill226(&Canvas, {0, 0, 1, 1}, 0);
    base->PaintAreaBackground237(&Canvas, {1, 0, 2, 1});
    base->PaintShadowFill239(&Canvas, {2, 0, 3, 1});
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintShadowFill239(&Canvas, {3, 0, 4, 1});
    EXPECT_EQ(Surface.Color(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(1, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(2, 0), GetSysColor(COLOR_BTNSHADOW));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Moves a channel a third of the way to 255, with the division rounding down: 128 becomes 128
    // + 127 / 3 = 170. The sum is taken as an int and cannot pass 255, so the cast back to a byte
    // loses nothing.
    auto lighter = [](Byte AChannel) { return Byte(AChannel + (255 - AChannel) / 3); };
    EXPECT_EQ(
        Surface.Color(3, 0),
        RGB(lighter(GetRValue(shadow)), lighter(GetGValue(shadow)), lighter(GetBValue(shadow))));

    // Without an image list nothing is drawn; with one its image is.
    base->PaintImageListGlyph(&Canvas, nullptr, 0, 0, {0, 4}, true);
    EXPECT_EQ(Surface.Color(0, 4), Back);
    // The list and the bitmap below have the same 4 x 4 size, so adding the bitmap makes one
    // image, index 0, which is the one drawn at the end.
    TImageList images(4, 4, nullptr);
    TBitmap bitmap(4, 4, pf24bit);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect({0, 0, 4, 4});
    images.Add(&bitmap, nullptr);
    base->PaintImageListGlyph(&Canvas, &images, 0, 0, {0, 4}, true);
    // The glyph is placed with its top left corner at (0, 4), so (1, 5) lies inside it.
    EXPECT_EQ(Surface.Color(1, 5), RGB(0, 0, 255));
}

// These operations return values and draw nothing, so no surface or fixture is needed. The test
// fixes what a painter without overrides answers.
TEST(PainterPlaceholders, BaseAnswers)
{
    const auto base = CustomLookAndFeelPainter();
    EXPECT_EQ(base->GetDefaultValue123(), 2);
    EXPECT_EQ(base->GetDefaultValue200(), 1);
    EXPECT_EQ(base->GetDefaultValue203(), 0);
    EXPECT_EQ(base->GetDefaultValue233(), 0);
    EXPECT_TRUE(base->GetBooleanOption138());
    EXPECT_TRUE(base->GetBooleanOption148());
    // These two pairs are compared with each other and not with a constant: what matters is that
    // the base gives the same colour for both.
    EXPECT_EQ(base->GetDefaultColor149(), base->GetDefaultColor28());
    EXPECT_EQ(base->GetDefaultColor150(), base->GetDefaultColor29());
    // The base names no colour of its own for these and leaves the choice open with clDefault.
    for (TColor color : {base->GetDefaultColor205(),
                         base->GetDefaultColor206(true),
                         base->GetDefaultColor228(),
                         base->GetDefaultColor232()}) {
        EXPECT_EQ(color, clDefault);
    }
    EXPECT_EQ(base->GetDefaultColor236(), clBtnFace);
    for (TSize size : {base->GetDefaultSize204(),
                       base->GetDefaultSize231(),
                       base->GetDefaultSize235(),
                       base->GetImageListGlyphSize()}) {
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 0);
    }
    EXPECT_EQ(base->CalcRect213(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(base->CalcRect227(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(base->GetOffsets238(), (TRect{2, 2, 4, 4}));
    EXPECT_EQ(base->GetGroupBoxBorderSizes(true, 0), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(base->GetGroupBoxCaptionExtent(0), 0);
    EXPECT_EQ(base->GetBandSides(), qcBordersAll);
    // An UltraFlat band draws only two of its sides, while the base answers with all four.
    EXPECT_EQ(TqcUltraFlatLookAndFeelPainter::Instance()->GetBandSides(),
              qcBorderRight | qcBorderBottom);
    EXPECT_FALSE(base->IsTabPaintingSupported(false));
}

TEST_F(PainterParts, VisualStylePainterFallsBackWithoutThemes)
{
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    // With no theme to measure, the sizes are fixed fallback values and do not vary with the
    // machine's visual style.
    EXPECT_EQ(xp->GetExpandButtonSize(), 12);
    EXPECT_EQ(xp->GetGroupExpandButtonSize(), 15);
    EXPECT_EQ(xp->GetSmallExpandButtonSize(), 9);
    EXPECT_EQ(xp->GetBandCellBorderWidth(), 1);
    EXPECT_EQ(xp->GetHeaderBorderWidth(), 1);
    EXPECT_EQ(xp->GetStripCloseButtonSize(), (TPoint{16, 14}));
    EXPECT_EQ(xp->GetScrollBarMinThumbSize(true), 8);
    EXPECT_FALSE(xp->IsTabPaintingSupported(false));
    EXPECT_EQ(xp->GetThemedBorderColor(), TColor(0x9D9DA1));

    // Where no theme opens, the parts are the Standard painter's.
    auto paint = [](TqcLookAndFeelPainterClass APainter, TqcCanvas *ACanvas) {
        // The same sequence runs for both painters, so its order must stay shared. The splitter's
        // fill reaches two columns beyond its rect, to column 8, and covers the last column of the
        // drop-down button drawn before it.
        APainter->PaintTabFrame(ACanvas, {0, 0, 1, 6}, 0, 0, true);
        APainter->PaintStripDropDownButton(ACanvas, {2, 0, 9, 6}, cesPressed, false);
        APainter->PaintSplitterFrame(ACanvas, {10, 0, 14, 6}, TqcViewParams{clBlue}, true);
        APainter->PaintBandFrame(ACanvas, {0, 8, 6, 12});
        APainter->PaintTabPane(ACanvas, {8, 8, 12, 12}, qcBordersAll, false);
        APainter->PaintGroupExpandButton(ACanvas, {0, 12, 4, 16}, true, cesNormal);
    };
    paint(xp, &Canvas);
    // Repeats the sequence with the Standard painter on a canvas of its own and compares the
    // pixels, so that every fallback is covered without a single picture.
    EXPECT_TRUE(SamePixelsAs([&](TqcCanvas *AStandard) { paint(standard, AStandard); }));
}

TEST_F(PainterParts, VisualStyleSmallExpandButtonFallbackFramesInTheFillColour)
{
    TLegend legend = PartsLegend();
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    // Given a fill colour, the fallback draws the frame in it and ignores the border colour. The
    // inside stays unpainted, and the expanded state shows a three-pixel minus on the middle row.
    xp->PaintSmallExpandButton(&Canvas, {0, 0, 7, 7}, true, clBtnShadow, clBlue);
    EXPECT_TRUE(Shows({"bbbbbbb", "b.....b", "b.....b", "b.KKK.b", "b.....b", "b.....b", "bbbbbbb"},
                      legend));
    // Without a fill colour the frame keeps the border colour.
    Reset();
    xp->PaintSmallExpandButton(&Canvas, {0, 0, 7, 7}, true, clBtnShadow, clDefault);
    EXPECT_TRUE(Shows({"sssssss", "s.....s", "s.....s", "s.KKK.s", "s.....s", "s.....s", "sssssss"},
                      legend));
}

TEST_F(PainterParts, VisualStylePartsAndStates)
{
    // Lets the fake theme service open just these classes, so the painter takes its themed paths.
    // What it asks the theme to draw is recorded and no pixels are compared in the table below.
    UseThemeClasses({QStringLiteral("BUTTON"),
                     QStringLiteral("COMBOBOX"),
                     QStringLiteral("EXPLORERBAR"),
                     QStringLiteral("HEADER"),
                     QStringLiteral("PROGRESS"),
                     QStringLiteral("TAB"),
                     QStringLiteral("TOOLBAR"),
                     QStringLiteral("TRACKBAR"),
                     QStringLiteral("TREEVIEW"),
                     QStringLiteral("WINDOW")});
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    const TRect r{0, 0, 8, 8};
    // Drawn lists the expected requests in order, each a part number and a state number. The class
    // is not recorded, so different elements may expect equal pairs, such as {1, 2} for both the
    // strip drop-down and the hot tab.
    struct TCase
    {
        const char *Name;
        std::function<void()> Paint;
        TDrawn Drawn;
    };
    // The numbers are those of the Windows theme parts. A header item has 1 for normal, 2 for hot
    // and 3 for pressed, and a disabled one is drawn as normal. Check box states come in groups of
    // four per check state, so checked ones start at 5 and pressed is 7. The progress indicator
    // needs two requests, the bar first and then the chunk over it.
    const TCase cases[] = {
        {"header",
         [&] { xp->PaintHeader(&Canvas, r, r, 0, qcBordersAll, cesPressed, {}, clBlue); },
         {{1, 3}}},
        {"disabled header",
         [&] { xp->PaintHeaderSection(&Canvas, r, r, 0, 15, cesDisabled, {}, clBlue); },
         {{1, 1}}},
        {"expanded group button",
         [&] { xp->PaintGroupExpandButton(&Canvas, r, true, cesHot); },
         {{6, 2}}},
        {"collapsed disabled group button",
         [&] { xp->PaintGroupExpandButton(&Canvas, r, false, cesDisabled); },
         {{7, 1}}},
        {"expand button", [&] { xp->PaintExpandButton(&Canvas, r, true, clDefault); }, {{2, 2}}},
        {"strip close button",
         [&] { xp->PaintStripCloseButton(&Canvas, r, cesPressed); },
         {{19, 3}}},
        {"strip drop-down",
         [&] { xp->PaintStripDropDownButton(&Canvas, r, cesHot, false); },
         {{1, 2}}},
        {"tool button", [&] { xp->PaintToolButton(&Canvas, r, cesHot); }, {{1, 5}}},
        {"tool-look button",
         [&] {
             xp->PaintButton(
                 &Canvas, r, QString(), cesDefault, true, clDefault, clDefault, false, true);
         },
         {{1, 5}}},
        {"progress",
         [&] {
             xp->PaintProgressIndicator(&Canvas, r, {1, 1, 4, 7}, {}, false);
         },
         {{1, 0}, {3, 0}}},
        {"tab pane", [&] { xp->PaintTabPane(&Canvas, r, qcBordersAll, false); }, {{9, 0}}},
        {"tab",
         [&] { xp->PaintTab(&Canvas, r, 0, QString(), cesHot, false, nullptr, clNone, clNone); },
         {{1, 2}}},
        {"vertical tab",
         [&] { xp->PaintTab(&Canvas, r, 0, QString(), cesPressed, true, nullptr, clNone, clNone); },
         {{1, 3}}},
        {"raised panel",
         [&] {
             // The painter shrinks the rect it is given, so it works on a copy; r is shared by the
             // other cases.
             TRect panel = r;
             xp->PaintRaisedPanel(&Canvas, panel);
         },
         {{2, 1}}},
        {"disabled group box", [&] { xp->PaintGroupBoxFrame(&Canvas, r, false, 15); }, {{4, 2}}},
        {"checked pressed check box",
         [&] { xp->PaintCheckButton(&Canvas, r, cesPressed, cbsChecked); },
         {{3, 7}}},
        {"hot radio button",
         [&] { xp->PaintRadioButton(&Canvas, 0, 0, cesHot, false, false); },
         {{2, 2}}},
        {"band cell", [&] { xp->PaintBandCell(&Canvas, r, {}, clBlue); }, {{1, 1}}},
        {"next navigation button",
         [&] {
             xp->PaintNavButtonBody(&Canvas, r, {1, 1, 4, 4}, true, cesPressed);
         },
         {{1, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Requests pile up in the fake until they are cleared, and without this each case would
        // also see those of the cases before it.
        Fake.Drawn.clear();
        c.Paint();
        EXPECT_EQ(Fake.Drawn, c.Drawn);
    }
    // With the tab theme the classic tab frames are left out.
    Fake.Drawn.clear();
    // The surface still holds whatever the cases above put on it. It has to be wiped for the
    // untouched pixel to mean something.
    Reset();
    xp->PaintTabFrame(&Canvas, {0, 0, 1, 6}, 0, 0, true);
    // In the classic drawing of this strip, column 0 is a highlight line from row 1 to row 4, so
    // background at row 2 shows that the line was left out.
    EXPECT_EQ(Surface.Color(0, 2), Back);
    EXPECT_TRUE(xp->IsTabPaintingSupported(true));
    EXPECT_TRUE(xp->HotTracksTabs(false));
}

} // namespace
