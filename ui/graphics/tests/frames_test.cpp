#include "ui/graphics/components/frames.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/registry.h"
#include "platform/win/colors.h"
#include "testing/support/pixel_matcher.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::PixelsMatch;
using testing_support::RgbOf;

namespace {

/// A 32-bit bitmap filled with white, and its pixels as 0xRRGGBB.
class Surface
{
public:
    Surface(int width, int height)
        : Bitmap(width, height, pf32bit)
    {
        Bitmap.Canvas()->Brush()->SetColor(clWhite);
        Bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
    }
    ::testing::AssertionResult Shows(const std::vector<std::string> &picture,
                                     const testing_support::TPixelLegend &legend)
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Bitmap.Height(); ++y) {
            const auto *row = static_cast<const std::uint32_t *>(Bitmap.ScanLine(y));
            for (int x = 0; x < Bitmap.Width(); ++x) {
                pixels.push_back(row[x] & 0xFFFFFF);
            }
        }
        return PixelsMatch(
            pixels.data(), Bitmap.Width(), Bitmap.Height(), Bitmap.Width(), 0, 0, picture, legend);
    }
    TBitmap Bitmap;
};

} // namespace

TEST(Frames, ColoursSplitIntoAndComeBackFromHueSaturationLightness)
{
    struct Case
    {
        TColor color;
        int h, s, l;
    };
    const Case cases[] = {
        {TColor(RGB(255, 0, 0)), 0, 240, 120},
        {TColor(RGB(255, 255, 255)), 0, 0, 240},
        {TColor(RGB(0, 0, 0)), 0, 0, 0},
        {TColor(RGB(0, 255, 0)), 80, 240, 120},
        {TColor(RGB(0, 0, 128)), 160, 240, 60},
    };
    for (const Case &c : cases) {
        Byte h = 1;
        Byte s = 1;
        Byte l = 1;
        SplitColorHSL(c.color, h, s, l);
        EXPECT_EQ(h, c.h) << std::hex << c.color;
        EXPECT_EQ(s, c.s) << std::hex << c.color;
        EXPECT_EQ(l, c.l) << std::hex << c.color;
    }
    for (Byte hue : {0, 40, 120, 239}) {
        EXPECT_EQ(MakeColorHSL(hue, 240, 0), TColor(RGB(0, 0, 0)));
    }
    EXPECT_EQ(MakeColorHSL(0, 240, 120), TColor(RGB(255, 0, 0)));
    EXPECT_EQ(MakeColorHSL(0, 0, 240), TColor(RGB(255, 255, 255)));
    EXPECT_EQ(LightenColor(clWhite, 100), TColor(RGB(255, 255, 255)));
    EXPECT_EQ(DarkenColor(clBlack, 100), TColor(RGB(0, 0, 0)));
    // A grey of lightness 120 darkened by 50: lightness 70 of 240.
    EXPECT_EQ(DarkenColor(TColor(RGB(128, 128, 128)), 50), TColor(RGB(74, 74, 74)));
}

TEST(Frames, EachHueSectorMixesItsOwnChannels)
{
    // Worked by hand with h = hue / 239, sector k = trunc(6h), f = (m2 - m1)(6h - k).
    struct Case
    {
        Byte Hue, Saturation, Lightness;
        Byte R, G, B;
    };
    const Case cases[] = {
        {20, 240, 120, 255, 128, 0},   // 0: m2, rising, m1
        {60, 240, 120, 126, 255, 0},   // 1: falling, m2, m1
        {100, 240, 120, 0, 255, 130},  // 2: m1, m2, rising
        {140, 240, 120, 0, 124, 255},  // 3: m1, falling, m2
        {180, 240, 120, 132, 0, 255},  // 4: rising, m1, m2
        {220, 240, 120, 255, 0, 122},  // 5: m2, m1, falling
        {239, 240, 120, 255, 0, 0},    // 6 is taken as 0
        {60, 120, 120, 127, 191, 64},  // m1 = 0.25, m2 = 0.75
        {140, 120, 120, 64, 126, 191}, // the same in sector 3
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MakeColorHSL(c.Hue, c.Saturation, c.Lightness), TColor(RGB(c.R, c.G, c.B)))
            << int(c.Hue) << " " << int(c.Saturation);
    }
}

TEST(Frames, ColourSchemeComesFromTheThemeManagerSetting)
{
    const QString key = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_EQ(ReadXPColorScheme(), 0);
    for (const auto &[name, scheme] :
         {std::pair{"Metallic", 2}, {"HOMESTEAD", 1}, {"homestead", 1}, {"NormalColor", 0}}) {
        {
            TRegistryIniFile settings(key);
            settings.WriteString(QStringLiteral("ThemeManager"),
                                 QStringLiteral("ColorName"),
                                 QString::fromLatin1(name));
        }
        EXPECT_EQ(ReadXPColorScheme(), scheme) << name;
    }
    TRegistryIniFile(key).EraseSection(QStringLiteral("ThemeManager"));
    EXPECT_TRUE(ReadTrueColorDisplay());
}

TEST(Frames, SidesShrinkTheRectangleEvenWhereNothingIsDrawn)
{
    Surface surface(5, 4);
    TRect inner;
    PaintSides(surface.Bitmap.Canvas(),
               TRect{0, 0, 5, 4},
               clNone,
               TColor(RGB(255, 0, 0)),
               {sdLeft, sdTop, sdRight, sdBottom},
               inner);
    EXPECT_EQ(inner, (TRect{1, 1, 4, 3}));
    EXPECT_TRUE(
        surface.Shows({"....R", "....R", "....R", "RRRRR"}, {{'.', 0xFFFFFF}, {'R', 0xFF0000}}));
}

TEST(Frames, FlatFrameOnTheTopClearsTheBorderInTheFaceColour)
{
    Surface surface(6, 5);
    PaintFrame(
        surface.Bitmap.Canvas(), 6, 5, false, {sdTop}, clBlack, TColor(RGB(0, 0, 255)), fsFlat);
    EXPECT_TRUE(surface.Shows({"KKKKKK", "FFFFFF", "FF..FF", "FFFFFF", "FFFFFF"},
                              {{'.', 0xFFFFFF}, {'F', 0x0000FF}, {'K', 0x000000}}));
}

TEST(Frames, StylesPaintTheirSystemColours)
{
    const std::uint32_t shadow = RgbOf(clBtnShadow);
    const std::uint32_t light = RgbOf(clBtnHighlight);
    const std::uint32_t dark = RgbOf(cl3DDkShadow);
    const std::uint32_t face3d = RgbOf(cl3DLight);
    struct Case
    {
        TFrameStyleEx style;
        std::vector<std::string> picture;
        TRect inner;
    };
    const Case cases[] = {
        {fsStatus, {"SSSSH", "S...H", "S...H", "HHHHH"}, {1, 1, 4, 3}},
        {fsLowered, {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"}, {2, 2, 4, 3}},
        {fsGroove, {"SSSSSH", "SHHHSH", "SH..SH", "SSSSSH", "HHHHHH"}, {2, 2, 4, 3}},
        {fsNone, {"......", "......"}, {0, 0, 6, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        const int height = int(c.picture.size()) == 2 ? 5 : int(c.picture.size());
        const int width = int(c.picture[0].size());
        Surface surface(width, height);
        TRect inner;
        PaintBorderSides(
            surface.Bitmap.Canvas(), TRect{0, 0, width, height}, c.style, AllSides, inner);
        EXPECT_EQ(inner, c.inner);
        EXPECT_TRUE(surface.Shows(
            c.picture, {{'.', 0xFFFFFF}, {'S', shadow}, {'H', light}, {'D', dark}, {'L', face3d}}));
    }
}

TEST(Frames, TintedStylesPaintShadesOfTheFaceColour)
{
    const TColor face = TColor(RGB(120, 140, 160));
    const testing_support::TPixelLegend legend{{'.', 0xFFFFFF},
                                               {'a', RgbOf(DarkenColor(face, 50))},
                                               {'c', RgbOf(DarkenColor(face, 100))},
                                               {'b', RgbOf(LightenColor(face, 100))},
                                               {'e', RgbOf(LightenColor(face, 50))},
                                               {'f', RgbOf(LightenColor(face, 40))}};
    struct Case
    {
        TFrameStyleEx style;
        std::vector<std::string> picture;
        TRect inner;
    };
    const Case cases[] = {
        {fsFlat, {"aaaaa", "a...a", "a...a", "aaaaa"}, {1, 1, 4, 3}},
        {fsStatus, {"aaaab", "a...b", "a...b", "bbbbb"}, {1, 1, 4, 3}},
        {fsPopup, {"bbbba", "b...a", "b...a", "aaaaa"}, {1, 1, 4, 3}},
        {fsLowered, {"aaaaab", "accceb", "ac..eb", "aeeeeb", "bbbbbb"}, {2, 2, 4, 3}},
        {fsRaised, {"eeeeec", "ebbbac", "eb..ac", "eaaaac", "cccccc"}, {2, 2, 4, 3}},
        {fsButtonUp, {"bbbbbc", "bfffac", "bf..ac", "baaaac", "cccccc"}, {2, 2, 4, 3}},
        {fsGroove, {"aaaaab", "abbbab", "ab..ab", "aaaaab", "bbbbbb"}, {2, 2, 4, 3}},
        {fsBump, {"bbbbba", "baaaba", "ba..ba", "bbbbba", "aaaaaa"}, {2, 2, 4, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        const int height = int(c.picture.size());
        const int width = int(c.picture[0].size());
        Surface surface(width, height);
        TRect inner;
        PaintTintedBorderSides(
            surface.Bitmap.Canvas(), TRect{0, 0, width, height}, face, c.style, AllSides, inner);
        EXPECT_EQ(inner, c.inner);
        EXPECT_TRUE(surface.Shows(c.picture, legend));
    }

    // Sides left out are not painted, and the rectangle does not shrink there.
    Surface surface(5, 4);
    TRect inner;
    PaintTintedBorderSides(
        surface.Bitmap.Canvas(), TRect{0, 0, 5, 4}, face, fsStatus, {sdLeft, sdBottom}, inner);
    EXPECT_EQ(inner, (TRect{1, 0, 5, 3}));
    EXPECT_TRUE(surface.Shows({"a....", "a....", "a....", "bbbbb"}, legend));
}

TEST(Frames, PaintFramePicksSystemOrTintedShadesByTheFaceAndDrawsBoldInTheFrameColour)
{
    const TColor face = TColor(RGB(120, 140, 160));
    const TColor frame = TColor(RGB(200, 0, 0));
    const testing_support::TPixelLegend legend{{'.', 0xFFFFFF},
                                               {'S', RgbOf(clBtnShadow)},
                                               {'H', RgbOf(clBtnHighlight)},
                                               {'D', RgbOf(cl3DDkShadow)},
                                               {'L', RgbOf(cl3DLight)},
                                               {'a', RgbOf(DarkenColor(face, 50))},
                                               {'c', RgbOf(DarkenColor(face, 100))},
                                               {'b', RgbOf(LightenColor(face, 100))},
                                               {'e', RgbOf(LightenColor(face, 50))},
                                               {'F', RgbOf(face)},
                                               {'K', RgbOf(frame)}};
    struct Case
    {
        const char *name;
        TFrameStyleEx style;
        TColor face;
        TSides sides;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"window face: system colours",
         fsLowered,
         clWindow,
         AllSides,
         {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"}},
        {"coloured face: its shades",
         fsLowered,
         face,
         AllSides,
         {"aaaaab", "accceb", "ac..eb", "aeeeeb", "bbbbbb"}},
        {"bold: two lines of the frame colour on the chosen sides",
         fsFlatBold,
         face,
         {sdLeft, sdTop},
         {"KKKKKK", "KKKKKK", "KK..FF", "KKFFFF", "KKFFFF"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(6, 5);
        PaintFrame(surface.Bitmap.Canvas(), 6, 5, false, c.sides, frame, c.face, c.style);
        EXPECT_TRUE(surface.Shows(c.picture, legend));
    }
}
