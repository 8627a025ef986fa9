/*
 * Wraps a file in an FFmpeg I/O context whose Read and Seek callbacks show only its first FLimit
 * bytes. The current position lives in FFile alone, so both callbacks work from the same offset.
 * The context holds this object's address, so the object must outlive every use of the context.
 */
#include "audio_engine/codec/limited_input.h"

#include "audio_engine/codec/ffmpeg_support.h"

#include <algorithm>

TLimitedInput::TLimitedInput(const QString &fileName, qint64 limit)
    : FFile(fileName)
    , FLimit(limit)
{
    if (!FFile.open(QIODevice::ReadOnly)) {
        return;
    }
    constexpr int BufferBytes = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(BufferBytes));
    if (!buffer) {
        return;
    }
    FAvio = avio_alloc_context(buffer, BufferBytes, 0, this, &Read, nullptr, &Seek);
    if (!FAvio) {
        av_free(buffer);
    }
}

TLimitedInput::~TLimitedInput()
{
    if (FAvio) {
        // FFmpeg may have replaced the original buffer, so it is freed through the context;
        // avio_context_free does not free it.
        av_freep(&FAvio->buffer);
        avio_context_free(&FAvio);
    }
}

int TLimitedInput::Read(void *opaque, std::uint8_t *buf, int size)
{
    auto *self = static_cast<TLimitedInput *>(opaque);
    const qint64 room = self->FLimit - self->FFile.pos();
    if (room <= 0) {
        return AVERROR_EOF;
    }
    // With a limit of 1000 and the position at 900, a request for 4096 bytes reads at most 100.
    const qint64 got
        = self->FFile.read(reinterpret_cast<char *>(buf), std::min<qint64>(size, room));
    if (got < 0) {
        return AVERROR(EIO);
    }
    return got == 0 ? AVERROR_EOF : int(got);
}

std::int64_t TLimitedInput::Seek(void *opaque, std::int64_t offset, int whence)
{
    auto *self = static_cast<TLimitedInput *>(opaque);
    // A size query gets the limit and leaves the position unmoved.
    if (whence & AVSEEK_SIZE) {
        return self->FLimit;
    }
    qint64 to = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        to += self->FFile.pos();
        break;
    case SEEK_END:
        to += self->FLimit;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (to < 0 || to > self->FLimit || !self->FFile.seek(to)) {
        return AVERROR(EINVAL);
    }
    return to;
}
