/*
 * Writes float samples as a 16-bit PCM WAV file. The constructor writes a header for zero data
 * bytes; each Write then appends its samples, adds them to FDataBytes and has WriteHeader store
 * the new sizes. Closing therefore has nothing left to complete, and the destructor can simply
 * close the file.
 */
#include "audio_engine/speech/wave_writer.h"

#include "vendor_audio/audio_error.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 that open the data chunk.
constexpr std::int64_t HeaderBytes = 44;
// The sizes in the header are 32 bits wide.
constexpr std::int64_t MaxDataBytes = 0xFFFFFFFFll - HeaderBytes;

void Put32(char *at, std::uint32_t value)
{
    qToLittleEndian<std::uint32_t>(value, at);
}

void Put16(char *at, std::uint16_t value)
{
    qToLittleEndian<std::uint16_t>(value, at);
}

} // namespace

TWaveWriter::TWaveWriter(const QString &fileName, int sampleRate, int channels)
    : FFile(fileName)
    , FRate(sampleRate)
    , FChannels(channels)
{
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail();
    }
    WriteHeader();
}

TWaveWriter::~TWaveWriter()
{
    Close();
}

void TWaveWriter::Fail() const
{
    throw EAudioFileError(
        audio_result::FileWrite,
        QStringLiteral("Cannot write %1: %2").arg(FFile.fileName(), FFile.errorString()));
}

void TWaveWriter::WriteHeader()
{
    char header[HeaderBytes];
    const int blockAlign = FChannels * 2;
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1000 data bytes give 1036.
    Put32(header + 4, std::uint32_t(FDataBytes + HeaderBytes - 8));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1); // PCM
    Put16(header + 22, std::uint16_t(FChannels));
    Put32(header + 24, std::uint32_t(FRate));
    Put32(header + 28, std::uint32_t(FRate * blockAlign));
    Put16(header + 32, std::uint16_t(blockAlign));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, std::uint32_t(FDataBytes));
    // The second seek returns to the end of the data; without it the next Write would overwrite
    // the first samples.
    if (!FFile.seek(0) || FFile.write(header, HeaderBytes) != HeaderBytes
        || !FFile.seek(HeaderBytes + FDataBytes) || !FFile.flush()) {
        Fail();
    }
}

void TWaveWriter::Write(const float *values, std::size_t count)
{
    if (!FFile.isOpen()) {
        Fail();
    }
    if (FDataBytes + std::int64_t(count) * 2 > MaxDataBytes) {
        throw EAudioFileError(audio_result::FileWrite,
                              QStringLiteral("%1 would grow beyond the size a WAV file can hold.")
                                  .arg(FFile.fileName()));
    }
    std::vector<char> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // 0.5 becomes 16384 and -1 becomes -32768. Full scale 1 would become 32768, one more than
        // 16 bits hold, hence the cap.
        const float scaled = std::round(std::clamp(values[i], -1.0f, 1.0f) * 32768.0f);
        Put16(bytes.data() + 2 * i, std::uint16_t(std::int16_t(std::min(scaled, 32767.0f))));
    }
    if (FFile.write(bytes.data(), std::int64_t(bytes.size())) != std::int64_t(bytes.size())) {
        Fail();
    }
    // Counted only after a complete write, so after a failed one the header still gives the
    // earlier length.
    FDataBytes += std::int64_t(bytes.size());
    WriteHeader();
}

void TWaveWriter::Close()
{
    FFile.close();
}
