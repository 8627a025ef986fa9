#pragma once

// The data behind the drawing-object handles and the registry that tells live handles from
// stale ones. Only the painting layer includes this header.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/pixel_buffer.h"

#include <QRegion>

#include <memory>
#include <vector>

namespace gdi_internal {

class TFontEngine;

class TPenObject final : public TGdiPen
{
public:
    UINT Style = PS_SOLID; // full style: kind, caps, joins, type
    Integer Width = 1;
    COLORREF Color = 0;
    bool UsesDcColor = false; // the stock DC pen takes the device context's pen colour
    UINT Kind() const { return Style & PS_STYLE_MASK; }
};

class TBrushObject final : public TGdiBrush
{
public:
    UINT Style = BS_SOLID;
    COLORREF Color = 0;
    Integer Hatch = 0;
    bool UsesDcColor = false; // the stock DC brush takes the device context's brush colour
    /// A private copy of the pattern bitmap (the caller may delete its bitmap afterwards).
    std::shared_ptr<const TPixelBuffer> Pattern;
    HBITMAP PatternSource = nullptr; // reported by GetObject, never dereferenced
};

class TFontObject final : public TGdiFont
{
public:
    explicit TFontObject(const LOGFONT &log);
    ~TFontObject() override;
    LOGFONT Log;
    /// The font engine behind this logical font, made on first use (needs a GUI application).
    TFontEngine *Engine() const;

private:
    mutable std::unique_ptr<TFontEngine> FEngine;
};

class TBitmapObject final : public TGdiBitmap
{
public:
    TPixelBuffer Pixels;
    bool IsDibSection = false;
    /// The memory device context this bitmap is selected into (also through saved states).
    TDeviceContext *OwnerDc = nullptr;
};

class TRegionObject final : public TGdiRegion
{
public:
    QRegion Region;
};

class TPaletteObject final : public TGdiPalette
{
public:
    std::vector<PALETTEENTRY> Entries;
};

/// Stores a new object and returns its handle.
HGDIOBJ RegisterObject(std::unique_ptr<TGdiObject> object, DWORD type, bool stock = false);
bool IsLiveObject(HGDIOBJ handle);
bool IsStockObject(HGDIOBJ handle);
DWORD ObjectTypeOf(HGDIOBJ handle);
/// Counts a selection into a device context (or a saved state); selected objects cannot be
/// deleted.
void AddObjectUse(HGDIOBJ handle);
void ReleaseObjectUse(HGDIOBJ handle);
Integer ObjectUses(HGDIOBJ handle);
/// Removes a live, unused, non-stock object; false otherwise.
bool DestroyObject(HGDIOBJ handle);
/// Deletes the object now, or as soon as the last context releases it (objects of the
/// framework's pens, brushes, fonts and bitmaps go this way, so a change never leaks a handle
/// that someone still has selected).
void DeleteObjectWhenUnused(HGDIOBJ handle);

TPenObject *AsPen(HGDIOBJ handle);
TBrushObject *AsBrush(HGDIOBJ handle);
TFontObject *AsFont(HGDIOBJ handle);
TBitmapObject *AsBitmap(HGDIOBJ handle);
TRegionObject *AsRegion(HGDIOBJ handle);
TPaletteObject *AsPalette(HGDIOBJ handle);

/// A new bitmap with a copy of another one's pixels, format and kind (null for an invalid one).
HBITMAP DuplicateBitmap(HBITMAP source);
/// The one-pixel monochrome bitmap every new memory device context starts with.
HBITMAP DefaultBitmap();
/// Creates a bitmap object around new pixels; null when the format is refused.
HBITMAP NewBitmap(Integer width,
                  Integer height,
                  Integer bitCount,
                  bool topDown,
                  bool dibSection,
                  const RGBQUAD *colors = nullptr,
                  Integer colorCount = 0,
                  const DWORD *masks = nullptr);

} // namespace gdi_internal
