#pragma once

// A file's bytes read in place from a read-only mapping that nobody else can change meanwhile.
//
// A mapping shows whatever is in the file, so it is only kept while nobody else can change the
// file: the mapping takes a read lease on it. When another program (or this one) opens the file
// for writing or truncates it, the kernel holds that program back and tells us; the bytes are
// then copied into memory of our own, put in place of the mapping at the same addresses (readers
// never notice), and the lease is given up so the other program goes on. Where no lease can be
// taken (a file of another user, a network file system) nothing is mapped and the caller reads
// the file as usual.

#include "vendor_audio/audio_types.h"

#include <QString>

#include <cstddef>
#include <memory>

class TLeasedFile
{
public:
    /// The whole file mapped and leased, or nullptr when it is no regular file, is empty or larger
    /// than `maxBytes` (copying it back on a lease break must finish well within the time the
    /// kernel gives the lease holder, 45 s by default), or cannot be mapped or leased.
    static std::shared_ptr<const TLeasedFile> Open(const QString &fileName, Int64 maxBytes);
    ~TLeasedFile();
    TLeasedFile(const TLeasedFile &) = delete;
    TLeasedFile &operator=(const TLeasedFile &) = delete;

    /// The file's bytes; valid as long as this object lives.
    const unsigned char *Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    /// True once the bytes live in memory of our own (the lease was broken or given up).
    bool Detached() const;
    /// Copies `count` bytes from offset `at` (within the file) to `out`: read from the file while
    /// the lease holds, which leaves the mapping's pages untouched, else from the copy. On the
    /// virtual machines measured here the first touch of each mapped page costs far more than
    /// reading the same bytes (an hour of 16-bit stereo: 1.1 s against 0.08 s), so a caller that
    /// scans the whole file once reads it this way and keeps the mapping for the few pages it
    /// visits later. Returns false when the file could not be read (`out` is then undefined).
    bool Read(std::size_t at, std::size_t count, void *out) const;

    /// The mapping and its lease (leased_file.cpp).
    struct TState;

private:
    TLeasedFile() = default;
    std::unique_ptr<TState> F;
    const unsigned char *FData = nullptr;
    std::size_t FSize = 0;
};
