// Drives the registry's store as the program does: a store file (arbitrary bytes, or a body the
// harness closes with the right header and trailer so that the parser's records are reached),
// opened, changed by a run of key and value operations, flushed and opened again. A damaged file
// must read as an empty tree; every tree must save to a file that reads back to the same tree.

#include "platform/fw/internal/registry_store.h"
#include "testing/support/fuzz_input_file.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fw_registry::TRegistryStore;

/// The body between the header and a trailer that counts its key and value lines.
QByteArray Closed(const QByteArray &body)
{
    qsizetype keys = 0;
    qsizetype values = 0;
    for (const QByteArray &line : body.split('\n')) {
        if (line == "K" || line.startsWith("K\t")) {
            ++keys;
        } else if (line.size() > 1 && QByteArray("SXDB").contains(line[0]) && line[1] == '\t') {
            ++values;
        }
    }
    QByteArray file = "QuillonRegistry\t1\n" + body;
    if (!file.endsWith('\n')) {
        file += '\n';
    }
    return file + "End\t" + QByteArray::number(keys) + '\t' + QByteArray::number(values) + '\n';
}

QStringList Path(FuzzedDataProvider &in)
{
    QStringList parts;
    fw_registry::SplitKeyPath(QString::fromStdString(in.ConsumeRandomLengthString(24)), parts);
    return parts;
}

void Operate(TRegistryStore &store, FuzzedDataProvider &in)
{
    for (int op = 0; op < 32 && in.remaining_bytes() > 0; ++op) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            store.Create(Path(in));
            break;
        case 1:
            store.Delete(Path(in));
            break;
        case 2:
        case 3: {
            fw_registry::TRegKey *key = store.Find(Path(in));
            if (!key) {
                break;
            }
            fw_registry::TRegValue &value
                = key->SetValue(QString::fromStdString(in.ConsumeRandomLengthString(12)));
            switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                value.Type = rdString;
                value.Text = QString::fromStdString(in.ConsumeRandomLengthString(32));
                break;
            case 1:
                value.Type = rdExpandString;
                value.Text = QString::fromStdString(in.ConsumeRandomLengthString(32));
                break;
            case 2:
                value.Type = rdInteger;
                value.Int = in.ConsumeIntegral<Integer>();
                break;
            default: {
                value.Type = rdBinary;
                const std::string bytes = in.ConsumeRandomLengthString(32);
                value.Bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
                break;
            }
            }
            break;
        }
        case 4: {
            fw_registry::TRegKey *key = store.Find(Path(in));
            if (key) {
                key->RemoveValue(QString::fromStdString(in.ConsumeRandomLengthString(12)));
            }
            break;
        }
        default: {
            fw_registry::TRegKey *key = store.Find(Path(in));
            if (key) {
                key->RemoveSubKey(QString::fromStdString(in.ConsumeRandomLengthString(12)));
            }
            break;
        }
        }
    }
    store.Changed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool close = in.ConsumeBool();
    const std::string text = in.ConsumeRandomLengthString(size);
    QByteArray bytes(text.data(), qsizetype(text.size()));
    if (close) {
        bytes = Closed(bytes);
    }

    // The parser alone: a refused file leaves nothing; an accepted one writes back the same.
    fw_registry::TRegKey root;
    const bool parsed = TRegistryStore::Parse(bytes, root);
    if (!parsed && (!root.SubKeys.empty() || !root.Values.empty())) {
        std::abort();
    }
    if (parsed) {
        const QByteArray written = TRegistryStore::Serialize(root);
        fw_registry::TRegKey again;
        if (!TRegistryStore::Parse(written, again) || TRegistryStore::Serialize(again) != written) {
            std::abort();
        }
    }

    // The store over a file of those bytes, changed and flushed, then read by a new store.
    const QString name
        = fuzz_support::WriteInputFile(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                       std::size_t(bytes.size()),
                                       QStringLiteral("reg"));
    QFile::remove(name + QStringLiteral(".damaged"));
    QByteArray saved;
    {
        TRegistryStore store(name);
        if (store.WasDamaged() == parsed) {
            std::abort();
        }
        Operate(store, in);
        saved = TRegistryStore::Serialize(*store.Root());
        QString error;
        if (!store.Flush(error)) {
            std::abort();
        }
    }
    TRegistryStore reopened(name);
    if (reopened.WasDamaged() || TRegistryStore::Serialize(*reopened.Root()) != saved) {
        std::abort();
    }
    if (!parsed && !QFile::exists(name + QStringLiteral(".damaged"))) {
        std::abort();
    }
    return 0;
}
