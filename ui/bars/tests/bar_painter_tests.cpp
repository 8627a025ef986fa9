/*
 * Checks the plain look of the bar painter by calling its measuring methods and by painting onto
 * small test surfaces whose pixels are then compared with pictures, bounds or single colours. A
 * surface starts in one flat colour, and whatever differs from it afterwards counts as drawn.
 * Metrics, frame and menu tests need no more than a painter and a filled info record, while the
 * button tests build a real toolbar with one button and draw through the parameters stored in its
 * control. Composite operations run on a recording painter that keeps the texts, arrows and check
 * signs handed to the overridable primitives, so layout can be checked without depending on how
 * those are rasterised.
 */
#include "bar_fixture.h"
#include "platform/win/gdi/gdi_objects.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/item_controls.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A COLORREF holds blue, green and red from the high byte down, so this is red 0x60, green 0x40,
// blue 0x20. Ink is found by comparing with this exact value, so anything painted in the same
// colour would go unnoticed.
constexpr COLORREF Back = 0x204060;
// Red 0xB0, green 0xA0, blue 0. It has to differ from Back and from the system colours a picture
// names, or background strips could not be told from lines.
constexpr COLORREF Brush = 0x00A0B0;

/// The plain look with the answers a test needs changed.
class TTestPainter : public TqxBarPainter
{
    FW_CLASS(TTestPainter, TqxBarPainter)

public:
    TTestPainter()
        : TqxBarPainter(nullptr)
    {}
    // Read at each call through the override, so a test can switch it between two drawings. While
    // it is on, an untruncated toolbar still gets the mark's arrow.
    bool QuickCustomizing = true;
    // Pixels by which a pressed glyph moves right and down. Zero keeps it in place even when it is
    // drawn as down.
    Integer DownShift = 0;
    bool AllowsQuickCustomizing() const override { return QuickCustomizing; }
    Integer GetDownGlyphShift(TqxBarItemControl *) const override { return DownShift; }
};

/// Pixels that are not the background, as a set of points.
std::vector<TPoint> Ink(const TTestSurface &ASurface, COLORREF ABackground)
{
    std::vector<TPoint> points;
    for (Integer y = 0; y < ASurface.Height(); ++y) {
        for (Integer x = 0; x < ASurface.Width(); ++x) {
            // The comparison is exact, so smoothed edge pixels count as ink too. Points come out
            // row by row from the top, each row from the left.
            if (ASurface.Color(x, y) != ABackground) {
                points.push_back(TPoint{x, y});
            }
        }
    }
    return points;
}

// --- metrics ---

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
    // A button is its glyph plus 7 pixels across and 6 down: 16 gives 23 by 22, 32 gives 39 by 38.
    // A glyph size of 0 leaves just that padding, 7 by 6.
    for (const Case &c : {Case{16, TSize{23, 22}}, Case{32, TSize{39, 38}}, Case{0, TSize{7, 6}}}) {
        EXPECT_EQ(painter.GetButtonSizeForGlyph(c.Glyph), c.Button) << c.Glyph;
        // The one-axis getters must agree with the combined size, since callers may lay out width
        // and height separately.
        EXPECT_EQ(painter.GetButtonWidthForGlyph(c.Glyph, 0), c.Button.cx) << c.Glyph;
        EXPECT_EQ(painter.GetButtonHeightForGlyph(c.Glyph, 0), c.Button.cy) << c.Glyph;
    }
    EXPECT_EQ(painter.GetSubMenuArrowWidth(13), 10);
    EXPECT_EQ(painter.GetScrollArrowSize(13), 3);
    // The limit lies between these two heights: 17 still counts as normal and 16 is small. The
    // small case moves the mark's arrow in MarkArrowOfAHorizontalToolbar.
    EXPECT_FALSE(painter.IsSmallMarkArea(TRect{0, 0, 11, 17}));
    EXPECT_TRUE(painter.IsSmallMarkArea(TRect{0, 0, 11, 16}));
}

// The mark is an 11-pixel strip at the end of a docked toolbar: 100 - 11 = 89 from the left when
// horizontal, 22 - 11 = 11 from the top when vertical. On a floating toolbar it is a square as
// high as the caption, 20 - 4 = 16, at the caption's right end.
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
        // The button's width of 14 plus one pixel of gap is kept free at the right: 96 - 14 - 1 =
        // 81 is the mark's right edge and 81 - 16 = 65 its left. In the narrow caption the right
        // edge is 30 - 15 = 15 and the left would be -1, so it is held at 4.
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
    // A map keeps one letter per colour, so the pictures rely on these four colours being
    // different. The two line colours come from the system and follow its colour scheme.
    const std::map<COLORREF, char> legend{{Back, '.'}, {Brush, 'b'}, {shadow, 's'}, {light, 'h'}};
    HBRUSH brush = CreateSolidBrush(Brush);

    TTestSurface vertical(6, 3, Back);
    // The flag is false for a line running down and true for one running across. Of the 6 pixels,
    // 2 are background, then come shadow and highlight at offsets 2 and 3, then 2 more of
    // background, which matches GetSeparatorLineOffset.
    painter.DrawToolbarSeparator(nullptr, vertical.Dc(), false, brush, TRect{0, 0, 6, 3});
    EXPECT_TRUE(vertical.Matches(legend, {"bbshbb", "bbshbb", "bbshbb"}))
        << vertical.Picture(legend);

    TTestSurface across(3, 6, Back);
    painter.DrawToolbarSeparator(nullptr, across.Dc(), true, brush, TRect{0, 0, 3, 6});
    EXPECT_TRUE(across.Matches(legend, {"bbb", "bbb", "sss", "hhh", "bbb", "bbb"}))
        << across.Picture(legend);
    // The painter is lent the brush for both drawings, so it is released after the second one.
    DeleteObject(brush);
}

TEST(BarPainterDrawing, MarkArrowOfAHorizontalToolbar)
{
    TTestPainter painter;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const std::map<COLORREF, char> legend{{Back, '.'}, {text, 'x'}};
    TqxToolbarFrameInfo info;
    // The record is left untruncated and quick customizing is on in the painter, so the arrow is
    // drawn and no chevrons appear.
    info.DockingStyle = qxDockTop;
    info.ClientSize = TSize{11, 22};

    // 22 high: the arrow's base row 7 pixels above the bottom.
    TTestSurface tall(11, 22, Back);
    painter.DrawMarkGlyphs(info, tall.Dc(), TRect{0, 0, 11, 22});
    // Right and bottom are exclusive: the arrow covers columns 3 to 7 and rows 15 to 17. The base
    // row is 22 - 7 = 15.
    EXPECT_EQ(tall.InkBounds(Back), (TRect{3, 15, 8, 18}));
    // The compared area is one pixel larger than the arrow on each side, so stray pixels next to
    // it would fail as well.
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
    // 16 - 7 = 9, and the extra pixel for a small mark makes the base row 10.
    EXPECT_EQ(small.InkBounds(Back), (TRect{3, 10, 8, 13}));
}

// Arrow and chevrons have separate conditions: the arrow depends on quick customizing, the
// chevrons on truncation. Switching the first off lets the second be seen alone.
TEST(BarPainterDrawing, MarkChevronsShowOnlyWhenTruncated)
{
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockLeft;
    info.ClientSize = TSize{22, 11};

    // Without quick customizing and not truncated the mark is empty.
    TTestPainter standard;
    // With this left on, the mark would contain the arrow and the surface would not stay empty.
    standard.QuickCustomizing = false;
    TTestSurface empty(22, 11, Back);
    standard.DrawMarkGlyphs(info, empty.Dc(), TRect{0, 0, 22, 11});
    EXPECT_TRUE(empty.InkBounds(Back).IsEmpty());

    // Truncated on a vertical toolbar: two chevrons pointing down, 2 and 6 pixels below the top.
    info.Truncated = true;
    TTestSurface chevrons(22, 11, Back);
    standard.DrawMarkGlyphs(info, chevrons.Dc(), TRect{0, 0, 22, 11});
    const std::map<COLORREF, char> legend{{Back, '.'}, {text, 'x'}};
    // The area starts at (14, 1), so its rows 1 and 5 are surface rows 2 and 6, where the two
    // chevrons begin. Each is 5 pixels wide and 4 high, and the second follows the first without a
    // gap.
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
}

// --- backgrounds ---

TEST(BarPainterBackgrounds, TheFirstSourceThatAppliesFillsTheToolbar)
{
    TTestPainter painter;
    TOwnedPtr<TBitmap> picture(new TBitmap);
    // Smaller than the surface and of one colour, so the result at the tested pixel does not
    // depend on where the picture is placed or how it is repeated.
    picture->SetSize(2, 2);
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 2; ++x) {
            picture->Canvas()->SetPixels(x, y, clRed);
        }
    }
    // The same red as clRed, written as the COLORREF that reading a pixel returns.
    constexpr COLORREF Red = 0x0000FF;
    constexpr COLORREF Dock = 0x00FF00;
    HBRUSH brush = CreateSolidBrush(Brush);
    // Starts at a value no case expects, so the check after the loop also fails if the dock site
    // was never asked to draw.
    TPoint dockOrigin{-1, -1};

    struct Case
    {
        const char *Name;
        bool Bitmap;
        TColor Color;
        bool Docked;
        bool ManagerBitmap;
        COLORREF Expected;
    };
    // The sources are tried in order: own picture, own colour, dock site when docked, manager
    // picture, brush. Each case switches off the ones before it, and the first two leave the
    // toolbar docked to show that the site does not win over them. 0xFF0000 is clBlue as a
    // COLORREF.
    const Case cases[] = {
        {"own picture beats the colour", true, clBlue, true, false, Red},
        {"colour beats the dock site", false, clBlue, true, false, 0xFF0000},
        {"docked default colour shows the site", false, clDefault, true, false, Dock},
        {"floating shows the manager picture", false, clDefault, false, true, Red},
        {"floating without pictures: the brush", false, clDefault, false, false, Brush},
    };
    for (const Case &c : cases) {
        TqxBarBackgroundInfo info;
        info.BarBitmap = c.Bitmap ? picture.get() : nullptr;
        info.BarColor = c.Color;
        info.Docked = c.Docked;
        info.PositionInDock = TPoint{30, 5};
        info.ManagerBarBitmap = c.ManagerBitmap ? picture.get() : nullptr;
        // Stands in for the dock site: it fills the area with a colour of its own and notes the
        // origin it was given. It captures by reference, so the brush-free result and the origin
        // can be read after the call.
        info.DrawDockBackground = [&](HDC DC, const TRect &R, TColor, HBRUSH, const TRect &O) {
            HBRUSH dock = CreateSolidBrush(Dock);
            FillRect(DC, &R, dock);
            DeleteObject(dock);
            dockOrigin = O.TopLeft();
        };
        TTestSurface surface(4, 4, Back);
        // The second rectangle is the part to fill, inside the full 4 by 4 one. Pixel (1, 1) lies
        // in it and must change, while (0, 0) lies in the border and must keep its colour.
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
    BarPainterTextTest()
    {
        // A negative height asks for a character height of 13 rather than a cell height. No
        // control is passed to the text drawing, so the font has to be selected into the device
        // context beforehand.
        Font = CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
        // Escapement and orientation count tenths of a degree anticlockwise, so 2700 is 270
        // degrees and the text runs downwards.
        Rotated
            = CreateFont(-13, 0, 2700, 2700, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
    }
    // Surfaces are locals of the test bodies and are destroyed before the fixture, so the fonts
    // outlive every surface they were selected into.
    ~BarPainterTextTest() override
    {
        DeleteObject(Font);
        DeleteObject(Rotated);
    }

    /// The caption drawn on a fresh surface in one state.
    std::vector<TPoint> Draw(
        const QString &AText, bool AEnabled, bool ASelected, bool AVertical, TTestSurface &ASurface)
    {
        // The vertical flag given to the painter does not replace the font: the rotated one must
        // match it, or text and underline would run in different directions.
        SelectObject(ASurface.Dc(), AVertical ? Rotated : Font);
        Painter.DrawItemText(nullptr,
                             ASurface.Dc(),
                             AText,
                             TRect{0, 0, ASurface.Width(), ASurface.Height()},
                             AVertical ? 0 : 1,
                             AEnabled,
                             ASelected,
                             AVertical,
                             false,
                             false,
                             DT_SINGLELINE);
        // Ink is measured against White, so the surface passed in has to be filled with White.
        return Ink(ASurface, White);
    }

    static constexpr COLORREF White = 0xFFFFFF;
    TTestPainter Painter;
    HFONT Font = nullptr;
    HFONT Rotated = nullptr;
};

// The enabled caption gives the reference bounds, and the two disabled forms are compared with it.
// Text placement must be the same in all three, whatever the installed font looks like.
TEST_F(BarPainterTextTest, DisabledCaptionIsEmbossedUnlessSelected)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    TTestSurface enabled(60, 20, White);
    Draw(QStringLiteral("Mix"), true, false, false, enabled);
    const TRect bounds = enabled.InkBounds(White);
    // An empty result would make the comparisons that follow meaningless, so the test stops here
    // if no text was drawn.
    ASSERT_FALSE(bounds.IsEmpty());

    // Disabled: the light copy one pixel right and down, the shadow copy where the text was.
    TTestSurface disabled(60, 20, Back);
    // Back is used instead of White because the button highlight is commonly white and the light
    // copy would then be invisible. Draw measures against White, so the painter is called directly
    // here.
    SelectObject(disabled.Dc(), Font);
    Painter.DrawItemText(nullptr,
                         disabled.Dc(),
                         QStringLiteral("Mix"),
                         TRect{0, 0, 60, 20},
                         1,
                         false,
                         false,
                         false,
                         false,
                         false,
                         DT_SINGLELINE);
    // The shadow copy keeps the left and top edges, and the light copy, moved by (1, 1), extends
    // right and bottom by one pixel each.
    EXPECT_EQ(disabled.InkBounds(Back),
              (TRect{bounds.Left, bounds.Top, bounds.Right + 1, bounds.Bottom + 1}));
    Integer shadows = 0;
    Integer lights = 0;
    for (const TPoint &p : Ink(disabled, Back)) {
        shadows += disabled.Color(p.X, p.Y) == shadow ? 1 : 0;
        lights += disabled.Color(p.X, p.Y) == light ? 1 : 0;
    }
    // The exact numbers depend on the font and on how the copies overlap, so it is enough that
    // both colours occur.
    EXPECT_GT(shadows, 0);
    EXPECT_GT(lights, 0);
    // The bottom-right-most pixels can only come from the light copy.
    bool lightAtEdge = false;
    for (Integer y = 0; y < 20; ++y) {
        // The right bound is exclusive, so this is the first column beyond the enabled text. The
        // shadow copy cannot reach it.
        lightAtEdge = lightAtEdge || disabled.Color(bounds.Right, y) == light;
    }
    EXPECT_TRUE(lightAtEdge);

    // Disabled and selected: once, in gray text, where the enabled text was.
    TTestSurface selected(60, 20, White);
    Draw(QStringLiteral("Mix"), false, true, false, selected);
    // Equal bounds show that there is no moved second copy.
    EXPECT_EQ(selected.InkBounds(White), bounds);
    bool anyGray = false;
    for (const TPoint &p : Ink(selected, White)) {
        const COLORREF c = selected.Color(p.X, p.Y);
        // One exact gray pixel is enough, since font smoothing can give the edges mixed colours.
        anyGray = anyGray || c == gray;
        EXPECT_NE(c, light);
    }
    EXPECT_TRUE(anyGray);
}

// The same word is drawn with and without the ampersand, and the two surfaces are compared pixel
// by pixel. That isolates the underline without having to know the shape of the letters.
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
            // Neither surface is compared with the background here: pixels where both hold the
            // same text cancel out.
            if (marked.Color(x, y) != plain.Color(x, y)) {
                added.push_back(TPoint{x, y});
            }
        }
    }
    ASSERT_FALSE(added.empty());
    for (const TPoint &p : added) {
        // In text turned to run downwards an underline is a vertical line, so the added pixels
        // share one column.
        EXPECT_EQ(p.X, added.front().X);
        // The first of the four letters is at the top, so its underline must end in the upper half
        // of the text.
        EXPECT_LT(p.Y, bounds.Top + bounds.Height() / 2);
    }
}

} // namespace

namespace {

// clRed as a COLORREF, for comparing with pixels read from a surface.
constexpr COLORREF GlyphRed = 0x0000FF;

/// A toolbar with one button whose glyph is a red square, and a canvas over a test surface.
class BarPainterControlTest : public TBarFixture
{
protected:
    BarPainterControlTest()
    {
        Form->Show();
        Item = AddItem(QStringLiteral("Rec"));
        TOwnedPtr<TBitmap> glyph(new TBitmap);
        glyph->SetSize(16, 16);
        glyph->Canvas()->Brush()->SetColor(clRed);
        glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
        Item->SetGlyph(glyph.get());
        Bar = AddBar(QStringLiteral("Transport"));
        Bar->ItemLinks()->AddItem(Item);
        Bar->Show();
        // Fetched once the bar is shown. The tests that draw with it mostly assert that it is not
        // null before going on.
        Control = Bar->ItemLinks()->Links(0)->Control();
    }

    /// Draw parameters of the button on the surface's canvas.
    TqxBarItemControlDrawParams &Params(TCanvas &ACanvas)
    {
        // Option and glyph changes rebuild the bar's controls.
        Control = Bar->ItemLinks()->Links(0)->Control();
        // The parameters belong to the control and are shared by its drawings. Just the fields
        // below are set here, so a value a test stored earlier may still be there on the next
        // call.
        TqxBarItemControlDrawParams &p = *Control->DrawParams();
        p.Control = Control;
        p.TargetCanvas = &ACanvas;
        // The size for a 16-pixel glyph: 16 + 7 by 16 + 6.
        p.ButtonSize = TSize{23, 22};
        p.IsEnabled = true;
        return p;
    }

    TqxBarButton *Item = nullptr;
    TqxBar *Bar = nullptr;
    TqxBarItemControl *Control = nullptr;
    TTestPainter Painter;
};

// The glyph is centred in a column as wide as the button, (23 - 16) / 2 = 3 from the left and (22
// - 16) / 2 = 3 from the top. The test compares the reported rectangle, the painted pixels and the
// bounds stored in the view info, which must agree.
TEST_F(BarPainterControlTest, GlyphSitsInTheIconColumnOfAButton)
{
    ASSERT_NE(Control, nullptr);
    TTestSurface surface(60, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    // Called for what it stores in the control and for refreshing Control; the returned reference
    // is not needed.
    Params(canvas);
    struct Case
    {
        const char *Name;
        TRect Content;
        Integer DownShift;
        bool Down;
        TRect Image;
    };
    // The shift applies when the button is down and the painter asks for one: 3 + 1 = 4. Either
    // condition alone leaves the glyph at 3.
    const Case cases[] = {
        {"the button alone", {0, 0, 23, 22}, 0, false, {3, 3, 19, 19}},
        // With a caption the icon column stays as wide as the button for the glyph.
        {"button with caption", {0, 0, 60, 22}, 0, false, {3, 3, 19, 19}},
        {"down with a shift", {0, 0, 23, 22}, 1, true, {4, 4, 20, 20}},
        {"down without a shift", {0, 0, 23, 22}, 0, true, {3, 3, 19, 19}},
    };
    for (const Case &c : cases) {
        // The surface is shared by the cases, so the square of the previous one has to be wiped
        // first.
        surface.Fill(Back);
        Painter.DownShift = c.DownShift;
        TRect image;
        bool noImage = false;
        // Two arguments are results: the rectangle of the image and the flag telling that there
        // was none.
        Painter.DrawGlyph(Control,
                          surface.Dc(),
                          c.Content,
                          TRect{},
                          image,
                          0,
                          qxContentIcon,
                          0,
                          noImage,
                          false,
                          c.Down,
                          false,
                          false,
                          false,
                          false,
                          false,
                          false);
        EXPECT_EQ(image, c.Image) << c.Name;
        EXPECT_FALSE(noImage) << c.Name;
        // The glyph is red all over, so its painted bounds equal its rectangle.
        EXPECT_EQ(surface.InkBounds(Back), c.Image) << c.Name;
        EXPECT_EQ(surface.Color(c.Image.Left, c.Image.Top), GlyphRed) << c.Name;
        EXPECT_EQ(Control->ViewInfo()->ImageBounds, c.Image) << c.Name;
    }

    // Without an image nothing is drawn, but the place is still reported and stored.
    TOwnedPtr<TBitmap> none(new TBitmap);
    Item->SetGlyph(none.get());
    // Needed again: the glyph change may have replaced the control, and Control would point to the
    // old one.
    Params(canvas);
    surface.Fill(Back);
    TRect image;
    bool noImage = false;
    Painter.DrawGlyph(Control,
                      surface.Dc(),
                      TRect{0, 0, 23, 22},
                      TRect{},
                      image,
                      0,
                      qxContentIcon,
                      0,
                      noImage,
                      false,
                      false,
                      false,
                      false,
                      false,
                      false,
                      false,
                      false);
    EXPECT_TRUE(noImage);
    // The place is the one a 16-pixel glyph would take, so a button's layout does not change when
    // its image is missing.
    EXPECT_EQ(image, (TRect{3, 3, 19, 19}));
    EXPECT_EQ(Control->ViewInfo()->ImageBounds, image);
}

TEST_F(BarPainterControlTest, ToolbarCaptionStartsAfterTheIconColumn)
{
    ASSERT_NE(Control, nullptr);
    TTestSurface surface(80, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    TqxBarItemControlDrawParams &p = Params(canvas);
    // Paint kind 0 is a horizontal toolbar. The tables further down use 1 for menus and 2 for
    // vertical toolbars.
    p.PaintKind = 0;
    p.ContentParts = qxContentIcon | qxContentText;
    p.CaptionText = QStringLiteral("Rec");
    Painter.DrawButtonContent(p, TRect{0, 0, 80, 22});
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // Starts at the surface width, so if no text pixel is found the upper limit below fails
    // instead of passing by accident.
    Integer textLeft = 80;
    for (const TPoint &pt : Ink(surface, Back)) {
        if (surface.Color(pt.X, pt.Y) == text) {
            textLeft = std::min(textLeft, pt.X);
        }
    }
    // The icon column is 23 pixels wide. Up to 6 pixels after it are accepted, because the margin
    // left of the first letter depends on the font.
    EXPECT_GE(textLeft, 23);
    EXPECT_LT(textLeft, 30);
    EXPECT_EQ(surface.Color(3, 3), GlyphRed);
}

// Checks where the drop-down part of a split button lies and how its arrow moves. The part is
// always measured from the right: with 11 pixels in a 60-pixel button it runs from 49 to 60.
TEST_F(BarPainterControlTest, SplitArrowFillsTheRightmostArrowWidth)
{
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(Painter.GetButtonArrowWidth(Manager), 11);
    Manager->ImageOptions()->SetLargeIcons(true);
    EXPECT_EQ(Painter.GetButtonArrowWidth(Manager), 23);
    // Set back before the drawing starts, so the cases depend on the arrow width they pass and not
    // on the manager's large icons.
    Manager->ImageOptions()->SetLargeIcons(false);

    struct Case
    {
        Integer ArrowWidth;
        bool DroppedDown;
        Integer Shift;
    };
    // A dropped-down arrow moves one pixel only when its part is wider than 9 pixels.
    const Case cases[]
        = {{11, false, 0}, {11, true, 1}, {23, false, 0}, {23, true, 1}, {9, true, 0}};
    for (const Case &c : cases) {
        TTestSurface surface(60, 22, Back);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        TqxBarItemControlDrawParams &p = Params(canvas);
        p.PaintKind = 0;
        p.IsButtonControl = true;
        p.HasDropDown = true;
        p.IsDroppedDown = c.DroppedDown;
        // The width is that of the whole drop-down part, not of the triangle in it.
        p.ArrowSize = TSize{c.ArrowWidth, 3};
        // The brush fills the part so that its extent shows.
        p.IsNonRecent = true;
        TTestSurface plain(60, 22, Back);
        TCanvas plainCanvas;
        plainCanvas.SetHandle(plain.Dc());
        Painter.DrawDropDownPart(p, TRect{0, 0, 60, 22});
        // The fill must be off for the arrow drawings, or the ink bounds would be those of the
        // part and hide the arrow.
        p.IsNonRecent = false;
        const TRect part = surface.InkBounds(Back);
        EXPECT_EQ(part, (TRect{60 - c.ArrowWidth, 0, 60, 22})) << c.ArrowWidth;

        // The arrow is drawn twice on separate surfaces, first at rest and then in the state of
        // the case. Comparing the two gives the movement without fixing where the arrow lies.
        p.TargetCanvas = &plainCanvas;
        p.IsDroppedDown = false;
        Painter.DrawButtonArrow(p, TRect{60 - c.ArrowWidth, 0, 60, 22});
        const TRect still = plain.InkBounds(Back);
        TTestSurface moved(60, 22, Back);
        TCanvas movedCanvas;
        movedCanvas.SetHandle(moved.Dc());
        p.TargetCanvas = &movedCanvas;
        p.IsDroppedDown = c.DroppedDown;
        Painter.DrawButtonArrow(p, TRect{60 - c.ArrowWidth, 0, 60, 22});
        const TRect arrow = moved.InkBounds(Back);
        EXPECT_EQ(arrow.Left, still.Left + c.Shift) << c.ArrowWidth << c.DroppedDown;
        EXPECT_EQ(arrow.Top, still.Top + c.Shift) << c.ArrowWidth << c.DroppedDown;
        EXPECT_GE(arrow.Left, 60 - c.ArrowWidth);
        // Centred in its part.
        if (!c.DroppedDown) {
            // The gaps left and right of the arrow may differ by one pixel, which happens when the
            // spare width is odd.
            EXPECT_LE(std::abs((arrow.Left - (60 - c.ArrowWidth)) - (60 - arrow.Right)), 1)
                << c.ArrowWidth;
        }
    }
}

// The shortcut is right-aligned with room kept for the arrow column. With a text size of 13 it
// would end at 200 - (13 + 5) = 182.
TEST_F(BarPainterControlTest, MenuShortcutEndsTextSizePlusFiveBeforeTheRightEdge)
{
    ASSERT_NE(Control, nullptr);
    Bar->ItemLinks()->ItemOptions()->SetShowShortCuts(true);
    const Integer textSize = Control->GetTextSize();
    ASSERT_GT(textSize, 0);
    TTestSurface surface(200, 20, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    HFONT font = CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
    // The painter takes the font from the device context, so it is selected before drawing and
    // swapped out again before it is deleted.
    SelectObject(surface.Dc(), font);
    TqxBarItemControlDrawParams &p = Params(canvas);
    p.PaintKind = 1;
    p.CaptionText = QStringLiteral("Open");
    p.ShortCutText = QStringLiteral("Ctrl+O");
    Painter.DrawMenuItemTexts(p, TRect{0, 0, 200, 20});
    const TRect ink = surface.InkBounds(Back);
    const Integer right = 200 - (textSize + 5);
    EXPECT_LE(ink.Right, right);
    // Three pixels of tolerance cover the empty margin that a font may leave after the last
    // letter.
    EXPECT_GT(ink.Right, right - 3);
    EXPECT_LT(ink.Left, 3);

    // Without the option the shortcut is not drawn.
    Bar->ItemLinks()->ItemOptions()->SetShowShortCuts(false);
    surface.Fill(Back);
    Painter.DrawMenuItemTexts(p, TRect{0, 0, 200, 20});
    // The caption alone is short and stays at the left; a shortcut would put ink far beyond this
    // limit.
    EXPECT_LT(surface.InkBounds(Back).Right, 60);
    // A font must not be deleted while it is selected into a device context, so a stock font takes
    // its place first.
    SelectObject(surface.Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

} // namespace

namespace {

// --- toolbar frame ---

/// A look with a grip area, to see where the grip goes.
class TGripPainter : public TTestPainter
{
    FW_CLASS(TGripPainter, TTestPainter)

public:
    // With the 2-pixel border this makes a margin of 9 on the side where the grip lies.
    Integer GetGripAreaSize(TCustomqxBarControl *) const override { return 7; }
};

// The margins are four distances in a rectangle's fields: left, top, right, bottom. The expected
// values are built from system metrics, so they follow the machine the test runs on.
TEST(BarPainterFrame, NonClientMarginsPerDockingAndBorder)
{
    TGripPainter painter;
    const Integer fx = GetSystemMetrics(SM_CXFRAME);
    const Integer fy = GetSystemMetrics(SM_CYFRAME);
    // The extra row is where the line directly under the caption goes; the caption test below
    // finds it one pixel high.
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
    // A docked grip adds 7 to the border of 2, on the left for a horizontal toolbar and on the top
    // for a vertical one. Floating toolbars ignore the grip and use the window frame, plus the
    // caption if there is one. Without a single border a status bar keeps 2 pixels at the top, and
    // a size grip reserves a scroll bar's width on the right.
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
        // The size grip is a separate argument and not part of the frame record.
        EXPECT_EQ(painter.CalcNonClientMargins(info, c.SizeGrip), c.Margins) << c.Name;
    }
}

TEST(BarPainterFrame, FloatingCaptionDrawsNoTextInAnEmptyArea)
{
    TTestPainter painter;
    // A floating toolbar's caption is expected in the inactive caption colour.
    const COLORREF caption = GetSysColor(COLOR_INACTIVECAPTION);
    HBRUSH brush = CreateSolidBrush(Brush);
    TqxToolbarFrameInfo info;
    info.Caption = QStringLiteral("Transport");
    info.HasCloseButton = true;
    info.Font = nullptr;

    // A wide caption: the text is drawn opaque on the caption colour; the line under the
    // caption takes the brush.
    TTestSurface wide(120, 24, Back);
    painter.DrawFloatingCaption(info, wide.Dc(), brush, TRect{0, 0, 120, 24}, TRect{2, 2, 118, 20});
    // The caption rectangle ends at row 20, which is exclusive, so row 20 is the line below it.
    EXPECT_EQ(wide.Color(10, 20), Brush);
    EXPECT_EQ(wide.Color(4, 3), caption);

    // Narrower than the close button: nothing but the line under it.
    TTestSurface narrow(40, 24, Back);
    painter.DrawFloatingCaption(info, narrow.Dc(), brush, TRect{0, 0, 40, 24}, TRect{2, 2, 14, 20});
    // The bounds are 12 pixels wide and one high: the caption area above the line is left without
    // any painting.
    EXPECT_EQ(narrow.InkBounds(Back), (TRect{2, 20, 14, 21}));
    DeleteObject(brush);
}

// --- menus ---

TEST(BarPainterMenus, BorderWithoutDetachCaption)
{
    TTestPainter painter;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const std::map<COLORREF, char> legend{{Back, '.'}, {face, 'f'}, {dark, 'd'}};
    // A fresh record has no detach caption, so the border is a single frame.
    TqxSubMenuPaintInfo menu;
    TTestSurface surface(6, 5, Back);
    painter.DrawSubMenuBorder(menu, surface.Dc(), TRect{0, 0, 6, 5});
    // The dark right and bottom edges own the corners they share with the light-side edges, and
    // the inside is not filled. A different drawing order would change the top right and bottom
    // left pixels.
    EXPECT_TRUE(surface.Matches(legend,
                                {"fffffd", //
                                 "f....d",
                                 "f....d",
                                 "f....d",
                                 "dddddd"}))
        << surface.Picture(legend);
}

// The frames are nested from the outside in: outer border, raised edge, face-coloured frame, then
// the caption strip at 3 pixels. The strip alone depends on whether the mouse state is hot.
TEST(BarPainterMenus, DetachCaptionAddsAnInnerFrameAndItsStrip)
{
    TTestPainter painter;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
    TqxSubMenuPaintInfo menu;
    menu.HasDetachCaption = true;
    // Begins at 3 because three one-pixel frames come before it.
    menu.DetachCaptionRect = TRect{3, 3, 17, 7};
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
        // Below the caption area the window's inside stays untouched.
        EXPECT_EQ(surface.Color(8, 9), Back) << hot;
    }
}

// The inset is vertical: the two lines take 2 of the 10 rows, which leaves (10 - 2) / 2 = 4 above
// and below. Across the menu they run the full width of 8.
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

// The arrow and the background share one strip of the menu, so the test looks for both: the arrow
// must still be there after the fill, and the fill must surround it.
TEST(BarPainterMenus, BottomScrollArrowPointsDownAndSurvivesTheFill)
{
    TTestPainter painter;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    HBRUSH brush = CreateSolidBrush(Brush);
    TqxSubMenuPaintInfo menu;
    menu.TextSize = 13;
    menu.VisibleItemsRect = TRect{0, 0, 20, 40};
    // The strip of the last visible item, 40 - 13 = 27 to 40, is where the bottom button is drawn.
    menu.LastItemRect = TRect{0, 27, 20, 40};
    menu.BackgroundBrush = brush;
    TTestSurface surface(20, 40, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    painter.DrawScrollButton(menu, &canvas, true);
    // A null region removes whatever clipping the painter left on the device context before the
    // pixels are read.
    SelectClipRgn(surface.Dc(), nullptr);
    // The arrow's rows are 7, 5, 3 and 1 pixels wide, on surface rows 31 to 34. In the strip from
    // 27 to 39 that leaves 4 rows above and 5 below.
    const std::map<COLORREF, char> legend{{Brush, 'b'}, {text, 'x'}, {Back, '.'}};
    // A 3-pixel arrow (13 div 3 - 1) in the bottom 13 pixels, on the background fill.
    EXPECT_TRUE(surface.Matches(TRect{5, 30, 14, 36},
                                legend,
                                {"bbbbbbbbb", //
                                 "bxxxxxxxb",
                                 "bbxxxxxbb",
                                 "bbbxxxbbb",
                                 "bbbbxbbbb",
                                 "bbbbbbbbb"}))
        << surface.Picture(legend);
    DeleteObject(brush);
}

} // namespace

namespace {

// --- what the composite operations hand to the drawing primitives ---

/// Records captions, arrows and check signs instead of drawing them.
class TRecordingPainter : public TTestPainter
{
    FW_CLASS(TRecordingPainter, TTestPainter)

public:
    struct TText
    {
        QString Text;
        TRect Rect;
        Integer Alignment;
        bool Clip;
        UINT Format;
        bool Bold;
    };
    struct TArrow
    {
        TRect Rect;
        Integer Direction;
        // 0 marks an arrow that came through DrawDropDownArrow, which is given no size.
        Integer Size;
    };

    bool Flat = false;
    // Borrowed, and may stay null; texts are then recorded as not bold.
    TCanvas *Canvas = nullptr;
    // The drawing methods are const, so the lists they add to have to be mutable. They keep
    // growing until a test clears them.
    mutable std::vector<TText> Texts;
    mutable std::vector<TArrow> Arrows;
    mutable std::vector<TRect> Checks;

    bool IsFlat() const override { return Flat; }
    void DrawItemText(TqxBarItemControl *,
                      HDC,
                      const QString &AText,
                      const TRect &ARect,
                      Integer AAlignment,
                      bool,
                      bool,
                      bool,
                      bool AClip,
                      bool,
                      UINT AFormat) const override
    {
        // The style is read during the call, because the painter puts the old font style back
        // afterwards and the bold caption could no longer be seen.
        const bool bold = Canvas != nullptr && Canvas->Font()->Style().Contains(fsBold);
        Texts.push_back(TText{AText, ARect, AAlignment, AClip, AFormat, bold});
    }
    void DrawArrowOfSize(HDC,
                         const TRect &ARect,
                         Integer ADirection,
                         Integer ASize,
                         bool,
                         bool,
                         bool,
                         TColor) const override
    {
        Arrows.push_back(TArrow{ARect, ADirection, ASize});
    }
    void DrawDropDownArrow(
        HDC, const TRect &ARect, Integer ADirection, bool, bool, bool, TColor) const override
    {
        Arrows.push_back(TArrow{ARect, ADirection, 0});
    }
    void DrawCheckSign(TqxBarItemControl *, HDC, Integer X, Integer Y, Integer AKind) const override
    {
        // Stored as a rectangle with a size made from the kind: 9 by 7 for kind 1, twice that for
        // kind 2.
        Checks.push_back(TRect{X, Y, X + 9 * AKind, Y + 7 * AKind});
    }
};

// Adds a recording painter to the toolbar with one button. The inherited Painter still draws real
// pixels, so a test chooses by which of the two it calls.
class BarPainterCompositeTest : public BarPainterControlTest
{
protected:
    BarPainterCompositeTest()
    {
        Canvas.SetHandle(Surface.Dc());
        // Lets the recorder see the font style in force while texts are drawn; the draw parameters
        // must use this same canvas.
        Recorder.Canvas = &Canvas;
    }

    // Members are destroyed in reverse order, so the recorder and the canvas go before the surface
    // whose device context they refer to.
    TTestSurface Surface{200, 60, Back};
    TCanvas Canvas;
    TRecordingPainter Recorder;
};

// Two colours come back: one for the text and one for the copy under it. They differ just for a
// disabled, unselected item in a look that is not flat, which is the embossed case; elsewhere
// equal colours mean that no second copy is visible.
TEST_F(BarPainterCompositeTest, TextColoursByStateStyleAndLook)
{
    ASSERT_NE(Control, nullptr);
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    struct Case
    {
        const char *Name;
        bool Enabled;
        bool Selected;
        bool Flat;
        TColor Style;
        TColor Text;
        TColor Under;
    };
    // A style colour wins over the selection colour but not over the disabled ones. The flat look
    // keeps the normal text colour when selected and uses plain gray when disabled.
    const Case cases[] = {
        {"plain", true, false, false, clDefault, clBtnText, clBtnText},
        {"selected", true, true, false, clDefault, clHighlightText, clHighlightText},
        {"selected, flat", true, true, true, clDefault, clBtnText, clBtnText},
        {"selected with a style colour", true, true, false, clBlue, clBlue, clBlue},
        {"disabled", false, false, false, clDefault, clBtnShadow, clBtnHighlight},
        {"disabled, selected", false, true, false, clDefault, clGrayText, clGrayText},
        {"disabled, flat", false, false, true, clDefault, clGrayText, clGrayText},
        {"disabled ignores the style", false, false, false, clBlue, clBtnShadow, clBtnHighlight},
    };
    for (const Case &c : cases) {
        style->SetTextColor(c.Style);
        Item->SetStyle(c.Style == clDefault ? nullptr : style.get());
        // Start values that no case expects, so a result that was not written shows up.
        TColor text = clNone;
        TColor under = clNone;
        Painter.GetItemTextColors(Control, c.Enabled, text, under, c.Flat, c.Selected);
        EXPECT_EQ(text, c.Text) << c.Name;
        EXPECT_EQ(under, c.Under) << c.Name;
    }
    // The style is destroyed when the test ends while the item lives on in the fixture, so the
    // link between them is cut first.
    Item->SetStyle(nullptr);
}

// Follows the order in which the painter emits the four texts: two description lines, caption,
// shortcut. The indices below depend on that order.
TEST_F(BarPainterCompositeTest, MenuDescriptionTakesTwoLinesUnderABoldCaption)
{
    ASSERT_NE(Control, nullptr);
    TqxBarItemOptions *options = Bar->ItemLinks()->ItemOptions();
    options->SetSize(misLarge);
    options->SetShowDescriptions(true);
    options->SetShowShortCuts(true);
    TqxBarItemControlDrawParams &p = Params(Canvas);
    p.PaintKind = 1;
    p.CaptionText = QStringLiteral("Open");
    p.ShortCutText = QStringLiteral("Ctrl+O");
    // Long enough that it cannot fit on the first line, so the split into two lines takes place.
    p.DescriptionText = QStringLiteral("one two three four five six seven eight nine ten");
    const TFontStyles before = Canvas.Font()->Style();
    Recorder.DrawMenuItemTexts(p, TRect{0, 0, 120, 60});
    // The caption is drawn bold by changing the canvas font, and that change must not leak into
    // later drawings.
    EXPECT_EQ(Canvas.Font()->Style(), before);

    const Integer h = Canvas.TextHeight(QStringLiteral("Wg"));
    // The spare height beyond three lines is cut into quarters, and two of them stay free below
    // the description. With h = 16: (60 - 48) / 4 = 3, times 2 is 6, so the top is 60 - 6 - 32 =
    // 22. The division drops any remainder.
    const Integer top = 60 - ((60 - 3 * h) / 4) * 2 - 2 * h;
    const Integer textSize = Control->GetTextSize();
    // Stops the test on a wrong count, since the entries are then read by index.
    ASSERT_EQ(Recorder.Texts.size(), 4u);
    // The description first: its first line, then all the rest on one line with an ellipsis.
    const auto &first = Recorder.Texts[0];
    const auto &second = Recorder.Texts[1];
    EXPECT_EQ(first.Rect, (TRect{0, top, 120 - textSize, 60}));
    EXPECT_EQ(second.Rect.Top, top + h);
    EXPECT_TRUE(first.Clip);
    EXPECT_EQ(first.Format, UINT(DT_END_ELLIPSIS));
    EXPECT_TRUE(p.DescriptionText.startsWith(first.Text));
    EXPECT_TRUE(p.DescriptionText.endsWith(second.Text));
    // Joined with one space the two lines must give the whole description again, so no word is
    // lost or repeated at the break.
    EXPECT_EQ((first.Text + QLatin1Char(' ') + second.Text).simplified(), p.DescriptionText);
    // Then the bold caption above it, and the shortcut right-aligned before the arrow column.
    EXPECT_EQ(Recorder.Texts[2].Text, QStringLiteral("Open"));
    EXPECT_TRUE(Recorder.Texts[2].Bold);
    // The caption gets everything above the description, over the full width.
    EXPECT_EQ(Recorder.Texts[2].Rect, (TRect{0, 0, 120, top}));
    EXPECT_EQ(Recorder.Texts[3].Text, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(Recorder.Texts[3].Alignment, 2);
    EXPECT_EQ(Recorder.Texts[3].Rect.Right, 120 - (textSize + 5));
}

// Toolbars use direction 1, while menus and vertical toolbars use 3, for sub items and drop-down
// buttons alike. A main menu title has no arrow although it also drops down.
TEST_F(BarPainterCompositeTest, SubItemArrowsPointByBarDirection)
{
    ASSERT_NE(Control, nullptr);
    struct Case
    {
        const char *Name;
        Integer PaintKind;
        bool Button;
        bool MainMenu;
        std::vector<Integer> Directions;
    };
    const Case cases[] = {
        {"toolbar sub item", 0, false, false, {1}},
        {"menu sub item", 1, false, false, {3}},
        {"vertical toolbar sub item", 2, false, false, {3}},
        {"main menu title", 0, false, true, {}},
        {"drop-down button", 0, true, false, {1}},
        {"drop-down button in a menu", 1, true, false, {3}},
    };
    for (const Case &c : cases) {
        // Fetched anew for each case, and every field the cases vary is then written again,
        // because the record keeps its values between rounds.
        TqxBarItemControlDrawParams &p = Params(Canvas);
        p.PaintKind = c.PaintKind;
        p.ContentParts = qxContentText;
        p.CaptionText = QStringLiteral("Go");
        p.HasDropDown = true;
        p.IsButtonControl = c.Button;
        p.InMainMenu = c.MainMenu;
        p.ArrowSize = TSize{11, 4};
        // The recorder adds up over all drawings, so the arrows of the previous case have to go.
        Recorder.Arrows.clear();
        Recorder.DrawButtonContent(p, TRect{0, 0, 80, 22});
        std::vector<Integer> directions;
        for (const auto &arrow : Recorder.Arrows) {
            // Comparing the whole list also checks the number of arrows: one per case, or none for
            // the main menu title.
            directions.push_back(arrow.Direction);
        }
        EXPECT_EQ(directions, c.Directions) << c.Name;
    }
}

TEST_F(BarPainterCompositeTest, CheckSignOnlyForCheckedMenuItemsWithoutImage)
{
    ASSERT_NE(Control, nullptr);
    struct Case
    {
        const char *Name;
        Integer PaintKind;
        bool Down;
        std::vector<TRect> Checks;
    };
    // Centred in a 23 by 19 glyph column: 9 by 7.
    const Case cases[] = {
        {"checked menu item", 1, true, {TRect{7, 6, 16, 13}}},
        {"unchecked menu item", 1, false, {}},
        {"checked toolbar button", 0, true, {}},
    };
    for (const Case &c : cases) {
        Recorder.Checks.clear();
        Recorder.DrawGlyphAreaCheck(
            Control, Surface.Dc(), TRect{0, 0, 23, 19}, c.PaintKind, c.Down);
        EXPECT_EQ(Recorder.Checks, c.Checks) << c.Name;
    }
}

TEST(BarPainterGeometry, PressedOffsetsAndLargeGlyphPlaces)
{
    TRecordingPainter painter;
    struct Offset
    {
        bool Flat;
        bool Down;
        bool Pressed;
        Integer Shift;
    };
    // Down and pressed each add one pixel, so both together give 2. The flat look cancels the
    // movement.
    const Offset offsets[] = {{false, false, false, 0},
                              {false, true, false, 1},
                              {false, false, true, 1},
                              {false, true, true, 2},
                              {true, true, true, 0}};
    for (const Offset &o : offsets) {
        painter.Flat = o.Flat;
        // The rectangle is moved in place, so each case needs a new one.
        TRect rect{10, 10, 20, 20};
        painter.OffsetPressedContent(o.Down, o.Pressed, rect);
        EXPECT_EQ(rect, (TRect{10 + o.Shift, 10 + o.Shift, 20 + o.Shift, 20 + o.Shift}))
            << o.Flat << o.Down << o.Pressed;
    }
    // The loop ends with the flat look on; the glyph places below are for the look that is not
    // flat.
    painter.Flat = false;

    struct Place
    {
        Integer PaintKind;
        TqxBarGlyphLayout Layout;
        Byte Parts;
        TPoint TopLeft;
    };
    // A 32-pixel image in a 60 by 50 rectangle.
    const Place places[] = {
        {0, glLeft, qxContentIcon | qxContentText, {4, 9}},
        {0, glRight, qxContentIcon | qxContentText, {24, 9}},
        {0, glTop, qxContentIcon | qxContentText, {14, 2}},
        {0, glBottom, qxContentIcon | qxContentText, {14, 16}},
        {2, glLeft, qxContentIcon | qxContentText, {14, 4}},
        {2, glRight, qxContentIcon | qxContentText, {14, 14}},
        {2, glTop, qxContentIcon | qxContentText, {26, 9}},
        {2, glBottom, qxContentIcon | qxContentText, {2, 9}},
        {1, glLeft, qxContentIcon | qxContentText, {14, 9}},
        {0, glLeft, qxContentIcon, {14, 9}},
    };
    // Centred is (60 - 32) / 2 = 14 and (50 - 32) / 2 = 9. On a horizontal toolbar left and right
    // keep 4 pixels to the edge, 60 - 32 - 4 = 24, and top and bottom keep 2, 50 - 32 - 2 = 16. On
    // a vertical one the layout turns with the text: left becomes top, right bottom, top right (60
    // - 32 - 2 = 26) and bottom left. Menus, and icons without text, centre the image whatever the
    // layout.
    for (const Place &p : places) {
        const TRect image = painter.CalcLargeGlyphRect(
            nullptr, TSize{32, 32}, TRect{0, 0, 60, 50}, p.PaintKind, p.Parts, p.Layout);
        EXPECT_EQ(image.TopLeft(), p.TopLeft) << p.PaintKind << int(p.Layout);
        EXPECT_EQ(image.Width(), 32);
    }
}

TEST_F(BarPainterCompositeTest, LargeButtonCaptionIsCentredBelowItsGlyph)
{
    ASSERT_NE(Control, nullptr);
    Item->SetGlyphLayout(glTop);
    TqxBarItemControlDrawParams &p = Params(Canvas);
    p.PaintKind = 0;
    p.ImageSizeKind = 2;
    // Goes in as the whole button and comes back as the part left for the caption.
    TRect text{0, 0, 60, 50};
    // Starts at a value that is no alignment, so the check shows that it was set.
    Integer alignment = -1;
    // The image is where the glyph table above puts a top glyph: 2 + 32 = 34, so the caption area
    // starts at row 34 and keeps the full width.
    Recorder.CalcButtonCaptionRect(p, text, alignment, TRect{14, 2, 46, 34});
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(text, (TRect{0, 34, 60, 50}));
}

TEST_F(BarPainterCompositeTest, LargeIconsDoubleSmallGlyphsOnToolbars)
{
    // Set before the parameters are fetched, because the change rebuilds the controls.
    Manager->ImageOptions()->SetLargeIcons(true);
    TqxBarItemControlDrawParams &p = Params(Canvas);
    // The button for a 32-pixel glyph: 32 + 7 by 32 + 6.
    p.ButtonSize = TSize{39, 38};
    // The 16-pixel image is doubled to 32 and centred: (39 - 32) / 2 = 3 and (38 - 32) / 2 = 3. In
    // the menu case below it stays 16, at (24 - 16) / 2 = 4 and (20 - 16) / 2 = 2.
    EXPECT_EQ(Recorder.CalcSmallGlyphRect(
                  Control, TSize{16, 16}, TRect{0, 0, 39, 38}, 0, false, false, false),
              (TRect{3, 3, 35, 35}));
    // Menus keep the image's own size.
    EXPECT_EQ(Recorder.CalcSmallGlyphRect(
                  Control, TSize{16, 16}, TRect{0, 0, 24, 20}, 1, false, false, false),
              (TRect{4, 2, 20, 18}));
}

} // namespace
