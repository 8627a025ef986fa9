#include "ui/graphics/imagelib/color_manager.h"

#include "platform/win/arithmetic.h"
#include "ui/graphics/imagelib/internal/image_texts.h"
#include "ui/graphics/imagelib/internal/sample_io.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void RaiseConversionError(const char16_t *text)
{
    throw EColorConversionError(QString::fromUtf16(text));
}

bool IsIndexedFamily(TSampleLayout layout)
{
    return layout == slIndexed || layout == slGray || layout == slGrayAlpha;
}

bool HasAlpha(TSampleLayout layout)
{
    return layout == slGrayAlpha || layout == slRGBA || layout == slBGRA;
}

bool IsRGBTarget(TSampleLayout layout)
{
    return layout == slRGB || layout == slRGBA;
}

bool IsBGRTarget(TSampleLayout layout)
{
    return layout == slBGR || layout == slBGRA;
}

} // namespace

TColorManager::TColorManager()
{
    SetGamma(1.0F, 2.2F);
}

void TColorManager::SetDescription(Byte &field, Byte value, Byte maximum, const char16_t *error)
{
    if (value < 1 || value > maximum) {
        RaiseConversionError(error);
    }
    if (value != field) {
        field = value;
        FDirty = true;
    }
}

void TColorManager::SetSourceBitsPerSample(Byte value)
{
    SetDescription(FSourceBPS, value, 16, SInvalidColorDepth);
}

void TColorManager::SetTargetBitsPerSample(Byte value)
{
    SetDescription(FTargetBPS, value, 16, SInvalidColorDepth);
}

void TColorManager::SetSourceSamplesPerPixel(Byte value)
{
    SetDescription(FSourceSPP, value, 4, SInvalidSampleCount);
}

void TColorManager::SetTargetSamplesPerPixel(Byte value)
{
    SetDescription(FTargetSPP, value, 4, SInvalidSampleCount);
}

void TColorManager::SetSourceLayout(TSampleLayout value)
{
    if (value != FSourceScheme) {
        FSourceScheme = value;
        FDirty = true;
    }
}

void TColorManager::SetTargetLayout(TSampleLayout value)
{
    if (value != FTargetScheme) {
        FTargetScheme = value;
        FDirty = true;
    }
}

void TColorManager::SetGamma(float mainGamma, float displayGamma)
{
    FFileGamma = mainGamma > 0 ? mainGamma : 1.0F;
    FScreenGamma = displayGamma > 0 ? displayGamma : 2.2F;
    const double exponent = 1.0 / (double(FFileGamma) * double(FScreenGamma));
    // Every user of the table indexes it with 8-bit sample values and expects 8-bit colour
    // components back (palette entries, 8-bit targets, narrowed 16-bit samples), so it always maps
    // 0..255 onto 0..255, whatever depths the previous image left in the description.
    constexpr double bound = 255.0;
    for (std::size_t i = 0; i < FGammaMap.size(); ++i) {
        const double value = std::pow(double(i) / bound, exponent) * bound;
        FGammaMap[i] = static_cast<Byte>(std::clamp<Int64>(RoundBankers(value), 0, 255));
    }
}

TPixelFormat TColorManager::PixelFormatOf(Integer index) const
{
    const Byte samples = index == 0 ? FSourceSPP : FTargetSPP;
    const Byte bits = index == 0 ? FSourceBPS : FTargetBPS;
    switch (samples) {
    case 1:
        if (bits == 1) {
            return pf1bit;
        }
        if (bits >= 2 && bits <= 4) {
            return pf4bit;
        }
        if (bits >= 8) {
            return pf8bit;
        }
        break;
    case 3:
        return bits <= 5 ? pf15bit : pf24bit;
    case 4:
        if (bits >= 8) {
            return pf32bit;
        }
        break;
    default:
        break;
    }
    return pfCustom;
}

void TColorManager::ConvertRow(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    if (FDirty) {
        ChooseConverter();
    }
    if (FRowConverter == nullptr) {
        RaiseConversionError(SConversionImpossible);
    }
    if (count <= 0 || source.empty()) {
        return;
    }
    (this->*FRowConverter)(source, target, count, mask);
}

void TColorManager::ChooseConverter()
{
    FRowConverter = nullptr;
    if (IsIndexedFamily(FSourceScheme) != (FTargetScheme == slIndexed || FTargetScheme == slGray)) {
        RaiseConversionError(SIndexedNotSupported);
    }
    SourceFlags.Set(cfAlpha, HasAlpha(FSourceScheme));
    TargetFlags.Set(cfAlpha, HasAlpha(FTargetScheme));

    const bool source16 = FSourceBPS == 16;
    const bool target16 = FTargetBPS == 16;
    const auto isByteOrWord = [](Byte bits) { return bits == 8 || bits == 16; };
    // Packed indexes hold at most 8 bits; depths between 9 and 15 pass the setters but have no
    // converter (they would otherwise pack zero pixels per byte).
    const bool sourceSmall = FSourceBPS <= 8;
    const bool targetSmall = FTargetBPS <= 8;
    const bool rgbTarget = IsRGBTarget(FTargetScheme);
    const bool bgrTarget = IsBGRTarget(FTargetScheme);

    switch (FSourceScheme) {
    case slIndexed:
        if (source16 && target16) {
            FRowConverter = &TColorManager::RowIndexed16To16;
        } else if (source16 && targetSmall) {
            FRowConverter = &TColorManager::RowIndexed16ToSmall;
        } else if (target16 && sourceSmall) {
            FRowConverter = &TColorManager::RowIndexedSmallTo16;
        } else if (sourceSmall && targetSmall) {
            FRowConverter = &TColorManager::RowIndexedToIndexed;
        }
        break;
    case slGray:
        if (sourceSmall && targetSmall) {
            FRowConverter = &TColorManager::RowIndexedToIndexed;
        } else if ((source16 || target16) && isByteOrWord(FSourceBPS) && isByteOrWord(FTargetBPS)) {
            FRowConverter = &TColorManager::RowGrayToGray;
        }
        break;
    case slGrayAlpha:
        if (isByteOrWord(FSourceBPS) && isByteOrWord(FTargetBPS)) {
            FRowConverter = &TColorManager::RowGrayToGray;
        }
        break;
    case slRGB:
    case slRGBA:
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowRGBToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowRGBToBGR;
        }
        break;
    case slBGR:
    case slBGRA:
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowBGRToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowBGRToBGR;
        }
        break;
    case slCMYK:
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowCMYKToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowCMYKToBGR;
        }
        break;
    case slCIELab:
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowLabToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowLabToBGR;
        }
        break;
    case slYCbCr:
        MakeChromaTables(128, 128);
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowYCbCrToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowYCbCrToBGR;
        }
        break;
    case slPhotoYCC:
        MakeChromaTables(137, 156);
        if (rgbTarget) {
            FRowConverter = &TColorManager::RowPhotoYCCToRGB;
        } else if (bgrTarget) {
            FRowConverter = &TColorManager::RowPhotoYCCToBGR;
        }
        break;
    case slUnknown:
    case slCMY:
        break;
    }
    FDirty = false;
}

void TColorManager::MakeChromaTables(Integer crBias, Integer cbBias)
{
    const float r = FLumaWeights[0];
    const float g = FLumaWeights[1];
    const float b = FLumaWeights[2];
    const float kr = 2 - 2 * r;
    const float kb = 2 - 2 * b;
    const float kgr = r * kr / g;
    const float kgb = b * kb / g;
    FCrToRed.assign(256, 0);
    FCbToBlue.assign(256, 0);
    FCrToGreen.assign(256, 0);
    FCbToGreen.assign(256, 0);
    for (Integer i = 0; i < 256; ++i) {
        const float cr = static_cast<float>(i - crBias);
        const float cb = static_cast<float>(i - cbBias);
        FCrToRed[i] = static_cast<Integer>(RoundBankers(kr * cr));
        FCbToBlue[i] = static_cast<Integer>(RoundBankers(kb * cb));
        FCrToGreen[i] = -static_cast<Integer>(RoundBankers(kgr * cr));
        FCbToGreen[i] = -static_cast<Integer>(RoundBankers(kgb * cb));
    }
}

Byte TColorManager::Gamma(Byte value) const
{
    return TargetFlags.Contains(cfApplyGamma) ? FGammaMap[value] : value;
}

Word TColorManager::Swap16(Word value) const
{
    return SourceFlags.Contains(cfSwapBytes) ? static_cast<Word>((value >> 8) | (value << 8))
                                             : value;
}

Byte TColorManager::NarrowGamma(Word value) const
{
    return Gamma(static_cast<Byte>(MulDiv16(Swap16(value), 255, 65535)));
}

TPaletteEntries TColorManager::MakeColorPalette(TSourceRows data,
                                                Integer dataFormat,
                                                Integer colorCount,
                                                bool BGROrder) const
{
    const bool planar = dataFormat == 2 || dataFormat == 3 || dataFormat == 6 || dataFormat == 7;
    const bool wide = dataFormat >= 4;
    if (dataFormat < 0 || dataFormat > 7 || data.size() < (planar ? 3U : 1U)) {
        RaiseConversionError(SConversionImpossible);
    }
    const Integer count = std::clamp(colorCount, 0, 256);
    // Spreading may read entries the source did not give; they stay black.
    std::array<PALETTEENTRY, 256> entries{};
    const Integer groupSize = (dataFormat == 1 || dataFormat == 5) ? 4 : 3;
    const Integer sampleSize = wide ? 2 : 1;
    const auto component = [&](Integer entry, Integer channel) -> Byte {
        const Byte *p = planar ? data[channel] + entry * sampleSize
                               : data[0] + (entry * groupSize + channel) * sampleSize;
        return wide ? NarrowGamma(ReadWord(p)) : Gamma(*p);
    };
    for (Integer i = 0; i < count; ++i) {
        const Byte first = component(i, 0);
        const Byte second = component(i, 1);
        const Byte third = component(i, 2);
        const bool reverse = BGROrder && !planar;
        entries[i].peRed = reverse ? third : first;
        entries[i].peGreen = second;
        entries[i].peBlue = reverse ? first : third;
    }

    Integer entryCount = count;
    const Int64 sourceMax = (Int64(1) << FSourceBPS) - 1;
    const Int64 targetMax = (Int64(1) << FTargetBPS) - 1;
    if (FTargetBPS <= 8 && sourceMax != targetMax) {
        const std::array<PALETTEENTRY, 256> original = entries;
        for (Int64 j = 0; j <= targetMax; ++j) {
            const Int64 from = j * sourceMax / targetMax;
            entries[j] = from < 256 ? original[from] : PALETTEENTRY{};
        }
        entryCount = static_cast<Integer>(targetMax + 1);
    }
    return TPaletteEntries(entries.begin(), entries.begin() + entryCount);
}

TPaletteEntries TColorManager::MakeGrayPalette(bool WhiteIsZero) const
{
    const Integer bits = std::min(Integer(FTargetBPS) * FTargetSPP, 8);
    const Integer n = 1 << bits;
    const Integer step = 255 / (n - 1);
    TPaletteEntries entries(n);
    for (Integer i = 0; i < n; ++i) {
        const Byte grey = Gamma(static_cast<Byte>(i * step));
        PALETTEENTRY &entry = entries[WhiteIsZero ? n - 1 - i : i];
        entry.peRed = grey;
        entry.peGreen = grey;
        entry.peBlue = grey;
    }
    return entries;
}
