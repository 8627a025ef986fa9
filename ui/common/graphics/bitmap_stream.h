#pragma once

// The compressed form of persisted bitmap data: a header (size of what follows, the signature
// "XDBM", the version, the block size and a raw tail) and runs of equal or differing blocks of
// pixel bytes. Version 2 is written; versions 1 (one-byte blocks, no tail) and 2 are read.

#include "platform/win/types.h"

#include <QByteArray>

#include <optional>

inline constexpr Word CompressedBitmapVersion = 2;
/// A run never covers more blocks than this.
inline constexpr Integer CompressedBitmapMaxRun = 125;

/// The compressed form of Plain in blocks of BitsPerPixel / 8 bytes (at least 1).
QByteArray CompressBitmapData(const QByteArray &Plain, Integer BitsPerPixel);

/// Whether Data (from its first byte) starts with the compressed form's header.
bool HasCompressedBitmapSignature(const QByteArray &Data);

/// The expanded data of a compressed form that starts at Data's first byte, and through
/// Consumed the number of bytes the form takes. An unknown version gives empty data; a header
/// or run that claims more bytes than Data holds gives nothing.
std::optional<QByteArray> ExpandBitmapData(const QByteArray &Data, Integer *Consumed = nullptr);
