// The row converters of the colour manager: one per family of source layouts.

#include "platform/win/arithmetic.h"
#include "ui/graphics/imagelib/color_manager.h"
#include "ui/graphics/imagelib/internal/image_texts.h"
#include "ui/graphics/imagelib/internal/sample_io.h"

#include <cstdint>
#include <cstring>

namespace {

/// Walks the rotating pixel mask: bit 7 for pixel 0, one bit to the right for every pixel.
class TMaskWalker
{
public:
    explicit TMaskWalker(Byte mask)
        : FMask(mask)
    {}
    bool Next()
    {
        const bool set = (FMask & FBit) != 0;
        FBit = static_cast<Byte>(FBit == 1 ? 0x80 : FBit >> 1);
        return set;
    }

private:
    Byte FMask;
    Byte FBit = 0x80;
};

/// Indexes of 1 to 8 bits, packed most significant bit first; a new byte starts after every
/// 8 div bits pixels.
unsigned ReadPacked(const Byte *row, Integer index, Integer bits)
{
    const Integer perByte = 8 / bits;
    const Integer shift = 8 - bits * (index % perByte + 1);
    return (row[index / perByte] >> shift) & ((1U << bits) - 1);
}

void WritePacked(Byte *row, Integer index, Integer bits, unsigned value)
{
    const Integer perByte = 8 / bits;
    const Integer shift = 8 - bits * (index % perByte + 1);
    const unsigned field = ((1U << bits) - 1) << shift;
    Byte &cell = row[index / perByte];
    cell = static_cast<Byte>((cell & ~field) | ((value << shift) & field));
}

Byte ClampByte(Int64 value)
{
    return static_cast<Byte>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

Byte ClampRound(double value)
{
    if (!(value > 0)) {
        return 0;
    }
    return value >= 255 ? 255 : ClampByte(RoundBankers(value));
}

/// Addresses the samples of one pixel, interleaved from one row or planar from one row per
/// component, 1 or 2 bytes per sample.
class TSampleCursor
{
public:
    TSampleCursor(TSourceRows rows, bool planar, Integer samplesPerPixel, Integer sampleSize)
        : FRows(rows)
        , FPlanar(planar)
        , FStep(samplesPerPixel)
        , FSize(sampleSize)
    {}
    const Byte *At(Integer component) const
    {
        return FPlanar ? FRows[component] + FPixel * FSize
                       : FRows[0] + (FPixel * FStep + component) * FSize;
    }
    Byte Byte8(Integer component) const { return *At(component); }
    Word Word16(Integer component) const { return ReadWord(At(component)); }
    void Advance() { ++FPixel; }

private:
    TSourceRows FRows;
    bool FPlanar;
    Integer FStep;
    Integer FSize;
    Integer FPixel = 0;
};

[[noreturn]] void RaiseMissingPlanes()
{
    throw EColorConversionError(QString::fromUtf16(SConversionImpossible));
}

/// Planar sources need one row per component they read.
void RequirePlanes(TSourceRows source, bool planar, std::size_t components)
{
    if (planar && source.size() < components) {
        RaiseMissingPlanes();
    }
}

} // namespace

void TColorManager::RowIndexedToIndexed(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    const Integer sourceBits = FSourceBPS;
    const Integer targetBits = FTargetBPS;
    if (sourceBits == targetBits && mask == 0xFF) {
        std::memcpy(target, source[0], (std::size_t(count) * sourceBits + 7) / 8);
        return;
    }
    const unsigned sourceMax = (1U << sourceBits) - 1;
    const unsigned targetMax = (1U << targetBits) - 1;
    TMaskWalker walker(mask);
    Integer next = 0;
    for (Integer i = 0; i < count; ++i) {
        if (walker.Next()) {
            const unsigned value = ReadPacked(source[0], next++, sourceBits);
            WritePacked(
                target, i, targetBits, MulDiv16(Word(value), Word(targetMax), Word(sourceMax)));
        }
    }
}

void TColorManager::RowIndexed16To16(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    const bool swap = SourceFlags.Contains(cfSwapBytes);
    if (!swap && mask == 0xFF) {
        std::memcpy(target, source[0], std::size_t(count) * 2);
        return;
    }
    TMaskWalker walker(mask);
    const Byte *in = source[0];
    for (Integer i = 0; i < count; ++i, target += 2) {
        if (walker.Next()) {
            WriteWord(target, Swap16(ReadWord(in)));
            in += 2;
        }
    }
}

void TColorManager::RowIndexed16ToSmall(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    const unsigned targetMax = (1U << FTargetBPS) - 1;
    TMaskWalker walker(mask);
    const Byte *in = source[0];
    for (Integer i = 0; i < count; ++i) {
        if (walker.Next()) {
            WritePacked(
                target, i, FTargetBPS, MulDiv16(Swap16(ReadWord(in)), Word(targetMax), 65535));
            in += 2;
        }
    }
}

void TColorManager::RowIndexedSmallTo16(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    const unsigned sourceMax = (1U << FSourceBPS) - 1;
    TMaskWalker walker(mask);
    Integer next = 0;
    for (Integer i = 0; i < count; ++i, target += 2) {
        if (walker.Next()) {
            const unsigned value = ReadPacked(source[0], next++, FSourceBPS);
            WriteWord(target, Swap16(MulDiv16(Word(value), 65535, Word(sourceMax))));
        }
    }
}

void TColorManager::RowGrayToGray(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    const bool planar = source.size() > 1;
    const bool sourceWide = FSourceBPS == 16;
    const bool targetWide = FTargetBPS == 16;
    const Integer samples = SourceFlags.Contains(cfAlpha) ? 2 : 1;
    TSampleCursor in(source, planar, samples, sourceWide ? 2 : 1);
    TMaskWalker walker(mask);
    const Integer targetStep = targetWide ? 2 : 1;
    for (Integer i = 0; i < count; ++i, target += targetStep) {
        if (!walker.Next()) {
            continue;
        }
        if (!sourceWide && !targetWide) {
            *target = in.Byte8(0);
        } else if (!sourceWide) {
            WriteWord(target, static_cast<Word>(in.Byte8(0) * 257U));
        } else if (!targetWide) {
            *target = static_cast<Byte>(MulDiv16(Swap16(in.Word16(0)), 255, 65535));
        } else {
            WriteWord(target, Swap16(in.Word16(0)));
        }
        in.Advance();
    }
}

void TColorManager::RowRGBToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowColorToColor(source, target, count, mask, true);
}

void TColorManager::RowRGBToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowColorToColor(source, target, count, mask, false);
}

void TColorManager::RowBGRToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowColorToColor(source, target, count, mask, true);
}

void TColorManager::RowBGRToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowColorToColor(source, target, count, mask, false);
}

void TColorManager::RowColorToColor(
    TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse)
{
    const bool sourceAlpha = SourceFlags.Contains(cfAlpha);
    const bool targetAlpha = TargetFlags.Contains(cfAlpha);
    const bool copyAlpha = sourceAlpha && targetAlpha;
    const bool planar = source.size() > 1;
    const Integer components = sourceAlpha ? 4 : 3;
    RequirePlanes(source, planar, components);
    const bool sourceWide = FSourceBPS == 16;
    const bool targetWide = FTargetBPS == 16;
    if ((FSourceBPS != 8 && !sourceWide) || (FTargetBPS != 8 && !targetWide)) {
        return; // other depths leave the target untouched
    }
    const bool swap = SourceFlags.Contains(cfSwapBytes);
    const Integer targetStep = (targetAlpha ? 4 : 3) * (targetWide ? 2 : 1);
    TSampleCursor in(source, planar, components, sourceWide ? 2 : 1);
    TMaskWalker walker(mask);
    for (Integer i = 0; i < count; ++i, target += targetStep) {
        if (!walker.Next()) {
            continue;
        }
        for (Integer c = 0; c < 4; ++c) {
            const bool isAlpha = c == 3;
            if (isAlpha && !copyAlpha) {
                break;
            }
            const Integer slot = (isAlpha || !reverse) ? c : 2 - c;
            if (!targetWide) {
                Byte value = 0;
                if (sourceWide) {
                    const Word sample = Swap16(in.Word16(c));
                    value = static_cast<Byte>(MulDiv16(sample, 255, 65535));
                } else {
                    value = in.Byte8(c);
                }
                target[slot] = isAlpha ? value : Gamma(value);
            } else {
                Word value = 0;
                if (sourceWide) {
                    value = Swap16(in.Word16(c));
                } else {
                    const Byte sample = isAlpha ? in.Byte8(c) : Gamma(in.Byte8(c));
                    value = static_cast<Word>(sample * 257U);
                    value = swap ? SwapWord(value) : value;
                }
                WriteWord(target + slot * 2, value);
            }
        }
        in.Advance();
    }
}

void TColorManager::RowCMYKToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowCMYKToColor(source, target, count, mask, true);
}

void TColorManager::RowCMYKToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowCMYKToColor(source, target, count, mask, false);
}

void TColorManager::RowCMYKToColor(
    TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse)
{
    const bool planar = source.size() == 4;
    const bool sourceWide = FSourceBPS == 16;
    const bool targetWide = FTargetBPS == 16;
    if ((FSourceBPS != 8 && !sourceWide) || (FTargetBPS != 8 && !targetWide)) {
        return;
    }
    const bool swap = SourceFlags.Contains(cfSwapBytes);
    const Integer targetStep = (TargetFlags.Contains(cfAlpha) ? 4 : 3) * (targetWide ? 2 : 1);
    TSampleCursor in(source, planar, 4, sourceWide ? 2 : 1);
    TMaskWalker walker(mask);
    for (Integer i = 0; i < count; ++i, target += targetStep) {
        if (!walker.Next()) {
            continue;
        }
        // Channels in red, green, blue order come from cyan, magenta and yellow.
        for (Integer c = 0; c < 3; ++c) {
            const Integer slot = reverse ? 2 - c : c;
            if (!sourceWide) {
                const Int64 x = in.Byte8(c);
                const Int64 k = in.Byte8(3);
                const Byte value = ClampByte(x * k / 255 - x - k + 255);
                if (targetWide) {
                    const Word wide = static_cast<Word>(value * 257U);
                    WriteWord(target + slot * 2, swap ? SwapWord(wide) : wide);
                } else {
                    target[slot] = value;
                }
            } else {
                const Int64 x = Swap16(in.Word16(c));
                const Int64 k = Swap16(in.Word16(3));
                if (targetWide) {
                    const Word wide
                        = static_cast<Word>(MulDiv16(Word(x), Word(k), 65535) - x - k - 1);
                    WriteWord(target + slot * 2, swap ? SwapWord(wide) : wide);
                } else {
                    target[slot] = ClampByte(
                        255 - ((x + k - MulDiv16(Word(x), Word(k), 65535)) * 255 / 65535));
                }
            }
        }
        in.Advance();
    }
}

void TColorManager::RowLabToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowLabToColor(source, target, count, mask, true);
}

void TColorManager::RowLabToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowLabToColor(source, target, count, mask, false);
}

void TColorManager::RowLabToColor(
    TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse)
{
    const bool planar = source.size() > 1;
    RequirePlanes(source, planar, 3);
    const bool sourceWide = FSourceBPS == 16;
    const bool targetWide = FTargetBPS == 16;
    if ((FSourceBPS != 8 && !sourceWide) || (FTargetBPS != 8 && !targetWide)) {
        return;
    }
    const bool swap = SourceFlags.Contains(cfSwapBytes);
    const bool scaledL = SourceFlags.Contains(cfLabScaledL);
    const bool biasedAB = SourceFlags.Contains(cfLabBiasedAB);
    const Integer targetStep = (TargetFlags.Contains(cfAlpha) ? 4 : 3) * (targetWide ? 2 : 1);
    TSampleCursor in(source, planar, 3, sourceWide ? 2 : 1);
    TMaskWalker walker(mask);
    for (Integer i = 0; i < count; ++i, target += targetStep) {
        if (!walker.Next()) {
            continue;
        }
        double L = sourceWide ? Swap16(in.Word16(0)) : in.Byte8(0);
        if (scaledL) {
            L /= 2.55;
        }
        const auto chroma = [&](Integer component) -> double {
            if (biasedAB) {
                return (sourceWide ? double(Swap16(in.Word16(component))) : in.Byte8(component))
                       - 128.0;
            }
            return static_cast<std::int8_t>(*in.At(component));
        };
        const double a = chroma(1);
        const double b = chroma(2);
        double x = 0;
        double y = 0;
        double z = 0;
        if (L < 7.9996) {
            y = L / 903.3;
            x = y + a / 3893.5;
            z = y - b / 1557.4;
        } else {
            const double f = (L + 16) / 116;
            const double fx = f + a / 500;
            const double fz = f - b / 200;
            x = fx * fx * fx;
            y = f * f * f;
            z = fz * fz * fz;
        }
        const Byte rgb[3] = {
            ClampRound((2.998 * x - 1.458 * y - 0.541 * z) * 255),
            ClampRound((-0.952 * x + 1.893 * y + 0.059 * z) * 255),
            ClampRound((0.099 * x - 0.198 * y + 1.099 * z) * 255),
        };
        for (Integer c = 0; c < 3; ++c) {
            const Integer slot = reverse ? 2 - c : c;
            if (targetWide) {
                const Word wide = static_cast<Word>(sourceWide ? rgb[c] : rgb[c] * 257U);
                WriteWord(target + slot * 2, swap ? SwapWord(wide) : wide);
            } else {
                target[slot] = rgb[c];
            }
        }
        in.Advance();
    }
}

void TColorManager::RowYCbCrToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowChromaToColor(source, target, count, mask, true);
}

void TColorManager::RowYCbCrToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowChromaToColor(source, target, count, mask, false);
}

void TColorManager::RowPhotoYCCToBGR(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowChromaToColor(source, target, count, mask, true);
}

void TColorManager::RowPhotoYCCToRGB(TSourceRows source, Byte *target, Integer count, Byte mask)
{
    RowChromaToColor(source, target, count, mask, false);
}

void TColorManager::RowChromaToColor(
    TSourceRows source, Byte *target, Integer count, Byte mask, bool reverse)
{
    const bool planar = source.size() > 1;
    RequirePlanes(source, planar, 3);
    const bool sourceWide = FSourceBPS == 16;
    const bool targetWide = FTargetBPS == 16;
    if ((FSourceBPS != 8 && !sourceWide) || (FTargetBPS != 8 && !targetWide)) {
        return;
    }
    const bool swap = SourceFlags.Contains(cfSwapBytes);
    const Integer targetStep = (TargetFlags.Contains(cfAlpha) ? 4 : 3) * (targetWide ? 2 : 1);
    TSampleCursor in(source, planar, 3, sourceWide ? 2 : 1);
    TMaskWalker walker(mask);
    for (Integer i = 0; i < count; ++i, target += targetStep) {
        if (!walker.Next()) {
            continue;
        }
        // Red, green, blue in that order.
        Word rgb[3] = {};
        if (sourceWide && targetWide) {
            const double y = Swap16(in.Word16(0));
            const double c1 = double(Swap16(in.Word16(1))) - 40092;
            const double c2 = double(Swap16(in.Word16(2))) - 35209;
            const double u = 1.3584 * y;
            rgb[0] = static_cast<Word>(RoundBankers(u + 1.8215 * c2));
            rgb[1] = static_cast<Word>(RoundBankers(u - 0.9271435 * c2 - 0.4302726 * c1));
            rgb[2] = static_cast<Word>(RoundBankers(u + 2.2179 * c1));
        } else {
            const auto sample = [&](Integer component) -> Integer {
                return sourceWide ? Integer(MulDiv16(Swap16(in.Word16(component)), 255, 65535))
                                  : Integer(in.Byte8(component));
            };
            const Integer y = sample(0);
            const Integer cb = sample(1);
            const Integer cr = sample(2);
            rgb[0] = ClampByte(y + FCrToRed[cr]);
            rgb[1] = ClampByte(y + FCbToGreen[cb] + FCrToGreen[cr]);
            rgb[2] = ClampByte(y + FCbToBlue[cb]);
            if (targetWide) {
                for (Word &value : rgb) {
                    value = static_cast<Word>(value * 257U);
                }
            }
        }
        for (Integer c = 0; c < 3; ++c) {
            const Integer slot = reverse ? 2 - c : c;
            if (targetWide) {
                WriteWord(target + slot * 2, swap ? SwapWord(rgb[c]) : rgb[c]);
            } else {
                target[slot] = static_cast<Byte>(rgb[c]);
            }
        }
        in.Advance();
    }
}
