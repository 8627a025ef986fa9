// The Office 2003 look's menu parts and frame metrics, read on the main window's own menus and
// toolbars: the expand button's picture, the detach caption's place, edit and progress items
// against the menu band, separator captions on the band colour, the docked frame repainted
// with the mark; the menu border open toward its owner and the mark painted into the frame.

#include "main_window_fixture.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/common/graphics/office11_colors.h"

#include <vector>

namespace {

constexpr COLORREF Back = RGB(255, 0, 255);

class Office11MenuParts : public TMainWindowFixture
{
protected:
    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    }

    static COLORREF BrushColour(HBRUSH ABrush)
    {
        LOGBRUSH info{};
        GetObject(ABrush, &info);
        return info.lbColor;
    }

    TqxBarOffice11Painter Painter{nullptr};
    TTestSurface Surface{40, 20, Back};
};

TEST_F(Office11MenuParts, TheDetachCaptionsDotsStayPutWhenTheCaptionTurnsHot)
{
    const COLORREF dark = ColorToRGB(Office11Colors().Office11GripDarkColor);
    const auto dots = [&](bool AHot) {
        TqxSubMenuPaintInfo menu;
        menu.DetachCaptionHot = AHot;
        Surface.Fill(Back);
        Painter.DrawDetachCaption(menu, Surface.Dc(), TRect{0, 4, 40, 15});
        // Inside the hot frame: only the dots can take the dark colour there.
        std::vector<TPoint> points;
        for (Integer y = 5; y < 14; ++y) {
            for (Integer x = 1; x < 39; ++x) {
                if (Surface.Color(x, y) == dark) {
                    points.push_back(TPoint{x, y});
                }
            }
        }
        return points;
    };
    const std::vector<TPoint> idle = dots(false);
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(dots(true), idle);
    // The dots sit in the middle half of the caption's width, in a rectangle two pixels in from
    // its top and bottom.
    EXPECT_EQ(idle.front().Y, 7);
    EXPECT_GE(idle.front().X, 10);
    EXPECT_LT(idle.back().X, 30);
}

TEST_F(Office11MenuParts, TheExpandButtonShowsTheLooksPictureAndIsAsHighAsItWithAPixelEachSide)
{
    TBitmap *picture = Office11Resources().SubMenuExpandBitmap;
    ASSERT_NE(picture, nullptr);
    TCanvas canvas;
    canvas.SetHandle(Surface.Dc());
    Integer markSize = 0;
    Integer arrowWidth = 0;
    Painter.CalcMenuItemMetrics(&canvas, 13, markSize, arrowWidth);
    canvas.SetHandle(nullptr);
    EXPECT_EQ(markSize, picture->Height() + 2);

    // Drawn centred in a square of the button's height less two: every coloured pixel of the
    // picture lands, its transparent ones leave the background.
    const TRect button{0, 0, 40, markSize};
    Painter.DrawExpandButtonGlyph(TqxSubMenuPaintInfo{}, Surface.Dc(), false, button);
    const Integer side = markSize - 2;
    const Integer left = (40 - side) / 2 + (side - picture->Width()) / 2;
    const Integer top = 1 + (side - picture->Height()) / 2;
    Integer coloured = 0;
    for (Integer y = 0; y < picture->Height(); ++y) {
        for (Integer x = 0; x < picture->Width(); ++x) {
            const COLORREF source = ColorToRGB(picture->Canvas()->Pixels(x, y));
            const COLORREF drawn = Surface.Color(left + x, top + y);
            if (source == COLORREF(ColorToRGB(clFuchsia))) {
                EXPECT_EQ(drawn, Back) << x << "," << y;
            } else {
                ++coloured;
                EXPECT_EQ(drawn, source) << x << "," << y;
            }
        }
    }
    EXPECT_GT(coloured, 8);
    EXPECT_EQ(Surface.Color(2, 4), Back);
}

TEST_F(Office11MenuParts, TheBandIsTheMenusTextLineWideWithTheLooksTwoPixelsTwice)
{
    // The row item height is the text line as the look adjusts it (whatever the glyph size);
    // the band takes it through the adjustment once more.
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const Integer text = menu->TextSize();
    ASSERT_LT(text + 2, Painter.GetButtonSizeForGlyph(Manager->GetGlyphSize()).cy + 2);
    EXPECT_EQ(menu->BarItemHeight(), text + 2);
    const Integer band = text + 4;
    const TRect item = menu->ItemLinks()->Links(0)->ItemRect();
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(menu->Handle());
    const Integer y = (item.Top + item.Bottom) / 2;
    const COLORREF inside = GetPixel(dc, band - 1, y);
    const COLORREF outside = GetPixel(dc, band, y);
    ReleaseDC(menu->Handle(), dc);
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    EXPECT_NE(inside, ColorToRGB(c.Office11MenuColor));
    EXPECT_EQ(outside, ColorToRGB(c.Office11MenuColor));
}

TEST_F(Office11MenuParts, RightOfTheBandAMenuTakesTheBrushItIsGiven)
{
    // An application menu hands its light brush; a plain menu its own menu brush.
    TqxSubMenuPaintInfo menu;
    menu.BarSize = 0;
    menu.IconColumnWidth = 10;
    HBRUSH lime = CreateSolidBrush(RGB(0, 255, 0));
    Surface.Fill(Back);
    TCanvas canvas;
    canvas.SetHandle(Surface.Dc());
    Painter.FillSubMenuBackground(menu, &canvas, clNone, lime, TRect{0, 0, 40, 20});
    canvas.SetHandle(nullptr);
    EXPECT_EQ(Surface.Color(35, 10), RGB(0, 255, 0));
    EXPECT_NE(Surface.Color(2, 10), RGB(0, 255, 0)) << "the band keeps its gradient";
    DeleteObject(lime);
}

TEST_F(Office11MenuParts, AMenusBorderOpensTowardItsOwnerAndRingsItsDetachCaption)
{
    const COLORREF border = ColorToRGB(Office11Colors().Office11BorderColor);
    const COLORREF menuColour = ColorToRGB(Office11Colors().Office11MenuColor);
    TqxSubMenuPaintInfo menu;
    menu.OwnerEdgeRect = TRect{6, 0, 20, 1};
    menu.HasDetachCaption = true;
    menu.DetachCaptionTextHeight = 8;
    menu.DetachCaptionRect = TRect{3, 4, 37, 12};
    Surface.Fill(Back);
    Painter.DrawSubMenuBorder(menu, Surface.Dc(), TRect{0, 0, 40, 20});
    // The frame, open where the owner item joins it.
    EXPECT_EQ(Surface.Color(0, 10), border);
    EXPECT_EQ(Surface.Color(39, 10), border);
    EXPECT_EQ(Surface.Color(30, 19), border);
    EXPECT_EQ(Surface.Color(30, 0), border);
    EXPECT_EQ(Surface.Color(10, 0), menuColour);
    // Round the caption: a ring one pixel in, its top two rows and its bottom row.
    for (const TPoint p : {TPoint{1, 8},
                           TPoint{38, 8},
                           TPoint{20, 1},
                           TPoint{20, 2},
                           TPoint{20, 3},
                           TPoint{20, 12},
                           TPoint{20, 13}}) {
        EXPECT_EQ(Surface.Color(p.X, p.Y), menuColour) << p.X << "," << p.Y;
    }

    // The main window's File menu, opened below its entry: the top edge opens under the entry.
    TqxBarSubMenuControl *file = OpenFile();
    ASSERT_NE(file, nullptr);
    const TRect edge = file->GetOwnerEdgeRect(false);
    ASSERT_FALSE(edge.IsEmpty());
    RedrawWindow(file->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    HDC dc = GetWindowDC(file->Handle());
    const COLORREF open = GetPixel(dc, (edge.Left + edge.Right) / 2, edge.Top);
    const COLORREF closed = GetPixel(dc, edge.Right + 4, edge.Top);
    ReleaseDC(file->Handle(), dc);
    EXPECT_EQ(open, menuColour);
    EXPECT_EQ(closed, border);
}

TEST_F(Office11MenuParts, AToolbarsMarkPaintsIntoTheFrameAtItsRoundedEnd)
{
    // Against the flat look's rectangle for the same toolbar, docked along the top, at a side
    // and floating.
    const TqxBarFlatPainter flat(nullptr);
    struct TCase
    {
        const char *Where;
        TqxBarDockingStyle Style;
        TRect Grow; // left, top, right and bottom moved by
    } const cases[] = {
        {"along the top", dsTop, {0, -1, 2, 1}},
        {"at a side", dsLeft, {-1, 0, 1, 2}},
        {"floating", dsNone, {0, 0, 0, 0}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Where);
        EffectBar->SetDockingStyle(c.Style);
        const TqxToolbarFrameInfo info = MakeToolbarFrameInfo(EffectBar->Control());
        const TRect plain = flat.GetMarkPaintRect(info);
        ASSERT_EQ(plain.IsEmpty(), c.Style == dsNone)
            << "a floating toolbar's mark is its caption's";
        EXPECT_EQ(Painter.GetMarkPaintRect(info),
                  (TRect{plain.Left + c.Grow.Left,
                         plain.Top + c.Grow.Top,
                         plain.Right + c.Grow.Right,
                         plain.Bottom + c.Grow.Bottom}));
    }
}

TEST_F(Office11MenuParts, TheDetachCaptionLiesTwoPixelsInAndFourDown)
{
    File->Detachable = true;
    File->SetDetachingBar(2);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->HasDetachCaption());
    const TRect caption = menu->GetDetachCaptionRect();
    EXPECT_EQ(caption.Left, 2);
    EXPECT_EQ(caption.Top, 4);
    EXPECT_EQ(caption.Right, menu->ClientWidth() - 2);
    EXPECT_EQ(caption.Height(), menu->GetDetachCaptionTextHeight());
    // The caption area (text height + 5) still holds it with a pixel to spare.
    EXPECT_EQ(menu->GetDetachCaptionAreaHeight() - caption.Bottom, 1);
}

TEST_F(Office11MenuParts, EditsAndProgressBarsInMenusKeepClearOfTheBand)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    TqxBarItemControl *control = menu->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    params.PaintKind = ptMenu;
    const Integer glyph = Manager->GetGlyphSize();
    ASSERT_GT(menu->BarItemHeight(), glyph);

    // The icon of a menu edit sits at the right of the glyph column.
    EXPECT_EQ(Painter.GetMenuEditMargins(params), (TRect{menu->BarItemHeight() - glyph, 0, 0, 0}));
    // A caption without icon starts where the menu's item texts start.
    EXPECT_EQ(Painter.GetToolbarEditCaptionIndent(params),
              Painter.GetMenuItemTextRect(params, TRect{0, 0, 100, 20}).Left);

    // A progress bar without icon leaves the band (side bar, icon column and two) free.
    const TqxSubMenuPaintInfo info = menu->MakePaintInfo();
    struct Case
    {
        Integer PaintKind;
        Byte ContentParts;
        Integer Extra;
    };
    for (const Case &c : {Case{ptMenu, 2, info.BarSize + info.IconColumnWidth + 2},
                          Case{ptMenu, 3, 0},
                          Case{ptHorz, 2, 0}}) {
        params.PaintKind = c.PaintKind;
        params.ContentParts = c.ContentParts;
        EXPECT_EQ(Painter.GetProgressExtraWidth(params), c.Extra)
            << c.PaintKind << " " << Integer(c.ContentParts);
    }
    params.PaintKind = ptMenu;

    // An item's picture of another size takes its own width from the column.
    TBitmap *picture = menu->ItemLinks()->Links(0)->Item()->Glyph();
    picture->SetSize(glyph + 6, glyph + 6);
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect(TRect{0, 0, glyph + 6, glyph + 6});
    TqxBarItemControl *pictured = menu->ItemLinks()->Links(0)->Control();
    ASSERT_NE(pictured, nullptr);
    pictured->DrawParams()->PaintKind = ptMenu;
    EXPECT_EQ(Painter.GetMenuEditMargins(*pictured->DrawParams()),
              (TRect{menu->BarItemHeight() - glyph - 6, 0, 0, 0}));
}

TEST_F(Office11MenuParts, ASeparatorCaptionLiesOnTheBandsSecondColour)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    TqxBarItemControl *control = menu->ItemLinks()->Links(0)->Control();
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    TCanvas canvas;
    canvas.SetHandle(Surface.Dc());
    params.TargetCanvas = &canvas;
    params.PaintKind = ptMenu;
    params.CaptionText = QStringLiteral("Group");
    params.ContentParts = 2;
    const TColor own = params.ViewParams.Color;
    Painter.DrawSeparatorCaption(params, TqxBarStaticLikeControlDrawParams{}, TRect{0, 0, 40, 20});
    params.TargetCanvas = nullptr;
    canvas.SetHandle(nullptr);
    EXPECT_EQ(Surface.Color(39, 0), ColorToRGB(GetBarOffice11Colors().Office11MenuBandColor2));
    EXPECT_EQ(Surface.Color(39, 19), ColorToRGB(GetBarOffice11Colors().Office11MenuBandColor2));
    // The item keeps its own colour afterwards.
    EXPECT_EQ(params.ViewParams.Color, own);
}

TEST_F(Office11MenuParts, ToolbarFramesTakeTheirBarsMarginsAndRepaintWithTheMark)
{
    struct Case
    {
        TqxBar *Bar;
        TRect Widths;
    };
    for (const Case &c : {Case{MainMenu, TRect{0, 2, 0, 2}}, Case{EffectBar, TRect{2, 2, 2, 2}}}) {
        ASSERT_NE(c.Bar->Control(), nullptr);
        EXPECT_EQ(Painter.GetDockedBorderWidths(c.Bar->Control()), c.Widths)
            << c.Bar->Caption().toStdString();
    }
    // The owner edge takes the control colour.
    EXPECT_EQ(BrushColour(Painter.GetBarOwnerBrush(Manager)),
              ColorToRGB(GetBarOffice11Colors().Office11ControlColor));

    // The mark's rounded end lies in the frame: invalidating the mark repaints the frame too.
    TCustomqxBarControl *toolbar = EffectBar->Control();
    Integer framePaints = 0;
    const TWndMethod saved = toolbar->WindowProc();
    toolbar->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == WM_NCPAINT) {
            ++framePaints;
        }
        saved(Message);
    });
    Painter.InvalidateMark(MakeToolbarFrameInfo(toolbar));
    toolbar->SetWindowProc(saved);
    EXPECT_GE(framePaints, 1);
}

TEST_F(Office11MenuParts, ASplitButtonsArrowPartJoinsTheGradientIdleAndTheSelectionFrameHot)
{
    auto *split = new TqxBarButton(Form.get());
    split->SetCaption(QStringLiteral("Split"));
    split->SetButtonStyle(bsDropDown);
    split->SetDropDownMenu(Popup);
    EffectBar->ItemLinks()->AddItem(split);
    TqxBarItemLink *link = EffectBar->ItemLinks()->Links(EffectBar->ItemLinks()->Count() - 1);
    auto *control = dynamic_cast<TqxBarButtonControl *>(link->Control());
    ASSERT_NE(control, nullptr);
    HWND window = EffectBar->Control()->Handle();
    const TRect item = link->ItemRect();
    const Integer middle = (item.Top + item.Bottom) / 2;
    const auto pixel = [&](Integer X, Integer Y) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const QImage image = framework_bridge::WindowBackBuffer(window);
        TRect bounds;
        GetWindowRect(window, &bounds);
        const TPoint client = EffectBar->Control()->ClientToScreen(TPoint{});
        const QRgb p = image.pixel(client.X - bounds.Left + X, client.Y - bounds.Top + Y);
        return COLORREF(RGB(qRed(p), qGreen(p), qBlue(p)));
    };
    // Idle, the toolbar's gradient runs on under the arrow part's frame: its right column
    // shows the same colour as the bar beside the button.
    EXPECT_EQ(pixel(item.Right - 1, middle), pixel(item.Right + 1, middle));
    EXPECT_NE(pixel(item.Right - 1, middle), ColorToRGB(GetBarOffice11Colors().Office11MenuColor));

    // Hot, the part is framed in the selection colour like its button.
    SimulateMouse(window, WM_MOUSEMOVE, TPoint{item.Left + 3, middle});
    ASSERT_TRUE(control->GetDrawSelected());
    EXPECT_EQ(pixel(item.Right - 1, middle),
              ColorToRGB(GetBarOffice11Colors().Office11SelectedBorderColor));
}

} // namespace
