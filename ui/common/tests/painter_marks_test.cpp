// The painters' strip close cross, row-marker lines and cells, descending sort marks and bands,
// pixel by pixel.

#include "ui/common/painters/painters.h"
#include "ui/common/tests/painter_test_surface.h"

#include <algorithm>

namespace {

using namespace painter_testing;
using painter_testing::TPicture;

class PainterMarks : public PainterTest
{};

TEST_F(PainterMarks, TheStripCloseButtonsCrossIsTwoPixelsWideAndMovesWhenPressed)
{
    // The base painter: no frame, a button-face fill and a 7-pixel cross centred in it.
    const auto base = CustomLookAndFeelPainter();
    const TPicture normal{"ffffffffffff",
                          "ffffffffffff",
                          "ffKKffffKKff",
                          "fffKKffKKfff",
                          "ffffKKKKffff",
                          "fffffKKfffff",
                          "ffffKKKKffff",
                          "fffKKffKKfff",
                          "ffKKffffKKff",
                          "ffffffffffff",
                          "ffffffffffff",
                          "ffffffffffff"};
    TPicture pressed(12, "ffffffffffff");
    for (std::size_t y = 2; y < 9; ++y) {
        pressed[y + 1] = "f" + normal[y].substr(0, 11);
    }
    struct TCase
    {
        const char *Name;
        TqcElementState State;
        TPicture Picture;
    };
    const TCase cases[] = {
        {"normal", cesNormal, normal},
        {"hot", cesHot, normal},
        {"pressed", cesPressed, pressed},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        base->PaintStripCloseButton(&Canvas, {0, 0, 12, 12}, c.State);
        EXPECT_TRUE(Shows(c.Picture));
    }
    // Disabled, the cross is the shadow colour.
    Reset();
    base->PaintStripCloseButton(&Canvas, {0, 0, 12, 12}, cesDisabled);
    TPicture disabled = normal;
    for (auto &row : disabled) {
        std::replace(row.begin(), row.end(), 'K', 's');
    }
    EXPECT_TRUE(Shows(disabled));
}

TEST_F(PainterMarks, RowMarkerLinesAreFiveLinesWithThreeDots)
{
    const auto base = CustomLookAndFeelPainter();
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    base->PaintRowMarkerLines(&Canvas, {1, 0, 15, 15}, clBlue);
    EXPECT_TRUE(Shows({"................",
                       "................",
                       "................",
                       "....b.bbbbbb....",
                       "................",
                       "......bbbbbb....",
                       "................",
                       "....b.bbbbbb....",
                       "................",
                       "......bbbbbb....",
                       "................",
                       "....b.bbbbbb....",
                       "................",
                       "................",
                       "................"},
                      legend));
}

TEST_F(PainterMarks, ADescendingSortMarkPointsDownAndSwitchesToTheShadowForItsBase)
{
    // The Standard mark is 8 x 7: its tip at the bottom row (y = (T + B + 7) div 2 - 1 = 8),
    // its base along the top (y = 2) in the shadow colour, the highlight only on its right
    // edge.
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    standard->PaintHeaderSortMark(&Canvas, {0, 0, 12, 12}, false);
    EXPECT_TRUE(Shows({"............",
                       "............",
                       "..ssssssss..",
                       "..ss....ww..",
                       "...s....w...",
                       "...ss..ww...",
                       "....s..w....",
                       "....ssww....",
                       ".....sw.....",
                       "............"}));
}

TEST_F(PainterMarks, ABandIsItsSeparatorOverItsFrame)
{
    // The Standard band: a one-pixel separator row in the shadow colour, then its raised frame.
    TqcStandardLookAndFeelPainter::Instance()->PaintBand(&Canvas, {0, 0, 6, 5}, qcBordersAll);
    EXPECT_TRUE(Shows({"ssssss", "wwwwws", "w....s", "w....s", "ssssss", "......"}));
    // The base band has no frame: only the separator.
    Reset();
    CustomLookAndFeelPainter()->PaintBand(&Canvas, {0, 0, 6, 5}, qcBordersAll);
    EXPECT_TRUE(Shows({"ssssss", "......", "......", "......", "......", "......"}));
}

TEST_F(PainterMarks, ARowMarkerCellOfItsOwnHasAllFourBorders)
{
    // Unlike a cell between rows, the cell of its own is framed on all four sides; the
    // UltraFlat plain header draws its frame one pixel inside the content.
    // The arrow is black, the button-text colour ('K') of the classic legend, as the frame.
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintRowMarkerCellEx(
        &Canvas, {0, 0, 10, 11}, rmkArrow, clBlue, false, false);
    EXPECT_TRUE(Shows({"bbbbbbbbbb",
                       "bKKKKKKKKb",
                       "bKKbbbbbKb",
                       "bKKKbbbbKb",
                       "bKKKKbbbKb",
                       "bKKKKKbbKb",
                       "bKKKKbbbKb",
                       "bKKKbbbbKb",
                       "bKKbbbbbKb",
                       "bKKKKKKKKb",
                       "bbbbbbbbbb"},
                      legend));
}

} // namespace
