/*
 * Checks, pixel by pixel, what the Office 2003 look draws for toolbars, dock sites, menus,
 * buttons, combos and captions. Most tests fill an in-memory surface with a marker colour, call
 * one painter method on it and compare single pixels with the blue scheme's colours, so an
 * untouched pixel is as telling as a painted one. Tests that need a real item or window show a bar
 * on the fixture's form and draw through its control. The fixture shares one painter, one surface
 * and one lazily made item control within a test, so state set on the control's draw params lasts
 * until the test changes it. The expected colours hold just while the blue scheme is active, which
 * is why a test that reloads the colours must reload them again before it ends.
 */
#include "ui/bars/painters/office11_painter.h"

#include "platform/win/framework_bridge.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/combo_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <QImage>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Magenta marks pixels that nothing has drawn on. It must differ from the colours the look uses,
// or the checks that a pixel was left alone would prove nothing.
constexpr COLORREF Back = RGB(255, 0, 255);

// The designed blue colours the painter draws with.
constexpr COLORREF Dock1 = RGB(0x9E, 0xBE, 0xF5);
constexpr COLORREF Dock2 = RGB(0xC3, 0xDA, 0xF9);
constexpr COLORREF BarLight = RGB(0xDD, 0xEC, 0xFE);
constexpr COLORREF BarDark = RGB(0x81, 0xA9, 0xE2);
constexpr COLORREF Shadow = RGB(0x3B, 0x61, 0x9C);
constexpr COLORREF Corner = RGB(0x7B, 0xA4, 0xE0);
constexpr COLORREF Border = RGB(0x00, 0x2D, 0x96);
constexpr COLORREF SelectedBorder = RGB(0x00, 0x00, 0x80);
constexpr COLORREF HotFill = RGB(0xFF, 0xEE, 0xC2);
constexpr COLORREF Hot1 = RGB(0xFF, 0xF4, 0xCC);
constexpr COLORREF Hot2 = RGB(0xFF, 0xD0, 0x91);
constexpr COLORREF Pressed1 = RGB(0xFF, 0xD3, 0x8E);
constexpr COLORREF Pressed2 = RGB(0xFE, 0x91, 0x4E);
constexpr COLORREF Menu = RGB(0xF6, 0xF6, 0xF6);
constexpr COLORREF SeparatorDark = RGB(0x6A, 0x8C, 0xCB);
constexpr COLORREF SeparatorLight = RGB(0xF1, 0xF9, 0xFF);
constexpr COLORREF FloatingBorder1 = RGB(0x2A, 0x66, 0xC9);
constexpr COLORREF FloatingBorder2 = RGB(0xC4, 0xDB, 0xF9);
// The selected mark: first and second colour.
constexpr COLORREF MarkHot1 = RGB(0xFF, 0xF8, 0xD3);
constexpr COLORREF MarkHot2 = RGB(0xFF, 0xC1, 0x76);

// An even blend of two colours, the expected value of an anti-aliased pixel. It goes through the
// same MixColors helper that the library offers, so rounding cannot make an exact comparison fail.
COLORREF Mix(COLORREF A, COLORREF B)
{
    return ColorToRGB(MixColors(TColor(A), TColor(B), 50));
}

/// Channels within a few steps: gradient rows next to the ends.
::testing::AssertionResult Near(COLORREF AActual, COLORREF AExpected, Integer ATolerance = 12)
{
    // The distance is the largest difference in a single channel, not a sum. Against Hot1 (FF, F4,
    // CC), a pixel of (FF, EA, C4) differs by 0, 10 and 8, so the distance is 10 and it passes the
    // default tolerance of 12.
    const Integer d = std::max({std::abs(Integer(GetRValue(AActual)) - GetRValue(AExpected)),
                                std::abs(Integer(GetGValue(AActual)) - GetGValue(AExpected)),
                                std::abs(Integer(GetBValue(AActual)) - GetBValue(AExpected))});
    if (d <= ATolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hex << "0x" << AActual << " is not near 0x" << AExpected;
}

// The fixture for these tests. It adds a painter, a marker-filled surface and builders for the
// records the painter reads to the form and manager that TBarFixture supplies. GoogleTest makes a
// new instance for each test, so the surface and the live item start afresh.
class Office11Painter : public TBarFixture
{
protected:
    // The colour constants above fit the blue scheme alone. A different scheme is reported here
    // first, which explains the pixel mismatches that would follow, since EXPECT does not stop the
    // test.
    Office11Painter() { EXPECT_EQ(GetOffice11Scheme(), osBlue); }

    /// A toolbar window docked on a site that spans 400 pixels from x = 0.
    TqxToolbarFrameInfo Toolbar(Integer ADock, Integer AWidth, Integer AHeight) const
    {
        TqxToolbarFrameInfo s;
        s.Manager = Manager;
        s.DockingStyle = ADock;
        s.WindowSize.cx = AWidth;
        s.WindowSize.cy = AHeight;
        // Side sites are tall (30 x 400) and the others wide (400 x 30). A floating bar also gets
        // the wide rectangle, as it takes the second branch.
        s.DockClientRect = ADock == qxDockLeft || ADock == qxDockRight ? TRect{0, 0, 30, 400}
                                                                       : TRect{0, 0, 400, 30};
        s.Position = TPoint{0, 0};
        return s;
    }

    /// The draw params of a button on a shown toolbar, drawn into ADC as if on AWindow: the
    /// look reads the item's state from them.
    TqxBarItemControlDrawParams &LiveParams(const TqxToolbarFrameInfo &AWindow, HDC ADC = nullptr)
    {
        // The bar and its item are made on the first call and reused afterwards. Later calls
        // return the same record, so fields set by an earlier call, such as PaintKind or
        // ButtonDown, keep their values; a test that loops over cases has to set each field it
        // relies on every time.
        if (Live == nullptr) {
            Form->Show();
            TqxBar *bar = AddBar(QStringLiteral("Live"));
            bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Item")));
            bar->Show();
            Live = bar->ItemLinks()->Links(0)->Control();
            EXPECT_NE(Live, nullptr);
        }
        // A reference to the control's own record, not a copy: what a test writes here is what the
        // painter sees when it is handed Live.
        TqxBarItemControlDrawParams &p = *Live->DrawParams();
        p.Window = AWindow;
        // Without a DC the canvas draws on the fixture's surface. A caller that draws elsewhere
        // must pass its DC, or output through the canvas and output through the DC would land on
        // different surfaces.
        Canvas.SetHandle(ADC != nullptr ? ADC : Surface.Dc());
        p.TargetCanvas = &Canvas;
        return p;
    }
    // The canvas borrows its DC from a test surface. It lets go of it here, before the members are
    // destroyed and the DC goes with its surface.
    ~Office11Painter() override { Canvas.SetHandle(nullptr); }

    /// A toolbar with one item docked at the top of the shown form, in the Office 2003 look.
    TqxBar *ShowDockedToolbar(const QString &AName, bool AMainMenu = false)
    {
        // The form is shown and the style set before the bar exists, and the docking style before
        // the bar is shown, so its window first appears docked and in this look.
        Form->Show();
        Manager->SetStyle(bmsOffice11);
        TqxBar *bar = AddBar(AName);
        bar->SetIsMainMenu(AMainMenu);
        bar->ItemLinks()->AddItem(AddItem(AName + QStringLiteral("Item")));
        bar->SetDockingStyle(dsTop);
        bar->Show();
        return bar;
    }

    /// A docked toolbar's background record.
    static TqxBarBackgroundInfo Background(const TqxToolbarFrameInfo &AWindow)
    {
        // WindowSize is stored twice, in the window record and in the background record; both must
        // agree, as the gradient is laid out over the whole window and not over the part being
        // repainted.
        TqxBarBackgroundInfo info;
        info.Window = AWindow;
        info.WindowSize = AWindow.WindowSize;
        info.Docked = true;
        return info;
    }

    TqxBarOffice11Painter Painter{nullptr};
    // Tests that draw here must keep their probes within 64 x 64 pixels. Larger pictures use a
    // surface of their own.
    TTestSurface Surface{64, 64, Back};
    // Null until LiveParams is first called, so a test must call that before it passes Live to the
    // painter.
    TqxBarItemControl *Live = nullptr;
    TCanvas Canvas;
};

// Pins the numbers that layout code reads from the painter. A change to one of them moves or
// resizes bars even though no drawing code has changed.
TEST_F(Office11Painter, KeepsTheMetricsTheMainWindowLayoutReliesOn)
{
    EXPECT_EQ(Painter.GetFloatingFrameWidth(), 3);
    EXPECT_EQ(Painter.GetFloatingFrameHeight(), 3);
    // The result is wider than the argument by 6, just as the detach caption below is higher than
    // its argument by 5.
    EXPECT_EQ(Painter.GetComboArrowWidth(7), 13);
    EXPECT_EQ(Painter.GetNoGripIndent(), 2);
    EXPECT_EQ(Painter.GetGripSpacing(), 3);
    EXPECT_EQ(Painter.GetBorderGap(), 2);
    EXPECT_EQ(Painter.GetDetachCaptionHeight(13), 18);
    EXPECT_TRUE(Painter.HasMenuBand(TqxBarItemControlDrawParams(), TRect{}));
    EXPECT_TRUE(Painter.SuppressesNonRecentLook());
    EXPECT_FALSE(Painter.DrawsHotGlyphRaised());
    // The blue scheme is themed: down buttons are not highlighted.
    EXPECT_FALSE(Painter.HighlightsDownButtons());
}

TEST_F(Office11Painter, ToolbarGradientSpansTheWholeBarWhateverPartIsRepainted)
{
    // A height of 26 puts the gradient's pure end colours in rows 1 and 24, one pixel in from rows
    // 0 and 25.
    const TqxToolbarFrameInfo bar = Toolbar(qxDockTop, 40, 26);
    Painter.FillBarBackgroundFromDock(
        Background(bar), Surface.Dc(), clNone, nullptr, TRect{0, 0, 40, 26}, TRect{0, 0, 40, 26});
    // Top to bottom, light to dark, inside one pixel at both ends across the bar.
    EXPECT_EQ(Surface.Color(5, 1), BarLight);
    EXPECT_EQ(Surface.Color(5, 24), BarDark);
    // Two columns in the same row must match, which shows that the gradient has no horizontal
    // part.
    EXPECT_EQ(Surface.Color(5, 10), Surface.Color(30, 10));
    // Keeps rows 1 to 24 of the full paint as the reference, so row y is found at index y - 1.
    std::vector<COLORREF> column;
    for (Integer y = 1; y < 25; ++y) {
        column.push_back(Surface.Color(5, y));
    }
    // A repaint of a strip in the middle matches the whole fill pixel for pixel.
    Surface.Fill(Back);
    // Paints rows 8 to 13 alone. Had the gradient been fitted to the strip instead of the bar, row
    // 8 would start at BarLight again and a partial repaint would leave a visible seam.
    Painter.FillBarBackgroundFromDock(
        Background(bar), Surface.Dc(), clNone, nullptr, TRect{0, 8, 40, 14}, TRect{0, 8, 40, 14});
    for (Integer y = 8; y < 14; ++y) {
        EXPECT_EQ(Surface.Color(5, y), column[std::size_t(y - 1)]) << y;
    }
    // The row just above the strip still holds the marker, so the fill stays inside the rectangle
    // it was given.
    EXPECT_EQ(Surface.Color(5, 7), Back);

    // Docked at a side, the gradient runs from left to right.
    Surface.Fill(Back);
    // Width and height change places with the bar above, so the same end positions, 1 and 24, are
    // now columns.
    const TqxToolbarFrameInfo side = Toolbar(qxDockLeft, 26, 40);
    Painter.FillBarBackgroundFromDock(
        Background(side), Surface.Dc(), clNone, nullptr, TRect{0, 0, 26, 40}, TRect{0, 0, 26, 40});
    EXPECT_EQ(Surface.Color(1, 20), BarLight);
    EXPECT_EQ(Surface.Color(24, 20), BarDark);
}

TEST_F(Office11Painter, AToolbarWindowPaintsTheBarGradientAndTheMainMenuTheSitesFill)
{
    TqxBar *tools = ShowDockedToolbar(QStringLiteral("Tools"));
    TqxBar *mainMenu = ShowDockedToolbar(QStringLiteral("Main"), true);
    ASSERT_NE(tools->Control(), nullptr);
    ASSERT_NE(mainMenu->Control(), nullptr);
    // The painter comes from the shown control, not from the fixture, so this also covers that
    // SetStyle gives the bar the Office 2003 painter.
    TqxBarPainter *painter = tools->Control()->GetPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->ClassType(), TqxBarOffice11Painter::StaticClass());

    TCanvas canvas;
    canvas.SetHandle(Surface.Dc());
    const Integer h = tools->Control()->Height();
    ASSERT_GT(h, 4);
    // Without the last argument the rectangle is measured from the window's corner, frame
    // included. The later calls pass true and measure from the client area instead.
    painter->DrawBarBackground(
        tools->Control(), &canvas, TRect{0, 0, 10, h}, clNone, tools->Control()->GetBarBrush());
    EXPECT_EQ(Surface.Color(5, 1), BarLight);
    EXPECT_EQ(Surface.Color(5, h - 2), BarDark);
    // The client area continues the window's gradient from its first row on.
    TTestSurface client(10, h, Back);
    TCanvas clientCanvas;
    clientCanvas.SetHandle(client.Dc());
    painter->DrawBarBackground(tools->Control(),
                               &clientCanvas,
                               TRect{0, 0, 10, h},
                               clNone,
                               tools->Control()->GetBarBrush(),
                               true);
    // Detached before the surface is read, and before the surface goes out of scope with its DC.
    clientCanvas.SetHandle(nullptr);
    // Client row 0 lies below the top margin. With a margin of 2 it has to show the colour of
    // window row 2; starting the gradient again at the client edge would make it jump where frame
    // and client meet.
    const Integer frameTop = tools->Control()->GetNonClientMargins().Top;
    ASSERT_GT(frameTop, 0);
    EXPECT_EQ(client.Color(5, 0), Surface.Color(5, frameTop));

    // The main menu lies on its dock site's fill, as the site paints it at that place.
    painter->DrawBarBackground(mainMenu->Control(),
                               &canvas,
                               TRect{20, 0, 30, 10},
                               clNone,
                               mainMenu->Control()->GetBarBrush(),
                               true);
    // Asserted before use because the comparison paints this site itself, to get the fill that the
    // menu should continue.
    TqxDockControl *site = mainMenu->Control()->DockControl();
    ASSERT_NE(site, nullptr);
    const TPoint menuOrigin = mainMenu->Control()->ClientToScreen(TPoint{0, 0});
    const TPoint siteOrigin = site->ClientToScreen(TPoint{0, 0});
    // Takes the probe at (25, 5) in the menu to the site's client coordinates by way of the
    // screen. If the menu's client area began 3 right of and 2 below the site's, the site pixel to
    // compare would be (28, 7).
    const TPoint at{25 + menuOrigin.X - siteOrigin.X, 5 + menuOrigin.Y - siteOrigin.Y};
    TTestSurface siteSurface(site->ClientWidth(), site->ClientHeight());
    TCanvas siteCanvas;
    siteCanvas.SetHandle(siteSurface.Dc());
    // Paints the site whole, so its gradient is laid out over its full width before the one pixel
    // is read.
    site->DrawBackground(&siteCanvas, site->ClientRect(), clNone, site->ClientRect());
    siteCanvas.SetHandle(nullptr);
    EXPECT_EQ(Surface.Color(25, 5), siteSurface.Color(at.X, at.Y));
    // Rules out a false match in which both the menu and the site are merely filled with the plain
    // button face colour.
    EXPECT_NE(Surface.Color(25, 5), GetSysColor(COLOR_BTNFACE));
    canvas.SetHandle(nullptr);
}

TEST_F(Office11Painter, ADockSiteKeepsItsFillUntilItsSizeOrTheColoursChange)
{
    TqxBar *tools = ShowDockedToolbar(QStringLiteral("Tools"));
    ASSERT_NE(tools->Control(), nullptr);
    TqxDockControl *site = tools->Control()->DockControl();
    ASSERT_NE(site, nullptr);
    // Paints the site into a new surface each time and returns the top pixel of the last column. A
    // cached fill that was too narrow would not end in the second dock colour there.
    const auto paint = [site] {
        TTestSurface surface(site->ClientWidth(), site->ClientHeight());
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        site->DrawBackground(&canvas, site->ClientRect(), clNone, site->ClientRect());
        canvas.SetHandle(nullptr);
        return surface.Color(site->ClientWidth() - 1, 0);
    };
    const COLORREF far = paint();
    // The pointer is kept across the resize and the colour change, so the later checks follow the
    // same bitmap object as it is emptied and filled again.
    TBitmap *cache = site->BackgroundCache();
    EXPECT_EQ(cache->Width(), site->ClientWidth());
    EXPECT_EQ(cache->Height(), site->ClientHeight());
    EXPECT_EQ(far, Dock2) << "the gradient runs over the whole site";

    // A wider site fills its cache anew, so the gradient still ends at its far edge.
    const Integer narrow = site->ClientWidth();
    // The site is docked along the form's top, so widening the form widens it too. The assertion
    // below makes sure it really grew, or the cache check would pass without testing anything.
    Form->SetWidth(Form->Width() + 40);
    ASSERT_GT(site->ClientWidth(), narrow);
    EXPECT_EQ(paint(), Dock2);
    EXPECT_EQ(cache->Width(), site->ClientWidth());

    // Perform hands the message straight to the control and returns when it has been handled, so
    // the cache can be looked at on the next line.
    site->Perform(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(cache->Width(), 0) << "new system colours drop the cached fill";
    // Dropping the cache does not refill it; the next paint does, at the site's current width.
    paint();
    EXPECT_EQ(cache->Width(), site->ClientWidth());
}

TEST_F(Office11Painter, DockSitesRunFromTheFirstToTheSecondColourAndSideSitesUseOneFlat)
{
    struct TCase
    {
        Integer Side;
        COLORREF Left, Right;
    };
    // The top site blends between the two colours, while the left and right sites each use a
    // single one: the colour that the top site has at that same side.
    for (const TCase c : {TCase{qxDockTop, Dock1, Dock2},
                          TCase{qxDockLeft, Dock1, Dock1},
                          TCase{qxDockRight, Dock2, Dock2}}) {
        // A new cache for each case. One shared between them would hold the previous side's fill
        // at the very same size.
        TOwnedPtr<TBitmap> cache(new TBitmap());
        // AOrigin is the part of the site to show and ADest is where it goes on the surface.
        // Clearing the surface first makes sure that the pixels read come from this call.
        const auto fill = [&](const TRect &AOrigin, const TRect &ADest) {
            Surface.Fill(Back);
            Painter.FillDockBackground(cache.get(),
                                       c.Side,
                                       Surface.Dc(),
                                       clNone,
                                       nullptr,
                                       TRect{0, 0, 60, 20},
                                       AOrigin,
                                       ADest);
        };
        fill(TRect{0, 0, 60, 20}, TRect{0, 0, 60, 20});
        EXPECT_EQ(Surface.Color(0, 5), c.Left) << c.Side;
        EXPECT_EQ(Surface.Color(59, 5), c.Right) << c.Side;
        EXPECT_EQ(cache->Width(), 60);
        // A later repaint copies from the cache at the origin given.
        fill(TRect{50, 0, 60, 20}, TRect{0, 0, 10, 20});
        EXPECT_EQ(Surface.Color(9, 5), c.Right) << c.Side;
    }
}

TEST_F(Office11Painter, ATopDockedToolbarHasRoundedAntiAliasedEndsAndAShadowLine)
{
    TqxToolbarFrameInfo bar = Toolbar(qxDockTop, 40, 26);
    // Without the grip no dots are drawn, which leaves the corners and edges alone on the surface.
    bar.ShowsGrip = false;
    HDC dc = Surface.Dc();
    Painter.DrawDockedBorder(bar, dc, nullptr, TRect{0, 0, 40, 26});
    // Expected colours come from the painter's own colour functions, because the dock colour
    // changes with x and the bar colour with y. This test is therefore about where each colour
    // goes, not about the gradients' values.
    const auto dockAt = [&](Integer x) { return ColorToRGB(Painter.DockColorAt(bar, x)); };
    const auto barAt = [&](Integer y) { return ColorToRGB(Painter.BarColorAt(bar, y)); };
    // The gap toward the dock site and the top row show the dock site.
    EXPECT_EQ(Surface.Color(0, 10), dockAt(0));
    EXPECT_EQ(Surface.Color(1, 10), dockAt(1));
    EXPECT_EQ(Surface.Color(20, 0), dockAt(20));
    // Rounded corners: the corner pixel is the dock's, the two next to it are mixed.
    EXPECT_EQ(Surface.Color(2, 1), dockAt(2));
    // The visible bar begins at column 2, row 1. Both pixels next to that corner use the same
    // blend, taken at x = 2 and y = 2, even though one of them lies in row 1.
    EXPECT_EQ(Surface.Color(2, 2), Mix(dockAt(2), barAt(2)));
    EXPECT_EQ(Surface.Color(3, 1), Mix(dockAt(2), barAt(2)));
    // The blends at the right end take the dock colour at x = 40, one past the last column, while
    // the plain dock pixel at column 39 takes it at its own x.
    EXPECT_EQ(Surface.Color(38, 1), Mix(dockAt(40), barAt(1)));
    EXPECT_EQ(Surface.Color(39, 1), dockAt(39));
    // The shadow along the bottom, its inner corner pixels and the mixes toward the dock.
    EXPECT_EQ(Surface.Color(10, 25), Shadow);
    EXPECT_EQ(Surface.Color(37, 25), Shadow);
    EXPECT_EQ(Surface.Color(38, 24), Corner);
    EXPECT_EQ(Surface.Color(38, 25), Mix(Corner, dockAt(40)));
    EXPECT_EQ(Surface.Color(39, 24), Mix(Corner, dockAt(40)));
    EXPECT_EQ(Surface.Color(3, 23), Corner);
    EXPECT_EQ(Surface.Color(2, 23), Mix(dockAt(2), Corner));
    EXPECT_EQ(Surface.Color(39, 25), dockAt(39));
}

TEST_F(Office11Painter, ALeftDockedToolbarMixesWithTheFlatFirstDockColour)
{
    // The same bar turned on its side: 26 wide and 40 high, so the shadow that ran along the
    // bottom now runs down column 25.
    TqxToolbarFrameInfo bar = Toolbar(qxDockLeft, 26, 40);
    bar.ShowsGrip = false;
    Painter.DrawDockedBorder(bar, Surface.Dc(), nullptr, TRect{0, 0, 26, 40});
    EXPECT_EQ(Surface.Color(10, 0), Dock1);
    EXPECT_EQ(Surface.Color(0, 10), Dock1);
    // After the dock strips: L = 1, T = 2.
    EXPECT_EQ(Surface.Color(1, 2), Dock1);
    // Both pixels next to the corner blend with BarLight, since the bar's gradient runs from left
    // to right here and starts at this edge.
    EXPECT_EQ(Surface.Color(1, 3), Mix(Dock1, BarLight));
    EXPECT_EQ(Surface.Color(2, 2), Mix(Dock1, BarLight));
    EXPECT_EQ(Surface.Color(24, 3), Corner);
    EXPECT_EQ(Surface.Color(24, 2), Mix(Dock1, Corner));
    // The shadow runs down the right side.
    EXPECT_EQ(Surface.Color(25, 20), Shadow);
    EXPECT_EQ(Surface.Color(24, 39), Mix(Corner, Dock1));
}

TEST_F(Office11Painter, ASideDockedToolbarEndsInItsMarkAtTheBottomWithARowOfGripDots)
{
    // A 26 x 60 bar with its mark selected: after the dock strips L = 1, T = 2, and the mark's
    // rounded end takes the bottom 12 rows.
    struct TCase
    {
        const char *Side;
        Integer Dock;
        COLORREF DockColour;
    };
    const TCase cases[] = {{"left", qxDockLeft, Dock1}, {"right", qxDockRight, Dock2}};
    // The three mark colours are read at index 1, the same state that the bar gets through
    // MarkState below. The two must stay in step.
    const TqxOffice11ColorSet &set = Office11Colors();
    const COLORREF A = ColorToRGB(set.Office11MarkColors1[1]);
    const COLORREF D = ColorToRGB(set.Office11MarkColors2[1]);
    const COLORREF C = ColorToRGB(set.Office11MarkColors3[1]);
    const COLORREF gripDark = ColorToRGB(set.Office11GripDarkColor);
    constexpr Integer R = 26;
    constexpr Integer B = 60;
    // With B = 60 and ms = 11 the mark starts at row B - ms - 1 = 48 and ends at row 59, which
    // makes the 12 rows. Row 47, just above, holds the pixels where bar, shadow and mark meet.
    constexpr Integer ms = 11;
    for (const TCase &c : cases) {
        // Adds the side's name to any failure in this pass, as both passes check the same
        // coordinates.
        SCOPED_TRACE(c.Side);
        Surface.Fill(Back);
        TqxToolbarFrameInfo bar = Toolbar(c.Dock, R, B);
        bar.MarkVisible = true;
        bar.MarkSize = ms;
        bar.MarkState = 1;
        Painter.DrawDockedBorder(bar, Surface.Dc(), nullptr, TRect{0, 0, R, B});
        const COLORREF dock = c.DockColour;
        // A side site is one flat colour, whatever column the bar lies at.
        ASSERT_EQ(ColorToRGB(Painter.DockColorAt(bar, 0)), dock);
        ASSERT_EQ(ColorToRGB(Painter.DockColorAt(bar, R)), dock);
        // Column 1 is the first column inside the leading dock strip, so this is the bar's colour
        // where it meets the rounded corners.
        const COLORREF barLeft = ColorToRGB(Painter.BarColorAt(bar, 1));
        // One row for each pixel checked. An empty name continues the group above it, and the
        // coordinates in the failure message tell such rows apart.
        const struct
        {
            const char *What;
            Integer X, Y;
            COLORREF Colour;
        } pixels[] = {
            {"dock strip above", 10, 1, dock},
            {"dock strip at the leading side", 0, 30, dock},
            {"top corners", 1, 2, dock},
            {"", 25, 2, dock},
            {"top leading anti-aliasing", 1, 3, Mix(dock, barLeft)},
            {"", 2, 2, Mix(dock, barLeft)},
            {"top trailing inner corner", 24, 3, Corner},
            {"top trailing anti-aliasing", 24, 2, Mix(dock, Corner)},
            {"", 25, 3, Mix(dock, Corner)},
            {"mark's leading corner", 1, B - ms - 2, Mix(C, barLeft)},
            {"", 1, B - ms - 1, C},
            {"", 2, B - 2, C},
            {"", 1, B - 2, Mix(C, dock)},
            {"", 2, B - 1, Mix(C, dock)},
            {"mark's trailing corner", 25, B - 2, Mix(D, dock)},
            {"", 24, B - 1, Mix(D, dock)},
            {"bottom corners", 1, B - 1, dock},
            {"", 25, B - 1, dock},
            {"shadow down the trailing side", 25, 4, Shadow},
            {"", 25, B - ms - 3, Shadow},
            {"shadow's end at the mark", 25, B - ms - 2, Mix(D, Corner)},
            {"", 24, B - ms - 1, Mix(D, Corner)},
            {"", 24, B - ms - 2, Corner},
        };
        for (const auto &p : pixels) {
            EXPECT_EQ(Surface.Color(p.X, p.Y), p.Colour)
                << p.What << " (" << p.X << ", " << p.Y << ")";
        }
        // The mark's end runs its gradient from left to right, across the bar.
        TTestSurface gradient(R, B);
        // Draws the expected gradient into a second surface at the same coordinates, so the two
        // can be compared at equal x and y. The rectangle must be the mark's full one, as the
        // colour of a column depends on where the gradient starts and ends.
        FillTwoPartGradientRect(gradient.Dc(), TRect{1, B - ms - 1, R, B}, A, D, true);
        // Columns 3 to 23 leave out the rounded corners: columns 1, 2, 24 and 25 hold corner or
        // blended pixels in one of these two rows, as the table above shows.
        for (Integer x = 3; x < R - 2; ++x) {
            EXPECT_EQ(Surface.Color(x, B - 2), gradient.Color(x, B - 2)) << x;
            EXPECT_EQ(Surface.Color(x, B - 1), gradient.Color(x, B - 1)) << x;
        }
        // Rows 49 to 57 are the straight part of the trailing side. Row 48 still has the shadow's
        // blend in column 24, and rows 58 and 59 belong to the rounded corner.
        for (Integer y = B - ms; y < B - 2; ++y) {
            EXPECT_EQ(Surface.Color(24, y), gradient.Color(24, y)) << y;
            EXPECT_EQ(Surface.Color(25, y), gradient.Color(25, y)) << y;
        }
        // The grip lies across the bar: a row of dots in (5, 5, 21, 8).
        std::set<Integer> dotColumns;
        // Scans the whole bar and not just the grip's rectangle, so a dot in the wrong place fails
        // as well.
        for (Integer y = 0; y < B; ++y) {
            for (Integer x = 0; x < R; ++x) {
                if (Surface.Color(x, y) == gripDark) {
                    EXPECT_TRUE(x >= 5 && x < 21 && y >= 5 && y < 8) << x << ", " << y;
                    dotColumns.insert(x);
                }
            }
        }
        // Counting distinct columns shows that the dots run across the bar. A grip drawn upright,
        // as on a top bar, would fill too few of them.
        EXPECT_GE(dotColumns.size(), 3U);
    }
}

TEST_F(Office11Painter, TheMarkFormsTheTrailingEndInItsStateGradient)
{
    TqxToolbarFrameInfo bar = Toolbar(qxDockTop, 60, 26);
    bar.ShowsGrip = false;
    bar.MarkVisible = true;
    bar.MarkSize = 11;
    bar.MarkState = 1;
    const TColor cornerColour = Office11Colors().Office11MarkColors3[1];
    Painter.DrawDockedBorder(bar, Surface.Dc(), nullptr, TRect{0, 0, 60, 26});
    const COLORREF C = ColorToRGB(cornerColour);
    // R, T and B are the visible bar's right, top and bottom edges, right and bottom exclusive.
    // The mark begins at column R - 12 = 48.
    const Integer R = 60;
    const Integer T = 1;
    const Integer B = 26;
    EXPECT_EQ(Surface.Color(R - 12, T), C);
    EXPECT_EQ(Surface.Color(R - 2, T + 1), C);
    // Down the trailing end, the mark's gradient from its first to its second colour.
    EXPECT_TRUE(Near(Surface.Color(R - 1, T + 2), MarkHot1, 16));
    EXPECT_TRUE(Near(Surface.Color(R - 1, B - 3), MarkHot2, 16));
    EXPECT_EQ(Surface.Color(R - 2, B - 1), Mix(MarkHot2, ColorToRGB(Painter.DockColorAt(bar, R))));
    // The shadow stops where the mark begins.
    EXPECT_EQ(Surface.Color(R - 14, B - 1), Shadow);
    EXPECT_EQ(Surface.Color(R - 13, B - 2), Corner);
    EXPECT_EQ(Surface.Color(R - 13, B - 1), Mix(MarkHot2, Corner));
}

TEST_F(Office11Painter, BorderlessBarsKeepOnlyTheirGripAndTheMainMenuGetsDockStrips)
{
    TqxToolbarFrameInfo bar = Toolbar(qxDockTop, 40, 26);
    // ShowsGrip keeps its default here, because the dots are the one thing this bar should still
    // draw.
    bar.SingleBorder = false;
    Painter.DrawDockedBorder(bar, Surface.Dc(), nullptr, TRect{0, 0, 40, 26});
    EXPECT_EQ(Surface.Color(20, 25), Back);
    EXPECT_EQ(Surface.Color(0, 10), Back);
    // Grip dots from x = 2 + 3 down the middle.
    const COLORREF gripDark = ColorToRGB(Office11Colors().Office11GripDarkColor);
    bool dots = false;
    for (Integer y = 0; y < 26; ++y) {
        // Looks through columns 5 to 7 over the full height. It is enough that a dot appears, as
        // its exact row is not what this test is about.
        for (Integer x = 5; x < 8; ++x) {
            dots = dots || Surface.Color(x, y) == gripDark;
        }
    }
    EXPECT_TRUE(dots);

    Surface.Fill(Back);
    bar.MainMenu = true;
    bar.ShowsGrip = false;
    Painter.DrawDockedBorder(bar, Surface.Dc(), nullptr, TRect{0, 0, 40, 26});
    const auto dockAt = [&](Integer x) { return ColorToRGB(Painter.DockColorAt(bar, x)); };
    // The strips are two pixels high: rows 0 and 1 at the top, rows 24 and 25 at the bottom. Row 2
    // keeps the marker, so the border leaves the menu's own area alone.
    EXPECT_EQ(Surface.Color(20, 0), dockAt(20));
    EXPECT_EQ(Surface.Color(20, 1), dockAt(20));
    EXPECT_EQ(Surface.Color(20, 24), dockAt(20));
    EXPECT_EQ(Surface.Color(20, 2), Back);
    EXPECT_EQ(Surface.Color(20, 25), dockAt(20));
}

TEST_F(Office11Painter, HotAndPressedButtonsFillWithTheirGradientsInsideTheSelectionFrame)
{
    struct TCase
    {
        const char *Name;
        bool Selected, Pressed, Down;
        COLORREF Top, Bottom;
    };
    // A pressed button under the pointer runs through the two pressed colours in the opposite
    // order from a checked one, so swapping them in either case fails here.
    const TCase cases[] = {
        {"hot", true, false, false, Hot1, Hot2},
        {"pressed under the pointer", true, true, false, Pressed2, Pressed1},
        {"checked", false, false, true, Pressed1, Pressed2},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        // The down state is given twice, in the item's record and in the flags below. It is
        // assigned on each pass, false included, because the record still holds the previous
        // case's value.
        LiveParams(Toolbar(qxDockTop, 200, 26)).ButtonDown = c.Down;
        Painter.DrawGlyphFrame(Live,
                               Surface.Dc(),
                               nullptr,
                               true,
                               TRect{0, 0, 23, 22},
                               ptHorz,
                               {.Selected = c.Selected, .Down = c.Down, .Pressed = c.Pressed});
        EXPECT_EQ(Surface.Color(0, 10), SelectedBorder) << c.Name;
        EXPECT_EQ(Surface.Color(22, 0), SelectedBorder) << c.Name;
        // The frame takes rows 0 and 21, so the gradient is read in the first and last rows inside
        // it, 1 and 20. Near allows for those rows being a step away from the pure end colour.
        EXPECT_TRUE(Near(Surface.Color(10, 1), c.Top)) << c.Name;
        EXPECT_TRUE(Near(Surface.Color(10, 20), c.Bottom)) << c.Name;
        // The rectangle's right edge is exclusive: column 22 is the frame and column 23 must stay
        // untouched.
        EXPECT_EQ(Surface.Color(23, 10), Back) << c.Name;
    }
}

TEST_F(Office11Painter, PressedGradientDegeneratesToTheCheckedColourWithoutVisualStyles)
{
    {
        TFakeStyles styles;
        styles.Active = false;
        // Puts the fake in place of the visual styles library for the length of this block and
        // takes it out again at the closing brace.
        TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
        // The colour set is worked out when it is loaded, so it has to be loaded again once the
        // fake is in place. Otherwise the checks below would still see the blue scheme.
        ReloadOffice11Colors();
        const TqxToolbarFrameInfo item;
        TColor first;
        TColor second;
        // The first flag asks for the down colours and the second for the hot ones. Equal start
        // and end colours turn the gradient into a flat fill.
        TqxBarOffice11Painter::GetButtonGradientColors(item, true, false, first, second);
        EXPECT_EQ(ColorToRGB(first), ColorToRGB(Office11Colors().Office11CheckedColor));
        EXPECT_EQ(ColorToRGB(second), ColorToRGB(Office11Colors().Office11CheckedColor));
        EXPECT_TRUE(Painter.HighlightsDownButtons());
        // Hot buttons keep their two (here equal) hot colours.
        TqxBarOffice11Painter::GetButtonGradientColors(item, false, true, first, second);
        EXPECT_EQ(ColorToRGB(first), ColorToRGB(Office11Colors().Office11HotColor1));
    }
    // Must come after the block, when the fake is gone. The colours are shared beyond this
    // fixture, so leaving the unthemed set loaded would upset the tests that run next.
    ReloadOffice11Colors();
    EXPECT_EQ(GetOffice11Scheme(), osBlue);
}

TEST_F(Office11Painter, AnOpenDropDownButtonJoinsItsMenuInTheToolbarGradient)
{
    TqxBarItemControlDrawParams &item = LiveParams(Toolbar(qxDockTop, 200, 26));
    // Two things make the joint: the item says that it opens a child menu, and OwnerLinkRect, set
    // below, says where the button touches it.
    item.OpensChildMenu = true;
    const TRect button{0, 0, 23, 22};
    // Reads the item's record anew on each call, so moving OwnerLinkRect between two calls is
    // enough to change the side on which the menu opens.
    const auto draw = [&] {
        Painter.DrawGlyphFrame(Live,
                               Surface.Dc(),
                               nullptr,
                               true,
                               button,
                               ptHorz,
                               {.Selected = true, .Pressed = true, .DroppedDown = true});
    };
    // The menu opens below: the joint is the bottom row, less the menu's border column.
    item.OwnerLinkRect = TRect{1, 21, 22, 22};
    draw();
    EXPECT_EQ(Surface.Color(0, 10), Border);
    EXPECT_EQ(Surface.Color(10, 0), Border);
    EXPECT_EQ(Surface.Color(22, 10), Border);
    // The border is left out along the joint, and the pixel there takes the gradient's end colour,
    // so button and menu look like one shape.
    EXPECT_EQ(Surface.Color(10, 21), BarDark);
    EXPECT_TRUE(Near(Surface.Color(10, 1), BarLight));
    EXPECT_TRUE(Near(Surface.Color(10, 20), BarDark));

    // Opened upward, the joint lies above the middle and takes the first colour.
    Surface.Fill(Back);
    // Row 0 of a button 22 pixels high lies above its middle at 11, so the joint takes BarLight.
    // The bottom row, open in the first case, now has its border back.
    item.OwnerLinkRect = TRect{1, 0, 22, 1};
    draw();
    EXPECT_EQ(Surface.Color(10, 0), BarLight);
    EXPECT_EQ(Surface.Color(10, 21), Border);
}

TEST_F(Office11Painter, MenusShowTheGlyphBandDarkerBehindNonRecentItems)
{
    TqxSubMenuPaintInfo menu;
    menu.Manager = Manager;
    // 20 + 2 makes the band 22 columns wide: column 21 is its last and column 22 the first in the
    // menu colour.
    menu.IconColumnWidth = 20;
    HBRUSH menuBrush = Painter.GetBarBrush(menu.Window);
    Painter.FillSubMenuBand(menu, Surface.Dc(), menuBrush, TRect{0, 0, 60, 30});
    // The band is the icon column plus 2, running from the light to the dark colour.
    EXPECT_EQ(Surface.Color(0, 5), BarLight);
    EXPECT_EQ(Surface.Color(21, 5), BarDark);
    EXPECT_EQ(Surface.Color(22, 5), Menu);

    menu.NonRecentBand = true;
    // Repaints rows 10 to 19 over the band already drawn. Row 5 lies outside them and must keep
    // the lighter colour, so the darker shade stays with the items it belongs to.
    Painter.FillSubMenuBand(menu, Surface.Dc(), menuBrush, TRect{0, 10, 60, 20});
    EXPECT_EQ(Surface.Color(0, 15), ColorToRGB(MixColors(TColor(BarLight), clBlack, 92)));
    EXPECT_EQ(Surface.Color(0, 5), BarLight);

    // The client border carries the band's first colour on into the left border column.
    Painter.DrawSubMenuClientBorder(menu, Surface.Dc(), menuBrush, TRect{0, 30, 60, 50});
    EXPECT_EQ(Surface.Color(0, 40), BarLight);
    EXPECT_EQ(Surface.Color(30, 30), Menu);
}

TEST_F(Office11Painter, ASelectedMenuItemIsFramedAndFilledButLeavesItsGlyphArea)
{
    TqxToolbarFrameInfo window;
    window.Manager = Manager;
    TqxBarItemControlDrawParams &item = LiveParams(window);
    item.PaintKind = ptMenu;
    item.IsDrawnSelected = true;
    // The width depends on the live bar, so it is asked for and not written as a number. The
    // assertions keep it below 40, because column 40 is used as a probe in the text part.
    const Integer area = Painter.GetGlyphAreaWidth(Live->BarControl());
    ASSERT_GT(area, 4);
    ASSERT_LT(area, 40);
    Painter.DrawMenuItemBackground(item, TRect{0, 0, 60, 22});
    EXPECT_EQ(Surface.Color(0, 10), SelectedBorder);
    EXPECT_EQ(Surface.Color(59, 10), SelectedBorder);
    EXPECT_EQ(Surface.Color(40, 10), HotFill);
    // Glyph area: ItemRect deflated by 1 with the glyph area less 2.
    EXPECT_EQ(Surface.Color(area / 2, 10), Back);
    // The area left open begins at column 1 and is area - 2 wide, so column area - 2 is its last
    // and area - 1 the first filled one. With an area of 24 that is columns 1 to 22, and the fill
    // goes on from 23.
    EXPECT_EQ(Surface.Color(area - 2, 10), Back);
    EXPECT_EQ(Surface.Color(area - 1, 10), HotFill);

    // Not selected, the ring and the text part take the window's own background back.
    Surface.Fill(Back);
    item.IsDrawnSelected = false;
    Painter.DrawMenuItemBackground(item, TRect{0, 0, 60, 22});
    EXPECT_NE(Surface.Color(0, 10), Back);
    // The exact background is not known here, so the ring and the text part are compared with each
    // other. The check above already shows that the ring was painted.
    EXPECT_EQ(Surface.Color(40, 10), Surface.Color(0, 10));
    EXPECT_EQ(Surface.Color(area / 2, 10), Back);
}

TEST_F(Office11Painter, SeparatorsAreADarkAndALightLine)
{
    Form->Show();
    TqxBar *tools = AddBar(QStringLiteral("Tools"));
    tools->Show();
    ASSERT_NE(tools->Control(), nullptr);
    Painter.DrawToolbarSeparator(
        tools->Control(), Surface.Dc(), false, nullptr, TRect{10, 0, 15, 26});
    // The dark line is read at rows 3 and 21 and the light one at rows 4 and 22, one pixel further
    // right and down. The two NE checks catch a pair that starts or ends in the same row.
    EXPECT_EQ(Surface.Color(12, 3), SeparatorDark);
    EXPECT_EQ(Surface.Color(12, 21), SeparatorDark);
    EXPECT_NE(Surface.Color(12, 22), SeparatorDark);
    EXPECT_EQ(Surface.Color(13, 4), SeparatorLight);
    EXPECT_EQ(Surface.Color(13, 22), SeparatorLight);
    EXPECT_NE(Surface.Color(13, 3), SeparatorLight);
    // Around the lines, the toolbar's gradient.
    EXPECT_NE(Surface.Color(10, 10), Back);
}

TEST_F(Office11Painter, FloatingToolbarsHaveTwoDarkRingsAndALightOneWithDarkCorners)
{
    TqxToolbarFrameInfo bar = Toolbar(qxDockFloating, 40, 30);
    // The client rectangle leaves 3 pixels on each side, the frame width and height that the
    // painter reports. Columns 0 to 2 are the rings, and column 3 must stay untouched.
    TRect client{3, 3, 37, 27};
    Painter.DrawFloatingBorder(bar, Surface.Dc(), nullptr, client, TRect{0, 0, 40, 30});
    EXPECT_EQ(Surface.Color(0, 10), FloatingBorder1);
    EXPECT_EQ(Surface.Color(1, 10), FloatingBorder1);
    EXPECT_EQ(Surface.Color(2, 10), FloatingBorder2);
    // The innermost ring is light, but its corner pixels at (2, 2) and (37, 27) take the dark
    // colour.
    EXPECT_EQ(Surface.Color(2, 2), FloatingBorder1);
    EXPECT_EQ(Surface.Color(37, 27), FloatingBorder1);
    EXPECT_EQ(Surface.Color(3, 10), Back);
}

TEST_F(Office11Painter, TheMarkShowsTheCustomizeArrowAndWhenTruncatedTheChevronsEachOverItsShadow)
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    // Turns pixel colours into characters, so that a mismatch prints as two pictures that can be
    // compared by eye. The arrow and its shadow need different colours, as each colour can be a
    // key once.
    const std::map<COLORREF, char> legend{
        {Back, '.'},
        {COLORREF(ColorToRGB(c.Office11MarkArrowColor)), '#'},
        {COLORREF(ColorToRGB(c.Office11MarkArrowShadowColor)), 's'}};
    // The glyphs of a mark drawn alone, as rows of characters.
    const auto glyphs = [&](Integer ADock, bool ATruncated, bool APlain) {
        const bool vertical = ADock == qxDockLeft;
        TqxToolbarFrameInfo bar = Toolbar(ADock, vertical ? 26 : 120, vertical ? 120 : 26);
        bar.MarkVisible = true;
        bar.Truncated = ATruncated;
        // APlain is the opposite of the single border, which is what moves the glyphs.
        bar.SingleBorder = !APlain;
        // The mark is 11 pixels along the bar and 22 across it, so a bar docked at the side swaps
        // the two.
        const TRect mark = vertical ? TRect{0, 0, 22, 11} : TRect{0, 0, 11, 22};
        TTestSurface surface(mark.Right, mark.Bottom, Back);
        Painter.DrawMarkGlyphs(bar, surface.Dc(), mark);
        std::vector<std::string> rows;
        std::string all = surface.Picture(legend);
        // Cuts the picture at its line breaks. A row counts only if a line break follows it; text
        // after the last one would be dropped.
        for (size_t from = 0, to; (to = all.find('\n', from)) != std::string::npos; from = to + 1) {
            rows.push_back(all.substr(from, to - from));
        }
        return rows;
    };
    // Docked at the top, 11 x 22: the chevrons near the top, the customize arrow (a bar over a
    // triangle) near the bottom, each drawn again one pixel down and right in the shadow colour.
    // clang-format off
    const std::vector<std::string> truncated{
        "...........",
        "...........",
        "...........",
        "....#...#..",
        "....##..##.",
        "....#ss.#ss",
        ".....s...s.",
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
        ".....#####.",
        "......sssss",
        "...........",
        ".....#####.",
        "......###ss",
        ".......#ss.",
        "........s..",
        "..........."};
    // clang-format on
    EXPECT_EQ(glyphs(qxDockTop, true, false), truncated);
    // Not truncated: the arrow alone.
    std::vector<std::string> whole = truncated;
    // Rows 3 to 6 hold the chevrons along with their shadow. The arrow's rows are left as they
    // are, so it must not move when the chevrons are missing.
    for (size_t row = 3; row <= 6; ++row) {
        whole[row] = std::string(11, '.');
    }
    EXPECT_EQ(glyphs(qxDockTop, false, false), whole);
    // A plain bar (no single border) draws the same two pixels further left and one higher.
    std::vector<std::string> shifted(truncated.size(), std::string(11, '.'));
    // Moves each row up by one and drops its first two characters: "....#...#.." from row 3
    // becomes "..#...#...." in row 2. Nothing is lost, as row 0 and the first two columns are
    // blank.
    for (size_t row = 1; row < truncated.size(); ++row) {
        shifted[row - 1] = truncated[row].substr(2) + "..";
    }
    EXPECT_EQ(glyphs(qxDockTop, true, true), shifted);
    // Docked at the side, 22 x 11: the same glyphs turned across.
    std::vector<std::string> across(11, std::string(22, '.'));
    // Swaps rows and columns: the '#' in row 3, column 4 is expected in row 4, column 3. The
    // shadow still falls down and to the right, since an offset of one each way stays the same
    // when swapped.
    for (size_t row = 0; row < truncated.size(); ++row) {
        for (size_t column = 0; column < 11; ++column) {
            across[column][row] = truncated[row][column];
        }
    }
    EXPECT_EQ(glyphs(qxDockLeft, true, false), across);
}

} // namespace

namespace {

// Composes a docked toolbar on its dock site and a menu below it, enlarged four times, into
// /tmp/office11_toolbar.png to look at.
TEST_F(Office11Painter, DISABLED_SaveAToolbarPicture)
{
    TTestSurface site(200, 80, Back);
    HDC dc = site.Dc();
    TOwnedPtr<TBitmap> cache(new TBitmap());
    Painter.FillDockBackground(cache.get(),
                               qxDockTop,
                               dc,
                               clNone,
                               nullptr,
                               TRect{0, 0, 200, 30},
                               TRect{0, 0, 200, 30},
                               TRect{0, 0, 200, 30});
    TqxToolbarFrameInfo bar = Toolbar(qxDockTop, 120, 26);
    // The same offset as the viewport origin below, so that the dock colours the painter works out
    // from Position match the site's fill under the bar.
    bar.Position = TPoint{4, 2};
    bar.MarkVisible = true;
    bar.MarkSize = 11;
    bar.Truncated = true;
    // Moves the DC's origin to the bar's corner, so the calls that follow can use coordinates that
    // start at the bar.
    SetViewportOrgEx(dc, 4, 2, nullptr);
    Painter.FillBarBackgroundFromDock(
        Background(bar), dc, clNone, nullptr, TRect{0, 0, 120, 26}, TRect{0, 0, 120, 26});
    Painter.DrawDockedBorder(bar, dc, nullptr, TRect{0, 0, 120, 26});
    Painter.DrawMarkBackground(bar, dc, nullptr, TRect{107, 2, 118, 24});
    Painter.DrawMarkGlyphs(bar, dc, TRect{107, 2, 118, 24});
    // The DC is passed on so that the item's canvas draws into this picture as well, not onto the
    // fixture's surface.
    TqxBarItemControlDrawParams &item = LiveParams(bar, dc);
    Painter.DrawGlyphFrame(
        Live, dc, nullptr, true, TRect{12, 2, 35, 24}, ptHorz, {.Selected = true});
    Painter.DrawToolbarSeparator(bar.BarWindow, dc, false, nullptr, TRect{36, 2, 41, 24});
    item.OpensChildMenu = true;
    // The bottom row of the button drawn next, less one column at each side: the button covers
    // columns 42 to 64 and rows 2 to 23.
    item.OwnerLinkRect = TRect{43, 23, 64, 24};
    Painter.DrawGlyphFrame(Live,
                           dc,
                           nullptr,
                           true,
                           TRect{42, 2, 65, 24},
                           ptHorz,
                           {.Selected = true, .Pressed = true, .DroppedDown = true});
    // The bar's origin (4, 2) plus the button's left edge 42 and bottom row 23 gives (46, 25). The
    // menu's first row thus lies on the button's last, which lets the two join.
    SetViewportOrgEx(dc, 46, 25, nullptr);
    TqxSubMenuPaintInfo menu;
    menu.Manager = Manager;
    menu.IconColumnWidth = 20;
    // The same joint seen from the menu: column 43 - 42 = 1 and row 23 - 23 = 0. It has to match
    // the item's OwnerLinkRect, or the gap in one border would not meet the gap in the other.
    menu.OwnerEdgeRect = TRect{1, 0, 22, 1};
    Painter.DrawSubMenuBorder(menu, dc, TRect{0, 0, 100, 50});
    // One pixel further in on both axes, past the menu's border, which leaves 98 x 48 of its 100 x
    // 50 pixels.
    SetViewportOrgEx(dc, 47, 26, nullptr);
    Painter.FillSubMenuBand(menu, dc, Painter.GetBarBrush(menu.Window), TRect{0, 0, 98, 48});
    // Reuses the toolbar button's record as a menu item; the paint kind has to change before the
    // menu drawing reads it.
    item.PaintKind = ptMenu;
    item.IsDrawnSelected = true;
    Painter.DrawMenuItemBackground(item, TRect{0, 24, 98, 46});
    SetViewportOrgEx(dc, 0, 0, nullptr);
    QImage image(200, 80, QImage::Format_RGB32);
    for (Integer y = 0; y < 80; ++y) {
        for (Integer x = 0; x < 200; ++x) {
            const COLORREF c = site.Color(x, y);
            // COLORREF and QRgb store red and blue in opposite order, so the channels are taken
            // apart and put together again instead of copying the value.
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    image.scaled(800, 320).save(QStringLiteral("/tmp/office11_toolbar.png"));
}

} // namespace

namespace {

TEST_F(Office11Painter, MenuSeparatorsAndCaptionButtons)
{
    // The separator line starts 8 pixels past the entry's text metric (none outside menus), in
    // the dark separator colour.
    TqxSubMenuPaintInfo menu;
    menu.Manager = Manager;
    // Called for what it sets up: the live item, and the canvas pointed at the fixture's surface,
    // which the separator is drawn through.
    LiveParams(TqxToolbarFrameInfo{});
    ASSERT_EQ(Live->GetMenuTextMetric(), 0);
    Painter.DrawBeginGroupSeparator(menu, Live, TRect{0, 0, 60, 5}, &Canvas);
    // With a text metric of 0 the line runs from column 8 to the last column, 59, and column 7
    // must be free of it.
    EXPECT_EQ(Surface.Color(8, 2), SeparatorDark);
    EXPECT_EQ(Surface.Color(59, 2), SeparatorDark);
    EXPECT_NE(Surface.Color(7, 2), SeparatorDark);

    // Caption buttons: the caption colour when normal, the hot colours in a selection frame.
    const TqxToolbarFrameInfo bar = Toolbar(qxDockFloating, 60, 20);
    Surface.Fill(Back);
    // The third argument is the button's state. State 0 paints the caption colour right up to the
    // corner, while states 1 and 2 fill with the first and the second hot colour.
    Painter.DrawCaptionButtonBackground(bar, Surface.Dc(), 0, TRect{0, 0, 14, 14});
    EXPECT_EQ(Surface.Color(0, 0), FloatingBorder1);
    Painter.DrawCaptionButtonBackground(bar, Surface.Dc(), 1, TRect{20, 0, 34, 14});
    EXPECT_EQ(Surface.Color(20, 5), SelectedBorder);
    EXPECT_EQ(Surface.Color(25, 5), Hot1);
    Painter.DrawCaptionButtonBackground(bar, Surface.Dc(), 2, TRect{40, 0, 54, 14});
    EXPECT_EQ(Surface.Color(45, 5), Hot2);

    // The main menu bar keeps two pixels only along its long sides.
    EXPECT_EQ(Painter.GetDockedNonClientMargins(true, qxDockTop), (TRect{0, 2, 0, 2}));
    EXPECT_EQ(Painter.GetDockedNonClientMargins(true, qxDockLeft), (TRect{2, 0, 2, 0}));
    EXPECT_EQ(Painter.GetDockedNonClientMargins(false, qxDockTop), (TRect{2, 2, 2, 2}));
}

} // namespace

TEST_F(Office11Painter, ACombosButtonTakesTheHotGradientInsideTheSelectionFrameWhileHot)
{
    Form->Show();
    Manager->SetStyle(bmsOffice11);
    auto *combo = AddItem<TqxBarCombo>(QStringLiteral("Zoom"));
    TqxBar *bar = AddBar(QStringLiteral("Zooming"));
    bar->ItemLinks()->AddItem(combo);
    bar->SetDockingStyle(dsTop);
    bar->Show();
    // The cast checks that the link made a combo control, which is the one that knows its parts'
    // rectangles.
    auto *control = dynamic_cast<TqxBarComboControl *>(bar->ItemLinks()->Links(0)->Control());
    ASSERT_NE(control, nullptr);
    HWND window = bar->Control()->Handle();
    const TRect button = control->GetPartRect(epDropDown);
    ASSERT_GT(button.Width(), 4);
    ASSERT_GT(button.Height(), 4);
    const TPoint middle{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    // Goes through a mouse message instead of setting a flag, so the bar's own hot tracking has to
    // select the control. The point is one pixel inside the drop-down button.
    SimulateMouse(window, WM_MOUSEMOVE, TPoint{button.Left + 1, button.Top + 1});
    ASSERT_TRUE(control->GetDrawSelected());
    // RDW_UPDATENOW paints before the call returns, and RDW_FRAME includes the non-client area, so
    // the image fetched next shows the hot state.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const QImage image = framework_bridge::WindowBackBuffer(window);
    TRect bounds;
    GetWindowRect(window, &bounds);
    const TPoint client = bar->Control()->ClientToScreen(TPoint{});
    // The image starts at the window's corner but part rectangles are in client coordinates, so
    // each probe is moved by the distance between the two origins.
    const TPoint o{client.X - bounds.Left, client.Y - bounds.Top};
    const auto at = [&](Integer X, Integer Y) {
        const QRgb pixel = image.pixel(o.X + X, o.Y + Y);
        return COLORREF(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    };
    // The frame lies on the edit's border round the button, the gradient fills the button.
    EXPECT_EQ(at(button.Left - 1, middle.Y), SelectedBorder);
    // Right is exclusive, so this column is the first one past the button, just as Left - 1 is the
    // last one before it.
    EXPECT_EQ(at(button.Right, middle.Y), SelectedBorder);
    EXPECT_EQ(at(middle.X, button.Top - 1), SelectedBorder);
    EXPECT_TRUE(Near(at(button.Left + 1, button.Top), Hot1));
    EXPECT_TRUE(Near(at(button.Left + 1, button.Bottom - 1), Hot2));
}

TEST_F(Office11Painter, EditBoxesAndListsAreFramedInOnePixelOfTheirStatesColour)
{
    const TqxBarOffice11Colors colours = GetBarOffice11Colors();
    struct TCase
    {
        const char *Name;
        bool Selected, Enabled;
        Integer PaintKind;
        COLORREF Frame;
    };
    const TCase cases[] = {
        {"hot", true, true, ptHorz, SelectedBorder},
        {"disabled", false, false, ptHorz, COLORREF(ColorToRGB(colours.Office11DisabledTextColor))},
        {"idle in a menu", false, true, ptMenu, COLORREF(ColorToRGB(colours.Office11ControlColor))},
    };
    for (const TCase &c : cases) {
        Surface.Fill(Back);
        TqxBarItemControlDrawParams &p = LiveParams(Toolbar(qxDockTop, 200, 26));
        // All three fields are set on each pass, because the live record keeps the values of the
        // case before.
        p.IsDrawnSelected = c.Selected;
        p.IsEnabled = c.Enabled;
        p.PaintKind = c.PaintKind;
        // Not const, because drawing the frame also shrinks the rectangle by the pixel it used:
        // {2, 2, 40, 20} comes back as {3, 3, 39, 19}, ready for the content.
        TRect box{2, 2, 40, 20};
        Painter.DrawEditBoxFrame(p, box);
        EXPECT_EQ(Surface.Color(2, 10), c.Frame) << c.Name;
        EXPECT_EQ(Surface.Color(20, 19), c.Frame) << c.Name;
        EXPECT_EQ(Surface.Color(3, 10), Back) << c.Name;
        EXPECT_EQ(box, (TRect{3, 3, 39, 19})) << c.Name;
    }
    EXPECT_EQ(Painter.GetDisabledEditTextColor(), colours.Office11DisabledTextColor);

    // A drop-down list: the border colour outside, the menu colour one pixel in.
    Surface.Fill(Back);
    // Red is passed so that it would stand out: both rings must come from the look's own colours
    // and not from the argument.
    Painter.DrawListBoxBorder(Surface.Dc(), clRed, TRect{0, 0, 30, 30});
    EXPECT_EQ(Surface.Color(0, 15), Border);
    EXPECT_EQ(Surface.Color(1, 15), Menu);
    EXPECT_EQ(Surface.Color(2, 15), Back);
}

TEST_F(Office11Painter, ArrowsOfAGivenSizeKeepTheLooksColours)
{
    // Counts exact matches in the 20 x 20 area. The tests care about which colours appear, not
    // about the arrow's shape, so a few pixels more or less do not matter.
    const auto count = [this](COLORREF AColour) {
        Integer n = 0;
        for (Integer y = 0; y < 20; ++y) {
            for (Integer x = 0; x < 20; ++x) {
                n += Surface.Color(x, y) == AColour ? 1 : 0;
            }
        }
        return n;
    };
    // Disabled: the look's disabled text colour, without the plain look's light emboss.
    Surface.Fill(Back);
    Painter.DrawArrowOfSize(Surface.Dc(), TRect{0, 0, 20, 20}, 1, 3, {.Enabled = false});
    EXPECT_GT(count(COLORREF(ColorToRGB(GetBarOffice11Colors().Office11DisabledTextColor))), 0);
    // The arrow's colour must be present and the highlight absent; either check alone would let an
    // embossed arrow or an empty surface pass.
    EXPECT_EQ(count(COLORREF(ColorToRGB(clBtnHighlight))), 0);
}

TEST_F(Office11Painter, AFloatingCaptionFillsWithTheLooksCaptionFillColour)
{
    TqxToolbarFrameInfo info = Toolbar(qxDockFloating, 120, 24);
    info.Caption = QStringLiteral("Transport");
    TTestSurface surface(120, 24, Back);
    // A system brush that differs from the caption fill, so the check can tell which of the two
    // was used. Windows owns it, and it must not be deleted.
    HBRUSH given = GetSysColorBrush(COLOR_HIGHLIGHT);
    Painter.DrawFloatingCaption(info, surface.Dc(), given, TRect{0, 0, 120, 24}, {2, 2, 118, 20});
    // The line under the caption: the caption fill colour, not the brush the window passed.
    EXPECT_EQ(surface.Color(10, 20),
              COLORREF(ColorToRGB(GetBarOffice11Colors().Office11FloatingCaptionFillColor)));
}
