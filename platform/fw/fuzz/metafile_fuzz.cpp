// Feeds arbitrary bytes to the metafile picture class. Every input must end in a loaded picture
// or its invalid-picture error; a loaded picture is drawn into a small bitmap, larger and
// mirrored, and written and read back. The sanitizers report anything else.

#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/metafile.h"
#include "platform/fw/streams.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TMetafile metafile;
    try {
        metafile.LoadFromStream(&stream);
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    TBitmap target(24, 16, pf32bit);
    metafile.Draw(target.Canvas(), Rect(0, 0, 24, 16));
    metafile.Draw(target.Canvas(), Rect(20, 12, -40, -30));

    TMemoryStream written;
    metafile.SaveToStream(&written);
    written.SetPosition(0);
    TMetafile again;
    again.LoadFromStream(&written); // the same bytes load again
    return 0;
}
