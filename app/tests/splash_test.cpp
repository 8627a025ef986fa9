// The splash picture and its fade-in: premultiplication, the alpha steps, the tick pacing and
// the picture's format check.

#include "app/start/premultiply.h"
#include "app/start/splash_fade.h"
#include "app/start/splash_image.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/win/clock.h"
#include "png_file.h"
#include "testing/support/fake_clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

using apptest::TinyPng;
using apptest::WriteFile;

// The table holds 256 colours for each alpha, so an entry sits at alpha * 256 + colour. The cases
// pin down the rounding: 1 x 254 gives 254 / 255, which truncates to 0.
TEST(Splash, PremultiplicationTruncatesAlphaTimesColourOver255)
{
    const TPremultiplyTable &table = PremultiplyTable();
    const struct
    {
        int alpha;
        int colour;
        int expected;
    } cases[] = {
        {0, 200, 0},     // fully transparent becomes black
        {255, 123, 123}, // opaque keeps the colour
        {128, 255, 128},
        {1, 254, 0},
        {254, 1, 0},
        {200, 100, 78}, // 20000 / 255 = 78.4
    };
    for (const auto &c : cases) {
        EXPECT_EQ(table[std::size_t(c.alpha * 256 + c.colour)], c.expected)
            << c.alpha << " x " << c.colour;
    }
    // The product does not depend on the order of its factors, so swapping alpha and colour must
    // give the same entry. The strides of 5 and 3 both include 0 and 255.
    for (int a = 0; a < 256; a += 5) {
        for (int v = 0; v < 256; v += 3) {
            ASSERT_EQ(table[std::size_t(a * 256 + v)], table[std::size_t(v * 256 + a)]);
        }
    }
}

// Four pixels in one row, with alpha as the fourth byte of each. White at alpha 128 becomes 128 in
// each colour, and 254 at alpha 1 drops to 0, while the alpha bytes stay as they were.
TEST(Splash, PremultiplyAlphaChangesColoursOfA32BitBitmapAndKeepsAlpha)
{
    TBitmap bitmap(4, 1, pf32bit);
    const std::array<std::uint8_t, 16> pixels = {
        10,
        20,
        30,
        0, // transparent: black, alpha 0
        10,
        20,
        30,
        255, // opaque: unchanged
        255,
        255,
        255,
        128,
        254,
        254,
        254,
        1,
    };
    std::memcpy(bitmap.ScanLine(0), pixels.data(), pixels.size());
    PremultiplyAlpha(&bitmap);
    const auto *line = static_cast<const std::uint8_t *>(bitmap.ScanLine(0));
    const std::array<std::uint8_t, 16> expected = {
        0,
        0,
        0,
        0,
        10,
        20,
        30,
        255,
        128,
        128,
        128,
        128,
        0,
        0,
        0,
        1,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(line, line + 16),
              std::vector<std::uint8_t>(expected.begin(), expected.end()));

    // Without alpha there is nothing to multiply by.
    TBitmap rgb(1, 1, pf24bit);
    std::memset(rgb.ScanLine(0), 77, 3);
    PremultiplyAlpha(&rgb);
    EXPECT_EQ(static_cast<const std::uint8_t *>(rgb.ScanLine(0))[0], 77);
}

TEST(Splash, TheFadeClimbsIn85StepsToExactly255)
{
    const std::vector<Byte> steps = SplashFadeSteps();
    ASSERT_EQ(steps.size(), 85U);
    // Four steps of 8 reach 32, where the step falls to 7: 39, then 46.
    EXPECT_EQ(std::vector<Byte>(steps.begin(), steps.begin() + 6),
              (std::vector<Byte>{8, 16, 24, 32, 39, 46}));
    EXPECT_EQ(std::vector<Byte>(steps.end() - 4, steps.end()),
              (std::vector<Byte>{252, 253, 254, 255}));
    // Steps of 8 below 32, 7 below 64, ... 1 from 224; the byte never wraps.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int previous = i == 0 ? 0 : steps[i - 1];
        // The integer division picks the step: 31 / 32 is 0 and gives 8, 32 / 32 is 1 and gives 7,
        // and from 224 on the step is 1, so the climb lands on 255 exactly.
        EXPECT_EQ(steps[i] - previous, 8 - previous / 32) << i;
    }
    // The two sides of the last change of step: 223 + 2 and 224 + 1 both give 225.
    EXPECT_EQ(NextFadeAlpha(223), 225);
    EXPECT_EQ(NextFadeAlpha(224), 225);
}

TEST(Splash, EachStepWaitsForTheTickCountToMoveOn)
{
    testing_support::TFakeClock clock;
    std::vector<DWORD> sleeps;
    // The injected sleep must move the fake clock itself; nothing else does, and the wait lasts
    // until the tick count changes.
    TTickWait wait([&](DWORD ms) {
        sleeps.push_back(ms);
        clock.Advance(ms);
    });
    std::vector<std::pair<Byte, DWORD>> shown;
    RunSplashFade(wait, [&](Byte alpha) { shown.emplace_back(alpha, GetTickCount()); });
    ASSERT_EQ(shown.size(), 85U);
    EXPECT_EQ(shown.back().first, 255);
    // The first step does not wait; every later one sleeps 10 ms until the tick count moves.
    EXPECT_EQ(shown.front().second, DWORD(1'000'000));
    // 85 steps have 84 gaps, and each is closed by a single sleep, since 10 ms already moves the
    // count: 840 ms in all.
    EXPECT_EQ(sleeps, std::vector<DWORD>(84, 10));
    EXPECT_EQ(shown.back().second, DWORD(1'000'000 + 840));

    // A clock that moves by itself needs no sleep.
    sleeps.clear();
    // This sleep only records and leaves the clock alone. The tick is advanced by hand between the
    // two calls, so the second finds it already changed.
    TTickWait moving([&](DWORD ms) { sleeps.push_back(ms); });
    moving.Next();
    clock.Advance(1);
    moving.Next();
    EXPECT_TRUE(sleeps.empty());
}

TEST(Splash, TheDefaultPaceSleepsOnTheClock)
{
    // The fade's own sleep is the clock's: a fake clock moves on instead of the thread waiting.
    testing_support::TFakeClock clock;
    TTickWait wait;
    wait.Next();
    // Read after the first Next, which does not wait, so the 10 ms belong to the second call
    // alone.
    const DWORD first = GetTickCount();
    wait.Next();
    EXPECT_EQ(GetTickCount(), first + 10);
}

TEST(Splash, ThePictureMustDecodeTo32BitsPerPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 6 is the PNG colour type with alpha: two pixels, white at half alpha and a grey that is
    // fully transparent.
    const QString rgba
        = WriteFile(dir, u"rgba.png"_s, TinyPng(6, {255, 255, 255, 128, 9, 9, 9, 0}, 2));
    const TOwnedPtr<TBitmap> image = LoadSplashImage(rgba);
    ASSERT_EQ(image->PixelFormat(), pf32bit);
    const auto *line = static_cast<const std::uint8_t *>(image->ScanLine(0));
    // The loader premultiplies as well: white at 128 comes back as 128, and the grey 9 under alpha
    // 0 as 0.
    EXPECT_EQ(std::vector<std::uint8_t>(line, line + 8),
              (std::vector<std::uint8_t>{128, 128, 128, 128, 0, 0, 0, 0}));

    // Colour type 2 has no alpha channel. The file is a valid picture, so it must be refused for
    // its format and not as unreadable.
    const QString rgb = WriteFile(dir, u"rgb.png"_s, TinyPng(2, {1, 2, 3}, 1));
    try {
        LoadSplashImage(rgb);
        FAIL() << "a picture without alpha was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Wrong bitmap format - must be 32 bits/pixel"_s);
    }
    // A missing file and a file that is no picture raise different exceptions, so a caller can
    // tell them apart.
    EXPECT_THROW(LoadSplashImage(dir.filePath(u"missing.png"_s)), EFOpenError);
    const QString text = WriteFile(dir, u"text.png"_s, "not a picture at all");
    EXPECT_THROW(LoadSplashImage(text), EInvalidGraphic);
}

TEST(Splash, TheShippedPictureHasSoftAlphaEdges)
{
    // The build copies the picture beside the executables of this folder: without it the
    // install is broken.
    ASSERT_TRUE(QFile::exists(SplashFileName())) << "no splash.png beside the test";
    const TOwnedPtr<TBitmap> image = LoadSplashImage(SplashFileName());
    ASSERT_GT(image->Width(), 100);
    ASSERT_GT(image->Height(), 100);
    // Reads the fourth byte of a four-byte pixel, which relies on LoadSplashImage returning
    // nothing but 32-bit bitmaps.
    const auto alphaAt = [&](Integer x, Integer y) {
        return static_cast<const std::uint8_t *>(image->ScanLine(y))[4 * x + 3];
    };
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(image->Width() / 2, image->Height() / 2), 255);
    // Counts half-transparent pixels along a row near the bottom edge. A picture cut out with hard
    // edges would have hardly any.
    int partial = 0;
    for (Integer x = 0; x < image->Width(); ++x) {
        const int a = alphaAt(x, image->Height() - 12);
        partial += a > 0 && a < 255 ? 1 : 0;
    }
    EXPECT_GT(partial, 10);
}
