#include "ui/graphics/controls/transparent_bitmap.h"

#include "platform/win/colors.h"

#include <gtest/gtest.h>

TEST(TransparentBitmap, MaxAndMinReturnTheSecondOnATie)
{
    EXPECT_EQ(MaxInteger(3, 3), 3);
    EXPECT_EQ(MaxInteger(-1, 2), 2);
    EXPECT_EQ(MaxInteger(7, -7), 7);
    EXPECT_EQ(MinInteger(3, 3), 3);
    EXPECT_EQ(MinInteger(-1, 2), -1);
    EXPECT_EQ(MinInteger(7, -7), -7);
}

TEST(TransparentBitmap, PointsOnAnyEdgeAreInside)
{
    const TRect r = Rect(10, 20, 30, 40);
    EXPECT_EQ(WidthOfRect(r), 20);
    EXPECT_EQ(HeightOfRect(r), 20);
    struct Case
    {
        TPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},
        {{30, 40}, true},
        {{30, 20}, true},
        {{10, 40}, true},
        {{20, 30}, true},
        {{9, 30}, false},
        {{31, 30}, false},
        {{20, 19}, false},
        {{20, 41}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsPointInRect(c.p, r), c.inside) << c.p.X << "," << c.p.Y;
    }
}

TEST(TransparentBitmap, TransparentColourRules)
{
    // No colour copies every pixel.
    EXPECT_TRUE(ResolveTransparentColor(clNone, false, clRed).Opaque);
    // Default takes the bottom-left pixel.
    EXPECT_EQ(ResolveTransparentColor(clDefault, false, 0x123456),
              (TTransparentDraw{false, 0x123456}));
    // Monochrome bitmaps always leave out white.
    EXPECT_EQ(ResolveTransparentColor(clRed, true, clBlack), (TTransparentDraw{false, clWhite}));
    EXPECT_EQ(ResolveTransparentColor(clDefault, true, clBlack),
              (TTransparentDraw{false, clWhite}));
    // System colours are resolved to their RGB value.
    EXPECT_EQ(ResolveTransparentColor(clBtnFace, false, 0).Key, ColorToRGB(clBtnFace));
    EXPECT_EQ(ResolveTransparentColor(clFuchsia, false, 0).Key, clFuchsia);

    EXPECT_EQ(PaletteColor(clFuchsia), 0x02FF00FF);
    EXPECT_EQ(PaletteColor(clBtnFace), ColorToRGB(clBtnFace) + 0x02000000);
}

TEST(TransparentBitmap, StretchAreasFallBackToTheBitmapsOwnSize)
{
    EXPECT_EQ(WholeBitmapArea(5, 6, 40, 30), (TStretchArea{5, 6, 40, 30, 0, 0, 40, 30}));
    EXPECT_EQ(BitmapRectArea(5, 6, Rect(10, 0, 25, 8)), (TStretchArea{5, 6, 15, 8, 10, 0, 15, 8}));
    // A destination of size 0 draws at the bitmap's size; a source of size 0 is the whole bitmap.
    EXPECT_EQ(NormalizeStretchArea({1, 2, 0, 0, 3, 4, 0, 7}, 40, 30),
              (TStretchArea{1, 2, 40, 30, 0, 0, 40, 30}));
    EXPECT_EQ(NormalizeStretchArea({1, 2, 10, -1, 3, 4, 5, 6}, 40, 30),
              (TStretchArea{1, 2, 10, 30, 3, 4, 5, 6}));
}

TEST(TransparentBitmap, StoreStringAssigns)
{
    QString dest = u"old"_qs;
    StoreString(u"new"_qs, dest);
    EXPECT_EQ(dest, u"new"_qs);
}
