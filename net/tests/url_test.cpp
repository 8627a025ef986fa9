#include "net/http/url.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase
{
    const char *url;
    const char *base;
    const char *scheme, *user, *password, *host, *port, *path;
};

TEST(SplitUrl, SplitsTableOfUrls)
{
    const UrlCase cases[] = {
        // All six parts; the query stays in the path, the password may hold an "@".
        {"http://me:p@ss@host.example:8080/a/b?x=1",
         "",
         "http",
         "me",
         "p@ss",
         "host.example",
         "8080",
         "/a/b?x=1"},
        {"http://me:secret@host/x", "", "http", "me", "secret", "host", "", "/x"},
        {"http://user@host", "", "http", "user", "", "host", "", ""},
        {"www.host.com/a/b", "", "", "", "", "www.host.com", "", "/a/b"},
        {"www.host.com?q=1/2", "", "", "", "", "www.host.com", "", "?q=1/2"},
        {"http://host?x", "", "http", "", "", "host", "", "?x"},
        {"HTTP://WWW.Host.COM/X", "", "http", "", "", "WWW.Host.COM", "", "/X"},
        {"/a/b.html", "/base", "http", "", "", "", "", "/a/b.html"},
        {"/", "", "http", "", "", "", "", "/"},
        {"host:81", "", "", "", "", "host", "81", ""},
        {"ftp://h/", "", "ftp", "", "", "h", "", "/"},
        {"Svn+SSH://h", "", "svn+ssh", "", "", "h", "", ""},
        {"mailto:someone@example.com", "", "mailto", "someone", "", "example.com", "", ""},
        // A blank in the would-be scheme: no scheme, "://" is ignored and http is assumed.
        {"ht tp://host/x", "", "http", "", "", "ht tp", "", "//host/x"},
        {"//host:81/p", "", "http", "", "", "host", "81", "/p"},
        {"http:/x", "", "http", "", "", "", "", "/x"},
        {"http:/", "", "http", "", "", "", "", "/"},
        {"http:", "", "http", "", "", "", "", ""},
        {"http:host/p", "", "http", "", "", "host", "", "/p"},
        // Relative references against a base path.
        {"./d.html", "/a/b/c.html", "", "", "", "", "", "/a/b/d.html"},
        {"../d.html", "/a/b/c.html", "", "", "", "", "", "/a/d.html"},
        {"../../d.html", "/a/b/c.html", "", "", "", "", "", "/d.html"},
        {"../../../../d.html", "/a/b/c.html", "", "", "", "", "", "/d.html"},
        {"./x", "noslash", "", "", "", "", "", "/x"},
        {"", "/kept?", "", "", "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        QString scheme = QStringLiteral("junk"), user = scheme, password = scheme, host = scheme,
                port = scheme;
        QString path = QString::fromLatin1(c.base);
        SplitUrl(QString::fromLatin1(c.url), scheme, user, password, host, port, path);
        EXPECT_EQ(scheme, QLatin1String(c.scheme));
        EXPECT_EQ(user, QLatin1String(c.user));
        EXPECT_EQ(password, QLatin1String(c.password));
        EXPECT_EQ(host, QLatin1String(c.host));
        EXPECT_EQ(port, QLatin1String(c.port));
        EXPECT_EQ(path, QLatin1String(c.path));
    }
}

TEST(SplitUrl, FindLastPosIsOneBased)
{
    EXPECT_EQ(FindLastPos(QStringLiteral("/"), QStringLiteral("/a/b/c")), 5);
    EXPECT_EQ(FindLastPos(QStringLiteral("ab"), QStringLiteral("abab")), 3);
    EXPECT_EQ(FindLastPos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(FindLastPos(QString(), QStringLiteral("abc")), 0);
}

TEST(SplitUrl, HexDigits)
{
    const QByteArray hex = "0123456789abcdefABCDEF";
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(IsHexChar(ch), hex.contains(ch)) << c;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(HexCharValue("0123456789abcdef"[i]), i);
        EXPECT_EQ(HexCharValue("0123456789ABCDEF"[i]), i);
    }
}

} // namespace
