#pragma once

// Word and byte helpers shared by the digest implementations.

#include "platform/win/types.h"

#include <cstddef>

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

} // namespace net_crypto
