#pragma once

// Word and byte helpers shared by the digest implementations.

#include "platform/win/types.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace net_crypto {

inline Cardinal RotateLeft(Cardinal x, int n)
{
    return (x << n) | (x >> (32 - n));
}

inline Cardinal LoadLittleEndian(const Byte *p)
{
    return Cardinal{p[0]} | (Cardinal{p[1]} << 8) | (Cardinal{p[2]} << 16) | (Cardinal{p[3]} << 24);
}

inline void StoreLittleEndian(Byte *p, Cardinal v)
{
    p[0] = static_cast<Byte>(v);
    p[1] = static_cast<Byte>(v >> 8);
    p[2] = static_cast<Byte>(v >> 16);
    p[3] = static_cast<Byte>(v >> 24);
}

inline Cardinal LoadBigEndian(const Byte *p)
{
    return (Cardinal{p[0]} << 24) | (Cardinal{p[1]} << 16) | (Cardinal{p[2]} << 8) | Cardinal{p[3]};
}

inline void StoreBigEndian(Byte *p, Cardinal v)
{
    p[0] = static_cast<Byte>(v >> 24);
    p[1] = static_cast<Byte>(v >> 16);
    p[2] = static_cast<Byte>(v >> 8);
    p[3] = static_cast<Byte>(v);
}

/// Adds `count` bytes to a 64-bit bit count kept as low and high halves; answers false when the
/// count overflows 64 bits.
inline bool AddBitCount(Cardinal &low, Cardinal &high, std::size_t count)
{
    const auto bits = static_cast<std::uint64_t>(count) << 3;
    const std::uint64_t before = (std::uint64_t{high} << 32) | low;
    const std::uint64_t after = before + bits;
    low = static_cast<Cardinal>(after);
    high = static_cast<Cardinal>(after >> 32);
    return after >= before && (static_cast<std::uint64_t>(count) >> 61) == 0;
}

/// Appends `count` bytes to a 64-byte block buffer that holds `index` bytes, running
/// `transform` on every block that fills up; `index` ends as the bytes left in the buffer.
template<class TTransform>
void AddToBlocks(
    Byte *block, std::size_t &index, const void *data, std::size_t count, TTransform transform)
{
    const auto *bytes = static_cast<const Byte *>(data);
    while (count > 0) {
        const std::size_t take = std::min<std::size_t>(count, 64 - index);
        std::memcpy(block + index, bytes, take);
        index += take;
        bytes += take;
        count -= take;
        if (index == 64) {
            transform();
            index = 0;
        }
    }
}

} // namespace net_crypto
