// Pictures through the clipboard: a copied PNG picture pastes back with its pixels, and a
// clipboard without a picture leaves the target alone.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/picture_clipboard.h"
#include "platform/fw/streams.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/shell/clipboard.h"
#include "png_picture_support.h"
#include "raster_snapshot.h"
#include "ui/graphics/imagelib/png_graphic.h"
#include "ui/graphics/png/png_picture.h"

#include <gtest/gtest.h>

using namespace pngtest;
using namespace pngpicturetest;

TEST(PictureClipboard, ACopiedPictureComesBackWithItsPixels)
{
    // Opaque: a picture with alpha goes to the clipboard blended over its bitmap.
    const Image image = RandomImage(7, 5, 2, 8, 3);
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    CopyGraphicToClipboard(&picture);
    ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT)) << "the picture took the text's place";

    TPNGPicture pasted;
    ASSERT_TRUE(PasteGraphicFromClipboard(&pasted));
    ASSERT_EQ(pasted.Width(), 7);
    ASSERT_EQ(pasted.Height(), 5);
    EXPECT_FALSE(pasted.Transparent());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(pasted.ReadPixelColor(x, y), picture.ReadPixelColor(x, y)) << x << "," << y;
        }
    }
    // A plain bitmap takes the same picture.
    TBitmap bitmap;
    ASSERT_TRUE(PasteGraphicFromClipboard(&bitmap));
    EXPECT_EQ(bitmap.Canvas()->Pixels(6, 4), picture.ReadPixelColor(6, 4));
    Clipboard()->Clear();
}

TEST(PictureClipboard, WithoutAPictureNothingIsPasted)
{
    const Image image = RandomImage(3, 2, 2, 8, 5);
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    const QByteArray before = Save(picture);
    for (bool text : {false, true}) {
        SCOPED_TRACE(text);
        Clipboard()->Clear();
        if (text) {
            Clipboard()->SetAsText(QStringLiteral("not a picture"));
        }
        EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
        EXPECT_FALSE(PasteGraphicFromClipboard(&picture));
        EXPECT_EQ(Save(picture), before);
    }
    // An empty picture copied clears the clipboard.
    Clipboard()->SetAsText(QStringLiteral("x"));
    TPNGPicture empty;
    CopyGraphicToClipboard(&empty);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));
}

TEST(PictureClipboard, APNGWithAlphaComesBackWithItsAlpha)
{
    // RGB with alpha, decoded by the program's PNG class into a 32-bit bitmap.
    const Image image = RandomImage(5, 4, 6, 8, 11);
    const QByteArray bytes = Encode(image, false);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), Integer(bytes.size()));
    stream.SetPosition(0);
    TPNGGraphic png;
    png.LoadFromStream(&stream);
    CopyGraphicToClipboard(&png);
    for (bool intoPng : {false, true}) {
        SCOPED_TRACE(intoPng);
        TPNGGraphic pastedPng;
        TBitmap pastedBitmap;
        TBitmap &pasted = intoPng ? pastedPng : pastedBitmap;
        ASSERT_TRUE(PasteGraphicFromClipboard(&pasted));
        ASSERT_EQ(pasted.PixelFormat(), pf32bit);
        const graphicstest::TRasterSnapshot got(pasted);
        const graphicstest::TRasterSnapshot want(png);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                // A pixel that shows nothing may come back with any colour.
                const Cardinal mask = (want.PixelARGB(x, y) >> 24) == 0 ? 0xFF000000U : ~0U;
                EXPECT_EQ(got.PixelARGB(x, y) & mask, want.PixelARGB(x, y) & mask) << x << "," << y;
            }
        }
    }
    Clipboard()->Clear();
}

TEST(PictureClipboard, APNGPictureGoesFlattenedOntoWhite)
{
    // RGB with alpha: the clipboard gets the picture blended over white, and no alpha.
    const Image image = RandomImage(6, 4, 6, 8, 17);
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    ASSERT_TRUE(picture.Transparent());
    CopyGraphicToClipboard(&picture);
    bool alpha = true;
    HBITMAP held = Clipboard()->GetAsBitmap(&alpha);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(alpha) << "the clipboard got the picture's alpha";
    DeleteObject(held);

    for (bool intoPng : {false, true}) {
        SCOPED_TRACE(intoPng);
        TPNGPicture pastedPng;
        TBitmap pastedBitmap;
        TGraphic &pasted = intoPng ? static_cast<TGraphic &>(pastedPng) : pastedBitmap;
        ASSERT_TRUE(PasteGraphicFromClipboard(&pasted));
        ASSERT_EQ(pasted.Width(), 6);
        ASSERT_EQ(pasted.Height(), 4);
        if (intoPng) {
            EXPECT_FALSE(pastedPng.Transparent());
        }
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int a = image.Sample(x, y, 3);
                auto over = [&](int c) {
                    return (image.Sample(x, y, c) * a + (255 - a) * 255 + 255) >> 8;
                };
                const COLORREF want = RGB(over(0), over(1), over(2));
                const COLORREF got
                    = intoPng ? COLORREF(pastedPng.ReadPixelColor(x, y))
                              : COLORREF(ColorToRGB(pastedBitmap.Canvas()->Pixels(x, y)));
                EXPECT_EQ(got, want) << x << "," << y;
            }
        }
    }
    Clipboard()->Clear();
}
