#include "net/crypto/sha1.h"

#include "net/crypto/internal/digest_bytes.h"

using namespace net_crypto;

namespace {

void ProcessBlock(TSha1Context &context)
{
    Cardinal w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = LoadBigEndian(context.Block + 4 * t);
    }
    for (int t = 16; t < 80; ++t) {
        w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    }
    Cardinal a = context.State[0], b = context.State[1], c = context.State[2], d = context.State[3],
             e = context.State[4];
    for (int t = 0; t < 80; ++t) {
        Cardinal f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const Cardinal temp = RotateLeft(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = temp;
    }
    context.State[0] += a;
    context.State[1] += b;
    context.State[2] += c;
    context.State[3] += d;
    context.State[4] += e;
    context.BlockIndex = 0;
}

void PadMessage(TSha1Context &context)
{
    context.Block[context.BlockIndex++] = 0x80;
    if (context.BlockIndex > 56) {
        while (context.BlockIndex < 64) {
            context.Block[context.BlockIndex++] = 0;
        }
        ProcessBlock(context);
    }
    while (context.BlockIndex < 56) {
        context.Block[context.BlockIndex++] = 0;
    }
    StoreBigEndian(context.Block + 56, context.LengthHigh);
    StoreBigEndian(context.Block + 60, context.LengthLow);
    ProcessBlock(context);
}

} // namespace

Integer Sha1Start(TSha1Context *context)
{
    if (context == nullptr) {
        return Sha1Null;
    }
    *context = TSha1Context{};
    context->State[0] = 0x67452301u;
    context->State[1] = 0xEFCDAB89u;
    context->State[2] = 0x98BADCFEu;
    context->State[3] = 0x10325476u;
    context->State[4] = 0xC3D2E1F0u;
    return Sha1Success;
}

Integer Sha1Add(TSha1Context *context, const void *data, std::size_t count)
{
    if (count == 0) {
        return Sha1Success;
    }
    if (context == nullptr || data == nullptr) {
        return Sha1Null;
    }
    if (context->Computed) {
        context->Corrupted = Sha1StateError;
        return Sha1StateError;
    }
    if (context->Corrupted != Sha1Success) {
        return context->Corrupted;
    }
    if (!AddBitCount(context->LengthLow, context->LengthHigh, count)) {
        context->Corrupted = Sha1Null;
        return Sha1Success;
    }
    const auto *bytes = static_cast<const Byte *>(data);
    for (std::size_t i = 0; i < count; ++i) {
        context->Block[context->BlockIndex++] = bytes[i];
        if (context->BlockIndex == 64) {
            ProcessBlock(*context);
        }
    }
    return Sha1Success;
}

Integer Sha1Finish(TSha1Context *context, Byte *digest)
{
    if (context == nullptr || digest == nullptr) {
        return Sha1Null;
    }
    if (context->Corrupted != Sha1Success) {
        return context->Corrupted;
    }
    if (!context->Computed) {
        PadMessage(*context);
        for (auto &b : context->Block) {
            b = 0;
        }
        context->LengthLow = 0;
        context->LengthHigh = 0;
        context->Computed = true;
    }
    for (int i = 0; i < 5; ++i) {
        StoreBigEndian(digest + 4 * i, context->State[i]);
    }
    return Sha1Success;
}
