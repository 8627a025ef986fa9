#pragma once

// Keyed digests (RFC 2104) for the CRAM-MD5 and CRAM-SHA1 answers. A key longer than the 64-byte
// block is replaced by its digest first, so long passwords work.

#include "platform/win/types.h"

#include <cstddef>

/// HMAC-SHA1 of `data` under `key`; writes 20 bytes to `digest`.
void HmacSha1(
    const void *data, std::size_t dataLength, const void *key, Byte *digest, std::size_t keyLength);

/// HMAC-MD5 of `data` under `key`; writes 16 bytes to `digest`.
void HmacMd5(
    const void *data, std::size_t dataLength, const void *key, Byte *digest, std::size_t keyLength);
