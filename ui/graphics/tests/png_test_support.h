#pragma once

// Loading helpers shared by the PNG reader's tests.

#include "ui/graphics/imagelib/png_graphic.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>
#include <memory>

namespace pngtest {

inline void LoadInto(TPNGGraphic &graphic, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    graphic.LoadFromStream(buffer);
}

inline std::unique_ptr<TPNGGraphic> Load(const QByteArray &bytes)
{
    auto graphic = std::make_unique<TPNGGraphic>();
    LoadInto(*graphic, bytes);
    return graphic;
}

/// The message of the exception of class E that `action` raises, or a marker when it raises none.
template<class E>
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace pngtest
