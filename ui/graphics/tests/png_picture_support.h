#pragma once

// Helpers of the PNG picture's tests: loading and saving through memory streams, and the chunk
// layout of written files.

#include "platform/fw/streams.h"
#include "png_test_encoder.h"
#include "ui/graphics/png/png_picture.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace pngpicturetest {

inline std::unique_ptr<TMemoryStream> StreamOf(const QByteArray &bytes)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.constData(), Integer(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

inline void LoadInto(TPNGPicture &picture, const QByteArray &bytes)
{
    picture.LoadFromStream(StreamOf(bytes).get());
}

inline QByteArray Save(TPNGPicture &picture)
{
    TMemoryStream stream;
    picture.SaveToStream(&stream);
    QByteArray bytes(qsizetype(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.Read(bytes.data(), Integer(bytes.size()));
    return bytes;
}

struct FileChunk
{
    std::string type;
    QByteArray body;
};

/// The chunks of a file after its signature.
inline std::vector<FileChunk> ChunksOf(const QByteArray &file)
{
    std::vector<FileChunk> chunks;
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const auto *p = reinterpret_cast<const unsigned char *>(file.constData() + at);
        const qsizetype length = qsizetype((quint32(p[0]) << 24) | (quint32(p[1]) << 16)
                                           | (quint32(p[2]) << 8) | p[3]);
        chunks.push_back({file.mid(at + 4, 4).toStdString(), file.mid(at + 8, length)});
        at += length + 12;
    }
    return chunks;
}

/// The chunk types of the picture's list, in order.
inline std::vector<std::string> TypesOf(const TPNGPicture &picture)
{
    std::vector<std::string> types;
    for (Cardinal i = 0; i < picture.ChunkList.Count(); ++i) {
        types.push_back(picture.ChunkList.ChunkAt(i)->ChunkType.toStdString());
    }
    return types;
}

/// The 8-bit level the picture shows for a sample of the test image.
inline int Level8(const pngtest::Image &image, std::uint16_t sample)
{
    if (image.bitDepth == 16) {
        return sample >> 8;
    }
    return sample * 255 / ((1 << image.bitDepth) - 1);
}

} // namespace pngpicturetest
