#include "ui/graphics/imagelib/color_manager.h"

#include "ui/graphics/tests/error_message.h"
#include "ui/graphics/tests/palette_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using graphicstest::MessageOf;

using Bytes = std::vector<Byte>;

struct Description
{
    TSampleLayout sourceLayout;
    Byte sourceBits;
    Byte sourceSamples;
    TSampleLayout targetLayout;
    Byte targetBits;
    Byte targetSamples;
};

void Describe(TColorManager &manager, const Description &d)
{
    manager.SetSourceLayout(d.sourceLayout);
    manager.SetSourceBitsPerSample(d.sourceBits);
    manager.SetSourceSamplesPerPixel(d.sourceSamples);
    manager.SetTargetLayout(d.targetLayout);
    manager.SetTargetBitsPerSample(d.targetBits);
    manager.SetTargetSamplesPerPixel(d.targetSamples);
}

Bytes Convert(
    TColorManager &manager, const Bytes &source, Bytes target, Integer count, Byte mask = 0xFF)
{
    const Byte *rows[] = {source.data()};
    manager.ConvertRow(rows, target.data(), count, mask);
    return target;
}

} // namespace

TEST(ColorManager, RGBAToBGRAPutsRedGreenBlueAlphaAtBytesTwoOneZeroThree)
{
    TColorManager manager;
    Describe(manager, {slRGBA, 8, 4, slBGRA, 8, 4});
    EXPECT_EQ(Convert(manager, {10, 20, 30, 40, 50, 60, 70, 80}, Bytes(8, 0), 2),
              (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));
}

TEST(ColorManager, RGBToBGRALeavesEveryFourthByteAlone)
{
    TColorManager manager;
    Describe(manager, {slRGB, 8, 3, slBGRA, 8, 4});
    EXPECT_EQ(Convert(manager, {1, 2, 3, 4, 5, 6}, Bytes(8, 0xEE), 2),
              (Bytes{3, 2, 1, 0xEE, 6, 5, 4, 0xEE}));
}

TEST(ColorManager, SixteenBitBigEndianSamplesNarrowByScaling)
{
    TColorManager manager;
    Describe(manager, {slRGBA, 16, 4, slBGRA, 8, 4});
    manager.SourceFlags = {cfSwapBytes};
    // R = $FF00, G = $FFFF, B = $0000, A = $8080 stored most significant byte first.
    EXPECT_EQ(Convert(manager, {0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}, Bytes(4, 0), 1),
              (Bytes{0, 255, 254, 128}));
}

TEST(ColorManager, WideningAndSixteenBitCopiesFollowTheSourceByteOrder)
{
    TColorManager manager;
    Describe(manager, {slRGB, 8, 3, slRGB, 16, 3});
    manager.SourceFlags = {cfSwapBytes};
    EXPECT_EQ(Convert(manager, {0x12, 0x00, 0xFF}, Bytes(6, 0), 1),
              (Bytes{0x12, 0x12, 0, 0, 0xFF, 0xFF}));

    Describe(manager, {slBGR, 16, 3, slRGB, 16, 3});
    EXPECT_EQ(Convert(manager, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, Bytes(6, 0), 1),
              (Bytes{0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
}

TEST(ColorManager, TwoBitGreyWidensToFourBitsHighNibbleFirst)
{
    TColorManager manager;
    Describe(manager, {slGray, 2, 1, slGray, 4, 1});
    // Pixels 0, 1, 2, 3 packed as 00 01 10 11.
    EXPECT_EQ(Convert(manager, {0x1B}, Bytes(2, 0), 4), (Bytes{0x05, 0xAF}));
}

TEST(ColorManager, MaskSelectsEveryFourthPixelFromConsecutiveSourcePixels)
{
    TColorManager manager;
    Describe(manager, {slGray, 8, 1, slGray, 8, 1});
    const Bytes converted = Convert(manager, {1, 2, 3, 4, 5, 6}, Bytes(16, 0xAA), 16, 0x88);
    EXPECT_EQ(
        converted,
        (Bytes{
            1, 0xAA, 0xAA, 0xAA, 2, 0xAA, 0xAA, 0xAA, 3, 0xAA, 0xAA, 0xAA, 4, 0xAA, 0xAA, 0xAA}));

    // Packed targets keep the bits of the pixels they skip.
    Describe(manager, {slIndexed, 1, 1, slIndexed, 1, 1});
    EXPECT_EQ(Convert(manager, {0xC0}, Bytes{0x00}, 8, 0x55), (Bytes{0x50}));
}

TEST(ColorManager, GreyAlphaDropsTheAlphaAndSixteenBitGreyNarrows)
{
    TColorManager manager;
    Describe(manager, {slGrayAlpha, 8, 2, slIndexed, 8, 1});
    EXPECT_EQ(Convert(manager, {9, 200, 77, 0}, Bytes(2, 0), 2), (Bytes{9, 77}));

    Describe(manager, {slGray, 16, 1, slGray, 8, 1});
    manager.SourceFlags = {cfSwapBytes};
    EXPECT_EQ(Convert(manager, {0xFF, 0xFF, 0x80, 0x80, 0x00, 0xFF}, Bytes(3, 0), 3),
              (Bytes{255, 128, 0}));
}

TEST(ColorManager, IndexesRescaleBetweenDepths)
{
    TColorManager manager;
    Describe(manager, {slIndexed, 16, 1, slIndexed, 4, 1});
    manager.SourceFlags = {cfSwapBytes};
    EXPECT_EQ(Convert(manager, {0xFF, 0xFF, 0x00, 0x00}, Bytes(1, 0), 2), (Bytes{0xF0}));

    Describe(manager, {slIndexed, 4, 1, slIndexed, 16, 1});
    manager.SourceFlags = {};
    const Bytes wide = Convert(manager, {0xF1}, Bytes(4, 0), 2);
    EXPECT_EQ(wide, (Bytes{0xFF, 0xFF, 0x11, 0x11}));
}

TEST(ColorManager, GammaAppliesToColourSamplesButNeverToAlpha)
{
    TColorManager manager;
    Describe(manager, {slRGBA, 8, 4, slBGRA, 8, 4});
    manager.SetGamma(1.0F, 2.2F);
    manager.TargetFlags = {cfApplyGamma};
    const Byte mapped = manager.GammaMap()[100];
    EXPECT_EQ(mapped, static_cast<Byte>(std::lround(std::pow(100 / 255.0, 1 / 2.2) * 255)));
    EXPECT_EQ(Convert(manager, {100, 100, 100, 100}, Bytes(4, 0), 1),
              (Bytes{mapped, mapped, mapped, 100}));
}

TEST(ColorManager, SetGammaReplacesNonPositiveValuesWithDefaults)
{
    TColorManager manager;
    manager.SetGamma(0, 0);
    EXPECT_FLOAT_EQ(manager.FileGamma(), 1.0F);
    EXPECT_FLOAT_EQ(manager.ScreenGamma(), 2.2F);
    EXPECT_EQ(manager.GammaMap()[0], 0);
    EXPECT_EQ(manager.GammaMap()[255], 255);
    EXPECT_EQ(manager.GammaMap()[64],
              static_cast<Byte>(std::lround(std::pow(64 / 255.0, 1 / 2.2) * 255)));

    // A description left at one bit by an earlier image still gives a full 8-bit table.
    manager.SetTargetBitsPerSample(1);
    manager.SetGamma(0.45455F, 2.2F);
    EXPECT_EQ(manager.GammaMap()[255], 255);
    EXPECT_EQ(manager.GammaMap()[128], 128);
}

TEST(ColorManager, DescriptionErrorsKeepThePreviousValues)
{
    TColorManager manager;
    const QString depth
        = QStringLiteral("Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
    const QString samples
        = QStringLiteral("Sample count per pixel does not correspond to the given color scheme.");
    EXPECT_EQ(MessageOf<EColorConversionError>([&] { manager.SetSourceBitsPerSample(0); }), depth);
    EXPECT_EQ(MessageOf<EColorConversionError>([&] { manager.SetTargetBitsPerSample(17); }), depth);
    EXPECT_EQ(MessageOf<EColorConversionError>([&] { manager.SetSourceSamplesPerPixel(0); }),
              samples);
    EXPECT_EQ(MessageOf<EColorConversionError>([&] { manager.SetTargetSamplesPerPixel(5); }),
              samples);
    EXPECT_EQ(manager.SourceBitsPerSample(), 8);
    EXPECT_EQ(manager.TargetBitsPerSample(), 8);
    EXPECT_EQ(manager.SourceSamplesPerPixel(), 3);
    EXPECT_EQ(manager.TargetSamplesPerPixel(), 3);
    EXPECT_NO_THROW(manager.SetSourceBitsPerSample(3));
}

TEST(ColorManager, ImpossibleConversionsFailAtTheFirstRow)
{
    const QString mixed = QStringLiteral(
        "Conversion between indexed and non-indexed pixel formats is not supported.");
    const QString noMethod
        = QStringLiteral("Color conversion failed. Could not find a proper method.");
    struct Case
    {
        Description description;
        QString message;
    };
    const Case cases[] = {
        {{slGray, 8, 1, slRGB, 8, 3}, mixed},
        {{slRGB, 8, 3, slIndexed, 8, 1}, mixed},
        {{slCMY, 8, 3, slBGR, 8, 3}, noMethod},
        {{slUnknown, 8, 3, slBGR, 8, 3}, noMethod},
        {{slRGB, 8, 3, slCMYK, 8, 4}, noMethod},
        {{slGray, 16, 1, slGray, 4, 1}, noMethod},
        // Depths between 9 and 15 pass the setters but cannot be packed.
        {{slIndexed, 12, 1, slIndexed, 8, 1}, noMethod},
        {{slGrayAlpha, 4, 2, slGray, 8, 1}, noMethod},
    };
    for (const Case &c : cases) {
        TColorManager manager;
        Describe(manager, c.description);
        Bytes target(64, 0);
        EXPECT_EQ(
            MessageOf<EColorConversionError>([&] { Convert(manager, Bytes(64, 0), target, 2); }),
            c.message)
            << int(c.description.sourceLayout) << " -> " << int(c.description.targetLayout);
    }
}

TEST(ColorManager, OtherColourSpacesConvertByTheirFormulas)
{
    TColorManager manager;
    // CMYK: no ink is white, full key is black, cyan alone removes red.
    Describe(manager, {slCMYK, 8, 4, slBGR, 8, 3});
    EXPECT_EQ(Convert(manager, {0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0}, Bytes(9, 1), 3),
              (Bytes{255, 255, 255, 0, 0, 0, 255, 255, 0}));

    // L*a*b*: full lightness without chroma is white; zero lightness is black.
    Describe(manager, {slCIELab, 8, 3, slRGB, 8, 3});
    EXPECT_EQ(Convert(manager, {100, 0, 0, 0, 0, 0}, Bytes(6, 1), 2),
              (Bytes{255, 255, 255, 0, 0, 0}));

    // YCbCr: neutral chroma keeps the luma; Cr at its top adds 1.402 * 127 to red.
    Describe(manager, {slYCbCr, 8, 3, slRGB, 8, 3});
    EXPECT_EQ(Convert(manager, {128, 128, 128, 0, 128, 255}, Bytes(6, 1), 2),
              (Bytes{128, 128, 128, 178, 0, 0}));

    // PhotoYCC is biased differently: Cb 156 and Cr 137 are neutral.
    Describe(manager, {slPhotoYCC, 8, 3, slBGR, 8, 3});
    EXPECT_EQ(Convert(manager, {90, 156, 137}, Bytes(3, 1), 1), (Bytes{90, 90, 90}));
}

TEST(ColorManager, WideColourSpaceSamplesFollowTheirOwnRules)
{
    TColorManager manager;
    // CMYK 16 -> 8: no ink is white, full key is black (samples in machine order here).
    Describe(manager, {slCMYK, 16, 4, slRGB, 8, 3});
    Bytes cmyk(16, 0);
    cmyk[14] = 0xFF;
    cmyk[15] = 0xFF; // K of the second pixel
    EXPECT_EQ(Convert(manager, cmyk, Bytes(6, 1), 2), (Bytes{255, 255, 255, 0, 0, 0}));

    // CMYK 16 -> 16: no ink gives the largest 16-bit value; 8 -> 16 widens by 257.
    Describe(manager, {slCMYK, 16, 4, slRGB, 16, 3});
    EXPECT_EQ(Convert(manager, Bytes(8, 0), Bytes(6, 1), 1), Bytes(6, 0xFF));
    Describe(manager, {slCMYK, 8, 4, slBGRA, 16, 4});
    EXPECT_EQ(Convert(manager, {0, 0, 0, 0}, Bytes(8, 7), 1),
              (Bytes{255, 255, 255, 255, 255, 255, 7, 7}));

    // YCbCr 16 -> 16 uses the photo formulas on unbiased values, unclamped.
    Describe(manager, {slYCbCr, 16, 3, slRGB, 16, 3});
    const auto word = [](int v) { return Bytes{Byte(v & 0xFF), Byte(v >> 8)}; };
    Bytes ycc = word(1000);
    for (int v : {40092, 35209}) {
        const Bytes w = word(v);
        ycc.insert(ycc.end(), w.begin(), w.end());
    }
    const Bytes grey = word(1358); // 1.3584 * 1000, rounded
    Bytes expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), grey.begin(), grey.end());
    }
    EXPECT_EQ(Convert(manager, ycc, Bytes(6, 0), 1), expected);
}

TEST(ColorManager, PlanarSourcesTakeOneRowPerComponent)
{
    TColorManager manager;
    Describe(manager, {slRGB, 8, 3, slBGR, 8, 3});
    const Bytes red{1, 2};
    const Bytes green{3, 4};
    const Bytes blue{5, 6};
    const Byte *rows[] = {red.data(), green.data(), blue.data()};
    Bytes target(6, 0);
    manager.ConvertRow(rows, target.data(), 2, 0xFF);
    EXPECT_EQ(target, (Bytes{5, 3, 1, 6, 4, 2}));

    const Byte *tooFew[] = {red.data(), green.data()};
    EXPECT_THROW(manager.ConvertRow(tooFew, target.data(), 2, 0xFF), EColorConversionError);
}

TEST(ColorManager, PixelFormatOfFollowsSamplesAndBits)
{
    struct Case
    {
        Byte samples;
        Byte bits;
        TPixelFormat format;
    };
    const Case cases[] = {
        {1, 1, pf1bit},
        {1, 2, pf4bit},
        {1, 4, pf4bit},
        {1, 8, pf8bit},
        {1, 16, pf8bit},
        {1, 5, pfCustom},
        {3, 5, pf15bit},
        {3, 8, pf24bit},
        {3, 16, pf24bit},
        {4, 8, pf32bit},
        {4, 4, pfCustom},
        {2, 8, pfCustom},
    };
    for (const Case &c : cases) {
        TColorManager manager;
        manager.SetTargetSamplesPerPixel(c.samples);
        manager.SetTargetBitsPerSample(c.bits);
        EXPECT_EQ(manager.PixelFormatOf(1), c.format) << int(c.samples) << "x" << int(c.bits);
        EXPECT_EQ(manager.PixelFormatOf(0), pf24bit);
    }
}

TEST(ColorManager, GreyPalettesSpanBlackToWhite)
{
    TColorManager manager;
    manager.SetTargetSamplesPerPixel(1);
    const TPaletteEntries full = manager.MakeGrayPalette(false);
    ASSERT_EQ(full.size(), 256U);
    EXPECT_EQ(full[0], (PALETTEENTRY{0, 0, 0, 0}));
    EXPECT_EQ(full[77], (PALETTEENTRY{77, 77, 77, 0}));

    manager.SetTargetBitsPerSample(1);
    EXPECT_EQ(manager.MakeGrayPalette(false), (TPaletteEntries{{0, 0, 0, 0}, {255, 255, 255, 0}}));
    EXPECT_EQ(manager.MakeGrayPalette(true), (TPaletteEntries{{255, 255, 255, 0}, {0, 0, 0, 0}}));

    manager.SetTargetBitsPerSample(4);
    const TPaletteEntries sixteen = manager.MakeGrayPalette(false);
    ASSERT_EQ(sixteen.size(), 16U);
    EXPECT_EQ(sixteen[5].peGreen, 85);
}

TEST(ColorManager, ColourPalettesSpreadOverTheTargetIndexRange)
{
    TColorManager manager;
    manager.SetSourceBitsPerSample(2);
    manager.SetTargetBitsPerSample(4);
    const Bytes triples{10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42};
    const Byte *rows[] = {triples.data()};
    const TPaletteEntries spread = manager.MakeColorPalette(rows, 0, 4, false);
    ASSERT_EQ(spread.size(), 16U);
    for (Integer v = 0; v < 4; ++v) {
        EXPECT_EQ(spread[5 * v],
                  (PALETTEENTRY{Byte(10 * v + 10), Byte(10 * v + 11), Byte(10 * v + 12), 0}));
    }

    // Fewer colours than the spread needs leave black entries, never foreign memory.
    const TPaletteEntries partial = manager.MakeColorPalette(rows, 0, 1, false);
    EXPECT_EQ(partial[15], PALETTEENTRY{});

    manager.SetSourceBitsPerSample(8);
    manager.SetTargetBitsPerSample(8);
    EXPECT_EQ(manager.MakeColorPalette(rows, 0, 2, true),
              (TPaletteEntries{{12, 11, 10, 0}, {22, 21, 20, 0}}));

    const Bytes wide{0xFF, 0x00, 0x00, 0xFF, 0x80, 0x80};
    const Byte *wideRows[] = {wide.data()};
    manager.SourceFlags = {cfSwapBytes};
    EXPECT_EQ(manager.MakeColorPalette(wideRows, 4, 1, false), (TPaletteEntries{{254, 0, 128, 0}}));

    manager.SourceFlags = {};
    manager.SetSourceBitsPerSample(16);
    EXPECT_NO_THROW(manager.MakeColorPalette(rows, 0, 4, false));
}
