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
            image.SetPixel(x, y, TColor(v | (v << 8) | (v << 16)));
        }
    }
    return image;
}

Integer Grey(const TqsEffectBmp &Image, Integer X, Integer Y = 0)
{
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
    EXPECT_EQ(black.Pixel(0, 0), 0x808080);
    EXPECT_EQ(black.Pixel(1, 0), 0xFFFFFF);
}

TEST(EffectBitmap, SlidesAndPushMoveColumns)
{
    const TqsEffectBmp other = Columns(10, 2, 100);
    TqsEffectBmp left = Columns(10, 2, 0);
    left.ApplyLeftSlide(other, 0.3);
    EXPECT_EQ(Row(left), (std::vector<Integer>{107, 108, 109, 3, 4, 5, 6, 7, 8, 9}));
    TqsEffectBmp right = Columns(10, 2, 0);
    right.ApplyRightSlide(other, 0.3);
    EXPECT_EQ(Row(right, 1), (std::vector<Integer>{0, 1, 2, 3, 4, 5, 6, 100, 101, 102}));
    TqsEffectBmp push = Columns(10, 2, 0);
    push.ApplyPush(other, 0);
    EXPECT_EQ(Row(push), (std::vector<Integer>{109, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    TqsEffectBmp push3 = Columns(10, 1, 0);
    push3.ApplyPush(Columns(10, 1, 100), 0.3);
    EXPECT_EQ(Row(push3), (std::vector<Integer>{106, 107, 108, 109, 0, 1, 2, 3, 4, 5}));
}

TEST(EffectBitmap, GradientsWeightFromTheEdge)
{
    TqsEffectBmp left = Columns(10, 1, 0);
    left.ApplyLeftGradient(Columns(10, 1, 100), 0.5); // a = 5, weights 0, .2, .4, .6, .8, 1
    EXPECT_EQ(Row(left), (std::vector<Integer>{100, 81, 62, 43, 24, 5, 6, 7, 8, 9}));
    TqsEffectBmp right = Columns(10, 1, 0);
    right.ApplyRightGradient(Columns(10, 1, 100), 0.5); // a = 5, step 1/5 from the last column
    EXPECT_EQ(Row(right), (std::vector<Integer>{0, 1, 2, 3, 4, 25, 46, 67, 88, 109}));
    // The centre band opens on the wide axis: at k = 1 the whole image is the other one.
    TqsEffectBmp wide = Columns(10, 2, 0);
    wide.ApplyGradient(Columns(10, 2, 100), 1);
    EXPECT_EQ(Row(wide), Row(Columns(10, 1, 100)));
    TqsEffectBmp tall = Columns(2, 10, 0);
    tall.ApplyGradient(Columns(2, 10, 100), 1);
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
    source.Canvas()->SetPixels(0, 0, 0x0000FF);
    source.Canvas()->SetPixels(2, 1, 0x00FF00);
    const TqsEffectBmp image = TqsEffectBmp::CreateFromBitmap(&source);
    ASSERT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Pixel(0, 0), 0x0000FF);
    EXPECT_EQ(image.Pixel(2, 1), 0x00FF00);
    EXPECT_EQ(image.RowPointer(0)[2], 0xFF); // blue, green, red in memory

    TBitmap target(5, 5, pf24bit);
    image.PaintToDC(target.Canvas()->Handle(), 1, 2);
    EXPECT_EQ(target.Canvas()->Pixels(1, 2), 0x0000FF);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), 0x00FF00);
}
