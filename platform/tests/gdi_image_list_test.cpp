#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 255, 0);
const std::map<COLORREF, char> Legend{{White, '.'}, {Red, 'R'}, {Blue, 'B'}, {Green, 'G'}};

// A strip of two 2 x 2 images: red with a green corner, then blue.
TTestSurface &Strip()
{
    static TTestSurface strip(4, 2, Red);
    static bool painted = false;
    if (!painted) {
        const TRect right{2, 0, 4, 2};
        HBRUSH blue = CreateSolidBrush(Blue);
        FillRect(strip.Dc(), &right, blue);
        DeleteObject(blue);
        SetPixel(strip.Dc(), 0, 0, Green);
        painted = true;
    }
    return strip;
}

TEST(GdiImageLists, AddSplitsStripsIntoImages)
{
    HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_Add(list, Strip().Bitmap(), nullptr), 0);
    EXPECT_EQ(ImageList_Add(list, Strip().Bitmap(), nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    IMAGEINFO info;
    ASSERT_TRUE(ImageList_GetImageInfo(list, 3, &info));
    EXPECT_EQ(info.rcImage, (TRect{6, 0, 8, 2}));
    EXPECT_FALSE(ImageList_GetImageInfo(list, 4, &info));

    ASSERT_TRUE(ImageList_Remove(list, 0));
    TTestSurface s(6, 2);
    ImageList_Draw(list, 0, s.Dc(), 0, 0, ILD_NORMAL);
    ImageList_Draw(list, 1, s.Dc(), 2, 0, ILD_NORMAL);
    EXPECT_TRUE(s.Matches(Legend, {"BBGR..", "BBRR.."}));
    EXPECT_FALSE(ImageList_Draw(list, 9, s.Dc(), 0, 0, ILD_NORMAL));
    ASSERT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    ASSERT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

TEST(GdiImageLists, MaskColourMakesPixelsTransparentOrBackground)
{
    HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR24 | ILC_MASK, 2, 2);
    ASSERT_EQ(ImageList_AddMasked(list, Strip().Bitmap(), Green), 0);
    TTestSurface s(4, 2);
    ImageList_Draw(list, 0, s.Dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_TRUE(s.Matches(Legend, {".R..", "RR.."}));
    ImageList_SetBkColor(list, Blue);
    ImageList_Draw(list, 0, s.Dc(), 2, 0, ILD_NORMAL);
    EXPECT_TRUE(s.Matches(Legend, {".RBR", "RRRR"}));
    ImageList_Destroy(list);
}

TEST(GdiImageLists, ThirtyTwoBitImagesWithAlphaBlend)
{
    TTestSurface image(1, 1);
    BITMAP info;
    GetObject(image.Bitmap(), &info);
    *static_cast<DWORD *>(info.bmBits) = 0x80FF0000; // red at half opacity
    HIMAGELIST list = ImageList_Create(1, 1, ILC_COLOR32, 1, 1);
    ImageList_Add(list, image.Bitmap(), nullptr);
    TTestSurface s(1, 1, Blue);
    ImageList_Draw(list, 0, s.Dc(), 0, 0, ILD_NORMAL);
    EXPECT_NEAR(GetRValue(s.Color(0, 0)), 128, 1);
    EXPECT_NEAR(GetBValue(s.Color(0, 0)), 127, 1);
    ImageList_Destroy(list);
}

TEST(GdiImageLists, RefusesBadSizes)
{
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, 100000, ILC_COLOR32, 1, 1), nullptr);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_FALSE(ImageList_SetIconSize(list, -1, 4));
    ImageList_Destroy(list);
}

TEST(GdiCursors, StandardCursorsAreSharedAndCustomOnesCopied)
{
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), hand);
    EXPECT_EQ(CursorShape(hand), TCursorShape::Hand);
    EXPECT_TRUE(DestroyCursor(hand));
    EXPECT_EQ(CursorShape(LoadCursor(nullptr, IDC_HAND)), TCursorShape::Hand);
    EXPECT_EQ(LoadCursor(nullptr, 1), nullptr);

    TTestSurface image(3, 3, Red);
    HCURSOR custom = CreateCursorFromBitmap(image.Bitmap(), TPoint{1, 2});
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(CursorShape(custom), TCursorShape::Custom);
    EXPECT_EQ(CursorHotSpot(custom), (TPoint{1, 2}));
    EXPECT_NE(CursorImage(custom), image.Bitmap());
    EXPECT_TRUE(DestroyCursor(custom));
    EXPECT_FALSE(DestroyCursor(custom));
}

} // namespace
