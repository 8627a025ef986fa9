/*
 * Checks what the XP look's painter draws for frames and backgrounds: dock rows, the dock
 * background, floating toolbars, a menu's detach caption, progress bars and date buttons. A test
 * calls the painter on a small grey surface, then reads back single pixels or the list of parts
 * that the recording theme was asked for. The theme library is shared state outside the painter,
 * so the fixture installs it before the test body and removes it afterwards. Two tests do without
 * the fixture because they judge by pixels alone.
 */
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/xp_painter.h"

#include <gtest/gtest.h>

namespace {

/// The recording theme installed for a test; the stand-in (no parts) comes back after it.
class XPPainterFrame : public testing::Test
{
protected:
    // Members are constructed before this body runs, so the library receives a finished object.
    XPPainterFrame() { SetVisualStylesLibrary(&Themes); }
    // Themes is still alive while this body runs, so the library lets go of it before it is
    // destroyed. Measuring comes last so that the metrics are taken without the recording theme.
    ~XPPainterFrame() override
    {
        SetVisualStylesEnabled(true);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }
    // Takes the theme away in the middle of a test. The painter made before it stays in use, so
    // its later calls have to notice the change, and what Themes has recorded can still be read.
    static void WithoutTheme() { SetVisualStylesLibrary(nullptr); }

    TRecordingThemes Themes;
};

// A pixel that still has this colour counts as not painted. Its three colour bytes are equal, so
// their order does not matter.
const COLORREF Ground = 0x808080;

COLORREF Sys(Integer AIndex)
{
    return GetSysColor(AIndex);
}

using Row = TqxBarXPPainter::TDockRow;
using RowBar = TqxBarXPPainter::TDockRowBar;

// Rectangles exclude their right and bottom edges, so a row from 0 to 10 has its last line at 9
// and the next row starts at 10. Between two rows of the top site this gives a shaded line at y 9
// and a light one at y 10, while the outer edges at 0 and 19 stay untouched.
TEST(XPDockRowLines, EachRowGetsTheLinesItsSiteAndBarsAllow)
{
    // The default flags mean a bar that asks for lines. The other two bars set one flag each, and
    // either flag alone keeps a row without lines.
    const RowBar bordered;
    const RowBar borderless{true, false};
    const RowBar statusLike{false, true};
    struct Probe
    {
        Integer X, Y;
        COLORREF Want;
    };
    struct Case
    {
        const char *Name;
        Integer Side;
        std::vector<Row> Rows;
        std::vector<Probe> Probes;
    };
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF shade = Sys(COLOR_BTNSHADOW);
    // For the left and right sites the lines are vertical, so the probes keep y at 5 and look at
    // the columns 0 and 9.
    const std::vector<Case> cases = {
        {"top site, two rows",
         dsTop,
         {{TRect{0, 0, 30, 10}, {bordered}}, {TRect{0, 10, 30, 20}, {bordered}}},
         {{5, 0, Ground}, {5, 9, shade}, {5, 10, light}, {5, 19, Ground}}},
        {"bottom site, one row",
         dsBottom,
         {{TRect{0, 0, 30, 10}, {bordered}}},
         {{5, 0, light}, {5, 9, Ground}}},
        {"left site, one row",
         dsLeft,
         {{TRect{0, 0, 10, 20}, {bordered}}},
         {{0, 5, Ground}, {9, 5, shade}}},
        {"right site, one row",
         dsRight,
         {{TRect{0, 0, 10, 20}, {bordered}}},
         {{0, 5, light}, {9, 5, Ground}}},
        {"borderless row",
         dsBottom,
         {{TRect{0, 0, 30, 10}, {borderless, borderless}}},
         {{5, 0, Ground}, {5, 9, Ground}}},
        {"status-bar-like row", dsBottom, {{TRect{0, 0, 30, 10}, {statusLike}}}, {{5, 0, Ground}}},
        {"a later bordered bar speaks for the row",
         dsBottom,
         {{TRect{0, 0, 30, 10}, {borderless, bordered}}},
         {{5, 0, light}}},
        {"a row without bars", dsBottom, {{TRect{0, 0, 30, 10}, {}}}, {{5, 0, Ground}}},
    };
    for (const Case &c : cases) {
        // A new surface for each case keeps the lines of one case out of the next. 30 by 20 holds
        // both the two stacked rows and the 10 by 20 rows at the sides.
        TTestSurface surface(30, 20, Ground);
        TqxBarXPPainter::DrawDockRowLines(surface.Dc(), c.Side, c.Rows);
        for (const Probe &p : c.Probes) {
            EXPECT_EQ(surface.Color(p.X, p.Y), p.Want) << c.Name << " at " << p.X << "," << p.Y;
        }
    }
}

// The theme draws into the cache and the surface gets a copy, so the number of recorded draws
// tells whether the cache was used again.
TEST_F(XPPainterFrame, TheDockBackgroundIsRenderedOnceAndCopiedFromItsCache)
{
    const TqxBarXPPainter xp(nullptr);
    TBitmap cache;
    TTestSurface surface(30, 20, Ground);
    const TRect client{0, 0, 30, 20};
    // The empty bitmap takes the client's size, and the theme draws the whole client area into it.
    xp.FillDockBackground(&cache, dsTop, surface.Dc(), clNone, nullptr, client, client, client);
    EXPECT_EQ(cache.Width(), 30);
    EXPECT_EQ(cache.Height(), 20);
    ASSERT_EQ(Themes.Drawn.size(), 1u);
    EXPECT_EQ(Themes.Drawn[0].ClassList, "Rebar");
    EXPECT_EQ(Themes.Drawn[0].Part, 0);
    EXPECT_EQ(Themes.Drawn[0].State, 1);
    EXPECT_EQ(Themes.Drawn[0].Rect, client);
    // A second, partial repaint only copies.
    xp.FillDockBackground(&cache,
                          dsTop,
                          surface.Dc(),
                          clNone,
                          nullptr,
                          client,
                          TRect{5, 5, 10, 10},
                          TRect{0, 0, 5, 5});
    // The client still measures 30 by 20, so the filled cache serves the small repaint and the
    // count stays at one.
    EXPECT_EQ(Themes.Drawn.size(), 1u);

    // Without the theme part the cache keeps the face colour instead of undefined pixels.
    WithoutTheme();
    // A fresh bitmap forces a new rendering. The first one already has the client's size, and at
    // that size a repaint just copies.
    TBitmap plainCache;
    TTestSurface plain(30, 20, Ground);
    xp.FillDockBackground(&plainCache, dsTop, plain.Dc(), clNone, nullptr, client, client, client);
    EXPECT_EQ(plain.Color(15, 10), Sys(COLOR_BTNFACE));
}

// The caption is drawn once empty and once with a long text, and the two surfaces are compared.
// That way the test depends on no font metrics.
TEST_F(XPPainterFrame, TheFloatingCaptionTextStopsAtTheMarkOnTheRight)
{
    const TqxBarXPPainter xp(nullptr);
    TqxToolbarFrameInfo info;
    info.MarkVisible = true;
    const TRect caption{0, 0, 60, 14};
    info.MarkWindowRect = TRect{40, 1, 52, 13};
    Integer left = caption.Left;
    TRect area = caption;
    // Both arguments are changed by the call: the text start moves from 0 to 2, and the right end
    // of the area comes back from 60 to the mark's left edge at 40.
    xp.GetFloatingCaptionTextLeft(info, left, area);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(area.Right, 40);

    auto draw = [&](const QString &ACaption, TTestSurface &ASurface) {
        info.Caption = ACaption;
        xp.DrawFloatingCaption(info, ASurface.Dc(), nullptr, TRect{0, 0, 60, 30}, caption);
    };
    TTestSurface empty(60, 20, Ground);
    TTestSurface text(60, 20, Ground);
    draw(QString(), empty);
    // Forty wide letters cannot fit into the 38 pixels between 2 and 40, so the text has to be cut
    // off at the mark.
    draw(QString(40, QLatin1Char('W')), text);
    // The caption is filled to its right end, past the mark.
    EXPECT_EQ(empty.Color(58, 7), Sys(COLOR_INACTIVECAPTION));
    EXPECT_EQ(empty.Color(1, 7), Sys(COLOR_INACTIVECAPTION));
    // The long caption reached no pixel from the mark's left edge on.
    bool same = true;
    for (Integer x = 40; x < 60 && same; ++x) {
        for (Integer y = 0; y < 14 && same; ++y) {
            same = empty.Color(x, y) == text.Color(x, y);
        }
    }
    EXPECT_TRUE(same);
    // Some text was drawn left of the mark.
    bool drawn = false;
    // Without this search the comparison above would also succeed if no text had been drawn at
    // all.
    for (Integer x = 2; x < 40 && !drawn; ++x) {
        for (Integer y = 0; y < 14 && !drawn; ++y) {
            drawn = empty.Color(x, y) != text.Color(x, y);
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(XPPainterFrame, TheFloatingBorderIsTheFlatLooks)
{
    const TqxBarXPPainter xp(nullptr);
    const TqxBarFlatPainter local(nullptr);
    // The shared flat painter may be null, and then the local one supplies the border to compare
    // with.
    const TqxBarFlatPainter *flat
        = GetSharedFlatPainter() != nullptr ? GetSharedFlatPainter() : &local;
    TqxToolbarFrameInfo info;
    TTestSurface ours(40, 30, Ground);
    TTestSurface theirs(40, 30, Ground);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    TRect client{4, 4, 36, 26};
    xp.DrawFloatingBorder(info, ours.Dc(), face, client, TRect{0, 0, 40, 30});
    // The drawing call may change the client rectangle, so each painter gets its own and the
    // results are compared too.
    TRect flatClient{4, 4, 36, 26};
    flat->DrawFloatingBorder(info, theirs.Dc(), face, flatClient, TRect{0, 0, 40, 30});
    EXPECT_EQ(client, flatClient);
    for (Integer x = 0; x < 40; ++x) {
        for (Integer y = 0; y < 30; ++y) {
            // The assertion ends the test at the first difference instead of reporting up to 1200
            // pixels.
            ASSERT_EQ(ours.Color(x, y), theirs.Color(x, y)) << x << "," << y;
        }
    }
    // Two untouched surfaces would be equal as well; the light pixel shows that a border was
    // really drawn.
    EXPECT_EQ(ours.Color(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(XPPainterFrame, TheDetachCaptionAreaIsFramedDownToItsLastRow)
{
    const TqxBarXPPainter xp(nullptr);
    TqxSubMenuPaintInfo menu;
    menu.HasDetachCaption = true;
    menu.DetachCaptionTextHeight = 7;
    menu.DetachCaptionRect = TRect{2, 2, 58, 9};
    menu.BackgroundBrush = GetSysColorBrush(COLOR_MENU);
    TTestSurface surface(60, 30, Ground);
    xp.DrawSubMenuBorder(menu, surface.Dc(), TRect{0, 0, 60, 30});
    // The area under the menu's frame is the caption's height plus one; its frame runs one
    // row below that.
    const Integer last = 1 + xp.GetDetachCaptionHeight(7);
    // For a text height of 7 the caption height is 8, and the menu's frame takes row 0, so the
    // filled area ends with row 9.
    EXPECT_EQ(last, 9);
    EXPECT_EQ(surface.Color(1, last), Sys(COLOR_MENU));
    EXPECT_EQ(surface.Color(30, last), Sys(COLOR_MENU));
    EXPECT_EQ(surface.Color(1, last + 1), Ground);
    // Column 0 belongs to the frame, which reaches row 10 although the fill beside it has already
    // ended.
    EXPECT_EQ(surface.Color(0, last + 1), Sys(COLOR_BTNSHADOW));
}

TEST_F(XPPainterFrame, AProgressBarFillsOnlyTheThemeBarsContent)
{
    // The insets differ, 2 on the left and 8 on the right, so a fill measured from the whole bar
    // would give other numbers.
    Themes.Contents[{"Progress", 1}] = TRect{2, 3, 42, 17};
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(50, 20, Ground);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    TqxBarItemControlDrawParams params;
    params.TargetCanvas = &canvas;
    params.IsEnabled = true;
    const TRect bar{0, 0, 50, 20};
    EXPECT_EQ(xp.GetProgressContentRect(params, bar), (TRect{2, 3, 42, 17}));
    TqxBarProgressControlDrawParams progress;
    // The range keeps its default, in which 50 is half: the fill ends at 2 + 40 / 2 = 22.
    progress.Position = 50;
    xp.DrawProgressBar(params, progress, bar, clHighlight);
    ASSERT_EQ(Themes.Drawn.size(), 2u);
    EXPECT_EQ(Themes.Drawn[0].Part, 1);
    EXPECT_EQ(Themes.Drawn[0].Rect, bar);
    // Half of the 40-pixel content, inside the bar's frame.
    EXPECT_EQ(Themes.Drawn[1].Part, 3);
    EXPECT_EQ(Themes.Drawn[1].Rect, (TRect{2, 3, 22, 17}));
    canvas.SetHandle(nullptr);

    WithoutTheme();
    // With no theme to ask, the content is the whole bar.
    EXPECT_EQ(xp.GetProgressContentRect(params, bar), bar);
}

// The face has no idle state here: a released button is drawn with state 2, a pressed one with
// state 3.
TEST_F(XPPainterFrame, DateNavigatorButtonsAreThemedHotOrPressedFaces)
{
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(40, 20, Ground);
    xp.DrawDateNavigatorButton(
        nullptr, surface.Dc(), false, QStringLiteral("Today"), TRect{0, 0, 40, 20});
    xp.DrawDateNavigatorButton(
        nullptr, surface.Dc(), true, QStringLiteral("Today"), TRect{0, 0, 40, 20});
    ASSERT_EQ(Themes.Drawn.size(), 2u);
    EXPECT_EQ(Themes.Drawn[0].ClassList, "ToolBar");
    EXPECT_EQ(Themes.Drawn[0].Part, 1);
    EXPECT_EQ(Themes.Drawn[0].State, 2);
    EXPECT_EQ(Themes.Drawn[1].State, 3);
    // Under the face lies the window colour (all that shows without a theme).
    WithoutTheme();
    TTestSurface plain(40, 20, Ground);
    xp.DrawDateNavigatorButton(nullptr, plain.Dc(), false, QString(), TRect{0, 0, 40, 20});
    EXPECT_EQ(plain.Color(1, 1), Sys(COLOR_WINDOW));
}

// The edge is two pixels deep. Columns 0 and 29 are the outer ring, 1 and 28 the inner one, which
// carries the highlight on the left and the shadow on the right.
TEST(PlainDateNavigatorButton, IsRaisedUntilPressed)
{
    const TqxBarPainter plain(nullptr);
    TTestSurface up(30, 16, Ground);
    plain.DrawDateNavigatorButton(nullptr, up.Dc(), false, QString(), TRect{0, 0, 30, 16});
    EXPECT_EQ(up.Color(0, 0), Sys(COLOR_BTNFACE));
    EXPECT_EQ(up.Color(29, 15), Sys(COLOR_BTNTEXT));
    EXPECT_EQ(up.Color(1, 5), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(up.Color(28, 5), Sys(COLOR_BTNSHADOW));
    // The inner ring's top-right corner is neither lit nor shaded and keeps the face colour.
    EXPECT_EQ(up.Color(28, 1), Sys(COLOR_BTNFACE));
    EXPECT_EQ(up.Color(15, 8), Sys(COLOR_BTNFACE));

    TTestSurface down(30, 16, Ground);
    plain.DrawDateNavigatorButton(nullptr, down.Dc(), true, QString(), TRect{0, 0, 30, 16});
    // Pressed: the lighted edge is gone from the top-left.
    EXPECT_NE(down.Color(1, 5), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.Color(15, 8), Sys(COLOR_BTNFACE));
}

} // namespace
