#include "png_test_encoder.h"

#include <random>
#include <zlib.h>

namespace pngtest {

namespace {

struct Pass
{
    int startRow;
    int startColumn;
    int rowStep;
    int columnStep;
};

constexpr Pass Passes[7] = {
    {0, 0, 8, 8},
    {0, 4, 8, 8},
    {4, 0, 8, 4},
    {0, 2, 4, 4},
    {2, 0, 4, 2},
    {0, 1, 2, 2},
    {1, 0, 2, 1},
};

std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return std::uint8_t(a);
    }
    return std::uint8_t(pb <= pc ? b : c);
}

/// Packs the pixels of columns `columns` of row y.
QByteArray PackRow(const Image &image, int y, const std::vector<int> &columns)
{
    QByteArray row;
    const int channels = image.Channels();
    const int depth = image.bitDepth;
    int bitPos = 0;
    std::uint8_t current = 0;
    for (int x : columns) {
        for (int c = 0; c < channels; ++c) {
            const std::uint16_t v = image.Sample(x, y, c);
            if (depth == 16) {
                row.append(char(v >> 8));
                row.append(char(v & 0xFF));
            } else if (depth == 8) {
                row.append(char(v));
            } else {
                current = std::uint8_t(current | (v << (8 - depth - bitPos)));
                bitPos += depth;
                if (bitPos == 8) {
                    row.append(char(current));
                    current = 0;
                    bitPos = 0;
                }
            }
        }
    }
    if (bitPos > 0) {
        row.append(char(current));
    }
    return row;
}

void AppendFiltered(
    QByteArray &out, const QByteArray &row, const QByteArray &previous, int filter, int bpp)
{
    out.append(char(filter));
    for (int i = 0; i < row.size(); ++i) {
        const int raw = std::uint8_t(row[i]);
        const int left = i >= bpp ? std::uint8_t(row[i - bpp]) : 0;
        const int above = std::uint8_t(previous[i]);
        const int upperLeft = i >= bpp ? std::uint8_t(previous[i - bpp]) : 0;
        int predicted = 0;
        switch (filter) {
        case 1:
            predicted = left;
            break;
        case 2:
            predicted = above;
            break;
        case 3:
            predicted = (left + above) / 2;
            break;
        case 4:
            predicted = Paeth(left, above, upperLeft);
            break;
        default:
            break;
        }
        out.append(char(std::uint8_t(raw - predicted)));
    }
}

} // namespace

int Image::Channels() const
{
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

Image RandomImage(
    int width, int height, int colorType, int bitDepth, unsigned seed, int paletteSize)
{
    Image image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    std::mt19937 random(seed);
    const int maxValue = colorType == 3 ? paletteSize - 1 : (1 << bitDepth) - 1;
    std::uniform_int_distribution<int> sample(0, maxValue);
    image.samples.resize(std::size_t(width) * height * image.Channels());
    for (auto &s : image.samples) {
        s = std::uint16_t(sample(random));
    }
    for (int i = 0; i < paletteSize; ++i) {
        image.palette.push_back(
            {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
    }
    return image;
}

QByteArray FilteredScanLines(const Image &image, bool interlaced)
{
    const int bpp = std::max(1, image.Channels() * image.bitDepth / 8);
    QByteArray out;
    int filter = 0;
    const auto emitPass = [&](const Pass &pass) {
        std::vector<int> columns;
        for (int x = pass.startColumn; x < image.width; x += pass.columnStep) {
            columns.push_back(x);
        }
        if (columns.empty()) {
            return;
        }
        QByteArray previous;
        for (int y = pass.startRow; y < image.height; y += pass.rowStep) {
            const QByteArray row = PackRow(image, y, columns);
            if (previous.isEmpty()) {
                previous = QByteArray(row.size(), '\0');
            }
            AppendFiltered(out, row, previous, filter, bpp);
            filter = (filter + 1) % 5;
            previous = row;
        }
    };
    if (interlaced) {
        for (const Pass &pass : Passes) {
            emitPass(pass);
        }
    } else {
        emitPass({0, 0, 1, 1});
    }
    return out;
}

QByteArray Deflate(const QByteArray &data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()),
              &size,
              reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()),
              level);
    out.resize(int(size));
    return out;
}

QByteArray BigEndian32(std::uint32_t value)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(char((value >> shift) & 0xFF));
    }
    return out;
}

QByteArray BigEndian16(std::uint16_t value)
{
    QByteArray out;
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
    return out;
}

Builder &Builder::Signature()
{
    FBytes.append("\x89PNG\r\n\x1a\n", 8);
    return *this;
}

Builder &Builder::Chunk(const std::string &type, const QByteArray &data, bool badCrc)
{
    const QByteArray typeBytes(type.data(), int(type.size()));
    FBytes.append(BigEndian32(std::uint32_t(data.size())));
    FBytes.append(typeBytes);
    FBytes.append(data);
    uLong crc
        = crc32(0, reinterpret_cast<const Bytef *>(typeBytes.constData()), uInt(typeBytes.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    FBytes.append(BigEndian32(std::uint32_t(crc ^ (badCrc ? 1U : 0U))));
    return *this;
}

Builder &Builder::Header(const Image &image, bool interlaced, int compression)
{
    return Header(std::uint32_t(image.width),
                  std::uint32_t(image.height),
                  image.bitDepth,
                  image.colorType,
                  compression,
                  interlaced ? 1 : 0);
}

Builder &Builder::Header(std::uint32_t width,
                         std::uint32_t height,
                         int bitDepth,
                         int colorType,
                         int compression,
                         int interlace)
{
    QByteArray data = BigEndian32(width) + BigEndian32(height);
    data.append(char(bitDepth));
    data.append(char(colorType));
    data.append(char(compression));
    data.append('\0');
    data.append(char(interlace));
    return Chunk("IHDR", data);
}

Builder &Builder::Palette(const Image &image)
{
    QByteArray data;
    for (const auto &entry : image.palette) {
        data.append(char(entry[0]));
        data.append(char(entry[1]));
        data.append(char(entry[2]));
    }
    return Chunk("PLTE", data);
}

Builder &Builder::Data(const QByteArray &compressed, int split, const std::string &type)
{
    for (int offset = 0; offset < compressed.size(); offset += split) {
        Chunk(type, compressed.mid(offset, split));
    }
    return *this;
}

Builder &Builder::End()
{
    return Chunk("IEND", QByteArray());
}

Builder &Builder::Raw(const QByteArray &bytes)
{
    FBytes.append(bytes);
    return *this;
}

QByteArray Encode(const Image &image, bool interlaced, int split)
{
    Builder builder;
    builder.Signature().Header(image, interlaced);
    if (image.colorType == 3) {
        builder.Palette(image);
    }
    return builder.Data(Deflate(FilteredScanLines(image, interlaced)), split).End().Bytes();
}

} // namespace pngtest
