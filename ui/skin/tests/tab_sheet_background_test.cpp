/*
 * Checks which picture a tab sheet's page background comes from and how it is tiled or stretched,
 * by building small skins in memory and comparing pixels. An INI text and BMP pictures go through
 * RawSkin and Compress into a TqsCompressedStoredSkin, which is then handed to a TqsSkinData. Page
 * paints with that data onto a white bitmap slightly larger than some of the tested pages, so the
 * tests see what was painted as well as what was left alone. The fallback of the tab and
 * close-button rectangles is checked directly on a TqsTabSheetSkin after Refresh.
 */
#include "ui/skin/controls/tab_sheet_background.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "testing/support/pixel_matcher.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/tests/skin_test_support.h"

#include <gtest/gtest.h>

using namespace skin_test;

namespace {

// A TColor keeps red in its low byte, while the tests compare 0xRRGGBB values. Red therefore reads
// back as 0xFF0000 and Blue as 0x0000FF.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

/// A skin with a red element picture, a blue 3 x 2 page picture and a "tab" element (with
/// the page picture when Background is set) besides a gauge.
class TabSheetSkin
{
public:
    explicit TabSheetSkin(bool Background)
    {
        // With index -1 the page falls back to the element's client part, 2,2 to 6,5, which is a 4
        // x 3 piece of the red picture. Red or blue pixels thus tell which source was used.
        const QByteArray bg = Background ? "bgpictureindex=1" : "bgpictureindex=-1";
        // Picture indexes count from 0 in the order of the BMP list, so pictureindex=0 is the red
        // one. No active, focus or close-button state rectangles are given, because
        // EmptyTabRectanglesFallBack relies on their absence.
        Stored.SetCompressedData(Compress(RawSkin(0,
                                                  {{}, {}},
                                                  {BmpFile(10, 10, Red), BmpFile(3, 2, Blue)},
                                                  Text({"[PICTURES]",
                                                        "activepicturescount=2",
                                                        "0=a.bmp",
                                                        "1=b.bmp",
                                                        "[SKINCONTROLS]",
                                                        "count=2",
                                                        "0=tab:tab",
                                                        "1=gauge:gauge",
                                                        "[tab]",
                                                        "pictureindex=0",
                                                        "skinrect=0,0,10,10",
                                                        "clientrect=2,2,6,5",
                                                        "tabrect=1,1,4,4",
                                                        "closebuttonrect=5,5,8,8",
                                                        bg.constData(),
                                                        "[gauge]",
                                                        "skinrect=0,0,4,4"}))));
        Data.SetCompressedStoredSkin(&Stored);
    }
    // Declared before Data, which is given its address: members are destroyed in reverse order, so
    // Stored outlives Data.
    TqsCompressedStoredSkin Stored{nullptr};
    TqsSkinData Data{nullptr};
};

/// The colours of a W x H page painted over white.
std::vector<std::uint32_t> Page(TqsSkinData &Skin, const QString &Name, Integer W, Integer H)
{
    // The bitmap keeps its 8 x 6 size whatever W and H are, so a smaller page leaves a margin in
    // which painting past the page shows up.
    TBitmap target(8, 6, pf24bit);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect{0, 0, 8, 6});
    // A fresh sheet for each call, so nothing read from an earlier skin can influence the result.
    TqsTabSheetSkin sheet;
    sheet.PaintBackground(&Skin, Name, target.Canvas(), W, H);
    std::vector<std::uint32_t> pixels;
    // Reads the whole bitmap rather than W x H. The row length of the result is therefore 8 even
    // for a 7 x 5 page, and pixel (6, 4) is at index 4 * 8 + 6 = 38.
    for (Integer y = 0; y < 6; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            pixels.push_back(testing_support::RgbOf(GetPixel(target.Canvas()->Handle(), x, y)));
        }
    }
    return pixels;
}

} // namespace

// Covers both skin sources and two ways of finding no usable element: an unknown name, and a name
// that exists but belongs to a gauge. In both of the latter the button face colour must fill the
// page.
TEST(TabSheetBackground, ThePageComesFromTheSkinOrTheButtonFace)
{
    TabSheetSkin plain(false);
    TabSheetSkin pictured(true);
    struct Case
    {
        const char *What;
        TqsSkinData *Skin;
        const char *Name;
        std::uint32_t Colour;
    };
    const std::uint32_t face = testing_support::RgbOf(clBtnFace);
    const Case cases[] = {{"the client part tiled", &plain.Data, "tab", 0xFF0000},
                          {"the page picture tiled", &pictured.Data, "tab", 0x0000FF},
                          {"no such element", &plain.Data, "tabs", face},
                          {"an element of another class", &plain.Data, "gauge", face}};
    for (const Case &c : cases) {
        // The page covers the bitmap exactly, so a single pixel left white fails the case. The 3 x
        // 2 picture does not divide the width of 8, so its last column of tiles is cut.
        const auto pixels = Page(*c.Skin, QLatin1String(c.Name), 8, 6);
        for (std::uint32_t p : pixels) {
            ASSERT_EQ(p, c.Colour) << c.What;
        }
    }
    // A page without area draws nothing.
    for (std::uint32_t p : Page(plain.Data, QStringLiteral("tab"), 0, 6)) {
        // Still the white that Page filled in beforehand; with a width of 0 not even the button
        // face may be painted.
        ASSERT_EQ(p, 0xFFFFFFu);
    }
}

TEST(TabSheetBackground, EmptyTabRectanglesFallBack)
{
    TabSheetSkin skin(false);
    TqsTabSheetSkin sheet;
    // A marker that differs from the skin's own value of -1, so that reading the element would
    // visibly overwrite it.
    sheet.BgPictureIndex = 7;
    TBitmap target(4, 4, pf24bit);
    sheet.PaintBackground(&skin.Data, QStringLiteral("tab"), target.Canvas(), 0, 4);
    EXPECT_EQ(sheet.BgPictureIndex, 7); // nothing was read
    // Refresh reads the element without painting. The skin sets only tabrect, so ActiveTabRect
    // takes over its 1,1,4,4, while FocusTabRect has no such fallback and stays empty.
    sheet.Refresh(&skin.Data, QStringLiteral("tab"));
    EXPECT_EQ(sheet.ActiveTabRect, (TRect{1, 1, 4, 4}));
    EXPECT_TRUE(sheet.FocusTabRect.IsEmpty());
    // The close-button faces are filled in on the element for later readers.
    sheet.Refresh(&skin.Data, QStringLiteral("tab"));
    // Both faces come from closebuttonrect, the only close-button rectangle the skin gives.
    EXPECT_EQ(sheet.CloseButtonActiveRect, (TRect{5, 5, 8, 8}));
    EXPECT_EQ(sheet.CloseButtonDownRect, (TRect{5, 5, 8, 8}));
}

TEST(TabSheetBackground, TheStretchTypesStretchOrRepeatThePagePicture)
{
    // A 2 x 2 page picture of four colours; the page, 7 x 5, is not a multiple of it, and the
    // last repeat reaches past the page into the eighth column or sixth row.
    TBitmap quarters(2, 2, pf24bit);
    // Four different colours, so that a swapped row, column or colour channel changes the result.
    const TColor topLeft = 0xFF0000, topRight = 0x00FF00, bottomLeft = 0x0000FF,
                 bottomRight = 0x00FFFF;
    quarters.Canvas()->SetPixels(0, 0, topLeft);
    quarters.Canvas()->SetPixels(1, 0, topRight);
    quarters.Canvas()->SetPixels(0, 1, bottomLeft);
    quarters.Canvas()->SetPixels(1, 1, bottomRight);
    // Saved as a BMP because RawSkin takes its pictures as file contents.
    TMemoryStream pictureFile;
    quarters.SaveToStream(&pictureFile);
    const std::uint32_t tl = testing_support::RgbOf(topLeft), tr = testing_support::RgbOf(topRight),
                        bl = testing_support::RgbOf(bottomLeft),
                        br = testing_support::RgbOf(bottomRight), white = 0xFFFFFF;
    struct Case
    {
        // A complete INI line, placed last in the [tab] section; it is the only thing that differs
        // between the skins of the cases.
        const char *Type;
        /// Columns 0 .. 7 of row 0 and of row 4, and rows 0 .. 5 of column 0 and of column 6.
        std::vector<std::uint32_t> Top, Bottom, Left, Right;
    };
    // A stretch takes each page pixel from the picture pixel its place falls in: 2 columns
    // over 7 give 4 and 3, 2 rows over 5 give 3 and 2.
    const Case cases[] = {
        {"stretchtype=stfull",
         {tl, tl, tl, tl, tr, tr, tr, white},
         {bl, bl, bl, bl, br, br, br, white},
         {tl, tl, tl, bl, bl, white},
         {tr, tr, tr, br, br, white}},
        // Stretched to the page's height, repeated to the right W div 2 + 1 times.
        {"stretchtype=sthorz",
         {tl, tr, tl, tr, tl, tr, tl, tr},
         {bl, br, bl, br, bl, br, bl, br},
         {tl, tl, tl, bl, bl, white},
         {tl, tl, tl, bl, bl, white}},
        // Stretched to the page's width, repeated downwards H div 2 + 1 times.
        {"stretchtype=stvert",
         {tl, tl, tl, tl, tr, tr, tr, white},
         {tl, tl, tl, tl, tr, tr, tr, white},
         {tl, bl, tl, bl, tl, bl},
         {tr, br, tr, br, tr, br}},
    };
    // For the 7 x 5 page, sthorz repeats 7 div 2 + 1 = 4 times, 8 columns in all, and so paints
    // column 7 but leaves row 5 white. stvert repeats 5 div 2 + 1 = 3 times, 6 rows in all, and
    // paints row 5 but leaves column 7 white.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type);
        TqsCompressedStoredSkin stored(nullptr);
        stored.SetCompressedData(Compress(RawSkin(0,
                                                  {{}, {}},
                                                  {BmpFile(10, 10, Red), pictureFile.Bytes()},
                                                  Text({"[SKINCONTROLS]",
                                                        "count=1",
                                                        "0=tab:tab",
                                                        "[tab]",
                                                        "pictureindex=0",
                                                        "skinrect=0,0,10,10",
                                                        "clientrect=2,2,6,5",
                                                        "bgpictureindex=1",
                                                        "stretcheffect=1",
                                                        c.Type}))));
        TqsSkinData skin(nullptr);
        skin.SetCompressedStoredSkin(&stored);
        const auto pixels = Page(skin, QStringLiteral("tab"), 7, 5);
        // The factor is the bitmap's width of 8, not the page's 7.
        auto at = [&pixels](Integer X, Integer Y) { return pixels[std::size_t(Y * 8 + X)]; };
        std::vector<std::uint32_t> top, bottom, left, right;
        // Row 4 and column 6 are the last ones inside the page; the loops run one step further to
        // take in the margin.
        for (Integer x = 0; x < 8; ++x) {
            top.push_back(at(x, 0));
            bottom.push_back(at(x, 4));
        }
        for (Integer y = 0; y < 6; ++y) {
            left.push_back(at(0, y));
            right.push_back(at(6, y));
        }
        EXPECT_EQ(top, c.Top);
        EXPECT_EQ(bottom, c.Bottom);
        EXPECT_EQ(left, c.Left);
        EXPECT_EQ(right, c.Right);
    }
}

// The client rectangle counts from the corner of the skin rectangle: 10 + 2 = 12 and 20 + 2 = 22.
// Cutting at 2,2 of the picture instead would give other colours at every pixel.
TEST(TabSheetBackground, WithoutAPagePictureTheClientPartIsCutAtTheSkinRectanglesPlace)
{
    // Every pixel of the element picture its own colour; the element sits at (10, 20) of it.
    const auto colourAt = [](Integer X, Integer Y) { return TColor(0x400000 | (Y << 8) | X); };
    TBitmap picture(20, 30, pf24bit);
    for (Integer y = 0; y < 30; ++y) {
        for (Integer x = 0; x < 20; ++x) {
            picture.Canvas()->SetPixels(x, y, colourAt(x, y));
        }
    }
    TMemoryStream pictureFile;
    picture.SaveToStream(&pictureFile);
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(Compress(RawSkin(0,
                                              {{}, {}},
                                              {pictureFile.Bytes()},
                                              Text({"[SKINCONTROLS]",
                                                    "count=1",
                                                    "0=tab:tab",
                                                    "[tab]",
                                                    "pictureindex=0",
                                                    "skinrect=10,20,18,28",
                                                    "clientrect=2,2,6,5",
                                                    "bgpictureindex=-1"}))));
    TqsSkinData skin(nullptr);
    skin.SetCompressedStoredSkin(&stored);
    // The 4 x 3 part at (12, 22) .. (16, 25), repeated at its own width and height.
    const auto pixels = Page(skin, QStringLiteral("tab"), 8, 6);
    // Page pixel (5, 4), for example, must show picture pixel (12 + 1, 22 + 1) = (13, 23).
    for (Integer y = 0; y < 6; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            EXPECT_EQ(pixels[std::size_t(y * 8 + x)],
                      testing_support::RgbOf(colourAt(12 + x % 4, 22 + y % 3)))
                << x << "," << y;
        }
    }
}
