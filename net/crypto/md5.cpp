#include "net/crypto/md5.h"

#include "net/crypto/internal/digest_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace net_crypto;

namespace {

constexpr Cardinal SineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void Transform(Cardinal state[4], const Byte block[64])
{
    Cardinal x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = LoadLittleEndian(block + 4 * i);
    }
    Cardinal a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        Cardinal f;
        int k;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        const Cardinal t = b + RotateLeft(a + f + x[k] + SineTable[i], Shifts[i / 16][i % 4]);
        a = d, d = c, c = b, b = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void Md5Start(TMd5Context &context)
{
    context = TMd5Context{};
}

void Md5Add(TMd5Context &context, const void *data, std::size_t count)
{
    auto index = static_cast<std::size_t>((context.Count[0] >> 3) & 63);
    AddBitCount(context.Count[0], context.Count[1], count);
    AddToBlocks(context.Buffer, index, data, count, [&context] {
        Transform(context.State, context.Buffer);
    });
}

void Md5AddBlock(TMd5Context &context, const void *data, std::size_t count)
{
    std::array<Byte, 16384> work;
    const auto *bytes = static_cast<const Byte *>(data);
    while (count > 0) {
        const std::size_t part = std::min(count, work.size());
        std::memcpy(work.data(), bytes, part);
        Md5Add(context, work.data(), part);
        bytes += part;
        count -= part;
    }
}

void Md5Finish(Byte *digest, TMd5Context &context)
{
    Byte length[8];
    StoreLittleEndian(length, context.Count[0]);
    StoreLittleEndian(length + 4, context.Count[1]);
    const auto index = static_cast<std::size_t>((context.Count[0] >> 3) & 63);
    static const Byte padding[64] = {0x80};
    Md5Add(context, padding, index < 56 ? 56 - index : 120 - index);
    Md5Add(context, length, 8);
    for (int i = 0; i < 4; ++i) {
        StoreLittleEndian(digest + 4 * i, context.State[i]);
    }
    Md5Start(context);
}
