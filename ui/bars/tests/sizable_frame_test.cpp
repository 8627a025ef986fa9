/*
 * Checks the resizable frame of a drop-down window, from its geometry to the painted pixels.
 * CalcDropDownFrameRects turns screen rectangles into a border width and window-relative
 * rectangles, and CalcDropDownCloseButtonRect cuts the close button out of a panel.
 * DrawDropDownFrameOnDC paints from those rectangles and hands back where it put the grip and the
 * button. Corners 0 to 3 are top left, top right, bottom left and bottom right, and the panel lies
 * on the corner's side. Painted results are read from a test surface and compared with the system
 * colours.
 */
#include "ui/bars/windows/sizable_frame.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Fill colour of each test surface; a pixel that still has it was not painted by the frame.
constexpr COLORREF Back = 0x204060;

TEST(SizableFrameTest, ThePanelLiesBetweenTheBorderAndTheClientOnTheGripSide)
{
    // A window at (100, 200), 200 by 120, with a 3-pixel border and a 17-pixel panel.
    const TRect window{100, 200, 300, 320};
    struct
    {
        Integer Corner;
        TRect Client;
        TRect Panel;
    } const cases[] = {
        {0, TRect{103, 220, 297, 317}, TRect{3, 3, 197, 20}},
        {1, TRect{103, 220, 297, 317}, TRect{3, 3, 197, 20}},
        {2, TRect{103, 203, 297, 300}, TRect{3, 100, 197, 117}},
        {3, TRect{103, 203, 297, 300}, TRect{3, 100, 197, 117}},
    };
    for (const auto &c : cases) {
        // Input is in screen coordinates and output is relative to the window. For corners 0 and 1
        // the client's top gives the panel's bottom, 220 - 200 = 20; for 2 and 3 the client's
        // bottom gives the panel's top, 300 - 200 = 100.
        const TqxDropDownFrameRects rects = CalcDropDownFrameRects(window, c.Client, c.Corner);
        EXPECT_EQ(rects.Border, 3) << c.Corner;
        EXPECT_EQ(rects.Window, (TRect{0, 0, 200, 120})) << c.Corner;
        EXPECT_EQ(rects.Panel, c.Panel) << c.Corner;
    }
}

TEST(SizableFrameTest, TheCloseButtonIsAnOddSquareAwayFromTheGrip)
{
    // The sizes expected below count on a system caption button at least 17 pixels wide.
    ASSERT_GE(GetSystemMetrics(SM_CXSIZE), 17);
    struct
    {
        Integer Corner;
        Integer PanelHeight;
        TRect Want;
    } const cases[] = {
        // Grip on the right: the button at the left end, one pixel low under a top separator.
        {3, 17, TRect{2, 3, 15, 16}},
        {1, 17, TRect{2, 2, 15, 15}},
        // Grip on the left: the button at the right end.
        {0, 17, TRect{85, 2, 98, 15}},
        // 16 - 4 = 12 is made odd.
        {2, 16, TRect{87, 3, 98, 14}},
    };
    for (const auto &c : cases) {
        TRect rect{0, 0, 100, c.PanelHeight};
        // The rectangle goes in as the panel and comes out as the button. A height of 17 gives 17
        // - 4 = 13, placed 2 pixels from the end: 2 to 15 on the left, or 85 to 98 on the right. A
        // height of 16 gives 12, reduced to 11, so 87 to 98.
        CalcDropDownCloseButtonRect(rect, c.Corner);
        EXPECT_EQ(rect, c.Want) << c.Corner << " " << c.PanelHeight;
    }
}

TEST(SizableFrameTest, TheFrameDrawsItsBorderPanelGripAndButton)
{
    const TRect window{100, 200, 300, 320};
    const TRect client{103, 203, 297, 300};
    const TqxDropDownFrameRects rects = CalcDropDownFrameRects(window, client, 3);
    for (const bool flat : {false, true}) {
        const COLORREF border = GetSysColor(flat ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME);
        TTestSurface surface(200, 120, Back);
        // Both rectangles start out non-empty, so the checks for empty ones prove that the drawing
        // call resets them.
        TRect grip{1, 1, 2, 2};
        TRect close{1, 1, 2, 2};
        DrawDropDownFrameOnDC(surface.Dc(), rects, false, flat, 3, grip, close, false, false);
        // The border covers columns 0 to 2, so its outermost and innermost pixels are sampled,
        // then the first pixel past it.
        EXPECT_EQ(surface.Color(0, 60), border);
        EXPECT_EQ(surface.Color(2, 60), border);
        EXPECT_EQ(surface.Color(3, 60), Back);
        EXPECT_EQ(surface.Color(100, 110), Back) << "no panel without permission to resize";
        EXPECT_TRUE(grip.IsEmpty());
        EXPECT_TRUE(close.IsEmpty());

        // Drawn again on the same surface, now with resizing allowed, so the panel, grip and
        // button appear.
        DrawDropDownFrameOnDC(surface.Dc(), rects, true, flat, 3, grip, close, true, true);
        const Integer gripWidth = GetSystemMetrics(SM_CXVSCROLL);
        const Integer gripHeight = GetSystemMetrics(SM_CYHSCROLL);
        // The grip takes its size from the scroll bar metrics and sits in the panel's bottom right
        // corner, at 197, 117.
        EXPECT_EQ(grip, (TRect{197 - gripWidth, 117 - gripHeight, 197, 117}));
        EXPECT_EQ(close.Left, 3 + 2);
        EXPECT_EQ(close.Width() % 2, 1);
        // The separator, as wide as the border, at the panel's top, then button face.
        EXPECT_EQ(surface.Color(100, 100), border);
        // The separator is 3 pixels high, rows 100 to 102. Row 97 still belongs to the client area
        // and must stay unpainted.
        EXPECT_EQ(surface.Color(100, 102), border);
        EXPECT_EQ(surface.Color(100, 104), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(surface.Color(100, 97), Back);
    }
}

TEST(SizableFrameTest, TheCloseButtonShowsHotAndPressedOnlyInTheClassicLook)
{
    const TRect window{100, 200, 300, 320};
    const TqxDropDownFrameRects rects
        = CalcDropDownFrameRects(window, TRect{103, 203, 297, 300}, 3);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // The dark shade is what tells the states apart. If it equalled the face or the light colour,
    // a raised edge could not be told from a flat or a sunken one.
    ASSERT_NE(dark, face);
    ASSERT_NE(dark, light);

    struct TLook
    {
        TRect Rect;
        std::vector<COLORREF> Pixels;
    };
    // The button drawn in a state, read back pixel by pixel.
    const auto draw = [&](bool flat, bool tracking, bool above) {
        // A new surface for each call keeps one state from being painted over another.
        TTestSurface surface(200, 120, Back);
        TRect grip;
        TLook look;
        DrawDropDownFrameOnDC(surface.Dc(), rects, true, flat, 3, grip, look.Rect, tracking, above);
        // Rows are the outer loop, so pixel x, y of the button is found at y * width + x.
        for (Integer y = look.Rect.Top; y < look.Rect.Bottom; ++y) {
            for (Integer x = look.Rect.Left; x < look.Rect.Right; ++x) {
                look.Pixels.push_back(surface.Color(x, y));
            }
        }
        return look;
    };
    // The one-pixel ring around the button: its top-left and bottom-right corners' colours.
    const auto corners = [](const TLook &look) {
        return std::pair{look.Pixels.front(), look.Pixels.back()};
    };

    // One flag alone, either tracking or pointer above, gives a raised edge with light at the top
    // left. Both together give a sunken one, and neither gives no edge at all.
    struct
    {
        const char *Name;
        bool Tracking;
        bool Above;
        COLORREF TopLeft;
        COLORREF BottomRight;
    } const classic[] = {
        {"neither", false, false, face, face},
        {"pointer above", false, true, light, dark},
        {"tracking away", true, false, light, dark},
        {"pressed", true, true, dark, light},
    };
    for (const auto &c : classic) {
        SCOPED_TRACE(c.Name);
        const TLook look = draw(false, c.Tracking, c.Above);
        // An empty rectangle would leave no pixels, and corners reads the first and the last.
        ASSERT_FALSE(look.Rect.IsEmpty());
        EXPECT_EQ(corners(look), std::pair(c.TopLeft, c.BottomRight));
        // The ring one pixel further in is face in every state.
        const size_t w = size_t(look.Rect.Width());
        // Index w + 1 is the pixel one in and one down from the top left corner, and size - w - 2
        // is its mirror at the bottom right.
        EXPECT_EQ(look.Pixels[w + 1], face);
        EXPECT_EQ(look.Pixels[look.Pixels.size() - w - 2], face);
    }
    // Pressed, the face itself is drawn pushed in.
    const TLook hot = draw(false, true, false);
    const TLook pressed = draw(false, true, true);
    const Integer w = hot.Rect.Width();
    bool faceDiffers = false;
    // The two outer rings are left out, since the outermost differs between these states anyway.
    // Only a change inside them shows that the face was drawn differently.
    for (Integer y = 2; y < hot.Rect.Height() - 2; ++y) {
        for (Integer x = 2; x < w - 2; ++x) {
            faceDiffers |= hot.Pixels[size_t(y * w + x)] != pressed.Pixels[size_t(y * w + x)];
        }
    }
    EXPECT_TRUE(faceDiffers);

    // The flat look draws the same button whatever the state, ringed in face colour.
    const TLook flat = draw(true, false, false);
    EXPECT_EQ(corners(flat), std::pair(face, face));
    // The table is reused for its flag combinations alone; its colours describe the classic look.
    for (const auto &c : classic) {
        const TLook look = draw(true, c.Tracking, c.Above);
        EXPECT_EQ(look.Rect, flat.Rect) << c.Name;
        EXPECT_TRUE(look.Pixels == flat.Pixels) << c.Name;
    }
}

TEST(SizableFrameTest, TheGripKeepsTwoPixelsOfFaceAlongItsOuterEdges)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const TRect window{100, 200, 300, 320};
    const TRect client{103, 220, 297, 317};
    // Corner 1 (top right) and 2 (bottom left): the face strips follow the corner.
    for (const Integer corner : {1, 2}) {
        SCOPED_TRACE(corner);
        const TRect clientOfCorner = corner == 1 ? client : TRect{103, 203, 297, 300};
        const TqxDropDownFrameRects rects = CalcDropDownFrameRects(window, clientOfCorner, corner);
        TTestSurface surface(200, 120, Back);
        TRect grip;
        TRect close;
        DrawDropDownFrameOnDC(surface.Dc(), rects, true, false, corner, grip, close, false, false);
        ASSERT_FALSE(grip.IsEmpty());
        const bool right = corner == 1;
        const bool bottom = corner == 2;
        // The strip is the last two columns for a grip on the right and the first two for one on
        // the left. Rows work the same way for bottom and top.
        const Integer outerX = right ? grip.Right - 2 : grip.Left;
        const Integer outerY = bottom ? grip.Bottom - 2 : grip.Top;
        Integer lines = 0;
        for (Integer y = grip.Top; y < grip.Bottom; ++y) {
            for (Integer x = grip.Left; x < grip.Right; ++x) {
                const bool inStrip
                    = (x >= outerX && x < outerX + 2) || (y >= outerY && y < outerY + 2);
                // The separator crosses the grip on the client's side of the panel, so its rows
                // are skipped. For corner 1 these are rows 17 and below, for corner 2 the rows
                // above 103.
                const bool inSeparator = bottom ? y < rects.Panel.Top + rects.Border
                                                : y >= rects.Panel.Bottom - rects.Border;
                if (inSeparator) {
                    continue;
                }
                if (inStrip) {
                    EXPECT_EQ(surface.Color(x, y), face) << x << "," << y;
                } else if (surface.Color(x, y) != face) {
                    ++lines;
                }
            }
        }
        // Without this count a grip filled with plain face colour would pass the strip checks.
        EXPECT_GT(lines, 0) << "the grip's lines are drawn inside the strips";
    }
}

} // namespace
