#include "ui/graphics/imagelib/raster_bitmap.h"

#include "platform/fw/graphics/bitmap.h"
#include "png_test_encoder.h"
#include "png_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace pngtest;

TEST(RasterBitmap, ADecodedAlphaImageBecomesA32BitBitmapWithItsAlphaBytes)
{
    const Image image = RandomImage(5, 3, 6, 8, 17);
    auto graphic = Load(Encode(image, false));
    TBitmap bitmap;
    AssignRasterToBitmap(graphic->Raster(), &bitmap);
    ASSERT_EQ(bitmap.PixelFormat(), pf32bit);
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        const auto *line = static_cast<const Byte *>(bitmap.ScanLine(y));
        EXPECT_EQ(0, std::memcmp(line, graphic->Raster().ScanLine(y), 5 * 4)) << y;
    }
}

TEST(RasterBitmap, IndexedImagesBringTheirColourTableAndTransparency)
{
    Image image = RandomImage(4, 2, 3, 2, 5, 4);
    image.samples = {0, 1, 2, 3, 3, 2, 1, 0};
    auto graphic = Load(Encode(image, false));
    TBitmap bitmap;
    AssignRasterToBitmap(graphic->Raster(), &bitmap);
    ASSERT_EQ(bitmap.PixelFormat(), pf4bit);
    for (int x = 0; x < 4; ++x) {
        const auto &rgb = image.palette[std::size_t(image.Sample(x, 1, 0))];
        EXPECT_EQ(bitmap.Canvas()->Pixels(x, 1), TColor(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16)))
            << x;
    }

    Image grey = RandomImage(3, 1, 0, 8, 2);
    const QByteArray keyed = Builder()
                                 .Signature()
                                 .Header(grey, false)
                                 .Chunk("tRNS", BigEndian16(40))
                                 .Data(Deflate(FilteredScanLines(grey, false)))
                                 .End()
                                 .Bytes();
    graphic = Load(keyed);
    AssignRasterToBitmap(graphic->Raster(), &bitmap);
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(bitmap.TransparentColor(), 0x282828);

    // An empty raster empties the bitmap.
    AssignRasterToBitmap(TImageRaster(), &bitmap);
    EXPECT_TRUE(bitmap.Empty());
}
