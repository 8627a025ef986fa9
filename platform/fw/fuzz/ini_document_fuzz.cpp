// Feeds arbitrary bytes to the profile-file reader as a settings file would reach it: reading
// every section and key must never fail, and the text the document writes back must read back
// to the same sections, keys and values.

#include "platform/fw/internal/ini_document.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList Snapshot(const TIniDocument &document)
{
    QStringList entries;
    for (const QString &section : document.Sections()) {
        for (const QString &key : document.Keys(section)) {
            entries.append(section + u'\n' + key + u'\n'
                           + document.Read(section, key).value_or(QStringLiteral("?")));
        }
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TIniDocument document;
    document.SetText(
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QStringList before = Snapshot(document);

    TIniDocument again;
    again.SetText(QString::fromUtf8(document.ToBytes()));
    if (Snapshot(again) != before) {
        std::abort();
    }
    return 0;
}
