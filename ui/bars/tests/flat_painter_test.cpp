#include "ui/bars/painters/flat_painter.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/tests/bar_painter_test_support.h"
#include "ui/bars/tests/flat_painter_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/popup_menu.h"

#include <optional>

using bar_painter_tests::BrushColour;
using bar_painter_tests::ShowGroupedPopup;

namespace {

using flat_painter_tests::Back;
using flat_painter_tests::FlatPainter;

TEST_F(FlatPainter, Metrics)
{
    EXPECT_EQ(Painter.GetToolbarSeparatorSize(), 5);
    EXPECT_EQ(Painter.GetSeparatorLineOffset(), 2);
    EXPECT_EQ(Painter.GetGripSpacing(), 1);
    EXPECT_EQ(Painter.GetGripAreaSize(nullptr), 3 + 1 + 2);
    EXPECT_EQ(Painter.GetItemIndent(), 1);
    EXPECT_EQ(Painter.GetSeparatorIndent(), 8);
    EXPECT_EQ(Painter.GetMenuSeparatorHeight(), 5);
    EXPECT_EQ(Painter.GetMinSubMenuItemHeight(), 20);
    EXPECT_EQ(Painter.GetDetachCaptionHeight(13), 14);
    EXPECT_EQ(Painter.GetButtonArrowWidth(Manager),
              TqxBarPainter(nullptr).GetButtonArrowWidth(Manager) - 1);
    Integer height = 20;
    Painter.AdjustItemHeight(height);
    EXPECT_EQ(height, 22);
    // An edit box is the text, the borders (1 here, 2 in the plain look) and the frame offsets.
    EXPECT_EQ(Painter.GetEditHeight(13), 13 + 2 + 5);
    EXPECT_EQ(TqxBarPainter(nullptr).GetEditHeight(13), 22);
    // A drop-down is hot only while pressed and selected; never in the plain look.
    for (const bool pressed : {false, true}) {
        for (const bool selected : {false, true}) {
            EXPECT_EQ(Painter.IsDropDownHot(pressed, selected), pressed && selected);
            EXPECT_FALSE(TqxBarPainter(nullptr).IsDropDownHot(pressed, selected));
        }
    }
    Integer width = 100;
    Painter.AdjustMenuItemWidth(width);
    EXPECT_EQ(width, 109);
    // (m - 4) div 2, odd values from 5 on made even.
    struct TCase
    {
        Integer Mark, Sign;
    };
    for (const TCase c :
         {TCase{12, 4}, TCase{13, 4}, TCase{14, 5 - 1}, TCase{16, 6}, TCase{18, 6}, TCase{11, 3}}) {
        EXPECT_EQ(Painter.GetCheckSignSize(c.Mark), c.Sign) << c.Mark;
    }
}

TEST_F(FlatPainter, MDIButtonsShowTheSystemGlyphOnTheLooksStateFill)
{
    Manager->SetStyle(bmsFlat);
    const TRect button{10, 10, 26, 24};
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct TCase
    {
        Integer State;
        COLORREF Fill, Frame;
        bool BlackGlyph;
    } cases[] = {
        {0, FlatBar(), FlatBar(), true},
        {1, FlatBar(), FlatBar(), false},
        {2, COLORREF(ColorToRGB(Manager->GetFlatToolbarsSelColor())), highlight, true},
        {3, COLORREF(ColorToRGB(Manager->GetFlatToolbarsDownedColor())), highlight, true},
        {4, COLORREF(ColorToRGB(Manager->GetFlatToolbarsDownedSelColor())), highlight, true},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        Painter.DrawMDIButton(LiveWindow, Surface.Dc(), 2, c.State, button);
        EXPECT_EQ(Surface.Color(button.Left, button.Top), c.Frame) << c.State;
        EXPECT_EQ(Surface.Color(button.Right - 1, button.Bottom - 1), c.Frame) << c.State;
        EXPECT_EQ(Surface.Color(button.Left + 1, button.Top + 1), c.Fill) << c.State;
        // The cross of the close glyph, in the text colour unless the button is disabled; the
        // system button's own face and frame are left out.
        Integer ink = 0;
        Integer face = 0;
        for (Integer y = button.Top + 1; y < button.Bottom - 1; ++y) {
            for (Integer x = button.Left + 1; x < button.Right - 1; ++x) {
                ink += Surface.Color(x, y) == text ? 1 : 0;
                face += Surface.Color(x, y) == GetSysColor(COLOR_BTNFACE) ? 1 : 0;
            }
        }
        EXPECT_EQ(ink > 0, c.BlackGlyph) << c.State;
        EXPECT_EQ(face, 0) << c.State;
        EXPECT_EQ(Surface.Color(button.Left - 1, button.Top - 1), Back) << c.State;
    }
}

TEST_F(FlatPainter, ADisabledCheckSignStartsOneRowLower)
{
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Painter.DrawCheckSign(nullptr, Surface.Dc(), 10, 10, 1);
    // The two strokes start at (X + 1, Y + 2) and one row below.
    EXPECT_EQ(Surface.Color(11, 12), black);
    EXPECT_EQ(Surface.Color(11, 13), black);
    EXPECT_EQ(Surface.Color(11, 14), Back);
    EXPECT_EQ(Surface.Color(13, 14), black);

    // The control's own enabled state decides.
    Form->Show();
    TqxBarButton *item = AddItem(QStringLiteral("Off"));
    item->SetEnabled(false);
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(item);
    bar->Show();
    TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->GetEnabled());
    Surface.Fill(Back);
    Painter.DrawCheckSign(control, Surface.Dc(), 10, 10, 1);
    EXPECT_EQ(Surface.Color(11, 12), Back);
    EXPECT_EQ(Surface.Color(11, 13), shadow);
    EXPECT_EQ(Surface.Color(11, 14), shadow);

    // The double size draws four strokes of doubled geometry.
    Surface.Fill(Back);
    Painter.DrawCheckSign(nullptr, Surface.Dc(), 10, 10, 2);
    for (Integer row = 0; row < 4; ++row) {
        EXPECT_EQ(Surface.Color(12, 14 + row), black) << row;
    }
    EXPECT_EQ(Surface.Color(12, 18), Back);
}

TEST_F(FlatPainter, DetachCaptionStripesKeepTheirThirtyThreePixelsCentred)
{
    TqxSubMenuPaintInfo menu;
    menu.Window = LiveWindow;
    menu.Manager = Manager;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // A caption 21 pixels wide: the stripes reach 6 pixels beyond both of its sides.
    Painter.DrawDetachCaption(menu, Surface.Dc(), TRect{20, 10, 41, 18});
    EXPECT_EQ(Surface.Color(14, 11), shadow);
    EXPECT_EQ(Surface.Color(46, 11), shadow);
    EXPECT_EQ(Surface.Color(47, 11), Back);
    EXPECT_EQ(Surface.Color(13, 11), Back);
    // Every second row from the top, one row inside the caption.
    EXPECT_EQ(Surface.Color(30, 10), FlatBar());
    EXPECT_EQ(Surface.Color(30, 12), FlatBar());
    EXPECT_EQ(Surface.Color(30, 13), shadow);
    EXPECT_EQ(Surface.Color(30, 17), FlatBar());

    // A hot caption: highlight frame and button-text stripes, which start one row inside the
    // frame's fill, as they start one row inside an idle caption.
    menu.DetachCaptionHot = true;
    Surface.Fill(Back);
    Painter.DrawDetachCaption(menu, Surface.Dc(), TRect{0, 0, 60, 8});
    const COLORREF hot = ColorToRGB(Manager->GetFlatToolbarsSelColor());
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(Surface.Color(0, 4), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Surface.Color(30, 0), GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF rows[] = {hot, text, hot, text, hot, hot};
    for (Integer y = 1; y <= 6; ++y) {
        EXPECT_EQ(Surface.Color(30, y), rows[y - 1]) << y;
    }
}

TEST_F(FlatPainter, AnOpenItemIsFramedOnEverySideButTheOneItSharesWithItsMenu)
{
    Params().OwnerLinkRect = TRect{1, 21, 22, 22};
    Painter.DrawGlyphFrame(LiveControl,
                           Surface.Dc(),
                           GetSysColorBrush(COLOR_WINDOW),
                           true,
                           TRect{0, 0, 23, 22},
                           ptHorz,
                           {.DroppedDown = true});
    EXPECT_EQ(Surface.Color(0, 10), FlatBorder());
    EXPECT_EQ(Surface.Color(10, 0), FlatBorder());
    EXPECT_EQ(Surface.Color(0, 21), FlatBorder());
    // The joint takes the window's background, not the frame.
    EXPECT_EQ(Surface.Color(10, 21), FlatBar());
    // Inside stays for the glyph drawing.
    EXPECT_EQ(Surface.Color(10, 10), Back);
}

TEST_F(FlatPainter, GlyphFramesByState)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    struct TCase
    {
        const char *Name;
        Integer PaintKind;
        bool Selected, Down, HasMargin;
        COLORREF Edge;
    };
    const TCase cases[] = {
        {"down", ptHorz, false, true, false, highlight},
        {"hot on a toolbar", ptHorz, true, false, false, highlight},
        {"hot in a menu", ptMenu, true, false, true, GetSysColor(COLOR_WINDOW)},
        // Idle, the ring shows the window's own background, not the brush.
        {"plain with a margin", ptHorz, false, false, true, FlatBar()},
        {"plain without margin", ptHorz, false, false, false, Back},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        Params();
        Painter.DrawGlyphFrame(LiveControl,
                               Surface.Dc(),
                               brush,
                               c.HasMargin,
                               TRect{0, 0, 20, 20},
                               c.PaintKind,
                               {.Selected = c.Selected, .Down = c.Down});
        EXPECT_EQ(Surface.Color(0, 10), c.Edge) << c.Name;
        EXPECT_EQ(Surface.Color(10, 10), Back) << c.Name;
    }
}

TEST_F(FlatPainter, MenuItemsHaveALightGlyphColumnBesideTheTextArea)
{
    TqxBarItemControlDrawParams &item = Params();
    item.PaintKind = ptMenu;
    item.IsDrawnSelected = false;
    // The glyph column is as wide as the window's glyph area and the frame's pixel: inside the
    // frame the band ends where it does on the frame's ring.
    const Integer column = Painter.GetGlyphAreaWidth(LiveWindow);
    ASSERT_LT(column, 40);
    Painter.DrawMenuItemBackground(item, TRect{0, 0, 70, 22});
    EXPECT_EQ(Surface.Color(0, 0), FlatBar());
    EXPECT_EQ(Surface.Color(column, 11), FlatBar());
    // The text area takes the item's own background: here the toolbar's, in a menu the menu's
    // (FlatMenuTest).
    const COLORREF own = BrushColour(LiveControl->GetBackgroundBrush());
    EXPECT_EQ(Surface.Color(column + 1, 11), own);
    EXPECT_EQ(Surface.Color(40, 11), own);
    // The glyph area is left to the glyph.
    EXPECT_EQ(Surface.Color(column / 2, 10), Back);

    item.IsDrawnSelected = true;
    Surface.Fill(Back);
    Painter.DrawMenuItemBackground(item, TRect{0, 0, 70, 22});
    EXPECT_EQ(Surface.Color(0, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Surface.Color(40, 11), COLORREF(ColorToRGB(Manager->GetFlatToolbarsSelColor())));
}

TEST_F(FlatPainter, OnAPicturedToolbarIdleRingsSeparatorsAndTheMarkShowThePicture)
{
    // A second button opening a group, and a picture for the toolbar.
    TqxBar *bar = static_cast<TqxBarControl *>(LiveWindow)->Bar();
    bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Next")))->SetBeginGroup(true);
    constexpr COLORREF picture = RGB(10, 200, 30);
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Canvas()->Brush()->SetColor(TColor(picture));
    tile.Canvas()->FillRect(TRect{0, 0, 4, 4});
    bar->BackgroundBitmap()->Assign(&tile);
    TqxBarControl *window = bar->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->ViewInfo()->GetSeparatorCount(), 1);
    const TRect button = bar->ItemLinks()->Links(0)->ItemRect();
    const TRect separator = window->ViewInfo()->Separator(0).Bounds;
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(window->Handle());
    const Integer middle = (button.Top + button.Bottom) / 2;
    EXPECT_EQ(GetPixel(dc, button.Left, middle), picture) << "the button's ring";
    EXPECT_EQ(GetPixel(dc, separator.Left, middle), picture) << "the separator's margin";
    ReleaseDC(window->Handle(), dc);
    // The idle mark, framed in the brush, lets the window's background show inside.
    Surface.Fill(Back);
    Painter.DrawMarkBackground(
        Window(), Surface.Dc(), GetSysColorBrush(COLOR_WINDOW), TRect{0, 0, 11, 22});
    EXPECT_EQ(Surface.Color(0, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Surface.Color(1, 5), picture) << "inside the idle mark";
}

TEST_F(FlatPainter, SeparatorsAndFloatingBordersAreSingleLines)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    Painter.DrawToolbarSeparator(LiveWindow, Surface.Dc(), false, face, TRect{10, 0, 15, 22});
    EXPECT_EQ(Surface.Color(12, 5), shadow);
    // Beside the line the window's background: on a plain bar the brush handed over (a bar
    // picture shows through instead, above).
    EXPECT_EQ(Surface.Color(11, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(13, 5), GetSysColor(COLOR_BTNFACE));

    Surface.Fill(Back);
    TRect client{4, 4, 36, 26};
    Painter.DrawFloatingBorder(Window(), Surface.Dc(), face, client, TRect{0, 0, 40, 30});
    EXPECT_EQ(Surface.Color(0, 10), FlatBorder());
    EXPECT_EQ(Surface.Color(1, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Surface.Color(2, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(3, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Surface.Color(4, 10), Back);
}

TEST_F(FlatPainter, ADockedFrameIsAFaceRingWithRoundedCornersAndAStripedGrip)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF fill = GetSysColor(COLOR_HIGHLIGHT);
    ASSERT_NE(fill, shadow);
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    TqxToolbarFrameInfo info;
    const TRect frame{0, 0, 40, 20};

    // Across a top row the grip's columns start one pixel in from the ring and alternate.
    info.DockingStyle = qxDockTop;
    Painter.DrawDockedBorder(info, Surface.Dc(), brush, frame);
    EXPECT_EQ(Surface.Color(0, 10), face);
    EXPECT_EQ(Surface.Color(39, 10), face);
    EXPECT_EQ(Surface.Color(20, 19), face);
    EXPECT_EQ(Surface.Color(1, 1), face);
    EXPECT_EQ(Surface.Color(38, 18), face);
    EXPECT_EQ(Surface.Color(2, 1), Back);
    EXPECT_EQ(Surface.Color(3, 10), shadow);
    EXPECT_EQ(Surface.Color(4, 10), fill);
    EXPECT_EQ(Surface.Color(5, 10), shadow);
    EXPECT_EQ(Surface.Color(6, 10), Back);
    // The grip stops three pixels short of the frame's inside.
    EXPECT_EQ(Surface.Color(3, 4), Back);
    EXPECT_EQ(Surface.Color(3, 5), shadow);

    // Down a left column the grip lies in rows.
    Surface.Fill(Back);
    info.DockingStyle = qxDockLeft;
    Painter.DrawDockedBorder(info, Surface.Dc(), brush, frame);
    EXPECT_EQ(Surface.Color(20, 3), shadow);
    EXPECT_EQ(Surface.Color(20, 4), fill);
    EXPECT_EQ(Surface.Color(20, 5), shadow);
    EXPECT_EQ(Surface.Color(4, 3), Back);

    // A toolbar that cannot dock shows the ring alone.
    Surface.Fill(Back);
    info.ShowsGrip = false;
    Painter.DrawDockedBorder(info, Surface.Dc(), brush, frame);
    EXPECT_EQ(Surface.Color(1, 18), face);
    EXPECT_EQ(Surface.Color(20, 3), Back);
}

TEST_F(FlatPainter, ThePressedMarkJoinsItsPopupLikeAnOpenButton)
{
    TqxToolbarFrameInfo window = Window();
    window.MarkState = 2;
    Painter.DrawMarkBackground(
        window, Surface.Dc(), GetSysColorBrush(COLOR_BTNFACE), TRect{0, 0, 11, 22});
    EXPECT_EQ(Surface.Color(0, 10), FlatBorder());
    EXPECT_EQ(Surface.Color(5, 10), FlatBar());

    window.MarkState = 1;
    Surface.Fill(Back);
    Painter.DrawMarkBackground(
        window, Surface.Dc(), GetSysColorBrush(COLOR_BTNFACE), TRect{0, 0, 11, 22});
    EXPECT_EQ(Surface.Color(0, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Surface.Color(5, 10), COLORREF(ColorToRGB(Manager->GetFlatToolbarsSelColor())));
}

} // namespace

namespace {

TEST_F(FlatPainter, TheCloseButtonIsACrossTwoPixelsThick)
{
    TqxToolbarFrameInfo window = Window();
    window.DockingStyle = qxDockFloating;
    // A 14 x 14 button: the cross spans the square from (3, 4) to (10, 10).
    window.CloseButtonState = 1;
    Painter.DrawCloseButton(window, Surface.Dc(), TRect{0, 0, 14, 14});
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(Surface.Color(3, 4), glyph);
    EXPECT_EQ(Surface.Color(4, 4), glyph);
    EXPECT_EQ(Surface.Color(7, 8), glyph);
    EXPECT_EQ(Surface.Color(3, 10), glyph);
    // Around the cross, the hot face of a caption button inside its selection frame.
    const COLORREF face = Surface.Color(7, 4);
    EXPECT_NE(face, glyph);
    EXPECT_EQ(Surface.Color(3, 11), face);
    EXPECT_EQ(Surface.Color(0, 7), GetSysColor(COLOR_HIGHLIGHT));

    // A normal button keeps the caption colour around a cross in the caption text colour.
    window.CloseButtonState = 0;
    Surface.Fill(Back);
    Painter.DrawCloseButton(window, Surface.Dc(), TRect{0, 0, 14, 14});
    EXPECT_EQ(Surface.Color(3, 4), GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(Surface.Color(3, 11), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(Surface.Color(7, 4), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(FlatPainter, MenuSeparatorsPaintTheLightColumnAndAShadowLine)
{
    // An entry of a real menu opening a group: its text metric, one more than the plain look's,
    // says where the light column's part ends and the line (8 pixels further) begins.
    TqxBarSubMenuControl *window = ShowGroupedPopup(
        Form.get(), Manager, AddItem(QStringLiteral("Cut")), AddItem(QStringLiteral("Copy")));
    ASSERT_NE(window, nullptr);
    TqxBarItemControl *copy = window->ItemLinks()->Links(1)->Control();
    ASSERT_NE(copy, nullptr);
    const Integer x = copy->GetMenuTextMetric();
    EXPECT_EQ(x, window->TextSize() + 2);
    const TqxSubMenuPaintInfo menu = window->MakePaintInfo();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    TCanvas canvas;
    canvas.SetHandle(Surface.Dc());
    // Idle, through the menu's own background: the light column, then the window colour.
    Painter.DrawBeginGroupSeparator(menu, copy, TRect{0, 0, 60, 5}, &canvas);
    EXPECT_EQ(Surface.Color(1, 1), FlatBar());
    EXPECT_EQ(Surface.Color(59, 1), white);
    EXPECT_EQ(Surface.Color(x + 8, 2), shadow);
    EXPECT_NE(Surface.Color(x + 7, 2), shadow);
    EXPECT_EQ(Surface.Color(59, 2), shadow);
    // A non-recent entry inside the rarely used group fills both parts itself, meeting at x.
    TqxBarItemControlDrawParams *params = copy->DrawParams();
    params->IsNonRecent = true;
    params->StartsRecentChange = false;
    Surface.Fill(Back);
    Painter.DrawBeginGroupSeparator(menu, copy, TRect{0, 0, 60, 5}, &canvas);
    EXPECT_EQ(Surface.Color(x - 1, 1), FlatBar());
    EXPECT_EQ(Surface.Color(x, 1), BrushColour(window->CurrentBackgroundBrush()));
    params->IsNonRecent = false;
    canvas.SetHandle(nullptr);
    window->HideAll();
}

} // namespace

namespace {

TEST_F(FlatPainter, GlyphBackgroundsByState)
{
    const TqxToolbarFrameInfo w = Window();
    Params();
    // The item's own brush is its window's.
    HBRUSH own = Painter.GetBarBrush(LiveWindow);
    struct TCase
    {
        const char *Name;
        Integer PaintKind;
        bool Selected, Down, Pressed, DroppedDown, Plain;
        HBRUSH Expected;
    };
    const TCase cases[] = {
        {"checked", ptHorz, false, true, false, false, false, Manager->FlatCheckedBrush()},
        {"plain on a toolbar", ptHorz, false, false, false, false, false, own},
        {"plain in a menu", ptMenu, false, false, false, false, false, Manager->FlatBarBrush()},
        {"static glyph in a menu", ptMenu, false, false, false, false, true, own},
        {"hot", ptHorz, true, false, false, false, false, Manager->FlatHotBrush()},
        {"open", ptHorz, true, false, true, true, false, Painter.GetToolbarBrush(w.BarWindow)},
        {"pressed", ptHorz, true, false, true, false, false, Manager->FlatCheckedHotBrush()},
        {"checked and hot",
         ptHorz,
         true,
         true,
         false,
         false,
         false,
         Manager->FlatCheckedHotBrush()},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(Painter.GetGlyphBackgroundBrush(LiveControl,
                                                  c.PaintKind,
                                                  {.Selected = c.Selected,
                                                   .Down = c.Down,
                                                   .Pressed = c.Pressed,
                                                   .DroppedDown = c.DroppedDown,
                                                   .Plain = c.Plain}),
                  c.Expected)
            << c.Name;
    }
}

} // namespace

namespace {

TEST_F(FlatPainter, LiveControlsHandTheLookTheirWindowAndButtonState)
{
    TqxBarButton *checked = AddItem(QStringLiteral("Bold"));
    checked->SetButtonStyle(bsChecked);
    checked->SetDown(true);
    TqxBarSubItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(checked);
    bar->ItemLinks()->AddItem(sub);
    bar->Show();
    TqxBarItemControl *button = bar->ItemLinks()->Links(0)->Control();
    TqxBarItemControl *menu = bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(menu, nullptr);
    Canvas.SetHandle(Surface.Dc());
    struct TCase
    {
        const char *Name;
        TqxBarItemControl *Control;
        bool OpensChildMenu, ButtonDown;
    };
    for (const TCase &c :
         {TCase{"checked button", button, false, true}, TCase{"sub item", menu, true, false}}) {
        c.Control->DrawOnCanvas(&Canvas, TRect{0, 0, 40, 22}, ptHorz);
        const TqxBarItemControlDrawParams *p = c.Control->DrawParams();
        EXPECT_EQ(p->Window.BarWindow, bar->Control()) << c.Name;
        EXPECT_EQ(p->Window.Manager, Manager) << c.Name;
        EXPECT_EQ(p->OpensChildMenu, c.OpensChildMenu) << c.Name;
        EXPECT_EQ(p->ButtonDown, c.ButtonDown) << c.Name;
        // No child window is open, so nothing joins the item.
        EXPECT_TRUE(p->OwnerLinkRect.IsEmpty()) << c.Name;
    }
}

} // namespace

TEST_F(FlatPainter, QuickCustomizationMenusAndStatusBarLikeToolbarsTakeTheirOwnBrushes)
{
    TqxBarOffice11Painter office11(nullptr);
    // The look's white window brush in the flat look, its menu brush in the Office 2003 look.
    const TqxSubMenuPaintInfo menu;
    EXPECT_EQ(Painter.GetQuickCustomizationBrush(LiveWindow), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(Painter.GetSubMenuBrush(menu), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(office11.GetQuickCustomizationBrush(LiveWindow), office11.GetBarBrush(LiveWindow));
    EXPECT_EQ(office11.GetSubMenuBrush(menu), office11.GetBarBrush(LiveWindow));
    EXPECT_EQ(office11.GetFloatingCaptionTextColor(),
              GetBarOffice11Colors().Office11CaptionTextColor);

    // A borderless toolbar filling the bottom row reads as a status bar: button face.
    auto *bar = dynamic_cast<TqxBarControl *>(LiveWindow)->Bar();
    EXPECT_NE(Painter.GetToolbarBrush(LiveWindow), GetSysColorBrush(COLOR_BTNFACE));
    bar->SetBorderStyle(bbsNone);
    bar->SetWholeRow(true);
    bar->SetDockingStyle(dsBottom);
    ASSERT_TRUE(bar->IsStatusBarLike());
    // Docked elsewhere, the toolbar has a window of its own again.
    TCustomqxBarControl *docked = bar->Control();
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(Painter.GetToolbarBrush(docked), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(office11.GetToolbarBrush(docked), GetSysColorBrush(COLOR_BTNFACE));

    // A selected quick-customization entry: its check box framed, a highlight strip beside it.
    const TRect check{2, 2, 18, 18};
    Painter.DrawQuickCustSelection(docked, Surface.Dc(), true, check, TRect{0, 0, 60, 20});
    EXPECT_EQ(Surface.Color(2, 10), ColorToRGB(clHighlight));
    EXPECT_EQ(Surface.Color(10, 10), Back);
    EXPECT_EQ(Surface.Color(19, 10), COLORREF(ColorToRGB(Manager->GetFlatToolbarsSelColor())));
    EXPECT_EQ(Surface.Color(20, 10), Back);
}

TEST_F(FlatPainter, CombosAndEditBoxesAreFramedInTheSelectionColourWhileHot)
{
    const COLORREF highlight = ColorToRGB(clHighlight);
    const COLORREF fill = ColorToRGB(clInfoBk);
    struct TCase
    {
        const char *Name;
        bool Selected, Enabled;
        COLORREF Outside, Edge, Inside, BoxFrame;
    };
    const TCase cases[] = {
        {"hot", true, true, highlight, fill, fill, highlight},
        // An idle box lets its window paint the frame: the live toolbar's flat bar colour.
        {"idle", false, true, FlatBar(), FlatBar(), fill, FlatBar()},
        {"disabled", false, false, FlatBar(), FlatBar(), fill, COLORREF(ColorToRGB(clBtnShadow))},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        TqxBarItemControlDrawParams &p = Params();
        p.IsDrawnSelected = c.Selected;
        p.IsEnabled = c.Enabled;
        p.PaintKind = ptHorz;
        Painter.DrawComboButtonFace(p, TRect{10, 5, 25, 25}, GetSysColorBrush(COLOR_INFOBK));
        EXPECT_EQ(Surface.Color(9, 15), c.Outside) << c.Name;
        EXPECT_EQ(Surface.Color(10, 15), c.Edge) << c.Name;
        EXPECT_EQ(Surface.Color(17, 15), c.Inside) << c.Name;
        EXPECT_EQ(Surface.Color(8, 15), Back) << c.Name;

        Surface.Fill(Back);
        TRect box{30, 5, 70, 25};
        Painter.DrawEditBoxFrame(p, box);
        EXPECT_EQ(Surface.Color(30, 15), c.BoxFrame) << c.Name;
        EXPECT_EQ(box, (TRect{31, 6, 69, 24})) << c.Name;
    }
}

namespace {

TEST_F(FlatPainter, TheArrowPartOfASplitButtonIsFramedLikeTheButton)
{
    const COLORREF highlight = ColorToRGB(clHighlight);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    struct TCase
    {
        const char *Name;
        Integer PaintKind;
        bool Selected, DroppedDown;
        // The part's right column and the button's column left of it.
        COLORREF Edge, Shared;
    };
    const TCase cases[] = {
        {"hot on a toolbar", ptHorz, true, false, highlight, highlight},
        // Idle, the frame is the window's own background: nothing stands out.
        {"idle on a toolbar", ptHorz, false, false, FlatBar(), FlatBar()},
        {"idle in a menu", ptMenu, false, false, shadow, Back},
        {"hot in a menu", ptMenu, true, false, highlight, Back},
        // An open part joins its menu: the owner frame is drawn elsewhere.
        {"open on a toolbar", ptHorz, true, true, Back, Back},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        TqxBarItemControlDrawParams &p = Params();
        p.PaintKind = c.PaintKind;
        p.IsDrawnSelected = c.Selected;
        p.IsDroppedDown = c.DroppedDown;
        p.IsEnabled = true;
        Painter.DrawButtonArrowBackground(p, TRect{20, 5, 32, 25}, GetSysColorBrush(COLOR_INFOBK));
        EXPECT_EQ(Surface.Color(31, 15), c.Edge) << c.Name;
        EXPECT_EQ(Surface.Color(19, 15), c.Shared) << c.Name;
    }
    Params().IsDroppedDown = false;
}

TEST_F(FlatPainter, EdgesBordersAndSpinButtonsAreSingleShadowLines)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    TRect edge{0, 0, 20, 20};
    Painter.DrawSunkenEdge(Surface.Dc(), edge);
    EXPECT_EQ(Surface.Color(0, 10), shadow);
    EXPECT_EQ(Surface.Color(19, 10), shadow);
    EXPECT_EQ(Surface.Color(10, 19), shadow);
    EXPECT_EQ(Surface.Color(10, 10), Back);
    EXPECT_EQ(edge, (TRect{1, 1, 19, 19}));

    // A lowered static border is a ring in the flat border colour; the inside stays.
    Surface.Fill(Back);
    TqxBarStaticLikeControlDrawParams border;
    border.BorderStyle = sbsLowered;
    border.BorderWidths = TRect{1, 1, 1, 1};
    TRect item{30, 0, 60, 20};
    Painter.DrawStaticBorder(Params(), border, item);
    EXPECT_EQ(Surface.Color(30, 10), shadow);
    EXPECT_EQ(Surface.Color(45, 0), shadow);
    EXPECT_EQ(Surface.Color(45, 10), Back);
    EXPECT_EQ(item, (TRect{31, 1, 59, 19}));

    // A disabled spin arrow is one shadow-coloured triangle, without the embossed copy.
    Surface.Fill(Back);
    TqxBarItemControlDrawParams &p = Params();
    p.IsEnabled = false;
    Painter.DrawSpinArrow(p, TSize{5, 3}, TPoint{10, 30}, 4);
    EXPECT_EQ(Surface.Color(10, 30), shadow);
    EXPECT_EQ(Surface.Color(15, 31), Back);
    EXPECT_EQ(Surface.Color(13, 32), Back);
    p.IsEnabled = true;

    // The upper spin button reaches one pixel into the lower, so that their frames share a
    // line; the plain look keeps them apart.
    const TqxBarPainter plain(nullptr);
    for (const TqxBarPainter *look : {static_cast<const TqxBarPainter *>(&Painter), &plain}) {
        TRect parts[5];
        look->CalcSpinEditParts(p, parts, TRect{0, 0, 100, 20}, 100);
        ASSERT_GT(parts[epDropDown].Width(), 0);
        EXPECT_EQ(parts[epDropDown].Bottom - parts[epSecondButton].Top, look == &plain ? 0 : 1);
        EXPECT_LT(parts[epText].Right, parts[epDropDown].Left);
    }
}

TEST_F(FlatPainter, AFloatingCaptionsTextRunsFromTheLeftUpToTheMark)
{
    TqxToolbarFrameInfo info;
    info.MarkVisible = true;
    const TRect caption{0, 0, 60, 14};
    info.MarkWindowRect = TRect{40, 1, 52, 13};
    const auto draw = [&](const QString &ACaption, TTestSurface &ASurface) {
        info.Caption = ACaption;
        Painter.DrawFloatingCaption(
            info, ASurface.Dc(), GetSysColorBrush(COLOR_BTNFACE), TRect{0, 0, 60, 30}, caption);
    };
    TTestSurface empty(60, 20, Back);
    TTestSurface text(60, 20, Back);
    draw(QString(), empty);
    draw(QString(40, QLatin1Char('W')), text);
    const auto differs = [&](Integer AFrom, Integer ATo) {
        for (Integer x = AFrom; x < ATo; ++x) {
            for (Integer y = 0; y < 14; ++y) {
                if (empty.Color(x, y) != text.Color(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(differs(2, 40));
    EXPECT_FALSE(differs(0, 2));
    EXPECT_FALSE(differs(40, 60));
}

TEST_F(FlatPainter, MenuItemPartsKeepTheItemsFramePixels)
{
    TqxBarItemControlDrawParams &p = Params();
    const TRect item{0, 10, 100, 32};
    // The text rectangle leaves the frame's top, right and bottom pixels.
    const TRect text = Painter.GetMenuItemTextRect(p, item);
    EXPECT_EQ(text.Top, 11);
    EXPECT_EQ(text.Right, 99);
    EXPECT_EQ(text.Bottom, 31);
    // The group line lies in the strip right above the item, as high as a menu separator.
    const TRect line = Painter.GetBeginGroupSeparatorRect(TqxSubMenuPaintInfo{}, nullptr, item);
    EXPECT_EQ(line, (TRect{0, 10 - Painter.GetMenuSeparatorHeight(), 100, 10}));

    // A quick-customization check box keeps its frame: the rectangle inside it is returned.
    Integer right = 0;
    TRect check{2, 2, 60, 18};
    Painter.CalcQuickCustCheckRect(LiveControl, Surface.Dc(), true, right, check);
    EXPECT_EQ(check, (TRect{3, 3, 17, 17}));
    EXPECT_EQ(right, 18);

    // The menu bar's sub items keep an 8-pixel text indent; others do not. (Asked before the
    // menu bar is made: making a bar lays the manager's bars out again and renews their controls.)
    EXPECT_NE(Painter.GetSubItemArrowWidth(LiveControl), 8);
    TqxBar *mainMenu = AddBar(QStringLiteral("Menu"));
    mainMenu->SetIsMainMenu(true);
    mainMenu->ItemLinks()->AddItem(AddItem<TqxBarSubItem>(QStringLiteral("File")));
    mainMenu->Show();
    TqxBarItemControl *file = mainMenu->ItemLinks()->Links(0)->Control();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Painter.GetSubItemArrowWidth(file), 8);
}

TEST_F(FlatPainter, ASelectedMenuEditIsFramedAndItsFrameStaysAsDrawn)
{
    TqxBarItemControlDrawParams &p = Params();
    p.PaintKind = ptMenu;
    p.IsDrawnSelected = true;
    EXPECT_TRUE(Painter.IsEditIconHighlighted(p));
    const TRect box{10, 10, 40, 30};
    SaveDC(Surface.Dc());
    Painter.DrawEditSelection(p, box);
    FillRect(Surface.Dc(), &box, GetSysColorBrush(COLOR_WINDOW));
    RestoreDC(Surface.Dc(), -1);
    EXPECT_EQ(Surface.Color(10, 20), ColorToRGB(clHighlight));
    EXPECT_EQ(Surface.Color(25, 10), ColorToRGB(clHighlight));
    EXPECT_EQ(Surface.Color(25, 20), GetSysColor(COLOR_WINDOW));
    p.IsDrawnSelected = false;
    p.PaintKind = ptHorz;
    EXPECT_FALSE(Painter.IsEditIconHighlighted(p));
}

TEST_F(FlatPainter, OnABlackFaceTheSelectionIsFramedInTheHighlightTextColour)
{
    const struct
    {
        const char *Face;
        bool Black;
        COLORREF Frame;
    } cases[] = {
        {"classic face", false, GetSysColor(COLOR_HIGHLIGHT)},
        {"black face", true, GetSysColor(COLOR_HIGHLIGHTTEXT)},
    };
    TEditedSystemColorTable blackFace{{COLOR_BTNFACE, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Face);
        std::optional<TServiceScope<ISystemColorTable>> scope;
        if (c.Black) {
            scope.emplace(SetSystemColorTable, blackFace);
        }
        ASSERT_EQ(IsButtonFaceBlack(), c.Black);
        Surface.Fill(Back);
        Painter.FrameSelectedRect(Surface.Dc(), TRect{2, 2, 20, 12});
        EXPECT_EQ(Surface.Color(2, 6), c.Frame);
        EXPECT_EQ(Surface.Color(10, 2), c.Frame);
        EXPECT_EQ(Surface.Color(10, 6), Back) << "a frame only";
    }
}

TEST_F(FlatPainter, AFloatingCaptionKeepsTheInactiveColourWhenItsWindowIsActive)
{
    TqxBarPainter plain(nullptr);
    ASSERT_NE(plain.GetFloatingCaptionColor(true), plain.GetFloatingCaptionColor(false));
    EXPECT_EQ(Painter.GetFloatingCaptionColor(true), Painter.GetFloatingCaptionColor(false));
    EXPECT_EQ(Painter.GetFloatingCaptionColor(true), plain.GetFloatingCaptionColor(false));
}

} // namespace
