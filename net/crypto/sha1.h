#pragma once

// The SHA-1 message digest (RFC 3174), used with HMAC for the CRAM-SHA1 answer. Misuse is
// reported through the result codes, never raised.

#include "platform/win/types.h"

#include <cstddef>

/// Result codes of the SHA-1 routines.
enum : Integer {
    Sha1Success = 0,
    Sha1Null = 1,       ///< a missing argument, or a message longer than 2^64 bits
    Sha1StateError = 3, ///< input after the digest was computed
};

struct TSha1Context
{
    Cardinal State[5] = {};
    Cardinal LengthLow = 0; // message length in bits
    Cardinal LengthHigh = 0;
    Byte Block[64] = {};
    Integer BlockIndex = 0;
    bool Computed = false;
    Integer Corrupted = Sha1Success;
};

/// Loads the initial state and clears the counts and codes; Sha1Null for a missing context.
Integer Sha1Start(TSha1Context *context);
/// Adds bytes. A count of 0 answers Sha1Success; missing arguments Sha1Null; input after the
/// digest was computed records and answers Sha1StateError; a recorded error is answered again.
Integer Sha1Add(TSha1Context *context, const void *data, std::size_t count);
/// Computes the digest once and writes its 20 bytes; answers the recorded error, if any.
Integer Sha1Finish(TSha1Context *context, Byte *digest);
