#pragma once

// The DES block cipher (FIPS 46) on one 64-bit block, used for the NTLM responses.

#include "platform/win/types.h"

/// Encrypts (`encrypt` true) or decrypts the 8 bytes at `input` into the 8 bytes at `output`
/// (which may be the same) under the 8-byte `key`, of which the 56 bits selected by PC-1 are used
/// (the low bit of each key byte is never read). No chaining: each call is one block.
void DesBlock(const Byte *input, Byte *output, const Byte *key, bool encrypt);
