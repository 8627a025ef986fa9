// The frame of the main window's docked toolbars in the Office 2003 look, as the windows paint
// it: the mark's rounded gradient end in its state's colours, and the dock site's own fill where
// the frame lets the site show, wherever on the site the toolbar lies.

#include "main_window_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

class Office11ToolbarFrameTest : public TMainWindowFixture
{
protected:
    /// The window's frame and client as the window system shows them.
    static void Repaint(TqxBarControl *AWindow)
    {
        RedrawWindow(
            AWindow->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
    /// A pixel of the whole window (frame coordinates).
    static COLORREF FramePixel(TqxBarControl *AWindow, Integer X, Integer Y)
    {
        HDC dc = GetWindowDC(AWindow->Handle());
        const COLORREF colour = GetPixel(dc, X, Y);
        ReleaseDC(AWindow->Handle(), dc);
        return colour;
    }
    static COLORREF ClientPixel(TqxBarControl *AWindow, Integer X, Integer Y)
    {
        HDC dc = GetDC(AWindow->Handle());
        const COLORREF colour = GetPixel(dc, X, Y);
        ReleaseDC(AWindow->Handle(), dc);
        return colour;
    }
    /// The dock site's own fill at a point of the window (frame coordinates), as the site
    /// paints it.
    static COLORREF SiteFillUnder(TqxBarControl *AWindow, Integer X, Integer Y)
    {
        TqxDockControl *site = AWindow->DockControl();
        TTestSurface surface(site->ClientWidth(), site->ClientHeight());
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        site->DrawBackground(&canvas, site->ClientRect(), site->Color(), site->ClientRect());
        canvas.SetHandle(nullptr);
        const TPoint at = SiteClientPoint(AWindow, X, Y);
        return surface.Color(at.X, at.Y);
    }
    /// Where a point of the window (frame coordinates) lies in its dock site's client area.
    static TPoint SiteClientPoint(TqxBarControl *AWindow, Integer X, Integer Y)
    {
        TRect bounds;
        GetWindowRect(AWindow->Handle(), &bounds);
        const TPoint site = AWindow->DockControl()->ClientToScreen(TPoint{0, 0});
        return TPoint{bounds.Left - site.X + X, bounds.Top - site.Y + Y};
    }
    /// dockAt of the look: the site's gradient colour at a column of the window.
    static TColor DockColourAt(TqxBarControl *AWindow, Integer X)
    {
        const TqxOffice11ColorSet &c = Office11Colors();
        return GetGradientColorAt(AWindow->DockControl()->ClientRect(),
                                  SiteClientPoint(AWindow, X, 0).X,
                                  c.Office11DockColor1,
                                  c.Office11DockColor2,
                                  true);
    }
    static COLORREF Mix(TColor A, TColor B) { return ColorToRGB(MixColors(A, B, 50)); }
};

TEST_F(Office11ToolbarFrameTest, ADockedToolbarEndsInItsMarksRoundedGradientInTheMarksState)
{
    TqxBarControl *window = EffectBar->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsDocked());
    ASSERT_TRUE(window->IsMarkVisible());
    const Integer ms = window->MarkSizeField();
    ASSERT_GT(ms, 0);
    const Integer R = window->Width();
    const Integer B = window->Height();
    const TqxOffice11ColorSet &c = Office11Colors();
    struct TCase
    {
        const char *Name;
        Integer State;
    };
    for (const TCase &s : {TCase{"normal", 0}, TCase{"hot", 1}}) {
        SCOPED_TRACE(s.Name);
        if (s.State == 1) {
            // The pointer on the mark makes it hot; the frame follows.
            SimulateMouse(window->Handle(), WM_MOUSEMOVE, Centre(window->GetMarkRect()));
        }
        ASSERT_EQ(window->GetMarkState(), s.State);
        Repaint(window);
        const TColor first = c.Office11MarkColors1[s.State];
        const TColor second = c.Office11MarkColors2[s.State];
        const TColor corner = c.Office11MarkColors3[s.State];
        // The mark's corner pixels, and its far corner blended into the dock site.
        EXPECT_EQ(FramePixel(window, R - ms - 1, 1), ColorToRGB(corner));
        EXPECT_EQ(FramePixel(window, R - 2, 2), ColorToRGB(corner));
        EXPECT_EQ(FramePixel(window, R - 1, B - 2), Mix(second, DockColourAt(window, R)));
        EXPECT_EQ(FramePixel(window, R - 2, B - 1), Mix(second, DockColourAt(window, R)));
        // The trailing end runs the mark's gradient from top to bottom, not the bar's.
        TTestSurface gradient(R, B);
        FillTwoPartGradientRect(gradient.Dc(), TRect{R - ms - 1, 1, R, B}, first, second, false);
        for (Integer y = 3; y < B - 3; ++y) {
            EXPECT_EQ(FramePixel(window, R - 2, y), gradient.Color(R - 2, y)) << y;
            EXPECT_EQ(FramePixel(window, R - 1, y), gradient.Color(R - 1, y)) << y;
        }
    }
}

TEST_F(Office11ToolbarFrameTest, TheFrameShowsTheDockSitesGradientWhereTheToolbarLies)
{
    // The transport bar lies half way along the site, the main menu bar across all of it.
    TqxBarControl *transport = TransportBar->Control();
    TqxBarControl *menu = MainMenu->Control();
    ASSERT_NE(transport, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(SiteClientPoint(transport, 0, 0).X, 100);
    Repaint(transport);
    Repaint(menu);
    const Integer middle = transport->Height() / 2;
    const COLORREF leading = SiteFillUnder(transport, 0, middle);
    ASSERT_NE(leading, ColorToRGB(Office11Colors().Office11DockColor1))
        << "the site's gradient has moved on there";
    // The two-pixel gap before the toolbar's rounded end, and its corner.
    EXPECT_EQ(FramePixel(transport, 0, middle), leading);
    EXPECT_EQ(FramePixel(transport, 1, middle), SiteFillUnder(transport, 1, middle));
    EXPECT_EQ(FramePixel(transport, 2, 0), SiteFillUnder(transport, 2, 0));
    // The anti-aliased corner mixes the bar with the site's colour at that column.
    const TqxBarOffice11Colors bar = GetBarOffice11Colors();
    const TColor barTop
        = GetGradientColorAt(TRect{0, 1, transport->Width(), transport->Height() - 1},
                             2,
                             bar.Office11BarColor1,
                             bar.Office11BarColor2,
                             false);
    EXPECT_EQ(FramePixel(transport, 2, 2), Mix(DockColourAt(transport, 2), barTop));

    // The main menu bar's strips along its long sides, out to its far end.
    const Integer far = menu->Width() - 3;
    ASSERT_NE(SiteFillUnder(menu, far, 0), ColorToRGB(Office11Colors().Office11DockColor1));
    EXPECT_EQ(FramePixel(menu, far, 0), SiteFillUnder(menu, far, 0));
    EXPECT_EQ(FramePixel(menu, far, menu->Height() - 1),
              SiteFillUnder(menu, far, menu->Height() - 1));
}

TEST_F(Office11ToolbarFrameTest, TheStripBesideTheMarkIsTheToolbarsOwnBackground)
{
    TqxBarControl *window = EffectBar->Control();
    ASSERT_NE(window, nullptr);
    Repaint(window);
    const TRect mark = window->GetMarkRect();
    // What the window paints as its background there: its gradient runs down the whole
    // window, frame included.
    const TRect client = window->ClientRect();
    TTestSurface background(client.Width(), client.Height());
    TCanvas canvas;
    canvas.SetHandle(background.Dc());
    window->GetPainter()->DrawBarBackground(
        window, &canvas, client, clNone, window->GetBarBrush(), true);
    canvas.SetHandle(nullptr);
    for (Integer y = 0; y < client.Height(); ++y) {
        EXPECT_EQ(ClientPixel(window, mark.Left, y), background.Color(mark.Left, y)) << y;
        EXPECT_EQ(ClientPixel(window, mark.Left + 1, y), background.Color(mark.Left + 1, y)) << y;
    }
}

TEST_F(Office11ToolbarFrameTest, TheMarksGradientRunsAcrossTheBarAndReachesIntoTheFrame)
{
    constexpr COLORREF Back = RGB(255, 0, 255);
    const auto *painter
        = dynamic_cast<const TqxBarOffice11Painter *>(EffectBar->Control()->GetPainter());
    ASSERT_NE(painter, nullptr);
    struct TCase
    {
        const char *Where;
        TqxBarDockingStyle Style;
    } const cases[] = {{"along the top", dsTop}, {"at a side", dsLeft}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Where);
        EffectBar->SetDockingStyle(c.Style);
        TqxToolbarFrameInfo info = MakeToolbarFrameInfo(EffectBar->Control());
        const bool along = c.Style == dsTop;
        // A mark 11 by 20 pixels along the bar's end (20 by 11 at a side), clear of the edges.
        const TRect mark = along ? TRect{10, 10, 21, 30} : TRect{10, 10, 30, 21};
        const auto draw = [&](Integer AState, TTestSurface &ASurface) {
            info.MarkState = AState;
            painter->DrawMarkBackground(info, ASurface.Dc(), GetSysColorBrush(COLOR_BTNFACE), mark);
        };
        TTestSurface idle(40, 40, Back);
        TTestSurface hot(40, 40, Back);
        draw(0, idle);
        draw(1, hot);
        const TPoint middle = Centre(mark);
        // The gradient changes across the bar and stays along it.
        if (along) {
            EXPECT_NE(idle.Color(middle.X, mark.Top + 1), idle.Color(middle.X, mark.Bottom - 2));
            EXPECT_EQ(idle.Color(mark.Left + 3, middle.Y), idle.Color(mark.Right - 1, middle.Y));
            // Two pixels into the frame beyond the mark's ends.
            EXPECT_NE(idle.Color(middle.X, mark.Top - 2), Back);
            EXPECT_NE(idle.Color(middle.X, mark.Bottom + 1), Back);
            EXPECT_EQ(idle.Color(middle.X, mark.Top - 3), Back);
        } else {
            EXPECT_NE(idle.Color(mark.Left + 1, middle.Y), idle.Color(mark.Right - 2, middle.Y));
            EXPECT_EQ(idle.Color(middle.X, mark.Top + 3), idle.Color(middle.X, mark.Bottom - 1));
            EXPECT_NE(idle.Color(mark.Left - 2, middle.Y), Back);
            EXPECT_NE(idle.Color(mark.Right + 1, middle.Y), Back);
            EXPECT_EQ(idle.Color(mark.Left - 3, middle.Y), Back);
        }
        // Hot, the mark takes the look's hot colours.
        EXPECT_NE(hot.Color(middle.X, middle.Y), idle.Color(middle.X, middle.Y));
    }
}

TEST_F(Office11ToolbarFrameTest, TheRoundedCornersShowTheDockSitesPicture)
{
    TqxBarControl *transport = TransportBar->Control();
    ASSERT_NE(transport, nullptr);
    TqxDockControl *site = transport->DockControl();
    ASSERT_NE(site, nullptr);
    TBitmap picture;
    picture.SetSize(4, 4);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
    site->SetBackgroundBitmap(&picture);
    Repaint(transport);
    const Integer W = transport->Width();
    const Integer B = transport->Height();
    ASSERT_EQ(SiteFillUnder(transport, 2, 1), ColorToRGB(clFuchsia));
    // The corners of the rounded frame and the two pixels at its leading bottom corner.
    struct TCase
    {
        const char *Name;
        Integer X;
        Integer Y;
    } const cases[] = {
        {"leading top corner", 2, 1},
        {"trailing top corner", W - 1, 1},
        {"leading bottom corner", 2, B - 1},
        {"trailing bottom corner", W - 1, B - 1},
        {"leading bottom, above", 2, B - 2},
        {"leading bottom, beside", 3, B - 1},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(FramePixel(transport, c.X, c.Y), ColorToRGB(clFuchsia)) << c.Name;
    }
    site->SetBackgroundBitmap(nullptr);
}

} // namespace
