#pragma once

// The MD4 message digest (RFC 1320), used for the NTLM password hash.

#include "platform/fw/base_exception.h"
#include "platform/win/types.h"

#include <QByteArray>

#include <cstddef>

class MD4Exception : public Exception
{
public:
    using Exception::Exception;
};

struct TMd4Context
{
    Cardinal State[4] = {};
    Cardinal Count[2] = {}; // message length in bits: low half, high half
    Byte Buffer[64] = {};
    Integer BufferLen = 0;
    bool Initialized = false;
};

/// Clears the context, loads the initial state and marks it initialized.
void Md4Start(TMd4Context &context);
/// Adds bytes; raises MD4Exception "MD4 not initialized" for a context not started.
void Md4Add(TMd4Context &context, const void *data, std::size_t count);
void Md4AddString(TMd4Context &context, const QByteArray &s);
/// Pads, writes the 16-byte digest and clears the context (which must be started again);
/// raises MD4Exception "MD4 not initialized" for a context not started.
void Md4Finish(TMd4Context &context, Byte *digest);
/// The 16-byte digest of `s`.
QByteArray Md4Digest(const QByteArray &s);
