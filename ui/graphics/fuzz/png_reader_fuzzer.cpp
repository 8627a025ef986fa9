// Feeds arbitrary bytes to the PNG reader. Every input must end in a loaded picture or one of the
// reader's errors; the sanitizers report anything else.

#include "ui/graphics/imagelib/color_manager.h"
#include "ui/graphics/imagelib/deflate_decoder.h"
#include "ui/graphics/imagelib/image_errors.h"
#include "ui/graphics/imagelib/png_graphic.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TPNGGraphic graphic;
    // Small limits keep each run fast; the limits themselves are tested elsewhere.
    graphic.Limits.MaxDimension = 4096;
    graphic.Limits.MaxPixels = 1 << 20;
    try {
        graphic.LoadFromStream(buffer);
    } catch (const EInvalidGraphic &) {
    } catch (const EReadError &) {
    } catch (const EColorConversionError &) {
    } catch (const EGraphicCompression &) {
    }
    return 0;
}
