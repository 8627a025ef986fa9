#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "testing/support/pixel_matcher.h"
#include "ui/graphics/controls/transparent_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using testing_support::PixelsMatch;
using testing_support::TPixelLegend;

namespace {

const TPixelLegend Legend{
    {'y', 0xFFFF00},
    {'R', 0xFF0000},
    {'G', 0x00FF00},
    {'B', 0x0000FF},
    {'M', 0xFF00FF},
    {'k', 0x000000},
    {'w', 0xFFFFFF},
};

/// A picture of colours by legend characters, in the given pixel format.
TOwnedPtr<TBitmap> BitmapOf(const std::vector<std::string> &rows, TPixelFormat format = pf24bit)
{
    const auto height = Integer(rows.size());
    const auto width = Integer(rows.front().size());
    TOwnedPtr<TBitmap> bitmap(new TBitmap(width, height, format));
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            const std::uint32_t rgb = Legend.at(rows[std::size_t(y)][std::size_t(x)]);
            bitmap->Canvas()->SetPixels(
                x, y, TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
        }
    }
    return bitmap;
}

/// A yellow 32-bit destination.
TOwnedPtr<TBitmap> Background(Integer width, Integer height)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(width, height, pf32bit));
    bitmap->Canvas()->Brush()->SetColor(clYellow);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

::testing::AssertionResult Shows(TBitmap &bitmap, const std::vector<std::string> &picture)
{
    std::vector<std::uint32_t> pixels;
    for (Integer y = 0; y < bitmap.Height(); ++y) {
        const auto *row = static_cast<const std::uint32_t *>(bitmap.ScanLine(y));
        pixels.insert(pixels.end(), row, row + bitmap.Width());
    }
    return PixelsMatch(
        pixels.data(), bitmap.Width(), bitmap.Height(), bitmap.Width(), 0, 0, picture, Legend);
}

} // namespace

TEST(TransparentPaint, TheColourArgumentDecidesWhichPixelsAreLeftOut)
{
    struct Case
    {
        const char *name;
        TColor color;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no colour copies every pixel", clNone, {"yyyyy", "yRGMy", "yMBRy", "yyyyy"}},
        {"a colour is left out", clFuchsia, {"yyyyy", "yRGyy", "yyBRy", "yyyyy"}},
        {"another colour", clRed, {"yyyyy", "yyGMy", "yMByy", "yyyyy"}},
        {"default takes the bottom-left pixel", clDefault, {"yyyyy", "yRGyy", "yyBRy", "yyyyy"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto source = BitmapOf({"RGM", "MBR"});
        auto dest = Background(5, 4);
        PaintTransparentBitmap(dest->Canvas(), 1, 1, source.get(), c.color);
        EXPECT_TRUE(Shows(*dest, c.expected));
    }
}

TEST(TransparentPaint, PartsAndStretchedDrawing)
{
    auto source = BitmapOf({"RGM", "MBR"});

    // A part of the bitmap at its own size.
    auto dest = Background(4, 3);
    PaintTransparentBitmapRect(dest->Canvas(), 1, 1, Rect(1, 0, 3, 2), source.get(), clFuchsia);
    EXPECT_TRUE(Shows(*dest, {"yyyy", "yGyy", "yBRy"}));

    // Twice the size: every source pixel covers two by two.
    dest = Background(6, 4);
    StretchTransparentBitmap(dest->Canvas(), source.get(), clFuchsia, 0, 0, 6, 4, 0, 0, 3, 2);
    EXPECT_TRUE(Shows(*dest, {"RRGGyy", "RRGGyy", "yyBBRR", "yyBBRR"}));

    // Sizes of 0: the destination at the bitmap's size, the source the whole bitmap.
    dest = Background(4, 3);
    StretchTransparentBitmap(dest->Canvas(), source.get(), clNone, 1, 0, 0, 0, 2, 1, 0, 0);
    EXPECT_TRUE(Shows(*dest, {"yRGM", "yMBR", "yyyy"}));
}

TEST(TransparentPaint, MonochromeBitmapsLeaveOutWhiteWhateverColourIsGiven)
{
    auto source = BitmapOf({"kwk", "wkw"}, pf1bit);
    ASSERT_TRUE(source->Monochrome());
    for (TColor color : {clRed, clBlack, clDefault}) {
        auto dest = Background(3, 2);
        PaintTransparentBitmap(dest->Canvas(), 0, 0, source.get(), color);
        EXPECT_TRUE(Shows(*dest, {"kyk", "yky"})) << std::hex << color;
    }
}

TEST(TransparentPaint, TheBitmapsCanvasStaysQuietAndIsGivenBack)
{
    auto source = BitmapOf({"RG", "MB"});
    int changes = 0;
    source->OnChange = [&](TObject *) { ++changes; };
    const TNotifyEvent handler = source->Canvas()->OnChange;
    auto dest = Background(2, 2);
    PaintTransparentBitmap(dest->Canvas(), 0, 0, source.get(), clDefault);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(source->Canvas()->OnChange == handler);
    EXPECT_EQ(source->Canvas()->LockCount(), 0);

    // An empty bitmap draws nothing.
    TBitmap empty;
    PaintTransparentBitmap(dest->Canvas(), 0, 0, &empty, clFuchsia);
    EXPECT_TRUE(Shows(*dest, {"RG", "yB"}));
}
