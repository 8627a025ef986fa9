#pragma once

// Loading helpers shared by the PNG reader's tests.

#include "platform/fw/streams.h"
#include "ui/graphics/imagelib/png_graphic.h"
#include "ui/graphics/tests/error_message.h"

#include <QByteArray>

#include <memory>

namespace pngtest {

using graphicstest::MessageOf;

/// A memory stream holding `bytes`, positioned at its start.
inline std::unique_ptr<TMemoryStream> StreamOf(const QByteArray &bytes)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.constData(), Integer(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

inline void LoadInto(TPNGGraphic &graphic, const QByteArray &bytes)
{
    graphic.LoadFromStream(StreamOf(bytes).get());
}

inline TOwnedPtr<TPNGGraphic> Load(const QByteArray &bytes)
{
    TOwnedPtr<TPNGGraphic> graphic(new TPNGGraphic);
    LoadInto(*graphic, bytes);
    return graphic;
}

} // namespace pngtest
