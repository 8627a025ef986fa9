#pragma once

// Conversion of rows of pixel samples from one layout, depth and byte order into another, and the
// colour tables of indexed targets. A reader describes the file's samples (source) and the bitmap's
// pixels (target), then converts one row at a time.

#include "platform/fw/base_exception.h"
#include "platform/win/types.h"
#include "ui/graphics/imagelib/pixel_formats.h"

#include <array>
#include <span>
#include <vector>

class EColorConversionError : public Exception
{
public:
    using Exception::Exception;
};

enum TSampleLayout : Byte {
    slUnknown,
    slIndexed,
    slGray,
    slGrayAlpha,
    slRGB,
    slRGBA,
    slBGR,
    slBGRA,
    slCMY,
    slCMYK,
    slCIELab,
    slYCbCr,
    slPhotoYCC
};

enum TConversionFlag : Byte {
    cfAlpha,       // the layout carries alpha; kept up to date by the manager
    cfApplyGamma,  // target: colour samples go through the gamma table
    cfSwapBytes,   // source: 16-bit samples are big-endian
    cfLabScaledL,  // source lightness stored 0..255
    cfLabBiasedAB, // source a and b stored with a bias of 128
};

/// A set of TConversionFlag values.
class TConversionFlags
{
public:
    constexpr TConversionFlags() = default;
    constexpr TConversionFlags(std::initializer_list<TConversionFlag> flags)
    {
        for (TConversionFlag flag : flags) {
            Include(flag);
        }
    }
    constexpr bool Contains(TConversionFlag flag) const { return (FBits >> flag) & 1U; }
    constexpr void Include(TConversionFlag flag)
    {
        FBits = static_cast<Byte>(FBits | (1U << flag));
    }
    constexpr void Exclude(TConversionFlag flag)
    {
        FBits = static_cast<Byte>(FBits & ~(1U << flag));
    }
    constexpr void Set(TConversionFlag flag, bool on) { on ? Include(flag) : Exclude(flag); }
    friend constexpr bool operator==(TConversionFlags, TConversionFlags) = default;

private:
    Byte FBits = 0;
};

/// Source samples: one pointer for interleaved samples, one per component for planar samples.
using TSourceRows = std::span<const Byte *const>;

class TColorManager
{
public:
    TColorManager();

    Byte SourceBitsPerSample() const { return FSourceBPS; }
    Byte TargetBitsPerSample() const { return FTargetBPS; }
    Byte SourceSamplesPerPixel() const { return FSourceSPP; }
    Byte TargetSamplesPerPixel() const { return FTargetSPP; }
    TSampleLayout SourceLayout() const { return FSourceScheme; }
    TSampleLayout TargetLayout() const { return FTargetScheme; }
    void SetSourceBitsPerSample(Byte value);
    void SetTargetBitsPerSample(Byte value);
    void SetSourceSamplesPerPixel(Byte value);
    void SetTargetSamplesPerPixel(Byte value);
    void SetSourceLayout(TSampleLayout value);
    void SetTargetLayout(TSampleLayout value);

    /// Plain fields: changing them does not make the manager choose its converter again.
    TConversionFlags SourceFlags;
    TConversionFlags TargetFlags;

    /// Main (file) gamma and display gamma; values of 0 or below take 1.0 and 2.2.
    void SetGamma(float mainGamma, float displayGamma);
    float FileGamma() const { return FFileGamma; }
    float ScreenGamma() const { return FScreenGamma; }
    const std::array<Byte, 256> &GammaMap() const { return FGammaMap; }

    /// The bitmap format of the source (index 0) or target (index 1 or more) description.
    TPixelFormat PixelFormatOf(Integer index) const;

    /// Converts `count` pixels. Pixels whose bit in the rotating `mask` is clear keep their
    /// target value and consume no source samples. The caller provides room for `count` target
    /// pixels and for as many source pixels as the mask selects.
    void ConvertRow(TSourceRows source, Byte *target, Integer count, Byte mask);

    /// A colour table from `colorCount` source colours (at most 256), spread over the target's
    /// index range when source and target depths differ. Data formats: 0 interleaved 8-bit
    /// triples, 1 8-bit groups of four, 2 and 3 three 8-bit planes, 4 16-bit triples, 5 16-bit
    /// groups of four, 6 and 7 three 16-bit planes.
    TPaletteEntries
    MakeColorPalette(TSourceRows data, Integer dataFormat, Integer colorCount, bool BGROrder) const;
    /// A grey ramp over the target's index range; reversed when `WhiteIsZero`.
    TPaletteEntries MakeGrayPalette(bool WhiteIsZero) const;

private:
    using TRowConverter = void (TColorManager::*)(TSourceRows, Byte *, Integer, Byte);

    /// Sets one count of the description: 1 to maximum, else the error.
    void SetDescription(Byte &field, Byte value, Byte maximum, const char16_t *error);
    void ChooseConverter();
    void MakeChromaTables(Integer crBias, Integer cbBias);
    Byte Gamma(Byte value) const;
    Byte NarrowGamma(Word value) const;
    Word Swap16(Word value) const;

    void RowIndexedToIndexed(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowIndexed16To16(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowIndexed16ToSmall(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowIndexedSmallTo16(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowGrayToGray(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowRGBToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowRGBToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowBGRToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowBGRToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowColorToColor(TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse);
    void RowCMYKToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowCMYKToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowCMYKToColor(TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse);
    void RowLabToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowLabToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowLabToColor(TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse);
    void RowYCbCrToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowYCbCrToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowPhotoYCCToBGR(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowPhotoYCCToRGB(TSourceRows source, Byte *target, Integer count, Byte mask);
    void RowChromaToColor(TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse);

    bool FDirty = true;
    Byte FSourceBPS = 8;
    Byte FTargetBPS = 8;
    Byte FSourceSPP = 3;
    Byte FTargetSPP = 3;
    float FFileGamma = 1.0F;
    float FScreenGamma = 2.2F;
    std::array<Byte, 256> FGammaMap{};
    std::array<float, 3> FLumaWeights{0.299F, 0.587F, 0.114F};
    std::vector<Integer> FCrToRed;
    std::vector<Integer> FCbToBlue;
    std::vector<Integer> FCrToGreen;
    std::vector<Integer> FCbToGreen;
    TSampleLayout FSourceScheme = slRGB;
    TSampleLayout FTargetScheme = slBGR;
    TRowConverter FRowConverter = nullptr;
};
