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
#include <vector>

namespace graphics_internal {

inline constexpr Integer MetafileMaxBytes = 32 * 1024 * 1024;
inline constexpr Integer MetafileMaxCommands = 1 << 20;
inline constexpr Integer MetafileMaxObjects = 65535;
inline constexpr Integer MetafileMaxDibSide = 8192;
inline constexpr Integer MetafileMaxDibPixels = 16 * 1024 * 1024;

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
    RestoreDC,   // relative (negative) or absolute level
    WindowOrg,   // x, y
    WindowExt,   // width, height
    ViewportOrg, // x, y
    ViewportExt, // width, height
    MapMode,     // mode
};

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
/// after the table in Info when Bits is null) and copies it.
TMetaDib ReadMetaDib(const TMetaBytes &Info, const TMetaBytes *Bits);
/// Counts commands against the limit as they are added.
void AddCommand(TMetaPicture &Picture, TMetaCommand &&Command);

} // namespace graphics_internal
