#pragma once

// Unaligned access to 16-bit samples in byte rows.

#include "platform/win/types.h"

#include <cstring>

inline Word ReadWord(const Byte *p)
{
    Word value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline void WriteWord(Byte *p, Word value)
{
    std::memcpy(p, &value, sizeof value);
}

inline Word SwapWord(Word value)
{
    return static_cast<Word>((value >> 8) | (value << 8));
}

/// A * B div C on 16-bit operands: narrows 16-bit samples to bytes (B 255, C 65535), widens bytes
/// (B 65535, C 255) and rescales indexes between depths.
inline Word MulDiv16(Word A, Word B, Word C)
{
    return static_cast<Word>(Cardinal(A) * B / C);
}

/// A 32-bit value stored most significant byte first.
inline Cardinal ReadBigEndian32(const Byte *p)
{
    return (Cardinal(p[0]) << 24) | (Cardinal(p[1]) << 16) | (Cardinal(p[2]) << 8) | Cardinal(p[3]);
}

/// A 16-bit value stored most significant byte first.
inline Word ReadBigEndian16(const Byte *p)
{
    return static_cast<Word>((p[0] << 8) | p[1]);
}
