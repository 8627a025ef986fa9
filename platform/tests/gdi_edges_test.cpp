#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Paper = RGB(1, 2, 3); // a colour no painter uses

// Legend of the classic system colours: face '.', highlight 'w', shadow 's', dark shadow 'd',
// window 'W' (also white), text '#', untouched background ' '.
const std::map<COLORREF, char> &Legend()
{
    static const std::map<COLORREF, char> legend = [] {
        std::map<COLORREF, char> m;
        m[GetSysColor(COLOR_WINDOWTEXT)] = '#';
        m[GetSysColor(COLOR_BTNHIGHLIGHT)] = 'w';
        m[GetSysColor(COLOR_BTNSHADOW)] = 's';
        m[GetSysColor(COLOR_3DDKSHADOW)] = 'd';
        m[GetSysColor(COLOR_BTNFACE)] = '.';
        m[Paper] = ' ';
        return m;
    }();
    return legend;
}

TEST(GdiEdges, RaisedAndSunkenEdgesPutTheCornersOnTheBottomRightColour)
{
    struct TCase
    {
        const char *Name;
        UINT Edge;
        UINT Flags;
        const char *Picture;
    };
    const TCase cases[] = {
        {"raised", EDGE_RAISED, BF_RECT, "....d\n.wwsd\n.w sd\n.sssd\nddddd\n"},
        {"sunken", EDGE_SUNKEN, BF_RECT, "ssssw\nsdd.w\nsd .w\ns...w\nwwwww\n"},
        {"etched", EDGE_ETCHED, BF_RECT, "ssssw\nswwsw\nsw sw\nssssw\nwwwww\n"},
        {"raised inner, top and left only",
         BDR_RAISEDINNER,
         BF_TOPLEFT,
         "wwwww\nw    \nw    \nw    \nw    \n"},
        {"soft raised", EDGE_RAISED, BF_RECT | BF_SOFT, "wwwwd\nw..sd\nw. sd\nwsssd\nddddd\n"},
        {"flat with middle",
         EDGE_RAISED,
         BF_RECT | BF_FLAT | BF_MIDDLE,
         "sssss\ns...s\ns...s\ns...s\nsssss\n"},
        {"mono", BDR_RAISEDOUTER, BF_RECT | BF_MONO, "#####\n#   #\n#   #\n#   #\n#####\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSurface s(5, 5, Paper);
        TRect r{0, 0, 5, 5};
        ASSERT_TRUE(DrawEdge(s.Dc(), &r, c.Edge, c.Flags));
        EXPECT_TRUE(s.Matches(Legend(), Lines(c.Picture)));
        EXPECT_EQ(r, (TRect{0, 0, 5, 5})); // unchanged without BF_ADJUST
    }
}

TEST(GdiEdges, AdjustShrinksByTheDrawnSidesOnly)
{
    TTestSurface s(10, 10, Paper);
    TRect r{1, 1, 9, 9};
    DrawEdge(s.Dc(), &r, EDGE_SUNKEN, BF_LEFT | BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(r, (TRect{3, 1, 9, 7}));
    TRect middle{0, 0, 6, 6};
    DrawEdge(s.Dc(), &middle, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(middle, (TRect{1, 1, 5, 5}));
    EXPECT_EQ(s.Color(3, 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(DrawEdge(s.Dc(), &middle, EDGE_RAISED, BF_DIAGONAL | BF_RECT));
}

TEST(GdiFrameControls, CheckBoxInTheClassicLook)
{
    TTestSurface s(13, 13, Paper);
    TRect r{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    // The window colour is white like the highlight: both show as 'w'.
    EXPECT_TRUE(s.Matches(Legend(),
                          {
                              "ssssssssssssw",
                              "sdddddddddd.w",
                              "sdwwwwwwwww.w",
                              "sdwwwwwww#w.w",
                              "sdwwwwww##w.w",
                              "sdw#www###w.w",
                              "sdw##w###ww.w",
                              "sdw#####www.w",
                              "sdww###wwww.w",
                              "sdwww#wwwww.w",
                              "sdwwwwwwwww.w",
                              "s...........w",
                              "wwwwwwwwwwwww",
                          }));
}

TEST(GdiSystemBitmaps, TheCheckBoxGridHoldsTheFrameControlsCells)
{
    EXPECT_EQ(LoadSystemBitmap(0), nullptr);
    HBITMAP grid = LoadSystemBitmap(OBM_CHECKBOXES);
    ASSERT_NE(grid, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(grid, &info), 0);
    EXPECT_EQ(info.bmWidth, 4 * 13);
    EXPECT_EQ(info.bmHeight, 3 * 13);

    // The cell in the second column of the first row is the checked check box.
    TTestSurface cell(13, 13, Paper);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, grid);
    BitBlt(cell.Dc(), 0, 0, 13, 13, dc, 13, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(grid);
    TTestSurface drawn(13, 13, Paper);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(drawn.Dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(cell.Picture(Legend()), drawn.Picture(Legend()));
}

TEST(GdiFrameControls, UncheckedInactiveBoxHasAFaceInteriorAndNoMark)
{
    TTestSurface s(13, 13, Paper);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(s.Dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    EXPECT_EQ(s.Color(6, 6), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(s.Picture(Legend()).find('#'), std::string::npos);
}

TEST(GdiFrameControls, ScrollArrowIsCentredAndMovesWhenPushed)
{
    struct TCase
    {
        UINT State;
        Integer Shift;
    };
    for (const TCase &c : {TCase{DFCS_SCROLLUP, 0}, TCase{DFCS_SCROLLUP | DFCS_PUSHED, 1}}) {
        SCOPED_TRACE(c.State);
        TTestSurface s(17, 17, Paper);
        TRect r{0, 0, 17, 17};
        ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_SCROLL, c.State));
        // Four rows of 1, 3, 5 and 7 pixels below one another, centred on column 8.
        const Integer top = 7 + c.Shift;
        const Integer centre = 8 + c.Shift;
        EXPECT_TRUE(s.Matches(TRect{centre - 4, top - 1, centre + 5, top + 5},
                              Legend(),
                              {
                                  ".........",
                                  "....#....",
                                  "...###...",
                                  "..#####..",
                                  ".#######.",
                                  ".........",
                              }));
    }
}

TEST(GdiFrameControls, InactiveGlyphsAreEmbossed)
{
    TTestSurface s(17, 17, Paper);
    TRect r{0, 0, 17, 17};
    DrawFrameControl(s.Dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    // Down arrow: widest row on top. Shadow glyph in place, highlight one pixel down-right.
    EXPECT_TRUE(s.Matches(TRect{4, 6, 13, 12},
                          Legend(),
                          {
                              ".sssssss.",
                              "..sssssww",
                              "...sssww.",
                              "....sww..",
                              ".....w...",
                              ".........",
                          }));
}

TEST(GdiFrameControls, MenuGlyphsAreBlackOnWhite)
{
    TTestSurface s(13, 13, Paper);
    TRect r{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_MENU, DFCS_MENUARROW));
    EXPECT_TRUE(s.Matches({{0xFFFFFF, '.'}, {0x000000, '#'}},
                          {
                              ".............",
                              ".............",
                              ".............",
                              "....#........",
                              "....##.......",
                              "....###......",
                              "....####.....",
                              "....###......",
                              "....##.......",
                              "....#........",
                              ".............",
                              ".............",
                              ".............",
                          }));
}

TEST(GdiFrameControls, CaptionCloseGlyphIsAnEightBySevenCross)
{
    TTestSurface s(16, 14, Paper);
    TRect r{0, 0, 16, 14};
    ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    EXPECT_TRUE(s.Matches(TRect{4, 4, 12, 11},
                          Legend(),
                          {
                              "##....##",
                              ".##..##.",
                              "..####..",
                              "...##...",
                              "..####..",
                              ".##..##.",
                              "##....##",
                          }));
}

TEST(GdiFrameControls, SizeGripStripesFromTheCorner)
{
    TTestSurface s(8, 8, Paper);
    TRect r{0, 0, 8, 8};
    ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    EXPECT_TRUE(s.Matches(Legend(),
                          {
                              ".......w",
                              "......ws",
                              ".....wss",
                              "....wss.",
                              "...wss.w",
                              "..wss.ws",
                              ".wss.wss",
                              "wss.wss.",
                          }));
}

TEST(GdiFrameControls, PushButtonAdjustsToItsFace)
{
    TTestSurface s(10, 8, Paper);
    TRect r{0, 0, 10, 8};
    ASSERT_TRUE(DrawFrameControl(s.Dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    EXPECT_EQ(r, (TRect{2, 2, 8, 6}));
    EXPECT_EQ(s.Color(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.Color(9, 7), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_FALSE(DrawFrameControl(s.Dc(), &r, DFC_POPUPMENU, 0));
}

TEST(GdiFocusRect, DotsInvertAndASecondCallRemovesThem)
{
    TTestSurface s(6, 4);
    const TRect r{0, 0, 6, 4};
    ASSERT_TRUE(DrawFocusRect(s.Dc(), &r));
    EXPECT_TRUE(
        s.Matches({{0xFFFFFF, '.'}, {0x000000, '#'}}, {"#.#.#.", ".....#", "#.....", ".#.#.#"}));
    EXPECT_EQ(GetTextColor(s.Dc()), 0x000000u); // colours are put back
    DrawFocusRect(s.Dc(), &r);
    EXPECT_EQ(s.InkBounds(0xFFFFFF), TRect{});
}

} // namespace
