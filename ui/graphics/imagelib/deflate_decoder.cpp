#include "ui/graphics/imagelib/deflate_decoder.h"

#include "ui/graphics/imagelib/internal/image_texts.h"

#include <zlib.h>

namespace {

[[noreturn]] void RaiseDecompressionError()
{
    throw EGraphicCompression(QString::fromUtf16(SLZ77DecompressionError));
}

} // namespace

TLZ77Decoder::TLZ77Decoder(Integer flushMode, bool autoReset)
    : FStreamRec(std::make_unique<z_stream>())
    , FInflateFlush(flushMode)
    , FResetEachCall(autoReset)
{
    *FStreamRec = z_stream{};
}

TLZ77Decoder::~TLZ77Decoder()
{
    // A load that ended by an exception before FinishDecoding still owns zlib's state.
    if (FStarted) {
        inflateEnd(FStreamRec.get());
    }
}

void TLZ77Decoder::StartDecoding()
{
    if (FStarted) {
        inflateEnd(FStreamRec.get());
        FStarted = false;
    }
    *FStreamRec = z_stream{};
    FInflateResult = inflateInit(FStreamRec.get());
    if (FInflateResult < 0) {
        RaiseDecompressionError();
    }
    FStarted = true;
}

void TLZ77Decoder::FinishDecoding()
{
    const int result = FStarted ? inflateEnd(FStreamRec.get()) : Z_STREAM_ERROR;
    FStarted = false;
    if (result < 0) {
        RaiseDecompressionError();
    }
}

void TLZ77Decoder::Decode(const Byte *&source, Byte *&dest, Integer count, Integer room)
{
    FStreamRec->next_in = const_cast<Bytef *>(source);
    FStreamRec->avail_in = count > 0 ? static_cast<uInt>(count) : 0;
    if (!FStarted) {
        // Decoding before a start is an error the caller sees in the result, like any other.
        FInflateResult = Z_STREAM_ERROR;
        return;
    }
    if (FResetEachCall) {
        FInflateResult = inflateReset(FStreamRec.get());
    }
    if (FInflateResult != Z_OK) {
        return;
    }
    FStreamRec->next_out = dest;
    FStreamRec->avail_out = room > 0 ? static_cast<uInt>(room) : 0;
    FInflateResult = inflate(FStreamRec.get(), FInflateFlush);
    source = FStreamRec->next_in;
    dest = FStreamRec->next_out;
}

Integer TLZ77Decoder::InputLeft() const
{
    return static_cast<Integer>(FStreamRec->avail_in);
}

Integer TLZ77Decoder::OutputRoom() const
{
    return static_cast<Integer>(FStreamRec->avail_out);
}
