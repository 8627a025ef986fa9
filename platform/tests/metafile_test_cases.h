#pragma once

// Small hand-made metafiles drawn into a 16 by 16 surface and checked at a few pixels, with the
// pieces of records the tests of both formats build them from.

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/metafile.h"
#include "platform/fw/streams.h"
#include "testing/support/gdi_test_surface.h"
#include "testing/support/metafile_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace metafile_cases {

using metafiletest::Put16;
using metafiletest::Put32;
using metafiletest::StockObject;
using metafiletest::TEmfWriter;
using metafiletest::TWmfWriter;

inline constexpr COLORREF White = RGB(255, 255, 255);
inline constexpr COLORREF Black = RGB(0, 0, 0);
inline constexpr COLORREF Red = RGB(255, 0, 0);
inline constexpr COLORREF Green = RGB(0, 255, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 255);
inline constexpr std::int64_t NoPen = StockObject | 8;

inline std::int64_t Float(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

/// Four-byte colour table entries (blue, green, red, unused).
inline QByteArray RgbTable(std::initializer_list<COLORREF> colors)
{
    QByteArray out;
    for (COLORREF c : colors) {
        out.append(char(GetBValue(c)));
        out.append(char(GetGValue(c)));
        out.append(char(GetRValue(c)));
        out.append('\0');
    }
    return out;
}

/// Two-byte palette indexes.
inline QByteArray IndexTable(std::initializer_list<Integer> indexes)
{
    QByteArray out;
    for (Integer i : indexes) {
        Put16(out, i);
    }
    return out;
}

/// Palette entries of a palette record (red, green, blue, flags).
inline QByteArray PaletteEntries(std::initializer_list<COLORREF> colors)
{
    QByteArray out;
    for (COLORREF c : colors) {
        out.append(char(GetRValue(c)));
        out.append(char(GetGValue(c)));
        out.append(char(GetBValue(c)));
        out.append('\0');
    }
    return out;
}

inline QByteArray Points16(std::initializer_list<TPoint> points)
{
    QByteArray out;
    for (const TPoint &p : points) {
        Put16(out, p.X);
        Put16(out, p.Y);
    }
    return out;
}

/// Region data: the header (size, type, count, bytes, bounds), then the rectangles.
inline QByteArray RegionData(std::initializer_list<TRect> rects)
{
    QByteArray out;
    const std::int64_t count = qsizetype(rects.size());
    for (std::int64_t v :
         std::initializer_list<std::int64_t>{32, 1, count, count * 16, 0, 0, 0, 0}) {
        Put32(out, v);
    }
    for (const TRect &r : rects) {
        for (std::int64_t v : {r.Left, r.Top, r.Right, r.Bottom}) {
            Put32(out, v);
        }
    }
    return out;
}

/// A 16-bit region object of one scan from top to bottom with one span.
inline QByteArray ScanRegion(const TRect &r)
{
    QByteArray out;
    for (Integer v : {0,
                      6,
                      0,
                      0,
                      34,
                      1,
                      4,
                      r.Left,
                      r.Top,
                      r.Right,
                      r.Bottom,
                      2,
                      r.Top,
                      r.Bottom,
                      r.Left,
                      r.Right,
                      2}) {
        Put16(out, v);
    }
    return out;
}

/// An enhanced brush record (pattern or two-colour) over the packed picture.
inline TEmfWriter &EmfPatternBrush(TEmfWriter &w,
                                   Integer type,
                                   Integer handle,
                                   Integer usage,
                                   const QByteArray &dib,
                                   qsizetype infoSize)
{
    const qsizetype at = 8 + 24;
    return w.Record(type, {handle, usage, at, infoSize, at + infoSize, dib.size() - infoSize}, dib);
}

/// An enhanced stretched bitmap with its colour use, over (0, 0, 16, 16).
inline TEmfWriter &
EmfStretchDib(TEmfWriter &w, const QByteArray &dib, qsizetype infoSize, Integer usage)
{
    const Integer width = Integer(dib[4]);
    const Integer height = Integer(dib[8]);
    const qsizetype at = 8 + 72;
    return w.Record(81,
                    {0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     width,
                     height,
                     at,
                     infoSize,
                     at + infoSize,
                     dib.size() - infoSize,
                     usage,
                     0x00CC0020,
                     16,
                     16},
                    dib);
}

/// An enhanced block transfer of the whole picture to (0, 0) at its own size.
inline TEmfWriter &EmfBitBlt(TEmfWriter &w, const QByteArray &dib, qsizetype infoSize)
{
    const Integer width = Integer(dib[4]);
    const Integer height = Integer(dib[8]);
    const qsizetype at = 8 + 92;
    return w.Record(76,
                    {0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     width,
                     height,
                     0x00CC0020,
                     0,
                     0,
                     Float(1),
                     0,
                     0,
                     Float(1),
                     0,
                     0,
                     0,
                     0,
                     at,
                     infoSize,
                     at + infoSize,
                     dib.size() - infoSize},
                    dib);
}

/// A red brush and no pen after the given records, and a fill of the whole picture with them.
inline TEmfWriter RedBrush(TEmfWriter w)
{
    return w.Brush(1, Red).Select(1).Select(NoPen);
}

inline TEmfWriter RedFill(TEmfWriter w)
{
    return RedBrush(std::move(w)).Rectangle(0, 0, 15, 15);
}

/// In 16-bit pictures the brush and pen take the first two free slots from Slot on.
inline TWmfWriter WmfRedBrush(TWmfWriter w, Integer slot = 0)
{
    return w.Brush(0, Red).Pen(5, 0, Black).Select(slot).Select(slot + 1);
}

inline TWmfWriter WmfRedFill(TWmfWriter w, Integer slot = 0)
{
    return WmfRedBrush(std::move(w), slot).Rectangle(0, 0, 17, 17);
}

struct TProbe
{
    TPoint At;
    COLORREF Color;
};

struct TCase
{
    const char *Name;
    QByteArray Bytes;
    std::vector<TProbe> Probes;
};

inline void Load(TMetafile &metafile, const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.constData(), Integer(bytes.size()));
    stream.SetPosition(0);
    metafile.LoadFromStream(&stream);
}

inline std::string Picture(const TTestSurface &surface)
{
    std::string out;
    for (Integer y = 0; y < 16; ++y) {
        for (Integer x = 0; x < 16; ++x) {
            const COLORREF c = surface.Color(x, y);
            out += c == White   ? '.'
                   : c == Red   ? 'R'
                   : c == Green ? 'G'
                   : c == Blue  ? 'B'
                   : c == Black ? 'K'
                                : '?';
        }
        out += '\n';
    }
    return out;
}

inline void DrawAndProbe(const TCase &c)
{
    SCOPED_TRACE(c.Name);
    TMetafile metafile;
    Load(metafile, c.Bytes);
    TTestSurface surface(16, 16);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    metafile.Draw(&canvas, TRect{0, 0, 16, 16});
    canvas.SetHandle(nullptr);
    for (const TProbe &p : c.Probes) {
        EXPECT_EQ(surface.Color(p.At.X, p.At.Y), p.Color)
            << "at " << p.At.X << ", " << p.At.Y << "\n"
            << Picture(surface);
    }
}

/// A damaged file: it raises the invalid-picture error and leaves the picture empty.
struct TBad
{
    const char *Name;
    QByteArray Bytes;
};

inline void ExpectInvalid(const TBad &c)
{
    SCOPED_TRACE(c.Name);
    TMetafile metafile;
    EXPECT_THROW(Load(metafile, c.Bytes), EInvalidGraphic);
    EXPECT_TRUE(metafile.Empty());
}

/// Loads the file and draws it into a small surface, as it is and mirrored.
inline void DrawWithoutFault(const QByteArray &bytes)
{
    TMetafile metafile;
    Load(metafile, bytes);
    TTestSurface surface(16, 16);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    metafile.Draw(&canvas, TRect{0, 0, 16, 16});
    metafile.Draw(&canvas, TRect{16, 16, 0, 0});
    canvas.SetHandle(nullptr);
}

} // namespace metafile_cases
