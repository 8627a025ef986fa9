/*
 * Walks the chunk headers of a leased, mapped WAV file to find its 16-bit PCM samples, then serves
 * them straight from the mapping without decoding. Opening leases the file first and parses
 * second, so the header cannot change between being checked and being used. Any layout the parser
 * does not accept gives a null result. The two read methods turn a frame number or a sample
 * pointer into a byte offset and leave the copying to the leased file, whose lock and lease state
 * decide where the bytes come from.
 */
#include "audio_engine/document/mapped_wave.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

/// WAV files above this size are decoded: copying one back on a lease break must finish well
/// within the time the kernel gives the lease holder (45 s by default).
constexpr Int64 MaxMappedBytes = Int64(4) << 30;

std::uint32_t Le32(const unsigned char *p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more never reaches the sign
    // bit of an int. Working bytewise also makes alignment irrelevant.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
           | std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// Meaningful only after ReadLayout returns true; a failed parse can leave the rate and channels
// filled in.
struct TLayout
{
    Integer Rate = 0;
    Integer Channels = 0;
    std::size_t DataOffset = 0;
    std::size_t DataBytes = 0;
};

/// Where the samples of a plain 16-bit PCM WAV lie in `file`, or false for anything else.
bool ReadLayout(const unsigned char *file, std::size_t size, TLayout &layout)
{
    if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char *chunk = file + at;
        const std::size_t bytes = Le32(chunk + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The loop condition guarantees body <= size, so this subtraction cannot wrap.
            if (bytes < 16 || bytes > size - body) {
                return false;
            }
            const unsigned char *f = file + body;
            std::uint16_t tag = Le16(f);
            const Integer channels = Le16(f + 2);
            const std::uint32_t rate = Le32(f + 4);
            const std::uint16_t blockAlign = Le16(f + 12);
            const std::uint16_t bits = Le16(f + 14);
            if (tag == 0xFFFE) { // extensible: the sub-format's first two bytes are the tag
                static const unsigned char PcmTail[14] = {0x00,
                                                          0x00,
                                                          0x00,
                                                          0x00,
                                                          0x10,
                                                          0x00,
                                                          0x80,
                                                          0x00,
                                                          0x00,
                                                          0xAA,
                                                          0x00,
                                                          0x38,
                                                          0x9B,
                                                          0x71};
                if (bytes < 40 || Le16(f + 18) != 16
                    || std::memcmp(f + 26, PcmTail, sizeof PcmTail) != 0) {
                    return false;
                }
                // From here an extensible header passes the same checks as a plain one.
                tag = Le16(f + 24);
            }
            if (tag != 1 || bits != 16 || channels < 1 || channels > 8 || rate == 0 || rate > 768000
                || blockAlign != 2 * channels) {
                return false;
            }
            layout.Rate = Integer(rate);
            layout.Channels = channels;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data must be whole frames and start on a sample boundary; anything else (a
            // streamed header that declares no size) is the decoder's. Of a file cut short the
            // frames it holds are mapped; whether such a file opens is the decoder's to say.
            const std::size_t frameBytes = std::size_t(2 * layout.Channels);
            // haveFormat must be tested first: without a format chunk Channels is 0 and the
            // remainder would divide by zero.
            if (!haveFormat || bytes == 0 || body % 2 != 0 || bytes % frameBytes != 0) {
                return false;
            }
            // Rounds down to whole frames: in stereo, 1000 declared bytes with 402 present give
            // 402 / 4 * 4 = 400.
            const std::size_t held = std::min(bytes, size - body) / frameBytes * frameBytes;
            if (held == 0) {
                return false;
            }
            layout.DataOffset = body;
            layout.DataBytes = held;
            return true;
        }
        // Chunks are padded to even length: a 27-byte body at 20 puts the next header at 48.
        at = body + bytes + (bytes & 1);
        // The sum can wrap where size_t has 32 bits; stopping here keeps the walk moving forward.
        if (at < body) {
            return false;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<const TMappedWave> TMappedWave::Open(const QString &fileName)
{
    // Samples are used in place with no byte swapping, so the host must share the file's byte
    // order.
    if constexpr (std::endian::native != std::endian::little) {
        return nullptr;
    }
    std::shared_ptr<const TLeasedFile> file = TLeasedFile::Open(fileName, MaxMappedBytes);
    if (!file) {
        return nullptr;
    }
    TLayout layout;
    if (!ReadLayout(file->Data(), file->Size(), layout)) {
        return nullptr;
    }
    std::shared_ptr<TMappedWave> wave(new TMappedWave());
    wave->FDataOffset = layout.DataOffset;
    // Stays valid while the wave holds FFile, even after a detach, because the copy takes over the
    // same addresses.
    wave->FSamples = reinterpret_cast<const std::int16_t *>(file->Data() + layout.DataOffset);
    wave->FRate = layout.Rate;
    wave->FChannels = layout.Channels;
    wave->FFrames = Int64(layout.DataBytes / std::size_t(2 * layout.Channels));
    wave->FFile = std::move(file);
    return wave;
}

bool TMappedWave::Detached() const
{
    return FFile->Detached();
}

// Out-of-range requests are refused, not clamped. With data at offset 44, stereo frame 10 is read
// from byte 44 + 10 * 4 = 84.
bool TMappedWave::ReadFrames(Int64 first, Integer frames, std::int16_t *out) const
{
    if (first < 0 || frames < 0 || first + frames > FFrames) {
        return false;
    }
    const std::size_t frameBytes = 2 * std::size_t(FChannels);
    return FFile->Read(
        FDataOffset + std::size_t(first) * frameBytes, std::size_t(frames) * frameBytes, out);
}

// `from` must point into FSamples and serves only as a position; it is not dereferenced. FSamples
// + 6 with a count of 4 reads 8 bytes, starting 12 bytes into the data.
bool TMappedWave::ReadValues(const std::int16_t *from, std::size_t count, std::int16_t *out) const
{
    const std::size_t values = std::size_t(FFrames) * std::size_t(FChannels);
    if (from < FSamples || from > FSamples + values || count > std::size_t(FSamples + values - from)) {
        return false;
    }
    return FFile->Read(FDataOffset + std::size_t(from - FSamples) * 2, count * 2, out);
}
