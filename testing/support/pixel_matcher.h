#pragma once

// Compares a region of a 32-bit image with an ASCII picture. Each string of the picture is one
// row and each character one pixel; the legend says which colour a character stands for, and
// '?' (unless the legend gives it a colour) matches any pixel. On a mismatch the result shows
// the expected and the actual picture side by side, the actual one drawn with the legend's
// characters where a colour is known and with numbered stand-ins (listed below it) elsewhere.
//
// Pixels are 0xAARRGGBB words, as a 32-bit image stores them; the alpha byte is ignored.

#include "platform/win/types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QImage;

namespace testing_support {

/// Character -> colour as 0xRRGGBB.
using TPixelLegend = std::map<char, std::uint32_t>;

/// The 0xRRGGBB value of a TColor (system colours resolved through the fixed table).
std::uint32_t RgbOf(TColor color);

/// Compares the picture with the pixels at (left, top) of an image of width x height pixels
/// whose rows start stride pixels apart.
::testing::AssertionResult PixelsMatch(const std::uint32_t *pixels,
                                       int width,
                                       int height,
                                       int stride,
                                       int left,
                                       int top,
                                       const std::vector<std::string> &picture,
                                       const TPixelLegend &legend);

/// The same for an image of any format (converted to 32 bits first).
::testing::AssertionResult PixelsMatch(const QImage &image,
                                       int left,
                                       int top,
                                       const std::vector<std::string> &picture,
                                       const TPixelLegend &legend);

} // namespace testing_support
