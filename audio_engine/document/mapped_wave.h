#pragma once

// The samples of a 16-bit PCM WAV file read in place from the file's pages instead of copied.
//
// Opening an hour of 16-bit stereo by copying needs 635 MB of new memory, and new memory is the
// dearest part of an open (the kernel zeroes every page, and on a virtual machine the host backs
// it first: 3 to 5 s per GB measured here). The file's pages are already in memory once the file
// has been read, so blocks that point into a read-only mapping of the file cost nothing more.
//
// A mapping shows whatever is in the file, so it is only kept while nobody else can change the
// file: the mapping takes a read lease on it. When another program (or this one) opens the file
// for writing or truncates it, the kernel holds that program back and tells us; the samples are
// then copied into memory of our own, put in place of the mapping at the same addresses (readers
// never notice), and the lease is given up so the other program goes on. Where no lease can be
// taken (a file of another user, a network file system) nothing is mapped and the caller decodes
// the file as usual.

#include "vendor_audio/audio_types.h"

#include <QString>

#include <cstdint>
#include <memory>

class TMappedWave
{
public:
    /// The file's samples mapped and leased, or nullptr when the file is not plain interleaved
    /// 16-bit little-endian PCM in a RIFF WAVE file, is damaged or shorter than its header says
    /// (the decoder reports those), or cannot be mapped or leased.
    static std::shared_ptr<const TMappedWave> Open(const QString &fileName);
    ~TMappedWave();
    TMappedWave(const TMappedWave &) = delete;
    TMappedWave &operator=(const TMappedWave &) = delete;

    Integer SampleRate() const { return FRate; }
    Integer Channels() const { return FChannels; }
    Int64 Frames() const { return FFrames; }
    /// Frames x channels interleaved values; valid as long as this object lives.
    const std::int16_t *Samples() const { return FSamples; }
    /// True once the samples live in memory of our own (the lease was broken or given up).
    bool Detached() const;

    /// The mapping and its lease (mapped_wave.cpp).
    struct TState;

private:
    TMappedWave() = default;
    std::unique_ptr<TState> F;
    const std::int16_t *FSamples = nullptr;
    Integer FRate = 0;
    Integer FChannels = 0;
    Int64 FFrames = 0;
};
