#include "program/settings/cddb_server.h"

#include "platform/fw/ini_files.h"
#include "program/settings/settings_store.h"

#include <QFileInfo>

TCddbServerSettings DefaultCddbServerSettings()
{
    return TCddbServerSettings{
        QStringLiteral("gnudb.gnudb.org"), QStringLiteral("80"), QStringLiteral("/~cddb/cddb.cgi")};
}

TCddbServerSettings ReadCddbServerSettings(const QString &FileName)
{
    TCddbServerSettings settings = DefaultCddbServerSettings();
    if (!QFileInfo(FileName).isFile()) {
        return settings;
    }
    TMemIniFile ini(FileName);
    const QString section = QString::fromUtf16(CddbSection);
    // An emptied value would send the request nowhere: it falls back to the default.
    const auto read = [&](const char *AKey, QString &AValue) {
        const QString value
            = ini.ReadString(section, QString::fromLatin1(AKey), QString()).trimmed();
        if (!value.isEmpty()) {
            AValue = value;
        }
    };
    read("Server", settings.Server);
    read("Port", settings.Port);
    read("Path", settings.Path);
    if (!settings.Path.startsWith(QLatin1Char('/'))) {
        settings.Path.prepend(QLatin1Char('/'));
    }
    return settings;
}

TCddbServerSettings ReadCddbServerSettings()
{
    return ReadCddbServerSettings(SettingsFileName());
}
