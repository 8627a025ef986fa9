#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/metafile.h"
#include "platform/fw/streams.h"
#include "testing/support/gdi_test_surface.h"
#include "testing/support/metafile_writer.h"

#include <gtest/gtest.h>

#include <functional>

using metafiletest::Dib24;
using metafiletest::StockObject;
using metafiletest::TEmfWriter;
using metafiletest::TWmfWriter;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
const std::map<COLORREF, char> Legend{
    {White, '.'}, {Black, 'K'}, {Red, 'R'}, {Green, 'G'}, {Blue, 'B'}};

void Load(TMetafile &metafile, const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.constData(), Integer(bytes.size()));
    stream.SetPosition(0);
    metafile.LoadFromStream(&stream);
}

/// Draws the picture into the rectangle of a white surface.
void DrawOn(TTestSurface &surface, TMetafile &metafile, const TRect &rect)
{
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    metafile.Draw(&canvas, rect);
    canvas.SetHandle(nullptr);
}

/// A blue box with a black frame under a red line along the top, in a 6 x 4 window.
TWmfWriter BoxAndLine()
{
    TWmfWriter w;
    w.Window(0, 0, 6, 4)
        .Brush(0 /* solid */, Blue)
        .Pen(0 /* solid */, 0 /* one pixel */, Black)
        .Select(0)
        .Select(1)
        .Rectangle(1, 1, 4, 3)
        .Pen(0, 0, Red) // slot 2
        .Select(2)
        .MoveTo(0, 0)
        .LineTo(6, 0);
    return w;
}

const std::vector<std::string> BoxAndLineTwiceItsSize{
    "RRRRRRRRRRRR",
    "............",
    "..KKKKKK....",
    "..KBBBBK....",
    "..KBBBBK....",
    "..KKKKKK....",
    "............",
    "............",
};

} // namespace

TEST(GraphicsMetafile, SixteenBitPicturesDrawScaledIntoTheRectangle)
{
    const TRect box{0, 0, 12, 8}; // in units of 1/192 inch: 6 x 4 pixels
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {"placeable", BoxAndLine().Bytes(3, &box, 192)},
        {"plain", BoxAndLine().Bytes(3)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile metafile;
        Load(metafile, c.Bytes);
        EXPECT_FALSE(metafile.Enhanced());
        EXPECT_EQ(metafile.Width(), 6);
        EXPECT_EQ(metafile.Height(), 4);
        TTestSurface surface(12, 8);
        DrawOn(surface, metafile, TRect{0, 0, 12, 8});
        EXPECT_TRUE(surface.Matches(Legend, BoxAndLineTwiceItsSize));

        // The picture is written back as it was read.
        TMemoryStream saved;
        metafile.SaveToStream(&saved);
        EXPECT_EQ(saved.Size(), c.Bytes.size());
        saved.SetPosition(0);
        TMetafile again;
        again.LoadFromStream(&saved);
        EXPECT_EQ(again.Data(), c.Bytes);
    }
}

TEST(GraphicsMetafile, TheDeviceContextIsLeftAsItWas)
{
    TMetafile metafile;
    Load(metafile, BoxAndLine().Bytes(3));
    TTestSurface surface(12, 8);
    HPEN pen = CreatePen(PS_SOLID, 1, Green);
    HGDIOBJ old = SelectObject(surface.Dc(), pen);
    SetTextColor(surface.Dc(), Green);
    DrawOn(surface, metafile, TRect{0, 0, 12, 8});
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetTextColor(surface.Dc()), Green);
    SelectObject(surface.Dc(), old);
    DeleteObject(pen);
}

TEST(GraphicsMetafile, EnhancedPicturesMapTheirWindowAndViewportIntoTheRectangle)
{
    // In a window of 100 x 100 units over the 8 x 8 pixel frame: a green square in the top left
    // quarter, a red line down three quarters across, an ellipse of the stock black brush
    // without a pen in the bottom left quarter.
    TEmfWriter w;
    w.MapMode(8 /* anisotropic */)
        .WindowExt(100, 100)
        .ViewportExt(8, 8)
        .Brush(1, Green)
        .Select(1)
        .Select(StockObject | 8 /* no pen */)
        .Rectangle(0, 0, 49, 49)
        .Pen(2, 0, Red)
        .Select(2)
        .Polyline16({{75, 0}, {75, 100}})
        .Select(StockObject | 4 /* black brush */)
        .Select(StockObject | 8)
        .Ellipse(0, 50, 49, 99);
    const QByteArray bytes = w.Bytes(8, 8, 3);
    TMetafile metafile;
    Load(metafile, bytes);
    EXPECT_TRUE(metafile.Enhanced());
    EXPECT_EQ(metafile.Width(), 8);
    EXPECT_EQ(metafile.Height(), 8);
    TTestSurface surface(16, 16);
    DrawOn(surface, metafile, TRect{0, 0, 16, 16});
    EXPECT_TRUE(surface.Matches(Legend,
                                {
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "GGGGGGG.....R...",
                                    "............R...",
                                    "..KKK.......R...",
                                    ".KKKKK......R...",
                                    "KKKKKKK.....R...",
                                    "KKKKKKK.....R...",
                                    "KKKKKKK.....R...",
                                    ".KKKKK......R...",
                                    "..KKK.......R...",
                                    "............R...",
                                }));
}

TEST(GraphicsMetafile, PicturesStretchTheirBitmapsInBothFormats)
{
    const QByteArray dib = Dib24({{Red, Green}, {Blue, Black}});
    TEmfWriter emf;
    emf.StretchDib(0, 0, 4, 4, dib);
    TWmfWriter wmf;
    wmf.Window(0, 0, 4, 4).StretchDib(0, 0, 4, 4, dib);
    for (const QByteArray &bytes : {emf.Bytes(4, 4, 1), wmf.Bytes(0)}) {
        TMetafile metafile;
        Load(metafile, bytes);
        TTestSurface surface(8, 8);
        DrawOn(surface, metafile, TRect{0, 0, 8, 8});
        EXPECT_TRUE(surface.Matches(Legend,
                                    {
                                        "RRRRGGGG",
                                        "RRRRGGGG",
                                        "RRRRGGGG",
                                        "RRRRGGGG",
                                        "BBBBKKKK",
                                        "BBBBKKKK",
                                        "BBBBKKKK",
                                        "BBBBKKKK",
                                    }))
            << (metafile.Enhanced() ? "enhanced" : "16-bit");
    }
}

TEST(GraphicsMetafile, TextIsWrittenInTheColourAndFontThePictureSets)
{
    TWmfWriter wmf;
    wmf.Window(0, 0, 20, 10)
        .Font(-8, "Sans")
        .Select(0)
        .TextColor(Red)
        .BkMode(1)
        .TextOut(2, 1, "HH");
    TEmfWriter emf;
    emf.Record(24, {Red}).Record(18, {1}).TextOut(4, 2, u"HH"_qs);
    for (const QByteArray &bytes : {wmf.Bytes(1), emf.Bytes(40, 20, 1)}) {
        TMetafile metafile;
        Load(metafile, bytes);
        TTestSurface surface(40, 20);
        DrawOn(surface, metafile, TRect{0, 0, 40, 20});
        // Ink in the text colour starts at the reference point, and nothing else is drawn.
        const TRect ink = surface.InkBounds(White);
        EXPECT_FALSE(ink.IsEmpty()) << surface.Picture(Legend);
        EXPECT_GE(ink.Left, 4);
        EXPECT_GE(ink.Top, 2);
        EXPECT_NE(surface.Picture(Legend).find('R'), std::string::npos) << surface.Picture(Legend);
    }
}

TEST(GraphicsMetafile, DamagedFilesRaiseTheInvalidMetafileErrorAndKeepThePicture)
{
    const QByteArray wmf = BoxAndLine().Bytes(3);
    const TRect box{0, 0, 12, 8};
    const QByteArray placeable = BoxAndLine().Bytes(3, &box, 192);
    const QByteArray emf = TEmfWriter().Rectangle(0, 0, 3, 3).Bytes(4, 4, 1);
    const auto patched32 = [](QByteArray bytes, qsizetype at, std::int64_t value) {
        QByteArray v;
        metafiletest::Put32(v, value);
        bytes.replace(at, 4, v);
        return bytes;
    };
    const qsizetype firstWmfRecord = 18;
    const qsizetype firstEmfRecord = 88;
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {"not a metafile", QByteArray("plain text, no picture")},
        {"16-bit cut short", wmf.left(wmf.size() - 10)},
        {"16-bit header only", wmf.left(18)},
        {"placeable header only", placeable.left(22)},
        {"placeable without units per inch",
         [&] {
             QByteArray b = placeable;
             b[14] = 0;
             b[15] = 0;
             return b;
         }()},
        {"16-bit huge record size", patched32(wmf, firstWmfRecord, 0x7FFFFFFF)},
        {"16-bit zero record size", patched32(wmf, firstWmfRecord, 0)},
        {"16-bit polyline past its record", TWmfWriter().Record(0x0325, {30000, 1, 1}).Bytes(0)},
        {"16-bit without an end", wmf.left(wmf.size() - 6)},
        {"enhanced cut short", emf.left(emf.size() - 12)},
        {"enhanced huge record size", patched32(emf, firstEmfRecord + 4, 0x7FFFFFF0)},
        {"enhanced zero record size", patched32(emf, firstEmfRecord + 4, 0)},
        {"enhanced record count overflow", patched32(emf, 52, 0xFFFFFFFF)},
        {"enhanced more records than the header counts", patched32(emf, 52, 2)},
        {"enhanced size beyond the file", patched32(emf, 48, emf.size() + 4)},
        {"enhanced polyline past its record",
         TEmfWriter().Record(87, {0, 0, 0, 0, 0x40000000}).Bytes(4, 4, 1)},
        {"enhanced text past its record",
         TEmfWriter()
             .Record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0})
             .Bytes(4, 4, 1)},
        {"enhanced bitmap of absurd size",
         [&] {
             QByteArray dib = Dib24({{Red}});
             dib.replace(4, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
             return TEmfWriter().StretchDib(0, 0, 1, 1, dib).Bytes(4, 4, 1);
         }()},
        {"16-bit bitmap without its rows",
         [&] {
             QByteArray dib = Dib24({{Red, Green}, {Blue, Black}});
             dib.chop(8);
             return TWmfWriter().StretchDib(0, 0, 1, 1, dib).Bytes(0);
         }()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile metafile;
        Load(metafile, emf);
        QString message;
        try {
            Load(metafile, c.Bytes);
        } catch (const EInvalidGraphic &e) {
            message = e.Message();
        }
        EXPECT_EQ(message, u"Metafile is not valid"_qs);
        EXPECT_EQ(metafile.Data(), emf);
        EXPECT_TRUE(metafile.Enhanced());
    }
}

TEST(GraphicsMetafile, RecordsOfOtherKindsAndUnknownObjectsAreSkipped)
{
    TWmfWriter w;
    w.Window(0, 0, 6, 4)
        .Record(0x0626, {1, 2, 3, 4}) // an escape
        .Record(0x7777, {})           // no such record
        .Select(40)                   // no such object
        .Delete(40);
    TMetafile metafile;
    Load(metafile, w.Bytes(0));
    TTestSurface surface(6, 4);
    DrawOn(surface, metafile, TRect{0, 0, 6, 4});
    EXPECT_TRUE(surface.InkBounds(White).IsEmpty());
}

TEST(GraphicsMetafile, ExtremeValuesInWellFormedRecordsDrawWithoutFault)
{
    const std::int64_t least = INT32_MIN;
    const std::int64_t most = INT32_MAX;
    const QByteArray dib = Dib24({{Red}});
    struct TCase
    {
        const char *Name;
        TEmfWriter Picture;
    };
    const TCase cases[] = {
        {"restore levels far out of range",
         TEmfWriter().Record(33, {}).Record(34, {least}).Record(34, {most}).Record(34, {0})},
        {"bitmap source far outside the bitmap",
         [&] {
             TEmfWriter w;
             w.StretchDib(0, 0, 4, 4, dib);
             return w.Record(81,
                             {0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              least,
                              least,
                              most,
                              least,
                              80,
                              40,
                              120,
                              4,
                              0,
                              0x00CC0020,
                              most,
                              least},
                             dib);
         }()},
        {"shapes at the ends of the coordinate range",
         TEmfWriter()
             .Rectangle(Integer(least), Integer(least), Integer(most), Integer(most))
             .Ellipse(Integer(most), Integer(least), Integer(least), Integer(most))
             .Polyline16({{-32768, -32768}, {32767, 32767}})},
        {"the widest pen and tallest font",
         TEmfWriter()
             .Pen(1, Integer(most), Blue)
             .Select(1)
             .Rectangle(0, 0, 3, 3)
             .Record(82, {2, least, most, least, least, most, 0, 0, 0, 0, 0, 0,
                          0, 0,     0,    0,     0,     0,    0, 0, 0, 0, 0, 0})
             .Select(2)
             .TextOut(1, 1, u"Hi"_qs)},
        {"empty, fixed and unknown map modes",
         TEmfWriter()
             .MapMode(8)
             .WindowExt(0, 0)
             .Rectangle(0, 0, 3, 3)
             .MapMode(2)
             .Rectangle(0, -3, 3, 0)
             .MapMode(99)
             .Rectangle(0, 0, 3, 3)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile metafile;
        Load(metafile, c.Picture.Bytes(4, 4, 3));
        TTestSurface surface(16, 16);
        DrawOn(surface, metafile, TRect{0, 0, 16, 16});
        DrawOn(surface, metafile, TRect{16, 16, 0, 0}); // mirrored both ways
    }
}

TEST(GraphicsMetafile, SixteenBitObjectsTakeTheLowestFreeSlot)
{
    // Two slots: red brush 0, pen 1; deleting the brush frees slot 0 for the green one; a
    // fourth object finds the table full and is lost, so slot 0 stays green.
    TWmfWriter w;
    w.Window(0, 0, 4, 2)
        .Brush(0, Red)
        .Pen(5 /* none */, 0, Black)
        .Select(1)
        .Delete(0)
        .Brush(0, Green)
        .Brush(0, Blue)
        .Select(0)
        .Rectangle(0, 0, 5, 3);
    TMetafile metafile;
    Load(metafile, w.Bytes(2));
    TTestSurface surface(4, 2);
    DrawOn(surface, metafile, TRect{0, 0, 4, 2});
    EXPECT_TRUE(surface.Matches(Legend, {"GGGG", "GGGG"}));
}
