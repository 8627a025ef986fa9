#include "ui/graphics/imagelib/png_graphic.h"

#include "platform/fw/graphics/graphic.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "ui/graphics/imagelib/internal/image_texts.h"
#include "ui/graphics/imagelib/internal/sample_io.h"
#include "ui/graphics/png/png_codec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

constexpr std::array<Byte, 8> PNGSignature = {137, 80, 78, 71, 13, 10, 26, 10};

struct TPass
{
    Integer StartRow;
    Integer StartColumn;
    Integer RowStep;
    Integer ColumnStep;
    Byte Mask;
};

// The seven passes of the interlaced layout; the masks pick each pass's columns out of a row.
constexpr std::array<TPass, 7> Adam7 = {{
    {0, 0, 8, 8, 0x80},
    {0, 4, 8, 8, 0x08},
    {4, 0, 8, 4, 0x88},
    {0, 2, 4, 4, 0x22},
    {2, 0, 4, 2, 0xAA},
    {0, 1, 2, 2, 0x55},
    {1, 0, 2, 1, 0xFF},
}};

/// How each colour type is described to the colour manager.
struct TTargetSetup
{
    Byte ColorType;
    /// Bit n set: bit depth n is allowed.
    Cardinal Depths;
    TSampleLayout Source;
    Byte SourceSamples;
    TSampleLayout Target;
    Byte TargetSamples;
    bool GreyPalette;
};

constexpr Cardinal DepthBits(std::initializer_list<Integer> depths)
{
    Cardinal bits = 0;
    for (Integer depth : depths) {
        bits |= 1U << depth;
    }
    return bits;
}

constexpr TTargetSetup TargetSetups[] = {
    {0, DepthBits({1, 2, 4, 8, 16}), slGray, 1, slGray, 1, true},
    {2, DepthBits({8, 16}), slRGB, 3, slBGR, 3, false},
    {3, DepthBits({1, 2, 4, 8}), slIndexed, 1, slIndexed, 1, false},
    {4, DepthBits({8, 16}), slGrayAlpha, 2, slIndexed, 1, true},
    {6, DepthBits({8, 16}), slRGBA, 4, slBGRA, 4, false},
};

/// The description of a colour type, whatever its depth; null for an unknown type.
const TTargetSetup *SetupOf(Byte colorType)
{
    for (const TTargetSetup &setup : TargetSetups) {
        if (setup.ColorType == colorType) {
            return &setup;
        }
    }
    return nullptr;
}

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString PNGName()
{
    return Text(SPNGFormatName);
}

[[noreturn]] void RaiseReadError()
{
    throw CreateRes<EReadError>(SReadError);
}

/// A sample of a bKGD or tRNS chunk scaled into the range of the bitmap's values.
Integer ScaleSample(Word value, Byte bitDepth)
{
    if (bitDepth == 2) {
        return value * 15 / 3;
    }
    if (bitDepth == 16) {
        return Integer(value * 255U / 65535U);
    }
    return value & 0xFF;
}

TColor ColorOf(Integer red, Integer green, Integer blue)
{
    return TColor(red | (green << 8) | (blue << 16));
}

} // namespace

TPNGGraphic::TPNGGraphic() = default;

TPNGGraphic::~TPNGGraphic() = default;

bool TPNGGraphic::CanLoadStream(TStream *Stream)
{
    const Int64 position = Stream->Position();
    bool result = false;
    if (Stream->Size() - position > Int64(PNGSignature.size())) {
        std::array<Byte, 8> signature{};
        result = Stream->Read(signature.data(), 8) == 8 && signature == PNGSignature;
    }
    Stream->SetPosition(position);
    return result;
}

bool TPNGGraphic::CanLoadFile(const QString &FileName)
{
    return CanLoadFileWith(FileName, &TPNGGraphic::CanLoadStream);
}

void TPNGGraphic::RaiseInvalid(const char16_t *Text) const
{
    throw EInvalidGraphic(QString::fromUtf16(Text).arg(PNGName()));
}

Int64 TPNGGraphic::BytesLeft() const
{
    return std::max<Int64>(FSource->Size() - FSource->Position(), 0);
}

void TPNGGraphic::ReadExact(void *Buffer, Integer Count)
{
    if (Count > BytesLeft()) {
        RaiseReadError();
    }
    FSource->ReadBuffer(Buffer, Count);
}

bool TPNGGraphic::ChunkIs(const char (&Code)[5]) const
{
    for (std::size_t i = 0; i < 4; ++i) {
        if ((FChunk.TypeCode[i] & ~0x20) != (Byte(Code[i]) & ~0x20)) {
            return false;
        }
    }
    return true;
}

void TPNGGraphic::NextChunkHeader()
{
    std::array<Byte, 8> header{};
    ReadExact(header.data(), 8);
    FChunk.DataLength = ReadBigEndian32(header.data());
    std::copy(header.begin() + 4, header.end(), FChunk.TypeCode.begin());
    FRunningCRC = crc32(0, FChunk.TypeCode.data(), 4);
}

void TPNGGraphic::ReadChunkData()
{
    // The length is checked against what the stream still holds before anything is allocated.
    if (!BlockFits(FChunk.DataLength, BytesLeft(), 4)) {
        RaiseReadError();
    }
    FChunkData.resize(FChunk.DataLength);
    ReadExact(FChunkData.data(), Integer(FChunk.DataLength));
    std::array<Byte, 4> stored{};
    ReadExact(stored.data(), 4);
    FRunningCRC = crc32(FRunningCRC, FChunkData.data(), static_cast<uInt>(FChunkData.size()));
    if (FRunningCRC != ReadBigEndian32(stored.data())) {
        RaiseInvalid(SInvalidCRC);
    }
}

void TPNGGraphic::SkipChunkData()
{
    const Int64 count = Int64(FChunk.DataLength) + 4;
    if (!BlockFits(FChunk.DataLength, BytesLeft(), 4) || FSource->Seek(count, soCurrent) < 0) {
        RaiseReadError();
    }
}

bool TPNGGraphic::TakeImageHeader()
{
    if (FChunkData.size() < 13) {
        return false;
    }
    const Byte *data = FChunkData.data();
    FHeader.Width = ReadBigEndian32(data);
    FHeader.Height = ReadBigEndian32(data + 4);
    FHeader.BitDepth = data[8];
    FHeader.ColorType = data[9];
    FHeader.Compression = data[10];
    FHeader.Filter = data[11];
    FHeader.Interlace = data[12];
    return true;
}

bool TPNGGraphic::ReadImageInfo(TStream *Stream, Integer ImageIndex)
{
    inherited::ReadImageInfo(Stream, ImageIndex);
    FSource = Stream;
    std::array<Byte, 8> signature{};
    ReadExact(signature.data(), 8);
    if (signature != PNGSignature) {
        return false;
    }
    NextChunkHeader();
    if (!ChunkIs("IHDR")) {
        return false;
    }
    FInfo.Flags |= ipHeaderRead;
    ReadChunkData();
    if (!TakeImageHeader() || FHeader.Width == 0 || FHeader.Height == 0) {
        return false;
    }
    // The format allows at most 2^31 - 1 in either direction; the limits are usually far lower.
    if (FHeader.Width > MaxChunkLength || FHeader.Height > MaxChunkLength
        || FHeader.Width > Limits.MaxDimension || FHeader.Height > Limits.MaxDimension
        || Int64(FHeader.Width) * Int64(FHeader.Height) > Limits.MaxPixels) {
        return false;
    }
    FInfo.ImageWidth = FHeader.Width;
    FInfo.ImageHeight = FHeader.Height;
    FInfo.CompressionKind = FHeader.Compression == 0 ? 9 : 0;
    FInfo.SampleBits = FHeader.BitDepth;
    const TTargetSetup *setup = SetupOf(FHeader.ColorType);
    FInfo.Layout = setup != nullptr ? setup->Source : slUnknown;
    FInfo.SampleCount = setup != nullptr ? setup->SourceSamples : 1;
    FInfo.PixelBits = static_cast<Byte>(FInfo.SampleCount * FInfo.SampleBits);
    FInfo.FilterMethod = FHeader.Filter;
    FInfo.IsInterlaced = FHeader.Interlace != 0;
    FInfo.AlphaPresent
        = FInfo.Layout == slGrayAlpha || FInfo.Layout == slRGBA || FInfo.Layout == slBGRA;

    // The gamma of the image, when a gAMA chunk comes before the end.
    while (true) {
        NextChunkHeader();
        if (ChunkIs("gAMA")) {
            ReadChunkData();
            if (FChunkData.size() >= 4) {
                FInfo.GammaValue = float(ReadBigEndian32(FChunkData.data()) / 100000.0);
            }
            return true;
        }
        SkipChunkData();
        if (ChunkIs("IEND")) {
            return true;
        }
    }
}

void TPNGGraphic::LoadFromStream(TStream *Stream)
{
    Target().Clear();
    FStartPosition = Stream->Position();
    FInflater.reset();
    FSource = Stream;
    if (!ReadImageInfo(Stream, 0)) {
        RaiseInvalid(SInvalidImage);
    }
    Stream->SetPosition(FStartPosition + 8);

    FProgressArea = Rect(0, 0, Integer(FInfo.ImageWidth), 1);
    Progress(psStarting, 0, false, Text(SPreparing));
    FPalette.clear();
    FHasPalette = false;
    FBackgroundValue = clWhite;
    FBackgroundIsIndex = false;
    FTransparentValue = clNone;
    FTransparentIsIndex = false;
    FDataSize = 0;
    FInputPos = nullptr;
    FDataExhausted = false;

    NextChunkHeader();
    FChunkData.clear();
    FConverter.SourceFlags = {cfSwapBytes};
    // Gamma belongs to one image: a gAMA chunk of an earlier load must not darken this one.
    FConverter.TargetFlags.Exclude(cfApplyGamma);
    TFailureScope undo([&] {
        if (FInflater) {
            try {
                FInflater->FinishDecoding();
            } catch (const EGraphicCompression &) {
                // The first error is the one to report.
            }
            FInflater.reset();
        }
        FChunkData = {};
        FRows = {};
        Progress(psEnding, 0, false, QString());
    });
    ReadChunkData();
    if (FInfo.CompressionKind != 9) {
        throw EInvalidGraphic(Text(SUnsupportedScheme).arg(Text(SCompressionScheme), PNGName()));
    }
    FInflater = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, false);
    FInflater->StartDecoding();

    bool imageDataSeen = false;
    while (true) {
        NextChunkHeader();
        if (ChunkIs("IDAT")) {
            Progress(psEnding, 0, false, QString());
            DecodeRows();
            imageDataSeen = true;
            // The current header is now the first chunk after the image data.
        } else if (ChunkIs("PLTE")) {
            ReadPalette();
            continue;
        } else if (ChunkIs("gAMA")) {
            ReadGamma();
            continue;
        } else if (ChunkIs("bKGD")) {
            ReadBackground();
            continue;
        } else if (ChunkIs("tRNS")) {
            ReadTransparency();
            continue;
        }
        SkipChunkData();
        if (ChunkIs("IEND")) {
            if (!imageDataSeen) {
                // A file without image data is not a picture, not an empty one.
                RaiseInvalid(SInvalidImage);
            }
            break;
        }
        if ((FChunk.TypeCode[0] & 0x20) == 0) {
            throw EInvalidGraphic(Text(SUnexpectedCriticalChunk));
        }
    }
    FInflater->FinishDecoding();
    FInflater.reset();
    FChunkData = {};
    FRows = {};
    Progress(psEnding, 0, false, QString());
}

Integer TPNGGraphic::SetupTarget(Byte ColorType, Byte BitDepth)
{
    const TTargetSetup *setup = SetupOf(ColorType);
    if (setup != nullptr && (BitDepth > 16 || (setup->Depths & (1U << BitDepth)) == 0)) {
        setup = nullptr;
    }
    if (setup == nullptr) {
        RaiseInvalid(SInvalidColorFormat);
    }
    // Indexes and greys keep their depth, except that 2 bits widen to 4 and 16 narrow to 8;
    // colour samples always become bytes.
    const bool colour = setup->TargetSamples > 1;
    const Byte targetBits = colour ? 8 : (BitDepth == 2 ? 4 : std::min<Byte>(BitDepth, 8));
    FConverter.SetSourceLayout(setup->Source);
    FConverter.SetSourceSamplesPerPixel(setup->SourceSamples);
    FConverter.SetSourceBitsPerSample(BitDepth);
    FConverter.SetTargetLayout(setup->Target);
    FConverter.SetTargetSamplesPerPixel(setup->TargetSamples);
    FConverter.SetTargetBitsPerSample(targetBits);
    Target().SetPixelFormat(FConverter.PixelFormatOf(1));
    if (setup->GreyPalette) {
        FPalette = FConverter.MakeGrayPalette(false);
        FHasPalette = true;
    }
    // The filter distance: the bytes of one complete pixel, at least 1.
    return std::max(BitDepth * setup->SourceSamples / 8, 1);
}

void TPNGGraphic::ReadPalette()
{
    if (FChunk.DataLength % 3 != 0) {
        RaiseInvalid(SInvalidPalette);
    }
    ReadChunkData();
    if (FHeader.ColorType != 3) {
        return; // a suggested palette of a true-colour image
    }
    FPixelBytes = SetupTarget(FHeader.ColorType, FHeader.BitDepth);
    const Byte *rows[] = {FChunkData.data()};
    FPalette = FConverter.MakeColorPalette(rows, 0, Integer(FChunkData.size() / 3), false);
    FHasPalette = true;
}

void TPNGGraphic::ReadGamma()
{
    ReadChunkData();
    if (FChunkData.size() < 4) {
        return; // too short to hold a gamma value
    }
    FConverter.SetGamma(float(ReadBigEndian32(FChunkData.data()) / 100000.0), 2.2F);
    FConverter.TargetFlags.Include(cfApplyGamma);
    FInfo.Flags |= ipGammaApplied;
}

void TPNGGraphic::ReadBackground()
{
    ReadChunkData();
    const Byte *data = FChunkData.data();
    const std::size_t size = FChunkData.size();
    switch (FHeader.ColorType) {
    case 0:
    case 4:
        if (size >= 2) {
            FBackgroundValue = ScaleSample(ReadBigEndian16(data), FHeader.BitDepth);
            FBackgroundIsIndex = true;
        }
        break;
    case 2:
    case 6:
        if (size >= 6) {
            const auto channel = [&](Integer i) {
                const Word value = ReadBigEndian16(data + 2 * i);
                return FHeader.BitDepth == 16 ? Integer(value * 255U / 65535U) : (value & 0xFF);
            };
            FBackgroundValue = ColorOf(channel(0), channel(1), channel(2));
            FBackgroundIsIndex = false;
        }
        break;
    default:
        if (size >= 1) {
            // Palette indexes of 2 bits are spread into 4 bits like the pixels.
            FBackgroundValue = FHeader.BitDepth == 2 ? data[0] * 5 : data[0];
            FBackgroundIsIndex = true;
        }
        break;
    }
}

void TPNGGraphic::ReadTransparency()
{
    ReadChunkData();
    const Byte *data = FChunkData.data();
    const std::size_t size = FChunkData.size();
    if (FHeader.ColorType == 0 && size >= 2) {
        FTransparentValue = ScaleSample(ReadBigEndian16(data), FHeader.BitDepth);
        FTransparentIsIndex = true;
    } else if (FHeader.ColorType == 2 && size >= 6) {
        Integer channels[3] = {};
        for (Integer i = 0; i < 3; ++i) {
            channels[i] = ScaleSample(ReadBigEndian16(data + 2 * i), FHeader.BitDepth);
        }
        FTransparentValue = ColorOf(channels[0], channels[1], channels[2]);
        FTransparentIsIndex = false;
    }
    // Alpha images carry their own transparency; palette alphas are not applied.
}

void TPNGGraphic::FillBackground()
{
    if (FBackgroundIsIndex) {
        Target().FillIndex(static_cast<Byte>(FBackgroundValue));
    } else {
        Target().FillColor(FBackgroundValue);
    }
}

void TPNGGraphic::DecodeRows()
{
    Progress(psStarting, 0, false, Text(STransfering));
    if (Target().PixelFormat() == pfDevice) {
        FPixelBytes = SetupTarget(FHeader.ColorType, FHeader.BitDepth);
    }
    const Integer sampleDistance = FHeader.BitDepth == 16 ? FPixelBytes / 2 : FPixelBytes;
    if (FHasPalette) {
        Target().SetPalette(FPalette);
    }
    const Integer width = Integer(FInfo.ImageWidth);
    const Integer height = Integer(FInfo.ImageHeight);
    Target().SetSize(width, height);
    FillBackground();

    if (FTransparentValue != clNone) {
        TColor key = FTransparentValue;
        if (FTransparentIsIndex) {
            // The key is the colour the keyed pixels show: their grey table entry.
            const PALETTEENTRY entry
                = std::size_t(key) < FPalette.size() ? FPalette[key] : PALETTEENTRY{};
            key = ColorOf(entry.peRed, entry.peGreen, entry.peBlue);
        } else if (FConverter.TargetFlags.Contains(cfApplyGamma)) {
            const auto &gamma = FConverter.GammaMap();
            key = ColorOf(gamma[key & 0xFF], gamma[(key >> 8) & 0xFF], gamma[(key >> 16) & 0xFF]);
        }
        Target().SetTransparentColor(key);
    }

    const auto rowSizeFor = [&](Integer pixels) {
        return Integer((Int64(pixels) * FHeader.BitDepth + 7) / 8 * sampleDistance + 1);
    };
    const Integer fullRowSize = rowSizeFor(width);
    FRows[0].assign(std::size_t(fullRowSize), 0);
    FRows[1].assign(std::size_t(fullRowSize), 0);
    FCurrentRow = 1;

    if (FHeader.Interlace != 1) {
        for (Integer y = 0; y < height && DecodeRow(y, fullRowSize, 0xFF); ++y) {
            Progress(psRunning, Byte(MulDiv(y, 100, height)), true, QString());
            FProgressArea.Top += 1;
            FProgressArea.Bottom += 1;
        }
    } else {
        for (std::size_t p = 0; p < Adam7.size() && !FDataExhausted; ++p) {
            const TPass &pass = Adam7[p];
            if (width <= pass.StartColumn) {
                continue;
            }
            const Integer passWidth
                = (width + pass.ColumnStep - 1 - pass.StartColumn) / pass.ColumnStep;
            const Integer rowSize = rowSizeFor(passWidth);
            std::fill(FRows[1 - FCurrentRow].begin(), FRows[1 - FCurrentRow].end(), Byte(0));
            for (Integer y = pass.StartRow; y < height; y += pass.RowStep) {
                if (!DecodeRow(y, rowSize, pass.Mask)) {
                    break;
                }
                if (p == Adam7.size() - 1) {
                    Progress(psRunning,
                             Byte(std::min(MulDiv(y + pass.RowStep, 100, height), 100)),
                             true,
                             QString());
                    FProgressArea.Top += 1;
                    FProgressArea.Bottom += 1;
                }
            }
        }
    }

    // Whatever image data follows the last row is read, not decoded.
    while (ChunkIs("IDAT")) {
        ReadChunkData();
        NextChunkHeader();
    }
}

bool TPNGGraphic::DecodeRow(Integer Row, Integer RowSize, Byte Mask)
{
    Byte *current = FRows[FCurrentRow].data();
    const Byte *previous = FRows[1 - FCurrentRow].data();
    const Integer received = InflateRow(current, RowSize);
    if (received == 0) {
        // The image data ran out: this row and all later ones keep the background.
        FDataExhausted = true;
        return false;
    }
    if (received < RowSize) {
        std::fill(current + received, current + RowSize, Byte(0));
        FDataExhausted = true;
    }
    UnfilterRow(current[0], current + 1, previous + 1, FPixelBytes, RowSize - 1);
    const Byte *rows[] = {current + 1};
    FConverter.ConvertRow(rows, Target().ScanLine(Row), Integer(FInfo.ImageWidth), Mask);
    FCurrentRow = 1 - FCurrentRow;
    return !FDataExhausted;
}

Integer TPNGGraphic::InflateRow(Byte *Buffer, Integer Size)
{
    Byte *dest = Buffer;
    Integer missing = Size;
    while (missing > 0) {
        while (FDataSize == 0) {
            if (!ChunkIs("IDAT")) {
                return Size - missing;
            }
            ReadChunkData();
            FInputPos = FChunkData.data();
            FDataSize = Integer(FChunkData.size());
            NextChunkHeader();
        }
        const Byte *source = FInputPos;
        FInflater->Decode(source, dest, FDataSize, missing);
        FDataSize -= Integer(source - FInputPos);
        FInputPos = source;
        const Integer result = FInflater->InflateResult();
        missing = Size - Integer(dest - Buffer);
        if (result == TLZ77Decoder::irStreamEnd) {
            if (missing > 0 || FDataSize > 0) {
                RaiseInvalid(SExtraCompressedData);
            }
            break;
        }
        if (result != TLZ77Decoder::irProgress) {
            RaiseInvalid(SCompressionError);
        }
    }
    return Size - missing;
}

// The row filters are the PNG codec's, shared with the PNG picture.
Byte TPNGGraphic::PaethValue(Byte Left, Byte Above, Byte UpperLeft)
{
    return PaethPredictor(Left, Above, UpperLeft);
}

void TPNGGraphic::UnfilterRow(
    Byte Filter, Byte *Data, const Byte *Previous, Integer Distance, Integer Count)
{
    ::UnfilterRow(Filter, Data, Previous, Distance, Count);
}
