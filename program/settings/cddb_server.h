#pragma once

// Where the CD dialog looks discs up: a public CDDB server that answers the protocol over HTTP,
// unless the user names another in the settings file's section "CDDB" (keys "Server", "Port"
// and "Path"), and the address the requests give as the user's ("Email"; public servers ask for
// a real one). The values are read when a dialog opens, so an edited file takes effect at once.

#include <QString>

struct TCddbServerSettings
{
    QString Server;
    /// The port as the socket takes it: a number or a service name.
    QString Port;
    /// The script the HTTP requests go to.
    QString Path;
    /// The user's e-mail address the requests greet the server with ("user@host").
    QString Email;

    bool operator==(const TCddbServerSettings &) const = default;
};

/// The section of the settings file that holds the keys.
inline constexpr char16_t CddbSection[] = u"CDDB";

/// The user's login at this machine's host name, as an e-mail address.
QString DefaultCddbEmail();
/// The public server, port 80, its script and DefaultCddbEmail.
TCddbServerSettings DefaultCddbServerSettings();
/// The section of FileName; a missing or empty key keeps its default, and so does an "Email"
/// that is no address (no "@" with text on both sides, or a blank inside). A missing file gives
/// the defaults.
TCddbServerSettings ReadCddbServerSettings(const QString &FileName);
/// The same from the program's settings file.
TCddbServerSettings ReadCddbServerSettings();
