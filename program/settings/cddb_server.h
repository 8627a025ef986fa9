#pragma once

// Where the CD dialog looks discs up: a public CDDB server that answers the protocol over HTTP,
// unless the user names another in the settings file's section "CDDB" (keys "Server", "Port"
// and "Path"). The values are read when a dialog opens, so an edited file takes effect at once.

#include <QString>

struct TCddbServerSettings
{
    QString Server;
    /// The port as the socket takes it: a number or a service name.
    QString Port;
    /// The script the HTTP requests go to.
    QString Path;

    bool operator==(const TCddbServerSettings &) const = default;
};

/// The section of the settings file that holds the keys.
inline constexpr char16_t CddbSection[] = u"CDDB";

/// The public server, port 80 and its script.
TCddbServerSettings DefaultCddbServerSettings();
/// The section of FileName; a missing or empty key keeps its default. A missing file gives the
/// defaults.
TCddbServerSettings ReadCddbServerSettings(const QString &FileName);
/// The same from the program's settings file.
TCddbServerSettings ReadCddbServerSettings();
