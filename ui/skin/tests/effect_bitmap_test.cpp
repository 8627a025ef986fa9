/*
 * Checks the effect image's transitions against pixel values worked out by hand. The helpers build
 * images whose grey value names the source column, so a result row shows directly which image and
 * column each pixel came from. Most cases start from a self image counting from 0 and another
 * counting from 100, apply one transition in place and compare a whole row. Other tests cover row
 * padding, sizes that don't match, the way to and from a bitmap, and the numbers that select a
 * morph.
 */
#include "ui/skin/effects/effect_bitmap.h"

#include "platform/fw/graphics/bitmap.h"

#include <gtest/gtest.h>

namespace {

/// An image whose column x has the grey value Base + x in every channel.
TqsEffectBmp Columns(Integer W, Integer H, Integer Base)
{
    TqsEffectBmp image(W, H);
    for (Integer y = 0; y < H; ++y) {
        for (Integer x = 0; x < W; ++x) {
            const Integer v = Base + x;
            // The same value goes into all three channels, 100 giving 0x646464. Base + x must stay
            // within 255, or its bits would spill into the next channel.
            image.SetPixel(x, y, TColor(v | (v << 8) | (v << 16)));
        }
    }
    return image;
}

Integer Grey(const TqsEffectBmp &Image, Integer X, Integer Y = 0)
{
    // The lowest byte is enough, because the images read through this helper have equal channels.
    return Image.Pixel(X, Y) & 0xFF;
}

std::vector<Integer> Row(const TqsEffectBmp &Image, Integer Y = 0)
{
    std::vector<Integer> row;
    for (Integer x = 0; x < Image.Width(); ++x) {
        row.push_back(Grey(Image, x, Y));
    }
    return row;
}

} // namespace

TEST(EffectBitmap, RowsArePaddedToFourBytes)
{
    for (Integer w : {1, 2, 3, 4, 5, 10}) {
        TqsEffectBmp image(w, 2);
        EXPECT_EQ(image.RowLength() % 4, 0) << w;
        // Three bytes a pixel plus w % 4 of padding always ends on a multiple of four: width 5
        // gives 15 + 1 = 16, width 10 gives 30 + 2 = 32.
        EXPECT_EQ(image.RowLength(), 3 * w + w % 4) << w;
    }
}

TEST(EffectBitmap, BlendAndWhitenRoundHalvesToEven)
{
    struct Case
    {
        double K;
        Integer Self, Other, Expected;
    };
    // The last two cases go outside 0..1: a factor of -3 acts as 0 and keeps self, 7 acts as 1 and
    // gives the other image.
    const Case blends[] = {
        {0, 0, 255, 0},
        {1, 0, 255, 255},
        {0.5, 0, 255, 128}, // 127.5 goes to the even neighbour
        {0.5, 0, 253, 126}, // 126.5 likewise
        {-3, 10, 200, 10},
        {7, 10, 200, 200},
    };
    for (const Case &c : blends) {
        TqsEffectBmp self = Columns(1, 1, c.Self);
        self.ApplyBlend(Columns(1, 1, c.Other), c.K);
        EXPECT_EQ(Grey(self, 0), c.Expected) << c.K << " " << c.Self << " " << c.Other;
    }
    TqsEffectBmp black = Columns(2, 1, 0);
    black.SetPixel(1, 0, 0xFFFFFF);
    black.ApplyWhiten(0.5);
    // Half way from 0 to 255 is 127.5, which rounds to 128, or 0x80; white has nowhere further to
    // go.
    EXPECT_EQ(black.Pixel(0, 0), 0x808080);
    EXPECT_EQ(black.Pixel(1, 0), 0xFFFFFF);
}

TEST(EffectBitmap, SlidesAndPushMoveColumns)
{
    const TqsEffectBmp other = Columns(10, 2, 100);
    TqsEffectBmp left = Columns(10, 2, 0);
    left.ApplyLeftSlide(other, 0.3);
    // 0.3 of 10 columns is 3: the other image's last three columns cover the left edge, while
    // self's columns 3 to 9 stay where they were.
    EXPECT_EQ(Row(left), (std::vector<Integer>{107, 108, 109, 3, 4, 5, 6, 7, 8, 9}));
    TqsEffectBmp right = Columns(10, 2, 0);
    right.ApplyRightSlide(other, 0.3);
    // The mirror case brings in the other image's first three columns at the right edge. Reading
    // row 1 shows that the rows below the first are handled too.
    EXPECT_EQ(Row(right, 1), (std::vector<Integer>{0, 1, 2, 3, 4, 5, 6, 100, 101, 102}));
    TqsEffectBmp push = Columns(10, 2, 0);
    push.ApplyPush(other, 0);
    // A push moves self along instead of covering it, and shows one column of the other image even
    // at 0. At 0.3 that makes 3 + 1 = 4 columns, so self's 0 to 5 follow 106 to 109.
    EXPECT_EQ(Row(push), (std::vector<Integer>{109, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    TqsEffectBmp push3 = Columns(10, 1, 0);
    push3.ApplyPush(Columns(10, 1, 100), 0.3);
    EXPECT_EQ(Row(push3), (std::vector<Integer>{106, 107, 108, 109, 0, 1, 2, 3, 4, 5}));
}

TEST(EffectBitmap, GradientsWeightFromTheEdge)
{
    TqsEffectBmp left = Columns(10, 1, 0);
    left.ApplyLeftGradient(Columns(10, 1, 100), 0.5); // a = 5, weights 0, .2, .4, .6, .8, 1
    // The weights are self's share: column 1 is 0.8 * 101 + 0.2 * 1 = 81, and from column 5 on
    // self is unchanged.
    EXPECT_EQ(Row(left), (std::vector<Integer>{100, 81, 62, 43, 24, 5, 6, 7, 8, 9}));
    TqsEffectBmp right = Columns(10, 1, 0);
    right.ApplyRightGradient(Columns(10, 1, 100), 0.5); // a = 5, step 1/5 from the last column
    // Here the last column is all other, and column 5 is 0.2 * 105 + 0.8 * 5 = 25.
    EXPECT_EQ(Row(right), (std::vector<Integer>{0, 1, 2, 3, 4, 25, 46, 67, 88, 109}));
    // The centre band opens on the wide axis: at k = 1 the whole image is the other one.
    TqsEffectBmp wide = Columns(10, 2, 0);
    wide.ApplyGradient(Columns(10, 2, 100), 1);
    EXPECT_EQ(Row(wide), Row(Columns(10, 1, 100)));
    TqsEffectBmp tall = Columns(2, 10, 0);
    tall.ApplyGradient(Columns(2, 10, 100), 1);
    // Column 1 of the other image is 100 + 1, expected in both the top and the bottom row.
    EXPECT_EQ(Grey(tall, 1, 0), 101);
    EXPECT_EQ(Grey(tall, 1, 9), 101);
}

TEST(EffectBitmap, OnePixelWideAndMismatchedImages)
{
    const TqsEffectBmp other = Columns(1, 3, 200);
    using TApply = void (TqsEffectBmp::*)(const TqsEffectBmp &, double);
    struct Case
    {
        const char *Name;
        TApply Apply;
        Integer Expected;
    };
    // With a single column the factor makes no difference: the slides keep self even at 1, and the
    // gradients and the push show the other image even at 0.
    const Case cases[] = {
        {"left slide", &TqsEffectBmp::ApplyLeftSlide, 0},
        {"right slide", &TqsEffectBmp::ApplyRightSlide, 0},
        {"left gradient", &TqsEffectBmp::ApplyLeftGradient, 200},
        {"right gradient", &TqsEffectBmp::ApplyRightGradient, 200},
        {"push", &TqsEffectBmp::ApplyPush, 200},
    };
    for (const Case &c : cases) {
        for (double k : {0.0, 0.5, 1.0}) {
            TqsEffectBmp self = Columns(1, 3, 0);
            (self.*c.Apply)(other, k);
            EXPECT_EQ(Grey(self, 0, 2), c.Expected) << c.Name << " " << k;
        }
        // An image of another size must leave self untouched; here the width differs, and in the
        // blend below the height.
        TqsEffectBmp self = Columns(4, 3, 0);
        (self.*c.Apply)(Columns(5, 3, 100), 0.5);
        EXPECT_EQ(Row(self), Row(Columns(4, 1, 0))) << c.Name;
    }
    TqsEffectBmp self = Columns(4, 3, 0);
    self.ApplyBlend(Columns(4, 2, 100), 0.5);
    EXPECT_EQ(Row(self), Row(Columns(4, 1, 0)));
}

TEST(EffectBitmap, CopiesABitmapAndPaintsItBack)
{
    TBitmap source(3, 2, pf24bit);
    // A TColor keeps red in its lowest byte, so 0x0000FF is red and is found as the third byte of
    // the pixel in memory.
    source.Canvas()->SetPixels(0, 0, 0x0000FF);
    source.Canvas()->SetPixels(2, 1, 0x00FF00);
    const TqsEffectBmp image = TqsEffectBmp::CreateFromBitmap(&source);
    ASSERT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Pixel(0, 0), 0x0000FF);
    EXPECT_EQ(image.Pixel(2, 1), 0x00FF00);
    EXPECT_EQ(image.RowPointer(0)[2], 0xFF); // blue, green, red in memory

    TBitmap target(5, 5, pf24bit);
    // Painting at 1,2 shifts both marked pixels: 0,0 lands on 1,2 and 2,1 lands on 3,3.
    image.PaintToDC(target.Canvas()->Handle(), 1, 2);
    EXPECT_EQ(target.Canvas()->Pixels(1, 2), 0x0000FF);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), 0x00FF00);
}

TEST(EffectBitmap, TheCentreGradientOpensABandWithSoftEdges)
{
    // Self 0, other 255: 255 is all other. Horizontal: band a = nearest(w k) wide around
    // w div 2, weights outward by 1 / ((w - a) div 2). Vertical: by 1 / ((h - a - 1) div 2),
    // all other outside the band when that count is 0.
    struct Case
    {
        const char *Name;
        Integer W, H;
        double K;
        std::vector<Integer> Shown; // along the wide axis
    };
    // Across at 0.4 the band is 4 and (10 - 4) div 2 = 3 steps of 85 lead away from it. Down at
    // 0.4 there are (10 - 4 - 1) div 2 = 2 steps, so 127.5 shows as 128. In the last case (4 - 2 -
    // 1) div 2 is 0.
    const Case cases[] = {
        {"across, 0.4", 10, 1, 0.4, {0, 85, 170, 255, 255, 255, 255, 255, 170, 85}},
        {"across, 0", 10, 1, 0, {0, 51, 102, 153, 204, 255, 204, 153, 102, 51}},
        {"down, 0.4", 1, 10, 0.4, {0, 0, 128, 255, 255, 255, 255, 255, 128, 0}},
        {"down, no room for a step", 1, 4, 0.5, {255, 255, 255, 255}},
    };
    for (const Case &c : cases) {
        TqsEffectBmp self(c.W, c.H);
        TqsEffectBmp other(c.W, c.H);
        for (Integer y = 0; y < c.H; ++y) {
            for (Integer x = 0; x < c.W; ++x) {
                self.SetPixel(x, y, 0x000000);
                other.SetPixel(x, y, 0xFFFFFF);
            }
        }
        self.ApplyGradient(other, c.K);
        std::vector<Integer> shown;
        for (Integer i = 0; i < std::max(c.W, c.H); ++i) {
            shown.push_back(c.W > 1 ? Grey(self, i) : Grey(self, 0, i));
        }
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}

TEST(EffectBitmap, EachMorphKindSelectsItsTransition)
{
    using TApply = void (TqsEffectBmp::*)(const TqsEffectBmp &, double);
    // The position in this array is the kind number passed to ApplyMorph, so the order matters.
    const TApply transitions[] = {
        &TqsEffectBmp::ApplyBlend,         // 0 mkdefault
        &TqsEffectBmp::ApplyGradient,      // 1 mkgradient
        &TqsEffectBmp::ApplyLeftGradient,  // 2 mkleftgradient
        &TqsEffectBmp::ApplyRightGradient, // 3 mkrightgradient
        &TqsEffectBmp::ApplyLeftSlide,     // 4 mkleftslide
        &TqsEffectBmp::ApplyRightSlide,    // 5 mkrightslide
        &TqsEffectBmp::ApplyPush,          // 6 mkpush
    };
    // Ten columns at 0.3 are enough to tell similar kinds apart: the left slide starts 107, 108,
    // 109, 3 and the push 106, 107, 108, 109, 0.
    const TqsEffectBmp other = Columns(10, 2, 100);
    std::vector<std::vector<Integer>> results;
    for (Integer kind = 0; kind < 7; ++kind) {
        TqsEffectBmp morphed = Columns(10, 2, 0);
        morphed.ApplyMorph(kind, other, 0.3);
        TqsEffectBmp expected = Columns(10, 2, 0);
        (expected.*transitions[kind])(other, 0.3);
        EXPECT_EQ(Row(morphed), Row(expected)) << "kind " << kind;
        results.push_back(Row(expected));
    }
    // The seven transitions all differ here, so no two kinds can be swapped unnoticed.
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (std::size_t j = i + 1; j < results.size(); ++j) {
            EXPECT_NE(results[i], results[j]) << i << " and " << j;
        }
    }
}
