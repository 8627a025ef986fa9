/*
 * Draws through a canvas onto small surfaces and compares them with pictures in which one
 * character stands for one pixel. The tests check that pens, brushes, fonts and modes set on the
 * canvas reach the device context by the time something is drawn, even when the drawing goes
 * straight to the context. Most use TCanvasOnSurface, whose surface starts out white. The last two
 * cover a canvas with no context and what stays selected once a canvas is gone.
 */
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
const std::map<COLORREF, char> Legend{{White, '.'}, {Black, '#'}, {Red, 'R'}, {Blue, 'B'}};

// A canvas over a test surface; the canvas lets go of the context before the surface goes.
struct TCanvasOnSurface
{
    // Must stay above Canvas: members are destroyed in reverse order, so the canvas goes while the
    // surface still exists.
    TTestSurface Surface;
    TCanvas Canvas;
    TCanvasOnSurface(Integer w, Integer h)
        : Surface(w, h)
    {
        Canvas.SetHandle(Surface.Dc());
    }
    ~TCanvasOnSurface() { Canvas.SetHandle(nullptr); }
};

TEST(GraphicsCanvas, ObjectsAreSelectedWhenNeededAndFollowChanges)
{
    TCanvasOnSurface c(6, 4);
    c.Canvas.Pen()->SetColor(clRed);
    c.Canvas.Brush()->SetColor(clBlue);
    // The right and bottom bounds are excluded, so the outline runs along rows and columns 0 and
    // 3.
    c.Canvas.Rectangle(0, 0, 4, 4);
    c.Canvas.Pen()->SetColor(clBlack); // between two calls: the new pen must be used
    c.Canvas.MoveTo(5, 0);
    // The end point is not painted: the line covers rows 0 to 3, while the pen position becomes
    // (5, 4).
    c.Canvas.LineTo(5, 4);
    EXPECT_TRUE(c.Surface.Matches(Legend, {"RRRR.#", "RBBR.#", "RBBR.#", "RRRR.#"}));
    EXPECT_EQ(c.Canvas.PenPos(), (TPoint{5, 4}));
}

TEST(GraphicsCanvas, DrawingHandleComesWithTheCanvasObjectsSelected)
{
    TCanvasOnSurface c(4, 2);
    c.Canvas.Brush()->SetColor(clBlue);
    c.Canvas.Pen()->SetColor(clRed);
    c.Canvas.Font()->SetColor(clRed);
    // The calls below bypass the canvas, so its objects must already be selected when the handle
    // is returned.
    HDC dc = c.Canvas.DrawingHandle();
    // Drawing straight on the context uses the canvas's brush, pen and text colour.
    PatBlt(dc, 0, 0, 2, 2, PATCOPY);
    MoveToEx(dc, 2, 0, nullptr);
    LineTo(dc, 2, 2);
    EXPECT_TRUE(c.Surface.Matches(Legend, {"BBR.", "BBR."}));
    EXPECT_EQ(GetTextColor(dc), Red);
}

TEST(GraphicsCanvas, PenModeAndCopyModeReachTheContext)
{
    TCanvasOnSurface c(4, 2);
    c.Canvas.Pen()->SetMode(pmNot);
    c.Canvas.MoveTo(0, 0);
    // Inverts the white top row to black; the bottom row stays white, giving the copy below two
    // different backgrounds.
    c.Canvas.LineTo(4, 0);
    EXPECT_EQ(GetROP2(c.Canvas.Handle()), R2_NOT);
    TBitmap source(4, 1, pf32bit);
    source.Canvas()->Brush()->SetColor(clRed);
    source.Canvas()->FillRect(Rect(0, 0, 4, 1));
    c.Canvas.SetCopyMode(cmSrcPaint);
    // The single source row is stretched over both rows of the surface.
    c.Canvas.CopyRect(Rect(0, 0, 4, 2), source.Canvas(), Rect(0, 0, 4, 1));
    // Black OR red is red; white OR red stays white.
    EXPECT_TRUE(c.Surface.Matches(Legend, {"RRRR", "...."}));
}

TEST(GraphicsCanvas, PixelsReadAndWriteThroughTheContext)
{
    TCanvasOnSurface c(3, 3);
    c.Canvas.SetPixels(1, 1, clBtnShadow);
    EXPECT_EQ(c.Canvas.Pixels(1, 1), TColor(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(c.Canvas.Pixels(9, 9), TColor(CLR_INVALID));
    EXPECT_EQ(c.Canvas.ClipRect(), (TRect{0, 0, 3, 3}));
}

TEST(GraphicsCanvas, ClearBrushFillsNothingAndTextRectClips)
{
    TCanvasOnSurface c(40, 20);
    c.Canvas.Brush()->SetStyle(bsClear);
    c.Canvas.FillRect(Rect(0, 0, 40, 20));
    // An empty rectangle means that no pixel differs from white.
    EXPECT_EQ(c.Surface.InkBounds(White), TRect{});

    c.Canvas.Font()->SetName(QStringLiteral("Tahoma"));
    const TRect box{2, 2, 8, 14};
    // The text is far wider than the 6-pixel box, so its right edge depends on clipping.
    c.Canvas.TextRect(box, 2, 2, QStringLiteral("WWWWWW"));
    const TRect ink = c.Surface.InkBounds(White);
    EXPECT_GE(ink.Left, 2);
    EXPECT_LE(ink.Right, 8);

    // Wipes the earlier text, so that the next bounds come from the second TextRect alone.
    c.Surface.Fill(White);
    // Setting a colour also ends the clear style set above; otherwise the box would not be filled.
    c.Canvas.Brush()->SetColor(clRed);
    c.Canvas.TextRect(box, 2, 2, QStringLiteral("i"));
    EXPECT_EQ(c.Surface.InkBounds(White), box); // an opaque brush fills the box
}

TEST(GraphicsCanvas, TextOutMovesThePenAndMeasuresWithTheFont)
{
    TCanvasOnSurface c(80, 20);
    c.Canvas.Font()->SetName(QStringLiteral("Tahoma"));
    c.Canvas.Font()->SetColor(clRed);
    const Integer width = c.Canvas.TextWidth(QStringLiteral("Text"));
    EXPECT_GT(width, 0);
    EXPECT_GT(c.Canvas.TextHeight(QStringLiteral("Text")), 0);
    c.Canvas.TextOut(3, 2, QStringLiteral("Text"));
    EXPECT_EQ(c.Canvas.PenPos(), (TPoint{3 + width, 2}));
    const std::string picture = c.Surface.Picture(Legend);
    EXPECT_NE(picture.find('R'), std::string::npos);
    // Black is the legend's '#', so finding none shows that the text took the font's colour.
    EXPECT_EQ(picture.find('#'), std::string::npos);
}

TEST(GraphicsCanvas, CanvasWithoutContextRefusesToDraw)
{
    TCanvas canvas;
    EXPECT_THROW(canvas.LineTo(1, 1), EInvalidOperation);
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_TRUE(canvas.TryLock());
    // TryLock fails while the canvas is locked, even for the same thread, and adds nothing to the
    // count: one Unlock brings it back to 0.
    EXPECT_FALSE(canvas.TryLock());
    canvas.Unlock();
    EXPECT_EQ(canvas.LockCount(), 0);
}

TEST(GraphicsCanvas, LettingGoOfTheContextDeselectsTheObjects)
{
    TTestSurface s(2, 2);
    {
        TCanvas canvas;
        canvas.SetHandle(s.Dc());
        canvas.Pen()->SetColor(clRed);
        canvas.MoveTo(0, 0);
        canvas.LineTo(2, 0);
        EXPECT_NE(GetCurrentObject(s.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    }
    // Nothing called SetHandle(nullptr), so the canvas's destructor alone has put the stock pen
    // back.
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
}

} // namespace
