// The JPEG picture class: files written and read through the picture registry, with the pixels
// compared with those the reference decoder (djpeg) gives for the same file.

#include "ui/graphics/jpeg/jpeg_image.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/streams.h"
#include "raster_snapshot.h"
#include "ui/graphics/imagelib/image_lib_formats.h"
#include "ui/graphics/tests/error_message.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using graphicstest::MessageOf;
using graphicstest::TRasterSnapshot;

namespace {

/// A picture with smooth gradients and one hard edge, which JPEG keeps within a few levels.
TOwnedPtr<TBitmap> TestPicture(Integer AWidth, Integer AHeight)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(AWidth, AHeight, pf24bit));
    for (Integer y = 0; y < AHeight; ++y) {
        auto *row = static_cast<Byte *>(bitmap->ScanLine(y));
        for (Integer x = 0; x < AWidth; ++x) {
            row[x * 3] = Byte(x * 255 / (AWidth - 1));      // blue
            row[x * 3 + 1] = Byte(y * 255 / (AHeight - 1)); // green
            row[x * 3 + 2] = x < AWidth / 2 ? 40 : 200;     // red
        }
    }
    return bitmap;
}

/// The file decoded by djpeg as binary PPM rows of red, green, blue; empty without djpeg.
QByteArray DjpegPixels(const QString &AFile, Integer &AWidth, Integer &AHeight)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        return {};
    }
    QProcess process;
    process.start(djpeg, {QStringLiteral("-pnm"), AFile});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        return {};
    }
    const QByteArray ppm = process.readAllStandardOutput();
    // "P6\n<w> <h>\n255\n" and the rows.
    const QList<QByteArray> header = ppm.left(64).split('\n');
    if (header.size() < 4 || header[0] != "P6") {
        return {};
    }
    const QList<QByteArray> size = header[1].split(' ');
    AWidth = size.value(0).toInt();
    AHeight = size.value(1).toInt();
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    return ppm.mid(start);
}

class JpegImage : public ::testing::Test
{
protected:
    QString FilePath(const QString &AName) const { return FFolder.filePath(AName); }

    QTemporaryDir FFolder;
    TImageLibFormats FFormats;
};

TEST_F(JpegImage, AFileWrittenAndReadThroughThePictureMatchesTheReferenceDecoder)
{
    TOwnedPtr<TBitmap> source = TestPicture(37, 21);
    TOwnedPtr<TJPEGImage> written(new TJPEGImage);
    written->Assign(source.get());
    TPicture out;
    out.SetGraphic(written.get());
    const QString file = FilePath(QStringLiteral("take.JPG"));
    out.SaveToFile(file);

    TPicture in;
    in.LoadFromFile(file);
    auto *jpeg = dynamic_cast<TJPEGImage *>(in.Graphic());
    ASSERT_NE(jpeg, nullptr);
    ASSERT_EQ(in.Width(), 37);
    ASSERT_EQ(in.Height(), 21);

    Integer width = 0;
    Integer height = 0;
    const QByteArray reference = DjpegPixels(file, width, height);
    if (reference.isEmpty()) {
        GTEST_SKIP() << "djpeg is not installed";
    }
    ASSERT_EQ(width, 37);
    ASSERT_EQ(height, 21);
    ASSERT_EQ(reference.size(), 37 * 21 * 3);
    const TRasterSnapshot ours(*jpeg->Bitmap());
    Integer worstDecoder = 0;
    Integer worstSource = 0;
    const TRasterSnapshot original(*source);
    for (Integer y = 0; y < 21; ++y) {
        for (Integer x = 0; x < 37; ++x) {
            const Cardinal pixel = ours.PixelARGB(x, y);
            const Cardinal before = original.PixelARGB(x, y);
            for (Integer c = 0; c < 3; ++c) {
                const Integer mine = Integer((pixel >> (16 - 8 * c)) & 0xFF);
                const Integer theirs = Byte(reference[(y * 37 + x) * 3 + c]);
                const Integer was = Integer((before >> (16 - 8 * c)) & 0xFF);
                worstDecoder = std::max(worstDecoder, std::abs(mine - theirs));
                worstSource = std::max(worstSource, std::abs(mine - was));
            }
        }
    }
    // The same library decodes the same bytes; the codec's loss stays small at quality 90.
    EXPECT_LE(worstDecoder, 1);
    EXPECT_LE(worstSource, 48);
}

TEST_F(JpegImage, AnUnchangedPictureSavesTheBytesItWasReadFrom)
{
    TOwnedPtr<TBitmap> source = TestPicture(16, 16);
    const QByteArray bytes = EncodeJpeg(source.get(), 75);
    const QString file = FilePath(QStringLiteral("a.jpeg"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    TPicture picture;
    picture.LoadFromFile(file);
    TMemoryStream copy;
    picture.Graphic()->SaveToStream(&copy);
    ASSERT_EQ(copy.Size(), bytes.size());
    QByteArray saved(qsizetype(copy.Size()), Qt::Uninitialized);
    copy.SetPosition(0);
    copy.ReadBuffer(saved.data(), Integer(saved.size()));
    EXPECT_EQ(saved, bytes);
}

TEST_F(JpegImage, DamagedDataRaiseAndKeepTheOldPicture)
{
    TOwnedPtr<TBitmap> source = TestPicture(8, 8);
    const QByteArray good = EncodeJpeg(source.get(), 90);
    struct Case
    {
        const char *Name;
        QByteArray Data;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a not at all")},
        {"cut after the header", good.left(40)},
    };
    TJPEGImage image;
    image.Assign(source.get());
    for (const Case &c : cases) {
        TMemoryStream stream;
        if (!c.Data.isEmpty()) {
            stream.WriteBuffer(c.Data.constData(), Integer(c.Data.size()));
        }
        stream.SetPosition(0);
        const QString message = MessageOf<EInvalidGraphic>([&] { image.LoadFromStream(&stream); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("JPEG error #"))) << c.Name;
        EXPECT_EQ(image.Width(), 8) << c.Name;
    }
}

} // namespace
