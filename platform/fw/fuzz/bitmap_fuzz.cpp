// Feeds arbitrary bytes to the bitmap picture class (BMP files: every header version, colour
// tables, bit fields, run-length encoded rows). Every input must end in a loaded bitmap or its
// invalid-picture error. A loaded bitmap of up to a million pixels is drawn into a small bitmap,
// then saved: the saved file must load again into the same size and format and save into the
// same bytes. The sanitizers report anything else.

#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Int64 MaxCheckedPixels = Int64(1) << 20;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(&stream);
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    // A run-length file of a few bytes may hold a picture of the limit's size: reading it is
    // what is tested; drawing and writing tens of megabytes would only slow the search.
    if (Int64(bitmap.Width()) * bitmap.Height() > MaxCheckedPixels) {
        return 0;
    }
    TBitmap target(24, 16, pf32bit);
    target.Canvas()->StretchDraw(Rect(0, 0, 24, 16), &bitmap);
    target.Canvas()->Draw(-3, -2, &bitmap);

    TMemoryStream written;
    bitmap.SaveToStream(&written);
    written.SetPosition(0);
    TBitmap again;
    again.LoadFromStream(&written); // what was saved loads again
    Require(again.Width() == bitmap.Width() && again.Height() == bitmap.Height());
    Require(again.PixelFormat() == bitmap.PixelFormat());

    TMemoryStream rewritten;
    again.SaveToStream(&rewritten);
    Require(rewritten.Size() == written.Size()
            && std::memcmp(rewritten.Memory(), written.Memory(), std::size_t(written.Size())) == 0);
    return 0;
}
