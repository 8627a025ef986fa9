#pragma once

// Metafiles read into a list of drawing commands. Both file formats (the 16-bit records, with or
// without the placeable header, and the enhanced 32-bit records) are decoded into the same
// commands, so that drawing knows nothing of either layout. Every size, count and offset is
// checked against the bytes that are there and against the limits below while decoding; a
// damaged file raises EInvalidGraphic ("Metafile is not valid") and records of kinds that are
// not drawn are skipped.

#include "platform/win/gdi/gdi_types.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace graphics_internal {

inline constexpr Integer MetafileMaxBytes = 32 * 1024 * 1024;
inline constexpr Integer MetafileMaxCommands = 1 << 20;
inline constexpr Integer MetafileMaxObjects = 65535;
inline constexpr Integer MetafileMaxDibSide = 8192;
inline constexpr Integer MetafileMaxDibPixels = 16 * 1024 * 1024;
inline constexpr Integer MetafileMaxRegionRects = 65536;

enum class TMetaOp : Byte {
    MoveTo,       // x, y
    LineTo,       // x, y
    Polyline,     // Points
    Polygon,      // Points
    PolyPolygon,  // Points, Counts
    Rectangle,    // left, top, right, bottom
    Ellipse,      // left, top, right, bottom
    RoundRect,    // left, top, right, bottom, corner width, corner height
    Text,         // x, y, options, rect left, top, right, bottom; Text, Advances
    StretchDib,   // x, y, width, height, source x, y, width, height, raster operation; Dib
    TextColor,    // colour
    BkColor,      // colour
    BkMode,       // mode
    PolyFillMode, // mode
    TextAlign,    // alignment
    Rop2,         // mix mode
    CreatePen,    // slot, style, width, colour
    CreateBrush,  // slot, style, colour, hatch
    CreateFont, // slot, height, width, escapement, weight, italic, underline, strike out, charset; Text
    CreateOther, // slot (an object of a kind that is not drawn: selecting it changes nothing)
    Select,      // slot, or stock object index with the second argument 1
    Delete,      // slot
    SaveDC,
    RestoreDC,    // relative (negative) or absolute level
    WindowOrg,    // x, y
    WindowExt,    // width, height
    ViewportOrg,  // x, y
    ViewportExt,  // width, height
    MapMode,      // mode
    Arc,          // left, top, right, bottom, start x, y, end x, y (the curve alone)
    ArcTo,        // as Arc, joined by a line to the current position, which moves to its end
    Chord,        // as Arc, closed by a straight line and filled
    Pie,          // as Arc, closed through the centre and filled
    ArcDirection, // 2 for clockwise, counterclockwise otherwise
    PolyBezier,   // Points (start, then two controls and an end per curve); 1 from the current
                  // position on (no start point given)
    BeginPath,
    EndPath,
    AbortPath,
    CloseFigure,
    FillPath,
    StrokePath,
    StrokeAndFillPath,
    ClipPath,       // region mode
    IntersectClip,  // left, top, right, bottom
    ExcludeClip,    // left, top, right, bottom
    ClipRegion,     // region mode, 1 with a region in Rects, 1 when they are in reference pixels of
                    // an enhanced picture rather than its own units
    OffsetClip,     // dx, dy
    WorldTransform, // mode (1 identity, 2 Transform first, 3 Transform after, 4 set); Transform
    CreatePatternBrush, // slot, 1 for a two-colour pattern in the text and background colours; Dib
    PatBlt,             // x, y, width, height, raster operation (one that takes no source)
    AngleArc,  // centre x, y, radius; start and sweep angles in degrees in Transform[0] and [1];
               // joined by a line to the current position, which moves to its end
    PolyDraw,  // Points, each with its kind in Counts (PT_MOVETO, PT_LINETO, PT_BEZIERTO, with
               // PT_CLOSEFIGURE), from the current position on
    WidenPath, // the path becomes the outline of what stroking it with the pen paints
};

// The kinds of the points of a mixed line-and-curve list.
inline constexpr Integer PT_CLOSEFIGURE = 0x01;
inline constexpr Integer PT_LINETO = 0x02;
inline constexpr Integer PT_BEZIERTO = 0x04;
inline constexpr Integer PT_MOVETO = 0x06;

struct TMetaDib
{
    BITMAPINFO Info;
    QByteArray Bits;
};

struct TMetaCommand
{
    TMetaOp Op = TMetaOp::SaveDC;
    std::array<Integer, 9> Args{};
    std::vector<TPoint> Points;
    std::vector<Integer> Counts;
    QString Text;
    std::vector<Integer> Advances;
    TMetaDib Dib;
    std::vector<TRect> Rects;
    /// x' = [0] x + [2] y + [4], y' = [1] x + [3] y + [5]
    std::array<double, 6> Transform{1, 0, 0, 1, 0, 0};
};

struct TMetaPicture
{
    bool Enhanced = false;
    /// The picture's area in its first coordinate space: the placeable header's box, the first
    /// window the records set, or the enhanced header's frame in reference pixels.
    TRect Frame;
    /// Reference device of an enhanced metafile (pixels and millimetres), for fixed map modes.
    TSize DevicePixels;
    TSize DeviceMillimeters;
    /// The size at 96 pixels per inch.
    Integer Width = 0;
    Integer Height = 0;
    Integer ObjectSlots = 0;
    std::vector<TMetaCommand> Commands;
};

/// Decodes a whole file; raises EInvalidGraphic for a damaged one.
TMetaPicture DecodeMetafile(const QByteArray &Data);
TMetaPicture DecodeWindowsMetafile(const QByteArray &Data);
TMetaPicture DecodeEnhancedMetafile(const QByteArray &Data);

/// Plays the commands onto the device context, scaling the picture's frame into Rect. The
/// context's state is the same afterwards.
void PlayMetafile(HDC Dc, const TMetaPicture &Picture, const TRect &Rect);

/// Bounds-checked little-endian reading of one record; a read past its end raises the invalid
/// metafile error.
class TMetaBytes
{
public:
    TMetaBytes(const Byte *Data, qsizetype Size)
        : FData(Data)
        , FSize(Size)
    {}
    qsizetype Size() const { return FSize; }
    Word U16(qsizetype Offset) const;
    Integer S16(qsizetype Offset) const { return std::int16_t(U16(Offset)); }
    DWORD U32(qsizetype Offset) const;
    Byte U8(qsizetype Offset) const
    {
        Need(Offset, 1, 1);
        return FData[Offset];
    }
    Integer S32(qsizetype Offset) const { return Integer(U32(Offset)); }
    /// Checks that Count items of ItemSize bytes fit from Offset on.
    void Need(qsizetype Offset, qsizetype Count, qsizetype ItemSize) const;
    const Byte *At(qsizetype Offset) const { return FData + Offset; }
    TMetaBytes Sub(qsizetype Offset, qsizetype Size) const;

private:
    const Byte *FData;
    qsizetype FSize;
};

[[noreturn]] void InvalidMetafile();

/// Checks a device-independent bitmap (header and colour table in Info, the rows in Bits, or
/// after the table in Info when Bits is null) and copies it. With a palette, the colour table
/// holds 16-bit indexes into it, and the copy gets the colours they index.
TMetaDib ReadMetaDib(const TMetaBytes &Info,
                     const TMetaBytes *Bits,
                     const std::vector<COLORREF> *Palette = nullptr);

/// A bitmap for drawing: the device context paints a one-bit source in its text and background
/// colours, so a one-bit bitmap, whose colours are its table's, becomes a four-bit one.
TMetaDib DrawnDib(TMetaDib Dib);

/// The logical palettes a picture creates, kept while decoding so that bitmaps and brushes
/// whose colour tables index the selected palette get their colours. Slots are those of the
/// picture's object table; without a palette selected the default one of 20 colours counts.
class TMetaPalettes
{
public:
    void Create(Integer Slot, std::vector<COLORREF> Entries);
    /// Forgets the palette in the slot (a deleted object, or the slot taken by another kind).
    void Forget(Integer Slot);
    /// Selects the slot's palette; false when the slot holds none.
    bool Select(Integer Slot);
    void SelectDefault() { FSelected = -1; }
    /// Replaces entries from First on in the slot's palette (the selected one for -1).
    void Set(Integer Slot, qsizetype First, const std::vector<COLORREF> &Entries);
    const std::vector<COLORREF> &Selected() const;

private:
    std::map<Integer, std::vector<COLORREF>> FPalettes;
    Integer FSelected = -1;
};

/// Count palette entries of four bytes (red, green, blue, flags) from Offset on.
std::vector<COLORREF>
ReadPaletteEntries(const TMetaBytes &Bytes, qsizetype Offset, qsizetype Count);

/// A region's rectangles: Count rectangles of four 32-bit edges from Offset on, or the
/// 16-bit region object's scans of left and right edge pairs.
std::vector<TRect> ReadRegionRects(const TMetaBytes &Bytes, qsizetype Offset, qsizetype Count);
std::vector<TRect> ReadScanRegion(const TMetaBytes &Bytes);
/// Counts commands against the limit as they are added.
void AddCommand(TMetaPicture &Picture, TMetaCommand &&Command);

} // namespace graphics_internal
