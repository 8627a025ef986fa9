/*
 * Builds the CDDB settings from complete defaults, which the settings file then overrides field by
 * field. A blank value never replaces a default, and the e-mail must also pass a check of its
 * shape, so the caller gets a filled-in record whatever the file holds.
 */
#include "program/settings/cddb_server.h"

#include "platform/fw/ini_files.h"
#include "program/settings/settings_store.h"

#include <QFileInfo>
#include <QSysInfo>

QString DefaultCddbEmail()
{
    QString user = qEnvironmentVariable("USER");
    // With neither variable set and no host name, the result is "user@localhost".
    if (user.isEmpty()) {
        user = qEnvironmentVariable("LOGNAME");
    }
    if (user.isEmpty()) {
        user = QStringLiteral("user");
    }
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty()) {
        host = QStringLiteral("localhost");
    }
    return user + QLatin1Char('@') + host;
}

TCddbServerSettings DefaultCddbServerSettings()
{
    return TCddbServerSettings{QStringLiteral("gnudb.gnudb.org"),
                               QStringLiteral("80"),
                               QStringLiteral("/~cddb/cddb.cgi"),
                               DefaultCddbEmail()};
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
    QString email;
    read("Email", email);
    // Exactly one "@" with text on both sides passes: in "a@b" it is at index 1, below the last
    // index 2. "@b" (index 0), "a@" (index 1 is the last) and "a@b@c" (two of them) keep the
    // default, as does a blank value (index -1).
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at > 0 && at < email.size() - 1 && email.lastIndexOf(QLatin1Char('@')) == at
        && !email.contains(QLatin1Char(' '))) {
        settings.Email = email;
    }
    // An HTTP request path starts with a slash, so "cddb.cgi" becomes "/cddb.cgi".
    if (!settings.Path.startsWith(QLatin1Char('/'))) {
        settings.Path.prepend(QLatin1Char('/'));
    }
    return settings;
}

TCddbServerSettings ReadCddbServerSettings()
{
    return ReadCddbServerSettings(SettingsFileName());
}
