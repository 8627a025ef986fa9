// The classic looks' own drawing: embossed check signs, the raised grip lines of docked
// toolbars (two in the Standard look, one in the Enhanced one), the Enhanced mark's frame by
// state and the floating border, checked pixel by pixel at the fixed system colours (and the
// check sign once more on a high-contrast black face).

#include "ui/bars/painters/standard_painter.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/office11_colors.h"

#include <optional>

namespace {

constexpr COLORREF Back = RGB(255, 0, 255);

class StandardPainter : public TBarFixture
{
protected:
    static TqxToolbarFrameInfo Docked(Integer AStyle)
    {
        TqxToolbarFrameInfo info;
        info.DockingStyle = AStyle;
        info.ShowsGrip = true;
        return info;
    }

    COLORREF Highlight() const { return GetSysColor(COLOR_BTNHIGHLIGHT); }
    COLORREF Shadow() const { return GetSysColor(COLOR_BTNSHADOW); }
    COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }

    TqxBarStandardPainter Standard{nullptr};
    TqxBarEnhancedPainter Enhanced{nullptr};
    TTestSurface Surface{60, 40, Back};
};

TEST_F(StandardPainter, MetricsOfTheTwoLooks)
{
    EXPECT_TRUE(Standard.IsStandardLook());
    EXPECT_FALSE(Standard.AllowsQuickCustomizing());
    EXPECT_TRUE(Enhanced.AllowsQuickCustomizing());
    EXPECT_EQ(Standard.GetGripAreaSize(nullptr), 2 * 3 + 2 + 1);
    EXPECT_EQ(Enhanced.GetGripAreaSize(nullptr), 3 + 1 + 2);
    EXPECT_EQ(Standard.GetSeparatorIndent(), 2);
    EXPECT_EQ(Enhanced.GetSeparatorIndent(), 12);
    EXPECT_EQ(Standard.GetItemIndent(), 2);
    EXPECT_EQ(Standard.GetFloatingBorderWidth(), 4);
    EXPECT_EQ(Standard.GetEditFrameOffsets(), (TRect{2, 1, 2, 1}));
    EXPECT_FALSE(Standard.IsSmallMarkArea(TRect{0, 0, 10, 10}));
    EXPECT_FALSE(Standard.HasOwnMenuBrush());
    EXPECT_EQ(Standard.GetSubMenuInnerBorder(), 2);
}

TEST_F(StandardPainter, TheCheckSignIsThreeBandsWhenEnabledAndEmbossedWhenDisabled)
{
    Standard.DrawCheckSign(nullptr, Surface.Dc(), 10, 10, 1);
    // Rows start at (X + 1, Y + 2): silver, two black, white; the white strokes close the left
    // end and the right tip.
    EXPECT_EQ(Surface.Color(11, 12), RGB(192, 192, 192));
    EXPECT_EQ(Surface.Color(11, 13), RGB(0, 0, 0));
    EXPECT_EQ(Surface.Color(11, 14), RGB(0, 0, 0));
    EXPECT_EQ(Surface.Color(11, 15), RGB(255, 255, 255));
    EXPECT_EQ(Surface.Color(10, 13), RGB(255, 255, 255));
    EXPECT_EQ(Surface.Color(10, 14), RGB(255, 255, 255));
    EXPECT_EQ(Surface.Color(18, 11), RGB(255, 255, 255));

    Form->Show();
    TqxBarButton *item = AddItem(QStringLiteral("Off"));
    item->SetEnabled(false);
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(item);
    bar->Show();
    TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    Surface.Fill(Back);
    Standard.DrawCheckSign(control, Surface.Dc(), 10, 10, 1);
    // Two shadow rows one row lower, and the highlight strokes below and right of them.
    EXPECT_EQ(Surface.Color(11, 12), Back);
    EXPECT_EQ(Surface.Color(11, 13), Shadow());
    EXPECT_EQ(Surface.Color(11, 14), Shadow());
    EXPECT_EQ(Surface.Color(14, 16), Highlight());
    EXPECT_EQ(Surface.Color(14, 17), Highlight());
}

TEST_F(StandardPainter, OnABlackFaceTheCheckSignsDarkAndLightBandsChangePlaces)
{
    // Under a high-contrast scheme a black middle band would vanish into the face, so the dark
    // and light bands (and the light closing strokes) trade colours; the silver top row stays.
    struct Case
    {
        const char *Face;
        bool Black;
        COLORREF Middle;
        COLORREF Closing;
    };
    const Case cases[] = {
        {"classic face", false, RGB(0, 0, 0), RGB(255, 255, 255)},
        {"black face", true, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    TEditedSystemColorTable blackFace{{COLOR_BTNFACE, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Face);
        std::optional<TServiceScope<ISystemColorTable>> scope;
        if (c.Black) {
            scope.emplace(SetSystemColorTable, blackFace);
        }
        ASSERT_EQ(IsButtonFaceBlack(), c.Black);
        Surface.Fill(Back);
        Standard.DrawCheckSign(nullptr, Surface.Dc(), 10, 10, 1);
        EXPECT_EQ(Surface.Color(11, 12), RGB(192, 192, 192));
        EXPECT_EQ(Surface.Color(11, 13), c.Middle);
        EXPECT_EQ(Surface.Color(11, 14), c.Middle);
        // The last row and the strokes closing the left end and the right tip.
        EXPECT_EQ(Surface.Color(11, 15), c.Closing);
        EXPECT_EQ(Surface.Color(10, 13), c.Closing);
        EXPECT_EQ(Surface.Color(10, 14), c.Closing);
        EXPECT_EQ(Surface.Color(18, 11), c.Closing);
    }
}

TEST_F(StandardPainter, DockedBordersDrawTwoGripLinesOrOne)
{
    const TRect border{0, 0, 40, 26};
    TRect clip;
    Standard.DrawDockedBorder(Docked(qxDockTop), Surface.Dc(), nullptr, border);
    // The border itself: a raised edge.
    EXPECT_EQ(Surface.Color(0, 0), Highlight());
    EXPECT_EQ(Surface.Color(39, 25), Shadow());
    // Lines at x 4..6 and 7..9 inside the border deflated by 2, each with a highlight pixel at
    // its bottom-left corner and the face inside.
    for (Integer left : {4, 7}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Surface.Color(left, 2), Highlight());
        EXPECT_EQ(Surface.Color(left + 2, 12), Shadow());
        EXPECT_EQ(Surface.Color(left + 1, 12), Face());
        EXPECT_EQ(Surface.Color(left, 23), Highlight());
    }
    EXPECT_EQ(Surface.Color(10, 12), Back);

    // The lines stay out of the clip region for what the window paints next.
    EXPECT_EQ(GetClipBox(Surface.Dc(), &clip), COMPLEXREGION);
    SelectClipRgn(Surface.Dc(), nullptr);
    Surface.Fill(Back);
    Enhanced.DrawDockedBorder(Docked(qxDockTop), Surface.Dc(), nullptr, border);
    // One line one pixel clear of the border: x 3..5, y 3..22.
    EXPECT_EQ(Surface.Color(3, 3), Highlight());
    EXPECT_EQ(Surface.Color(5, 12), Shadow());
    EXPECT_EQ(Surface.Color(4, 12), Face());
    EXPECT_EQ(Surface.Color(3, 2), Back);
    EXPECT_EQ(Surface.Color(6, 12), Back);

    // A bar docked at the side has its lines across, from the top.
    SelectClipRgn(Surface.Dc(), nullptr);
    Surface.Fill(Back);
    Standard.DrawDockedBorder(Docked(qxDockLeft), Surface.Dc(), nullptr, TRect{0, 0, 26, 40});
    EXPECT_EQ(Surface.Color(2, 4), Highlight());
    EXPECT_EQ(Surface.Color(12, 6), Shadow());
    EXPECT_EQ(Surface.Color(23, 4), Highlight());
}

TEST_F(StandardPainter, TheEnhancedMarkIsFramedByItsState)
{
    HBRUSH fill = CreateSolidBrush(RGB(0, 128, 0));
    const TRect mark{10, 5, 24, 30};
    struct Case
    {
        Integer State;
        COLORREF TopLeft;
        COLORREF BottomRight;
    };
    const Case cases[] = {
        {0, RGB(0, 128, 0), RGB(0, 128, 0)},
        {1, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)},
        {2, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.State);
        Surface.Fill(Back);
        TqxToolbarFrameInfo info = Docked(qxDockTop);
        info.MarkState = c.State;
        Enhanced.DrawMarkBackground(info, Surface.Dc(), fill, mark);
        EXPECT_EQ(Surface.Color(10, 5), c.TopLeft);
        EXPECT_EQ(Surface.Color(23, 29), c.BottomRight);
        EXPECT_EQ(Surface.Color(16, 16), RGB(0, 128, 0));
        EXPECT_EQ(Surface.Color(9, 5), Back);
    }
    DeleteObject(fill);
}

TEST_F(StandardPainter, TheFloatingBorderIsRaisedWithTheFaceInside)
{
    TRect client{};
    Standard.DrawFloatingBorder(
        Docked(qxDockFloating), Surface.Dc(), nullptr, client, TRect{0, 0, 50, 30});
    EXPECT_EQ(Surface.Color(1, 1), Highlight());
    EXPECT_EQ(Surface.Color(48, 28), Shadow());
    EXPECT_EQ(Surface.Color(2, 10), Face());
    EXPECT_EQ(Surface.Color(3, 10), Face());
    EXPECT_EQ(Surface.Color(4, 10), Back);
}

TEST_F(StandardPainter, AButtonRisesWhenHotAndSinksWhenDownOrPressed)
{
    struct Case
    {
        const char *Name;
        Integer PaintKind;
        bool NoImage, Selected, Down, Pressed;
        COLORREF TopLeft;
    };
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const Case cases[] = {
        {"hot", ptHorz, false, true, false, false, highlight},
        {"hot and pressed", ptHorz, false, true, false, true, shadow},
        {"down", ptHorz, false, false, true, false, shadow},
        {"hot menu entry with an image", ptMenu, false, true, false, false, highlight},
        {"hot menu entry without one", ptMenu, true, true, false, false, Back},
        {"plain", ptHorz, false, false, false, false, Back},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(Back);
        Standard.DrawGlyphFrame(
            nullptr,
            Surface.Dc(),
            nullptr,
            false,
            TRect{5, 5, 25, 25},
            c.PaintKind,
            {.NoImage = c.NoImage, .Selected = c.Selected, .Down = c.Down, .Pressed = c.Pressed});
        EXPECT_EQ(Surface.Color(5, 5), c.TopLeft);
        EXPECT_EQ(Surface.Color(15, 15), Back);
    }
}

TEST_F(StandardPainter, AGlyphSquareTakesTheHighlightOnlyForAnUncheckedEntryWithoutAnImage)
{
    Manager->SetStyle(bmsStandard);
    Form->Show();
    TqxBarButton *button = AddItem(QStringLiteral("Bold"));
    TqxBar *bar = AddBar(QStringLiteral("Live"));
    bar->ItemLinks()->AddItem(button);
    bar->Show();
    TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    TCustomqxBarControl *window = control->BarControl();
    const HBRUSH own = control->GetBackgroundBrush();
    const HBRUSH highlight = Standard.GetHighlightBrush(window);
    ASSERT_NE(highlight, own);

    struct Case
    {
        const char *Name;
        bool Enabled;
        Integer PaintKind;
        bool NoImage, Selected, Down;
        HBRUSH Expected;
    };
    const Case cases[] = {
        {"checked and selected", true, ptMenu, true, true, true, Standard.GetSelectedBrush(window)},
        {"checked", true, ptMenu, true, false, true, Standard.GetLightBrush(window)},
        {"selected menu entry without an image", true, ptMenu, true, true, false, highlight},
        {"disabled one", false, ptMenu, true, true, false, highlight},
        {"disabled and checked one", false, ptMenu, true, true, true, own},
        {"selected menu entry with an image", true, ptMenu, false, true, false, own},
        {"selected toolbar button without an image", true, ptHorz, true, true, false, own},
        {"disabled and checked on a toolbar", false, ptHorz, false, false, true, own},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        button->SetEnabled(c.Enabled);
        ASSERT_EQ(bar->ItemLinks()->Links(0)->Control(), control);
        EXPECT_EQ(Standard.GetGlyphBackgroundBrush(
                      control,
                      c.PaintKind,
                      {.NoImage = c.NoImage, .Selected = c.Selected, .Down = c.Down}),
                  c.Expected);
    }
}

} // namespace
