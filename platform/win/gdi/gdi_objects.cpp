#include "platform/win/gdi/gdi_objects.h"

#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/object_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

using namespace gdi_internal;

namespace {

// Wider pens than any surface draw the same as this one.
constexpr Integer MaxPenWidth = 1 << 16;

HPEN NewPen(UINT style, Integer width, COLORREF color, bool dcColor = false, bool stock = false)
{
    auto pen = std::make_unique<TPenObject>();
    pen->Style = style;
    pen->Width = std::clamp<Integer>(width, 0, MaxPenWidth);
    pen->Color = color & 0x00FFFFFF;
    pen->UsesDcColor = dcColor;
    return static_cast<HPEN>(RegisterObject(std::move(pen), OBJ_PEN, stock));
}

HBRUSH NewBrush(UINT style, COLORREF color, Integer hatch, bool dcColor = false, bool stock = false)
{
    auto brush = std::make_unique<TBrushObject>();
    brush->Style = style;
    brush->Color = color & 0x00FFFFFF;
    brush->Hatch = hatch;
    brush->UsesDcColor = dcColor;
    return static_cast<HBRUSH>(RegisterObject(std::move(brush), OBJ_BRUSH, stock));
}

HFONT NewFont(const LOGFONT &log, bool stock = false)
{
    return static_cast<HFONT>(RegisterObject(std::make_unique<TFontObject>(log), OBJ_FONT, stock));
}

LOGFONT StockLogFont(const char16_t *face, Integer height, Integer weight, Byte pitch)
{
    LOGFONT log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitch;
    log.lfCharSet = ANSI_CHARSET;
    SetLogFontFaceName(log, QString::fromUtf16(face));
    return log;
}

HGDIOBJ MakeStockObject(Integer index)
{
    switch (index) {
    case WHITE_BRUSH:
        return NewBrush(BS_SOLID, 0xFFFFFF, 0, false, true);
    case LTGRAY_BRUSH:
        return NewBrush(BS_SOLID, 0xC0C0C0, 0, false, true);
    case GRAY_BRUSH:
        return NewBrush(BS_SOLID, 0x808080, 0, false, true);
    case DKGRAY_BRUSH:
        return NewBrush(BS_SOLID, 0x404040, 0, false, true);
    case BLACK_BRUSH:
        return NewBrush(BS_SOLID, 0x000000, 0, false, true);
    case NULL_BRUSH:
        return NewBrush(BS_NULL, 0, 0, false, true);
    case WHITE_PEN:
        return NewPen(PS_SOLID, 0, 0xFFFFFF, false, true);
    case BLACK_PEN:
        return NewPen(PS_SOLID, 0, 0x000000, false, true);
    case NULL_PEN:
        return NewPen(PS_NULL, 0, 0, false, true);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return NewFont(StockLogFont(u"Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN), true);
    case ANSI_VAR_FONT:
        return NewFont(StockLogFont(u"MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS),
                       true);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return NewFont(StockLogFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS), true);
    case DEFAULT_GUI_FONT:
        return NewFont(StockLogFont(u"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS),
                       true);
    case DEFAULT_PALETTE: {
        auto palette = std::make_unique<TPaletteObject>();
        for (const RGBQUAD &q : TPixelBuffer::DefaultColorTable(4)) {
            palette->Entries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
        }
        return RegisterObject(std::move(palette), OBJ_PAL, true);
    }
    case DC_BRUSH:
        return NewBrush(BS_SOLID, 0xFFFFFF, 0, true, true);
    case DC_PEN:
        return NewPen(PS_SOLID, 0, 0, true, true);
    default:
        return nullptr;
    }
}

// Copies rows of 16-bit-aligned device-dependent bits into a buffer (top-down).
void LoadWordAlignedRows(TPixelBuffer &pixels, const void *bits)
{
    const Integer rowBytes = ((pixels.Width() * pixels.BitCount() + 15) / 16) * 2;
    const Byte *src = static_cast<const Byte *>(bits);
    for (Integer y = 0; y < pixels.Height(); ++y) {
        std::memcpy(
            pixels.Row(y), src + std::size_t(y) * std::size_t(rowBytes), std::size_t(rowBytes));
    }
}

} // namespace

void SetLogFontFaceName(LOGFONT &font, const QString &name)
{
    font.lfFaceName.fill(0);
    const qsizetype n = std::min<qsizetype>(name.size(), LF_FACESIZE - 1);
    for (qsizetype i = 0; i < n; ++i) {
        font.lfFaceName[std::size_t(i)] = name[i].unicode();
    }
}

QString GetLogFontFaceName(const LOGFONT &font)
{
    qsizetype n = 0;
    while (n < LF_FACESIZE && font.lfFaceName[std::size_t(n)] != 0) {
        ++n;
    }
    return QString::fromUtf16(font.lfFaceName.data(), n);
}

HPEN CreatePen(Integer style, Integer width, COLORREF color)
{
    const UINT kind = UINT(style) & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) {
        return nullptr;
    }
    // Wide pens are solid: dashes apply to one-pixel pens only.
    const UINT effective = width > 1 && kind != PS_NULL && kind != PS_INSIDEFRAME ? PS_SOLID : kind;
    return NewPen(effective, width, color);
}

HPEN CreatePenIndirect(const LOGPEN *pen)
{
    return pen == nullptr ? nullptr
                          : CreatePen(Integer(pen->lopnStyle), pen->lopnWidth.X, pen->lopnColor);
}

HPEN ExtCreatePen(
    DWORD style, DWORD width, const LOGBRUSH *brush, DWORD styleCount, const DWORD *styles)
{
    (void)styles;
    if (brush == nullptr || styleCount != 0 || (style & PS_STYLE_MASK) == PS_USERSTYLE
        || width > DWORD(MaxPenWidth)) {
        return nullptr;
    }
    const UINT kind = style & PS_STYLE_MASK;
    if (kind > PS_ALTERNATE) {
        return nullptr;
    }
    const bool cosmetic = (style & PS_TYPE_MASK) == PS_COSMETIC;
    if (cosmetic && width != 1) {
        return nullptr;
    }
    if (kind == PS_ALTERNATE && !cosmetic) {
        return nullptr;
    }
    return NewPen(style, Integer(width), brush->lbStyle == BS_NULL ? 0 : brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return NewBrush(BS_SOLID, color, 0);
}

HBRUSH CreateHatchBrush(Integer hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    return NewBrush(BS_HATCHED, color, hatch);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    const TBitmapObject *source = AsBitmap(bitmap);
    if (source == nullptr || source->Pixels.Width() == 0 || source->Pixels.Height() == 0) {
        return nullptr;
    }
    HBRUSH handle = NewBrush(BS_PATTERN, 0, 0);
    auto *brush = AsBrush(handle);
    brush->Pattern = std::make_shared<const TPixelBuffer>(source->Pixels);
    brush->PatternSource = bitmap;
    return handle;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH *brush)
{
    if (brush == nullptr) {
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        return NewBrush(BS_NULL, 0, 0);
    case BS_HATCHED:
        return CreateHatchBrush(Integer(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    case BS_DIBPATTERNPT:
        return CreateDIBPatternBrushPt(reinterpret_cast<const void *>(brush->lbHatch),
                                       brush->lbColor);
    default:
        return nullptr;
    }
}

HBRUSH CreateDIBPatternBrushPt(const void *packedDib, UINT usage)
{
    if (packedDib == nullptr) {
        return nullptr;
    }
    const auto *info = static_cast<const BITMAPINFO *>(packedDib);
    auto pixels = std::make_shared<TPixelBuffer>();
    if (!BufferForDibInfo(info, usage, *pixels)) {
        return nullptr;
    }
    const Integer colors = DibColorCount(info->bmiHeader);
    const Integer tableBytes = info->bmiHeader.biCompression == BI_BITFIELDS ? 12 : colors * 4;
    const Byte *bits = static_cast<const Byte *>(packedDib) + info->bmiHeader.biSize + tableBytes;
    LoadDibBits(*pixels, bits);
    HBRUSH handle = NewBrush(BS_DIBPATTERNPT, 0, 0);
    AsBrush(handle)->Pattern = std::move(pixels);
    return handle;
}

HFONT CreateFontIndirect(const LOGFONT *font)
{
    return font == nullptr ? nullptr : NewFont(*font);
}

HFONT CreateFont(Integer height,
                 Integer width,
                 Integer escapement,
                 Integer orientation,
                 Integer weight,
                 DWORD italic,
                 DWORD underline,
                 DWORD strikeOut,
                 DWORD charSet,
                 DWORD outPrecision,
                 DWORD clipPrecision,
                 DWORD quality,
                 DWORD pitchAndFamily,
                 const QString &faceName)
{
    LOGFONT log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = Byte(italic != 0);
    log.lfUnderline = Byte(underline != 0);
    log.lfStrikeOut = Byte(strikeOut != 0);
    log.lfCharSet = Byte(charSet);
    log.lfOutPrecision = Byte(outPrecision);
    log.lfClipPrecision = Byte(clipPrecision);
    log.lfQuality = Byte(quality);
    log.lfPitchAndFamily = Byte(pitchAndFamily);
    SetLogFontFaceName(log, faceName);
    return NewFont(log);
}

HBITMAP CreateBitmap(Integer width, Integer height, UINT planes, UINT bitCount, const void *bits)
{
    if (width == 0 || height == 0) {
        return DefaultBitmap();
    }
    const UINT depth = planes * bitCount;
    if (width < 0 || height < 0
        || (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)) {
        return nullptr;
    }
    HBITMAP handle = NewBitmap(width, height, Integer(depth), true, false);
    if (handle != nullptr && bits != nullptr) {
        LoadWordAlignedRows(AsBitmap(handle)->Pixels, bits);
    }
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC dc, Integer width, Integer height)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || width < 0 || height < 0) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        return DefaultBitmap();
    }
    if (context->Kind() == TDeviceContext::TKind::Memory) {
        const TBitmapObject *selected = AsBitmap(context->State().Bitmap);
        if (selected != nullptr && selected->Pixels.BitCount() != 32) {
            const TPixelBuffer &p = selected->Pixels;
            return NewBitmap(width,
                             height,
                             p.BitCount(),
                             true,
                             false,
                             p.ColorTable().data(),
                             Integer(p.ColorTable().size()),
                             p.Masks().data());
        }
    }
    return NewBitmap(width, height, 32, true, false);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO *info, UINT usage, void **bits)
{
    (void)dc;
    if (bits != nullptr) {
        *bits = nullptr;
    }
    auto bitmap = std::make_unique<TBitmapObject>();
    if (!BufferForDibInfo(info, usage, bitmap->Pixels)) {
        return nullptr;
    }
    bitmap->IsDibSection = true;
    if (bits != nullptr) {
        *bits = bitmap->Pixels.Bits();
    }
    return static_cast<HBITMAP>(RegisterObject(std::move(bitmap), OBJ_BITMAP));
}

HBITMAP CreateDIBitmap(HDC dc,
                       const BITMAPINFOHEADER *header,
                       DWORD init,
                       const void *bits,
                       const BITMAPINFO *info,
                       UINT usage)
{
    if (header == nullptr) {
        return nullptr;
    }
    const Integer height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP handle = CreateCompatibleBitmap(dc, header->biWidth, height);
    if (handle != nullptr && (init & CBM_INIT) != 0 && bits != nullptr && info != nullptr) {
        SetDIBits(dc, handle, 0, UINT(height), bits, info, usage);
    }
    return handle;
}

HPALETTE CreatePalette(const PALETTEENTRY *entries, Integer count)
{
    if (entries == nullptr || count <= 0 || count > 256) {
        return nullptr;
    }
    auto palette = std::make_unique<TPaletteObject>();
    palette->Entries.assign(entries, entries + count);
    return static_cast<HPALETTE>(RegisterObject(std::move(palette), OBJ_PAL));
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (IsStockObject(object)) {
        return 1;
    }
    return DestroyObject(object) ? 1 : 0;
}

HGDIOBJ GetStockObject(Integer index)
{
    static HGDIOBJ stock[DC_PEN + 1] = {};
    if (index < 0 || index > DC_PEN || index == 9) {
        return nullptr;
    }
    if (stock[index] == nullptr) {
        stock[index] = MakeStockObject(index);
    }
    return stock[index];
}

DWORD GetObjectType(HGDIOBJ object)
{
    return ObjectTypeOf(object);
}

Integer GetObject(HPEN pen, LOGPEN *out)
{
    const TPenObject *p = AsPen(pen);
    if (p == nullptr || out == nullptr) {
        return 0;
    }
    out->lopnStyle = p->Style;
    out->lopnWidth = TPoint{p->Width, 0};
    out->lopnColor = p->Color;
    return Integer(sizeof(LOGPEN));
}

Integer GetObject(HBRUSH brush, LOGBRUSH *out)
{
    const TBrushObject *b = AsBrush(brush);
    if (b == nullptr || out == nullptr) {
        return 0;
    }
    out->lbStyle = b->Style;
    out->lbColor = b->Color;
    out->lbHatch = b->Style == BS_HATCHED ? std::uintptr_t(b->Hatch)
                                          : reinterpret_cast<std::uintptr_t>(b->PatternSource);
    return Integer(sizeof(LOGBRUSH));
}

Integer GetObject(HFONT font, LOGFONT *out)
{
    const TFontObject *f = AsFont(font);
    if (f == nullptr || out == nullptr) {
        return 0;
    }
    *out = f->Log;
    return Integer(sizeof(LOGFONT));
}

Integer GetObject(HBITMAP bitmap, BITMAP *out)
{
    TBitmapObject *b = AsBitmap(bitmap);
    if (b == nullptr || out == nullptr) {
        return 0;
    }
    const TPixelBuffer &p = b->Pixels;
    out->bmType = 0;
    out->bmWidth = p.Width();
    out->bmHeight = p.Height();
    out->bmWidthBytes = b->IsDibSection ? p.Stride() : ((p.Width() * p.BitCount() + 15) / 16) * 2;
    out->bmPlanes = 1;
    out->bmBitsPixel = Word(p.BitCount());
    out->bmBits = b->IsDibSection ? b->Pixels.Bits() : nullptr;
    return Integer(sizeof(BITMAP));
}

Integer GetObject(HBITMAP bitmap, DIBSECTION *out)
{
    TBitmapObject *b = AsBitmap(bitmap);
    if (b == nullptr || out == nullptr || GetObject(bitmap, &out->dsBm) == 0) {
        return 0;
    }
    if (!b->IsDibSection) {
        return Integer(sizeof(BITMAP));
    }
    const TPixelBuffer &p = b->Pixels;
    out->dsBmih = BITMAPINFOHEADER{};
    out->dsBmih.biWidth = p.Width();
    out->dsBmih.biHeight = p.TopDown() ? -p.Height() : p.Height();
    out->dsBmih.biBitCount = Word(p.BitCount());
    out->dsBmih.biCompression
        = (p.BitCount() == 16 || (p.BitCount() == 32 && !p.IsRaw32())) ? BI_BITFIELDS : BI_RGB;
    out->dsBmih.biSizeImage = DWORD(p.SizeBytes());
    out->dsBmih.biClrUsed = p.IsIndexed() ? DWORD(p.ColorTable().size()) : 0;
    out->dsBitfields = {p.Masks()[0], p.Masks()[1], p.Masks()[2]};
    return Integer(sizeof(DIBSECTION));
}

Integer GetObject(HPALETTE palette, Word *entryCount)
{
    const TPaletteObject *p = AsPalette(palette);
    if (p == nullptr || entryCount == nullptr) {
        return 0;
    }
    *entryCount = Word(p->Entries.size());
    return Integer(sizeof(Word));
}
