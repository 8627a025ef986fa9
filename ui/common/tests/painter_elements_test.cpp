/*
 * Checks what the look-and-feel painters draw and measure, by painting on small red surfaces and
 * comparing the pixels with pictures made of letters. The fixture's surface lends its device
 * context to a TCanvas, which the TqcCanvas given to the painters wraps; the context has to be
 * taken away again before the surface goes. What a test paints stays on the surface, so later
 * pictures include earlier drawing unless the surface is refilled. Text depends on the font, so it
 * is compared with a second drawing, or by the number and extent of its pixels.
 */
#include "platform/fw/graphics/graphics_objects.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/painters/painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// No other entry of the legend is meant to be red, so a dot in a picture means an untouched pixel.
// Turned over, red gives aqua, which the two-tone tests look for.
constexpr COLORREF Back = RGB(255, 0, 0);

// Holds one letter for each colour value, so the letters tell two system colours apart only while
// their values differ.
std::map<COLORREF, char> Legend()
{
    return {{Back, '.'},
            {GetSysColor(COLOR_BTNTEXT), 'K'},
            {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'},
            {GetSysColor(COLOR_3DDKSHADOW), 'd'},
            {GetSysColor(COLOR_BTNFACE), 'f'},
            {GetSysColor(COLOR_BTNSHADOW), 's'},
            {RGB(0, 0, 255), 'b'}};
}

class PainterElements : public testing::Test
{
protected:
    PainterElements()
        : Surface(12, 12, Back)
    {
        Frame.SetHandle(Surface.Dc());
    }
    // Frame only borrows the context that Surface owns, so it lets go before either is destroyed.
    ~PainterElements() override { Frame.SetHandle(nullptr); }

    ::testing::AssertionResult Shows(const std::vector<std::string> &APicture)
    {
        // The picture itself gives the size of the compared area, which starts at the top left
        // corner. It needs at least one row, and pixels beyond it are not looked at.
        const TRect r{0,
                      0,
                      static_cast<Integer>(APicture.front().size()),
                      static_cast<Integer>(APicture.size())};
        return Surface.Matches(r, Legend(), APicture);
    }

    // The order matters: Canvas points to Frame, and Frame uses the context of Surface, so they
    // are destroyed in the reverse order.
    TTestSurface Surface;
    TCanvas Frame;
    TqcCanvas Canvas{&Frame};
};

TEST_F(PainterElements, HeaderMetrics)
{
    const auto base = CustomLookAndFeelPainter();
    // A text height of 13 gets 4 more from the base painter and 6 more from the standard one.
    EXPECT_EQ(base->CalcHeaderHeight(13), 17);
    EXPECT_EQ(TqcStandardLookAndFeelPainter::Instance()->CalcHeaderHeight(13), 19);
    const QString text = QStringLiteral("Name");
    // Measured rather than written down, since the width depends on the font; only what the
    // painters add to it is fixed.
    const Integer width = Canvas.GetTextWidth(text);
    EXPECT_EQ(base->CalcHeaderTextWidth(&Canvas, qcBorderLeft | qcBorderRight, text, nullptr),
              width + 4);
    const auto ultra = TqcUltraFlatLookAndFeelPainter::Instance();
    EXPECT_EQ(ultra->CalcHeaderTextWidth(&Canvas, qcBorderLeft, text, nullptr), width + 5);
    // A neighbour on the left takes the left border away, so the outer rect grows there.
    const TRect outer = ultra->CalcHeaderOuterRect({5, 5, 10, 10}, qcBorderLeft, qcBordersAll);
    // Only the left edge moves, from 5 to 4; the other three sides have no neighbour and stay.
    EXPECT_EQ((std::vector<Integer>{outer.Left, outer.Top, outer.Right, outer.Bottom}),
              (std::vector<Integer>{4, 5, 10, 10}));
}

TEST_F(PainterElements, BackgroundContentAndSeparator)
{
    const auto base = CustomLookAndFeelPainter();
    // Transparent: the colour is ignored and the row keeps the surface's red. The next call paints
    // the same row for real.
    base->PaintBackground(&Canvas, {0, 0, 4, 1}, true, clBlue, nullptr);
    EXPECT_TRUE(Shows({"...."}));
    base->PaintBackground(&Canvas, {0, 0, 4, 1}, false, clBlue, nullptr);
    EXPECT_TRUE(Shows({"bbbb"}));

    bool asked = false;
    // Returning true says that the cell has been painted, so the painter leaves out its own fill
    // and the second row stays red.
    const TqcCustomDrawHandler handled = [&](TqcCanvas *, const TRect &) {
        asked = true;
        return true;
    };
    base->PaintContent(&Canvas, {0, 1, 4, 2}, {0, 1, 4, 2}, cesNormal, {}, clBtnShadow, handled);
    EXPECT_TRUE(asked);
    base->PaintContent(&Canvas, {0, 2, 4, 3}, {0, 2, 4, 3}, cesNormal, {}, clBtnShadow);
    EXPECT_TRUE(Shows({"bbbb", "....", "ssss"}));

    base->PaintHeaderSeparator(&Canvas, {0, 3, 6, 4}, 0, clBtnFace, TqcViewParams{clBlue});
    // An indent of 2 leaves 6 - 2 * 2 = 2 pixels of the line in the middle, and the view's colour
    // fills both ends. Without an indent, as in the row above, that colour does not show.
    base->PaintHeaderSeparator(&Canvas, {0, 4, 6, 5}, 2, clBtnFace, TqcViewParams{clBlue});
    EXPECT_TRUE(Surface.Matches({0, 3, 6, 5}, Legend(), {"ffffff", "bbffbb"}));
}

TEST_F(PainterElements, HeaderFramesJoinNeighbours)
{
    // Neighbours on both sides reduce the side lines to the face colour, with only the middle
    // pixel light or dark.
    TqcStandardLookAndFeelPainter::Instance()->PaintHeaderFrame(
        &Canvas, {0, 0, 4, 5}, qcBorderLeft | qcBorderRight, qcBordersAll);
    // Drawn beside the first, with column 4 left free between them. With only the top border asked
    // for, the right and bottom lines are still there and only the left one is missing.
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintHeaderFrame(
        &Canvas, {5, 0, 9, 5}, 0, qcBorderTop);
    EXPECT_TRUE(Shows({"wwww.KKKK.", "f..f....K.", "w..s....K.", "f..f....K.", "ssss.KKKK."}));
}

TEST_F(PainterElements, ExpandButtons)
{
    // The button leaves itself out of the clip region, so that later drawing spares it.
    Canvas.PushClipRegion();
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintExpandButton(
        &Canvas, {0, 0, 9, 9}, false, clDefault);
    EXPECT_TRUE(Shows({"sssssssss",
                       "sfffffffs",
                       "sfffKfffs",
                       "sfffKfffs",
                       "sfKKKKKfs",
                       "sfffKfffs",
                       "sfffKfffs",
                       "sfffffffs",
                       "sssssssss"}));
    // Tries to cover everything. The button's corner at 8, 8 must keep its shadow colour while the
    // pixel next to it turns blue.
    Canvas.FillRectWithColor({0, 0, 12, 12}, clBlue);
    EXPECT_TRUE(Surface.Matches({0, 9, 12, 10}, Legend(), {"bbbbbbbbbbbb"}));
    EXPECT_TRUE(Surface.Matches({8, 8, 10, 9}, Legend(), {"sb"}));
    // Without this the buttons below would be drawn into the area still cut out for the first one.
    Canvas.PopClipRegion();
    Surface.Fill(Back);
    // An expanded button shows only the horizontal bar; the collapsed one above has the vertical
    // bar too.
    CustomLookAndFeelPainter()->PaintSmallExpandButton(
        &Canvas, {0, 0, 7, 7}, true, clBtnShadow, clBlue);
    EXPECT_TRUE(
        Shows({"sssssss", "sbbbbbs", "sbbbbbs", "sbKKKbs", "sbbbbbs", "sbbbbbs", "sssssss"}));

    // Partly scrolled off the left, the cross stays centred on the whole button: its vertical
    // bar is one of the columns out of sight.
    Surface.Fill(Back);
    // The button runs from -5 to 4, so its middle column is -5 + 4 = -1. The horizontal bar spans
    // -3 to 1, of which columns 0 and 1 can be seen.
    CustomLookAndFeelPainter()->PaintSmallExpandButton(
        &Canvas, {-5, 0, 4, 9}, false, clBtnShadow, clBlue);
    EXPECT_TRUE(Shows({"ssss", "bbbs", "bbbs", "bbbs", "KKbs", "bbbs", "bbbs", "bbbs", "ssss"}));
}

TEST_F(PainterElements, NavigationButtons)
{
    // A pressed previous button has its inner frame in the shadow colour at the top.
    const auto base = CustomLookAndFeelPainter();
    // Only the two top rows are compared, as the inner frame's row tells the states apart: shadow
    // here, highlight in the normal state below. The outer line is the same in both.
    base->PaintNavButtonBody(&Canvas, {0, 0, 6, 6}, {0, 0, 0, 0}, false, cesPressed);
    EXPECT_TRUE(Surface.Matches({0, 0, 6, 2}, Legend(), {"ssssss", "ssssws"}));
    Surface.Fill(Back);
    base->PaintNavButtonBody(&Canvas, {0, 0, 6, 6}, {0, 0, 0, 0}, false, cesNormal);
    EXPECT_TRUE(Surface.Matches({0, 0, 6, 2}, Legend(), {"ssssss", "wwwwfs"}));

    Surface.Fill(Back);
    base->PaintNavButtonArrow(&Canvas, {0, 0, 4, 7}, true, clBtnText);
    EXPECT_TRUE(Shows({"KK.K", ".KKK", "..KK", "...K", "..KK", ".KKK", "KK.K"}));
}

TEST_F(PainterElements, ShadowedBoxAndGroupBoxes)
{
    std::map<COLORREF, char> legend = Legend();
    // The selected box is framed in the highlight colour, which the common legend does not have.
    legend[GetSysColor(COLOR_HIGHLIGHT)] = 'H';
    // The frame lies one pixel outside the inner box, and the black shadow reaches two pixels
    // further right. Below the box the shadow takes the place of a bottom line.
    CustomLookAndFeelPainter()->PaintShadowedBox(&Canvas, {0, 0, 6, 5}, {1, 1, 3, 3}, 1, true);
    EXPECT_TRUE(
        Surface.Matches({0, 0, 6, 5}, legend, {"HHHH..", "HwwH..", "HwwHKK", "..KKKK", "..KKKK"}));

    Surface.Fill(Back);
    // An etched frame: a shadow rectangle over a highlight one that is shifted by one pixel to the
    // right and down. The two corners that neither reaches stay red.
    TqcStandardLookAndFeelPainter::Instance()->PaintGroupBoxFrame(
        &Canvas, {0, 0, 4, 4}, true, qcBordersAll);
    // Only the top and left lines are asked for, and here the other two are really left out.
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintGroupBoxFrame(
        &Canvas, {5, 0, 8, 3}, false, qcBorderTop | qcBorderLeft);
    EXPECT_TRUE(Shows({"sss..sss", "swww.s..", "swsw.s..", ".www...."}));
    EXPECT_EQ(CustomLookAndFeelPainter()->GetGroupBoxCaptionColor(false), clBtnShadow);
    EXPECT_EQ(CustomLookAndFeelPainter()->GetTwoToneTextColor(), clWindowText);
}

TEST(PainterClock, ThreeOClock)
{
    TTestSurface surface(40, 40, RGB(255, 255, 255));
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    CustomLookAndFeelPainter()->PaintClock(&canvas, {0, 0, 40, 40}, 3, 0, 0, clWhite);
    auto count = [&](COLORREF AColor) {
        Integer n = 0;
        for (Integer y = 0; y < 40; ++y) {
            for (Integer x = 0; x < 40; ++x) {
                // Compares one pixel at a time with a picture of a single letter, so the sum is
                // the number of pixels of that colour.
                n += surface.Matches({x, y, x + 1, y + 1}, {{AColor, 'x'}}, {"x"}) ? 1 : 0;
            }
        }
        return n;
    };
    // Twelve marks of three aqua pixels each; the hands leave them alone.
    EXPECT_EQ(count(RGB(0, 255, 255)), 36);
    const std::map<COLORREF, char> legend{{RGB(255, 255, 255), '.'}, {RGB(0, 128, 128), 't'}};
    // The hour hand points right, the minute hand up.
    EXPECT_TRUE(surface.Matches({29, 20, 30, 21}, legend, {"t"}));
    // The points tested lie about ten pixels from the centre, far enough out for only the hands to
    // reach them.
    EXPECT_TRUE(surface.Matches({21, 10, 22, 11}, legend, {"t"}));
    // The opposite points have to stay white, or a line drawn right through the centre would pass
    // as well.
    EXPECT_TRUE(surface.Matches({10, 20, 11, 21}, legend, {"."}));
    EXPECT_TRUE(surface.Matches({20, 30, 21, 31}, legend, {"."}));
    frame.SetHandle(nullptr);
}

TEST_F(PainterElements, TwoToneTextAndSortMarks)
{
    const auto base = CustomLookAndFeelPainter();
    auto count = [&](COLORREF AColor) {
        Integer n = 0;
        for (Integer y = 0; y < 12; ++y) {
            for (Integer x = 0; x < 12; ++x) {
                n += Surface.Matches({x, y, x + 1, y + 1}, {{AColor, 'x'}}, {"x"}) ? 1 : 0;
            }
        }
        return n;
    };
    // Plain text with the default colour takes the window text colour.
    base->PaintTwoToneText(&Canvas, false, true, QStringLiteral("W"), {0, 0, 12, 12}, clDefault);
    const Integer black = count(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(black, 0);
    // Text and background make up all 12 x 12 = 144 pixels, so there are no blended shades at the
    // edges that the counts would miss.
    EXPECT_EQ(black + count(Back), 144);
    // The two-tone form turns the text pixels over against the background and nothing else.
    Surface.Fill(Back);
    base->PaintTwoToneText(&Canvas, false, false, QStringLiteral("W"), {0, 0, 12, 12}, clDefault);
    // Turning red over gives 0, 255, 255. The number must equal that of the plain text, which was
    // checked to be above zero, so an empty drawing cannot pass.
    EXPECT_EQ(count(RGB(0, 255, 255)), black);
    EXPECT_EQ(count(RGB(0, 255, 255)) + count(Back), 144);

    Surface.Fill(Back);
    TqcUltraFlatLookAndFeelPainter::Instance()->PaintHeaderSortMark(&Canvas, {0, 0, 10, 10}, true);
    // An upward mark: one pixel at the top in column 5, widening to the six pixels of the row
    // checked next.
    EXPECT_TRUE(Surface.Matches({4, 0, 7, 2}, Legend(), {"...", ".s."}));
    EXPECT_TRUE(Surface.Matches({2, 8, 8, 9}, Legend(), {"ssssss"}));
}

TEST_F(PainterElements, ShadowedBoxOfTheFirstColourIsSmallerAndDark)
{
    std::map<COLORREF, char> legend = Legend();
    legend[GetSysColor(COLOR_HIGHLIGHT)] = 'H';
    // The last argument is the same as for the other box, yet the frame is black and not
    // highlighted, because the colour index is 0. Frame and shadow also keep one pixel clear of
    // the outer rectangle on every side.
    CustomLookAndFeelPainter()->PaintShadowedBox(&Canvas, {0, 0, 8, 7}, {2, 2, 4, 4}, 0, true);
    EXPECT_TRUE(Surface.Matches(
        {0, 0, 8, 7},
        legend,
        {"........", ".KKKK...", ".KwwK...", ".KwwKKK.", "...KKKK.", "...KKKK.", "........"}));
}

/// Paints into a surface of its own; the picture it leaves, by colour.
std::vector<COLORREF>
Painted(Integer AWidth, Integer AHeight, const std::function<void(TqcCanvas *)> &APaint)
{
    TTestSurface surface(AWidth, AHeight, Back);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    APaint(&canvas);
    // Detached before the pixels are read and before the surface is destroyed, since the canvas
    // does not own the context.
    frame.SetHandle(nullptr);
    std::vector<COLORREF> pixels;
    // Stored line by line, so the pixel at x, y is at y * AWidth + x. The rotated text test counts
    // on this order.
    for (Integer y = 0; y < AHeight; ++y) {
        for (Integer x = 0; x < AWidth; ++x) {
            pixels.push_back(surface.Color(x, y));
        }
    }
    return pixels;
}

TEST(PainterContent, TextTakesTheCellsAlignmentLinesAndEllipsis)
{
    // Two words where one fits: a wrong line mode, alignment or ellipsis moves the ink.
    constexpr Integer width = 60;
    constexpr Integer height = 40;
    const QString text = QStringLiteral("WW WW");
    // Serves only to measure text, so a single pixel is enough.
    TTestSurface probe(1, 1);
    TCanvas probeFrame;
    probeFrame.SetHandle(probe.Dc());
    TqcCanvas probeCanvas(&probeFrame);
    // Two pixels wider than one word: from 3 to 5 plus the word's width. The check below makes
    // sure that both words together do not fit, or the cases would look alike.
    const TRect textRect{3, 2, 5 + probeCanvas.GetTextWidth(QStringLiteral("WW")), height - 2};
    ASSERT_LT(textRect.Width(), probeCanvas.GetTextWidth(text));
    probeFrame.SetHandle(nullptr);
    TFont tall;
    // A negative height asks for the size of the characters themselves, without the space above
    // them. It has to give a font unlike the canvas's own.
    tall.SetHeight(-18);

    const struct
    {
        const char *Name;
        TqcHorzAlignment Horz;
        TqcVertAlignment Vert;
        bool MultiLine;
        bool EndEllipsis;
        Integer Flags;
        // Null stands for the font the canvas already has; only the last case brings its own.
        TFont *Font = nullptr;
    } cases[] = {
        {"top left, one line",
         haLeft,
         vaTop,
         false,
         false,
         qcAlignLeft | qcAlignTop | qcSingleLine},
        {"bottom right, one line",
         haRight,
         vaBottom,
         false,
         false,
         qcAlignRight | qcAlignBottom | qcSingleLine},
        {"centred, word break",
         haCenter,
         vaCenter,
         true,
         false,
         qcAlignHCenter | qcAlignVCenter | qcWordBreak},
        {"top left, end ellipsis",
         haLeft,
         vaTop,
         false,
         true,
         qcAlignLeft | qcAlignTop | qcSingleLine | qcShowEndEllipsis},
        {"top left, the cell's font",
         haLeft,
         vaTop,
         false,
         false,
         qcAlignLeft | qcAlignTop | qcSingleLine,
         &tall},
    };
    std::vector<std::vector<COLORREF>> pictures;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TqcCellText cell{text, c.Font, clBlue, c.Horz, c.Vert, c.MultiLine, c.EndEllipsis};
        const auto painted = Painted(width, height, [&](TqcCanvas *ACanvas) {
            CustomLookAndFeelPainter()->PaintContent(
                ACanvas, {0, 0, width, height}, textRect, cesNormal, cell, clBtnFace);
        });
        const auto expected = Painted(width, height, [&](TqcCanvas *ACanvas) {
            // Draws the expected picture without the painter: fill, font, hollow brush, colour,
            // text. The flags come from the table, so the test shows how the cell's fields must be
            // turned into them.
            ACanvas->FillRectWithColor({0, 0, width, height}, clBtnFace);
            if (c.Font != nullptr) {
                ACanvas->SetFont(c.Font);
            }
            ACanvas->GetBrush()->SetStyle(bsClear);
            // Set after the font, so that the colour also applies when the cell has a font of its
            // own.
            ACanvas->GetFont()->SetColor(clBlue);
            ACanvas->OutputText(text, textRect, c.Flags);
        });
        EXPECT_TRUE(painted == expected);
        // Two pictures without any text would be equal too, so some ink is required.
        EXPECT_NE(std::count(painted.begin(), painted.end(), RGB(0, 0, 255)), 0);
        pictures.push_back(painted);
    }
    // Every row draws a picture of its own, so a row could not pass with another's flags.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_FALSE(pictures[i] == pictures[j]) << cases[i].Name << " / " << cases[j].Name;
        }
    }
}

TEST_F(PainterElements, HandledContentStillGetsItsTextOnAHollowBrush)
{
    // The handler painted the cell itself: only the text is drawn, with nothing behind its
    // strokes, and the brush is solid again for whoever paints next.
    const TqcCustomDrawHandler handled = [](TqcCanvas *, const TRect &) { return true; };
    // A colour found nowhere else here: if the text were drawn with a filled background, lime
    // pixels would fail the check below.
    Canvas.GetBrush()->SetColor(clLime);
    const TqcCellText cell{QStringLiteral("W"), nullptr, clBlue, haCenter, vaCenter};
    CustomLookAndFeelPainter()->PaintContent(
        &Canvas, {0, 0, 12, 12}, {0, 0, 12, 12}, cesNormal, cell, clBtnShadow, handled);
    Integer ink = 0;
    for (Integer y = 0; y < 12; ++y) {
        for (Integer x = 0; x < 12; ++x) {
            const COLORREF c = Surface.Color(x, y);
            EXPECT_TRUE(c == Back || c == RGB(0, 0, 255)) << x << "," << y;
            ink += c == RGB(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0);
    // The hollow brush is set only for the text; left that way it would make later fills do
    // nothing.
    EXPECT_EQ(Canvas.GetBrush()->Style(), bsSolid);
}

TEST(PainterColours, LinkedDefaultFollowsAnOverride)
{
    class TRedShadows : public TqcCustomLookAndFeelPainter
    {
    public:
        // Only this colour is overridden. The other one is expected to ask for it through the
        // virtual call, so that a painter changing the first gets the second along with it.
        TColor GetDefaultColor23() const override { return clRed; }
    };
    const TRedShadows painter;
    EXPECT_EQ(painter.GetDefaultColor36(), clRed);
}

} // namespace

TEST(PainterText, RotatedTwoToneTextRunsDownFromTheTopRightCorner)
{
    constexpr Integer width = 40;
    constexpr Integer height = 80;
    const TRect r{0, 0, width, height};
    const QString text = QStringLiteral("WWW");
    const COLORREF ink = RGB(0, 0, 255);
    // The extent of the pixels of one colour (right and bottom exclusive), and their count.
    auto inked = [&](const std::vector<COLORREF> &APixels, COLORREF AColor) {
        // Starts inside out, with the left edge at the far right and the right edge at 0, so the
        // first matching pixel sets all four sides. With no match it stays that way and its size
        // is negative, which is why the count is checked before the box.
        TRect box{width, height, 0, 0};
        Integer n = 0;
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                if (APixels[y * width + x] == AColor) {
                    box = TRect{std::min(box.Left, x),
                                std::min(box.Top, y),
                                std::max(box.Right, x + 1),
                                std::max(box.Bottom, y + 1)};
                    ++n;
                }
            }
        }
        return std::pair{box, n};
    };
    const auto base = CustomLookAndFeelPainter();
    const auto [rotated, count]
        = inked(Painted(width,
                        height,
                        [&](TqcCanvas *ACanvas) {
                            base->PaintTwoToneText(ACanvas, true, true, text, r, clBlue);
                        }),
                ink);
    ASSERT_GT(count, 0);
    EXPECT_GT(rotated.Height(), rotated.Width()) << "the text runs down the rect";
    EXPECT_LE(rotated.Right, width) << "it stands left of the right edge it starts from";
    // The ink may end at most three pixels short of the edge, at 37 to 40 of the width of 40.
    EXPECT_GT(rotated.Right, width - 4) << "and against that edge";
    EXPECT_LT(rotated.Top, 4);

    // The angle does not outlive the call: text written after it on the same canvas is level.
    const auto [level, levelCount]
        = inked(Painted(width,
                        height,
                        [&](TqcCanvas *ACanvas) {
                            // Written in the background's own colour, so the rotated text leaves
                            // no ink and only the level text below is measured. It is there just
                            // to set the angle that must not remain.
                            base->PaintTwoToneText(ACanvas, true, true, text, r, TColor(Back));
                            ACanvas->GetFont()->SetColor(clBlue);
                            ACanvas->GetBrush()->SetStyle(bsClear);
                            ACanvas->Canvas()->TextOut(0, 0, text);
                        }),
                ink);
    // An empty picture has no extent worth comparing, so this comes first.
    ASSERT_GT(levelCount, 0);
    EXPECT_GT(level.Width(), level.Height());

    // The two-tone form turns the same pixels over, in the same place.
    const auto [inverted, invertedCount]
        = inked(Painted(width,
                        height,
                        [&](TqcCanvas *ACanvas) {
                            base->PaintTwoToneText(ACanvas, true, false, text, r, clDefault);
                        }),
                RGB(0, 255, 255));
    // The same box and the same number of pixels as the plain text: only the colour may differ,
    // not the place or the shape's size.
    EXPECT_EQ(inverted, rotated);
    EXPECT_EQ(invertedCount, count);
}
