/*
 * Checks the Office 11 colour set, the functions that mix its colours, and the gradients, grips
 * and arrows, mostly by comparing colours or the pixels of a small surface with expected ones. The
 * set is shared and depends on the visual styles and the system colours, so a test that changes
 * either has to reload it before reading, and the fixture reloads it once more when the test ends.
 * The pictures and brushes are separate from the set and reference-counted. Tests outside the
 * fixture take the set as they find it.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/arithmetic.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

/// Recomputes the set for the stand-in's state and puts it back afterwards.
class Office11Colors_ : public testing::Test
{
protected:
    ~Office11Colors_() override
    {
        // Styles are switched on again whichever state the test chose. The reload has to come
        // last, as it computes the set from the state it finds.
        SetVisualStylesEnabled(true);
        SetVisualStylesLibrary(nullptr);
        ReloadOffice11Colors();
    }
    // Call this before reading any colour. The system colours are read here too, so a test that
    // replaces their table does so first.
    void Styles(bool Enabled)
    {
        SetVisualStylesEnabled(Enabled);
        SetVisualStylesLibrary(nullptr); // the theme manager reads the new state
        ReloadOffice11Colors();
    }
};

TEST_F(Office11Colors_, TheBlueSchemeComesFromTheTable)
{
    Styles(true);
    EXPECT_EQ(GetOffice11Scheme(), osBlue);
    EXPECT_TRUE(IsOffice11SchemeThemed());
    EXPECT_EQ(Office11GradientPercent(), 41);
    const TqxOffice11ColorSet &c = Office11Colors();
    EXPECT_EQ(c.Office11BackgroundColor1, TColor(RGB(0xDD, 0xEC, 0xFE)));
    EXPECT_EQ(c.Office11MarkColors2[0], TColor(RGB(0x00, 0x35, 0x91)));
    EXPECT_EQ(c.Office11PainterColor3, TColor(RGB(0x00, 0x2D, 0x96)));
    EXPECT_EQ(c.Office11PainterColor4, TColor(RGB(0xC4, 0xDA, 0xFA)));
    // The splitter's first colour repeats the header's.
    EXPECT_EQ(c.Office11NavPaneColor13, c.Office11NavPaneColor10);
    // Not an entry of its own but the even mix of two others, so it moves when either of them is
    // changed.
    EXPECT_EQ(c.Office11MarkColor, MixColors(c.Office11MarkColors2[0], c.Office11BarColor2, 50));
    EXPECT_EQ(c.Office11GlyphColor, TColor(clBlack));
}

TEST_F(Office11Colors_, WithoutVisualStylesTheSetFollowsTheSystemColours)
{
    Styles(false);
    EXPECT_EQ(GetOffice11Scheme(), osNone);
    EXPECT_FALSE(IsOffice11SchemeThemed());
    EXPECT_EQ(Office11GradientPercent(), 75);
    const TqxOffice11ColorSet &c = Office11Colors();
    // Without a scheme the selected and the hot colour are the same blend, taken to the nearest
    // screen colour. The checked hot colour further down is compared without that step.
    const TColor selected = GetNearestScreenColor(BlendSystemColors(-2, 30, 72));
    EXPECT_EQ(c.Office11SelectedColor, selected);
    EXPECT_EQ(c.Office11HotColor1, selected);
    EXPECT_EQ(c.Office11DockColor1, TColor(GetSysColor(COLOR_BTNFACE)));
    // The percentage is the share of the first colour: 22 parts of the button face to 78 of the
    // window.
    EXPECT_EQ(c.Office11BackgroundColor1,
              MixColors(TColor(GetSysColor(COLOR_BTNFACE)), TColor(GetSysColor(COLOR_WINDOW)), 22));
    EXPECT_EQ(c.Office11CheckedHotColor1, BlendSystemColors(41, 11, 48));
    EXPECT_EQ(c.Office11TextColor, TColor(GetSysColor(COLOR_BTNTEXT)));
    EXPECT_EQ(c.Office11PainterColor7, TColor(GetSysColor(COLOR_BTNSHADOW)));
}

// The navigation pane's fourteen colours: the blue scheme's values ($BBGGRR), and without visual
// styles what the system colours give.
TEST_F(Office11Colors_, TheNavigationPaneColoursPerSchemeAndWithoutOne)
{
    // The highlight text unlike the window's and the face's, so that none stands in for another.
    TEditedSystemColorTable colors{{COLOR_HIGHLIGHTTEXT, RGB(0xFF, 0xFF, 0x80)}};
    // Puts the previous table back when the test body ends. The fixture's destructor runs after
    // that, so its reload computes the set from the real colours again. The edited table is
    // declared earlier and so outlives its use.
    struct TRestore
    {
        ISystemColorTable *Previous;
        ~TRestore() { SetSystemColorTable(Previous); }
    } restore{SetSystemColorTable(&colors)};
    auto sys = [](int AIndex) { return TColor(GetSysColor(AIndex)); };
    // The expected values are computed once the edited table is in place, so they follow the same
    // colours as the set.
    const TColor border = GetNearestScreenColor(sys(COLOR_BTNSHADOW));
    const TColor hot = GetNearestScreenColor(BlendSystemColors(-2, 30, 72));
    const TColor checked = BlendSystemColors(41, 11, 48);
    const TColor pressed = GetNearestScreenColor(BlendSystemColors(14, 44, 40));
    const struct
    {
        const char *Role;
        // A pointer to the field, so that one row serves both states and the loop can read the
        // field from whichever set is current.
        TColor TqxOffice11ColorSet::*Member;
        // Written with blue in the high byte: 0x962D00 is red 0x00, green 0x2D and blue 0x96.
        TColor Blue;
        TColor Unthemed;
    } rows[] = {
        {"border", &TqxOffice11ColorSet::Office11NavPaneColor1, 0x962D00, border},
        {"button 1",
         &TqxOffice11ColorSet::Office11NavPaneColor2,
         0xFBE5D3,
         GetNavPaneCaptionColor(true)},
        {"button 2",
         &TqxOffice11ColorSet::Office11NavPaneColor3,
         0xE4AE88,
         GetNavPaneCaptionColor(false)},
        {"hot 1", &TqxOffice11ColorSet::Office11NavPaneColor4, 0xDCFFFF, hot},
        {"hot 2", &TqxOffice11ColorSet::Office11NavPaneColor5, 0x5BC0F7, hot},
        {"checked 1", &TqxOffice11ColorSet::Office11NavPaneColor6, 0x94E6FB, checked},
        {"checked 2", &TqxOffice11ColorSet::Office11NavPaneColor7, 0x1595EE, checked},
        {"pressed 1", &TqxOffice11ColorSet::Office11NavPaneColor8, 0x087FE8, pressed},
        {"pressed 2", &TqxOffice11ColorSet::Office11NavPaneColor9, 0x7CDAF7, pressed},
        {"header 1", &TqxOffice11ColorSet::Office11NavPaneColor10, 0xD68759, border},
        {"header 2", &TqxOffice11ColorSet::Office11NavPaneColor11, 0x933803, border},
        {"header text",
         &TqxOffice11ColorSet::Office11NavPaneColor12,
         0xFFFFFF,
         sys(COLOR_HIGHLIGHTTEXT)},
        {"splitter 1",
         &TqxOffice11ColorSet::Office11NavPaneColor13,
         0xD68759,
         GetNearestScreenColor(sys(COLOR_BTNFACE))},
        {"splitter 2", &TqxOffice11ColorSet::Office11NavPaneColor14, 0x933803, border},
    };
    // Going from the scheme to none over the same rows also shows that the reload leaves no scheme
    // colour behind.
    for (const bool themed : {true, false}) {
        Styles(themed);
        // Stops here if the scheme is wrong, as the rows would then fail for that reason alone.
        ASSERT_EQ(GetOffice11Scheme(), themed ? osBlue : osNone);
        const TqxOffice11ColorSet &c = Office11Colors();
        for (const auto &row : rows) {
            EXPECT_EQ(c.*row.Member, themed ? row.Blue : row.Unthemed)
                << row.Role << (themed ? " (blue)" : " (no scheme)");
        }
    }
}

TEST_F(Office11Colors_, TheSubMenuExpandPictureTakesTheBackgroundGradientsColours)
{
    Styles(true);
    // The pictures are there while someone holds a reference, so one is taken before the bitmap is
    // read and given back at the end.
    AddOffice11ColorsRef();
    const TqxOffice11ColorSet &c = Office11Colors();
    // With two equal colours the pixels could not show which grey became which.
    ASSERT_NE(c.Office11BackgroundColor1, c.Office11BackgroundColor2);
    TCanvas *picture = Office11Resources().SubMenuExpandBitmap->Canvas();
    // The picture's darkest grey becomes the second colour, its lightest the first; the
    // background stays.
    EXPECT_EQ(picture->Pixels(1, 1), c.Office11BackgroundColor2);
    EXPECT_EQ(picture->Pixels(3, 3), c.Office11BackgroundColor2);
    EXPECT_EQ(picture->Pixels(4, 1), c.Office11BackgroundColor1);
    EXPECT_EQ(picture->Pixels(6, 3), c.Office11BackgroundColor1);
    EXPECT_EQ(picture->Pixels(0, 0), clFuchsia);
    EXPECT_EQ(picture->Pixels(2, 1), clFuchsia);
    ReleaseOffice11ColorsRef();
}

// MulDiv rounds to the nearest, and each colour's part is rounded before the two are added. Blue
// is 25 from the first colour and 51 * 75 / 100 = 38.25, so 38, from the second: 63.
TEST(Office11Mixing, ChannelArithmetic)
{
    // MixColors: MulDiv per channel, capped.
    EXPECT_EQ(MixColors(RGB(200, 0, 100), RGB(0, 255, 51), 25),
              TColor(RGB(50, MulDiv(255, 75, 100), MulDiv(51, 75, 100) + 25)));
    // Halves are rounded up: 255 gives 127.5 and so 128, and 3 gives 1.5 and so 2.
    EXPECT_EQ(MixWithBlack(RGB(255, 100, 3), 50), TColor(RGB(128, 50, 2)));
    // The rounded half of the distance to 255 is added: 101 is 154 away and becomes 101 + 77 =
    // 178, while 0 becomes 128. Rounding half of 101 and adding 128 would give 179.
    EXPECT_EQ(MixWithWhite(RGB(0, 255, 101), 50), TColor(RGB(128, 255, 178)));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Squeezes a channel into the upper half: 0 becomes 128 and 255 stays 255.
    auto light = [](Integer v) { return Byte(v * 127 / 255 + 128); };
    // Lifts the dark end only slightly, with the division cut off: 0 becomes 4, 100 becomes 100 -
    // 1 + 4 = 103, and 255 stays 255.
    auto dark = [](Integer v) { return Byte((v - v * 4 / 255 + 4) % 256); };
    EXPECT_EQ(GetNavPaneCaptionColor(true),
              TColor(RGB(light(GetRValue(face)), light(GetGValue(face)), light(GetBValue(face)))));
    EXPECT_EQ(GetNavPaneCaptionColor(false),
              TColor(RGB(dark(GetRValue(face)), dark(GetGValue(face)), dark(GetBValue(face)))));
}

TEST(Office11Mixing, ABlackOrWhiteFaceBlendsToTheHighlightColour)
{
    // A high-contrast face has nothing to mix with: the blend is the highlight colour itself, which
    // the classic face does not give.
    const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_NE(BlendSystemColors(-2, 30, 72), highlight);
    for (const COLORREF face : {COLORREF(0), COLORREF(0xFFFFFF)}) {
        TEditedSystemColorTable table{{COLOR_BTNFACE, face}};
        // Installs the table for one round of the loop. It is declared after the table, so it is
        // undone before the table goes.
        TServiceScope<ISystemColorTable> scope(SetSystemColorTable, table);
        EXPECT_EQ(BlendSystemColors(-2, 30, 72), highlight) << face;
        EXPECT_EQ(BlendSystemColors(41, 11, 48), highlight) << face;
    }
}

TEST(Office11Resources, BrushesLiveWhileReferenced)
{
    // Others may hold references already, so the count is compared with its starting value and not
    // with zero.
    const Integer before = Office11ColorsRefCount();
    AddOffice11ColorsRef();
    AddOffice11ColorsRef();
    ReleaseOffice11ColorsRef();
    // Two references taken and one released leave one, which must keep the brushes and pictures
    // alive.
    EXPECT_NE(Office11Resources().GripDarkBrush, nullptr);
    ASSERT_NE(Office11Resources().SubMenuExpandBitmap, nullptr);
    EXPECT_FALSE(Office11Resources().ExpandPlusBitmap->Empty());
    ReleaseOffice11ColorsRef();
    EXPECT_EQ(Office11ColorsRefCount(), before);
    // The brush is gone only if this test held the last reference.
    if (before == 0) {
        EXPECT_EQ(Office11Resources().GripDarkBrush, nullptr);
    }
}

// --- gradients ---

std::vector<COLORREF> Column(const TTestSurface &S, Integer X)
{
    std::vector<COLORREF> out;
    for (Integer y = 0; y < S.Height(); ++y) {
        out.push_back(S.Color(X, y));
    }
    return out;
}

TEST(Gradient, SoftwareBandsAndTheColourAtAPosition)
{
    TTestSurface surface(2, 1000);
    const TRect r{0, 0, 2, 1000};
    GradientFillRect(surface.Dc(), r, RGB(0, 0, 0), RGB(255, 0, 255), false);
    const std::vector<COLORREF> column = Column(surface, 0);
    // Neighbouring lines of equal colour are folded into one band. The 1000 lines must give 256
    // bands, one for each step from 0 to 255, so a band is about four lines high.
    std::vector<COLORREF> bands;
    for (COLORREF c : column) {
        if (bands.empty() || bands.back() != c) {
            bands.push_back(c);
        }
    }
    EXPECT_EQ(bands.size(), 256u);
    EXPECT_EQ(column.front(), RGB(0, 0, 0));
    EXPECT_EQ(column.back(), RGB(255, 0, 255));
    // The colour computed for a position must be the one the fill really put there, on every line
    // and not only at the ends.
    for (Integer y = 0; y < 1000; ++y) {
        EXPECT_EQ(COLORREF(GetGradientColorAt(r, y, RGB(0, 0, 0), RGB(255, 0, 255), false)),
                  column[std::size_t(y)])
            << y;
    }

    // A short rectangle gets one band per pixel line; equal colours are one plain fill.
    TTestSurface small(4, 1);
    // Four pixels have three steps between them, so each adds 255 / 3 = 85 and the last pixel
    // reaches the end colour exactly.
    GradientFillRect(small.Dc(), {0, 0, 4, 1}, RGB(0, 0, 0), RGB(0, 0, 255), true);
    EXPECT_EQ(small.Color(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(small.Color(1, 0), RGB(0, 0, 85));
    EXPECT_EQ(small.Color(3, 0), RGB(0, 0, 255));
    GradientFillRect(small.Dc(), {0, 0, 4, 1}, clRed, RGB(255, 0, 0), true);
    EXPECT_TRUE(small.Matches({{RGB(255, 0, 0), 'R'}}, {"RRRR"}));
}

TEST(Gradient, TwoPartGradientRunsThroughTheMiddleColour)
{
    TTestSurface surface(1, 10);
    const COLORREF c1 = RGB(200, 100, 0);
    const COLORREF c2 = RGB(0, 100, 200);
    FillTwoPartGradientRect(surface.Dc(), {0, 0, 1, 10}, c1, c2, false);
    // The percentage depends on the current scheme, so the middle colour is computed from it and
    // the test holds with or without one.
    const Integer p = Office11GradientPercent();
    // The percentage is taken of half the distance, hence 200 as the divisor: at 41 red is 200 -
    // 41 = 159 and blue 41. Green is 100 at both ends and stays.
    const Integer midR = 200 - MulDiv(200, p, 200);
    const Integer midB = 0 - MulDiv(-200, p, 200);
    EXPECT_EQ(surface.Color(0, 0), c1);
    EXPECT_EQ(surface.Color(0, 5), RGB(Byte(midR), 100, Byte(midB)));
    EXPECT_EQ(surface.Color(0, 9), c2);
}

// --- grips and arrows ---

TEST(Office11Drawing, GripDotsSizeGripAndArrows)
{
    const COLORREF D = RGB(0, 0, 128);
    const COLORREF L = RGB(255, 255, 0);
    // The test owns both brushes and deletes them after drawing; the grip only uses them.
    HBRUSH dark = CreateSolidBrush(D);
    HBRUSH light = CreateSolidBrush(L);
    // Each dot is a dark 2 x 2 square over a light one shifted by one pixel, repeated every four
    // lines. Nine lines hold two dots, and the line left over stays empty.
    TTestSurface grip(6, 9);
    // Width 6: 6 mod 4 = 2, so the dots move across by 1.
    DrawOffice11GripDots(grip.Dc(), {0, 0, 6, 9}, true, dark, light);
    EXPECT_TRUE(grip.Matches({{0xFFFFFF, '.'}, {D, 'D'}, {L, 'L'}},
                             {".DD...",
                              ".DDL..",
                              "..LL..",
                              "......",
                              ".DD...",
                              ".DDL..",
                              "..LL..",
                              "......",
                              "......"}));
    DeleteObject(dark);
    DeleteObject(light);

    TTestSurface sizeGrip(12, 12);
    DrawOffice11SizeGrip(sizeGrip.Dc(), {0, 0, 12, 12}, clNavy, clYellow);
    EXPECT_TRUE(sizeGrip.Matches({{0xFFFFFF, '.'}, {D, 'D'}, {L, 'L'}},
                                 {"............",
                                  "............",
                                  "........DD..",
                                  "........DDL.",
                                  ".........LL.",
                                  "............",
                                  "....DD..DD..",
                                  "....DDL.DDL.",
                                  ".....LL..LL.",
                                  "............",
                                  "DD..DD..DD..",
                                  "DDL.DDL.DDL."}));

    // A right-pointing arrow of size 3 in a 10 x 12 rectangle (S = 12 - 6 = 6, size 3).
    TTestSurface arrow(10, 12);
    DrawOffice11ItemArrow(arrow.Dc(), {0, 0, 10, 12}, false, true, false);
    // ColorToRGB turns a system colour constant, should the set hold one, into the value a pixel
    // has.
    const COLORREF text = COLORREF(ColorToRGB(Office11Colors().Office11TextColor));
    // The arrow's columns are 5, 3 and 1 pixels high, with the tip at x = 5. The compared part has
    // a spare column and line to show that nothing is drawn beyond.
    EXPECT_TRUE(arrow.Matches({3, 3, 7, 9},
                              {{0xFFFFFF, '.'}, {text, '#'}},
                              {"#...", "##..", "###.", "##..", "#...", "...."}));
}

} // namespace
