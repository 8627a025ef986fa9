// Feeds arbitrary bytes to the skin PNG image, which never raises while reading: every input
// must end in an image (perhaps empty or partly read) that draws, fades, writes itself and reads
// the result back. The sanitizers report anything else.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"
#include "ui/skin/png/skin_png_image.h"
#include "ui/skin/png/skin_png_image_list.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TqsPngImage image;
    image.LoadFromStream(&stream);
    TBitmap target(8, 8, pf24bit);
    image.Draw(target.Canvas(), TRect{0, 0, 8, 8});
    TqsPngImage faded;
    faded.Assign(&image);
    FadeSkinPngAlpha(faded, 127);
    TMemoryStream written;
    image.SaveToStream(&written);
    written.SetPosition(0);
    TqsPngImage again;
    again.LoadFromStream(&written);
    return 0;
}
