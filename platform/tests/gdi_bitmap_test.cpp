#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

BITMAPINFO Header(Integer width, Integer height, Word bits)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = bits;
    return info;
}

TEST(GdiBitmaps, IndexedSectionsDrawThroughTheirColourTable)
{
    struct TCase
    {
        Word Bits;
        Integer Stride;
    };
    for (const TCase &c : {TCase{1, 4}, TCase{4, 4}, TCase{8, 8}}) {
        SCOPED_TRACE(c.Bits);
        BITMAPINFO info = Header(5, -2, c.Bits);
        info.bmiHeader.biClrUsed = 2;
        info.bmiColors[0] = RGBQUAD{0, 0, 255, 0}; // red
        info.bmiColors[1] = RGBQUAD{255, 0, 0, 0}; // blue
        HDC dc = CreateCompatibleDC(nullptr);
        void *bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits);
        ASSERT_NE(bitmap, nullptr);
        SelectObject(dc, bitmap);
        DIBSECTION ds;
        ASSERT_EQ(GetObject(bitmap, &ds), Integer(sizeof(DIBSECTION)));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.Stride);
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(GetPixel(dc, 0, 0), Red);                    // zeroed bits are entry 0
        EXPECT_EQ(SetPixel(dc, 3, 1, RGB(10, 10, 250)), Blue); // nearest entry
        // The second row in memory (top-down) holds index 1 at x = 3.
        const Byte *row = static_cast<const Byte *>(bits) + c.Stride;
        const Integer bitOffset = 3 * c.Bits;
        EXPECT_EQ((row[bitOffset / 8] >> (8 - c.Bits - bitOffset % 8)) & ((1 << c.Bits) - 1), 1);

        RGBQUAD table[2];
        EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
        const RGBQUAD green{0, 255, 0, 0};
        EXPECT_EQ(SetDIBColorTable(dc, 1, 1, &green), 1u);
        EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 255, 0));
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(GdiBitmaps, BottomUpSectionsStartWithTheBottomRow)
{
    BITMAPINFO info = Header(2, 3, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits);
    SelectObject(dc, bitmap);
    SetPixel(dc, 1, 2, Red); // bottom row
    const Byte *b = static_cast<const Byte *>(bits);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 255);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiBitmaps, GetAndSetDIBitsConvertBetweenFormats)
{
    TTestSurface s(3, 2);
    SetPixel(s.Dc(), 0, 0, Red);
    SetPixel(s.Dc(), 2, 1, Blue);
    // The header alone first.
    BITMAPINFO query;
    query.bmiHeader.biBitCount = 0;
    EXPECT_NE(GetDIBits(s.Dc(), s.Bitmap(), 0, 2, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biWidth, 3);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);

    // As bottom-up 24-bit rows: the bottom row comes first.
    BITMAPINFO info = Header(3, 2, 24);
    std::vector<Byte> rows(2 * 12);
    ASSERT_EQ(GetDIBits(s.Dc(), s.Bitmap(), 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);
    EXPECT_EQ(rows[6], 255);      // bottom row, x = 2: blue
    EXPECT_EQ(rows[12 + 2], 255); // top row, x = 0: red

    // Back into a one-bit bitmap through its black and white table.
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, nullptr);
    ASSERT_EQ(SetDIBits(s.Dc(), mono, 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    HDC monoDc = CreateCompatibleDC(nullptr);
    SelectObject(monoDc, mono);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), White);
    EXPECT_EQ(GetPixel(monoDc, 2, 1), Black);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(GdiBitmaps, CreateBitmapReadsRowsPaddedToWords)
{
    const Byte rows[4] = {0xC0, 0xFF, 0x40, 0xFF}; // 3 pixels per row, 2 bytes per row
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, rows);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), White);
    EXPECT_EQ(GetPixel(dc, 2, 0), Black);
    EXPECT_EQ(GetPixel(dc, 0, 1), Black);
    EXPECT_EQ(GetPixel(dc, 1, 1), White);
    BITMAP info;
    GetObject(mono, &info);
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(info.bmBits, nullptr);
    Byte back[4] = {};
    EXPECT_EQ(GetBitmapBits(mono, 4, back), 4);
    EXPECT_EQ(back[0] & 0xE0, 0xC0);
    DeleteDC(dc);
    DeleteObject(mono);
}

TEST(GdiBitmaps, CompatibleBitmapsFollowTheContext)
{
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP monoLike = CreateCompatibleBitmap(fresh, 4, 4);
    BITMAP info;
    GetObject(monoLike, &info);
    EXPECT_EQ(info.bmBitsPixel, 1); // a fresh memory context holds a monochrome bitmap
    TTestSurface s(1, 1);
    HBITMAP deep = CreateCompatibleBitmap(s.Dc(), 4, 4);
    GetObject(deep, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(GetDeviceCaps(s.Dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(fresh, BITSPIXEL), 1);
    EXPECT_EQ(GetDeviceCaps(fresh, LOGPIXELSY), 96);
    DeleteObject(monoLike);
    DeleteObject(deep);
    DeleteDC(fresh);
}

TEST(GdiBitmaps, MalformedHeadersAreRefused)
{
    struct TCase
    {
        const char *Name;
        Integer Width;
        Integer Height;
        Word Bits;
        DWORD Compression;
    };
    const TCase cases[] = {
        {"zero width", 0, 4, 32, BI_RGB},
        {"zero height", 4, 0, 32, BI_RGB},
        {"odd depth", 4, 4, 12, BI_RGB},
        {"run-length", 4, 4, 8, BI_RLE8},
        {"fields on 24 bits", 4, 4, 24, BI_BITFIELDS},
        {"huge", 1 << 20, 1 << 20, 32, BI_RGB},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        BITMAPINFO info = Header(c.Width, c.Height, c.Bits);
        info.bmiHeader.biCompression = c.Compression;
        void *bits = reinterpret_cast<void *>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr), nullptr);
}

TEST(GdiBitmaps, SixteenBitPixelsUseFiveBitsPerChannel)
{
    BITMAPINFO info = Header(1, 1, 16);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(SetPixel(dc, 0, 0, Red), Red);
    Word raw = 0;
    std::memcpy(&raw, bits, 2);
    EXPECT_EQ(raw, 0x7C00);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
