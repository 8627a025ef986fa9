/*
 * Checks the sizes a bar painter reports and the pixels it draws for toolbars, captions and
 * drop-down menus. A test fills a plain info structure with the state to paint, lets a test
 * painter draw on a small surface prepared in one known colour, then reads the pixels back.
 * InkBounds gives the box of pixels that differ from that colour, and Matches compares an area
 * with a picture in letters through a legend from colour to letter. Right and bottom edges of
 * rectangles are exclusive. System colours and metrics are read at run time, so the expectations
 * follow the machine.
 */
#include "bar_fixture.h"
#include "bar_painter_test_support.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/geometry.h"

#include <map>
#include <string>
#include <vector>

using namespace bar_painter_tests;

namespace {

// Pins the fixed sizes that turn up again as pixel positions further down: the mark of 11 in the
// mark rectangles, the separator of 6 with its line at 2 in the separator pictures.
TEST(BarPainterMetrics, MarkSeparatorAndButtonSizes)
{
    TTestPainter painter;
    EXPECT_EQ(painter.GetMarkSize(), 11);
    EXPECT_EQ(painter.GetToolbarSeparatorSize(), 6);
    EXPECT_EQ(painter.GetSeparatorLineOffset(), 2);
    EXPECT_EQ(painter.GetPopupBorderWidth(), 2);
    EXPECT_EQ(painter.GetAutoAlignOffset(), 0);
    EXPECT_EQ(painter.GetDockRowSpacing(), 0);
    struct Case
    {
        Integer Glyph;
        TSize Button;
    };
    // A button is its glyph plus 7 across and 6 down: 16 gives 23 by 22, 32 gives 39 by 38. A
    // glyph of 0 leaves the bare margins, 7 by 6. The separate width and height calls must agree
    // with the combined size.
    for (const Case &c : {Case{16, TSize{23, 22}}, Case{32, TSize{39, 38}}, Case{0, TSize{7, 6}}}) {
        EXPECT_EQ(painter.GetButtonSizeForGlyph(c.Glyph), c.Button) << c.Glyph;
        EXPECT_EQ(painter.GetButtonWidthForGlyph(c.Glyph, 0), c.Button.cx) << c.Glyph;
        EXPECT_EQ(painter.GetButtonHeightForGlyph(c.Glyph, 0), c.Button.cy) << c.Glyph;
    }
    EXPECT_EQ(painter.GetSubMenuArrowWidth(13), 10);
    EXPECT_EQ(painter.GetScrollArrowSize(13), 3);
    // The limit lies between 16 and 17 pixels of height. At 16 the area counts as small, which
    // matches the arrow drawn one pixel further down in the mark drawing test.
    EXPECT_FALSE(painter.IsSmallMarkArea(TRect{0, 0, 11, 17}));
    EXPECT_TRUE(painter.IsSmallMarkArea(TRect{0, 0, 11, 16}));
}

TEST(BarPainterMetrics, AMenusExpandButtonGrowsToAnEvenCheckSign)
{
    // The expand button is "0" high and one more; when the check sign for that is odd the
    // button takes twice the sign and 4. Fonts are searched for the two heights of "0".
    TTestPainter painter;
    // Nothing is drawn here. The surface gives the canvas a device context on which text can be
    // measured.
    TTestSurface surface(40, 40, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    std::map<Integer, Integer> markSizeByZero;
    // Which font height yields a "0" of 16 or 17 pixels depends on the installed font, so heights
    // are tried in turn until both are found. If either never turns up by 40, the comparison of
    // the whole map at the end fails.
    for (Integer px = 8; px <= 40 && markSizeByZero.size() < 2; ++px) {
        // A negative height asks for the character height instead of the cell height, so the
        // measured "0" is usually taller than px.
        canvas.Font()->SetHeight(-px);
        const Integer zero = canvas.TextHeight(QStringLiteral("0"));
        if (zero == 16 || zero == 17) {
            Integer markSize = 0;
            Integer arrowWidth = 0;
            painter.CalcMenuItemMetrics(&canvas, 13, markSize, arrowWidth);
            EXPECT_EQ(arrowWidth, 10);
            // Several font heights can give the same measured height; emplace keeps the first
            // result and ignores later ones.
            markSizeByZero.emplace(zero, markSize);
        }
    }
    // The canvas gives up the surface's device context before either of them goes out of scope.
    canvas.SetHandle(nullptr);
    // 17: a check sign of 5, odd, so 14. 18: a sign of 6, kept.
    EXPECT_EQ(markSizeByZero, (std::map<Integer, Integer>{{16, 14}, {17, 18}}));
}

// The mark sits at the far end of a docked toolbar, right when horizontal and bottom when
// vertical. Floating, it moves into the caption and makes room for the close button.
TEST(BarPainterMetrics, MarkRectangleFollowsDockingAndCaption)
{
    TTestPainter painter;
    struct Case
    {
        const char *Name;
        Integer Docking;
        bool Close;
        TRect Caption;
        TRect Mark;
    };
    // Docked, the mark takes the last 11 pixels of 100 by 22: 100 - 11 = 89 across, 22 - 11 = 11
    // down. Floating, it is as wide as the caption is high, 20 - 4 = 16. A close button of 14 and
    // a gap of 1 put its right edge at 96 - 14 - 1 = 81 and its left at 65. In the narrow caption
    // the right edge is 30 - 14 - 1 = 15, and 15 - 16 would give -1, so the left stays at 4.
    const Case cases[] = {
        {"top", qxDockTop, false, {}, {89, 0, 100, 22}},
        {"bottom", qxDockBottom, false, {}, {89, 0, 100, 22}},
        {"left", qxDockLeft, false, {}, {0, 11, 100, 22}},
        {"floating", qxDockFloating, false, {4, 4, 96, 20}, {80, 4, 96, 20}},
        {"floating with close", qxDockFloating, true, {4, 4, 96, 20}, {65, 4, 81, 20}},
        // Too narrow for mark and close button: the mark stops at the caption's left edge.
        {"narrow", qxDockFloating, true, {4, 4, 30, 20}, {4, 4, 15, 20}},
    };
    for (const Case &c : cases) {
        TqxToolbarFrameInfo info;
        info.DockingStyle = c.Docking;
        info.ClientSize = TSize{100, 22};
        info.CaptionRect = c.Caption;
        info.HasCloseButton = c.Close;
        // The expected marks depend on the width of this rectangle, 14, and not on its place: it
        // stands at the origin while the marks are measured from the caption's right end. It is
        // set for the docked cases too, where it must change nothing.
        info.CloseButtonRect = TRect{0, 0, 14, 14};
        EXPECT_EQ(painter.GetMarkRect(info), c.Mark) << c.Name;
    }
}

// --- toolbar separators and mark ---

TEST(BarPainterDrawing, SeparatorLineSitsAtItsOffsetBetweenBackgroundStrips)
{
    TTestPainter painter;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // No picture below expects Back. It is in the legend so that a pixel the painter left out
    // shows up as a dot in the failure output.
    const std::map<COLORREF, char> legend{{Back, '.'}, {Brush, 'b'}, {shadow, 's'}, {light, 'h'}};
    HBRUSH brush = CreateSolidBrush(Brush);

    // The offset of 2 puts the shadow at column 2 and the highlight beside it at column 3. The
    // brush fills the two columns on either side, so the whole 6 pixels are covered.
    TTestSurface vertical(6, 3, Back);
    painter.DrawToolbarSeparator(nullptr, vertical.Dc(), false, brush, TRect{0, 0, 6, 3});
    EXPECT_TRUE(vertical.Matches(legend, {"bbshbb", "bbshbb", "bbshbb"}))
        << vertical.Picture(legend);

    // With the flag set the line lies across the separator, and the same offset counts rows:
    // shadow in row 2, highlight in row 3.
    TTestSurface across(3, 6, Back);
    painter.DrawToolbarSeparator(nullptr, across.Dc(), true, brush, TRect{0, 0, 3, 6});
    EXPECT_TRUE(across.Matches(legend, {"bbb", "bbb", "sss", "hhh", "bbb", "bbb"}))
        << across.Picture(legend);
    DeleteObject(brush);
}

// The arrow is 5 pixels at its base and 3 from base to tip in both directions. Its place is
// checked by its bounds, its shape by a picture of the area around it.
TEST(BarPainterDrawing, MarkArrowPointsDownOnAHorizontalToolbarAndLeftAtASide)
{
    TTestPainter painter;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const std::map<COLORREF, char> legend{{Back, '.'}, {text, 'x'}};
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockTop;
    info.ClientSize = TSize{11, 22};

    // 22 high: the arrow's base row 7 pixels above the bottom.
    TTestSurface tall(11, 22, Back);
    painter.DrawMarkGlyphs(info, tall.Dc(), TRect{0, 0, 11, 22});
    // Centred across 11 pixels the base starts at (11 - 5) / 2 = 3. It lies in row 22 - 7 = 15,
    // with the tip two rows lower in row 17.
    EXPECT_EQ(tall.InkBounds(Back), (TRect{3, 15, 8, 18}));
    EXPECT_TRUE(tall.Matches(TRect{2, 14, 9, 19},
                             legend,
                             {".......", //
                              ".xxxxx.",
                              "..xxx..",
                              "...x...",
                              "......."}))
        << tall.Picture(legend);

    // Lower than 17 pixels: one pixel further down.
    TTestSurface small(11, 16, Back);
    painter.DrawMarkGlyphs(info, small.Dc(), TRect{0, 0, 11, 16});
    // Here the base is 6 above the bottom, 16 - 6 = 10. With 7 it would be in row 9.
    EXPECT_EQ(small.InkBounds(Back), (TRect{3, 10, 8, 13}));

    // Docked at a side the arrow points left, its tip 3 pixels in from the mark's left.
    info.DockingStyle = qxDockLeft;
    info.ClientSize = TSize{22, 11};
    TTestSurface side(22, 11, Back);
    painter.DrawMarkGlyphs(info, side.Dc(), TRect{0, 0, 22, 11});
    // Turned, the arrow is 3 wide and 5 high. Down the 11 pixels it is centred from (11 - 5) / 2 =
    // 3, and across it covers columns 3 to 5.
    EXPECT_EQ(side.InkBounds(Back), (TRect{3, 3, 6, 8}));
    EXPECT_TRUE(side.Matches(TRect{2, 2, 7, 9},
                             legend,
                             {".....", //
                              "...x.",
                              "..xx.",
                              ".xxx.",
                              "..xx.",
                              "...x.",
                              "....."}))
        << side.Picture(legend);
}

// Two switches decide what the mark shows: quick customizing brings the arrow, truncation the
// chevrons. They are tried apart here, so that a glyph can be traced to its switch.
TEST(BarPainterDrawing, MarkChevronsShowOnlyWhenTruncated)
{
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockLeft;
    info.ClientSize = TSize{22, 11};

    // Without quick customizing and not truncated the mark is empty.
    TTestPainter standard;
    standard.QuickCustomizing = false;
    TTestSurface empty(22, 11, Back);
    standard.DrawMarkGlyphs(info, empty.Dc(), TRect{0, 0, 22, 11});
    EXPECT_TRUE(empty.InkBounds(Back).IsEmpty());

    // Truncated on a vertical toolbar: two chevrons pointing down, 2 and 6 pixels below the top.
    info.Truncated = true;
    TTestSurface chevrons(22, 11, Back);
    standard.DrawMarkGlyphs(info, chevrons.Dc(), TRect{0, 0, 22, 11});
    const std::map<COLORREF, char> legend{{Back, '.'}, {text, 'x'}};
    // The compared area starts at column 14 and row 1. The chevrons therefore cover columns 14 to
    // 18, leaving 3 of the 22 free at the right, and rows 2 to 5 and 6 to 9.
    EXPECT_TRUE(chevrons.Matches(TRect{14, 1, 20, 11},
                                 legend,
                                 {"......", //
                                  "x...x.",
                                  "xx.xx.",
                                  ".xxx..",
                                  "..x...",
                                  "x...x.",
                                  "xx.xx.",
                                  ".xxx..",
                                  "..x...",
                                  "......"}))
        << chevrons.Picture(legend);

    // The glyphs are placed from the mark's own corner, wherever the mark stands in the window:
    // the chevrons down the side from the mark's top, along the top from its left, and the arrow.
    struct Case
    {
        const char *Name;
        Integer DockingStyle;
        bool QuickCustomizing, Truncated;
        TRect AtOrigin, Moved;
    } const cases[] = {
        {"chevrons at a side", qxDockLeft, false, true, {0, 0, 22, 11}, {0, 20, 22, 31}},
        {"chevrons at the top", qxDockTop, false, true, {0, 0, 11, 22}, {30, 0, 41, 22}},
        {"arrow at the top", qxDockTop, true, false, {0, 0, 11, 22}, {30, 6, 41, 28}},
        {"arrow at a side", qxDockLeft, true, false, {0, 0, 22, 11}, {6, 20, 28, 31}},
    };
    // Quick customizing, truncation, docking and client size are set anew for each row, since info
    // still carries the values from the drawings above.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestPainter painter;
        painter.QuickCustomizing = c.QuickCustomizing;
        info.DockingStyle = c.DockingStyle;
        info.Truncated = c.Truncated;
        // The client area and both surfaces reach as far as the moved mark, and both drawings use
        // the same info. The mark's rectangle is thus the one thing that differs, and a glyph
        // placed from the client area would not move with it.
        info.ClientSize = TSize{c.Moved.Right, c.Moved.Bottom};
        TTestSurface origin(c.Moved.Right, c.Moved.Bottom, Back);
        TTestSurface moved(c.Moved.Right, c.Moved.Bottom, Back);
        painter.DrawMarkGlyphs(info, origin.Dc(), c.AtOrigin);
        painter.DrawMarkGlyphs(info, moved.Dc(), c.Moved);
        const TRect ink = origin.InkBounds(Back);
        // Two empty drawings would prove nothing about the offset, so there must be ink before the
        // bounds are compared.
        ASSERT_FALSE(ink.IsEmpty());
        // For the arrow at a side the mark moves from 0, 0 to 6, 20, so the ink has to move by
        // exactly 6 across and 20 down.
        EXPECT_EQ(moved.InkBounds(Back),
                  RectOffsetXY(ink, c.Moved.Left - c.AtOrigin.Left, c.Moved.Top - c.AtOrigin.Top));
    }
}

TEST(BarPainterDrawing, CentredTextIsShiftedAndClippedToItsRectangleOverTheFaceWhenOpaque)
{
    TTestPainter painter;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const TRect rect{20, 10, 80, 40};
    // On a transparent ground only the letters are drawn, centred in the rectangle.
    TTestSurface plain(100, 50, Back);
    painter.DrawCenteredText(plain.Dc(), rect, false, QStringLiteral("Today"), 0);
    const TRect ink = plain.InkBounds(Back);
    ASSERT_FALSE(ink.IsEmpty());
    // The middle of the rectangle is 50 across and 25 down. The ink can miss it slightly because
    // the text is centred by its cell, while letters leave uneven space inside it, the more so
    // with the tail of the "y".
    EXPECT_NEAR((ink.Left + ink.Right) / 2, (rect.Left + rect.Right) / 2, 2) << "centred across";
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (rect.Top + rect.Bottom) / 2, 3) << "and down";
    EXPECT_NE(plain.Color(ink.Left, ink.Top), face);
    // Pressed, it moves right and down by the shift.
    TTestSurface shifted(100, 50, Back);
    painter.DrawCenteredText(shifted.Dc(), rect, false, QStringLiteral("Today"), 2);
    // No tolerance is needed here: the same text in the same rectangle gives the same ink, moved
    // by 2 each way.
    EXPECT_EQ(shifted.InkBounds(Back), RectOffsetXY(ink, 2, 2));
    // Opaque, the text's cell takes the face colour, cut at the rectangle even when shifted.
    TTestSurface opaque(100, 50, Back);
    painter.DrawCenteredText(opaque.Dc(), TRect{40, 20, 50, 30}, true, QStringLiteral("Today"), 2);
    // The rectangle is 10 by 10, too small for the word. The shift moves the left and top from 40,
    // 20 to 42, 22, but the right and bottom stay at 50 and 30, since the clip does not move with
    // the text. The face colour counts as ink because it is not Back.
    EXPECT_EQ(opaque.InkBounds(Back), (TRect{42, 22, 50, 30}));
    EXPECT_EQ(opaque.Color(42, 22), face);
    // The mode the device context had is given back.
    SetBkMode(plain.Dc(), TRANSPARENT);
    painter.DrawCenteredText(plain.Dc(), rect, true, QStringLiteral("Today"), 0);
    EXPECT_EQ(GetBkMode(plain.Dc()), TRANSPARENT);
}

// Quick customizing is off and nothing is truncated, so no glyph is due and the frame callback is
// what the test watches.
TEST(BarPainterDrawing, AMarkThatFadesDrawsTheFadeFrameInPlaceOfItsBackground)
{
    TTestPainter painter;
    painter.QuickCustomizing = false;
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockTop;
    info.ClientSize = TSize{11, 22};
    TRect framed;
    // The callback paints nothing and just records the rectangle it is handed. It writes to a
    // local variable by reference, so info must not be used after that variable is gone.
    info.DrawMarkFadeFrame = [&framed](HDC, const TRect &ARect) { framed = ARect; };
    TTestSurface surface(11, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    painter.DrawMark(info, &canvas, nullptr, TRect{0, 0, 11, 22});
    canvas.SetHandle(nullptr);
    // The callback must receive the whole mark. Had it not been called, framed would still hold
    // its initial value.
    EXPECT_EQ(framed, (TRect{0, 0, 11, 22}));
}

// --- backgrounds ---

TEST(BarPainterBackgrounds, TheFirstSourceThatAppliesFillsTheToolbar)
{
    TTestPainter painter;
    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(2, 2);
    // The picture is one solid colour, so the probed pixel is red whether the picture is tiled,
    // stretched or shifted.
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 2; ++x) {
            picture->Canvas()->SetPixels(x, y, clRed);
        }
    }
    // A COLORREF keeps red in its lowest byte and blue in its third, hence 0x0000FF for red, and
    // 0xFF0000 as the expected value for clBlue.
    constexpr COLORREF Red = 0x0000FF;
    constexpr COLORREF Dock = 0x00FF00;
    HBRUSH brush = CreateSolidBrush(Brush);
    // No toolbar here lies at -1, -1, so this value would show that the dock site was never asked
    // to draw.
    TPoint dockOrigin{-1, -1};

    struct Case
    {
        const char *Name;
        bool Bitmap;
        TColor Color;
        bool Docked;
        bool ManagerBitmap;
        COLORREF Expected;
        bool StatusBarLike = false;
    };
    // The rows follow the order of precedence: the bar's own picture, its colour, the dock site
    // when docked, the manager's picture when floating, and last the brush. A status-bar-like bar
    // departs from it when docked: it takes the brush instead of the site, unless the manager has
    // a picture.
    const Case cases[] = {
        {"own picture beats the colour", true, clBlue, true, false, Red},
        {"colour beats the dock site", false, clBlue, true, false, 0xFF0000},
        {"docked default colour shows the site", false, clDefault, true, false, Dock},
        {"floating shows the manager picture", false, clDefault, false, true, Red},
        {"floating without pictures: the brush", false, clDefault, false, false, Brush},
        // A status bar's own background (the brush, or a theme's), not the site's.
        {"status-bar-like: its own background", false, clDefault, true, false, Brush, true},
        {"status-bar-like under the manager's picture: the site",
         false,
         clDefault,
         true,
         true,
         Dock,
         true},
    };
    for (const Case &c : cases) {
        TqxBarBackgroundInfo info;
        // The structure takes a plain pointer; the picture stays owned by this test and serves
        // every row.
        info.BarBitmap = c.Bitmap ? picture.get() : nullptr;
        info.BarColor = c.Color;
        info.StatusBarLike = c.StatusBarLike;
        info.Docked = c.Docked;
        info.PositionInDock = TPoint{30, 5};
        info.ManagerBarBitmap = c.ManagerBitmap ? picture.get() : nullptr;
        // Stands in for the dock site: it fills the area it is given with a colour no other source
        // uses and keeps the corner of the origin rectangle it was passed.
        info.DrawDockBackground = [&](HDC DC, const TRect &R, TColor, HBRUSH, const TRect &O) {
            HBRUSH dock = CreateSolidBrush(Dock);
            FillRect(DC, &R, dock);
            DeleteObject(dock);
            dockOrigin = O.TopLeft();
        };
        TTestSurface surface(4, 4, Back);
        // The last rectangle is the part to be painted, inside the whole bar given before it. The
        // pixel at 1, 1 must change, while the one at 0, 0 must keep the surface's colour, also
        // when the callback does the filling.
        painter.DrawBarBackground(
            info, surface.Dc(), clNone, brush, TRect{0, 0, 4, 4}, TRect{1, 1, 3, 3});
        EXPECT_EQ(surface.Color(1, 1), c.Expected) << c.Name;
        EXPECT_EQ(surface.Color(0, 0), Back) << c.Name;
    }
    // The site draws with the origin moved to where the toolbar lies in it.
    EXPECT_EQ(dockOrigin, (TPoint{30, 5}));
    DeleteObject(brush);
}

// --- captions ---

class BarPainterTextTest : public ::testing::Test
{
protected:
    // Both fonts are 13 pixels high and of normal weight. Angles are in tenths of a degree
    // counter-clockwise, so 2700 is 270 degrees and the rotated text reads downwards.
    BarPainterTextTest()
    {
        Font = CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
        Rotated
            = CreateFont(-13, 0, 2700, 2700, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
    }
    // The surfaces are local to the test bodies and so are destroyed before this runs. The fonts
    // were left selected in their device contexts, and a GDI font must not be deleted while it is
    // in use there.
    ~BarPainterTextTest() override
    {
        DeleteObject(Font);
        DeleteObject(Rotated);
    }

    /// The caption drawn on a fresh surface in one state.
    std::vector<TPoint> Draw(
        const QString &AText, bool AEnabled, bool ASelected, bool AVertical, TTestSurface &ASurface)
    {
        // DrawItemText is passed no font, so the one selected here decides size and direction.
        // Vertical captions need the rotated font as well as the Vertical flag.
        SelectObject(ASurface.Dc(), AVertical ? Rotated : Font);
        Painter.DrawItemText(nullptr,
                             ASurface.Dc(),
                             AText,
                             TRect{0, 0, ASurface.Width(), ASurface.Height()},
                             AVertical ? 0 : 1,
                             {.Enabled = AEnabled, .Selected = ASelected, .Vertical = AVertical},
                             DT_SINGLELINE);
        // Ink is counted against White, so the surface handed in must have been created with that
        // colour.
        return Ink(ASurface, White);
    }

    static constexpr COLORREF White = 0xFFFFFF;
    TTestPainter Painter;
    HFONT Font = nullptr;
    HFONT Rotated = nullptr;
};

TEST_F(BarPainterTextTest, DisabledCaptionIsEmbossedUnlessSelected)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    TTestSurface enabled(60, 20, White);
    // The enabled caption supplies the reference position for both disabled forms below.
    Draw(QStringLiteral("Mix"), true, false, false, enabled);
    const TRect bounds = enabled.InkBounds(White);
    ASSERT_FALSE(bounds.IsEmpty());

    // Disabled: the light copy one pixel right and down, the shadow copy where the text was.
    TTestSurface disabled(60, 20, Back);
    SelectObject(disabled.Dc(), Font);
    Painter.DrawItemText(nullptr,
                         disabled.Dc(),
                         QStringLiteral("Mix"),
                         TRect{0, 0, 60, 20},
                         1,
                         {.Enabled = false},
                         DT_SINGLELINE);
    // Two copies one pixel apart cover the enabled bounds and one more column and row.
    EXPECT_EQ(disabled.InkBounds(Back),
              (TRect{bounds.Left, bounds.Top, bounds.Right + 1, bounds.Bottom + 1}));
    Integer shadows = 0;
    Integer lights = 0;
    for (const TPoint &p : Ink(disabled, Back)) {
        shadows += disabled.Color(p.X, p.Y) == shadow ? 1 : 0;
        lights += disabled.Color(p.X, p.Y) == light ? 1 : 0;
    }
    EXPECT_GT(shadows, 0);
    EXPECT_GT(lights, 0);
    // The bottom-right-most pixels can only come from the light copy.
    bool lightAtEdge = false;
    for (Integer y = 0; y < 20; ++y) {
        // bounds.Right is exclusive, so it is the first column beyond the enabled text. The shadow
        // copy ends before it, and ink there has to be the light copy moved by one.
        lightAtEdge = lightAtEdge || disabled.Color(bounds.Right, y) == light;
    }
    EXPECT_TRUE(lightAtEdge);

    // Disabled and selected: once, in gray text, where the enabled text was.
    TTestSurface selected(60, 20, White);
    Draw(QStringLiteral("Mix"), false, true, false, selected);
    EXPECT_EQ(selected.InkBounds(White), bounds);
    bool anyGray = false;
    for (const TPoint &p : Ink(selected, White)) {
        const COLORREF c = selected.Color(p.X, p.Y);
        anyGray = anyGray || c == gray;
        EXPECT_NE(c, light);
    }
    EXPECT_TRUE(anyGray);
}

// The same word is drawn without and with the accelerator mark, and the two surfaces are compared
// pixel by pixel. An ampersand drawn as a character would push the letters along and change far
// more than one column.
TEST_F(BarPainterTextTest, VerticalCaptionDrawsItsOwnAcceleratorUnderline)
{
    TTestSurface plain(22, 60, White);
    const std::vector<TPoint> withoutMark = Draw(QStringLiteral("File"), true, false, true, plain);
    ASSERT_FALSE(withoutMark.empty());
    // The text runs downwards, centred across the 22-pixel column.
    const TRect bounds = plain.InkBounds(White);
    EXPECT_GT(bounds.Height(), bounds.Width());

    TTestSurface marked(22, 60, White);
    Draw(QStringLiteral("&File"), true, false, true, marked);
    // Only the underline differs: one column of pixels along the "F".
    std::vector<TPoint> added;
    for (Integer y = 0; y < 60; ++y) {
        for (Integer x = 0; x < 22; ++x) {
            if (marked.Color(x, y) != plain.Color(x, y)) {
                added.push_back(TPoint{x, y});
            }
        }
    }
    ASSERT_FALSE(added.empty());
    for (const TPoint &p : added) {
        // For text that runs downwards an underline is a vertical line, so its pixels share one
        // column.
        EXPECT_EQ(p.X, added.front().X);
        // The "F" comes first and therefore lies at the top. The underline must end within the
        // upper half of the text.
        EXPECT_LT(p.Y, bounds.Top + bounds.Height() / 2);
    }
}

// --- toolbar frame ---

/// A look with a grip area, to see where the grip goes.
class TGripPainter : public TTestPainter
{
    FW_CLASS(TGripPainter, TTestPainter)

public:
    // The same value for any bar, so that a margin of 9 can be told apart as border 2 plus grip 7.
    Integer GetGripAreaSize(TCustomqxBarControl *) const override { return 7; }
};

TEST(BarPainterFrame, NonClientMarginsPerDockingAndBorder)
{
    TGripPainter painter;
    const Integer fx = GetSystemMetrics(SM_CXFRAME);
    const Integer fy = GetSystemMetrics(SM_CYFRAME);
    // The extra pixel is the line under the caption, which belongs to the floating caption's
    // height.
    const Integer caption = painter.GetSmallCaptionHeight() + 1;
    const Integer grip = GetSystemMetrics(SM_CXHSCROLL);
    EXPECT_EQ(painter.GetFloatingCaptionHeight(), caption);
    struct Case
    {
        const char *Name;
        Integer Docking;
        bool Single;
        bool StatusBarLike;
        bool ShowsCaption;
        bool ShowsGrip;
        bool SizeGrip;
        TRect Margins;
    };
    // The grip goes before the first item: on the left of a horizontal bar, on top of a vertical
    // one, 2 + 7 = 9. Floating bars take the window frame's sizes and leave the grip out even when
    // ShowsGrip is set. A size grip widens the right margin by a scroll bar's width, with or
    // without the status bar's top margin of 2.
    const Case cases[] = {
        {"floating", qxDockFloating, true, false, true, true, false, {fx, fy + caption, fx, fy}},
        {"quick window", qxDockFloating, true, false, false, true, false, {fx, fy, fx, fy}},
        {"top with grip", qxDockTop, true, false, false, true, false, {9, 2, 2, 2}},
        {"left with grip", qxDockLeft, true, false, false, true, false, {2, 9, 2, 2}},
        {"top without grip", qxDockTop, true, false, false, false, false, {2, 2, 2, 2}},
        {"status bar", qxDockBottom, false, true, false, false, true, {0, 2, grip, 0}},
        {"status bar, no grip", qxDockBottom, false, true, false, false, false, {0, 2, 0, 0}},
        {"borderless", qxDockTop, false, false, false, false, true, {0, 0, grip, 0}},
    };
    for (const Case &c : cases) {
        TqxToolbarFrameInfo info;
        info.DockingStyle = c.Docking;
        info.SingleBorder = c.Single;
        info.StatusBarLike = c.StatusBarLike;
        info.ShowsFloatingCaption = c.ShowsCaption;
        info.ShowsGrip = c.ShowsGrip;
        EXPECT_EQ(painter.CalcNonClientMargins(info, c.SizeGrip), c.Margins) << c.Name;
    }
}

TEST(BarPainterFrame, FloatingCaptionDrawsNoTextInAnEmptyArea)
{
    TTestPainter painter;
    const COLORREF caption = GetSysColor(COLOR_INACTIVECAPTION);
    HBRUSH brush = CreateSolidBrush(Brush);
    TqxToolbarFrameInfo info;
    info.Caption = QStringLiteral("Transport");
    info.HasCloseButton = true;
    info.Font = nullptr;

    // A wide caption: the text is drawn opaque on the caption colour; the line under the
    // caption takes the brush.
    TTestSurface wide(120, 24, Back);
    // The caption area ends at 20, exclusive, so the line under it is row 20. The second probe, at
    // 4, 3, is close to the caption's corner, where the caption colour must show.
    painter.DrawFloatingCaption(info, wide.Dc(), brush, TRect{0, 0, 120, 24}, TRect{2, 2, 118, 20});
    EXPECT_EQ(wide.Color(10, 20), Brush);
    EXPECT_EQ(wide.Color(4, 3), caption);

    // Narrower than the close button: nothing but the line under it.
    TTestSurface narrow(40, 24, Back);
    painter.DrawFloatingCaption(info, narrow.Dc(), brush, TRect{0, 0, 40, 24}, TRect{2, 2, 14, 20});
    // The line is one row high and as wide as the caption area, columns 2 to 13. Any caption
    // colour or text above it would enlarge the bounds.
    EXPECT_EQ(narrow.InkBounds(Back), (TRect{2, 20, 14, 21}));
    DeleteObject(brush);
}

TEST(BarPainterFrame, TheCaptionsMarkIsASmallTriangleCentredRoundingUp)
{
    // 7 wide and 4 high; its top row at half the spare height, rounded up.
    TTestPainter painter;
    TqxToolbarFrameInfo info;
    const COLORREF glyph = GetSysColor(COLOR_CAPTIONTEXT);
    const std::map<COLORREF, char> legend{{Back, '.'}, {glyph, 'x'}};
    TTestSurface even(11, 8, Back);
    // Across, (11 - 7) / 2 = 2 columns stay free on each side. Down, 8 - 4 = 4 rows are spare, so
    // the triangle starts in row 2.
    painter.DrawCaptionButtonArrow(info, even.Dc(), TRect{0, 0, 11, 8});
    EXPECT_TRUE(even.Matches(legend,
                             {"...........",
                              "...........",
                              "..xxxxxxx..",
                              "...xxxxx...",
                              "....xxx....",
                              ".....x.....",
                              "...........",
                              "..........."}))
        << even.Picture(legend);
    TTestSurface odd(11, 9, Back);
    painter.DrawCaptionButtonArrow(info, odd.Dc(), TRect{0, 0, 11, 9});
    // With 9 rows, 5 are spare; half of that is 2.5 and rounds up to row 3. Rounding down would
    // give 2, the same as for 8 rows, which is why both heights are drawn.
    EXPECT_EQ(odd.InkBounds(Back), (TRect{2, 3, 9, 7}));
}

TEST(BarPainterFrame, AStatusBarLikeBarFillsItsTopMarginAndItsGripColumn)
{
    // Without a window the brush stands for the window's background.
    TTestPainter painter;
    HBRUSH brush = CreateSolidBrush(Brush);
    const TSize grip = painter.GetSizeGripSize(nullptr);
    ASSERT_EQ(grip, (TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)}));
    const Integer width = 60;
    // Ten rows more than the grip needs, so that there is a part of the column above the grip to
    // look at.
    const Integer height = grip.cy + 10;

    TTestSurface margin(width, height, Back);
    painter.FillBottomBarTopMargin(nullptr, margin.Dc(), brush, TRect{0, 0, width, height});
    // The margin is 2 rows high over the full width, the same 2 as in the status bar's non-client
    // margins.
    EXPECT_EQ(margin.InkBounds(Back), (TRect{0, 0, width, 2}));
    EXPECT_EQ(margin.Color(30, 1), Brush);

    TTestSurface corner(width, height, Back);
    painter.DrawBottomBarSizeGrip(nullptr, corner.Dc(), brush, TRect{0, 0, width, height});
    // The column at the right is filled down its whole height; the grip's dots lie in its
    // bottom square only.
    EXPECT_EQ(corner.InkBounds(Back), (TRect{width - grip.cx, 0, width, height}));
    for (Integer y = 0; y < height - grip.cy; ++y) {
        for (Integer x = width - grip.cx; x < width; ++x) {
            // ASSERT stops at the first wrong pixel, where EXPECT would report a whole area of
            // them.
            ASSERT_EQ(corner.Color(x, y), Brush) << x << "," << y;
        }
    }
    bool dots = false;
    for (Integer y = height - grip.cy; y < height; ++y) {
        for (Integer x = width - grip.cx; x < width; ++x) {
            // The dots' exact pattern is left open; it is enough that some pixel in the square is
            // not the brush.
            dots = dots || corner.Color(x, y) != Brush;
        }
    }
    EXPECT_TRUE(dots);
    DeleteObject(brush);
}

// --- menus ---

TEST(BarPainterMenus, BorderWithoutDetachCaption)
{
    TTestPainter painter;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const std::map<COLORREF, char> legend{{Back, '.'}, {face, 'f'}, {dark, 'd'}};
    TqxSubMenuPaintInfo menu;
    TTestSurface surface(6, 5, Back);
    // Face colour runs along the left and top, the dark shadow along the right and bottom. The
    // shadow also takes the top right and bottom left corners, and the inside is left alone.
    painter.DrawSubMenuBorder(menu, surface.Dc(), TRect{0, 0, 6, 5});
    EXPECT_TRUE(surface.Matches(legend,
                                {"fffffd", //
                                 "f....d",
                                 "f....d",
                                 "f....d",
                                 "dddddd"}))
        << surface.Picture(legend);
}

TEST(BarPainterMenus, DetachCaptionAddsAnInnerFrameAndItsStrip)
{
    TTestPainter painter;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
    TqxSubMenuPaintInfo menu;
    menu.HasDetachCaption = true;
    menu.DetachCaptionRect = TRect{3, 3, 17, 7};
    // The caption area is the text and 3 pixels: the frame runs round it down to its last row,
    // just under the caption strip.
    menu.DetachCaptionTextHeight = 4;
    // Hot or not may change the strip's colour and nothing else, so the same points of the frame
    // are probed in both states.
    for (const bool hot : {false, true}) {
        menu.DetachCaptionHot = hot;
        TTestSurface surface(20, 12, Back);
        painter.DrawSubMenuBorder(menu, surface.Dc(), TRect{0, 0, 20, 12});
        // The raised inner edge one pixel in: light on the left and the top.
        EXPECT_EQ(surface.Color(1, 5), light) << hot;
        EXPECT_EQ(surface.Color(5, 1), light) << hot;
        // One more pixel in, the frame of the caption area in the button face.
        EXPECT_EQ(surface.Color(2, 2), face) << hot;
        EXPECT_EQ(surface.Color(5, 3), hot ? active : inactive) << hot;
        EXPECT_EQ(surface.Color(2, 6), face) << hot;
        // The strip ends at 7, exclusive, so row 7 is the frame's bottom row and row 8 is already
        // the menu's inside.
        EXPECT_EQ(surface.Color(8, 7), face) << hot;
        // Below the caption area the window's inside stays untouched.
        EXPECT_EQ(surface.Color(8, 8), Back) << hot;
        EXPECT_EQ(surface.Color(8, 9), Back) << hot;
    }
}

TEST(BarPainterMenus, TheExpandButtonShowsADoubleChevronOfItsCheckSignSize)
{
    // A button 14 high has a check sign of 4: two chevrons, each two rows thick, centred
    // across and with the second half of the rows two lower.
    TTestPainter painter;
    TqxSubMenuPaintInfo menu;
    menu.MarkSize = 14;
    TTestSurface surface(20, 14, Back);
    // The two chevrons of 4 rows make 8, which leaves (14 - 8) / 2 = 3 rows above and below. Each
    // is 5 wide and has its tip in column 9.
    painter.DrawExpandButtonGlyph(menu, surface.Dc(), false, TRect{0, 0, 20, 14});
    const std::map<COLORREF, char> legend{{Back, '.'}, {GetSysColor(COLOR_BTNTEXT), 'x'}};
    EXPECT_TRUE(surface.Matches(legend,
                                {"....................",
                                 "....................",
                                 "....................",
                                 ".......x...x........",
                                 ".......xx.xx........",
                                 "........xxx.........",
                                 ".........x..........",
                                 ".......x...x........",
                                 ".......xx.xx........",
                                 "........xxx.........",
                                 ".........x..........",
                                 "....................",
                                 "....................",
                                 "...................."}))
        << surface.Picture(legend);
}

// The inset is counted down from the top: of 10 rows, the shadow is row 4 and the highlight row 5.
// Across, the lines run the full width.
TEST(BarPainterMenus, GroupSeparatorIsInsetFourPixels)
{
    TTestPainter painter;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    HBRUSH brush = CreateSolidBrush(Brush);
    TqxSubMenuPaintInfo menu;
    menu.BackgroundBrush = brush;
    TTestSurface surface(8, 10, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    painter.DrawBeginGroupSeparator(menu, nullptr, TRect{0, 0, 8, 10}, &canvas);
    const std::map<COLORREF, char> legend{{Brush, 'b'}, {shadow, 's'}, {light, 'h'}};
    EXPECT_TRUE(surface.Matches(legend,
                                {"bbbbbbbb",
                                 "bbbbbbbb",
                                 "bbbbbbbb",
                                 "bbbbbbbb",
                                 "ssssssss",
                                 "hhhhhhhh",
                                 "bbbbbbbb",
                                 "bbbbbbbb",
                                 "bbbbbbbb",
                                 "bbbbbbbb"}))
        << surface.Picture(legend);
    DeleteObject(brush);
}

/// A menu 20 by 40 with 13-pixel scroll buttons on the test brush, drawn on a test surface.
struct TScrollMenu
{
    TScrollMenu()
    {
        Menu.TextSize = 13;
        Menu.VisibleItemsRect = TRect{0, 0, 20, 40};
        Menu.TopItemRect = TRect{0, 0, 20, 13};
        Menu.LastItemRect = TRect{0, 27, 20, 40};
        // Menu holds a copy of the brush handle; the brush itself belongs to this structure.
        Menu.BackgroundBrush = Fill;
        Canvas.SetHandle(Surface.Dc());
    }
    ~TScrollMenu() { DeleteObject(Fill); }
    void Draw(const TqxBarPainter &APainter, bool ABottom)
    {
        APainter.DrawScrollButton(Menu, &Canvas, ABottom);
        // Lifts any clip region still set on the device context, so that later work on the surface
        // is not cut to the arrow.
        SelectClipRgn(Surface.Dc(), nullptr);
    }
    // Members are set up in this order, before the constructor's body uses them. They go in
    // reverse, so the canvas is destroyed before the surface whose device context it holds.
    HBRUSH Fill = CreateSolidBrush(Brush);
    TqxSubMenuPaintInfo Menu;
    TTestSurface Surface{20, 40, Back};
    TCanvas Canvas;
};

/// Fills arrows with a fixed colour of its own: shows which pixels the arrow's clip lets through.
class TOwnArrowFillPainter : public TTestPainter
{
    FW_CLASS(TOwnArrowFillPainter, TTestPainter)

public:
    static constexpr COLORREF Fill = 0x30C030;
    // Mutable because the painter's drawing methods are const, and this one has to note the boxes
    // it was given.
    mutable std::vector<TRect> Boxes;
    // Fills the entire box and ignores the colour passed in, so any triangle that appears must
    // come from the clip set by the caller.
    void FillArrowShape(TCanvas *ACanvas, const TRect &ARect, TColor) const override
    {
        Boxes.push_back(ARect);
        HBRUSH brush = CreateSolidBrush(Fill);
        FillRect(ACanvas->Handle(), &ARect, brush);
        DeleteObject(brush);
    }
};

TEST(BarPainterMenus, ALooksOwnArrowFillIsClippedToTheTopScrollArrow)
{
    TOwnArrowFillPainter painter;
    TScrollMenu menu;
    menu.Draw(painter, false);
    // One button must ask for one arrow, and the box below is read without a further check.
    ASSERT_EQ(painter.Boxes.size(), 1u);
    const TRect box = painter.Boxes[0];
    // The look filled the arrow's whole box; only the upward triangle took its colour.
    EXPECT_EQ(box.Width(), 7);
    EXPECT_EQ(box.Height(), 4);
    const std::map<COLORREF, char> legend{{Brush, 'b'}, {TOwnArrowFillPainter::Fill, 'x'}};
    EXPECT_TRUE(
        menu.Surface.Matches(TRect{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1},
                             legend,
                             {"bbbbbbbbb", //
                              "bbbbxbbbb",
                              "bbbxxxbbb",
                              "bbxxxxxbb",
                              "bxxxxxxxb",
                              "bbbbbbbbb"}))
        << menu.Surface.Picture(legend);
}

TEST(BarPainterMenus, BottomScrollArrowPointsDownAndSurvivesTheFill)
{
    TTestPainter painter;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TScrollMenu menu;
    // The button fills its background as well as drawing the arrow, so the fill has to come first
    // or it would cover the triangle.
    menu.Draw(painter, true);
    // Back is listed so that a part the button failed to fill is readable in the failure output.
    const std::map<COLORREF, char> legend{{Brush, 'b'}, {text, 'x'}, {Back, '.'}};
    // A 3-pixel arrow (13 div 3 - 1) in the bottom 13 pixels, on the background fill.
    EXPECT_TRUE(menu.Surface.Matches(TRect{5, 30, 14, 36},
                                     legend,
                                     {"bbbbbbbbb", //
                                      "bxxxxxxxb",
                                      "bbxxxxxbb",
                                      "bbbxxxbbb",
                                      "bbbbxbbbb",
                                      "bbbbbbbbb"}))
        << menu.Surface.Picture(legend);
}

} // namespace
