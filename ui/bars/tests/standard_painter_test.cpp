// The classic looks' own drawing: embossed check signs, the raised grip lines of docked
// toolbars (two in the Standard look, one in the Enhanced one), the Enhanced mark's frame by
// state, the floating border, the embossed mark chevron and the floating close button, checked
// pixel by pixel at the fixed system colours (and the check sign once more on a high-contrast
// black face).

#include "ui/bars/painters/standard_painter.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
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
#include <string>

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

TEST_F(StandardPainter, TheMarkChevronIsDrawnInTheTwoEdgeColoursAcrossTheBar)
{
    // The classic chevron is embossed: a highlight stroke with the shadow stroke tucked inside
    // it, pointing along the bar. The Enhanced look keeps the plain text-coloured chevron, at
    // one height whatever the mark's.
    const std::map<COLORREF, char> legend{
        {Back, '.'}, {Highlight(), 'H'}, {Shadow(), 'S'}, {GetSysColor(COLOR_BTNTEXT), 'T'}};
    struct Case
    {
        const char *Name;
        const TqxBarPainter *Painter;
        Integer DockingStyle;
        TRect Area;
        std::string Picture;
        Integer MarkHeight = 30;
    };
    const TqxBarPainter Plain(nullptr);
    // An 11 by 11 picture of the text-coloured chevron pointing right from row ATop.
    const auto chevron = [](Integer ATop) {
        const char *rows[]
            = {".....TT....\n", "......TT...\n", ".......TT..\n", "......TT...\n", ".....TT....\n"};
        std::string picture;
        for (Integer y = 0; y < 11; ++y) {
            picture += y >= ATop && y < ATop + 5 ? rows[y - ATop] : "...........\n";
        }
        return picture;
    };
    const Case cases[] = {
        {"Standard, docked at the top",
         &Standard,
         qxDockTop,
         TRect{0, 0, 11, 10},
         "...........\n"
         "....HS.....\n"
         ".....HS....\n"
         "......HS...\n"
         ".......SH..\n"
         "......SH...\n"
         ".....SH....\n"
         ".....H.....\n"
         "...........\n"
         "...........\n"},
        {"Standard, docked at the left of a 22 pixel wide window",
         &Standard,
         qxDockLeft,
         TRect{12, 2, 22, 11},
         "..........\n"
         "..........\n"
         "..........\n"
         "..SH...SH.\n"
         "...SH.SH..\n"
         "....SHH...\n"
         ".....S....\n"
         "..........\n"
         "..........\n"},
        {"Enhanced, docked at the top", &Enhanced, qxDockTop, TRect{}, ""},
        // The plain look's chevron points along the bar, one row higher on a short mark.
        {"plain, docked at the top", &Plain, qxDockTop, TRect{0, 0, 11, 11}, chevron(4)},
        {"plain, docked at the top of a short mark",
         &Plain,
         qxDockTop,
         TRect{0, 0, 11, 11},
         chevron(3),
         16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface.Fill(Back);
        TqxToolbarFrameInfo info = Docked(c.DockingStyle);
        info.ClientSize = TSize{22, 30};
        c.Painter->DrawMarkChevron(info, Surface.Dc(), 5, TRect{0, 0, 22, c.MarkHeight});
        const TRect ink = Surface.InkBounds(Back);
        if (c.Picture.empty()) {
            const std::string drawn = Surface.Picture(ink, legend);
            EXPECT_NE(drawn.find('T'), std::string::npos) << drawn;
            EXPECT_EQ(drawn.find_first_not_of(".T\n"), std::string::npos) << drawn;
            continue;
        }
        EXPECT_EQ(Surface.Picture(c.Area, legend), c.Picture);
        // Nothing is drawn outside the chevron.
        EXPECT_EQ(ink, Surface.InkBounds(c.Area, Back));
    }
}

TEST_F(StandardPainter, TheFloatingCloseButtonIsACaptionButtonInACaptionColouredFrame)
{
    // Hot (1) draws the button up, pressed (2) pushed in; both inside a one-pixel ring in the
    // active caption colour.
    const TRect button{2, 2, 18, 16};
    TRect inner{3, 3, 17, 15};
    const COLORREF caption = ColorToRGB(Standard.GetFloatingCaptionColor(true));
    ASSERT_NE(caption, Back);
    const auto innerPixels = [&](const TTestSurface &ASurface) {
        std::string out;
        for (Integer y = inner.Top; y < inner.Bottom; ++y) {
            for (Integer x = inner.Left; x < inner.Right; ++x) {
                out += std::to_string(ASurface.Color(x, y)) + ' ';
            }
            out += '\n';
        }
        return out;
    };
    std::string drawnByState[3];
    for (Integer state : {1, 2}) {
        SCOPED_TRACE(state);
        TTestSurface expected{60, 40, Back};
        DrawFrameControl(
            expected.Dc(), &inner, DFC_CAPTION, DFCS_CAPTIONCLOSE | (state == 2 ? DFCS_PUSHED : 0));
        Surface.Fill(Back);
        TqxToolbarFrameInfo info = Docked(qxDockFloating);
        info.Active = true;
        info.CloseButtonState = state;
        Standard.DrawCloseButton(info, Surface.Dc(), button);
        for (const TPoint p : {TPoint{2, 2}, TPoint{17, 15}, TPoint{10, 2}, TPoint{2, 9}}) {
            EXPECT_EQ(Surface.Color(p.X, p.Y), caption) << p.X << "," << p.Y;
        }
        EXPECT_EQ(Surface.Color(1, 1), Back);
        EXPECT_EQ(Surface.Color(18, 16), Back);
        drawnByState[state] = innerPixels(Surface);
        EXPECT_EQ(drawnByState[state], innerPixels(expected));
    }
    EXPECT_NE(drawnByState[1], drawnByState[2]) << "hot and pressed must look different";
}

} // namespace
