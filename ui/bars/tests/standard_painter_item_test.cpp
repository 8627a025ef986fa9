// The classic looks' items and menus: edit frames and margins, the arrow part of split buttons,
// combo buttons, menu item backgrounds, the recent-group frame of menus, the floating mark and
// the flat close button, checked pixel by pixel at the fixed system colours.

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/tests/bar_painter_test_support.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

namespace {

constexpr COLORREF Back = RGB(255, 0, 255);
constexpr COLORREF Green = RGB(0, 128, 0);

/// Exposes the caption button drawing, whose flat form a toolbar window without child window
/// buttons cannot reach yet.
class TOpenStandardPainter : public TqxBarStandardPainter
{
public:
    using TqxBarStandardPainter::DrawFrameCaptionButton;
    using TqxBarStandardPainter::TqxBarStandardPainter;
};

class StandardItems : public TBarFixture
{
protected:
    StandardItems() { Canvas.SetHandle(Surface.Dc()); }
    ~StandardItems() override
    {
        Canvas.SetHandle(nullptr);
        DeleteObject(GreenBrush);
    }

    /// Params of an enabled item on the surface, without a control.
    void Prepare(TqxBarItemControlDrawParams &AParams)
    {
        AParams.TargetCanvas = &Canvas;
        AParams.IsEnabled = true;
    }

    /// An image-less button of a shown toolbar.
    TqxBarItemControl *LiveControl()
    {
        Form->Show();
        TqxBar *bar = AddBar(QStringLiteral("Live"));
        bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Item")));
        bar->Show();
        LiveWindow = bar->Control();
        TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
        EXPECT_NE(control, nullptr);
        return control;
    }

    COLORREF Highlight() const { return GetSysColor(COLOR_BTNHIGHLIGHT); }
    COLORREF Shadow() const { return GetSysColor(COLOR_BTNSHADOW); }
    COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }
    COLORREF Selection() const { return GetSysColor(COLOR_HIGHLIGHT); }

    TOpenStandardPainter Standard{nullptr};
    TqxBarEnhancedPainter Enhanced{nullptr};
    TTestSurface Surface{80, 50, Back};
    TCanvas Canvas;
    HBRUSH GreenBrush = CreateSolidBrush(Green);
    TCustomqxBarControl *LiveWindow = nullptr;
};

TEST_F(StandardItems, EditTextSitsOnTheFrameAndKeepsTwoPixelsBelow)
{
    for (const TqxBarStandardPainter *painter :
         {static_cast<const TqxBarStandardPainter *>(&Standard),
          static_cast<const TqxBarStandardPainter *>(&Enhanced)}) {
        Integer top = -1;
        Integer bottom = -1;
        painter->GetEditVerticalMargins(top, bottom);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bottom, 2);
        // The 2-pixel borders and the frame offsets 1 above and below around the text: the
        // margins 0 and 2 lie inside the offsets.
        EXPECT_EQ(painter->GetEditHeight(10), 16);
        TRect text{0, 0, 50, 20};
        TqxBarItemControlDrawParams params;
        painter->CalcEditTextRect(params, text);
        EXPECT_EQ(text, (TRect{2, 0, 48, 18}));
    }
}

TEST_F(StandardItems, AnEditBoxSinksWhenHotAndTakesTwoRingsOfItsItem)
{
    // The classic looks frame an edit box as the plain look does: two rings, sunken when hot,
    // the inner one in the bar's brush when hot and in the highlight when disabled.
    Form->Show();
    auto *edit = AddItem<TqxBarEdit>(QStringLiteral("Find"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(edit);
    bar->Show();
    TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    struct Case
    {
        const char *Name;
        bool Selected, Enabled;
        COLORREF TopLeft, BottomRight, Inner;
    };
    const Case cases[] = {
        {"plain", false, true, Face(), Face(), Face()},
        {"hot", true, true, Shadow(), Highlight(), Face()},
        {"disabled", false, false, Face(), Face(), Highlight()},
    };
    for (const TqxBarStandardPainter *painter :
         {static_cast<const TqxBarStandardPainter *>(&Standard),
          static_cast<const TqxBarStandardPainter *>(&Enhanced)}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            Surface.Fill(Back);
            TqxBarItemControlDrawParams &params = *control->DrawParams();
            Prepare(params);
            params.IsDrawnSelected = c.Selected;
            params.IsEnabled = c.Enabled;
            TRect rect{10, 10, 60, 30};
            painter->DrawEditBoxFrame(params, rect);
            EXPECT_EQ(rect, (TRect{12, 12, 58, 28}));
            EXPECT_EQ(Surface.Color(10, 10), c.TopLeft);
            EXPECT_EQ(Surface.Color(59, 29), c.BottomRight);
            EXPECT_EQ(Surface.Color(11, 20), c.Inner);
            // The text area is left to the field.
            EXPECT_EQ(Surface.Color(12, 12), Back);
        }
    }
    control->DrawParams()->TargetCanvas = nullptr;
}

TEST_F(StandardItems, TheArrowPartOfASplitButton)
{
    struct Case
    {
        const char *Name;
        Integer PaintKind;
        bool Selected, DroppedDown;
        COLORREF Left, TopLeft;
    };
    const Case cases[] = {
        {"hot", ptHorz, true, false, Back, Highlight()},
        {"dropped down", ptHorz, true, true, Back, Shadow()},
        {"plain on a toolbar", ptHorz, false, false, Back, Green},
        // In a menu an etched line parts the arrow from the item.
        {"plain in a menu", ptMenu, false, false, Shadow(), Highlight()},
    };
    const TRect arrow{30, 10, 42, 30};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(Back);
        TqxBarItemControlDrawParams params;
        Prepare(params);
        params.PaintKind = c.PaintKind;
        params.IsDrawnSelected = c.Selected;
        params.IsDroppedDown = c.DroppedDown;
        Standard.DrawButtonArrowBackground(params, arrow, GreenBrush);
        EXPECT_EQ(Surface.Color(29, 20), c.Left);
        EXPECT_EQ(Surface.Color(30, 10), c.TopLeft);
        EXPECT_EQ(Surface.Color(36, 20), Green);
    }
}

TEST_F(StandardItems, ACombosButtonFace)
{
    struct Case
    {
        const char *Name;
        bool Enabled, Selected, DroppedDown;
        COLORREF TopLeft, BottomRight;
    };
    const Case cases[] = {
        {"hot", true, true, false, Highlight(), Shadow()},
        {"dropped down", true, true, true, Shadow(), Highlight()},
        {"disabled and hot", false, true, false, Face(), Face()},
        {"plain", true, false, false, Face(), Face()},
    };
    const TRect button{40, 10, 52, 30};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(Back);
        TqxBarItemControlDrawParams params;
        Prepare(params);
        params.IsEnabled = c.Enabled;
        params.IsDrawnSelected = c.Selected;
        params.IsDroppedDown = c.DroppedDown;
        Standard.DrawComboButtonFace(params, button, GreenBrush);
        EXPECT_EQ(Surface.Color(40, 10), c.TopLeft);
        EXPECT_EQ(Surface.Color(51, 29), c.BottomRight);
        // The column left of the button joins it to the text part; the face fills the inside
        // and leaves a sunken edge whole.
        EXPECT_EQ(Surface.Color(39, 20), Face());
        EXPECT_EQ(Surface.Color(41, 11), Green);
        EXPECT_EQ(Surface.Color(50, 28), Green);
        EXPECT_EQ(Surface.Color(38, 20), Back);
    }
}

TEST_F(StandardItems, AMenuItemHighlightsItsTextAndTheColumnOfAnImagelessGlyph)
{
    TqxBarItemControl *control = LiveControl();
    ASSERT_NE(control, nullptr);
    struct Case
    {
        const char *Name;
        bool Selected, Down, NonRecent;
        COLORREF Column, Text;
    };
    const Case cases[] = {
        {"hot", true, false, false, Selection(), Selection()},
        {"hot and checked", true, true, false, Face(), Selection()},
        {"rarely used", false, false, true, Face(), Face()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(Back);
        TqxBarButtonLikeControlDrawParams params;
        Prepare(params);
        params.Control = control;
        params.PaintKind = ptMenu;
        params.IsDrawnSelected = c.Selected;
        params.IsDown = c.Down;
        params.IsNonRecent = c.NonRecent;
        const TRect item{2, 10, 78, 30};
        const TRect icon
            = Standard.GetMenuItemIconRect(item, Standard.GetItemGlyphAreaWidth(params));
        ASSERT_GT(icon.Width(), 2);
        Standard.DrawMenuItemBackground(params, item);
        EXPECT_EQ(Surface.Color(icon.Right, 20), c.Column);
        EXPECT_EQ(Surface.Color(icon.Right + 5, 20), c.Text);
        EXPECT_EQ(Surface.Color(77, 29), c.Text);
        // The glyph square is the glyph frame's.
        EXPECT_EQ(Surface.Color(icon.Left + 1, 20), Back);
    }
}

TEST_F(StandardItems, MenusFrameTheirRarelyUsedItems)
{
    TqxBarItemControl *control = LiveControl();
    ASSERT_NE(control, nullptr);
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    TqxSubMenuPaintInfo menu;
    menu.BackgroundBrush = GreenBrush;
    const TRect item{10, 10, 60, 20};

    // A recent item after rarely used ones: a highlight line above it, nothing beside it.
    params.IsNonRecent = false;
    params.StartsRecentChange = true;
    Standard.DrawMenuItemFrame(menu, control, 3, item, Surface.Dc());
    EXPECT_EQ(Surface.Color(9, 9), Highlight());
    EXPECT_EQ(Surface.Color(60, 9), Highlight());
    EXPECT_EQ(Surface.Color(9, 15), Back);

    // The first of a group of rarely used items: a shadow line above, the background beside.
    Surface.Fill(Back);
    params.IsNonRecent = true;
    Standard.DrawMenuItemFrame(menu, control, 3, item, Surface.Dc());
    EXPECT_EQ(Surface.Color(9, 9), Shadow());
    EXPECT_EQ(Surface.Color(9, 15), Green);
    EXPECT_EQ(Surface.Color(60, 15), Green);
    EXPECT_EQ(Surface.Color(61, 15), Green);
    EXPECT_EQ(Surface.Color(30, 15), Back);
    EXPECT_EQ(Surface.Color(8, 15), Back);

    // With a side strip the area starts at the item itself.
    Surface.Fill(Back);
    menu.BarSize = 20;
    Standard.DrawMenuItemFrame(menu, control, 3, item, Surface.Dc());
    EXPECT_EQ(Surface.Color(9, 15), Back);
    EXPECT_EQ(Surface.Color(10, 9), Shadow());

    // The first shown item of the menu: the row above takes the background, with a highlight
    // pixel at its right end one row higher.
    Surface.Fill(Back);
    menu.BarSize = 0;
    params.StartsRecentChange = false;
    Standard.DrawMenuItemFrame(menu, control, 0, item, Surface.Dc());
    EXPECT_EQ(Surface.Color(9, 9), Green);
    EXPECT_EQ(Surface.Color(61, 9), Green);
    EXPECT_EQ(Surface.Color(61, 8), Highlight());

    // The last link of the menu: the background reaches the bottom of the client area.
    Surface.Fill(Back);
    menu.Window = LiveWindow;
    const Integer height = LiveWindow->ClientHeight();
    ASSERT_GT(height, 20);
    const TRect last{10, 5, 60, 12};
    Standard.DrawMenuItemFrame(menu, control, 0, last, Surface.Dc());
    EXPECT_EQ(Surface.Color(30, 12), Green);
    EXPECT_EQ(Surface.Color(30, height - 1), Green);
    EXPECT_EQ(Surface.Color(30, height), Back);
    EXPECT_EQ(Surface.Color(8, height - 1), Highlight());
    params.IsNonRecent = false;
}

TEST_F(StandardItems, ARecentGroupAfterAGroupLineStartsAboveTheLine)
{
    // In a real menu the second entry opens a group: as the first of the recent entries its
    // highlight line goes above the group line's band, not through it.
    TqxBarSubMenuControl *window = bar_painter_tests::ShowGroupedPopup(
        Form.get(), Manager, AddItem(QStringLiteral("Cut")), AddItem(QStringLiteral("Copy")));
    ASSERT_NE(window, nullptr);
    TqxBarItemLink *copy = window->ItemLinks()->Links(1);
    TqxBarItemControl *control = copy->Control();
    ASSERT_NE(control, nullptr);
    Integer index = -1;
    ASSERT_TRUE(window->ViewInfo()->FindSeparatorOfControl(control, index));
    const TRect band = window->ViewInfo()->Separator(index).Bounds;
    const TRect item = copy->ItemRect();
    ASSERT_LT(band.Top, item.Top);
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    params.IsNonRecent = false;
    params.StartsRecentChange = true;
    TTestSurface surface(window->ClientWidth(), window->ClientHeight(), Back);
    const Integer middle = (item.Left + item.Right) / 2;
    Standard.DrawMenuItemFrame(window->MakePaintInfo(), control, 1, item, surface.Dc());
    EXPECT_EQ(surface.Color(middle, band.Top - 1), Highlight());
    EXPECT_EQ(surface.Color(middle, item.Top - 1), Back);
    params.StartsRecentChange = false;
    window->HideAll();
}

TEST_F(StandardItems, TheFloatingMarkIsTheCaptionsLeftEnd)
{
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockFloating;
    info.CaptionRect = TRect{4, 3, 80, 17};
    EXPECT_EQ(Standard.GetMarkRect(info), (TRect{4, 3, 17, 17}));
    info.CaptionRect = TRect{4, 3, 10, 17};
    EXPECT_EQ(Standard.GetMarkRect(info), (TRect{4, 3, 10, 17}));
    info.DockingStyle = qxDockTop;
    info.ClientSize = TSize{100, 24};
    TqxBarPainter plain{nullptr};
    EXPECT_EQ(Standard.GetMarkRect(info), plain.GetMarkRect(info));
}

TEST_F(StandardItems, ADetachCaptionTakesThePlaceOfTheTopBorder)
{
    TqxSubMenuPaintInfo menu;
    EXPECT_EQ(Standard.GetSubMenuBorders(menu), (TRect{2, 2, 2, 2}));
    menu.HasDetachCaption = true;
    EXPECT_EQ(Standard.GetSubMenuBorders(menu), (TRect{2, 0, 2, 2}));
}

TEST_F(StandardItems, AFlatCloseButtonHasAThinEdge)
{
    const TRect button{10, 10, 26, 24};
    Standard.DrawFrameCaptionButton(Surface.Dc(), 2, 0, button, false);
    // The frame control draws inside the button's outer ring only.
    EXPECT_EQ(Surface.Color(10, 10), Back);
    Surface.Fill(Back);
    Standard.DrawFrameCaptionButton(Surface.Dc(), 2, 0, button, true);
    EXPECT_EQ(Surface.Color(10, 10), Highlight());
    EXPECT_EQ(Surface.Color(25, 23), Shadow());
    Surface.Fill(Back);
    Standard.DrawFrameCaptionButton(Surface.Dc(), 2, 4, button, true);
    EXPECT_EQ(Surface.Color(10, 10), Shadow());
    EXPECT_EQ(Surface.Color(25, 23), Highlight());

    // A toolbar window without close or child window buttons keeps the classic button.
    EXPECT_FALSE(Manager->FlatCloseButton());
    Manager->SetFlatCloseButton(true);
    EXPECT_TRUE(Manager->FlatCloseButton());
    LiveControl();
    Surface.Fill(Back);
    Standard.DrawMDIButton(LiveWindow, Surface.Dc(), 2, 0, button);
    EXPECT_EQ(Surface.Color(10, 10), Back);
}

TEST_F(StandardItems, SpinButtonsTakeTheEditButtonFaceRaisedOnlyWhileSelected)
{
    TqxBarItemControl *control = LiveControl();
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    Prepare(params);
    const COLORREF background = COLORREF(ColorToRGB(clBtnFace));
    const TRect button{10, 10, 25, 20};
    struct TCase
    {
        bool Selected;
        Integer Active;
        COLORREF TopLeft, BottomRight;
    } cases[] = {
        {false, -1, background, background},
        {true, -1, Highlight(), Shadow()},
        {true, 3, Shadow(), Highlight()},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        params.IsDrawnSelected = c.Selected;
        TqxBarSpinEditDrawParams spin{TSize{5, 3}, c.Active};
        Standard.DrawSpinButton(params, spin, button, 3);
        EXPECT_EQ(Surface.Color(button.Left, button.Top), c.TopLeft) << c.Selected << c.Active;
        EXPECT_EQ(Surface.Color(button.Right - 1, button.Bottom - 1), c.BottomRight)
            << c.Selected << c.Active;
    }
    params.IsDrawnSelected = false;
    params.TargetCanvas = nullptr;
}

} // namespace
