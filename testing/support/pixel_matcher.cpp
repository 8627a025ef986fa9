#include "testing/support/pixel_matcher.h"

#include "platform/win/colors.h"

#include <QImage>

#include <cstdio>
#include <sstream>

namespace testing_support {

namespace {

constexpr char kAnyPixel = '?';
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr int kMaxListedMismatches = 8;

std::string Hex(std::uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & kRgbMask));
    return text;
}

// Draws the actual region with the legend's characters; colours the legend does not know get
// stand-ins from a pool of characters the legend does not use.
class TActualPicture
{
public:
    explicit TActualPicture(const TPixelLegend &legend)
        : FLegend(legend)
    {}

    char CharOf(std::uint32_t rgb)
    {
        for (const auto &[ch, colour] : FLegend) {
            if (ch != kAnyPixel && (colour & kRgbMask) == rgb) {
                return ch;
            }
        }
        auto it = FStandIns.find(rgb);
        if (it != FStandIns.end()) {
            return it->second;
        }
        static const std::string pool
            = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char ch : pool) {
            if (FLegend.count(ch) == 0 && !FUsed.count(ch)) {
                FUsed[ch] = true;
                FStandIns[rgb] = ch;
                return ch;
            }
        }
        return '*';
    }

    std::string Key() const
    {
        std::ostringstream out;
        for (const auto &[rgb, ch] : FStandIns) {
            out << "  " << ch << " = " << Hex(rgb) << "\n";
        }
        return out.str();
    }

private:
    const TPixelLegend &FLegend;
    std::map<std::uint32_t, char> FStandIns;
    std::map<char, bool> FUsed;
};

} // namespace

std::uint32_t RgbOf(TColor color)
{
    const auto bgr = static_cast<std::uint32_t>(ColorToRGB(color));
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

::testing::AssertionResult PixelsMatch(const std::uint32_t *pixels,
                                       int width,
                                       int height,
                                       int stride,
                                       int left,
                                       int top,
                                       const std::vector<std::string> &picture,
                                       const TPixelLegend &legend)
{
    const int rows = static_cast<int>(picture.size());
    const int columns = rows == 0 ? 0 : static_cast<int>(picture.front().size());
    for (int y = 0; y < rows; ++y) {
        if (static_cast<int>(picture[y].size()) != columns) {
            return ::testing::AssertionFailure()
                   << "picture row " << y << " has " << picture[y].size()
                   << " characters, row 0 has " << columns;
        }
        for (char ch : picture[y]) {
            if (ch != kAnyPixel && legend.count(ch) == 0) {
                return ::testing::AssertionFailure()
                       << "character '" << ch << "' is not in the legend";
            }
        }
    }
    if (pixels == nullptr || left < 0 || top < 0 || left + columns > width || top + rows > height
        || stride < width) {
        return ::testing::AssertionFailure()
               << "region " << columns << "x" << rows << " at (" << left << ", " << top
               << ") does not lie inside the " << width << "x" << height << " image";
    }

    TActualPicture actual(legend);
    std::vector<std::string> drawn(rows, std::string(columns, ' '));
    std::ostringstream mismatches;
    int mismatchCount = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::uint32_t rgb = pixels[(top + y) * stride + left + x] & kRgbMask;
            drawn[y][x] = actual.CharOf(rgb);
            const char expectedChar = picture[y][x];
            auto entry = legend.find(expectedChar);
            if (entry == legend.end()) {
                continue; // '?' without a colour of its own
            }
            const std::uint32_t expected = entry->second & kRgbMask;
            if (rgb != expected) {
                if (mismatchCount < kMaxListedMismatches) {
                    mismatches << "  (" << left + x << ", " << top + y << "): expected '"
                               << expectedChar << "' " << Hex(expected) << ", got " << Hex(rgb)
                               << "\n";
                }
                ++mismatchCount;
            }
        }
    }
    if (mismatchCount == 0) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    failure << mismatchCount << " of " << rows * columns << " pixels differ in the " << columns
            << "x" << rows << " region at (" << left << ", " << top << ")\n"
            << mismatches.str() << "expected" << std::string(columns > 8 ? columns - 8 : 0, ' ')
            << "   actual\n";
    for (int y = 0; y < rows; ++y) {
        failure << picture[y] << (columns < 8 ? std::string(8 - columns, ' ') : std::string())
                << "   " << drawn[y] << "\n";
    }
    const std::string key = actual.Key();
    if (!key.empty()) {
        failure << "colours not in the legend:\n" << key;
    }
    return failure;
}

::testing::AssertionResult PixelsMatch(const QImage &image,
                                       int left,
                                       int top,
                                       const std::vector<std::string> &picture,
                                       const TPixelLegend &legend)
{
    const QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    const int stride = converted.isNull() ? 0 : static_cast<int>(converted.bytesPerLine() / 4);
    return PixelsMatch(converted.isNull()
                           ? nullptr
                           : reinterpret_cast<const std::uint32_t *>(converted.constBits()),
                       converted.width(),
                       converted.height(),
                       stride,
                       left,
                       top,
                       picture,
                       legend);
}

} // namespace testing_support
