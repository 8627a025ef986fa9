#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/graphics/icon.h"
#include "platform/fw/graphics/metafile.h"
#include "platform/win/colors.h"
#include "png_test_encoder.h"
#include "raster_snapshot.h"
#include "testing/support/metafile_writer.h"
#include "ui/graphics/imagelib/image_lib_formats.h"
#include "ui/graphics/imagelib/png_graphic.h"
#include "ui/graphics/jpeg/jpeg_image.h"
#include "ui/graphics/tests/error_message.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using graphicstest::MessageOf;
using graphicstest::TRasterSnapshot;
using metafiletest::TEmfWriter;
using metafiletest::TWmfWriter;
using pngtest::Encode;
using pngtest::RandomImage;

namespace {

/// The picture class's registry as the program has it before the image library starts; the
/// library's shutdown unregisters the bitmap class, which the other tests still need.
class PictureFormats : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TPicture::UnregisterGraphicClass(TGraphicClass::Of<TBitmap>());
        TPicture::RegisterFileFormat(
            QStringLiteral("bmp"), QStringLiteral("Bitmaps"), TGraphicClass::Of<TBitmap>());
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = FFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir FFolder;
};

QString DescriptionOf(const QString &extension)
{
    for (const TPicture::TFileFormat &format : TPicture::FileFormats()) {
        if (format.Extension == extension) {
            return format.Description;
        }
    }
    return QStringLiteral("(none)");
}

} // namespace

TEST_F(PictureFormats, StartUpTeachesThePictureClassTheLibrarysFormats)
{
    struct TRow
    {
        const char16_t *Extension;
        const char16_t *Description;
        TClass GraphicClass;
    };
    const TRow rows[] = {
        {u"bmp", u"Windows bitmaps", TBitmap::StaticClass()},
        {u"ico", u"Windows icons", TIcon::StaticClass()},
        {u"wmf", u"Windows metafiles", TMetafile::StaticClass()},
        {u"emf", u"Windows enhanced meta files", TMetafile::StaticClass()},
        {u"jfif", u"JFIF images", TJPEGImage::StaticClass()},
        {u"jpg", u"JPG images", TJPEGImage::StaticClass()},
        {u"jpe", u"JPE images", TJPEGImage::StaticClass()},
        {u"jpeg", u"JPEG images", TJPEGImage::StaticClass()},
        {u"rle", u"Run length encoded Windows bitmaps", TBitmap::StaticClass()},
        {u"dib", u"Device independant Windows bitmaps", TBitmap::StaticClass()},
        {u"png", u"Portable network graphic images", TPNGGraphic::StaticClass()},
    };
    {
        TImageLibFormats formats;
        EXPECT_EQ(FileFormatList, &formats.List());
        EXPECT_EQ(formats.List().ExtensionCount(), 11);
        for (const TRow &row : rows) {
            const QString extension = QString::fromUtf16(row.Extension);
            SCOPED_TRACE(extension.toStdString());
            EXPECT_EQ(TPicture::GraphicClassFor(extension).Class(), row.GraphicClass);
            EXPECT_EQ(DescriptionOf(extension), QString::fromUtf16(row.Description));
        }
    }
    EXPECT_EQ(FileFormatList, nullptr);
    EXPECT_FALSE(TPicture::GraphicClassFor(u"png"_qs));
    EXPECT_FALSE(TPicture::GraphicClassFor(u"jpg"_qs));
    EXPECT_FALSE(TPicture::GraphicClassFor(u"emf"_qs));
}

TEST_F(PictureFormats, APictureLoadsMetafilesByTheirExtensionAndDrawsThem)
{
    TWmfWriter wmf;
    wmf.Window(0, 0, 2, 2).Brush(0, 0x0000FF).Select(0).Select(0).Rectangle(0, 0, 2, 2);
    TEmfWriter emf;
    emf.Brush(1, 0x0000FF).Select(1).Rectangle(0, 0, 1, 1);
    TImageLibFormats formats;
    for (const QString &name : {u"red.wmf"_qs, u"red.EMF"_qs}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = name.endsWith(u"wmf"_qs) ? wmf.Bytes(1) : emf.Bytes(2, 2, 2);
        TPicture picture;
        picture.LoadFromFile(WriteFile(name, bytes));
        auto *metafile = dynamic_cast<TMetafile *>(picture.Graphic());
        ASSERT_NE(metafile, nullptr);
        EXPECT_EQ(metafile->Enhanced(), name.endsWith(u"EMF"_qs));
        EXPECT_EQ(picture.Width(), 2);
        EXPECT_EQ(picture.Height(), 2);
        TBitmap target(6, 6, pf24bit);
        target.Canvas()->StretchDraw(Rect(1, 1, 5, 5), picture.Graphic());
        EXPECT_EQ(target.Canvas()->Pixels(2, 2), clRed);
        EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
        EXPECT_NE(target.Canvas()->Pixels(0, 0), clRed);

        // Saved under another name, the file is the same.
        const QString copy = FFolder.filePath(u"copy"_qs + name);
        picture.SaveToFile(copy);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
    }

    // A damaged metafile raises the picture class's error.
    TPicture picture;
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] {
                  picture.LoadFromFile(WriteFile(u"cut.emf"_qs, emf.Bytes(2, 2, 2).left(100)));
              }),
              u"Metafile is not valid"_qs);
}

TEST_F(PictureFormats, APictureLoadsPNGFilesByTheirExtensionIntoABitmap)
{
    const pngtest::Image image = RandomImage(4, 3, 6, 8, 21);
    const QString upper = WriteFile(u"welcome.PNG"_qs, Encode(image, false));
    TImageLibFormats formats;
    TPicture picture;
    picture.LoadFromFile(upper);
    auto *graphic = dynamic_cast<TPNGGraphic *>(picture.Graphic());
    ASSERT_NE(graphic, nullptr);
    // The graphic is the bitmap: its scan lines hold the decoded pixels.
    TBitmap *bitmap = graphic;
    EXPECT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    const TRasterSnapshot pixels(*bitmap);
    for (int x = 0; x < 4; ++x) {
        const Cardinal argb = pixels.PixelARGB(x, 2);
        EXPECT_EQ(argb >> 24, image.Sample(x, 2, 3));
        EXPECT_EQ((argb >> 16) & 0xFF, image.Sample(x, 2, 0));
    }

    // A copy is another PNG graphic with the same pixels and image information.
    TPicture copy;
    copy.Assign(&picture);
    auto *copied = dynamic_cast<TPNGGraphic *>(copy.Graphic());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ImageProperties().ImageWidth, 4U);
    EXPECT_EQ(TRasterSnapshot(*copied).PixelValue(1, 1), pixels.PixelValue(1, 1));

    // A damaged file raises the reader's error through the picture.
    const QString damaged
        = WriteFile(u"damaged.png"_qs,
                    pngtest::Builder().Signature().Chunk("tEXt", QByteArray("x")).End().Bytes());
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { picture.LoadFromFile(damaged); }),
              u"Cannot load image. Invalid or unexpected PNG image format."_qs);
    EXPECT_EQ(picture.Graphic(), graphic); // the old picture stays
}

TEST_F(PictureFormats, ADecodedImageDrawsLikeAnyBitmap)
{
    pngtest::Image image = RandomImage(2, 1, 2, 8, 3);
    image.samples = {255, 0, 0, 0, 0, 255};
    TImageLibFormats formats;
    TPicture picture;
    picture.LoadFromFile(WriteFile(u"two.png"_qs, Encode(image, false)));
    TBitmap target(4, 2, pf24bit);
    target.Canvas()->StretchDraw(Rect(0, 0, 4, 2), picture.Graphic());
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(2, 0), clBlue);
}
