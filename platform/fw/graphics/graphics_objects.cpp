#include "platform/fw/graphics/graphics_objects.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi_objects.h"

namespace {

constexpr TPenMode PenModes[] = {pmBlack,
                                 pmWhite,
                                 pmNop,
                                 pmNot,
                                 pmCopy,
                                 pmNotCopy,
                                 pmMergePenNot,
                                 pmMaskPenNot,
                                 pmMergeNotPen,
                                 pmMaskNotPen,
                                 pmMerge,
                                 pmNotMerge,
                                 pmMask,
                                 pmNotMask,
                                 pmXor,
                                 pmNotXor};
constexpr Integer Rop2Codes[] = {R2_BLACK,
                                 R2_WHITE,
                                 R2_NOP,
                                 R2_NOT,
                                 R2_COPYPEN,
                                 R2_NOTCOPYPEN,
                                 R2_MERGEPENNOT,
                                 R2_MASKPENNOT,
                                 R2_MERGENOTPEN,
                                 R2_MASKNOTPEN,
                                 R2_MERGEPEN,
                                 R2_NOTMERGEPEN,
                                 R2_MASKPEN,
                                 R2_NOTMASKPEN,
                                 R2_XORPEN,
                                 R2_NOTXORPEN};

template<class THandle>
void Release(THandle &handle)
{
    if (handle != nullptr) {
        framework_bridge::DeleteObjectWhenUnused(handle);
        handle = nullptr;
    }
}

} // namespace

COLORREF ColorToColorRef(TColor Color)
{
    return COLORREF(ColorToRGB(Color)) & 0x00FFFFFF;
}

Integer PenModeToRop2(TPenMode Mode)
{
    return Rop2Codes[std::size_t(Mode)];
}

TPenMode Rop2ToPenMode(Integer Rop2)
{
    for (std::size_t i = 0; i < std::size(Rop2Codes); ++i) {
        if (Rop2Codes[i] == Rop2) {
            return PenModes[i];
        }
    }
    return pmCopy;
}

void TGraphicsObject::Changed()
{
    OnChange(this);
}

// TFont

TFont::TFont()
{
    FData.lfHeight = -11;
    FData.lfCharSet = DEFAULT_CHARSET;
    SetLogFontFaceName(FData, QStringLiteral("MS Sans Serif"));
}

TFont::~TFont()
{
    FreeHandle();
}

void TFont::FreeHandle()
{
    Release(FHandle);
}

void TFont::Changed()
{
    FreeHandle();
    inherited::Changed();
}

void TFont::Update(const LOGFONT &Data)
{
    if (Data == FData) {
        return;
    }
    FData = Data;
    Changed();
}

void TFont::Assign(TPersistent *Source)
{
    if (auto *font = dynamic_cast<TFont *>(Source)) {
        const bool same = font->FData == FData && font->FColor == FColor;
        FData = font->FData;
        FColor = font->FColor;
        if (!same) {
            Changed();
        }
        return;
    }
    inherited::Assign(Source);
}

HFONT TFont::Handle()
{
    if (FHandle == nullptr) {
        FHandle = CreateFontIndirect(&FData);
    }
    return FHandle;
}

void TFont::SetHandle(HFONT Value)
{
    LOGFONT log;
    if (GetObject(Value, &log) != 0) {
        Update(log);
    }
}

QString TFont::Name() const
{
    return GetLogFontFaceName(FData);
}

void TFont::SetName(const QString &Value)
{
    if (Value.isEmpty()) {
        return;
    }
    LOGFONT data = FData;
    SetLogFontFaceName(data, Value);
    Update(data);
}

void TFont::SetHeight(Integer Value)
{
    LOGFONT data = FData;
    data.lfHeight = Value;
    Update(data);
}

Integer TFont::Size() const
{
    return -MulDiv(FData.lfHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(Integer Value)
{
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        // The colour is not part of the platform font: only listeners hear about it.
        inherited::Changed();
    }
}

TFontStyles TFont::Style() const
{
    TFontStyles s;
    if (FData.lfWeight >= FW_BOLD) {
        s.Include(fsBold);
    }
    if (FData.lfItalic != 0) {
        s.Include(fsItalic);
    }
    if (FData.lfUnderline != 0) {
        s.Include(fsUnderline);
    }
    if (FData.lfStrikeOut != 0) {
        s.Include(fsStrikeOut);
    }
    return s;
}

void TFont::SetStyle(TFontStyles Value)
{
    LOGFONT data = FData;
    data.lfWeight = Value.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    data.lfItalic = Byte(Value.Contains(fsItalic));
    data.lfUnderline = Byte(Value.Contains(fsUnderline));
    data.lfStrikeOut = Byte(Value.Contains(fsStrikeOut));
    Update(data);
}

void TFont::SetCharset(TFontCharset Value)
{
    LOGFONT data = FData;
    data.lfCharSet = Value;
    Update(data);
}

TFontPitch TFont::Pitch() const
{
    switch (FData.lfPitchAndFamily & 0x03) {
    case VARIABLE_PITCH:
        return fpVariable;
    case FIXED_PITCH:
        return fpFixed;
    default:
        return fpDefault;
    }
}

void TFont::SetPitch(TFontPitch Value)
{
    LOGFONT data = FData;
    const Byte pitch
        = Value == fpVariable ? VARIABLE_PITCH : (Value == fpFixed ? FIXED_PITCH : DEFAULT_PITCH);
    data.lfPitchAndFamily = Byte((data.lfPitchAndFamily & 0xFC) | pitch);
    Update(data);
}

void TFont::SetOrientation(Integer Value)
{
    LOGFONT data = FData;
    data.lfOrientation = Value;
    data.lfEscapement = Value;
    Update(data);
}

void TFont::SetQuality(TFontQuality Value)
{
    LOGFONT data = FData;
    data.lfQuality = Byte(Value);
    Update(data);
}

// TPen

TPen::TPen() = default;

TPen::~TPen()
{
    FreeHandle();
}

void TPen::FreeHandle()
{
    Release(FHandle);
}

void TPen::Assign(TPersistent *Source)
{
    if (auto *pen = dynamic_cast<TPen *>(Source)) {
        const bool same = pen->FColor == FColor && pen->FWidth == FWidth && pen->FStyle == FStyle
                          && pen->FMode == FMode;
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        FMode = pen->FMode;
        if (!same) {
            FreeHandle();
            Changed();
        }
        return;
    }
    inherited::Assign(Source);
}

HPEN TPen::Handle()
{
    if (FHandle == nullptr) {
        FHandle = CreatePen(Integer(FStyle), FWidth, ColorToColorRef(FColor));
    }
    return FHandle;
}

void TPen::SetHandle(HPEN Value)
{
    LOGPEN log;
    if (GetObject(Value, &log) == 0) {
        return;
    }
    const UINT kind = log.lopnStyle & PS_STYLE_MASK;
    FColor = TColor(log.lopnColor);
    FWidth = log.lopnWidth.X;
    FStyle = kind <= PS_ALTERNATE ? TPenStyle(kind) : psSolid;
    FreeHandle();
    Changed();
}

void TPen::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        FreeHandle();
        Changed();
    }
}

void TPen::SetWidth(Integer Value)
{
    if (Value >= 0 && FWidth != Value) {
        FWidth = Value;
        FreeHandle();
        Changed();
    }
}

void TPen::SetStyle(TPenStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        FreeHandle();
        Changed();
    }
}

void TPen::SetMode(TPenMode Value)
{
    if (FMode != Value) {
        FMode = Value;
        Changed();
    }
}

// TBrush

TBrush::TBrush() = default;

TBrush::~TBrush()
{
    FreeHandle();
}

void TBrush::FreeHandle()
{
    Release(FHandle);
}

void TBrush::Assign(TPersistent *Source)
{
    if (auto *brush = dynamic_cast<TBrush *>(Source)) {
        const bool same
            = brush->FColor == FColor && brush->FStyle == FStyle && brush->FBitmap == FBitmap;
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        FBitmap = brush->FBitmap;
        if (!same) {
            FreeHandle();
            Changed();
        }
        return;
    }
    inherited::Assign(Source);
}

HBRUSH TBrush::Handle()
{
    if (FHandle == nullptr) {
        if (FBitmap != nullptr && !FBitmap->Empty()) {
            FHandle = CreatePatternBrush(FBitmap->Handle());
        } else if (FStyle == bsClear) {
            LOGBRUSH log;
            log.lbStyle = BS_NULL;
            FHandle = CreateBrushIndirect(&log);
        } else if (FStyle == bsSolid) {
            FHandle = CreateSolidBrush(ColorToColorRef(FColor));
        } else {
            FHandle = CreateHatchBrush(Integer(FStyle) - Integer(bsHorizontal),
                                       ColorToColorRef(FColor));
        }
    }
    return FHandle;
}

void TBrush::SetHandle(HBRUSH Value)
{
    LOGBRUSH log;
    if (GetObject(Value, &log) == 0) {
        return;
    }
    FColor = TColor(log.lbColor);
    FBitmap = nullptr;
    switch (log.lbStyle) {
    case BS_NULL:
        FStyle = bsClear;
        break;
    case BS_HATCHED:
        FStyle = log.lbHatch <= std::uintptr_t(HS_DIAGCROSS)
                     ? TBrushStyle(Integer(bsHorizontal) + Integer(log.lbHatch))
                     : bsSolid;
        break;
    default:
        FStyle = bsSolid;
        break;
    }
    FreeHandle();
    Changed();
}

void TBrush::SetColor(TColor Value)
{
    if (FColor == Value && !(Value != clNone && FStyle == bsClear)) {
        return;
    }
    FColor = Value;
    if (Value == clNone) {
        FStyle = bsClear;
    } else if (FStyle == bsClear) {
        FStyle = bsSolid;
    }
    FreeHandle();
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        FreeHandle();
        Changed();
    }
}

void TBrush::SetBitmap(TBitmap *Value)
{
    if (FBitmap != Value) {
        FBitmap = Value;
        FreeHandle();
        Changed();
    }
}
