// Icon pictures: the program's picture registry reads icon files by their extension, keeps
// their alpha, writes an unchanged picture back byte for byte and a picture made from a bitmap
// as an icon file it reads back the same; bad data leaves the picture as it was.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/graphics/icon.h"
#include "platform/fw/graphics/picture_clipboard.h"
#include "platform/fw/streams.h"
#include "platform/win/shell/clipboard.h"
#include "ui/graphics/imagelib/image_lib_formats.h"
#include "ui/graphics/tests/error_message.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using graphicstest::MessageOf;

namespace {

/// A one-image icon file: 2 x 2 pixels of 32 bits (straight alpha), rows from the top.
QByteArray IconFile(const std::uint32_t (&AArgb)[4])
{
    QByteArray file;
    auto put16 = [&](quint16 v) { file.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&](quint32 v) { file.append(reinterpret_cast<const char *>(&v), 4); };
    const quint32 imageBytes = 40 + 16 + 8;
    put16(0), put16(1), put16(1);                       // directory: an icon, one image
    file.append(char(2)), file.append(char(2));         // 2 x 2
    file.append(char(0)), file.append(char(0));         // no colour table
    put16(1), put16(32), put32(imageBytes), put32(22);  // planes, depth, size, offset
    put32(40), put32(2), put32(4), put16(1), put16(32); // header: height doubled for the mask
    for (int i = 0; i < 6; ++i) {
        put32(0);
    }
    for (int row : {1, 0}) { // bottom-up
        put32(AArgb[row * 2]), put32(AArgb[row * 2 + 1]);
    }
    put32(0), put32(0); // the AND mask: every pixel from the colour image
    return file;
}

std::uint32_t Premultiplied(std::uint32_t AArgb)
{
    const std::uint32_t a = AArgb >> 24;
    auto channel = [&](int shift) { return (((AArgb >> shift) & 0xFF) * a + 127) / 255; };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

const std::uint32_t Pixels[4] = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xC00000FF};

class IconPicture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TPicture::UnregisterGraphicClass(TGraphicClass::Of<TBitmap>());
        TPicture::RegisterFileFormat(
            QStringLiteral("bmp"), QStringLiteral("Bitmaps"), TGraphicClass::Of<TBitmap>());
    }

    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        const QString path = FFolder.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return path;
    }

    QTemporaryDir FFolder;
};

void LoadInto(TIcon &AIcon, const QByteArray &ABytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(ABytes.constData(), Integer(ABytes.size()));
    stream.SetPosition(0);
    AIcon.LoadFromStream(&stream);
}

QByteArray Saved(TGraphic &AGraphic)
{
    TMemoryStream stream;
    AGraphic.SaveToStream(&stream);
    return stream.Bytes();
}

} // namespace

TEST_F(IconPicture, TheRegistryReadsAnIconFileWithItsAlphaAndWritesItBackUnchanged)
{
    TImageLibFormats formats;
    ASSERT_EQ(TPicture::GraphicClassFor(u"ICO"_qs).Class(), TIcon::StaticClass());
    const QByteArray bytes = IconFile(Pixels);
    TPicture picture;
    picture.LoadFromFile(WriteFile(u"tool.ico"_qs, bytes));
    auto *icon = dynamic_cast<TIcon *>(picture.Graphic());
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->Width(), 2);
    ASSERT_EQ(icon->Height(), 2);
    EXPECT_TRUE(icon->Transparent());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(icon->Pixel(i % 2, i / 2), Premultiplied(Pixels[i])) << i;
    }
    EXPECT_EQ(Saved(*icon), bytes);

    // Drawn over white, the half-transparent green lets half the white through.
    TBitmap canvas(2, 2, pf32bit);
    canvas.Canvas()->Brush()->SetColor(clWhite);
    canvas.Canvas()->FillRect(TRect{0, 0, 2, 2});
    canvas.Canvas()->Draw(0, 0, icon);
    EXPECT_EQ(canvas.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(canvas.Canvas()->Pixels(0, 1), clWhite);
    const TColor halfGreen = canvas.Canvas()->Pixels(1, 0);
    EXPECT_NEAR(GetRValue(halfGreen), 127, 2);
    EXPECT_EQ(GetGValue(halfGreen), 255);
}

TEST_F(IconPicture, APictureMadeFromABitmapIsWrittenAsAnIconThatReadsBackTheSame)
{
    TBitmap bitmap(2, 2, pf32bit);
    for (int i = 0; i < 4; ++i) {
        static_cast<std::uint32_t *>(bitmap.ScanLine(i / 2))[i % 2] = Pixels[i];
    }
    TIcon made;
    made.Assign(&bitmap);
    TMemoryStream stream;
    made.SaveToStream(&stream);
    stream.SetPosition(0);
    TIcon read;
    read.LoadFromStream(&stream);
    ASSERT_EQ(read.Width(), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.Pixel(i % 2, i / 2), made.Pixel(i % 2, i / 2)) << i;
    }
    EXPECT_EQ(read.Pixel(0, 1), 0u);

    // A bitmap without alpha makes an opaque icon.
    TBitmap plain(1, 1, pf24bit);
    plain.Canvas()->SetPixels(0, 0, clBlue);
    TIcon opaque;
    opaque.Assign(&plain);
    EXPECT_EQ(opaque.Pixel(0, 0), 0xFF0000FFu);
}

TEST_F(IconPicture, BadDataAndSizeChangesAreRefused)
{
    TIcon icon;
    const QByteArray bytes = IconFile(Pixels);
    LoadInto(icon, bytes);
    for (const QByteArray &bad : {QByteArray(), QByteArray("not an icon"), bytes.left(30)}) {
        EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { LoadInto(icon, bad); }),
                  u"Icon image is not valid"_qs);
        EXPECT_EQ(icon.Width(), 2) << "the picture stays";
    }
    EXPECT_EQ(MessageOf<EInvalidGraphicOperation>([&] { icon.SetWidth(4); }),
              u"Cannot change the size of an icon"_qs);
}

TEST_F(IconPicture, ASeeThroughPictureKeepsItsAlphaThroughTheClipboard)
{
    TIcon icon;
    LoadInto(icon, IconFile(Pixels));
    CopyGraphicToClipboard(&icon);
    TBitmap pasted;
    ASSERT_TRUE(PasteGraphicFromClipboard(&pasted));
    ASSERT_EQ(pasted.PixelFormat(), pf32bit);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t got = static_cast<const std::uint32_t *>(pasted.ScanLine(i / 2))[i % 2];
        const std::uint32_t want = Pixels[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(int(got >> 24), int(want >> 24), 2);
        if ((want >> 24) != 0) {
            for (int shift : {16, 8, 0}) {
                EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 3);
            }
        }
    }
    // Pasted into an icon, it is see-through again.
    TIcon back;
    ASSERT_TRUE(PasteGraphicFromClipboard(&back));
    EXPECT_NEAR(int(back.Pixel(1, 0) >> 24), 0x80, 2);
    Clipboard()->Clear();
}
