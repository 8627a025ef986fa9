// Feeds arbitrary bytes to the PNG reader. Every input must end in a loaded picture or one of the
// reader's errors; the sanitizers report anything else.

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/streams.h"
#include "ui/graphics/imagelib/color_manager.h"
#include "ui/graphics/imagelib/deflate_decoder.h"
#include "ui/graphics/imagelib/png_graphic.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TPNGGraphic graphic;
    // Small limits keep each run fast; the limits themselves are tested elsewhere.
    graphic.Limits.MaxDimension = 4096;
    graphic.Limits.MaxPixels = 1 << 20;
    try {
        graphic.LoadFromStream(&stream);
    } catch (const EInvalidGraphic &) {
    } catch (const EReadError &) {
    } catch (const EColorConversionError &) {
    } catch (const EGraphicCompression &) {
    }
    return 0;
}
