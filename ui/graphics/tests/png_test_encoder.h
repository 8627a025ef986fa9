#pragma once

// A small PNG writer for the reader's tests: every colour type, bit depth and filter, plain or
// interlaced, with the chunks arranged and damaged as a test needs.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

struct Image
{
    int width = 0;
    int height = 0;
    int colorType = 6;
    int bitDepth = 8;
    /// Samples row by row, pixel by pixel, channel by channel (palette images: one index).
    std::vector<std::uint16_t> samples;
    std::vector<std::array<std::uint8_t, 3>> palette;

    int Channels() const;
    std::uint16_t Sample(int x, int y, int channel) const
    {
        return samples[(std::size_t(y) * width + x) * Channels() + channel];
    }
};

/// An image of random samples (fixed seed) and, for palette images, a random palette of
/// `paletteSize` entries.
Image RandomImage(
    int width, int height, int colorType, int bitDepth, unsigned seed, int paletteSize = 0);

/// The filtered scan lines of the image (all seven passes when interlaced), with the filter
/// type of every line chosen in turn from 0 to 4 so that every filter appears.
QByteArray FilteredScanLines(const Image &image, bool interlaced);

QByteArray Deflate(const QByteArray &data, int level = 6);

/// Builds a file chunk by chunk.
class Builder
{
public:
    Builder &Signature();
    Builder &Chunk(const std::string &type, const QByteArray &data, bool badCrc = false);
    Builder &Header(const Image &image, bool interlaced, int compression = 0);
    Builder &Header(std::uint32_t width,
                    std::uint32_t height,
                    int bitDepth,
                    int colorType,
                    int compression = 0,
                    int interlace = 0);
    Builder &Palette(const Image &image);
    /// The compressed data in IDAT chunks of at most `split` bytes.
    Builder &
    Data(const QByteArray &compressed, int split = 1 << 30, const std::string &type = "IDAT");
    Builder &End();
    Builder &Raw(const QByteArray &bytes);
    QByteArray Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

/// A complete file: signature, IHDR, PLTE for palette images, `extra` chunks, the data, IEND.
QByteArray Encode(const Image &image, bool interlaced, int split = 1 << 30);

QByteArray BigEndian32(std::uint32_t value);
QByteArray BigEndian16(std::uint16_t value);

} // namespace pngtest
