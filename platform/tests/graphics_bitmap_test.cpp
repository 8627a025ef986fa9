/*
 * Exercises bitmaps by writing through one route (scan lines, canvas, stream or handle) and
 * reading back through another. Saved and Load turn a bitmap into file bytes and back; the file
 * tests compare those bytes, or patch them at fixed header offsets before loading. Two helpers
 * build run-length and bit-field files by hand. Tests of refused files load into a bitmap of
 * another size, so that a load that fails halfway would show.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

struct TCounter
{
    Integer Calls = 0;
    void Changed(TObject *) { ++Calls; }
};

QByteArray Saved(TBitmap &bitmap)
{
    TMemoryStream stream;
    bitmap.SaveToStream(&stream);
    return stream.Bytes();
}

void Load(TBitmap &bitmap, const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), Integer(bytes.size()));
    // Writing leaves the position at the end, and loading starts at the current position, so it
    // has to go back to the file header.
    stream.SetPosition(0);
    bitmap.LoadFromStream(&stream);
}

TEST(GraphicsBitmap, ThirtyTwoBitScanLinesAreBgraAndBottomUp)
{
    TBitmap bitmap(3, 2, pf32bit);
    ASSERT_EQ(bitmap.HandleType(), bmDIB);
    auto *top = static_cast<Byte *>(bitmap.ScanLine(0));
    auto *bottom = static_cast<Byte *>(bitmap.ScanLine(1));
    // One row is 3 pixels of 4 bytes, so 12 bytes separate the two rows.
    EXPECT_EQ(top - bottom, 12); // the bottom row comes first in memory
    const Byte pixel[4] = {1, 2, 3, 4};
    // Offset 4 is the second pixel. Its bytes 1, 2, 3 are blue, green and red, so the canvas reads
    // RGB(3, 2, 1); the fourth byte plays no part in the colour.
    std::memcpy(top + 4, pixel, 4);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), TColor(RGB(3, 2, 1)));

    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 1, 3, 2));
    const auto *row = static_cast<const Byte *>(bitmap.ScanLine(1));
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1], 0);
    EXPECT_EQ(row[2], 255);
    EXPECT_EQ(row[3], 0); // drawing leaves no alpha
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(GraphicsBitmap, IndexedFormatsDrawThroughTheirColourTables)
{
    struct TCase
    {
        TPixelFormat Format;
        Integer Bits;
    };
    for (const TCase &c : {TCase{pf1bit, 1}, TCase{pf4bit, 4}, TCase{pf8bit, 8}}) {
        SCOPED_TRACE(c.Bits);
        TBitmap bitmap(8, 2, c.Format);
        const RGBQUAD table[2] = {RGBQUAD{255, 0, 0, 0}, RGBQUAD{0, 255, 0, 0}}; // blue, green
        ASSERT_EQ(SetDIBColorTable(bitmap.Canvas()->Handle(), 0, 2, table), 2u);
        auto *row = static_cast<Byte *>(bitmap.ScanLine(1));
        std::memset(row, 0, 4);
        // The leftmost pixel sits in the highest bits of a byte: the shift gives 0x80 at 1 bit,
        // 0x10 at 4 bits and 0x01 at 8 bits. The other pixels keep entry 0, blue.
        row[0] = Byte(1 << (8 - c.Bits)); // the first pixel takes entry 1
        EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), TColor(Green));
        EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), TColor(Blue));
        // Drawing stores the nearest entry.
        bitmap.Canvas()->SetPixels(2, 1, TColor(RGB(10, 240, 10)));
        EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), TColor(Green));
    }
}

TEST(GraphicsBitmap, SizeChangesKeepTheTopLeftAndTellListenersOnce)
{
    TBitmap bitmap(2, 2, pf24bit);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(1, 1, clBlue);
    TCounter counter;
    // Attached after the two SetPixels calls, so those cannot add to the count.
    bitmap.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    bitmap.SetSize(3, 1);
    EXPECT_EQ(counter.Calls, 1);
    // Setting the size it already has is no change, so the count stays at 1.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), TColor(Red));
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 0), 0); // new pixels are black
    // A negative width counts as 0 while the height is kept. With one side at 0 the bitmap is
    // empty and has no handle.
    bitmap.SetSize(-5, 10);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
}

TEST(GraphicsBitmap, PixelFormatConversionKeepsColours)
{
    TBitmap bitmap(2, 1, pf32bit);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(1, 0, clWhite);
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), TColor(Red));
    bitmap.SetPixelFormat(pf1bit);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), 0); // red is nearer to black
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), TColor(White));
    EXPECT_THROW(bitmap.SetPixelFormat(pfCustom), EInvalidGraphic);
    bitmap.SetPixelFormat(pfDevice);
    EXPECT_EQ(bitmap.HandleType(), bmDDB);
    // Asking for a row has a side effect: the device-dependent bitmap is converted, here to 32
    // bits, so both the handle type and the pixel format differ afterwards.
    bitmap.ScanLine(0); // rows need a device-independent bitmap
    EXPECT_EQ(bitmap.HandleType(), bmDIB);
    EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
}

TEST(GraphicsBitmap, BmpFilesRoundTripInEveryFormat)
{
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(format);
        TBitmap bitmap(5, 3, format);
        for (Integer y = 0; y < 3; ++y) {
            auto *row = static_cast<Byte *>(bitmap.ScanLine(y));
            // Rounded up to cover a partly used last byte: at 4 bits, 5 pixels take (20 + 7) / 8 =
            // 3 bytes.
            const Integer bytes = (5 * BitsOfPixelFormat(format) + 7) / 8;
            for (Integer i = 0; i < bytes; ++i) {
                // Rows start at 37, 74 and 111 and step by 11 per byte, so swapped rows or shifted
                // bytes would not compare equal.
                row[i] = Byte(37 * (y + 1) + 11 * i);
            }
        }
        const QByteArray file = Saved(bitmap);
        ASSERT_TRUE(file.startsWith("BM"));
        TBitmap loaded;
        Load(loaded, file);
        ASSERT_EQ(loaded.PixelFormat(), format);
        ASSERT_EQ(loaded.Width(), 5);
        ASSERT_EQ(loaded.Height(), 3);
        // Rounded down, because the unused bits of a partly filled last byte are not pixels: at 4
        // bits, 20 / 8 = 2 of the 3 bytes written above are compared.
        const std::size_t usedBytes = std::size_t(5 * BitsOfPixelFormat(format) / 8);
        for (Integer y = 0; y < 3; ++y) {
            EXPECT_EQ(std::memcmp(loaded.ScanLine(y), bitmap.ScanLine(y), usedBytes), 0) << y;
        }
        // Saving the loaded bitmap must give the same bytes, which covers the headers and any
        // colour table as well as the pixels.
        EXPECT_EQ(Saved(loaded), file);
    }
}

// A BMP file of 4 x 2 pixels, 8 bits per pixel, run-length encoded, two table entries.
QByteArray RleFile()
{
    QByteArray f;
    auto u32 = [&](DWORD v) {
        for (int i = 0; i < 4; ++i) {
            // BMP fields are little-endian, so the lowest byte goes first whatever the host's byte
            // order.
            f.append(char(v >> (8 * i)));
        }
    };
    auto u16 = [&](Word v) {
        f.append(char(v));
        f.append(char(v >> 8));
    };
    // Pairs of count and entry, with a count of 0 as the escape: four pixels of entry 1, end of
    // line, two pixels of entry 1, then a delta of 0 columns and 1 row. The delta moves beyond the
    // top row, and no end-of-bitmap code follows.
    const QByteArray bits = QByteArray::fromHex("0401"
                                                "0000"
                                                "0201"
                                                "0002"
                                                "0001"); // runs
    f.append("BM");
    u32(14 + 40 + 8 + DWORD(bits.size()));
    u32(0);
    // Pixel data begins after the file header, the info header and two 4-byte table entries, at
    // 62. This must agree with the count of 2 table entries written below.
    u32(14 + 40 + 8);
    u32(40);
    u32(4);
    u32(2);
    u16(1);
    u16(8);
    u32(BI_RLE8);
    u32(DWORD(bits.size()));
    u32(0);
    u32(0);
    u32(2);
    u32(0);
    f.append(QByteArray::fromHex("0000FF00"
                                 "00FF0000")); // red, green
    f.append(bits);
    return f;
}

TEST(GraphicsBitmap, RunLengthFilesExpand)
{
    TBitmap bitmap;
    Load(bitmap, RleFile());
    ASSERT_EQ(bitmap.PixelFormat(), pf8bit);
    // Bottom row: four times entry 1; top row: two times entry 1, then a delta past the end.
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), TColor(Green));
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 1), TColor(Green));
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), TColor(Green));
    // No run reaches this pixel, so it holds entry 0, which is red in this table.
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 0), TColor(Red));
}

TEST(GraphicsBitmap, DamagedFilesAreRefusedAndLeaveTheBitmap)
{
    TBitmap good(2, 2, pf8bit);
    const QByteArray valid = Saved(good); // 54 header bytes, 1024 table bytes, 8 pixel bytes
    struct TCase
    {
        const char *Name;
        qsizetype Offset; // -1: cut the file at Length instead
        QByteArray Bytes;
        qsizetype Length;
    };
    // Each case spoils an otherwise valid file. Values are little-endian: the width bytes 00000100
    // mean 65536, the colour count 2C010000 means 300 where 8 bits allow 256, and the data offset
    // 10000000 means 16, inside the 54 header bytes. The run-length case writes 8 bytes, covering
    // the compression and the image size that follows it.
    const TCase cases[] = {
        {"magic", 0, "XM", 0},
        {"header size", 14, QByteArray::fromHex("07000000"), 0},
        {"zero width", 18, QByteArray::fromHex("00000000"), 0},
        {"huge width", 18, QByteArray::fromHex("00000100"), 0},
        {"odd depth", 28, QByteArray::fromHex("0300"), 0},
        {"unknown compression", 30, QByteArray::fromHex("09000000"), 0},
        {"colour count", 46, QByteArray::fromHex("2C010000"), 0},
        {"run-length without size",
         30,
         QByteArray::fromHex("01000000"
                             "00000000"),
         0},
        {"offset inside the header", 10, QByteArray::fromHex("10000000"), 0},
        {"truncated pixels", -1, QByteArray(), valid.size() - 3},
        {"truncated header", -1, QByteArray(), 20},
        {"empty", -1, QByteArray(), 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray broken = valid;
        if (c.Offset < 0) {
            broken.truncate(c.Length);
        } else {
            // Replaces as many bytes as it inserts, so the other fields and the file length stay
            // as they were.
            broken.replace(c.Offset, c.Bytes.size(), c.Bytes);
        }
        // 3 x 3, unlike the 2 x 2 file, so the width check notices a load that changed the bitmap
        // before throwing.
        TBitmap target(3, 3, pf8bit);
        EXPECT_THROW(Load(target, broken), EInvalidGraphic);
        EXPECT_EQ(target.Width(), 3);
        EXPECT_EQ(target.PixelFormat(), pf8bit);
    }
}

// A 2 x 1 BMP file, 16 bits per pixel with the given bit-field masks.
QByteArray SixteenBitFieldFile(DWORD red, DWORD green, DWORD blue)
{
    QByteArray f;
    auto u32 = [&](DWORD v) {
        for (int i = 0; i < 4; ++i) {
            f.append(char(v >> (8 * i)));
        }
    };
    f.append("BM");
    u32(14 + 40 + 12 + 4);
    u32(0);
    // The three 4-byte masks stand between the info header and the pixels, which therefore start
    // at 66.
    u32(14 + 40 + 12);
    // 0x00100001 packs two 16-bit fields into one write: 1 plane in the low half, which comes
    // first in the file, and 16 bits per pixel in the high half.
    for (DWORD v : {40u, 2u, 1u, 0x00100001u, DWORD(BI_BITFIELDS), 4u, 0u, 0u, 0u, 0u}) {
        u32(v); // size, width, height, planes and depth, compression, image size, ...
    }
    u32(red);
    u32(green);
    u32(blue);
    f.append(QByteArray::fromHex("00F8"
                                 "1F00")); // pure red, pure blue in 5:6:5
    return f;
}

TEST(GraphicsBitmap, SixteenBitFieldFilesThatLoadSaveAndLoadBack)
{
    // Masks that reach past the pixel's 16 bits keep the bits the pixel has.
    TBitmap bitmap;
    // 0x1F800 is the 5:6:5 red mask 0xF800 with bit 16 added. Cut to 16 bits it is 0xF800 again,
    // so the first pixel is full red.
    Load(bitmap, SixteenBitFieldFile(0x1F800, 0x07E0, 0x001F));
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), TColor(Red));
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), TColor(Blue));
    const QByteArray saved = Saved(bitmap);
    TBitmap again;
    Load(again, saved);
    EXPECT_EQ(again.Canvas()->Pixels(0, 0), TColor(Red));
    EXPECT_EQ(Saved(again), saved);

    // A mask with no bit inside the pixel selects nothing, like an empty mask.
    TBitmap refused(3, 3, pf8bit);
    // 0x00FF0000 covers bits 16 to 23 only, so cutting it to 16 bits leaves 0.
    EXPECT_THROW(Load(refused, SixteenBitFieldFile(0x00FF0000, 0x07E0, 0x001F)), EInvalidGraphic);
    EXPECT_EQ(refused.Width(), 3);
}

TEST(GraphicsBitmap, TopDownFilesKeepTheirRowOrder)
{
    TBitmap bitmap(1, 2, pf24bit);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    // In the saved file the height is at offset 22 and the pixels start at 54. FEFFFFFF is -2 in
    // little-endian order, and a negative height marks a top-down file.
    QByteArray file = Saved(bitmap);
    // Make it top-down: negate the height and swap the two 4-byte rows.
    file.replace(22, 4, QByteArray::fromHex("FEFFFFFF"));
    // Each row is 3 bytes padded to 4. Both rows are copied out before either is overwritten, or
    // the swap would lose one.
    const QByteArray bottom = file.mid(54, 4);
    const QByteArray top = file.mid(58, 4);
    file.replace(54, 4, top);
    file.replace(58, 4, bottom);
    TBitmap loaded;
    Load(loaded, file);
    EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), TColor(Red));
    // Row 1 lies after row 0, so the loaded bitmap keeps the file's top-down layout in memory too.
    EXPECT_EQ(static_cast<Byte *>(loaded.ScanLine(1)) - static_cast<Byte *>(loaded.ScanLine(0)), 4);
    EXPECT_EQ(Saved(loaded), Saved(bitmap)); // written bottom-up again
}

TEST(GraphicsBitmap, TransparentDrawingSkipsTheTransparentColour)
{
    TBitmap bitmap(2, 1, pf24bit);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(1, 0, clLime);
    // Until a colour is set, it is taken from the bitmap: with a single row, the bottom-left pixel
    // is (0, 0), red. The value carries 0x02000000 on top of the colour.
    EXPECT_EQ(bitmap.TransparentColor(), TColor(Red | 0x02000000)); // bottom-left pixel
    bitmap.SetTransparentColor(clLime);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    bitmap.SetTransparent(true);
    TTestSurface s(4, 1, Blue);
    TCanvas canvas;
    canvas.SetHandle(s.Dc());
    canvas.StretchDraw(Rect(0, 0, 4, 1), &bitmap);
    canvas.SetHandle(nullptr);
    // Stretching 2 columns to 4 doubles each pixel: red covers columns 0 and 1, and the lime half
    // leaves the blue surface showing.
    EXPECT_TRUE(s.Matches({{Red, 'R'}, {Blue, 'B'}}, {"RRBB"}));
    HDC maskDc = CreateCompatibleDC(nullptr);
    SelectObject(maskDc, bitmap.MaskHandle());
    // The mask is white where the bitmap is transparent and black where it is drawn.
    EXPECT_EQ(GetPixel(maskDc, 1, 0), White);
    EXPECT_EQ(GetPixel(maskDc, 0, 0), 0u);
    DeleteDC(maskDc);
}

TEST(GraphicsBitmap, AssignMakesAnIndependentCopy)
{
    TBitmap a(2, 2, pf8bit);
    a.Canvas()->SetPixels(0, 0, clRed);
    a.SetTransparentColor(clRed);
    TBitmap b;
    b.Assign(&a);
    EXPECT_EQ(b.PixelFormat(), pf8bit);
    EXPECT_EQ(b.TransparentColor(), clRed);
    // If Assign left both bitmaps on the same pixels, this blue would also appear in a.
    b.Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_EQ(a.Canvas()->Pixels(0, 0), TColor(Red));
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), TColor(Blue));
    // Assigning null empties the bitmap instead of failing.
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
}

TEST(GraphicsBitmap, HandlesCanBeGivenAndTaken)
{
    TBitmap bitmap;
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, nullptr);
    bitmap.SetHandle(mono);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.HandleType(), bmDDB);
    HBITMAP taken = bitmap.ReleaseHandle();
    EXPECT_EQ(taken, mono);
    EXPECT_TRUE(bitmap.Empty());
    // After ReleaseHandle the bitmap no longer owns the handle, so the caller has to delete it;
    // success here shows it was still alive.
    EXPECT_TRUE(DeleteObject(taken));
}

} // namespace
