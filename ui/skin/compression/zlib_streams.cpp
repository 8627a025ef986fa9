/*
 * Wraps zlib's deflate and inflate as streams that work through one fixed buffer against an
 * underlying stream. Written bytes are deflated into the buffer, which goes to the destination
 * whenever it is full and once more, partly filled, in Finish; reading refills the buffer from the
 * source whenever inflate has used it up. After each exchange the underlying position is recorded,
 * and the next operation returns there first, so others may move that stream between calls. The
 * two routines at the end run a whole stream through these classes.
 */
#include "ui/skin/compression/zlib_streams.h"

#include <algorithm>
#include <zlib.h>

// The value initialisation zeroes the allocator fields too, which zlib requires before the init
// calls; null there selects its own allocators.
struct TCustomZlibStream::TZState
{
    z_stream Z{};
};

namespace {

[[noreturn]] void RaiseCompression(const char16_t *Text)
{
    throw ECompressionError(QString::fromUtf16(Text));
}

[[noreturn]] void RaiseDecompression(const char16_t *Text)
{
    throw EDecompressionError(QString::fromUtf16(Text));
}

} // namespace

Integer ZlibLevel(TCompressionLevel Level)
{
    switch (Level) {
    case TCompressionLevel::zclNone:
        return Z_NO_COMPRESSION;
    case TCompressionLevel::zclFastest:
        return Z_BEST_SPEED;
    case TCompressionLevel::zclDefault:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::zclMax:
        break;
    }
    return Z_BEST_COMPRESSION;
}

// The stream is used from its current position, not from its start, and is not owned: it has to
// outlive this object.
TCustomZlibStream::TCustomZlibStream(TStream *Strm)
    : FStrm(Strm)
    , FStrmPos(Strm->Position())
    , FZ(std::make_unique<TZState>())
{}

// Defined here because the unique_ptr needs the complete TZState to destroy it.
TCustomZlibStream::~TCustomZlibStream() = default;

void TCustomZlibStream::DoBufferNotify()
{
    if (BufferNotify.Assigned()) {
        BufferNotify(this);
    }
}

void TCustomZlibStream::RestoreStreamPosition()
{
    if (FStrm->Position() != FStrmPos) {
        FStrm->SetPosition(FStrmPos);
    }
}

// --- compression ---

TCompressionStream::TCompressionStream(TCompressionLevel CompressionLevel, TStream *Dest)
    : TCustomZlibStream(Dest)
{
    // The output window has to be in place before the first deflate call; avail_out counts the
    // free bytes left in FBuffer.
    FZ->Z.next_out = FBuffer.data();
    FZ->Z.avail_out = BufferSize;
    if (deflateInit_(&FZ->Z, ZlibLevel(CompressionLevel), ZLIB_VERSION, int(sizeof(z_stream)))
        < 0) {
        RaiseCompression(SZlibError);
    }
}

TCompressionStream::~TCompressionStream()
{
    try {
        Finish();
    } catch (const Exception &) {
        // A destructor cannot report; callers that care call Finish themselves.
    }
    // Runs even when Finish failed, since zlib's internal state has to be released either way.
    deflateEnd(&FZ->Z);
}

void TCompressionStream::Finish()
{
    if (FFinished) {
        return;
    }
    // Set before the work, so a Finish that raised is not tried again by the destructor.
    FFinished = true;
    FZ->Z.next_in = nullptr;
    FZ->Z.avail_in = 0;
    RestoreStreamPosition();
    for (;;) {
        const int result = deflate(&FZ->Z, Z_FINISH);
        // Z_BUF_ERROR just means that no progress was possible with the space given, so it does
        // not end the stream as an error.
        if (result < 0 && result != Z_BUF_ERROR) {
            RaiseCompression(SZlibError);
        }
        // Free space left over means deflate had nothing more to put out. With 10000 bytes pending
        // and an empty buffer, the loop writes two full blocks of 4096 and leaves 1808 for the
        // write below.
        if (result == Z_STREAM_END || FZ->Z.avail_out > 0) {
            break;
        }
        FStrm->WriteBuffer(FBuffer.data(), BufferSize);
        FZ->Z.next_out = FBuffer.data();
        FZ->Z.avail_out = BufferSize;
    }
    if (FZ->Z.avail_out < Cardinal(BufferSize)) {
        FStrm->WriteBuffer(FBuffer.data(), BufferSize - Integer(FZ->Z.avail_out));
        FZ->Z.next_out = FBuffer.data();
        FZ->Z.avail_out = BufferSize;
    }
    FStrmPos = FStrm->Position();
}

Integer TCompressionStream::Read(void *, Integer)
{
    RaiseCompression(SZlibInvalidStreamOp);
}

Integer TCompressionStream::Write(const void *Buffer, Integer Count)
{
    if (FFinished) {
        RaiseCompression(SZlibInvalidStreamOp);
    }
    if (Count <= 0) {
        return 0;
    }
    // The cast is needed because next_in is not declared const by default; deflate does not modify
    // the input.
    FZ->Z.next_in = static_cast<Bytef *>(const_cast<void *>(Buffer));
    FZ->Z.avail_in = uInt(Count);
    RestoreStreamPosition();
    // Ends when the input is consumed, not when it has reached the destination: compressed bytes
    // may stay in FBuffer or inside zlib until a later Write or Finish.
    while (FZ->Z.avail_in > 0) {
        if (deflate(&FZ->Z, Z_NO_FLUSH) < 0) {
            RaiseCompression(SZlibError);
        }
        if (FZ->Z.avail_out == 0) {
            FStrm->WriteBuffer(FBuffer.data(), BufferSize);
            FZ->Z.next_out = FBuffer.data();
            FZ->Z.avail_out = BufferSize;
            // Recorded before the notification, so a handler that moves the stream does not
            // disturb the next write.
            FStrmPos = FStrm->Position();
            DoBufferNotify();
        }
    }
    return Count;
}

Int64 TCompressionStream::Seek(Int64 Offset, TSeekOrigin Origin)
{
    if (Offset == 0 && Origin == soCurrent) {
        return Int64(FZ->Z.total_in);
    }
    RaiseCompression(SZlibInvalidStreamOp);
}

// --- decompression ---

TDecompressionStream::TDecompressionStream(TStream *Source)
    : TCustomZlibStream(Source)
{
    FZ->Z.next_in = FBuffer.data();
    // No input yet, which makes the first Read fetch a block.
    FZ->Z.avail_in = 0;
    if (inflateInit_(&FZ->Z, ZLIB_VERSION, int(sizeof(z_stream))) < 0) {
        RaiseDecompression(SZlibDecompressError);
    }
}

TDecompressionStream::~TDecompressionStream()
{
    inflateEnd(&FZ->Z);
}

Integer TDecompressionStream::Read(void *Buffer, Integer Count)
{
    if (Count <= 0 || FEnded) {
        return 0;
    }
    FZ->Z.next_out = static_cast<Bytef *>(Buffer);
    FZ->Z.avail_out = uInt(Count);
    RestoreStreamPosition();
    while (FZ->Z.avail_out > 0) {
        if (FZ->Z.avail_in == 0) {
            const Integer got = FStrm->Read(FBuffer.data(), BufferSize);
            // A source that runs dry gives a short count and leaves FEnded false, which is how
            // StreamEnded tells a truncated stream from a complete one.
            if (got <= 0) {
                return Count - Integer(FZ->Z.avail_out);
            }
            FZ->Z.next_in = FBuffer.data();
            FZ->Z.avail_in = uInt(got);
            FStrmPos = FStrm->Position();
            DoBufferNotify();
        }
        // Kept to detect a call that neither consumed nor produced anything.
        const uInt inBefore = FZ->Z.avail_in;
        const uInt outBefore = FZ->Z.avail_out;
        const int result = inflate(&FZ->Z, Z_NO_FLUSH);
        // A stream that asks for a preset dictionary has none here; without progress the loop
        // would never end.
        if ((result < 0 && result != Z_BUF_ERROR) || result == Z_NEED_DICT
            || (result != Z_STREAM_END && FZ->Z.avail_in == inBefore
                && FZ->Z.avail_out == outBefore)) {
            RaiseDecompression(SZlibDecompressError);
        }
        if (result == Z_STREAM_END) {
            // Bytes after the end of the zlib stream belong to no one: stop producing there.
            FEnded = true;
            return Count - Integer(FZ->Z.avail_out);
        }
    }
    return Count;
}

Integer TDecompressionStream::Write(const void *, Integer)
{
    RaiseDecompression(SZlibInvalidStreamOp);
}

Int64 TDecompressionStream::Seek(Int64 Offset, TSeekOrigin Origin)
{
    // A restart drops the buffered input and rewinds the source to its position 0, so the zlib
    // data has to begin there.
    if (Offset == 0 && Origin == soBeginning) {
        if (inflateReset(&FZ->Z) < 0) {
            RaiseDecompression(SZlibDecompressError);
        }
        FZ->Z.next_in = FBuffer.data();
        FZ->Z.avail_in = 0;
        FEnded = false;
        FStrm->SetPosition(0);
        FStrmPos = 0;
        return 0;
    }
    const Int64 done = Int64(FZ->Z.total_out);
    // Stays -1 for a move that cannot be made by reading on. With 1000 bytes inflated, 5000 from
    // the beginning gives a skip of 4000.
    Int64 skip = -1;
    if (Origin == soCurrent && Offset >= 0) {
        skip = Offset;
    } else if (Origin == soBeginning && Offset > done) {
        skip = Offset - done;
    }
    if (skip < 0) {
        RaiseDecompression(SZlibInvalidStreamOp);
    }
    std::array<Byte, BufferSize> scratch{};
    while (skip > 0) {
        // A skip of 10000 is read as 4096, 4096 and 1808.
        const Integer step = Integer(std::min<Int64>(skip, BufferSize));
        ReadBuffer(scratch.data(), step);
        skip -= step;
    }
    return Int64(FZ->Z.total_out);
}

void CompressStreamData(TMemoryStream *Source, TMemoryStream *Dest)
{
    TCompressionStream compressor(TCompressionLevel::zclMax, Dest);
    Source->SetPosition(0);
    const QByteArray &bytes = Source->Bytes();
    if (!bytes.isEmpty()) {
        compressor.WriteBuffer(bytes.constData(), Integer(bytes.size()));
    }
    // Called explicitly so that an error reaches the caller; the destructor would swallow it.
    compressor.Finish();
}

bool DecompressStreamData(TStream *Dest, TStream *Source, Int64 Limit)
{
    Source->SetPosition(0);
    TDecompressionStream inflater(Source);
    std::array<Byte, 4096> buffer{};
    Int64 total = 0;
    for (;;) {
        const Integer got = inflater.Read(buffer.data(), Integer(buffer.size()));
        if (got <= 0) {
            break;
        }
        total += got;
        // Checked before the block is written, so Dest never receives more than Limit bytes from
        // here. With a limit of 5000 and longer data, the first 4096 bytes are written and the
        // second block raises; what was written stays in Dest.
        if (total > Limit) {
            RaiseDecompression(SZlibInflatedTooLarge);
        }
        Dest->WriteBuffer(buffer.data(), got);
    }
    return inflater.StreamEnded();
}
