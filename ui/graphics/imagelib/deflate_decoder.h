#pragma once

// The image library's decompression objects: one interface for every reader, and the deflate
// decoder that the PNG reader feeds chunk by chunk and drains one row at a time.

#include "platform/fw/base_exception.h"
#include "platform/win/types.h"

#include <memory>

struct z_stream_s;

/// Failure to start or finish a decompression.
class EGraphicCompression : public Exception
{
public:
    using Exception::Exception;
};

class TDecoder
{
public:
    virtual ~TDecoder() = default;

    /// Decodes from `source` (count bytes) into `dest` (room bytes); both pointers are advanced by
    /// what was consumed and produced.
    virtual void Decode(const Byte *&source, Byte *&dest, Integer count, Integer room) = 0;
    virtual void FinishDecoding() {}
    virtual void StartDecoding() {}
    virtual void Encode() = 0;
    virtual void FinishEncoding() {}
    virtual void StartEncoding() {}
};

/// A stateful inflater. Its result code is sticky: once the stream has ended or failed, further
/// `Decode` calls do nothing until a reset (only done when created with the reset-each-call flag).
class TLZ77Decoder : public TDecoder
{
public:
    /// Result codes of `InflateResult` that are not errors.
    static constexpr Integer irProgress = 0;
    static constexpr Integer irStreamEnd = 1;

    TLZ77Decoder(Integer flushMode, bool autoReset);
    ~TLZ77Decoder() override;

    TLZ77Decoder(const TLZ77Decoder &) = delete;
    TLZ77Decoder &operator=(const TLZ77Decoder &) = delete;

    void Decode(const Byte *&source, Byte *&dest, Integer count, Integer room) override;
    void FinishDecoding() override;
    void StartDecoding() override;
    /// No compression is offered.
    void Encode() override {}

    /// Input bytes of the last `Decode` not yet consumed.
    Integer InputLeft() const;
    /// Output room of the last `Decode` not yet filled.
    Integer OutputRoom() const;
    /// 0 progress, 1 end of the deflate stream, anything else an error.
    Integer InflateResult() const { return FInflateResult; }

private:
    std::unique_ptr<z_stream_s> FStreamRec;
    Integer FInflateResult = 0;
    Integer FInflateFlush = 0;
    bool FResetEachCall = false;
    bool FStarted = false;
};
