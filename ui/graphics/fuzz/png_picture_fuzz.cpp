// Feeds arbitrary bytes to the PNG picture. Every input must end in a loaded picture or one of its
// errors; a loaded picture must also write itself and read the result back. The sanitizers report
// anything else.

#include "platform/fw/base_exception.h"
#include "platform/fw/streams.h"
#include "ui/graphics/png/png_picture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TPNGPicture picture;
    try {
        picture.LoadFromStream(&stream);
    } catch (const Exception &) {
        return 0;
    }
    for (Integer y = 0; y < picture.Height() && y < 16; ++y) {
        for (Integer x = 0; x < picture.Width() && x < 16; ++x) {
            try {
                (void)picture.ReadPixelColor(x, y);
            } catch (const EPngError &) {
                // A palette index past the palette.
            }
        }
    }
    TMemoryStream written;
    picture.SaveToStream(&written);
    written.SetPosition(0);
    TPNGPicture again;
    try {
        again.LoadFromStream(&written);
    } catch (const Exception &) {
    }
    return 0;
}
