#pragma once

// The MD5 message digest (RFC 1321), used for the CRAM-MD5 answer.

#include "platform/win/types.h"

#include <cstddef>

/// The context as an 88-byte record. A context that was never started holds the initial state.
struct TMd5Context
{
    Cardinal State[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    Cardinal Count[2] = {}; // message length in bits: low half, high half
    Byte Buffer[64] = {};
};
static_assert(sizeof(TMd5Context) == 88);

/// Zeroes the context and loads the initial state.
void Md5Start(TMd5Context &context);
void Md5Add(TMd5Context &context, const void *data, std::size_t count);
/// Adds a block of any size, copied through a work buffer in parts of at most 16384 bytes.
void Md5AddBlock(TMd5Context &context, const void *data, std::size_t count);
/// Pads and writes the 16-byte digest, then wipes the context and starts it again.
void Md5Finish(Byte *digest, TMd5Context &context);
