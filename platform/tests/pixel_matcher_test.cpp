#include "testing/support/pixel_matcher.h"

#include "platform/win/colors.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::PixelsMatch;
using testing_support::RgbOf;
using testing_support::TPixelLegend;

// A 4x3 image: a black frame row on top, the rest button face with one red pixel.
std::vector<std::uint32_t> SampleImage()
{
    const std::uint32_t k = 0xFF000000, f = 0xFF000000 | RgbOf(clBtnFace), r = 0xFFFF0000;
    return {k, k, k, k, f, f, r, f, f, f, f, f};
}

const TPixelLegend kLegend = {{'#', 0x000000}, {'.', RgbOf(clBtnFace)}, {'r', 0xFF0000}};

TEST(PixelMatcher, MatchesARegionWithWildcards)
{
    const auto image = SampleImage();
    EXPECT_TRUE(PixelsMatch(image.data(), 4, 3, 4, 0, 0, {"####", "..r.", "...."}, kLegend));
    EXPECT_TRUE(PixelsMatch(image.data(), 4, 3, 4, 1, 1, {".r", "??"}, kLegend));
}

TEST(PixelMatcher, AMismatchShowsWhereAndWhatWasThere)
{
    const auto image = SampleImage();
    const auto result = PixelsMatch(
        image.data(), 4, 3, 4, 0, 1, {"....", "...#"}, {{'#', 0}, {'.', RgbOf(clBtnFace)}});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("2 of 8 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("(2, 1): expected '.' #D4D0C8, got #FF0000"), std::string::npos)
        << message;
    EXPECT_NE(message.find("(3, 2): expected '#' #000000, got #D4D0C8"), std::string::npos)
        << message;
    EXPECT_NE(message.find("..0."), std::string::npos) << "unknown colours get stand-ins\n"
                                                       << message;
    EXPECT_NE(message.find("0 = #FF0000"), std::string::npos) << message;
}

TEST(PixelMatcher, RejectsBadPicturesAndRegions)
{
    const auto image = SampleImage();
    EXPECT_FALSE(PixelsMatch(image.data(), 4, 3, 4, 0, 0, {"##", "#"}, kLegend));
    EXPECT_FALSE(PixelsMatch(image.data(), 4, 3, 4, 0, 0, {"#x"}, kLegend));
    EXPECT_FALSE(PixelsMatch(image.data(), 4, 3, 4, 3, 0, {"##"}, kLegend));
    EXPECT_FALSE(PixelsMatch(image.data(), 4, 3, 4, 0, -1, {"#"}, kLegend));
}

TEST(PixelMatcher, ReadsImagesOfOtherFormats)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    EXPECT_TRUE(PixelsMatch(image, 0, 0, {"#r"}, kLegend));
    EXPECT_FALSE(PixelsMatch(QImage(), 0, 0, {"#"}, kLegend));
}

} // namespace
