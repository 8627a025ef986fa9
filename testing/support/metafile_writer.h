#pragma once

// Writes small metafiles record by record for the tests: the 16-bit format (with or without the
// placeable header) and the enhanced format, with the few records the tests draw and raw records
// for anything else.

#include "platform/win/gdi/gdi_types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace metafiletest {

inline void Put16(QByteArray &out, Integer value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void Put32(QByteArray &out, std::int64_t value)
{
    Put16(out, Integer(value & 0xFFFF));
    Put16(out, Integer((value >> 16) & 0xFFFF));
}

/// The 40-byte header of a bottom-up uncompressed picture counting the given table entries.
inline QByteArray DibHeader(Integer width, Integer height, Integer bits, Integer colors = 0)
{
    QByteArray out;
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bits);
    for (std::int64_t v : std::initializer_list<std::int64_t>{0, 0, 0, 0, colors, 0}) {
        Put32(out, v);
    }
    return out;
}

/// A bottom-up 24-bit picture with the given rows (top row first) of 0x00BBGGRR colours.
inline QByteArray Dib24(const std::vector<std::vector<COLORREF>> &rows)
{
    const Integer height = Integer(rows.size());
    QByteArray out = DibHeader(Integer(rows.front().size()), height, 24);
    for (Integer y = height - 1; y >= 0; --y) {
        qsizetype row = 0;
        for (COLORREF c : rows[size_t(y)]) {
            out.append(char((c >> 16) & 0xFF)); // blue, green, red
            out.append(char((c >> 8) & 0xFF));
            out.append(char(c & 0xFF));
            row += 3;
        }
        for (; row % 4 != 0; ++row) {
            out.append('\0');
        }
    }
    return out;
}

/// A bottom-up picture of 1, 4 or 8 bits per pixel with the given rows (top row first) of
/// colour indexes, after the colour table given as it is stored (four bytes an entry, or two
/// for palette indexes); the header counts Colors entries.
inline QByteArray DibIndexed(Integer bits,
                             const std::vector<std::vector<Integer>> &rows,
                             Integer colors,
                             const QByteArray &table)
{
    const Integer width = Integer(rows.front().size());
    const Integer height = Integer(rows.size());
    QByteArray out = DibHeader(width, height, bits, colors);
    out.append(table);
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    for (Integer y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (Integer x = 0; x < width; ++x) {
            const Integer bit = x * bits;
            row[bit / 8]
                = char(Byte(row[bit / 8]) | (rows[size_t(y)][size_t(x)] << (8 - bits - bit % 8)));
        }
        out.append(row);
    }
    return out;
}

/// 16-bit records; parameters are 16-bit words in file order (last argument first).
class TWmfWriter
{
public:
    TWmfWriter &Record(Integer function, std::initializer_list<Integer> words, QByteArray tail = {})
    {
        QByteArray r;
        if (tail.size() % 2 != 0) {
            tail.append('\0');
        }
        Put32(r, 3 + qsizetype(words.size()) + tail.size() / 2);
        Put16(r, function);
        for (Integer w : words) {
            Put16(r, w);
        }
        r.append(tail);
        FRecords.append(r);
        return *this;
    }
    TWmfWriter &Window(Integer x, Integer y, Integer width, Integer height)
    {
        Record(0x020B, {y, x});
        return Record(0x020C, {height, width});
    }
    TWmfWriter &Pen(Integer style, Integer width, COLORREF color)
    {
        return Record(0x02FA, {style, width, 0, Integer(color & 0xFFFF), Integer(color >> 16)});
    }
    TWmfWriter &Brush(Integer style, COLORREF color)
    {
        return Record(0x02FC, {style, Integer(color & 0xFFFF), Integer(color >> 16), 0});
    }
    TWmfWriter &Font(Integer height, const QByteArray &face)
    {
        QByteArray tail = face;
        tail.append('\0');
        return Record(0x02FB, {height, 0, 0, 0, 400, 0, 0, 0, 0}, tail);
    }
    TWmfWriter &Select(Integer slot) { return Record(0x012D, {slot}); }
    TWmfWriter &Delete(Integer slot) { return Record(0x01F0, {slot}); }
    TWmfWriter &MoveTo(Integer x, Integer y) { return Record(0x0214, {y, x}); }
    TWmfWriter &LineTo(Integer x, Integer y) { return Record(0x0213, {y, x}); }
    TWmfWriter &Rectangle(Integer l, Integer t, Integer r, Integer b)
    {
        return Record(0x041B, {b, r, t, l});
    }
    TWmfWriter &Ellipse(Integer l, Integer t, Integer r, Integer b)
    {
        return Record(0x0418, {b, r, t, l});
    }
    TWmfWriter &TextColor(COLORREF color)
    {
        return Record(0x0209, {Integer(color & 0xFFFF), Integer(color >> 16)});
    }
    TWmfWriter &BkMode(Integer mode) { return Record(0x0102, {mode}); }
    TWmfWriter &TextOut(Integer x, Integer y, const QByteArray &text)
    {
        QByteArray tail = text;
        if (tail.size() % 2 != 0) {
            tail.append('\0');
        }
        Put16(tail, y);
        Put16(tail, x);
        return Record(0x0521, {Integer(text.size())}, tail);
    }
    /// The picture stretched over (x, y, width, height), whole.
    TWmfWriter &
    StretchDib(Integer x, Integer y, Integer width, Integer height, const QByteArray &dib)
    {
        const Integer w = Integer(dib[4]);
        const Integer h = Integer(dib[8]);
        return Record(0x0F43, {0x0020, 0x00CC, 0, h, w, 0, 0, height, width, y, x}, dib);
    }

    /// The whole file; with a box, behind the placeable header (units per inch).
    QByteArray Bytes(Integer objects, const TRect *box = nullptr, Integer inch = 96) const
    {
        QByteArray records = FRecords;
        Put32(records, 3);
        Put16(records, 0); // end of file
        QByteArray out;
        if (box != nullptr) {
            Put32(out, 0x9AC6CDD7);
            Put16(out, 0);
            Put16(out, box->Left);
            Put16(out, box->Top);
            Put16(out, box->Right);
            Put16(out, box->Bottom);
            Put16(out, inch);
            Put32(out, 0);
            Integer sum = 0;
            for (qsizetype i = 0; i < out.size(); i += 2) {
                sum ^= Byte(out[i]) | (Byte(out[i + 1]) << 8);
            }
            Put16(out, sum);
        }
        Put16(out, 1);
        Put16(out, 9);
        Put16(out, 0x0300);
        Put32(out, 9 + records.size() / 2);
        Put16(out, objects);
        Put32(out, 0);
        Put16(out, 0);
        out.append(records);
        return out;
    }

private:
    QByteArray FRecords;
};

inline constexpr std::int64_t StockObject = 0x80000000LL;

/// Enhanced records; parameters are 32-bit values after the type and size.
class TEmfWriter
{
public:
    TEmfWriter &
    Record(Integer type, std::initializer_list<std::int64_t> values, QByteArray tail = {})
    {
        while (tail.size() % 4 != 0) {
            tail.append('\0');
        }
        QByteArray r;
        Put32(r, type);
        Put32(r, 8 + 4 * qsizetype(values.size()) + tail.size());
        for (std::int64_t v : values) {
            Put32(r, v);
        }
        r.append(tail);
        FRecords.append(r);
        ++FCount;
        return *this;
    }
    TEmfWriter &MapMode(Integer mode) { return Record(17, {mode}); }
    TEmfWriter &WindowExt(Integer cx, Integer cy) { return Record(9, {cx, cy}); }
    TEmfWriter &ViewportExt(Integer cx, Integer cy) { return Record(11, {cx, cy}); }
    TEmfWriter &Brush(Integer slot, COLORREF color) { return Record(39, {slot, 0, color, 0}); }
    TEmfWriter &Pen(Integer slot, Integer width, COLORREF color)
    {
        return Record(38, {slot, 0, width, 0, color});
    }
    TEmfWriter &Select(std::int64_t handle) { return Record(37, {handle}); }
    /// Boxes include their right and bottom edges, as the format has them.
    TEmfWriter &Rectangle(Integer l, Integer t, Integer r, Integer b)
    {
        return Record(43, {l, t, r, b});
    }
    TEmfWriter &Ellipse(Integer l, Integer t, Integer r, Integer b)
    {
        return Record(42, {l, t, r, b});
    }
    TEmfWriter &Polyline16(const std::vector<TPoint> &points)
    {
        QByteArray tail;
        for (const TPoint &p : points) {
            Put16(tail, p.X);
            Put16(tail, p.Y);
        }
        return Record(87, {0, 0, 0, 0, qsizetype(points.size())}, tail);
    }
    TEmfWriter &
    StretchDib(Integer x, Integer y, Integer width, Integer height, const QByteArray &dib)
    {
        const Integer w = Integer(dib[4]);
        const Integer h = Integer(dib[8]);
        // bounds, destination, source, the picture's offsets and sizes, usage, operation, size
        const Integer info = 8 + 72;
        return Record(81,
                      {0,
                       0,
                       0,
                       0,
                       x,
                       y,
                       0,
                       0,
                       w,
                       h,
                       info,
                       40,
                       info + 40,
                       dib.size() - 40,
                       0,
                       0x00CC0020,
                       width,
                       height},
                      dib);
    }
    TEmfWriter &TextOut(Integer x, Integer y, const QString &text)
    {
        QByteArray tail;
        for (QChar c : text) {
            Put16(tail, c.unicode());
        }
        return Record(84, {0, 0, 0, 0, 1, 0, 0, x, y, text.size(), 76, 0, 0, 0, 0, 0, 0}, tail);
    }

    /// The whole file, with a frame of the given size in pixels of a 96-per-inch reference.
    QByteArray Bytes(Integer width, Integer height, Integer handles) const
    {
        QByteArray records = FRecords;
        Put32(records, 14); // end of file
        Put32(records, 20);
        Put32(records, 0);
        Put32(records, 0);
        Put32(records, 20);
        QByteArray out;
        Put32(out, 1);
        Put32(out, 88);
        for (std::int64_t v : {0, 0, width - 1, height - 1}) {
            Put32(out, v);
        }
        const auto hundredths = [](Integer pixels) { return (pixels * 2540 + 95) / 96 - 1; };
        for (std::int64_t v : {0, 0, hundredths(width), hundredths(height)}) {
            Put32(out, v);
        }
        Put32(out, 0x464D4520);
        Put32(out, 0x10000);
        Put32(out, 88 + records.size());
        Put32(out, FCount + 2);
        Put16(out, handles);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        for (std::int64_t v : {960, 960, 254, 254}) {
            Put32(out, v);
        }
        out.append(records);
        return out;
    }

private:
    QByteArray FRecords;
    Integer FCount = 0;
};

} // namespace metafiletest
