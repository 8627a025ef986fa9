/*
 * Checks where a bar painter puts the parts of a button, sub item or menu entry, and in which
 * colours. Some tests draw on a small in-memory surface and measure the pixels that differ from
 * its background; others swap in a painter that overrides the drawing primitives and records what
 * the composite operations pass to them. The fixtures share one bar with one button, and its
 * control supplies the draw parameters that a test fills in before it calls the painter. Changes
 * to options, glyph, font or style can replace that control, so the control and its parameters
 * have to be fetched again after such a change. Expected rectangles are mostly written as plain
 * numbers that follow from centring an image in a known area.
 */
#include "bar_fixture.h"
#include "bar_painter_test_support.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/geometry.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace bar_painter_tests;

namespace {

// A COLORREF keeps red in its lowest byte (0x00BBGGRR), so this is pure red, the colour that clRed
// paints into the glyph.
constexpr COLORREF GlyphRed = 0x0000FF;

/// The bounds of the red glyph's pixels on a surface.
TRect GlyphBounds(const TTestSurface &ASurface)
{
    // Starts inside out, so that the first red pixel sets all four sides. Right and bottom are
    // exclusive: a lone pixel at (3, 3) gives {3, 3, 4, 4}. With no red pixel the inverted
    // rectangle comes back, which matches none of the places the tests expect.
    TRect red{ASurface.Width(), ASurface.Height(), 0, 0};
    for (const TPoint &pt : Ink(ASurface, Back)) {
        if (ASurface.Color(pt.X, pt.Y) == GlyphRed) {
            red = TRect{std::min(red.Left, pt.X),
                        std::min(red.Top, pt.Y),
                        std::max(red.Right, pt.X + 1),
                        std::max(red.Bottom, pt.Y + 1)};
        }
    }
    // Only exact red counts, so the brush painted behind the image does not widen the result even
    // though it is ink as well.
    return red;
}

/// A toolbar with one button whose glyph is a red square, and a canvas over a test surface.
class BarPainterControlTest : public TBarFixture
{
protected:
    // Builds the bar in the order the tests depend on: the item has its glyph before it is linked,
    // and the control is read from the link only after the bar is shown. The tests check Control
    // for null before they use it, because Params dereferences it.
    BarPainterControlTest()
    {
        Form->Show();
        Item = AddItem(QStringLiteral("Rec"));
        TOwnedPtr<TBitmap> glyph(new TBitmap);
        glyph->SetSize(16, 16);
        glyph->Canvas()->Brush()->SetColor(clRed);
        glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
        // Its left-bottom pixel gives its transparent colour: the red is drawn.
        glyph->Canvas()->SetPixels(0, 15, clWhite);
        Item->SetGlyph(glyph.get());
        Bar = AddBar(QStringLiteral("Transport"));
        Bar->ItemLinks()->AddItem(Item);
        Bar->Show();
        Control = Bar->ItemLinks()->Links(0)->Control();
    }

    /// Draw parameters of the button on the surface's canvas.
    TqxBarButtonLikeControlDrawParams &Params(TCanvas &ACanvas)
    {
        // Option and glyph changes rebuild the bar's controls.
        Control = Bar->ItemLinks()->Links(0)->Control();
        // The cast is unchecked and holds because link 0 is a button. The reference belongs to the
        // control just fetched, so a caller must not keep it across a change that rebuilds the
        // controls. Fields not set here, such as PaintKind, are up to the test.
        auto &p = static_cast<TqxBarButtonLikeControlDrawParams &>(*Control->DrawParams());
        p.Control = Control;
        p.TargetCanvas = &ACanvas;
        // The usual button without large icons. A 16-pixel image centred in it starts at (23 - 16)
        // / 2 = 3 across and (22 - 16) / 2 = 3 down, which is the {3, 3, 19, 19} seen in the
        // tests.
        p.ButtonSize = TSize{23, 22};
        p.IsEnabled = true;
        return p;
    }

    TqxBarButton *Item = nullptr;
    TqxBar *Bar = nullptr;
    TqxBarItemControl *Control = nullptr;
    TTestPainter Painter;
};

TEST_F(BarPainterControlTest, GlyphSitsInTheIconColumnOfAButton)
{
    ASSERT_NE(Control, nullptr);
    TTestSurface surface(60, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    Params(canvas);
    struct Case
    {
        const char *Name;
        TRect Content;
        Integer DownShift;
        bool Down;
        TRect Image;
    };
    // The second case shows that the width of the content does not move the image: centred in 60
    // pixels it would start at 22, not 3. The third adds the painter's DownShift of 1 to both
    // axes, 3 + 1 = 4; the fourth shows that being down moves nothing when that shift is 0.
    const Case cases[] = {
        {"the button alone", {0, 0, 23, 22}, 0, false, {3, 3, 19, 19}},
        // With a caption the icon column stays as wide as the button for the glyph.
        {"button with caption", {0, 0, 60, 22}, 0, false, {3, 3, 19, 19}},
        {"down with a shift", {0, 0, 23, 22}, 1, true, {4, 4, 20, 20}},
        {"down without a shift", {0, 0, 23, 22}, 0, true, {3, 3, 19, 19}},
    };
    for (const Case &c : cases) {
        surface.Fill(Back);
        Painter.DownShift = c.DownShift;
        TRect image;
        TqxGlyphState glyph{.Down = c.Down};
        Painter.DrawGlyph(
            Control, surface.Dc(), c.Content, TRect{}, image, 0, qxContentIcon, 0, glyph);
        EXPECT_EQ(image, c.Image) << c.Name;
        EXPECT_FALSE(glyph.NoImage) << c.Name;
        // The image lies on the glyph brush, which prepares the area inside its one-pixel margin.
        EXPECT_EQ(GlyphBounds(surface), c.Image) << c.Name;
        // The ink is the brush and the image together. For the 60-pixel content it has to be {1,
        // 1, 59, 21}, so the brush covers the whole content, not just the icon column.
        EXPECT_EQ(surface.InkBounds(Back), RectInflated(c.Content, -1, -1)) << c.Name;
        // The pixel just left of the image must show the brush. This tells a painted background
        // from one where only the outline was touched.
        EXPECT_EQ(surface.Color(c.Image.Left - 1, c.Image.Top),
                  BrushColour(Control->GetBackgroundBrush()))
            << c.Name;
        // The place is handed back twice, through the output argument and in the control's view
        // info, and both must agree.
        EXPECT_EQ(Control->ViewInfo()->ImageBounds, c.Image) << c.Name;
    }

    // Without an image nothing is drawn, but the place is still reported and stored.
    TOwnedPtr<TBitmap> none(new TBitmap);
    // The empty bitmap replaces the glyph, which rebuilds the control. Params is called again for
    // its effect on Control and on the new control's button size; its result is not needed.
    Item->SetGlyph(none.get());
    Params(canvas);
    surface.Fill(Back);
    TRect image;
    TqxGlyphState glyph;
    Painter.DrawGlyph(
        Control, surface.Dc(), TRect{0, 0, 23, 22}, TRect{}, image, 0, qxContentIcon, 0, glyph);
    EXPECT_TRUE(glyph.NoImage);
    EXPECT_EQ(image, (TRect{3, 3, 19, 19}));
    EXPECT_EQ(Control->ViewInfo()->ImageBounds, image);
}

TEST_F(BarPainterControlTest, ToolbarCaptionStartsAfterTheIconColumn)
{
    ASSERT_NE(Control, nullptr);
    TTestSurface surface(80, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    auto &p = Params(canvas);
    p.PaintKind = 0;
    p.ContentParts = qxContentIcon | qxContentText;
    p.CaptionText = QStringLiteral("Rec");
    Painter.DrawButtonContent(p, TRect{0, 0, 80, 22});
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // Starts at the surface's width, so if no pixel has the text colour the value stays 80 and the
    // upper limit below fails. Edge pixels blended with the background do not equal the text
    // colour and are not counted.
    Integer textLeft = 80;
    for (const TPoint &pt : Ink(surface, Back)) {
        if (surface.Color(pt.X, pt.Y) == text) {
            textLeft = std::min(textLeft, pt.X);
        }
    }
    // 23 is the width of the icon column from Params. The text may start a few pixels later, for
    // its indent and the first letter's own left margin.
    EXPECT_GE(textLeft, 23);
    EXPECT_LT(textLeft, 30);
    EXPECT_EQ(surface.Color(3, 3), GlyphRed);
}

TEST_F(BarPainterControlTest, SplitArrowFillsTheRightmostArrowWidth)
{
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(Painter.GetButtonArrowWidth(Manager), 11);
    // Large icons take the arrow part from 11 to 23 pixels, one more than double. The option is
    // put back at once because the drawing cases below pass their own arrow widths.
    Manager->ImageOptions()->SetLargeIcons(true);
    EXPECT_EQ(Painter.GetButtonArrowWidth(Manager), 23);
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
        auto &p = Params(canvas);
        p.PaintKind = 0;
        p.IsButtonControl = true;
        p.HasDropDown = true;
        p.IsDroppedDown = c.DroppedDown;
        p.ArrowSize = TSize{c.ArrowWidth, 3};
        // The brush fills the part so that its extent shows.
        p.IsNonRecent = true;
        // The arrow is drawn alone on fresh surfaces, once at rest and once in the state of the
        // case. Comparing two drawings gives the shift without the test having to know the arrow's
        // shape or exact place.
        TTestSurface plain(60, 22, Back);
        TCanvas plainCanvas;
        plainCanvas.SetHandle(plain.Dc());
        Painter.DrawDropDownPart(p, TRect{0, 0, 60, 22});
        // Switched off again before the arrow is drawn by itself, so that the ink measured below
        // is the arrow's and not the filled part's.
        p.IsNonRecent = false;
        const TRect part = surface.InkBounds(Back);
        // An 11-pixel arrow part on a 60-pixel button is {49, 0, 60, 22}: flush with the right
        // edge and of full height.
        EXPECT_EQ(part, (TRect{60 - c.ArrowWidth, 0, 60, 22})) << c.ArrowWidth;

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
            // The room left and right of the arrow may differ by one, since an odd remainder
            // cannot be halved. A dropped-down arrow is left out because its shift adds one pixel
            // on one side and takes one from the other, changing the difference by two.
            EXPECT_LE(std::abs((arrow.Left - (60 - c.ArrowWidth)) - (60 - arrow.Right)), 1)
                << c.ArrowWidth;
        }
    }
}

TEST_F(BarPainterControlTest, ArrowSpaceOfButtonsAndSubItemsByWhereTheyStand)
{
    ASSERT_NE(Control, nullptr);
    TTestSurface surface(20, 20, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    const Integer half = Control->BarControl()->TextSize() / 2;
    // With a half of 0 the sub item cases would expect the same as the cases that add nothing, and
    // would prove nothing.
    ASSERT_GT(half, 0);
    struct TCase
    {
        const char *Name;
        bool Button;
        bool DropDown;
        Integer PaintKind;
        bool MainMenu;
        Integer Added;
    } cases[] = {
        {"button with a menu on a bar", true, true, 0, false, 11},
        {"button with a menu in a menu", true, true, 1, false, 0},
        {"plain button", true, false, 0, false, 0},
        {"sub item on a bar", false, true, 0, false, half},
        {"sub item in a menu", false, true, 1, false, half},
        {"sub item on the main menu bar", false, true, 0, true, 0},
    };
    for (const TCase &c : cases) {
        auto &p = Params(canvas);
        p.IsButtonControl = c.Button;
        p.HasDropDown = c.DropDown;
        p.PaintKind = c.PaintKind;
        p.InMainMenu = c.MainMenu;
        p.ArrowSize = TSize{11, 3};
        Integer length = 40;
        Painter.AddArrowSpace(p, length);
        EXPECT_EQ(length, 40 + c.Added) << c.Name;
    }
}

TEST_F(BarPainterControlTest, ASubItemsArrowOnABarStandsInsideItsArrowSpace)
{
    // The arrow stands in the room the arrow space added at the far end, clear of the
    // button's last pixels where the hot frame goes: horizontal bars point it down along x,
    // vertical bars right along y.
    ASSERT_NE(Control, nullptr);
    TCustomqxBarControl *window = Control->BarControl();
    // The furthest the arrow may start from the far end: half the font's height plus half the text
    // size. Font heights can be negative, hence the absolute value.
    const Integer reach = std::abs(window->Font()->Height()) / 2 + window->TextSize() / 2;
    for (const Integer kind : {0, 2}) {
        TTestSurface surface(60, 60, Back);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        auto &p = Params(canvas);
        p.PaintKind = kind;
        p.HasDropDown = true;
        p.ArrowSize = TSize{11, 3};
        Painter.DrawSubItemArrow(p, TRect{0, 0, 60, 60});
        const TRect ink = surface.InkBounds(Back);
        ASSERT_FALSE(ink.IsEmpty()) << kind;
        // The bar's direction picks the axis to measure: x for kind 0, y for kind 2. The surface
        // is square, so the same limits serve both.
        const Integer from = kind == 0 ? ink.Left : ink.Top;
        const Integer to = kind == 0 ? ink.Right : ink.Bottom;
        EXPECT_GE(from, 60 - reach) << kind;
        // Right and bottom are exclusive, so a limit of 58 keeps pixels 58 and 59 free.
        EXPECT_LE(to, 60 - 2) << kind;
    }
}

TEST_F(BarPainterControlTest, ACaptionShownAloneStartsAtTheControlsOwnTextIndent)
{
    // A caption without a picture starts where the control measured its room to start: half
    // the font size for a button, the arrow's width for a sub item, so that a main menu title
    // sits in the middle of its item.
    auto *sub = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    Bar->ItemLinks()->AddItem(sub);
    // Both controls are read only after the sub item has been added, because a change of the links
    // may give the button a new control.
    TqxBarItemControl *button = Bar->ItemLinks()->Links(0)->Control();
    TqxBarItemControl *subControl = Bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(subControl, nullptr);
    TFont *font = button->BarControl()->Font();
    const Integer buttonIndent = font->Size() / 2;
    const Integer subIndent = std::abs(font->Height()) / 2;
    // The two indents must differ, or a painter that used one rule for both kinds of control would
    // pass.
    ASSERT_NE(buttonIndent, subIndent);
    TTestSurface surface(80, 22, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    for (const auto &[control, indent] :
         {std::pair{button, buttonIndent}, std::pair{subControl, subIndent}}) {
        // Params serves link 0 only, so the parameters are filled in by hand here for both
        // controls. The two pressed states are cleared so that no pressed offset can add to the
        // indent.
        auto &p = static_cast<TqxBarButtonLikeControlDrawParams &>(*control->DrawParams());
        p.Control = control;
        p.TargetCanvas = &canvas;
        p.PaintKind = 0;
        p.ImageSizeKind = 0;
        p.ContentParts = qxContentText;
        p.IsDown = false;
        p.IsPressedOrOpen = false;
        TRect text{0, 0, 80, 22};
        // Starts at a value that is no alignment, so that the 0 expected below has to come from
        // the call.
        Integer alignment = -1;
        Painter.CalcButtonCaptionRect(p, text, alignment, TRect{});
        EXPECT_EQ(alignment, 0);
        // Only the left side moves; top, right and bottom stay those of the rectangle passed in.
        EXPECT_EQ(text, (TRect{indent, 0, 80, 22})) << control->ClassName().toStdString();
    }
}

TEST_F(BarPainterControlTest, LargeIconsDoubleAnImageOnABarAndKeepItsSizeInAMenu)
{
    // The manager's glyph size is already doubled by large icons: the image's own size is the
    // one the bar doubles, and the one a menu keeps.
    Manager->ImageOptions()->SetLargeIcons(true);
    ASSERT_EQ(Manager->GetGlyphSize(), 32);
    struct TCase
    {
        const char *Name;
        Integer PaintKind;
        TRect Content;
        TRect Image;
    } cases[] = {
        {"bar", 0, {0, 0, 39, 38}, {3, 3, 35, 35}},
        {"menu", 1, {0, 0, 24, 20}, {4, 2, 20, 18}},
    };
    for (const TCase &c : cases) {
        TTestSurface surface(c.Content.Width(), c.Content.Height(), Back);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        auto &p = Params(canvas);
        p.ButtonSize = TSize{39, 38};
        TRect image;
        TqxGlyphState glyph;
        Painter.DrawGlyph(Control,
                          surface.Dc(),
                          c.Content,
                          TRect{},
                          image,
                          c.PaintKind,
                          qxContentIcon,
                          Control->GetImageSizeKind(),
                          glyph);
        EXPECT_EQ(image, c.Image) << c.Name;
        EXPECT_EQ(GlyphBounds(surface), c.Image) << c.Name;
    }
}

TEST_F(BarPainterControlTest, MenuGlyphsGrowWithTheWindowsRatioAndCentreOnWholePixels)
{
    // A look whose text line is half again its least menu item height: a ratio of 1.5.
    class TRatioPainter : public TTestPainter
    {
    public:
        Integer GetTextLineHeight(TCanvas *) const override { return 30; }
        Integer GetMinSubMenuItemHeight() const override { return 20; }
    } look;
    ASSERT_NE(Control, nullptr);
    TCustomqxBarControl *window = Control->BarControl();
    // The window takes its ratio from this look's two heights, 30 / 20 = 1.5, but only when its
    // metrics are calculated, so CalcMetrics has to follow. The rectangles below are computed by
    // the fixture's Painter, which shows that the ratio reaches it through the window.
    window->SetOwnPainter(&look);
    window->CalcMetrics();
    ASSERT_EQ(window->Ratio(), 1.5);
    struct TCase
    {
        const char *Name;
        Integer Kind;
        bool Stretch;
        TSize Area;
        Integer Side;
    } cases[] = {
        {"even room around", 1, true, {30, 30}, 24},
        {"odd room on both axes", 1, true, {31, 31}, 23},
        {"odd room on one axis", 1, true, {31, 30}, 24},
        {"not stretched", 1, false, {31, 31}, 16},
        {"on a bar", 0, true, {31, 31}, 16},
    };
    for (const TCase &c : cases) {
        Manager->ImageOptions()->StretchGlyphs = c.Stretch;
        const TRect area{0, 0, c.Area.cx, c.Area.cy};
        const TRect image = Painter.CalcSmallGlyphRect(
            Control, TSize{16, 16}, area, c.Kind, {.UseWholeRect = true});
        EXPECT_EQ(image.Width(), c.Side) << c.Name;
        EXPECT_EQ(image.Height(), c.Side) << c.Name;
        EXPECT_EQ(image.Left, (c.Area.cx - c.Side) / 2) << c.Name;
    }
    Manager->ImageOptions()->StretchGlyphs = true;
    // The look is a local of this test, so the window must let go of it before the test ends. The
    // metrics are then calculated again, so that the ratio of 1.5 does not stay behind.
    window->SetOwnPainter(nullptr);
    window->CalcMetrics();
}

TEST_F(BarPainterControlTest, AMenuCheckSignDoublesFromASixteenPointFont)
{
    class TCheckPainter : public TTestPainter
    {
    public:
        // DrawGlyphAreaCheck works out the place and size and then calls this virtual primitive.
        // Recording the call here shows the decision itself, free of pixels.
        void DrawCheckSign(
            TqxBarItemControl *, HDC, Integer X, Integer Y, Integer ASizeKind) const override
        {
            Signs.push_back({X, Y, ASizeKind});
        }
        // Mutable because the overridden primitive is const.
        mutable std::vector<std::tuple<Integer, Integer, Integer>> Signs;
    } look;
    ASSERT_NE(Control, nullptr);
    TFont *font = Control->BarControl()->Font();
    const Integer size = font->Size();
    TTestSurface surface(40, 40, Back);
    const TRect column{0, 0, 30, 24};
    struct TCase
    {
        const char *Name;
        Integer FontSize;
        Integer Kind;
        bool Down;
        std::vector<std::tuple<Integer, Integer, Integer>> Signs;
    } cases[] = {
        {"a menu font below 16 points", 15, 1, true, {{(30 - 9) / 2, (24 - 7) / 2, 1}}},
        {"a 16-point menu font", 16, 1, true, {{(30 - 18) / 2, (24 - 14) / 2, 2}}},
        {"not checked", 16, 1, false, {}},
        {"on a bar", 16, 0, true, {}},
    };
    for (const TCase &c : cases) {
        look.Signs.clear();
        font->SetSize(c.FontSize);
        // A font change rebuilds the bar's controls.
        Control = Bar->ItemLinks()->Links(0)->Control();
        look.DrawGlyphAreaCheck(Control, surface.Dc(), column, c.Kind, c.Down);
        EXPECT_EQ(look.Signs, c.Signs) << c.Name;
    }
    // This is the window's own font and not a copy, so the size it had before is put back.
    font->SetSize(size);
}

TEST_F(BarPainterControlTest, MenuShortcutEndsTextSizePlusFiveBeforeTheRightEdge)
{
    ASSERT_NE(Control, nullptr);
    Bar->ItemLinks()->ItemOptions()->SetShowShortCuts(true);
    const Integer textSize = Control->GetTextSize();
    ASSERT_GT(textSize, 0);
    TTestSurface surface(200, 20, Back);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    // A negative height asks for the height of the characters rather than of the whole line cell.
    HFONT font = CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Sans"));
    SelectObject(surface.Dc(), font);
    auto &p = Params(canvas);
    p.PaintKind = 1;
    p.CaptionText = QStringLiteral("Open");
    p.ShortCutText = QStringLiteral("Ctrl+O");
    Painter.DrawMenuItemTexts(p, TRect{0, 0, 200, 20});
    const TRect ink = surface.InkBounds(Back);
    // The right limit for the shortcut's ink. The two checks below let the ink stop up to 2 pixels
    // short of it, since the last letter may have an empty margin of its own, but never pass it.
    const Integer right = 200 - (textSize + 5);
    EXPECT_LE(ink.Right, right);
    EXPECT_GT(ink.Right, right - 3);
    EXPECT_LT(ink.Left, 3);

    // Without the option the shortcut is not drawn.
    Bar->ItemLinks()->ItemOptions()->SetShowShortCuts(false);
    surface.Fill(Back);
    Painter.DrawMenuItemTexts(p, TRect{0, 0, 200, 20});
    // The caption alone stays well inside the first 60 pixels, so ink beyond that could only be
    // the shortcut.
    EXPECT_LT(surface.InkBounds(Back).Right, 60);
    // GDI does not delete a font that is still selected into a device context, so a stock font
    // takes its place first.
    SelectObject(surface.Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// --- what the composite operations hand to the drawing primitives ---

/// Records captions, arrows and check signs instead of drawing them.
class TRecordingPainter : public TTestPainter
{
    FW_CLASS(TRecordingPainter, TTestPainter)

public:
    // One DrawItemText call. Alignment is 0 for left, 1 for centred and 2 for right; Format holds
    // the extra text flags passed along, such as the end ellipsis.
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
        Integer Size;
    };

    // What IsFlat answers, so that one painter can play both looks within a test.
    bool Flat = false;
    // Not owned. Its font is read at the moment of each text call, to catch a bold style that is
    // set only for the caption. While it is null, texts are recorded as not bold.
    TCanvas *Canvas = nullptr;
    // The three lists are mutable because the primitives are const. They keep the order of the
    // calls and grow until a test clears them.
    mutable std::vector<TText> Texts;
    mutable std::vector<TArrow> Arrows;
    mutable std::vector<TRect> Checks;

    bool IsFlat() const override { return Flat; }
    void DrawItemText(TqxBarItemControl *,
                      HDC,
                      const QString &AText,
                      const TRect &ARect,
                      Integer AAlignment,
                      const TqxItemTextState &AState,
                      UINT AFormat) const override
    {
        const bool bold = Canvas != nullptr && Canvas->Font()->Style().Contains(fsBold);
        Texts.push_back(TText{AText, ARect, AAlignment, AState.Clip, AFormat, bold});
    }
    void DrawArrowOfSize(HDC,
                         const TRect &ARect,
                         Integer ADirection,
                         Integer ASize,
                         const TqxArrowState &) const override
    {
        Arrows.push_back(TArrow{ARect, ADirection, ASize});
    }
    void DrawDropDownArrow(HDC,
                           const TRect &ARect,
                           Integer ADirection,
                           const TqxArrowState &) const override
    {
        // This primitive gets no size, so 0 is stored. Both arrow primitives fill the same list,
        // and a test of directions need not know which one was used.
        Arrows.push_back(TArrow{ARect, ADirection, 0});
    }
    void DrawCheckSign(TqxBarItemControl *, HDC, Integer X, Integer Y, Integer AKind) const override
    {
        // Turns position and kind into the area of the sign: kind 1 is 9 by 7, kind 2 is 18 by 14.
        Checks.push_back(TRect{X, Y, X + 9 * AKind, Y + 7 * AKind});
    }
};

// Adds a recording painter to the one-button bar, with a canvas of its own on a larger surface.
// The canvas is also given to the recorder, so the font style it reads is the one the painter sets
// on the target canvas.
class BarPainterCompositeTest : public BarPainterControlTest
{
protected:
    BarPainterCompositeTest()
    {
        Canvas.SetHandle(Surface.Dc());
        Recorder.Canvas = &Canvas;
    }

    // Declared before the canvas that draws on its device context. Members are destroyed in
    // reverse order, so the canvas goes first.
    TTestSurface Surface{200, 60, Back};
    TCanvas Canvas;
    TRecordingPainter Recorder;
};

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
    // The second colour differs from the first only for a disabled item that is neither selected
    // nor flat, whose text is drawn in shadow over highlight. A flat look keeps the normal text
    // colour when selected, and a style's colour wins over the selection but not over the disabled
    // state.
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
        // Both start as clNone, which no case expects, so a colour the painter leaves unset is
        // noticed.
        TColor text = clNone;
        TColor under = clNone;
        Painter.GetItemTextColors(
            Control, {.Enabled = c.Enabled, .Selected = c.Selected, .Flat = c.Flat}, text, under);
        EXPECT_EQ(text, c.Text) << c.Name;
        EXPECT_EQ(under, c.Under) << c.Name;
    }
    // The style belongs to this test while the item lives on in the fixture, so it is detached
    // before the style is destroyed.
    Item->SetStyle(nullptr);
}

TEST_F(BarPainterCompositeTest, MenuDescriptionTakesTwoLinesUnderABoldCaption)
{
    ASSERT_NE(Control, nullptr);
    TqxBarItemOptions *options = Bar->ItemLinks()->ItemOptions();
    options->SetSize(misLarge);
    options->SetShowDescriptions(true);
    options->SetShowShortCuts(true);
    auto &p = Params(Canvas);
    p.PaintKind = 1;
    p.CaptionText = QStringLiteral("Open");
    p.ShortCutText = QStringLiteral("Ctrl+O");
    p.DescriptionText = QStringLiteral("one two three four five six seven eight nine ten");
    const TFontStyles before = Canvas.Font()->Style();
    Recorder.DrawMenuItemTexts(p, TRect{0, 0, 120, 60});
    // The caption is drawn bold by changing the canvas's own font, so the style must be put back
    // afterwards. The line height measured next relies on that as well.
    EXPECT_EQ(Canvas.Font()->Style(), before);

    const Integer h = Canvas.TextHeight(QStringLiteral("Wg"));
    // Three lines are taken from the height of 60, and two quarters of the rest go below the
    // description. With a line height of 16: (60 - 48) / 4 = 3, so 6 pixels stay free at the
    // bottom and the description starts at 60 - 6 - 32 = 22.
    const Integer top = 60 - ((60 - 3 * h) / 4) * 2 - 2 * h;
    const Integer textSize = Control->GetTextSize();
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
    // Joining the two lines with one space gives back the whole description, so no word is lost or
    // repeated where the line breaks.
    EXPECT_EQ((first.Text + QLatin1Char(' ') + second.Text).simplified(), p.DescriptionText);
    // Then the bold caption above it, and the shortcut right-aligned before the arrow column.
    EXPECT_EQ(Recorder.Texts[2].Text, QStringLiteral("Open"));
    EXPECT_TRUE(Recorder.Texts[2].Bold);
    EXPECT_EQ(Recorder.Texts[2].Rect, (TRect{0, 0, 120, top}));
    EXPECT_EQ(Recorder.Texts[3].Text, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(Recorder.Texts[3].Alignment, 2);
    EXPECT_EQ(Recorder.Texts[3].Rect.Right, 120 - (textSize + 5));

    // An entry in a larger font of its own keeps the window's columns.
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    TFont big;
    big.SetHeight(-40);
    style->SetFont(&big);
    // Copied before the style is set, because the old parameters belong to a control that the
    // style change replaces.
    const QString description = p.DescriptionText;
    Item->SetStyle(style.get());
    // The style renews the bar's controls: the parameters are the new control's.
    auto &styled = Params(Canvas);
    styled.PaintKind = 1;
    styled.CaptionText = QStringLiteral("Open");
    styled.ShortCutText = QStringLiteral("Ctrl+O");
    styled.DescriptionText = description;
    Control->CalcStyleMetrics();
    // Makes sure the entry's own text size really is larger. Only then do the checks below, which
    // use the earlier textSize, show that the columns follow the window and not the entry.
    ASSERT_GT(Control->GetTextSize(), textSize);
    Recorder.Texts.clear();
    Recorder.DrawMenuItemTexts(styled, TRect{0, 0, 120, 60});
    ASSERT_EQ(Recorder.Texts.size(), 4u);
    EXPECT_EQ(Recorder.Texts[0].Rect.Right, 120 - textSize);
    EXPECT_EQ(Recorder.Texts[3].Rect.Right, 120 - (textSize + 5));
    Item->SetStyle(nullptr);
}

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
    // Direction 1 points down and 3 points right. A menu and a vertical bar open sideways, so
    // their arrows point right; a main menu title has no arrow even though it has a drop-down.
    const Case cases[] = {
        {"toolbar sub item", 0, false, false, {1}},
        {"menu sub item", 1, false, false, {3}},
        {"vertical toolbar sub item", 2, false, false, {3}},
        {"main menu title", 0, false, true, {}},
        {"drop-down button", 0, true, false, {1}},
        {"drop-down button in a menu", 1, true, false, {3}},
    };
    for (const Case &c : cases) {
        auto &p = Params(Canvas);
        p.PaintKind = c.PaintKind;
        p.ContentParts = qxContentText;
        p.CaptionText = QStringLiteral("Go");
        p.HasDropDown = true;
        p.IsButtonControl = c.Button;
        p.InMainMenu = c.MainMenu;
        p.ArrowSize = TSize{11, 4};
        Recorder.Arrows.clear();
        Recorder.DrawButtonContent(p, TRect{0, 0, 80, 22});
        std::vector<Integer> directions;
        for (const auto &arrow : Recorder.Arrows) {
            directions.push_back(arrow.Direction);
        }
        // Comparing whole lists checks the number of arrows too: a second arrow, or one on the
        // main menu title, fails.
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
    // Pure geometry, with no form or bar behind it. The painter therefore has no canvas, and the
    // control passed further down is null.
    TRecordingPainter painter;
    struct Offset
    {
        bool Flat;
        bool Down;
        bool Pressed;
        Integer Shift;
    };
    // Down and pressed each add one pixel on both axes, so together they move the content by 2. A
    // flat look does not move it at all.
    const Offset offsets[] = {{false, false, false, 0},
                              {false, true, false, 1},
                              {false, false, true, 1},
                              {false, true, true, 2},
                              {true, true, true, 0}};
    for (const Offset &o : offsets) {
        painter.Flat = o.Flat;
        TRect rect{10, 10, 20, 20};
        painter.OffsetPressedContent(o.Down, o.Pressed, rect);
        EXPECT_EQ(rect, (TRect{10 + o.Shift, 10 + o.Shift, 20 + o.Shift, 20 + o.Shift}))
            << o.Flat << o.Down << o.Pressed;
    }
    // The last offset case left the flat look on; the places below are checked with it off.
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
    auto &p = Params(Canvas);
    p.PaintKind = 0;
    p.ImageSizeKind = 2;
    TRect text{0, 0, 60, 50};
    Integer alignment = -1;
    // The image rectangle is the place a 32-pixel glyph gets at the top of a 60 by 50 button. The
    // caption takes what is left under its bottom edge, from 34 down, over the full width.
    Recorder.CalcButtonCaptionRect(p, text, alignment, TRect{14, 2, 46, 34});
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(text, (TRect{0, 34, 60, 50}));
}

TEST_F(BarPainterCompositeTest, LargeIconsDoubleSmallGlyphsOnToolbars)
{
    Manager->ImageOptions()->SetLargeIcons(true);
    auto &p = Params(Canvas);
    p.ButtonSize = TSize{39, 38};
    EXPECT_EQ(Recorder.CalcSmallGlyphRect(
                  Control, TSize{16, 16}, TRect{0, 0, 39, 38}, 0, TqxGlyphState{}),
              (TRect{3, 3, 35, 35}));
    // Menus keep the image's own size.
    EXPECT_EQ(Recorder.CalcSmallGlyphRect(
                  Control, TSize{16, 16}, TRect{0, 0, 24, 20}, 1, TqxGlyphState{}),
              (TRect{4, 2, 20, 18}));

    // With large images asked for, the large list's size is taken; an item's own large glyph is
    // drawn as it is, not doubled.
    TOwnedPtr<TImageList> large(new TImageList(nullptr));
    // Not square, and unlike both 16 and the doubled 32, so the result can only come from this
    // list. It also shows that the list's size is not doubled.
    large->SetSize(24, 20);
    Manager->ImageOptions()->SetUseLargeImagesForLargeIcons(true);
    Manager->ImageOptions()->SetLargeImages(large.get());
    Params(Canvas).ButtonSize = TSize{39, 38}; // the options rebuilt the control
    const TRect fromList = Recorder.CalcSmallGlyphRect(
        Control, TSize{16, 16}, TRect{0, 0, 39, 38}, 0, TqxGlyphState{});
    EXPECT_EQ(fromList.Width(), 24);
    EXPECT_EQ(fromList.Height(), 20);
    // The list is taken away for two reasons: the next step needs the item's own large glyph to
    // decide, and the manager must not keep a pointer to a list that this test destroys.
    Manager->ImageOptions()->SetLargeImages(nullptr);
    Item->LargeGlyph()->SetSize(32, 32);
    Params(Canvas).ButtonSize = TSize{39, 38};
    const TRect own = Recorder.CalcSmallGlyphRect(
        Control, TSize{16, 16}, TRect{0, 0, 39, 38}, 0, TqxGlyphState{});
    // The 16 passed in comes back unchanged, although the same call gave 32 before the item had a
    // large glyph.
    EXPECT_EQ(own.Width(), 16);
    EXPECT_EQ(own.Height(), 16);
    // An empty size takes the large glyph away again.
    Item->LargeGlyph()->SetSize(0, 0);
    Manager->ImageOptions()->SetUseLargeImagesForLargeIcons(false);
}

} // namespace
