#pragma once

// Streams over zlib: a write-only stream that deflates what is written to it into another
// stream, a read-only stream that inflates from another stream, and two whole-stream routines.
// Both directions go through one fixed 4096-byte buffer inside the stream object, and both put
// the underlying stream back where they left it when someone else moved it in between.

#include "platform/fw/events.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"

#include <array>
#include <memory>

FW_DECLARE_EXCEPTION(EZlibError, Exception)
FW_DECLARE_EXCEPTION(ECompressionError, EZlibError)
FW_DECLARE_EXCEPTION(EDecompressionError, EZlibError)

inline constexpr char16_t SZlibError[] = u"error";
inline constexpr char16_t SZlibDecompressError[] = u"compression error";
inline constexpr char16_t SZlibInvalidStreamOp[] = u"Invalid stream operation";
inline constexpr char16_t SZlibInflatedTooLarge[] = u"compressed data inflate beyond the limit";

// zcl: the names the colour constants already take would clash.
enum class TCompressionLevel { zclNone, zclFastest, zclDefault, zclMax };

/// The zlib level of a compression level (0, 1, -1, 9).
Integer ZlibLevel(TCompressionLevel Level);

class TCustomZlibStream : public TStream
{
    FW_CLASS(TCustomZlibStream, TStream)

public:
    explicit TCustomZlibStream(TStream *Strm);
    ~TCustomZlibStream() override;

    /// Called after each buffer exchanged with the underlying stream.
    TNotifyEvent BufferNotify;

protected:
    void DoBufferNotify();
    /// Moves the underlying stream back to where this object last left it.
    void RestoreStreamPosition();

    static constexpr Integer BufferSize = 4096;

    struct TZState;
    TStream *FStrm;
    Int64 FStrmPos = 0;
    std::unique_ptr<TZState> FZ;
    std::array<Byte, BufferSize> FBuffer{};
};

class TCompressionStream : public TCustomZlibStream
{
    FW_CLASS(TCompressionStream, TCustomZlibStream)

public:
    /// Raises ECompressionError "error" when zlib refuses the level.
    TCompressionStream(TCompressionLevel CompressionLevel, TStream *Dest);
    /// Finishes the zlib stream into the destination. Errors while finishing are swallowed
    /// here; call Finish first to see them.
    ~TCompressionStream() override;

    Integer Read(void *Buffer, Integer Count) override;
    Integer Write(const void *Buffer, Integer Count) override;
    /// Only offset 0 from the current position: the uncompressed bytes written so far.
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;

    /// Writes the end of the zlib stream; later writes raise. Raises ECompressionError "error".
    void Finish();

private:
    bool FFinished = false;
};

class TDecompressionStream : public TCustomZlibStream
{
    FW_CLASS(TDecompressionStream, TCustomZlibStream)

public:
    /// Raises EDecompressionError "compression error" when zlib cannot start.
    explicit TDecompressionStream(TStream *Source);
    ~TDecompressionStream() override;

    /// Up to Count inflated bytes; fewer when the source or the zlib stream ends. Damaged data
    /// raise EDecompressionError "compression error".
    Integer Read(void *Buffer, Integer Count) override;
    Integer Write(const void *Buffer, Integer Count) override;
    /// 0 from the beginning restarts; forward skips are read and dropped; the bytes inflated so
    /// far. A backward move raises EDecompressionError "Invalid stream operation".
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    /// Whether the end of the zlib stream was reached (a source cut short never gets there).
    bool StreamEnded() const { return FEnded; }

private:
    bool FEnded = false;
};

/// Deflates the whole of Source at level 9 into Dest at its position.
void CompressStreamData(TMemoryStream *Source, TMemoryStream *Dest);
/// Inflates the whole of Source (from its start) into Dest, at most Limit bytes; more raises
/// EDecompressionError. Returns whether the zlib stream was complete.
bool DecompressStreamData(TStream *Dest, TStream *Source, Int64 Limit = TMemoryStream::MaxSize);
