// Feeds arbitrary bytes to the JPEG picture: every input must end in a loaded picture or its
// error (libjpeg's errors come back as exceptions, never as an exit), and a loaded picture must
// write back its own bytes and compress its pixels into a file that reads again.

#include "platform/fw/base_exception.h"
#include "platform/fw/streams.h"
#include "ui/graphics/jpeg/jpeg_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream;
    stream.Write(data, static_cast<Integer>(size));
    stream.SetPosition(0);
    TJPEGImage picture;
    try {
        picture.LoadFromStream(&stream);
    } catch (const Exception &) {
        if (!picture.Empty()) {
            std::abort(); // a refused file leaves the picture as it was
        }
        return 0;
    }
    if (picture.Empty() || picture.Width() <= 0 || picture.Height() <= 0) {
        std::abort();
    }
    // Saved unchanged: the bytes it was read from.
    TMemoryStream saved;
    picture.SaveToStream(&saved);
    if (saved.Size() != Int64(size) || std::memcmp(saved.Memory(), data, size) != 0) {
        std::abort();
    }
    // Its pixels compressed again read back at the same size (small pictures only: the time).
    if (Int64(picture.Width()) * picture.Height() <= 256 * 256) {
        const QByteArray again = EncodeJpeg(picture.Bitmap(), 75);
        TJPEGImage reread;
        TMemoryStream rereadStream;
        rereadStream.Write(again.constData(), static_cast<Integer>(again.size()));
        rereadStream.SetPosition(0);
        reread.LoadFromStream(&rereadStream);
        if (reread.Width() != picture.Width() || reread.Height() != picture.Height()) {
            std::abort();
        }
    }
    return 0;
}
