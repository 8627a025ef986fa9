#include "net/crypto/md4.h"

#include "net/crypto/internal/digest_bytes.h"

using namespace net_crypto;

namespace {

void RequireStarted(const TMd4Context &context)
{
    if (!context.Initialized) {
        throw MD4Exception(QStringLiteral("MD4 not initialized"));
    }
}

void Transform(Cardinal state[4], const Byte block[64])
{
    Cardinal x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = LoadLittleEndian(block + 4 * i);
    }
    Cardinal a = state[0], b = state[1], c = state[2], d = state[3];

    const auto f = [](Cardinal u, Cardinal v, Cardinal w) { return (u & v) | (~u & w); };
    const auto g = [](Cardinal u, Cardinal v, Cardinal w) { return (u & v) | (u & w) | (v & w); };
    const auto h = [](Cardinal u, Cardinal v, Cardinal w) { return u ^ v ^ w; };

    static const int shifts1[4] = {3, 7, 11, 19};
    for (int i = 0; i < 16; ++i) {
        const Cardinal t = RotateLeft(a + f(b, c, d) + x[i], shifts1[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    static const int order2[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    static const int shifts2[4] = {3, 5, 9, 13};
    for (int i = 0; i < 16; ++i) {
        const Cardinal t = RotateLeft(a + g(b, c, d) + x[order2[i]] + 0x5A827999u, shifts2[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    static const int order3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    static const int shifts3[4] = {3, 9, 11, 15};
    for (int i = 0; i < 16; ++i) {
        const Cardinal t = RotateLeft(a + h(b, c, d) + x[order3[i]] + 0x6ED9EBA1u, shifts3[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void Md4Start(TMd4Context &context)
{
    context = TMd4Context{};
    context.State[0] = 0x67452301u;
    context.State[1] = 0xEFCDAB89u;
    context.State[2] = 0x98BADCFEu;
    context.State[3] = 0x10325476u;
    context.Initialized = true;
}

void Md4Add(TMd4Context &context, const void *data, std::size_t count)
{
    RequireStarted(context);
    AddBitCount(context.Count[0], context.Count[1], count);
    auto index = static_cast<std::size_t>(context.BufferLen);
    AddToBlocks(context.Buffer, index, data, count, [&context] {
        Transform(context.State, context.Buffer);
    });
    context.BufferLen = static_cast<Integer>(index);
}

void Md4AddString(TMd4Context &context, const QByteArray &s)
{
    Md4Add(context, s.constData(), static_cast<std::size_t>(s.size()));
}

void Md4Finish(TMd4Context &context, Byte *digest)
{
    RequireStarted(context);
    Byte length[8];
    StoreLittleEndian(length, context.Count[0]);
    StoreLittleEndian(length + 4, context.Count[1]);
    static const Byte padding[64] = {0x80};
    const Integer padLen
        = context.BufferLen < 56 ? 56 - context.BufferLen : 120 - context.BufferLen;
    Md4Add(context, padding, static_cast<std::size_t>(padLen));
    Md4Add(context, length, 8);
    for (int i = 0; i < 4; ++i) {
        StoreLittleEndian(digest + 4 * i, context.State[i]);
    }
    context = TMd4Context{};
}

QByteArray Md4Digest(const QByteArray &s)
{
    TMd4Context context;
    Md4Start(context);
    Md4AddString(context, s);
    QByteArray digest(16, '\0');
    Md4Finish(context, reinterpret_cast<Byte *>(digest.data()));
    return digest;
}
