/*
 * Draws through a canvas wrapper onto a small test surface and compares the pixels, or the state
 * read back, with expected values. The fixture has three layers: the surface provides the device
 * context, a framework canvas borrows its handle, and the canvas under test works through the
 * framework canvas. Derived fixtures change only the surface size. Measurements of text and system
 * colours are taken at run time, so the expectations follow the machine's font and theme. The
 * shared canvases at the end are process-wide state, so the case that shuts them down has to set
 * them up again.
 */
#include "ui/common/graphics/canvas.h"

#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/shared_canvases.h"

#include <gtest/gtest.h>

namespace {

// A COLORREF keeps its bytes as 0x00BBGGRR. White reads the same in either order, but the others
// go through RGB so that the order comes out right: RGB(255, 0, 0) is 0x0000FF.
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

/// A library canvas over a framework canvas over a test surface.
class CanvasTest : public testing::Test
{
protected:
    // Canvas receives Frame's address during member initialisation, before this body gives Frame
    // its handle, so there is no context to use until the body has run.
    explicit CanvasTest(Integer W = 12, Integer H = 8)
        : Surface(W, H)
    {
        Frame.SetHandle(Surface.Dc());
    }
    // Takes the borrowed handle away from Frame while Surface is still alive. Members are
    // destroyed in reverse order, so Frame would otherwise go down still holding the surface's
    // context.
    ~CanvasTest() override { Frame.SetHandle(nullptr); }

    // The declaration order matters: Canvas points at Frame and Frame holds Surface's context, so
    // each has to come after the one it depends on.
    TTestSurface Surface;
    TCanvas Frame;
    TqcCanvas Canvas{&Frame};
};

TEST_F(CanvasTest, EmptyPopsLeaveTheContextAlone)
{
    // An origin other than the default makes a wrong restore visible: a pop that fell back to some
    // initial state would give (0, 0) instead of (3, 4).
    Canvas.SetWindowOrigin({3, 4});
    Canvas.PopDC();
    Canvas.PopState();
    Canvas.PopClipRegion();
    EXPECT_EQ(Canvas.GetWindowOrigin(), (TPoint{3, 4}));
    // A balanced pair must still work after the empty pops, which it would not if they had pushed
    // a level count below zero. The origin goes from (3, 4) to (0, 0) and back.
    Canvas.PushDC();
    Canvas.SetWindowOrigin({0, 0});
    Canvas.PopDC();
    EXPECT_EQ(Canvas.GetWindowOrigin(), (TPoint{3, 4}));
}

TEST_F(CanvasTest, StateStackRestoresDrawingObjectsAndContext)
{
    Canvas.GetBrush()->SetColor(Red);
    Canvas.GetFont()->SetColor(Blue);
    Canvas.PushState();
    Canvas.GetBrush()->SetColor(Blue);
    // Only the name is changed after the push, so the font is checked on both sides: the blue from
    // before must stay and the name must go. The check relies on the starting font not being
    // Arial.
    Canvas.GetFont()->SetName(QStringLiteral("Arial"));
    Canvas.SetViewportOrigin({2, 2});
    Canvas.PopState();
    EXPECT_EQ(Canvas.GetBrush()->Color(), TColor(Red));
    EXPECT_EQ(Canvas.GetFont()->Color(), TColor(Blue));
    EXPECT_NE(Canvas.GetFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(Canvas.GetViewportOrigin(), (TPoint{0, 0}));
    // PushState also covers the device context, as the restored viewport origin shows. Zero means
    // that PopState took that saved level off again.
    EXPECT_EQ(Canvas.SavedDCCount(), 0);
    // The restored brush draws.
    Canvas.FillRectWithColor({0, 0, 1, 1}, clDefault);
    EXPECT_EQ(Surface.Color(0, 0), Red);
}

TEST_F(CanvasTest, ClipRegionCopyWithoutClipIsTheLargeSquareMovedByTheOrigin)
{
    // With no clip region set, the copy is a 30000 x 30000 square standing in for "no limit".
    // Passing false leaves the origin out of it.
    EXPECT_EQ(Canvas.GetClipRegionCopy(false)->BoundsRect(), (TRect{0, 0, 30000, 30000}));
    Canvas.SetViewportOrigin({5, 7});
    EXPECT_EQ(Canvas.GetClipRegionCopy(true)->BoundsRect(), (TRect{-5, -7, 29995, 29993}));
}

TEST_F(CanvasTest, ClipStackAndExclusionsGuardLaterDrawing)
{
    Canvas.PushClipRegion();
    // The clip first shrinks to x 2..9 and then loses 4 and 5. What remains is 2, 3 and 6..9, so a
    // fill across all twelve columns colours only six pixels.
    Canvas.IntersectClip({2, 0, 10, 8});
    Canvas.ExcludeFromClip({4, 0, 6, 8});
    Canvas.FillRectWithColor({0, 0, 12, 1}, Red);
    Canvas.PopClipRegion();
    // Drawn one row lower after the pop, to show that both the intersection and the exclusion are
    // gone: the whole row turns blue.
    Canvas.FillRectWithColor({0, 1, 12, 2}, Blue);
    EXPECT_TRUE(
        Surface.Matches({{White, '.'}, {Red, 'R'}, {Blue, 'B'}}, {"..RR..RRRR..", "BBBBBBBBBBBB"}));

    // A region applied with "subtract" and kept by its caller comes back unchanged.
    TqcRegion hole(1, 0, 3, 8);
    Canvas.PushClipRegion();
    // The last argument says who frees the region. It must be false here because hole lives on the
    // stack and is read again below. Columns 1 and 2 are cut out, so the red row shows a gap
    // there.
    Canvas.ApplyClipRegion(&hole, roSubtract, false);
    EXPECT_EQ(hole.BoundsRect(), (TRect{1, 0, 3, 8}));
    Canvas.FillRectWithColor({0, 2, 12, 3}, Red);
    Canvas.PopClipRegion();
    EXPECT_TRUE(Surface.Matches({0, 2, 12, 3}, {{White, '.'}, {Red, 'R'}}, {"R..RRRRRRRRR"}));
}

TEST(Region, CombinesComparesAndTakesOwnership)
{
    TqcRegion empty1;
    // Left equals right and top equals bottom, so this holds no points. Two empty regions are
    // equal wherever their corners lie, while a null region is unequal even to an empty one.
    TqcRegion empty2(5, 5, 5, 5);
    EXPECT_TRUE(empty1.IsEqual(&empty2));
    EXPECT_FALSE(empty1.IsEqual(nullptr));

    TqcRegion r(0, 0, 4, 4);
    // roSet discards the old content instead of merging with it. The true hands the new region
    // over to the callee, so nothing here deletes it.
    r.CombineWith(new TqcRegion(2, 2, 6, 6), roSet, true);
    EXPECT_EQ(r.BoundsRect(), (TRect{2, 2, 6, 6}));
    TqcRegion other(0, 0, 3, 3);
    // Without the third argument the caller keeps the region, which is why other can be used for
    // three operations in a row.
    r.CombineWith(&other, roAdd);
    // This is the box around the union, not its shape: a point such as (5, 0) lies inside the box
    // but in neither square.
    EXPECT_EQ(r.BoundsRect(), (TRect{0, 0, 6, 6}));
    r.CombineWith(&other, roIntersect);
    EXPECT_TRUE(r.IsEqual(&other));
    r.CombineWith(&other, roSubtract);
    EXPECT_TRUE(r.IsEmpty());
    other.OffsetBy(2, 1);
    EXPECT_EQ(other.BoundsRect(), (TRect{2, 1, 5, 4}));
}

TEST_F(CanvasTest, SetBrushColorLeavesAnEqualBrushAlone)
{
    Canvas.GetBrush()->SetColor(Red);
    int changes = 0;
    // Attached after the brush has turned red, so that the first change is not counted.
    Canvas.GetBrush()->OnChange = [&](TObject *) { ++changes; };
    Canvas.SetBrushColor(Red);
    EXPECT_EQ(changes, 0);
    Canvas.SetBrushColor(Blue);
    EXPECT_EQ(changes, 1);
    // The handler refers to a local that ends with this body, while the fixture and its brush live
    // on, so it has to be removed first.
    Canvas.GetBrush()->OnChange = nullptr;
}

class CanvasTiles : public CanvasTest
{
protected:
    CanvasTiles()
        : CanvasTest(12, 12)
    {}
};

TEST_F(CanvasTiles, TiledFillLinesUpWithTheOrigin)
{
    // A 4 x 4 tile whose top-left pixel is red: every red pixel sits on a multiple of 4.
    TBitmap tile(4, 4, pf32bit);
    tile.Canvas()->Brush()->SetColor(clWhite);
    tile.Canvas()->FillRect({0, 0, 4, 4});
    tile.Canvas()->SetPixels(0, 0, clRed);
    // The blue pixel in the opposite corner touches the red one of the next tile diagonally, which
    // makes a mirrored or shifted tile easy to spot.
    tile.Canvas()->SetPixels(3, 3, clBlue);
    // The tiles are counted from (0, 0) and not from the rectangle's corner (2, 2). Red therefore
    // lands on x and y 4 and 8, and blue on 3 and 7. The final true takes the filled area out of
    // the clip.
    Canvas.FillRectTiled({2, 2, 10, 11}, &tile, true);
    Canvas.FillRectWithColor({0, 0, 12, 12}, RGB(0, 255, 0)); // excluded area stays
    EXPECT_TRUE(Surface.Matches({{White, '.'}, {Red, 'R'}, {Blue, 'B'}, {RGB(0, 255, 0), 'g'}},
                                {"gggggggggggg",
                                 "gggggggggggg",
                                 "gg........gg",
                                 "gg.B...B..gg",
                                 "gg..R...R.gg",
                                 "gg........gg",
                                 "gg........gg",
                                 "gg.B...B..gg",
                                 "gg..R...R.gg",
                                 "gg........gg",
                                 "gg........gg",
                                 "gggggggggggg"}));
}

TEST_F(CanvasTiles, FramesEdgesAndStrips)
{
    // Red is for left and top, blue for right and bottom. Blue wins where they meet: the top-right
    // and bottom-left corners are blue. The second frame shows the same with only two edges, each
    // two pixels thick.
    Canvas.DrawTwoColorFrame({0, 0, 6, 5}, Red, Blue, qcBordersAll, 1);
    Canvas.DrawTwoColorFrame({6, 0, 12, 5}, Red, Blue, qcBorderLeft | qcBorderBottom, 2);
    Canvas.Draw3DEdge({0, 6, 4, 9}, true, true);
    Canvas.DrawBorderStrips({5, 6, 12, 12}, Red, 2, qcBorderTop | qcBorderRight);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_TRUE(Surface.Matches(
        {{White, '.'}, {Red, 'R'}, {Blue, 'B'}},
        {"RRRRRBRR....", "R....BRR....", "R....BRR....", "R....BBBBBBB", "BBBBBBBBBBBB"}));
    // The button highlight is the surface's white.
    ASSERT_EQ(light, White);
    // Since highlight and white are equal, 'h' means both the light edge and untouched ground. In
    // the second row "shhhh", only the pixel at x 3 belongs to the edge that was drawn.
    EXPECT_TRUE(Surface.Matches({0, 6, 12, 12},
                                {{light, 'h'}, {Red, 'R'}, {shadow, 's'}},
                                {"ssshhRRRRRRR",
                                 "shhhhRRRRRRR",
                                 "hhhhhhhhhhRR",
                                 "hhhhhhhhhhRR",
                                 "hhhhhhhhhhRR",
                                 "hhhhhhhhhhRR"}));
}

TEST(CanvasText, TextFlagsTranslate)
{
    struct TCase
    {
        Integer Flags;
        UINT Expected;
    };
    // The prefix flag has the opposite sense in GDI, so DT_NOPREFIX appears wherever qcShowPrefix
    // is missing. Word breaking alone adds DT_EDITCONTROL, which also breaks inside long words,
    // and qcDontBreakChars takes that out again. Left and top add no bits because their DT values
    // are zero.
    const TCase cases[] = {
        {qcAlignLeft | qcAlignTop, DT_NOPREFIX},
        {qcShowPrefix | qcAlignRight, DT_RIGHT},
        {qcWordBreak, DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL},
        {qcWordBreak | qcDontBreakChars, DT_NOPREFIX | DT_WORDBREAK},
        {qcWordBreak | qcDontBreakChars | qcNoFullWidthCharBreak,
         DT_NOPREFIX | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK},
        {qcSingleLine | qcAlignVCenter | qcAlignHCenter | qcShowEndEllipsis,
         DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS},
        {qcCalcRect | qcShowPathEllipsis | qcDontClip | qcExpandTabs | qcAlignBottom,
         DT_NOPREFIX | DT_CALCRECT | DT_PATH_ELLIPSIS | DT_NOCLIP | DT_EXPANDTABS | DT_BOTTOM},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(QcTextFlagsToDrawTextFlags(c.Flags), c.Expected) << std::hex << c.Flags;
    }
}

class CanvasTextTest : public CanvasTest
{
protected:
    CanvasTextTest()
        : CanvasTest(60, 20)
    {}
};

TEST_F(CanvasTextTest, DisabledTextIsEmbossedAndTheStateComesBack)
{
    // Red and blue are colours that disabled text does not use. If either shows up in the pixels,
    // the caller's font or brush was drawn with, and if either is missing at the end, it was not
    // restored.
    Canvas.GetFont()->SetColor(Red);
    Canvas.GetBrush()->SetColor(Blue);
    Canvas.GetBrush()->SetStyle(bsSolid);
    Canvas.OutputText(QStringLiteral("Ag"), {0, 0, 60, 20}, qcSingleLine, false);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const TRect ink = Surface.InkBounds(White);
    ASSERT_FALSE(ink.IsEmpty());
    // The highlight copy reaches one pixel further right and down than the shadow copy, and no
    // background was filled (the brush was clear while drawing).
    bool anyShadow = false;
    bool anyHighlightEdge = false;
    for (Integer y = 0; y < 20; ++y) {
        for (Integer x = 0; x < 60; ++x) {
            const COLORREF c = Surface.Color(x, y);
            // Rejects every colour but the ground and the two of the embossing, so a blue
            // background or red letters would fail at the exact pixel.
            EXPECT_TRUE(c == White || c == highlight || c == shadow) << x << "," << y;
            anyShadow = anyShadow || c == shadow;
            if (x == ink.Right - 1 || y == ink.Bottom - 1) {
                anyHighlightEdge = anyHighlightEdge || c == highlight;
            }
        }
    }
    EXPECT_TRUE(anyShadow);
    EXPECT_TRUE(anyHighlightEdge);
    EXPECT_EQ(Canvas.GetFont()->Color(), TColor(Red));
    EXPECT_EQ(Canvas.GetBrush()->Style(), bsSolid);
    EXPECT_EQ(Canvas.GetBrush()->Color(), TColor(Blue));
}

TEST_F(CanvasTextTest, AlignmentPlacesTheTextInsideTheRectangle)
{
    Canvas.GetFont()->SetColor(clBlack);
    Canvas.GetBrush()->SetStyle(bsClear);
    const TSize extent = Canvas.GetTextExtent(QStringLiteral("W"));
    ASSERT_GT(extent.cx, 0);
    // Plain single-line text, right and bottom aligned, goes through the positioned output.
    Canvas.OutputText(
        QStringLiteral("W"), {0, 0, 60, 20}, qcSingleLine | qcAlignRight | qcAlignBottom);
    const TRect ink = Surface.InkBounds(White);
    EXPECT_LE(ink.Right, 60);
    // The text cell ends at the right edge, 60, so its ink cannot start further left than one cell
    // width before that. The ink may be narrower than the cell, hence bounds and not exact values.
    EXPECT_GE(ink.Left, 60 - extent.cx);
    EXPECT_GE(ink.Top, 20 - extent.cy);

    // The call replaces the rectangle with the text's own box, placed by the alignment. For a text
    // 10 wide, the 40 pixels between 10 and 50 leave 30 over, so the left side becomes 10 + 15 =
    // 25.
    TRect calc{10, 0, 50, 20};
    Canvas.CalcTextRect(QStringLiteral("W"), calc, qcSingleLine | qcAlignHCenter | qcAlignVCenter);
    EXPECT_EQ(calc.Width(), extent.cx);
    EXPECT_EQ(calc.Left, 10 + (40 - extent.cx) / 2);
    EXPECT_EQ(calc.Top, (20 - extent.cy) / 2);
}

class CanvasTallTextTest : public CanvasTest
{
protected:
    CanvasTallTextTest()
        : CanvasTest(60, 60)
    {}
};

TEST_F(CanvasTallTextTest, MultiLineTextIsAlignedVerticallyByItsWrappedHeight)
{
    Canvas.GetFont()->SetColor(clBlack);
    Canvas.GetBrush()->SetStyle(bsClear);
    // Two words in a rectangle that holds only one: the text takes two lines.
    const QString text = QStringLiteral("WW WW");
    const Integer line = Canvas.GetTextExtent(QStringLiteral("W")).cy;
    // Two pixels more than one word, yet less than the whole text, which the assertion below
    // confirms. Without that the text would stay on one line and the expected tops would be wrong.
    const Integer width = Canvas.GetTextExtent(QStringLiteral("WW")).cx + 2;
    ASSERT_LT(width, Canvas.GetTextExtent(text).cx);
    ASSERT_LT(2 * line, 60);

    struct TCase
    {
        // Here 0 is top, 1 is bottom and 2 is centre. With a line height of 15 the two lines take
        // 30 of the 60 pixels, so the expected tops are 0, 30, 29 and 15.
        Integer Alignment;
        bool Enabled;
        Integer Top;
    };
    const TCase cases[] = {
        {0, true, 0},                   // top: left as it is
        {1, true, 60 - 2 * line},       // bottom
        {1, false, 60 - 2 * line - 1},  // bottom, room for the embossed copy
        {2, true, (60 - 2 * line) / 2}, // centre
    };
    for (const TCase &c : cases) {
        // A new rectangle for each case, because the call changes it in place. Only the top moves,
        // and the bottom stays at 60.
        TRect r{0, 0, width, 60};
        Canvas.AlignTextRectVertically(r, text, c.Alignment, true, false, c.Enabled, false);
        EXPECT_EQ(r.Top, c.Top) << c.Alignment << " " << c.Enabled;
        EXPECT_EQ(r.Bottom, 60);
    }

    // Output takes the same place for bottom and centred multi-line text.
    Canvas.OutputText(text, {0, 0, width, 60}, qcWordBreak | qcAlignBottom);
    TRect ink = Surface.InkBounds(White);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Top, 60 - 2 * line);
    EXPECT_GT(ink.Bottom, 60 - line);
    // Wipes the first text, since otherwise the ink bounds would enclose both drawings.
    Surface.Fill(White);
    Canvas.OutputText(text, {0, 0, width, 60}, qcWordBreak | qcAlignVCenter);
    ink = Surface.InkBounds(White);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Top, (60 - 2 * line) / 2);
    EXPECT_LE(ink.Bottom, (60 + 2 * line) / 2 + 1);
    EXPECT_GT(ink.Bottom, 30);
}

TEST_F(CanvasTest, PaintDCLevelsNestAndRestoreTheForeignContext)
{
    TqcPaintCanvas paint;
    SetTextColor(Surface.Dc(), Red);
    paint.BeginPaintDC(Surface.Dc());
    EXPECT_EQ(paint.SavedStateCount(), 0); // the canvas had no context to save
    EXPECT_EQ(paint.GetFont()->Color(), TColor(Red));
    paint.SetWindowOrigin({1, 1});
    TTestSurface second(4, 4);
    // Starting a level inside an open one saves the state of the first, and ending it returns to
    // the first context.
    paint.BeginPaintDC(second.Dc());
    EXPECT_EQ(paint.SavedStateCount(), 1);
    paint.EndPaintLevel();
    EXPECT_EQ(paint.SavedStateCount(), 0);
    EXPECT_EQ(paint.GetHandle(), Surface.Dc());
    paint.EndPaintLevel();
    // One end more than there were begins, which must do nothing. The surface's context is then
    // checked directly, because the origin (1, 1) was set on a context that belongs to someone
    // else.
    paint.EndPaintLevel();
    TPoint origin;
    GetWindowOrgEx(Surface.Dc(), &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));

    paint.BeginPaintCanvas(&Frame);
    EXPECT_EQ(paint.Canvas(), &Frame);
    paint.EndPaintLevel();
    EXPECT_NE(paint.Canvas(), &Frame);
}

TEST_F(CanvasTest, ObjectsTakenFromAContextKeepTheirStyleAndMode)
{
    struct TCase
    {
        HBRUSH Brush;
        TBrushStyle Style;
        Integer Rop2;
        TPenMode Mode;
    };
    // Brush and drawing mode do not depend on each other; they share a row only to cover both in
    // one loop. The rows include the six hatch styles, the hollow brush and a solid one.
    const TCase cases[] = {
        {CreateHatchBrush(HS_HORIZONTAL, Red), bsHorizontal, R2_BLACK, pmBlack},
        {CreateHatchBrush(HS_VERTICAL, Red), bsVertical, R2_NOTMERGEPEN, pmNotMerge},
        {CreateHatchBrush(HS_FDIAGONAL, Red), bsFDiagonal, R2_MASKNOTPEN, pmMaskNotPen},
        {CreateHatchBrush(HS_BDIAGONAL, Red), bsBDiagonal, R2_XORPEN, pmXor},
        {CreateHatchBrush(HS_CROSS, Red), bsCross, R2_MERGEPENNOT, pmMergePenNot},
        {CreateHatchBrush(HS_DIAGCROSS, Red), bsDiagCross, R2_NOP, pmNop},
        {static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), bsClear, R2_WHITE, pmWhite},
        {CreateSolidBrush(Red), bsSolid, R2_COPYPEN, pmCopy},
    };
    HDC dc = Surface.Dc();
    HPEN pen = CreatePen(PS_DOT, 1, Blue);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const Integer oldRop2 = SetROP2(dc, R2_COPYPEN);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Rop2);
        HGDIOBJ oldBrush = SelectObject(dc, c.Brush);
        SetROP2(dc, c.Rop2);
        Canvas.TakeObjectsFromDC(dc);
        EXPECT_EQ(Canvas.GetBrush()->Style(), c.Style);
        if (c.Style != bsClear) {
            EXPECT_EQ(Canvas.GetBrush()->Color(), TColor(Red));
        }
        EXPECT_EQ(Canvas.GetPen()->Mode(), c.Mode);
        EXPECT_EQ(Canvas.GetPen()->Style(), psDot);
        EXPECT_EQ(Canvas.GetPen()->Color(), TColor(Blue));
        // GDI does not delete an object that is still selected into a context, so the old brush
        // goes back in first. The pen is handled the same way after the loop.
        SelectObject(dc, oldBrush);
        if (c.Style != bsClear) {
            DeleteObject(c.Brush); // not the stock hollow brush
        }
    }
    SetROP2(dc, oldRop2);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

TEST(SharedCanvases, ScreenCanvasMeasuresAndLetsGoOfItsContext)
{
    TqcScreenCanvas *screen = GetScreenCanvas();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetScreenCanvas(), screen);
    EXPECT_GT(screen->GetTextWidth(QStringLiteral("Hello")), 0);
    screen->ReleaseHandle();
    EXPECT_FALSE(screen->Canvas()->HandleAllocated());
}

TEST(SharedCanvases, AfterShutDownNoneIsMadeAgain)
{
    ASSERT_NE(GetScreenCanvas(), nullptr);
    ASSERT_NE(GetPaintCanvas(), nullptr);
    FinalizeSharedCanvases();
    // Painting during or after shut-down must not bring a canvas back to life.
    EXPECT_EQ(GetScreenCanvas(), nullptr);
    EXPECT_EQ(GetPaintCanvas(), nullptr);
    // Asked a second time, because the first null answer must not lead to a canvas being made on
    // the next call.
    EXPECT_EQ(GetScreenCanvas(), nullptr);
    // Ends the shut-down state, which would otherwise stay in force for whatever runs later in
    // this process.
    InitializeSharedCanvases();
    TqcScreenCanvas *screen = GetScreenCanvas();
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->GetTextWidth(QStringLiteral("Hello")), 0);
    screen->ReleaseHandle();
    EXPECT_NE(GetPaintCanvas(), nullptr);
}

} // namespace
