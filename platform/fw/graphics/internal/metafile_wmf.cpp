// The 16-bit metafile: an optional 22-byte placeable header (key, box, units per inch), the
// 18-byte file header, then records of a 32-bit size in 16-bit words, a 16-bit function and
// parameters, most of them 16-bit values written last argument first.

#include "platform/fw/graphics/internal/metafile_records.h"
#include "platform/win/gdi/gdi_constants.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace graphics_internal {

namespace {

constexpr DWORD PlaceableKey = 0x9AC6CDD7U;
// Sizes in bytes. The placeable header only shifts where the file header starts. The 18 bytes of
// the file header are the 9 words that its own header size field must state.
constexpr qsizetype PlaceableSize = 22;
constexpr qsizetype HeaderSize = 18;

// Function codes as they stand in the file, so the values are fixed. Those without a case in
// TWmfDecoder::Record are skipped, and WmfEof never gets there because the loop in
// DecodeWindowsMetafile stops on it.
enum : Word {
    WmfEof = 0x0000,
    WmfSaveDC = 0x001E,
    WmfSetPalEntries = 0x0037,
    WmfCreatePalette = 0x00F7,
    WmfSetBkColor = 0x0201,
    WmfSetBkMode = 0x0102,
    WmfSetMapMode = 0x0103,
    WmfSetRop2 = 0x0104,
    WmfSetPolyFillMode = 0x0106,
    WmfRestoreDC = 0x0127,
    WmfSelectClipRegion = 0x012C,
    WmfSelectObject = 0x012D,
    WmfSetTextAlign = 0x012E,
    WmfDibCreatePatternBrush = 0x0142,
    WmfDeleteObject = 0x01F0,
    WmfCreatePatternBrush = 0x01F9,
    WmfSetTextColor = 0x0209,
    WmfSetWindowOrg = 0x020B,
    WmfSetWindowExt = 0x020C,
    WmfSetViewportOrg = 0x020D,
    WmfSetViewportExt = 0x020E,
    WmfOffsetClipRgn = 0x0220,
    WmfSelectPalette = 0x0234,
    WmfLineTo = 0x0213,
    WmfMoveTo = 0x0214,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateFontIndirect = 0x02FB,
    WmfCreateBrushIndirect = 0x02FC,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfExcludeClipRect = 0x0415,
    WmfIntersectClipRect = 0x0416,
    WmfEllipse = 0x0418,
    WmfRectangle = 0x041B,
    WmfTextOut = 0x0521,
    WmfPolyPolygon = 0x0538,
    WmfRoundRect = 0x061C,
    WmfPatBlt = 0x061D,
    WmfCreateRegion = 0x06FF,
    WmfArc = 0x0817,
    WmfPie = 0x081A,
    WmfChord = 0x0830,
    WmfDibBitBlt = 0x0940,
    WmfExtTextOut = 0x0A32,
    WmfDibStretchBlt = 0x0B41,
    WmfSetDibToDev = 0x0D33,
    WmfStretchDib = 0x0F43,
};

/// The 16-bit object table: a new object takes the lowest free slot. Slots from FNext on have
/// never been used; those freed below it are kept in order, so that every step is cheap however
/// the records fill and empty the table.
class TObjectTable
{
public:
    explicit TObjectTable(Integer Count)
        : FCount(Count)
    {}
    /// The slot the next object takes, or -1 when the table is full.
    Integer Take()
    {
        // Every freed slot lies below FNext, so the smallest one in the ordered set is also the
        // lowest free slot overall. With 0, 1 and 2 taken and 1 freed, the next two objects get 1
        // and then 3.
        if (!FFreed.empty()) {
            const Integer slot = *FFreed.begin();
            FFreed.erase(FFreed.begin());
            return slot;
        }
        return FNext < FCount ? FNext++ : -1;
    }
    // Tests the range only: a slot that is free or was never used also passes.
    bool Holds(Integer Slot) const { return Slot >= 0 && Slot < FCount; }
    void Free(Integer Slot)
    {
        // A slot from FNext on was never handed out. Putting it into the set would give it out
        // twice, once from there and once when FNext reaches it. Freeing a slot a second time
        // changes nothing, since the set keeps one entry.
        if (Slot >= 0 && Slot < FNext) {
            FFreed.insert(Slot);
        }
    }

private:
    Integer FCount;
    Integer FNext = 0;
    std::set<Integer> FFreed;
};

// Turns the records of a 16-bit metafile into drawing commands, one Record call per record in file
// order. Order matters because the state kept here builds up: the object table numbers new objects
// as the file expects, and palettes and regions are remembered by slot so that later records can
// use them. Colours that index a palette are resolved while decoding, so palette selections leave
// no command behind. Along the way the first window and the largest coordinates are collected, and
// Window gives the picture's area from them once the last record is in. The picture is held by
// reference and must outlive the decoder.
class TWmfDecoder
{
public:
    TWmfDecoder(TMetaPicture &Picture, Integer Objects)
        : FPicture(Picture)
        , FObjects(Objects)
    {}

    // p holds the parameters alone, without the record's size and function, so offset 0 is the
    // first parameter. Its reads are checked, so a record too short for its kind raises the
    // invalid metafile error.
    void Record(Word Function, const TMetaBytes &p);
    /// The first window the records set, or without one the extent of what they draw.
    TRect Window() const
    {
        // Only the extent decides. An origin set without an extent is ignored and the area starts
        // at 0, 0, while an extent without an origin starts there as well. Origin 10, 20 with
        // extent 100, 50 gives the edges 10, 20, 110, 70. A negative extent leaves right below
        // left, which the caller's size calculation allows for.
        if (!FWindowExt) {
            return TRect{0, 0, FMaxX, FMaxY};
        }
        return TRect{
            FWindow.Left, FWindow.Top, FWindow.Left + FWindow.Right, FWindow.Top + FWindow.Bottom};
    }

private:
    TMetaCommand Command(TMetaOp Op, std::initializer_list<Integer> Args)
    {
        TMetaCommand c;
        c.Op = Op;
        // Args has nine entries and the copy is not checked, so a call must not pass more. Entries
        // that are not given stay 0.
        std::copy(Args.begin(), Args.end(), c.Args.begin());
        return c;
    }
    void Add(TMetaCommand &&c) { AddCommand(FPicture, std::move(c)); }
    // Keeps the largest coordinates in the units of the records, with no window or viewport
    // mapping applied. Both start at 0, so negative coordinates never widen the area.
    void Note(Integer x, Integer y)
    {
        FMaxX = std::max(FMaxX, x);
        FMaxY = std::max(FMaxY, y);
    }
    void Box(TMetaOp Op, const TMetaBytes &p, qsizetype at, Integer Extra1, Integer Extra2);
    std::vector<TPoint> Points(const TMetaBytes &p, qsizetype at, qsizetype count);
    /// Puts the object in the lowest free slot; -1 when the table is full.
    Integer Object(TMetaCommand &&c);
    void ArcRecord(TMetaOp Op, const TMetaBytes &p);
    void PatternBrush(const TMetaBytes &p);
    void SelectRecord(Integer Slot);
    void Text(const TMetaBytes &p, bool Extended);
    void Dib(const TMetaBytes &p, qsizetype at, std::array<Integer, 9> Args, bool Palette = false);
    /// Source height, width, y, x, destination height, width, y, x from At on, the picture
    /// after them.
    void StretchedDib(const TMetaBytes &p, qsizetype At, bool Palette = false);
    /// A fill of the rectangle whose x, y, width and height are the words at X, X - 2, X - 4
    /// and X - 6, with the raster operation at 0.
    void PatBlt(const TMetaBytes &p, qsizetype X);
    /// The scan lines a record sets straight to the device.
    void DibToDevice(const TMetaBytes &p);

    TMetaPicture &FPicture;
    TObjectTable FObjects;
    TMetaPalettes FPalettes;
    // Region rectangles by object slot. An entry must go when its slot is freed, or SelectRecord
    // would take the slot's next object for a region.
    std::map<Integer, std::vector<TRect>> FRegions;
    // The origin and the extent are each latched by their own first record. Later ones still
    // become commands but leave the picture's area alone.
    bool FWindowOrg = false;
    bool FWindowExt = false;
    TRect FWindow; // origin, and the extent in Right and Bottom
    Integer FMaxX = 0;
    Integer FMaxY = 0;
};

void TWmfDecoder::Box(TMetaOp Op, const TMetaBytes &p, qsizetype at, Integer Extra1, Integer Extra2)
{
    // The edges are stored in reverse, bottom first. Both corners are noted because the edges may
    // be swapped, in which case left or top is the larger value.
    const Integer bottom = p.S16(at);
    const Integer right = p.S16(at + 2);
    const Integer top = p.S16(at + 4);
    const Integer left = p.S16(at + 6);
    Note(left, top);
    Note(right, bottom);
    Add(Command(Op, {left, top, right, bottom, Extra1, Extra2}));
}

std::vector<TPoint> TWmfDecoder::Points(const TMetaBytes &p, qsizetype at, qsizetype count)
{
    // The count comes from the file, so it is checked against the record before the vector is
    // allocated. Points in a list are stored x first, unlike the single parameters of other
    // records.
    p.Need(at, count, 4);
    std::vector<TPoint> points(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        points[size_t(i)] = TPoint{p.S16(at + 4 * i), p.S16(at + 4 * i + 2)};
        Note(points[size_t(i)].X, points[size_t(i)].Y);
    }
    return points;
}

Integer TWmfDecoder::Object(TMetaCommand &&c)
{
    const Integer slot = FObjects.Take();
    if (slot < 0) {
        return slot; // the table is full: the object is lost, as its selection will be
    }
    // The first argument of each creating command is the slot, so whatever the caller left there
    // is replaced. Callers that keep data by slot need the returned number and must check it for
    // -1.
    c.Args[0] = slot;
    Add(std::move(c));
    return slot;
}

void TWmfDecoder::ArcRecord(TMetaOp Op, const TMetaBytes &p)
{
    // end y, end x, start y, start x, then the box bottom, right, top, left
    TMetaCommand c = Command(Op, {});
    // Reading backwards from offset 14 gives the order the command wants: left at 14, top at 12,
    // right at 10, bottom at 8, then start x, start y, end x and end y down to offset 0.
    for (qsizetype i = 0; i < 8; ++i) {
        c.Args[size_t(i)] = p.S16(14 - 2 * i);
    }
    // Only the box counts towards the area. The start and end points merely give directions and
    // may lie far outside the curve.
    Note(c.Args[0], c.Args[1]);
    Note(c.Args[2], c.Args[3]);
    Add(std::move(c));
}

void TWmfDecoder::PatternBrush(const TMetaBytes &p)
{
    // style, colour use, then the picture; a pattern of the older style ignores the palette
    const Word style = p.U16(0);
    const bool palette = style != BS_PATTERN && p.U16(2) == DIB_PAL_COLORS;
    TMetaCommand c = Command(TMetaOp::CreatePatternBrush, {});
    c.Dib = ReadMetaDib(p.Sub(4, p.Size() - 4), nullptr, palette ? &FPalettes.Selected() : nullptr);
    // A one-bit pattern of the older style takes the text and background colours current when it
    // is drawn. The bitmap is therefore stored as read, not passed through DrawnDib as in Dib.
    c.Args[1] = style == BS_PATTERN && c.Dib.Info.bmiHeader.biBitCount == 1 ? 1 : 0;
    Object(std::move(c));
}

// One record selects any kind of object, so the slot's content decides: a region becomes a clip
// command, a palette is only selected for decoding, and anything else becomes a Select command. A
// slot outside the table is ignored.
void TWmfDecoder::SelectRecord(Integer Slot)
{
    if (!FObjects.Holds(Slot)) {
        return;
    }
    const auto region = FRegions.find(Slot);
    if (region != FRegions.end()) {
        // Selecting a region makes it the clip region.
        TMetaCommand c = Command(TMetaOp::ClipRegion, {RGN_COPY, 1, 0});
        c.Rects = region->second;
        Add(std::move(c));
    } else if (!FPalettes.Select(Slot)) {
        Add(Command(TMetaOp::Select, {Slot}));
    }
}

void TWmfDecoder::Text(const TMetaBytes &p, bool Extended)
{
    // The extended form has y, x, length, options, an optional rectangle, the string and the
    // advances. The plain form has the length and the string first, with y and x after it.
    TMetaCommand c = Command(TMetaOp::Text, {});
    qsizetype length = 0;
    qsizetype at = 0;
    if (Extended) {
        c.Args[1] = p.S16(0);
        c.Args[0] = p.S16(2);
        length = p.U16(4);
        c.Args[2] = p.U16(6);
        at = 8;
        // The rectangle is present only with one of these options, and the string starts 8 bytes
        // later when it is. It is stored left, top, right, bottom, so it is read forwards.
        if ((c.Args[2] & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
            for (int i = 0; i < 4; ++i) {
                c.Args[size_t(3 + i)] = p.S16(at + 2 * i);
            }
            at += 8;
        }
    } else {
        length = p.U16(0);
        at = 2;
    }
    p.Need(at, length, 1);
    // Latin-1 makes exactly one character of each byte, so the text keeps the record's length and
    // matches the advances one to one.
    c.Text = QString::fromLatin1(reinterpret_cast<const char *>(p.At(at)), length);
    // The string is padded to a whole word. In the plain form, 5 characters start at 2 and end
    // before 7, the pad byte moves on to 8, and y and x are read at 8 and 10.
    at += length + (length & 1);
    if (Extended) {
        // Advances are optional: unless there is one for every character, none are taken and the
        // list stays empty.
        if (p.Size() - at >= length * 2) {
            for (qsizetype i = 0; i < length; ++i) {
                c.Advances.push_back(p.S16(at + 2 * i));
            }
        }
    } else {
        c.Args[1] = p.S16(at);
        c.Args[0] = p.S16(at + 2);
    }
    // Only the reference point is noted, as the size of the text is not measured here.
    Note(c.Args[0], c.Args[1]);
    Add(std::move(c));
}

void TWmfDecoder::Dib(const TMetaBytes &p, qsizetype at, std::array<Integer, 9> Args, bool Palette)
{
    TMetaCommand c = Command(TMetaOp::StretchDib, {});
    c.Args = Args;
    // No separate row data is passed, so the rows are expected straight after the colour table.
    // With Palette set, the table's indexes are resolved against the palette selected at this
    // point in the file.
    c.Dib = DrawnDib(
        ReadMetaDib(p.Sub(at, p.Size() - at), nullptr, Palette ? &FPalettes.Selected() : nullptr));
    Note(Args[0], Args[1]);
    // A width or height may be negative for a mirrored picture, so the opposite corner can be the
    // smaller one and both are noted.
    Note(Args[0] + Args[2], Args[1] + Args[3]);
    Add(std::move(c));
}

void TWmfDecoder::StretchedDib(const TMetaBytes &p, qsizetype At, bool Palette)
{
    std::array<Integer, 9> args{};
    for (qsizetype i = 0; i < 8; ++i) {
        // With At 4, the destination x is read at 18, the source height at 4, and the picture
        // starts at 20.
        args[size_t(i)] = p.S16(At + 14 - 2 * i); // destination x first, source height last
    }
    args[8] = Integer(p.U32(0));
    Dib(p, At + 16, args, Palette);
}

void TWmfDecoder::PatBlt(const TMetaBytes &p, qsizetype X)
{
    const DWORD rop = p.U32(0);
    // Bits 16 to 23 of the code are the result for each mix of pattern, source and destination,
    // and entries two bits apart differ only in the source. If all such pairs agree, the source
    // has no effect. For PATCOPY the byte is F0, and F0 xor 3C is CC, which the mask 33 clears to
    // 0, so it is drawn. For SRCCOPY it is CC, and CC xor 33 leaves 33, so it is skipped.
    if ((((rop >> 2) ^ rop) & 0x330000) != 0) {
        return; // an operation that needs a source picture, which there is none of
    }
    const Integer x = p.S16(X);
    const Integer y = p.S16(X - 2);
    const Integer width = p.S16(X - 4);
    const Integer height = p.S16(X - 6);
    Note(x, y);
    Note(x + width, y + height);
    Add(Command(TMetaOp::PatBlt, {x, y, width, height, Integer(rop)}));
}

void TWmfDecoder::DibToDevice(const TMetaBytes &p)
{
    // usage, scan count, first scan, source y and x, height, width, destination y and x, the
    // picture; only the scan lines the record holds are there, a picture of their own
    const Word usage = p.U16(0);
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) {
        return;
    }
    const TMetaBytes info = p.Sub(18, p.Size() - 18);
    // A copy of the bitmap, because its height field may be rewritten below and the file's data
    // must stay as it is.
    QByteArray header(reinterpret_cast<const char *>(info.At(0)), info.Size());
    Integer sourceY = p.S16(6);
    const DWORD compression = info.U32(16);
    // Only uncompressed rows can be treated as a shorter bitmap. Other formats keep the height and
    // source y they came with.
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        const Integer scans = p.U16(2);
        if (scans == 0) {
            InvalidMetafile();
        }
        // The sign of the height gives the row order, negative for top-down, so it is carried over
        // to the new height.
        const Integer lines = info.S32(8) < 0 ? -scans : scans;
        for (int i = 0; i < 4; ++i) {
            // Writes the height as little-endian bytes at offset 8 of the bitmap header. Reading
            // the compression at offset 16 has already proved that these bytes are there.
            header[8 + i] = char(Byte(DWORD(lines) >> (8 * i)));
        }
        // The source y counts from the whole bitmap and is moved to the band's own rows. A record
        // with 10 scans from scan 40 on and source y 45 becomes a bitmap 10 high with source y 5.
        sourceY -= p.U16(4);
    }
    // Points into header, which must stay alive and unchanged until Dib has read it.
    const TMetaBytes band(reinterpret_cast<const Byte *>(header.constData()), header.size());
    const Integer width = p.S16(12);
    const Integer height = p.S16(10);
    Dib(band,
        0,
        {p.S16(16), p.S16(14), width, height, p.S16(8), sourceY, width, height, Integer(SRCCOPY)},
        usage == DIB_PAL_COLORS);
}

void TWmfDecoder::Record(Word Function, const TMetaBytes &p)
{
    // Parameters are stored last argument first, so in the cases that take a point or a size, y or
    // height is at 0 and x or width at 2.
    switch (Function) {
    case WmfSetWindowOrg:
        if (!FWindowOrg) {
            FWindowOrg = true;
            FWindow.Left = p.S16(2);
            FWindow.Top = p.S16(0);
        }
        Add(Command(TMetaOp::WindowOrg, {p.S16(2), p.S16(0)}));
        break;
    case WmfSetWindowExt:
        if (!FWindowExt) {
            FWindowExt = true;
            FWindow.Right = p.S16(2);
            FWindow.Bottom = p.S16(0);
        }
        Add(Command(TMetaOp::WindowExt, {p.S16(2), p.S16(0)}));
        break;
    case WmfSetViewportOrg:
        Add(Command(TMetaOp::ViewportOrg, {p.S16(2), p.S16(0)}));
        break;
    case WmfSetViewportExt:
        Add(Command(TMetaOp::ViewportExt, {p.S16(2), p.S16(0)}));
        break;
    case WmfSetMapMode:
        Add(Command(TMetaOp::MapMode, {p.U16(0)}));
        break;
    case WmfMoveTo:
        Add(Command(TMetaOp::MoveTo, {p.S16(2), p.S16(0)}));
        break;
    case WmfLineTo:
        Note(p.S16(2), p.S16(0));
        Add(Command(TMetaOp::LineTo, {p.S16(2), p.S16(0)}));
        break;
    case WmfRectangle:
        Box(TMetaOp::Rectangle, p, 0, 0, 0);
        break;
    case WmfEllipse:
        Box(TMetaOp::Ellipse, p, 0, 0, 0);
        break;
    case WmfRoundRect:
        // The corner height and width come before the box, which therefore starts at 4.
        Box(TMetaOp::RoundRect, p, 4, p.S16(2), p.S16(0));
        break;
    case WmfPolyline:
    case WmfPolygon: {
        TMetaCommand c
            = Command(Function == WmfPolyline ? TMetaOp::Polyline : TMetaOp::Polygon, {});
        c.Points = Points(p, 2, p.U16(0));
        Add(std::move(c));
        break;
    }
    case WmfPolyPolygon: {
        TMetaCommand c = Command(TMetaOp::PolyPolygon, {});
        const qsizetype polygons = p.U16(0);
        // Proves that the counts are in the record before they are read; Points then checks their
        // sum in the same way. For two polygons of 3 and 4 points, the counts are at 2 and 4 and
        // the 7 points start at 6.
        p.Need(2, polygons, 2);
        qsizetype total = 0;
        for (qsizetype i = 0; i < polygons; ++i) {
            c.Counts.push_back(p.U16(2 + 2 * i));
            total += c.Counts.back();
        }
        c.Points = Points(p, 2 + 2 * polygons, total);
        Add(std::move(c));
        break;
    }
    case WmfTextOut:
    case WmfExtTextOut:
        Text(p, Function == WmfExtTextOut);
        break;
    case WmfStretchDib:
        // raster operation, usage, then the rectangles
        if (p.U16(4) == DIB_RGB_COLORS || p.U16(4) == DIB_PAL_COLORS) {
            StretchedDib(p, 6, p.U16(4) == DIB_PAL_COLORS);
        }
        break;
    case WmfDibStretchBlt:
        // Without a picture the record is 22 bytes at most and has one extra word before the
        // destination, which puts the destination x at 20 instead of 18.
        if (p.Size() > 22) {
            StretchedDib(p, 4);
        } else { // the form without a picture only fills with the brush
            PatBlt(p, 20);
        }
        break;
    case WmfPatBlt:
        PatBlt(p, 10);
        break;
    case WmfSetDibToDev:
        DibToDevice(p);
        break;
    case WmfDibBitBlt:
        // As with the stretched form, the record without a picture has an extra word before the
        // destination, so x is at 16 there and at 14 otherwise.
        if (p.Size() <= 18) {
            PatBlt(p, 16);
        } else {
            Dib(p,
                16,
                {p.S16(14),
                 p.S16(12),
                 p.S16(10),
                 p.S16(8),
                 p.S16(6),
                 p.S16(4),
                 p.S16(10),
                 p.S16(8),
                 Integer(p.U32(0))});
        }
        break;
    case WmfSetTextColor:
        // The mask keeps red, green and blue and drops the top byte, so the argument is never
        // negative.
        Add(Command(TMetaOp::TextColor, {Integer(p.U32(0) & 0xFFFFFF)}));
        break;
    case WmfSetBkColor:
        Add(Command(TMetaOp::BkColor, {Integer(p.U32(0) & 0xFFFFFF)}));
        break;
    case WmfSetBkMode:
        Add(Command(TMetaOp::BkMode, {p.U16(0)}));
        break;
    case WmfSetPolyFillMode:
        Add(Command(TMetaOp::PolyFillMode, {p.U16(0)}));
        break;
    case WmfSetRop2:
        Add(Command(TMetaOp::Rop2, {p.U16(0)}));
        break;
    case WmfSetTextAlign:
        Add(Command(TMetaOp::TextAlign, {p.U16(0)}));
        break;
    case WmfSaveDC:
        Add(Command(TMetaOp::SaveDC, {}));
        break;
    case WmfRestoreDC:
        // Read as signed, because a negative level is relative to the current one.
        Add(Command(TMetaOp::RestoreDC, {p.S16(0)}));
        break;
    case WmfSelectObject:
        SelectRecord(p.U16(0));
        break;
    case WmfSelectClipRegion:
        // SelectRecord alone would also select a pen or brush in that slot, so anything but a
        // region is ignored here.
        if (FRegions.count(p.U16(0)) != 0) {
            SelectRecord(p.U16(0));
        }
        break;
    case WmfSelectPalette:
        if (FObjects.Holds(p.U16(0))) {
            FPalettes.Select(p.U16(0));
        }
        break;
    case WmfSetPalEntries:
        // first entry, count, entries: of the selected palette
        FPalettes.Set(-1, p.U16(0), ReadPaletteEntries(p, 4, p.U16(2)));
        break;
    case WmfDeleteObject:
        if (FObjects.Holds(p.U16(0))) {
            // The slot's palette and region go together with the slot. Otherwise a pen created
            // there later would still be selected as the old region or palette.
            FObjects.Free(p.U16(0));
            FPalettes.Forget(p.U16(0));
            FRegions.erase(p.U16(0));
            Add(Command(TMetaOp::Delete, {p.U16(0)}));
        }
        break;
    case WmfArc:
        ArcRecord(TMetaOp::Arc, p);
        break;
    case WmfPie:
        ArcRecord(TMetaOp::Pie, p);
        break;
    case WmfChord:
        ArcRecord(TMetaOp::Chord, p);
        break;
    case WmfIntersectClipRect:
    case WmfExcludeClipRect:
        Add(Command(Function == WmfIntersectClipRect ? TMetaOp::IntersectClip
                                                     : TMetaOp::ExcludeClip,
                    {p.S16(6), p.S16(4), p.S16(2), p.S16(0)}));
        break;
    case WmfOffsetClipRgn:
        Add(Command(TMetaOp::OffsetClip, {p.S16(2), p.S16(0)}));
        break;
    case WmfCreatePenIndirect:
        // The first 0 is the place Object fills with the slot. The width is the x of a point at 2;
        // its y at 4 is not used, and the colour follows at 6.
        Object(Command(TMetaOp::CreatePen, {0, p.U16(0), p.S16(2), Integer(p.U32(6) & 0xFFFFFF)}));
        break;
    case WmfCreateBrushIndirect:
        Object(
            Command(TMetaOp::CreateBrush, {0, p.U16(0), Integer(p.U32(2) & 0xFFFFFF), p.U16(6)}));
        break;
    case WmfCreateFontIndirect: {
        TMetaCommand c = Command(
            TMetaOp::CreateFont,
            {0, p.S16(0), p.S16(2), p.S16(4), p.S16(8), p.U8(10), p.U8(11), p.U8(12), p.U8(13)});
        // The face name starts at 18 and has at most 32 bytes, fewer if the record ends sooner. It
        // stops at the first null byte or, without one, at that limit.
        const qsizetype faceBytes = std::clamp<qsizetype>(p.Size() - 18, 0, 32);
        const char *face = reinterpret_cast<const char *>(p.At(18));
        c.Text
            = QString::fromLatin1(face, qsizetype(std::find(face, face + faceBytes, '\0') - face));
        Object(std::move(c));
        break;
    }
    case WmfCreatePalette: {
        // version, count, entries
        std::vector<COLORREF> entries = ReadPaletteEntries(p, 4, p.U16(2));
        // The palette is not drawn but must occupy a slot, since the file refers to later objects
        // by the numbers this leaves them. The entries are kept only if there was a free slot.
        const Integer slot = Object(Command(TMetaOp::CreateOther, {}));
        if (slot >= 0) {
            FPalettes.Create(slot, std::move(entries));
        }
        break;
    }
    case WmfCreateRegion: {
        std::vector<TRect> rects = ReadScanRegion(p);
        // As with a palette, the object takes a slot and the rectangles wait in FRegions until a
        // record selects them.
        const Integer slot = Object(Command(TMetaOp::CreateOther, {}));
        if (slot >= 0) {
            FRegions[slot] = std::move(rects);
        }
        break;
    }
    case WmfDibCreatePatternBrush:
        PatternBrush(p);
        break;
    case WmfCreatePatternBrush:
        // The brush is not decoded, yet its slot is taken so that the objects after it keep their
        // numbers.
        Object(Command(TMetaOp::CreateOther, {}));
        break;
    default:
        break; // a record that draws nothing here
    }
}

} // namespace

// Checks the headers, feeds the records to a TWmfDecoder up to the end record, and then works out
// the picture's size at 96 pixels per inch.
TMetaPicture DecodeWindowsMetafile(const QByteArray &Data)
{
    const TMetaBytes file(reinterpret_cast<const Byte *>(Data.constData()), Data.size());
    TMetaPicture picture;
    qsizetype start = 0;
    bool placeable = false;
    Integer inch = 0;
    if (file.Size() >= 4 && file.U32(0) == PlaceableKey) {
        placeable = true;
        // The box is stored left, top, right, bottom here, not in the reverse order of the
        // records.
        picture.Frame = TRect{file.S16(6), file.S16(8), file.S16(10), file.S16(12)};
        inch = file.U16(14);
        // The units per inch are the divisor for the size below, so zero cannot be accepted.
        if (inch == 0 || file.Size() < PlaceableSize) {
            InvalidMetafile();
        }
        start = PlaceableSize;
    }
    const TMetaBytes header = file.Sub(start, file.Size() - start);
    const Word type = header.U16(0);
    if ((type != 1 && type != 2) || header.U16(2) != 9 || header.Size() < HeaderSize) {
        InvalidMetafile();
    }
    // The header's size in words must be there: a shorter file was cut off.
    const qsizetype total = qsizetype(header.U32(6)) * 2;
    // Bytes after the stated size are ignored; from here on total is the limit for the records.
    if (total < HeaderSize || total > header.Size()) {
        InvalidMetafile();
    }
    picture.ObjectSlots = header.U16(10);
    TWmfDecoder decoder(picture, picture.ObjectSlots);
    qsizetype at = HeaderSize;
    bool ended = false;
    while (!ended && at < total) {
        const qsizetype size = qsizetype(header.U32(at)) * 2;
        const Word function = header.U16(at + 4);
        // A record's size includes the 6 bytes of its own size and function. The lower limit also
        // guarantees that the loop moves on, as a size of 0 would repeat the same record for ever.
        if (size < 6 || size > total - at) {
            InvalidMetafile();
        }
        if (function == WmfEof) {
            ended = true;
        } else {
            decoder.Record(function, header.Sub(at + 6, size - 6));
        }
        at += size;
    }
    // The records must close with an end record; running out of bytes at a record boundary is not
    // enough.
    if (!ended) {
        InvalidMetafile();
    }
    if (!placeable) {
        picture.Frame = decoder.Window();
        inch = 96; // without the header the units are taken as screen pixels
    }
    // The product is formed in 64 bits so that a large box cannot overflow, and a flipped box
    // counts by its absolute size. A width of 2880 at 1440 units per inch gives 192 pixels;
    // fractions are cut off.
    const auto scaled = [inch](Integer Size) { return Integer(Int64(std::abs(Size)) * 96 / inch); };
    picture.Width = scaled(picture.Frame.Width());
    picture.Height = scaled(picture.Frame.Height());
    return picture;
}

} // namespace graphics_internal
