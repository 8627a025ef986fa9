// The enhanced metafile: records of a 32-bit type and a 32-bit size in bytes (a multiple of 4,
// header included), starting with the header record (bounds, frame in hundredths of a
// millimetre, signature, file size, record and object counts, reference device) and ending
// with the end-of-file record. Offsets inside a record count from the record's start.

#include "platform/fw/graphics/internal/metafile_records.h"
#include "platform/win/gdi/gdi_constants.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace graphics_internal {

namespace {

// The smallest header accepted. It covers the fields read from it: the last one, the device height
// in millimetres, occupies bytes 84 to 87.
constexpr qsizetype EmfHeaderSize = 88;
// Bounds the picture's width and height, where more is an error, and the frame's coordinates,
// where more is clamped.
constexpr Int64 EmfMaxPictureSide = 1000000; // pixels

// These values are stored in files and must not be renumbered. Names ending in 16 are the variants
// with 16-bit coordinates. The end-of-file record is handled by the loop in DecodeEnhancedMetafile
// and never reaches Record; types absent from this list fall into Record's default branch and are
// skipped.
enum : DWORD {
    EmrHeader = 1,
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetRop2 = 20,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrOffsetClipRgn = 26,
    EmrMoveToEx = 27,
    EmrExcludeClipRect = 29,
    EmrIntersectClipRect = 30,
    EmrSaveDC = 33,
    EmrRestoreDC = 34,
    EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrAngleArc = 41,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrRoundRect = 44,
    EmrArc = 45,
    EmrChord = 46,
    EmrPie = 47,
    EmrSelectPalette = 48,
    EmrCreatePalette = 49,
    EmrSetPaletteEntries = 50,
    EmrLineTo = 54,
    EmrArcTo = 55,
    EmrPolyDraw = 56,
    EmrSetArcDirection = 57,
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrFillPath = 62,
    EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64,
    EmrWidenPath = 66,
    EmrSelectClipPath = 67,
    EmrAbortPath = 68,
    EmrExtSelectClipRgn = 75,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrSetDIBitsToDevice = 80,
    EmrStretchDIBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrPolyDraw16 = 92,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
};

// A handle with the top bit set names a stock object instead of a slot in the file's object table:
// 0x80000005 is stock object 5.
constexpr DWORD StockFlag = 0x80000000U;
constexpr DWORD LastStockObject = 19;
constexpr DWORD DefaultPaletteObject = 15;

// Translates records one at a time into commands appended to the picture, in file order. Most
// records are self-contained; palettes are the exception. They are tracked here while decoding,
// because bitmaps that index the selected palette are given it as they are read. Records must
// therefore be passed in the order of the file.
class TEmfDecoder
{
public:
    explicit TEmfDecoder(TMetaPicture &Picture)
        : FPicture(Picture)
    {}
    // The bytes start at the record's own type field, so offset 8 is the first field after type
    // and size.
    void Record(DWORD Type, const TMetaBytes &r);

private:
    // Args fill the command from the front and the rest keep their initial values. Nothing checks
    // the length: the array holds nine, which the font command uses up completely.
    static TMetaCommand Command(TMetaOp Op, std::initializer_list<Integer> Args)
    {
        TMetaCommand c;
        c.Op = Op;
        std::copy(Args.begin(), Args.end(), c.Args.begin());
        return c;
    }
    void Add(TMetaCommand &&c) { AddCommand(FPicture, std::move(c)); }
    // Slot 0 is not usable for objects, so a count of 5 allows handles 1 to 4. Records that
    // create, select or delete with another handle are ignored instead of failing the file.
    bool Slot(DWORD Handle) const { return Handle >= 1 && Handle < DWORD(FPicture.ObjectSlots); }
    std::vector<TPoint> Points(const TMetaBytes &r, qsizetype at, qsizetype count, bool small);
    void Poly(DWORD Type, const TMetaBytes &r, bool small);
    void PolyPoly(const TMetaBytes &r, bool polygon, bool small);
    void Text(const TMetaBytes &r, bool wide);
    /// A bitmap drawn with the colour use and the picture's offsets and sizes at the given
    /// offsets (destination, source and operation in Args); nothing without a picture.
    void Dib(const TMetaBytes &r, qsizetype Usage, qsizetype Offsets, std::array<Integer, 9> Args);
    /// The scan lines a record sets straight to the device.
    void DibToDevice(const TMetaBytes &r);
    void ArcRecord(TMetaOp Op, const TMetaBytes &r);
    void AngleArc(const TMetaBytes &r);
    void PolyDraw(const TMetaBytes &r, bool small);
    void Transform(const TMetaBytes &r, Integer Mode);
    void PatternBrush(const TMetaBytes &r, bool Mono);
    void ClipRegion(const TMetaBytes &r);
    /// A new object in the slot replaces what it held.
    void Created(DWORD Handle) { FPalettes.Forget(Integer(Handle)); }

    // Held by reference, so the picture must outlive the decoder. Its ObjectSlots must be set
    // before the first record, since Slot tests handles against it.
    TMetaPicture &FPicture;
    // The palettes by slot and the one selected at the current record. A slot given to another
    // kind of object must be forgotten here through Created.
    TMetaPalettes FPalettes;
};

std::vector<TPoint>
TEmfDecoder::Points(const TMetaBytes &r, qsizetype at, qsizetype count, bool small)
{
    const qsizetype item = small ? 4 : 8;
    // The count comes from the file, so it is checked against the record before the vector is
    // sized by it.
    r.Need(at, count, item);
    std::vector<TPoint> points(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype p = at + item * i;
        // A small point is two signed 16-bit values, a large one two signed 32-bit values. Three
        // small points at 28 start at 28, 32 and 36.
        points[size_t(i)] = small ? TPoint{r.S16(p), r.S16(p + 2)} : TPoint{r.S32(p), r.S32(p + 4)};
    }
    return points;
}

// All these records share one layout: bounds at 8, the count at 24 and the points from 28. Only
// the operation differs, and a first argument of 1 marks the variants that continue from the
// current position.
void TEmfDecoder::Poly(DWORD Type, const TMetaBytes &r, bool small)
{
    TMetaCommand c = Command(TMetaOp::Polyline, {});
    c.Points = Points(r, 28, r.U32(24), small);
    if (Type == EmrPolygon || Type == EmrPolygon16) {
        c.Op = TMetaOp::Polygon;
    } else if (Type == EmrPolyBezier || Type == EmrPolyBezier16) {
        c.Op = TMetaOp::PolyBezier;
    } else if (Type == EmrPolyBezierTo || Type == EmrPolyBezierTo16) {
        c.Op = TMetaOp::PolyBezier;
        c.Args[0] = 1;
    } else if (Type == EmrPolylineTo || Type == EmrPolylineTo16) {
        c.Op = TMetaOp::Polyline; // from the current position on
        c.Args[0] = 1;
    }
    Add(std::move(c));
}

// Reads a count for each figure from 32 on, then the points of all figures in one block behind the
// counts. Polygons stay together in one command, because the fill mode works across their
// overlaps; polylines have no such link and become one command each.
void TEmfDecoder::PolyPoly(const TMetaBytes &r, bool polygon, bool small)
{
    const qsizetype polygons = r.U32(24);
    const qsizetype total = r.U32(28);
    r.Need(32, polygons, 4);
    std::vector<Integer> counts;
    qsizetype sum = 0;
    for (qsizetype i = 0; i < polygons; ++i) {
        // Clearing the top bit keeps each count from turning negative as an Integer, while the sum
        // is kept in the wider type.
        counts.push_back(Integer(r.U32(32 + 4 * i) & 0x7FFFFFFF));
        sum += counts.back();
    }
    // The split below advances through the points by these counts, so their sum must match
    // exactly. Counts 3 and 4 need a total of 7, with the points starting at 32 + 8 = 40.
    if (sum != total) {
        InvalidMetafile();
    }
    std::vector<TPoint> points = Points(r, 32 + 4 * polygons, total, small);
    if (polygon) {
        TMetaCommand c = Command(TMetaOp::PolyPolygon, {});
        c.Points = std::move(points);
        c.Counts = std::move(counts);
        Add(std::move(c));
        return;
    }
    auto from = points.begin();
    for (Integer count : counts) {
        TMetaCommand c = Command(TMetaOp::Polyline, {});
        c.Points.assign(from, from + count);
        from += count;
        Add(std::move(c));
    }
}

void TEmfDecoder::Text(const TMetaBytes &r, bool wide)
{
    // bounds, graphics mode, two scales, then the text: reference point, length, offset of the
    // characters, options, rectangle, offset of the advances
    TMetaCommand c = Command(TMetaOp::Text, {r.S32(36), r.S32(40), Integer(r.U32(52))});
    for (int i = 0; i < 4; ++i) {
        c.Args[size_t(3 + i)] = r.S32(56 + 4 * i);
    }
    const qsizetype length = r.U32(44);
    // The characters may lie anywhere in the record, so the offset and length are both taken from
    // the file and checked together.
    const qsizetype at = r.U32(48);
    r.Need(at, length, wide ? 2 : 1);
    if (wide) {
        c.Text.resize(length);
        for (qsizetype i = 0; i < length; ++i) {
            c.Text[i] = QChar(r.U16(at + 2 * i));
        }
    } else {
        // Latin-1 maps each byte to one character, so the text keeps its length and the advances
        // below still match it one for one.
        c.Text = QString::fromLatin1(reinterpret_cast<const char *>(r.At(at)), length);
    }
    const qsizetype advances = r.U32(72);
    // An offset of 0 means that the record has no advances, and the list stays empty.
    if (advances != 0) {
        r.Need(advances, length, 4);
        for (qsizetype i = 0; i < length; ++i) {
            c.Advances.push_back(r.S32(advances + 4 * i));
        }
    }
    Add(std::move(c));
}

void TEmfDecoder::Dib(const TMetaBytes &r,
                      qsizetype Usage,
                      qsizetype Offsets,
                      std::array<Integer, 9> Args)
{
    // With any other colour use the record is dropped without an error.
    const DWORD usage = r.U32(Usage);
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) {
        return;
    }
    const qsizetype infoAt = r.U32(Offsets);
    const qsizetype infoSize = r.U32(Offsets + 4);
    const qsizetype bitsAt = r.U32(Offsets + 8);
    const qsizetype bitsSize = r.U32(Offsets + 12);
    if (infoSize == 0 || bitsSize == 0) {
        // Without a picture only a fill with the raster operation is left, unless it needs one.
        const auto rop = DWORD(Args[8]);
        // The operation's third byte is a truth table in which entries two bits apart differ only
        // in the source pixel. If those pairs are equal, the source doesn't matter. PATCOPY has
        // 0xF0: shifted and combined it gives 0xCC, and masking with 0x33 leaves 0, so the fill is
        // kept. SRCCOPY has 0xCC, which leaves 0x33, so nothing is drawn.
        if ((((rop >> 2) ^ rop) & 0x330000) == 0) {
            Add(Command(TMetaOp::PatBlt, {Args[0], Args[1], Args[2], Args[3], Integer(rop)}));
        }
        return;
    }
    const TMetaBytes bits = r.Sub(bitsAt, bitsSize);
    TMetaCommand c = Command(TMetaOp::StretchDib, {});
    c.Args = Args;
    // The palette is handed over only when the colour table holds palette indices, and it is the
    // one selected at this point of the file.
    c.Dib = DrawnDib(ReadMetaDib(
        r.Sub(infoAt, infoSize), &bits, usage == DIB_PAL_COLORS ? &FPalettes.Selected() : nullptr));
    Add(std::move(c));
}

void TEmfDecoder::DibToDevice(const TMetaBytes &r)
{
    // bounds, destination, source origin and size, the picture's offsets and sizes, usage,
    // then the first scan line and the number of them the record holds
    const DWORD usage = r.U32(64);
    const TMetaBytes info = r.Sub(r.U32(48), r.U32(52));
    const TMetaBytes bits = r.Sub(r.U32(56), r.U32(60));
    if ((usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) || info.Size() == 0
        || bits.Size() == 0) {
        return;
    }
    const Int64 first = r.U32(68);
    const Int64 scans = r.U32(72);
    Int64 sourceY = r.S32(36);
    // The lines are a picture of their own (a run-length coded one holds all of them): its
    // header gets their number, and the source rectangle counts from their first.
    QByteArray header(reinterpret_cast<const char *>(info.At(0)), info.Size());
    const DWORD compression = info.U32(16);
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // A zero or huge number of lines is refused before it becomes the picture's height. The
        // limit also keeps the cast and the negation below in range.
        if (scans == 0 || scans > MetafileMaxDibSide) {
            InvalidMetafile();
        }
        // The sign of the old height is kept, so a top-down picture stays top-down with its new
        // number of lines.
        const Integer lines = info.S32(8) < 0 ? -Integer(scans) : Integer(scans);
        for (int i = 0; i < 4; ++i) {
            // Writes the height back in little-endian order at offset 8 of the header.
            header[8 + i] = char(Byte(DWORD(lines) >> (8 * i)));
        }
        sourceY -= first;
    }
    // Only a view of the patched copy, so header must stay alive and unchanged until the bitmap
    // has been read.
    const TMetaBytes band(reinterpret_cast<const Byte *>(header.constData()), header.size());
    const Integer width = r.S32(40);
    const Integer height = r.S32(44);
    // The record has a single size, used for both source and destination, so the copy is never
    // stretched. The first scan line is an unsigned 32-bit value, and subtracting it can leave the
    // 32-bit range, hence the clamp.
    TMetaCommand c = Command(TMetaOp::StretchDib,
                             {r.S32(24),
                              r.S32(28),
                              width,
                              height,
                              r.S32(32),
                              Integer(std::clamp<Int64>(sourceY, INT32_MIN, INT32_MAX)),
                              width,
                              height,
                              Integer(SRCCOPY)});
    c.Dib = DrawnDib(
        ReadMetaDib(band, &bits, usage == DIB_PAL_COLORS ? &FPalettes.Selected() : nullptr));
    Add(std::move(c));
}

void TEmfDecoder::AngleArc(const TMetaBytes &r)
{
    // centre, radius, start and sweep angles (the record has no bounds)
    TMetaCommand c
        = Command(TMetaOp::AngleArc,
                  {r.S32(8), r.S32(12), Integer(std::min<DWORD>(r.U32(16), DWORD(INT32_MAX)))});
    for (qsizetype i = 0; i < 2; ++i) {
        // The angles are stored as 32-bit floats and travel in the first two Transform entries,
        // start then sweep. An infinity or NaN in either one drops the whole arc.
        c.Transform[size_t(i)] = std::bit_cast<float>(r.U32(20 + 4 * i));
        if (!std::isfinite(c.Transform[size_t(i)])) {
            return;
        }
    }
    Add(std::move(c));
}

void TEmfDecoder::PolyDraw(const TMetaBytes &r, bool small)
{
    // bounds, count, the points, then a kind byte for each
    const qsizetype count = r.U32(24);
    TMetaCommand c = Command(TMetaOp::PolyDraw, {});
    c.Points = Points(r, 28, count, small);
    // The kinds follow the points directly, so their place depends on the point size: five small
    // points put them at 28 + 20 = 48.
    const qsizetype kinds = 28 + count * (small ? 4 : 8);
    r.Need(kinds, count, 1);
    // Counts carries the kind bytes here, one for each point, and not the lengths of figures as it
    // does for PolyPolygon.
    c.Counts.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        c.Counts[size_t(i)] = r.U8(kinds + i);
    }
    Add(std::move(c));
}

// Arc, ArcTo, Chord and Pie share this layout. One is added in 64 bits and then capped, so an edge
// already at the largest 32-bit value stays there instead of wrapping to a negative one; a right
// edge of 99 becomes 100.
void TEmfDecoder::ArcRecord(TMetaOp Op, const TMetaBytes &r)
{
    // The box includes its right and bottom edges; then the start and end points.
    Add(Command(Op,
                {r.S32(8),
                 r.S32(12),
                 Integer(std::min<Int64>(Int64(r.S32(16)) + 1, INT32_MAX)),
                 Integer(std::min<Int64>(Int64(r.S32(20)) + 1, INT32_MAX)),
                 r.S32(24),
                 r.S32(28),
                 r.S32(32),
                 r.S32(36)}));
}

// Six 32-bit floats fill bytes 8 to 31. The command is added only after all of them have proved
// finite, so a bad value can't leave half a matrix behind.
void TEmfDecoder::Transform(const TMetaBytes &r, Integer Mode)
{
    TMetaCommand c = Command(TMetaOp::WorldTransform, {Mode});
    for (qsizetype i = 0; i < 6; ++i) {
        const double value = std::bit_cast<float>(r.U32(8 + 4 * i));
        if (!std::isfinite(value)) {
            return; // no transform: the record is left out
        }
        c.Transform[size_t(i)] = value;
    }
    Add(std::move(c));
}

void TEmfDecoder::PatternBrush(const TMetaBytes &r, bool Mono)
{
    // handle, colour use, the picture's offsets and sizes
    const DWORD handle = r.U32(8);
    if (!Slot(handle)) {
        return;
    }
    const DWORD usage = r.U32(12);
    const TMetaBytes bits = r.Sub(r.U32(24), r.U32(28));
    TMetaCommand c = Command(TMetaOp::CreatePatternBrush, {Integer(handle), Mono ? 1 : 0});
    // A mono brush gets no palette even if its colour use asks for one.
    c.Dib = ReadMetaDib(r.Sub(r.U32(16), r.U32(20)),
                        &bits,
                        !Mono && usage == DIB_PAL_COLORS ? &FPalettes.Selected() : nullptr);
    // The mono treatment makes sense only for one bit a pixel; with a deeper bitmap the brush
    // becomes an ordinary pattern.
    if (Mono && c.Dib.Info.bmiHeader.biBitCount != 1) {
        c.Args[1] = 0;
    }
    // Runs after the bitmap has been read, because the slot being replaced may hold the palette
    // that colours it.
    Created(handle);
    Add(std::move(c));
}

void TEmfDecoder::ClipRegion(const TMetaBytes &r)
{
    // size of the region data, mode, then the data: header size, type, rectangle count, size
    // and bounds, then the rectangles
    const qsizetype size = r.U32(8);
    const Integer mode = r.S32(12);
    // The second argument tells whether Rects describes a region. It stays 0 for a copy without
    // data, which in GDI removes the clipping, and that differs from a region with no rectangles,
    // which clips everything away.
    TMetaCommand c = Command(TMetaOp::ClipRegion, {mode, 0, 1});
    if (size > 0) {
        const TMetaBytes data = r.Sub(16, size);
        const qsizetype header = data.U32(0);
        // The rectangles start where the region's own header ends, so its size is read from the
        // data and not assumed. Offsets here count from the region data, not from the record.
        c.Rects = ReadRegionRects(data, header, data.U32(8));
        c.Args[1] = 1;
    } else if (mode != RGN_COPY) {
        return; // only the copy goes without a region
    }
    Add(std::move(c));
}

// Maps a record to its commands by type. Simple records are turned into arguments on the spot and
// the larger layouts go to the methods above. A case may add no command, one, or several; unknown
// types are passed over, so a file with unsupported records still loads.
void TEmfDecoder::Record(DWORD Type, const TMetaBytes &r)
{
    switch (Type) {
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolylineTo:
        Poly(Type, r, false);
        break;
    case EmrPolygon16:
    case EmrPolyline16:
    case EmrPolylineTo16:
        Poly(Type, r, true);
        break;
    case EmrPolyPolygon:
    case EmrPolyPolyline:
        PolyPoly(r, Type == EmrPolyPolygon, false);
        break;
    case EmrPolyPolygon16:
    case EmrPolyPolyline16:
        PolyPoly(r, Type == EmrPolyPolygon16, true);
        break;
    case EmrSetWindowExtEx:
        Add(Command(TMetaOp::WindowExt, {r.S32(8), r.S32(12)}));
        break;
    case EmrSetWindowOrgEx:
        Add(Command(TMetaOp::WindowOrg, {r.S32(8), r.S32(12)}));
        break;
    case EmrSetViewportExtEx:
        Add(Command(TMetaOp::ViewportExt, {r.S32(8), r.S32(12)}));
        break;
    case EmrSetViewportOrgEx:
        Add(Command(TMetaOp::ViewportOrg, {r.S32(8), r.S32(12)}));
        break;
    case EmrSetMapMode:
        Add(Command(TMetaOp::MapMode, {r.S32(8)}));
        break;
    case EmrSetBkMode:
        Add(Command(TMetaOp::BkMode, {r.S32(8)}));
        break;
    case EmrSetPolyFillMode:
        Add(Command(TMetaOp::PolyFillMode, {r.S32(8)}));
        break;
    case EmrSetRop2:
        Add(Command(TMetaOp::Rop2, {r.S32(8)}));
        break;
    case EmrSetTextAlign:
        Add(Command(TMetaOp::TextAlign, {r.S32(8)}));
        break;
    case EmrSetTextColor:
        // The mask keeps the three colour bytes and drops the top one, which may hold flags; the
        // value then fits an Integer without turning negative.
        Add(Command(TMetaOp::TextColor, {Integer(r.U32(8) & 0xFFFFFF)}));
        break;
    case EmrSetBkColor:
        Add(Command(TMetaOp::BkColor, {Integer(r.U32(8) & 0xFFFFFF)}));
        break;
    case EmrMoveToEx:
        Add(Command(TMetaOp::MoveTo, {r.S32(8), r.S32(12)}));
        break;
    case EmrLineTo:
        Add(Command(TMetaOp::LineTo, {r.S32(8), r.S32(12)}));
        break;
    case EmrSaveDC:
        Add(Command(TMetaOp::SaveDC, {}));
        break;
    case EmrRestoreDC:
        // The argument keeps its sign: in GDI a negative value counts back from the latest saved
        // state, so -1 is the most recent one.
        Add(Command(TMetaOp::RestoreDC, {r.S32(8)}));
        break;
    case EmrEllipse:
    case EmrRectangle:
    case EmrRoundRect: {
        // The box includes its right and bottom edges.
        const Int64 right = Int64(r.S32(16)) + 1;
        const Int64 bottom = Int64(r.S32(20)) + 1;
        const TMetaOp op = Type == EmrEllipse     ? TMetaOp::Ellipse
                           : Type == EmrRectangle ? TMetaOp::Rectangle
                                                  : TMetaOp::RoundRect;
        // The corner size is read for a rounded rectangle only. The records of the other two
        // shapes end at byte 24, just where it would begin.
        Add(Command(op,
                    {r.S32(8),
                     r.S32(12),
                     Integer(std::min<Int64>(right, INT32_MAX)),
                     Integer(std::min<Int64>(bottom, INT32_MAX)),
                     Type == EmrRoundRect ? r.S32(24) : 0,
                     Type == EmrRoundRect ? r.S32(28) : 0}));
        break;
    }
    case EmrSelectObject: {
        const DWORD handle = r.U32(8);
        if ((handle & StockFlag) != 0) {
            // Stock numbers above the last one are ignored. The second argument of 1 tells a stock
            // object from a slot with the same number: 0x80000005 gives 5 and 1, slot 5 gives 5
            // alone.
            if ((handle & ~StockFlag) <= LastStockObject) {
                Add(Command(TMetaOp::Select, {Integer(handle & ~StockFlag), 1}));
            }
        } else if (Slot(handle)) {
            Add(Command(TMetaOp::Select, {Integer(handle)}));
        }
        break;
    }
    case EmrDeleteObject:
        if (Slot(r.U32(8))) {
            // The slot may hold a palette, which has to go from the decoder's own table as well as
            // from the picture's objects.
            Created(r.U32(8));
            Add(Command(TMetaOp::Delete, {Integer(r.U32(8))}));
        }
        break;
    case EmrCreatePen:
        if (Slot(r.U32(8))) {
            Created(r.U32(8));
            // The width is a point in the file; its x at 16 is used and its y at 20 is passed
            // over.
            Add(Command(
                TMetaOp::CreatePen,
                {Integer(r.U32(8)), Integer(r.U32(12)), r.S32(16), Integer(r.U32(24) & 0xFFFFFF)}));
        }
        break;
    case EmrExtCreatePen:
        // handle, the pattern's offsets and sizes, then style, width, brush style and colour
        if (Slot(r.U32(8))) {
            Created(r.U32(8));
            // The low four bits of the style are the line pattern; the bits for pen type, end caps
            // and joins are dropped. A style of 0x10201 thus becomes 1, a dashed pen. The unsigned
            // width is capped to stay positive.
            Add(Command(TMetaOp::CreatePen,
                        {Integer(r.U32(8)),
                         Integer(r.U32(28) & 0xF),
                         Integer(std::min<DWORD>(r.U32(32), INT32_MAX)),
                         Integer(r.U32(40) & 0xFFFFFF)}));
        }
        break;
    case EmrCreateBrushIndirect:
        if (Slot(r.U32(8))) {
            Created(r.U32(8));
            Add(Command(TMetaOp::CreateBrush,
                        {Integer(r.U32(8)),
                         Integer(r.U32(12)),
                         Integer(r.U32(16) & 0xFFFFFF),
                         Integer(r.U32(20))}));
        }
        break;
    case EmrExtCreateFontIndirectW:
        if (Slot(r.U32(8))) {
            Created(r.U32(8));
            // The logical font starts at 12: height, width and escapement, then the weight at 28,
            // since the orientation at 24 is skipped. The four bytes from 32 are italic,
            // underline, strike-out and character set.
            TMetaCommand c = Command(TMetaOp::CreateFont,
                                     {Integer(r.U32(8)),
                                      r.S32(12),
                                      r.S32(16),
                                      r.S32(20),
                                      r.S32(28),
                                      r.U8(32),
                                      r.U8(33),
                                      r.U8(34),
                                      r.U8(35)});
            r.Need(40, 32, 2);
            // The name field is always 32 UTF-16 units, checked as a whole above. The name ends at
            // the first zero, or after all 32 units if there is none.
            for (qsizetype i = 0; i < 32 && r.U16(40 + 2 * i) != 0; ++i) {
                c.Text.append(QChar(r.U16(40 + 2 * i)));
            }
            Add(std::move(c));
        }
        break;
    case EmrExtTextOutA:
    case EmrExtTextOutW:
        Text(r, Type == EmrExtTextOutW);
        break;
    case EmrStretchDIBits:
        // bounds, destination, source, the picture, usage, operation, destination size
        Dib(r,
            64,
            48,
            {r.S32(24),
             r.S32(28),
             r.S32(72),
             r.S32(76),
             r.S32(32),
             r.S32(36),
             r.S32(40),
             r.S32(44),
             Integer(r.U32(68))});
        break;
    case EmrBitBlt:
    case EmrStretchBlt: {
        // bounds, destination, operation, source origin, source transform and colour, usage,
        // the picture, then the source size of a stretch
        const bool stretch = Type == EmrStretchBlt;
        // A plain BitBlt record has no source size, so the destination's is repeated and nothing
        // is stretched. The stretch variant has it at 100 and 104, right behind the four offsets
        // and sizes that start at 84.
        Dib(r,
            80,
            84,
            {r.S32(24),
             r.S32(28),
             r.S32(32),
             r.S32(36),
             r.S32(44),
             r.S32(48),
             stretch ? r.S32(100) : r.S32(32),
             stretch ? r.S32(104) : r.S32(36),
             Integer(r.U32(40))});
        break;
    }
    case EmrPolyBezier:
    case EmrPolyBezierTo:
        Poly(Type, r, false);
        break;
    case EmrPolyBezier16:
    case EmrPolyBezierTo16:
        Poly(Type, r, true);
        break;
    case EmrArc:
        ArcRecord(TMetaOp::Arc, r);
        break;
    case EmrArcTo:
        ArcRecord(TMetaOp::ArcTo, r);
        break;
    case EmrAngleArc:
        AngleArc(r);
        break;
    case EmrPolyDraw:
    case EmrPolyDraw16:
        PolyDraw(r, Type == EmrPolyDraw16);
        break;
    case EmrSetDIBitsToDevice:
        DibToDevice(r);
        break;
    case EmrWidenPath:
        Add(Command(TMetaOp::WidenPath, {}));
        break;
    case EmrChord:
        ArcRecord(TMetaOp::Chord, r);
        break;
    case EmrPie:
        ArcRecord(TMetaOp::Pie, r);
        break;
    case EmrSetArcDirection:
        Add(Command(TMetaOp::ArcDirection, {r.S32(8)}));
        break;
    case EmrBeginPath:
        Add(Command(TMetaOp::BeginPath, {}));
        break;
    case EmrEndPath:
        Add(Command(TMetaOp::EndPath, {}));
        break;
    case EmrAbortPath:
        Add(Command(TMetaOp::AbortPath, {}));
        break;
    case EmrCloseFigure:
        Add(Command(TMetaOp::CloseFigure, {}));
        break;
    case EmrFillPath:
        Add(Command(TMetaOp::FillPath, {}));
        break;
    case EmrStrokePath:
        Add(Command(TMetaOp::StrokePath, {}));
        break;
    case EmrStrokeAndFillPath:
        Add(Command(TMetaOp::StrokeAndFillPath, {}));
        break;
    case EmrSelectClipPath:
        Add(Command(TMetaOp::ClipPath, {r.S32(8)}));
        break;
    case EmrIntersectClipRect:
    case EmrExcludeClipRect:
        // Unlike the boxes of the shapes, this rectangle is passed on as it stands, without adding
        // one to its right and bottom edges.
        Add(Command(Type == EmrIntersectClipRect ? TMetaOp::IntersectClip : TMetaOp::ExcludeClip,
                    {r.S32(8), r.S32(12), r.S32(16), r.S32(20)}));
        break;
    case EmrOffsetClipRgn:
        Add(Command(TMetaOp::OffsetClip, {r.S32(8), r.S32(12)}));
        break;
    case EmrExtSelectClipRgn:
        ClipRegion(r);
        break;
    case EmrSetWorldTransform:
        // This record has no mode field, so the mode for replacing the transform is supplied here;
        // the modifying record brings its own at 32, behind the six floats.
        Transform(r, 4);
        break;
    case EmrModifyWorldTransform:
        Transform(r, r.S32(32));
        break;
    case EmrCreateDibPatternBrushPt:
    case EmrCreateMonoBrush:
        PatternBrush(r, Type == EmrCreateMonoBrush);
        break;
    case EmrCreatePalette:
        // handle, version, count, entries
        if (Slot(r.U32(8))) {
            // The entries stay in the decoder's palettes. The picture gets just a CreateOther,
            // which records that the slot is in use.
            FPalettes.Create(Integer(r.U32(8)), ReadPaletteEntries(r, 16, r.U16(14)));
            Add(Command(TMetaOp::CreateOther, {Integer(r.U32(8))}));
        }
        break;
    case EmrSelectPalette:
        // The default palette is the one stock object handled here. Other stock handles fail the
        // Slot test below, because their top bit puts them far above a 16-bit slot count.
        if (r.U32(8) == (StockFlag | DefaultPaletteObject)) {
            FPalettes.SelectDefault();
        } else if (Slot(r.U32(8))) {
            FPalettes.Select(Integer(r.U32(8)));
        }
        break;
    case EmrSetPaletteEntries:
        // handle, first entry, count, entries
        if (Slot(r.U32(8))) {
            // Changes a palette in place and adds no command. Bitmaps decoded earlier are not
            // touched; later ones see the new entries.
            FPalettes.Set(Integer(r.U32(8)), r.U32(12), ReadPaletteEntries(r, 20, r.U32(16)));
        }
        break;
    default:
        break; // a record that draws nothing here
    }
}

// Converts hundredths of a millimetre to pixels at 96 dpi, with 2540 of them to the inch; adding
// half of that rounds to the nearest pixel. A length of 21000 gives 2017270 / 2540 = 794. The
// absolute value lets a mirrored frame have a positive size.
Integer PixelsOf(Int64 Hundredths)
{
    const Int64 pixels = (std::abs(Hundredths) * 96 + 1270) / 2540;
    if (pixels > EmfMaxPictureSide) {
        InvalidMetafile();
    }
    return Integer(pixels);
}

} // namespace

// Checks the header, works out the frame and size, then walks the records up to the end-of-file
// record. Any structural damage raises an error, so a partly decoded picture is never returned.
TMetaPicture DecodeEnhancedMetafile(const QByteArray &Data)
{
    // A view without a copy; Data has to stay unchanged while the records are decoded.
    const TMetaBytes file(reinterpret_cast<const Byte *>(Data.constData()), Data.size());
    TMetaPicture picture;
    picture.Enhanced = true;
    // At least two records are required, the header and the end-of-file record. Bytes after the
    // stated total are allowed and ignored.
    const qsizetype headerSize = file.U32(4);
    const qsizetype total = file.U32(48);
    const qsizetype records = file.U32(52);
    // The header's file size must be there (a shorter file was cut off) and hold the records
    // the header counts, each at least 8 bytes.
    if (headerSize < EmfHeaderSize || headerSize % 4 != 0 || total > file.Size()
        || headerSize > total || records < 2 || records > total / 8) {
        InvalidMetafile();
    }
    picture.ObjectSlots = file.U16(56);
    picture.DevicePixels = TSize{file.S32(72), file.S32(76)};
    picture.DeviceMillimeters = TSize{file.S32(80), file.S32(84)};
    const TSize &pixels = picture.DevicePixels;
    const TSize &mm = picture.DeviceMillimeters;
    // The millimetres are divisors below, so zero must be refused. The upper limits keep a 32-bit
    // coordinate times the pixel count well inside 64 bits.
    if (pixels.cx <= 0 || pixels.cy <= 0 || mm.cx <= 0 || mm.cy <= 0 || pixels.cx > 1000000
        || pixels.cy > 1000000 || mm.cx > 1000000 || mm.cy > 1000000) {
        InvalidMetafile();
    }
    // The frame, in hundredths of a millimetre with its right and bottom edges included, in
    // pixels of the reference device.
    const Int64 frame[4]
        = {file.S32(24), file.S32(28), Int64(file.S32(32)) + 1, Int64(file.S32(36)) + 1};
    // On a device of 1920 pixels over 480 mm, a coordinate of 10000 gives 10000 * 1920 / 48000 =
    // 400.
    const auto toDevice = [](Int64 Value, Integer Pixels, Integer Millimeters) {
        return Integer(std::clamp<Int64>(
            Value * Pixels / (Int64(Millimeters) * 100), -EmfMaxPictureSide, EmfMaxPictureSide));
    };
    picture.Frame = TRect{toDevice(frame[0], pixels.cx, mm.cx),
                          toDevice(frame[1], pixels.cy, mm.cy),
                          toDevice(frame[2], pixels.cx, mm.cx),
                          toDevice(frame[3], pixels.cy, mm.cy)};
    // The size is taken at 96 dpi and not in device pixels, so it can differ from the extent of
    // Frame: 100 mm is 378 pixels here and 400 on the device of the example above.
    picture.Width = PixelsOf(frame[2] - frame[0]);
    picture.Height = PixelsOf(frame[3] - frame[1]);

    // Created only now, when ObjectSlots is known. The header record was handled above, so the
    // walk begins behind it with one record already counted.
    TEmfDecoder decoder(picture);
    qsizetype at = headerSize;
    qsizetype seen = 1;
    bool ended = false;
    while (!ended && at < total) {
        const DWORD type = file.U32(at);
        const qsizetype size = file.U32(at + 4);
        // A size of at least 8 guarantees progress and a readable type and size; the comparison
        // with total - at keeps the record inside the file. The counter goes up last, once the
        // size has passed. More records than the header states are an error, fewer are accepted.
        if (size < 8 || size % 4 != 0 || size > total - at || ++seen > records) {
            InvalidMetafile();
        }
        // Ends the walk even if bytes remain before total; they are not looked at.
        if (type == EmrEof) {
            ended = true;
        } else {
            // The slice makes offsets count from the record's start, as the format defines them.
            decoder.Record(type, file.Sub(at, size));
        }
        at += size;
    }
    // Running out of bytes without an end-of-file record means that the file is incomplete, even
    // if each record was well formed.
    if (!ended) {
        InvalidMetafile();
    }
    return picture;
}

} // namespace graphics_internal
