#pragma once

// Bytes of PNG files made by hand for the skin picture's tests: chunks with their checksums and
// deflated image data.

#include "ui/skin/png/skin_png_image.h"

#include <QByteArray>

#include <zlib.h>

namespace png_test {

inline QByteArray BE32(Cardinal V)
{
    QByteArray b;
    b += char(V >> 24);
    b += char(V >> 16);
    b += char(V >> 8);
    b += char(V);
    return b;
}

inline QByteArray Chunk(const QByteArray &Type, const QByteArray &Body)
{
    return BE32(Cardinal(Body.size())) + Type + Body
           + BE32(PngCrc(Body.constData(), std::size_t(Body.size()), PngCrc(Type.constData(), 4)));
}

inline const QByteArray Sig("\x89PNG\r\n\x1a\n", 8);

inline QByteArray Deflate(const QByteArray &Raw)
{
    uLongf size = compressBound(uLong(Raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()),
              &size,
              reinterpret_cast<const Bytef *>(Raw.constData()),
              uLong(Raw.size()),
              9);
    out.resize(qsizetype(size));
    return out;
}

} // namespace png_test
