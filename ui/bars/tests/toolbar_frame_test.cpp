// A floating toolbar's frame as the window paints it and as the pointer finds it: the look's
// border and caption, the edges that size it, and the sizes it snaps to.

#include "main_window_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class ToolbarFrameTest : public TMainWindowFixture
{
protected:
    ToolbarFrameTest()
    {
        EffectBar->SetFloatLeft(120);
        EffectBar->SetFloatTop(200);
        EffectBar->SetDockingStyle(dsNone);
    }

    TqxBarControl *Window() const { return EffectBar->Control(); }

    /// The frame as the window system would draw it, read back through a window DC.
    COLORREF FramePixel(TPoint APoint) const
    {
        HWND window = Window()->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        HDC dc = GetWindowDC(window);
        const COLORREF color = GetPixel(dc, APoint.X, APoint.Y);
        ReleaseDC(window, dc);
        return color;
    }

    LRESULT HitAt(TPoint AWindowPoint) const
    {
        TRect bounds;
        GetWindowRect(Window()->Handle(), &bounds);
        return SendMessage(
            Window()->Handle(),
            WM_NCHITTEST,
            0,
            MAKELPARAM(Word(bounds.Left + AWindowPoint.X), Word(bounds.Top + AWindowPoint.Y)));
    }
};

TEST_F(ToolbarFrameTest, TheLookDrawsTheFloatingBorderAndCaption)
{
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(Window()->IsDocked());
    const TqxBarOffice11Colors colors = GetBarOffice11Colors();
    // The Office 2003 border: two rings of its outer colour, then a ring of the inner one.
    EXPECT_EQ(FramePixel(TPoint{0, 10}), ColorToRGB(colors.Office11FloatingBorderColor1));
    EXPECT_EQ(FramePixel(TPoint{1, 10}), ColorToRGB(colors.Office11FloatingBorderColor1));
    EXPECT_EQ(FramePixel(TPoint{2, 10}), ColorToRGB(colors.Office11FloatingBorderColor2));
    // The caption band: the look's close button on its caption colour at the right end, and
    // the caption colour from its left end on, behind the text.
    const TRect band = Window()->GetCaptionRect();
    ASSERT_FALSE(band.IsEmpty());
    const TRect close = Window()->GetCloseButtonWindowRect();
    ASSERT_FALSE(close.IsEmpty());
    const COLORREF caption = ColorToRGB(Window()->GetPainter()->GetFloatingCaptionColor(false));
    EXPECT_EQ(FramePixel(TPoint{close.Left + 1, close.Top + 1}), caption);
    EXPECT_EQ(FramePixel(TPoint{band.Left, band.Top + 1}), caption);
}

TEST_F(ToolbarFrameTest, TheFrameEdgesSizeTheWindowAndTheCaptionDragsIt)
{
    ASSERT_NE(Window(), nullptr);
    const Integer w = Window()->Width();
    const Integer h = Window()->Height();
    const TRect band = Window()->GetCaptionRect();
    struct TCase
    {
        TPoint Point;
        LRESULT Hit;
    } cases[] = {
        {{w / 2, 0}, HTTOP},
        {{w - 1, h / 2}, HTRIGHT},
        {{w / 2, h - 1}, HTBOTTOM},
        {{0, h / 2}, HTLEFT},
        {{band.Left + 4, (band.Top + band.Bottom) / 2}, HTCLIENT},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(HitAt(c.Point), c.Hit) << c.Point.X << "," << c.Point.Y;
    }
}

TEST_F(ToolbarFrameTest, SizingSnapsToTheRowsTheLinksFallInto)
{
    ASSERT_NE(Window(), nullptr);
    TRect bounds;
    GetWindowRect(Window()->Handle(), &bounds);
    // Dragging the right edge far out: the links stand in one row, the window takes the width
    // they need and its height shrinks to the one row.
    TRect proposed{bounds.Left, bounds.Top, bounds.Left + 4 * bounds.Width(), bounds.Bottom};
    EXPECT_EQ(SendMessage(Window()->Handle(), WM_SIZING, 2, reinterpret_cast<LPARAM>(&proposed)),
              1);
    EXPECT_EQ(proposed.Left, bounds.Left);
    EXPECT_EQ(proposed.Top, bounds.Top);
    EXPECT_GT(proposed.Width(), bounds.Width());
    EXPECT_LT(proposed.Width(), 4 * bounds.Width());
    EXPECT_LT(proposed.Height(), bounds.Height());
}

TEST_F(ToolbarFrameTest, AFloatingToolbarShowsAtItsBarsAlpha)
{
    ASSERT_NE(Window(), nullptr);
    EffectBar->SetAlphaBlendValue(180);
    EffectBar->SetVisible(false);
    EffectBar->SetVisible(true);
    ASSERT_NE(Window(), nullptr);
    Byte alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Window()->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 180);

    // Docked again, it is opaque.
    EffectBar->SetDockingStyle(dsTop);
    EffectBar->SetVisible(false);
    EffectBar->SetVisible(true);
    alpha = 0;
    if (GetLayeredWindowAttributes(Window()->Handle(), nullptr, &alpha, &flags)) {
        EXPECT_EQ(alpha, 255);
    }
}

TEST_F(ToolbarFrameTest, WhileAnotherManagerCustomizesTheFrameIsDimmedLikeTheClient)
{
    ASSERT_NE(Window(), nullptr);
    const TPoint border{0, 10};
    const COLORREF normal = FramePixel(border);
    auto otherForm = std::make_unique<TForm>(nullptr);
    auto *other = new TqxBarManager(otherForm.get());
    other->SetIsCustomizing(true);
    ASSERT_TRUE(Manager->IsOtherManagerCustomizing());
    EXPECT_NE(FramePixel(border), normal);
    other->SetIsCustomizing(false);
    EXPECT_EQ(FramePixel(border), normal);
}

} // namespace
