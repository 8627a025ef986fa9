#include "platform/win/gdi/gdiplus.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

struct TImage
{
    GpBitmap *Image = nullptr;
    ~TImage()
    {
        if (Image != nullptr) {
            GdipDisposeImage(Image);
        }
    }
};

CLSID PngEncoder()
{
    UINT count = 0;
    UINT size = 0;
    EXPECT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    std::vector<ImageCodecInfo> encoders(count);
    EXPECT_EQ(GdipGetImageEncoders(count, size, encoders.data()), Ok);
    for (const ImageCodecInfo &e : encoders) {
        if (e.MimeType.compare(QStringLiteral("IMAGE/PNG"), Qt::CaseInsensitive) == 0) {
            return e.Clsid;
        }
    }
    ADD_FAILURE() << "no PNG encoder";
    return CLSID{};
}

TEST(GdiPlus, PngRoundTripKeepsEveryByte)
{
    DWORD pixels[4] = {0xFF112233, 0x80FF0000, 0x00000000, 0x40102030};
    TImage source;
    ASSERT_EQ(GdipCreateBitmapFromScan0(
                  2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<Byte *>(pixels), &source.Image),
              Ok);
    QByteArray stream;
    const CLSID png = PngEncoder();
    ASSERT_EQ(GdipSaveImageToStream(source.Image, &stream, &png, nullptr), Ok);
    ASSERT_TRUE(stream.startsWith("\x89PNG"));
    TImage loaded;
    ASSERT_EQ(GdipCreateBitmapFromStream(stream, &loaded.Image), Ok);
    float w = 0;
    float h = 0;
    GdipGetImageDimension(loaded.Image, &w, &h);
    EXPECT_EQ(w, 2.0f);
    EXPECT_EQ(h, 2.0f);
    BitmapData data;
    ASSERT_EQ(
        GdipBitmapLockBits(loaded.Image, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data),
        Ok);
    const auto *row0 = static_cast<const DWORD *>(data.Scan0);
    const auto *row1
        = reinterpret_cast<const DWORD *>(static_cast<const Byte *>(data.Scan0) + data.Stride);
    EXPECT_EQ(row0[0], pixels[0]);
    EXPECT_EQ(row0[1], pixels[1]);
    EXPECT_EQ(row1[1], pixels[3]);
    EXPECT_EQ(
        GdipBitmapLockBits(loaded.Image, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data),
        WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(loaded.Image, &data), Ok);

    TImage garbage;
    EXPECT_EQ(GdipCreateBitmapFromStream(QByteArray("not an image"), &garbage.Image),
              UnknownImageFormat);
    EXPECT_EQ(garbage.Image, nullptr);
}

TEST(GdiPlus, DrawingBlendsOverTheContextThroughItsOrigin)
{
    DWORD pixel = 0x80FF0000; // half-transparent red
    TImage red;
    ASSERT_EQ(GdipCreateBitmapFromScan0(
                  1, 1, 4, PixelFormat32bppARGB, reinterpret_cast<Byte *>(&pixel), &red.Image),
              Ok);
    TTestSurface s(4, 4);
    SetViewportOrgEx(s.Dc(), 1, 1, nullptr);
    GpGraphics *graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(s.Dc(), &graphics), Ok);
    ASSERT_EQ(GdipDrawImageRectI(graphics, red.Image, 0, 0, 2, 1), Ok);
    GdipDeleteGraphics(graphics);
    const COLORREF c = s.Color(1, 1);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_NEAR(GetGValue(c), 127, 1);
    EXPECT_EQ(s.Color(2, 1), c);
    EXPECT_EQ(s.Color(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.Color(3, 1), 0xFFFFFFu);
}

TEST(GdiPlus, NearestNeighbourScalingCopiesWholePixelsAndTheModeIsTheGraphicsOwn)
{
    // Black and white side by side, stretched to eight pixels: smoothly there are greys between
    // them, sampled by nearest neighbour only the two colours.
    DWORD pixels[2] = {0xFF000000, 0xFFFFFFFF};
    TImage image;
    ASSERT_EQ(GdipCreateBitmapFromScan0(
                  2, 1, 8, PixelFormat32bppARGB, reinterpret_cast<Byte *>(pixels), &image.Image),
              Ok);
    const auto greys = [&](InterpolationMode mode) {
        TTestSurface s(8, 1);
        GpGraphics *graphics = nullptr;
        EXPECT_EQ(GdipCreateFromHDC(s.Dc(), &graphics), Ok);
        InterpolationMode current = InterpolationModeInvalid;
        EXPECT_EQ(GdipGetInterpolationMode(graphics, &current), Ok);
        EXPECT_EQ(current, InterpolationModeDefault);
        EXPECT_EQ(GdipSetInterpolationMode(graphics, mode), Ok);
        EXPECT_EQ(GdipGetInterpolationMode(graphics, &current), Ok);
        EXPECT_EQ(current, mode);
        EXPECT_EQ(GdipDrawImageRectRectI(graphics, image.Image, 0, 0, 8, 1, 0, 0, 2, 1, UnitPixel),
                  Ok);
        EXPECT_EQ(GdipSetInterpolationMode(graphics, InterpolationModeInvalid), InvalidParameter);
        GdipDeleteGraphics(graphics);
        Integer count = 0;
        for (Integer x = 0; x < 8; ++x) {
            const Byte r = GetRValue(s.Color(x, 0));
            count += r != 0 && r != 255 ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(greys(InterpolationModeHighQualityBilinear), 0);
    EXPECT_EQ(greys(InterpolationModeNearestNeighbor), 0);
}

TEST(GdiPlus, LinearGradientRunsBetweenItsColours)
{
    TTestSurface s(8, 2);
    GpGraphics *graphics = nullptr;
    GdipCreateFromHDC(s.Dc(), &graphics);
    const GpRect rect{0, 0, 8, 2};
    GpLineGradient *brush = nullptr;
    ASSERT_EQ(
        GdipCreateLineBrushFromRectI(
            &rect, 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal, WrapModeTile, &brush),
        Ok);
    ASSERT_EQ(GdipFillRectangleI(graphics, brush, 0, 0, 8, 2), Ok);
    for (Integer x = 1; x < 8; ++x) {
        EXPECT_GT(GetRValue(s.Color(x, 0)), GetRValue(s.Color(x - 1, 0)));
        EXPECT_EQ(s.Color(x, 0), s.Color(x, 1));
    }
    EXPECT_LT(GetRValue(s.Color(0, 0)), 32);
    EXPECT_GT(GetRValue(s.Color(7, 0)), 223);
    EXPECT_EQ(GdipDeleteBrush(brush), Ok);
    EXPECT_EQ(GdipDeleteBrush(brush), InvalidParameter); // a freed brush is refused
    EXPECT_EQ(GdipFillRectangleI(graphics, brush, 0, 0, 1, 1), InvalidParameter);
    GdipDeleteGraphics(graphics);
}

TEST(GdiPlus, BitmapsGoBothWays)
{
    DWORD pixel = 0x80FF0000;
    TImage red;
    GdipCreateBitmapFromScan0(
        1, 1, 4, PixelFormat32bppARGB, reinterpret_cast<Byte *>(&pixel), &red.Image);
    HBITMAP bitmap = nullptr;
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(red.Image, &bitmap, 0), Ok);
    BITMAP info;
    GetObject(bitmap, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(*static_cast<const DWORD *>(info.bmBits), 0x80800000u); // premultiplied
    TImage back;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &back.Image), Ok);
    UINT width = 0;
    GdipGetImageWidth(back.Image, &width);
    EXPECT_EQ(width, 1u);
    DeleteObject(bitmap);
}

TEST(GdiPlus, StartupReportsAvailability)
{
    std::uintptr_t token = 0;
    GdiplusStartupInput input;
    GdiplusStartupOutput output;
    EXPECT_EQ(GdiplusStartup(&token, &input, &output), Ok);
    ASSERT_NE(output.NotificationHook, nullptr);
    SetGdiPlusAvailable(false);
    EXPECT_NE(GdiplusStartup(&token, &input, &output), Ok);
    SetGdiPlusAvailable(true);
    GdiplusShutdown(token);
}

} // namespace
