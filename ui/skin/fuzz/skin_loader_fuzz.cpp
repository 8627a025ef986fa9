// Feeds arbitrary bytes to the skin loader. The first byte picks the door: 0 the stored-skin
// layout itself (compressed here, so the fuzzer reaches the layout and description readers
// instead of stopping at zlib), 1 compressed data as a form would store them, 2 a ".skn" stream.
// Every input must end in a loaded skin or one of the reading errors; the sanitizers report
// anything else.

#include "platform/fw/base_exception.h"
#include "platform/fw/streams.h"
#include "ui/skin/compression/zlib_streams.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/stored_skin.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const QByteArray payload(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    TqsCompressedStoredSkin stored(nullptr);
    switch (data[0] % 3) {
    case 0: {
        TMemoryStream raw;
        TMemoryStream packed;
        if (!payload.isEmpty()) {
            raw.WriteBuffer(payload.constData(), Integer(payload.size()));
        }
        CompressStreamData(&raw, &packed);
        stored.SetCompressedData(packed.Bytes());
        break;
    }
    case 1:
        stored.SetCompressedData(payload);
        break;
    default: {
        TMemoryStream skn;
        if (!payload.isEmpty()) {
            skn.WriteBuffer(payload.constData(), Integer(payload.size()));
        }
        stored.LoadFromSknStream(&skn);
        break;
    }
    }
    TqsSkinData skin(nullptr);
    try {
        skin.LoadFromStoredSkin(&stored);
    } catch (const Exception &) {
        return 0;
    }
    for (Integer i = 0; i < skin.ControlDescriptorCount(); ++i) {
        (void)skin.IndexOfControlDescriptor(skin.ControlDescriptor(i)->SectionName);
    }
    return 0;
}
