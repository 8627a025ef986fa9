// Feeds arbitrary bytes to the reader of the registry's store file: a damaged file must be
// refused (and the tree left empty), never crash; a file it accepts must write back to bytes
// that read to the same tree.

#include "platform/fw/internal/registry_store.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using fw_registry::TRegistryStore;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    fw_registry::TRegKey root;
    if (!TRegistryStore::Parse(bytes, root)) {
        if (!root.SubKeys.empty() || !root.Values.empty()) {
            std::abort();
        }
        return 0;
    }
    const QByteArray written = TRegistryStore::Serialize(root);
    fw_registry::TRegKey again;
    if (!TRegistryStore::Parse(written, again) || TRegistryStore::Serialize(again) != written) {
        std::abort();
    }
    return 0;
}
