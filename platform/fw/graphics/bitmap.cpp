#include "platform/fw/graphics/bitmap.h"

#include "platform/fw/graphics/internal/bmp_codec.h"
#include "platform/fw/streams.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi.h"

#include <cstring>

namespace {

// The pixels of a bitmap the framework made or accepted (its handles are always valid).
TPixelBuffer &PixelsOf(HBITMAP bitmap)
{
    return *framework_bridge::BitmapPixels(bitmap);
}

} // namespace

/// The bitmap's canvas: a memory context with the bitmap selected, made when first drawn on.
class TBitmapCanvas : public TCanvas
{
    FW_CLASS(TBitmapCanvas, TCanvas)

public:
    explicit TBitmapCanvas(TBitmap *Bitmap)
        : FBitmap(Bitmap)
    {}
    ~TBitmapCanvas() override { FreeContext(); }

    void FreeContext()
    {
        if (FDc != nullptr) {
            HDC dc = FDc;
            FDc = nullptr;
            SetHandle(nullptr);
            DeleteDC(dc);
        }
    }

protected:
    void CreateHandle() override
    {
        FreeContext();
        FDc = CreateCompatibleDC(nullptr);
        if (HBITMAP bitmap = FBitmap->Handle()) {
            SelectObject(FDc, bitmap);
        }
        SetHandle(FDc);
    }

private:
    TBitmap *FBitmap;
    HDC FDc = nullptr;
};

TPixelFormat PixelFormatOfBits(Integer BitCount, bool SixBitGreen)
{
    switch (BitCount) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        return SixBitGreen ? pf16bit : pf15bit;
    case 24:
        return pf24bit;
    case 32:
        return pf32bit;
    default:
        return pfCustom;
    }
}

Integer BitsOfPixelFormat(TPixelFormat Format)
{
    static constexpr Integer Bits[] = {32, 1, 4, 8, 16, 16, 24, 32, 0};
    return Bits[std::size_t(Format)];
}

namespace {

// The pixel format a platform bitmap has.
TPixelFormat FormatOf(const TPixelBuffer &pixels, bool dib)
{
    if (!dib) {
        return pixels.BitCount() == 1 ? pf1bit : pfDevice;
    }
    if (pixels.BitCount() == 16) {
        const auto &m = pixels.Masks();
        if (m[0] == 0xF800 && m[1] == 0x07E0 && m[2] == 0x001F) {
            return pf16bit;
        }
        return m[0] == 0x7C00 && m[1] == 0x03E0 && m[2] == 0x001F ? pf15bit : pfCustom;
    }
    if (pixels.BitCount() == 32 && !pixels.IsRaw32()) {
        return pfCustom;
    }
    return PixelFormatOfBits(pixels.BitCount());
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer AWidth, Integer AHeight, TPixelFormat AFormat)
{
    SetPixelFormat(AFormat);
    SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap()
{
    FCanvas.reset();
    FreeMask();
    if (FHandle != nullptr) {
        framework_bridge::DeleteObjectWhenUnused(FHandle);
    }
}

void TBitmap::FreeContext()
{
    if (FCanvas) {
        FCanvas->FreeContext();
    }
}

void TBitmap::FreeMask()
{
    if (FMaskHandle != nullptr) {
        framework_bridge::DeleteObjectWhenUnused(FMaskHandle);
        FMaskHandle = nullptr;
    }
}

void TBitmap::Changed(TObject *Sender)
{
    FreeMask();
    inherited::Changed(Sender);
}

void TBitmap::Replace(
    HBITMAP Handle, Integer AWidth, Integer AHeight, TPixelFormat Format, TBitmapHandleType Type)
{
    FreeContext();
    FreeMask();
    if (FHandle != nullptr && FHandle != Handle) {
        framework_bridge::DeleteObjectWhenUnused(FHandle);
    }
    FHandle = Handle;
    FWidth = AWidth;
    FHeight = AHeight;
    FPixelFormat = Format;
    FHandleType = Type;
    Changed(this);
}

HBITMAP TBitmap::MakeHandle(Integer AWidth,
                            Integer AHeight,
                            TPixelFormat Format,
                            TBitmapHandleType Type) const
{
    if (AWidth <= 0 || AHeight <= 0) {
        return nullptr;
    }
    if (Type == bmDDB) {
        return CreateBitmap(AWidth, AHeight, 1, Format == pf1bit ? 1 : 32, nullptr);
    }
    BITMAPINFO info;
    info.bmiHeader.biWidth = AWidth;
    info.bmiHeader.biHeight = AHeight;
    info.bmiHeader.biBitCount = Word(BitsOfPixelFormat(Format));
    if (Format == pf16bit) {
        info.bmiHeader.biCompression = BI_BITFIELDS;
        info.bmiColors[0] = QuadFromDword(0xF800);
        info.bmiColors[1] = QuadFromDword(0x07E0);
        info.bmiColors[2] = QuadFromDword(0x001F);
    }
    const std::vector<RGBQUAD> table = TPixelBuffer::DefaultColorTable(info.bmiHeader.biBitCount);
    std::copy(table.begin(), table.end(), info.bmiColors.begin());
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr);
}

void TBitmap::Convert(Integer AWidth, Integer AHeight, TPixelFormat Format, TBitmapHandleType Type)
{
    HBITMAP made = MakeHandle(AWidth, AHeight, Format, Type);
    if (AWidth > 0 && AHeight > 0 && made == nullptr) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidImageSize));
    }
    if (made != nullptr && FHandle != nullptr) {
        FreeContext();
        const TPixelBuffer &from = PixelsOf(FHandle);
        TPixelBuffer &to = PixelsOf(made);
        // A size change of an indexed picture keeps its colour table.
        if (Format == FPixelFormat && from.IsIndexed()) {
            to.SetColorTable(0, Integer(from.ColorTable().size()), from.ColorTable().data());
        }
        const Integer w = std::min(AWidth, FWidth);
        const Integer h = std::min(AHeight, FHeight);
        for (Integer y = 0; y < h; ++y) {
            for (Integer x = 0; x < w; ++x) {
                to.PutNative(x, y, framework_bridge::ConvertNative(from, from.GetNative(x, y), to));
            }
        }
    }
    Replace(made, AWidth, AHeight, Format, Type);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight)
{
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    Convert(AWidth, AHeight, FPixelFormat, FHandleType);
}

HBITMAP TBitmap::Handle()
{
    return FHandle;
}

void TBitmap::SetHandle(HBITMAP Value)
{
    if (Value == FHandle) {
        return;
    }
    const TPixelBuffer *pixels = framework_bridge::BitmapPixels(Value);
    if (Value != nullptr && pixels == nullptr) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidBitmap));
    }
    if (pixels == nullptr) {
        Replace(nullptr, 0, 0, FPixelFormat, FHandleType);
        return;
    }
    const bool dib = framework_bridge::IsDibSection(Value);
    Replace(Value, pixels->Width(), pixels->Height(), FormatOf(*pixels, dib), dib ? bmDIB : bmDDB);
}

HBITMAP TBitmap::ReleaseHandle()
{
    FreeContext();
    FreeMask();
    HBITMAP handle = FHandle;
    FHandle = nullptr;
    FWidth = 0;
    FHeight = 0;
    Changed(this);
    return handle;
}

void TBitmap::SetHandleType(TBitmapHandleType Value)
{
    if (Value == FHandleType) {
        return;
    }
    TPixelFormat format = FPixelFormat;
    if (Value == bmDIB && format == pfDevice) {
        format = pf32bit;
    } else if (Value == bmDDB && format != pf1bit) {
        format = pfDevice;
    }
    Convert(FWidth, FHeight, format, Value);
}

TCanvas *TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas.reset(new TBitmapCanvas(this));
        FCanvas->OnChange = TNotifyEvent(this, &TBitmap::Changed);
    }
    return FCanvas.get();
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == pfCustom) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidPixelFormat));
    }
    if (Value == FPixelFormat) {
        return;
    }
    const TBitmapHandleType type = Value == pfDevice ? bmDDB : bmDIB;
    if (Empty()) {
        FPixelFormat = Value;
        FHandleType = type;
        Changed(this);
        return;
    }
    Convert(FWidth, FHeight, Value, type);
}

void TBitmap::SetMonochrome(bool Value)
{
    if (Value != Monochrome()) {
        SetPixelFormat(Value ? pf1bit : pfDevice);
    }
}

void *TBitmap::ScanLine(Integer Row)
{
    if (Empty() || Row < 0 || Row >= FHeight) {
        throw EInvalidGraphicOperation(QString::fromUtf16(SScanLine));
    }
    if (FHandleType == bmDDB) {
        SetHandleType(bmDIB);
    }
    // The caller may change pixels through the row: the mask is made again when asked.
    FreeMask();
    return PixelsOf(FHandle).Row(Row);
}

TColor TBitmap::TransparentColor()
{
    if (FTransparentMode == tmFixed) {
        return FTransparentColor;
    }
    if (Empty()) {
        return clDefault;
    }
    const TPixelBuffer &p = PixelsOf(FHandle);
    return TColor(p.ColorFromNative(p.GetNative(0, FHeight - 1)) | 0x02000000);
}

void TBitmap::SetTransparentColor(TColor Value)
{
    if (Value == clDefault) {
        SetTransparentMode(tmAuto);
        return;
    }
    FTransparentColor = Value;
    FTransparentMode = tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (Value == FTransparentMode) {
        return;
    }
    if (Value == tmAuto) {
        FTransparentColor = clDefault;
    } else {
        FTransparentColor = TransparentColor();
    }
    FTransparentMode = Value;
    Changed(this);
}

HBITMAP TBitmap::MaskHandle()
{
    if (FMaskHandle == nullptr && !Empty()) {
        const COLORREF key = ColorToColorRef(TransparentColor());
        FMaskHandle = CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
        const TPixelBuffer &p = PixelsOf(FHandle);
        TPixelBuffer &mask = PixelsOf(FMaskHandle);
        for (Integer y = 0; y < FHeight; ++y) {
            for (Integer x = 0; x < FWidth; ++x) {
                mask.PutNative(x, y, p.ColorFromNative(p.GetNative(x, y)) == key ? 1 : 0);
            }
        }
    }
    return FMaskHandle;
}

void TBitmap::Dormant()
{
    FreeContext();
}

void TBitmap::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    if (ACanvas == nullptr || Empty()) {
        return;
    }
    HDC target = ACanvas->Handle();
    HDC source = Canvas()->Handle();
    if (!Transparent()) {
        StretchBlt(target,
                   Rect.Left,
                   Rect.Top,
                   Rect.Width(),
                   Rect.Height(),
                   source,
                   0,
                   0,
                   FWidth,
                   FHeight,
                   ACanvas->CopyMode());
        return;
    }
    // Masked drawing: clear the opaque part of the target, then OR in the picture whose
    // transparent pixels have been blackened.
    HDC maskDc = CreateCompatibleDC(nullptr);
    SelectObject(maskDc, MaskHandle());
    TBitmap masked(FWidth, FHeight, pf32bit);
    HDC maskedDc = masked.Canvas()->Handle();
    BitBlt(maskedDc, 0, 0, FWidth, FHeight, source, 0, 0, SRCCOPY);
    SetTextColor(maskedDc, 0x000000);
    SetBkColor(maskedDc, 0xFFFFFF);
    BitBlt(maskedDc, 0, 0, FWidth, FHeight, maskDc, 0, 0, 0x00220326);
    const COLORREF text = SetTextColor(target, 0x000000);
    const COLORREF back = SetBkColor(target, 0xFFFFFF);
    StretchBlt(target,
               Rect.Left,
               Rect.Top,
               Rect.Width(),
               Rect.Height(),
               maskDc,
               0,
               0,
               FWidth,
               FHeight,
               SRCAND);
    StretchBlt(target,
               Rect.Left,
               Rect.Top,
               Rect.Width(),
               Rect.Height(),
               maskedDc,
               0,
               0,
               FWidth,
               FHeight,
               SRCPAINT);
    SetTextColor(target, text);
    SetBkColor(target, back);
    DeleteDC(maskDc);
}

void TBitmap::Assign(TPersistent *Source)
{
    if (Source == nullptr) {
        SetSize(0, 0);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        if (bitmap == this) {
            return;
        }
        bitmap->FreeContext();
        HBITMAP copy = bitmap->FHandle == nullptr
                           ? nullptr
                           : framework_bridge::DuplicateBitmap(bitmap->FHandle);
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        if (Transparent() != bitmap->Transparent()) {
            SetTransparent(bitmap->Transparent());
        }
        Replace(copy, bitmap->FWidth, bitmap->FHeight, bitmap->FPixelFormat, bitmap->FHandleType);
        return;
    }
    if (auto *graphic = dynamic_cast<TGraphic *>(Source)) {
        SetSize(graphic->Width(), graphic->Height());
        if (!Empty()) {
            Canvas()->Draw(0, 0, graphic);
        }
        return;
    }
    inherited::Assign(Source);
}

void TBitmap::LoadFromStream(TStream *Stream)
{
    if (Stream == nullptr) {
        return;
    }
    const graphics_internal::TDibImage image = graphics_internal::ReadBmp(*Stream);
    void *bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &image.Info, DIB_RGB_COLORS, &bits);
    if (made == nullptr) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidBitmap));
    }
    const TPixelBuffer &p = PixelsOf(made);
    std::memcpy(bits,
                image.Bits.constData(),
                std::size_t(std::min<Int64>(p.SizeBytes(), image.Bits.size())));
    Replace(made, p.Width(), p.Height(), FormatOf(p, true), bmDIB);
}

void TBitmap::SaveToStream(TStream *Stream)
{
    if (Stream == nullptr || Empty()) {
        return;
    }
    FreeContext();
    graphics_internal::TDibImage image;
    const TPixelBuffer &p = PixelsOf(FHandle);
    if (FHandleType == bmDIB) {
        BITMAPINFOHEADER &h = image.Info.bmiHeader;
        h.biWidth = p.Width();
        h.biHeight = p.TopDown() ? -p.Height() : p.Height();
        h.biBitCount = Word(p.BitCount());
        if (p.IsIndexed()) {
            std::copy(p.ColorTable().begin(), p.ColorTable().end(), image.Info.bmiColors.begin());
            h.biClrUsed = DWORD(p.ColorTable().size());
        } else if (FPixelFormat == pf16bit || FPixelFormat == pfCustom) {
            h.biCompression = BI_BITFIELDS;
            for (std::size_t i = 0; i < 3; ++i) {
                image.Info.bmiColors[i] = QuadFromDword(p.Masks()[i]);
            }
        }
        image.Bits = QByteArray(reinterpret_cast<const char *>(p.Bits()), qsizetype(p.SizeBytes()));
    } else {
        image.Info.bmiHeader.biWidth = FWidth;
        image.Info.bmiHeader.biHeight = FHeight;
        image.Info.bmiHeader.biBitCount = Word(p.BitCount() == 1 ? 1 : 32);
        image.Bits = QByteArray(
            qsizetype(DibRowBytes(FWidth, image.Info.bmiHeader.biBitCount)) * FHeight, '\0');
        GetDIBits(
            nullptr, FHandle, 0, UINT(FHeight), image.Bits.data(), &image.Info, DIB_RGB_COLORS);
    }
    graphics_internal::WriteBmp(*Stream, image);
}
