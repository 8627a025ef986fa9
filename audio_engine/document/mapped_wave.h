#pragma once

// The samples of a 16-bit PCM WAV file read in place from the file's pages instead of copied.
//
// Opening an hour of 16-bit stereo by copying needs 635 MB of new memory, and new memory is the
// dearest part of an open (the kernel zeroes every page, and on a virtual machine the host backs
// it first: 3 to 5 s per GB measured here). The file's pages are already in memory once the file
// has been read, so blocks that point into a leased mapping of the file (leased_file.h) cost
// nothing more, and nothing another program does to the file reaches them.

#include "audio_engine/document/leased_file.h"
#include "vendor_audio/audio_types.h"

#include <QString>

#include <cstdint>
#include <memory>

class TMappedWave
{
public:
    /// The file's samples mapped and leased, or nullptr when the file is not plain interleaved
    /// 16-bit little-endian PCM in a RIFF WAVE file, is damaged (the decoder reports that), or
    /// cannot be mapped or leased. Of a file that ends before the size its header declares, the
    /// whole frames it holds.
    static std::shared_ptr<const TMappedWave> Open(const QString &fileName);
    TMappedWave(const TMappedWave &) = delete;
    TMappedWave &operator=(const TMappedWave &) = delete;

    Integer SampleRate() const { return FRate; }
    Integer Channels() const { return FChannels; }
    Int64 Frames() const { return FFrames; }
    /// Frames x channels interleaved values; valid as long as this object lives.
    const std::int16_t *Samples() const { return FSamples; }
    /// True once the samples live in memory of our own (the lease was broken or given up).
    bool Detached() const;
    /// Copies frames first..first+frames (within the file) to `out` without touching the
    /// mapping's pages (TLeasedFile::Read); false when the file could not be read.
    bool ReadFrames(Int64 first, Integer frames, std::int16_t *out) const;
    /// Copies the `count` values from `from` on (within Samples()) to `out` the same way; false
    /// when they lie outside the samples or the file could not be read.
    bool ReadValues(const std::int16_t *from, std::size_t count, std::int16_t *out) const;

private:
    TMappedWave() = default;
    std::shared_ptr<const TLeasedFile> FFile;
    std::size_t FDataOffset = 0;
    const std::int16_t *FSamples = nullptr;
    Integer FRate = 0;
    Integer FChannels = 0;
    Int64 FFrames = 0;
};
