#pragma once

// The first bytes of a file as a demuxer's input: a WAV file whose chunk after the audio claims
// more than the file holds is read as if it ended before that chunk, so the demuxer never sees
// (and never allocates for) what the chunk claims.

#include <QFile>
#include <QString>

#include <cstdint>

struct AVIOContext;

class TLimitedInput
{
public:
    /// The first `limit` bytes of the file `fileName`; Avio() is null when it cannot be read.
    TLimitedInput(const QString &fileName, qint64 limit);
    ~TLimitedInput();
    TLimitedInput(const TLimitedInput &) = delete;
    TLimitedInput &operator=(const TLimitedInput &) = delete;

    /// The input for a format context opened with AVFMT_FLAG_CUSTOM_IO; it stays this object's.
    AVIOContext *Avio() const { return FAvio; }

private:
    static int Read(void *opaque, std::uint8_t *buf, int size);
    static std::int64_t Seek(void *opaque, std::int64_t offset, int whence);

    QFile FFile;
    qint64 FLimit = 0;
    AVIOContext *FAvio = nullptr;
};
