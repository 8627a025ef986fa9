#include "net/http/url.h"

#include <algorithm>

namespace {

bool IsSchemeChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-'
           || u == u'.';
}

/// The base path up to and including its last "/", or "/" when it has none.
QString BaseDirectory(const QString &base)
{
    const qsizetype slash = base.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral("/") : base.left(slash + 1);
}

/// Resolves a reference starting with "../" against the base path; each "../" climbs one folder,
/// never above the root.
QString ClimbRelative(const QString &base, const QString &url)
{
    QString dir = BaseDirectory(base);
    QString rest = url.mid(3);
    for (;;) {
        dir.chop(1);
        const qsizetype slash = dir.lastIndexOf(u'/');
        dir = slash < 0 ? QStringLiteral("/") : dir.left(slash + 1);
        if (!rest.startsWith(QLatin1String("../"))) {
            break;
        }
        rest = rest.mid(3);
    }
    return dir + rest;
}

/// Splits "user:password@host:port" into its parts.
void SplitAuthority(
    const QString &authority, QString &user, QString &password, QString &host, QString &port)
{
    const qsizetype colon = authority.lastIndexOf(u':');
    const qsizetype at = authority.lastIndexOf(u'@');
    if (colon < 0 && at < 0) {
        host = authority;
        return;
    }
    if (colon > at) {
        port = authority.mid(colon + 1);
        host = authority.mid(at + 1, colon - at - 1);
        if (at < 0) {
            return;
        }
    } else {
        host = authority.mid(at + 1);
    }
    const QString userPart = authority.left(at);
    const qsizetype userColon = userPart.indexOf(u':');
    if (userColon >= 0) {
        user = userPart.left(userColon);
        password = userPart.mid(userColon + 1);
    } else {
        user = userPart;
    }
}

} // namespace

void SplitUrl(const QString &url,
              QString &scheme,
              QString &user,
              QString &password,
              QString &host,
              QString &port,
              QString &path)
{
    const QString base = path;
    scheme.clear();
    user.clear();
    password.clear();
    host.clear();
    port.clear();
    path.clear();
    if (url.isEmpty()) {
        return;
    }
    if (url.startsWith(QLatin1String("./"))) {
        path = BaseDirectory(base) + url.mid(2);
        return;
    }
    if (url.startsWith(QLatin1String("../"))) {
        path = ClimbRelative(base, url);
        return;
    }

    qsizetype authorityStart = 0;
    bool validScheme = false;
    const qsizetype separator = url.indexOf(QLatin1String("://"));
    if (separator >= 0) {
        const QString candidate = url.left(separator).toLower();
        validScheme = std::all_of(candidate.cbegin(), candidate.cend(), IsSchemeChar);
        if (validScheme) {
            scheme = candidate;
            authorityStart = separator + 3;
        } else {
            scheme = QStringLiteral("http");
        }
    }

    if (!validScheme) {
        const QString head = url.left(7).toLower();
        if (url.startsWith(u'/')) {
            scheme = QStringLiteral("http");
            if (url.size() == 1 || url.at(1) != u'/') {
                path = url;
                return;
            }
            authorityStart = 2; // "//host/path": an authority without a scheme
        } else if (head.startsWith(QLatin1String("http:"))) {
            scheme = QStringLiteral("http");
            // "http:/x" names the path /x; any other text after "http:" is read as the authority.
            if (url.size() > 5 && url.at(5) == u'/' && (url.size() == 6 || url.at(6) != u'/')) {
                path = url.mid(5);
                return;
            }
            authorityStart = 5;
        } else if (head == QLatin1String("mailto:")) {
            scheme = QStringLiteral("mailto");
            authorityStart = url.indexOf(u':') + 1;
        }
    }

    const qsizetype slash = url.indexOf(u'/', authorityStart);
    const qsizetype query = url.indexOf(u'?', authorityStart);
    qsizetype pathStart = slash;
    if (query >= 0 && (slash < 0 || query < slash)) {
        pathStart = query;
    }
    if (pathStart < 0) {
        pathStart = url.size();
    }
    path = url.mid(pathStart);
    SplitAuthority(url.mid(authorityStart, pathStart - authorityStart), user, password, host, port);
}

Integer FindLastPos(const QString &sub, const QString &s)
{
    if (sub.isEmpty()) {
        return 0;
    }
    return static_cast<Integer>(s.lastIndexOf(sub) + 1);
}

bool IsHexChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

Integer HexCharValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (static_cast<unsigned char>(c) & 15) + 9;
}
