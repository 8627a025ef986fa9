// The connection-free pieces of the HTTP client: dates, status lines, header fields, document
// names and the chunked-body decoder.

#include "net/http/http_parsing.h"

#include "net/http/http_chunked.h"
#include "socket_test_support.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(HttpParsingTest, FormatsTheRequestDateInEnglish)
{
    const TDateTime t = EncodeDateTime(QDate(1994, 11, 6), QTime(8, 49, 37));
    EXPECT_EQ(FormatHttpDate(t), QStringLiteral("Sun, 06 Nov 1994 08:49:37"));
    EXPECT_EQ(FormatHttpDate(EncodeDateTime(QDate(2024, 2, 29), QTime(23, 5, 0))),
              QStringLiteral("Thu, 29 Feb 2024 23:05:00"));
}

TEST(HttpParsingTest, ReadsStatusLinesAndRefusesBrokenOnes)
{
    struct Case
    {
        const char *Line;
        bool Ok;
        const char *Version;
        Integer Code;
        const char *Text;
    } cases[] = {
        {"HTTP/1.1 200 OK", true, "1.1", 200, "OK"},
        {"HTTP/1.0 404 Not Found", true, "1.0", 404, "Not Found"},
        {"HTTP/1.1 204", true, "1.1", 204, ""},
        {"HTTP/1.1  301 Moved", true, "1.1", 301, "Moved"},
        {"HTTP/1.1 20", false, "", 0, ""},
        {"HTTP/1.1 2x0 OK", false, "", 0, ""},
        {"HTTP/1.1", false, "", 0, ""},
        {"HTTP/1.1 ", false, "", 0, ""},
        {"HTTP/2 200 OK", false, "", 0, ""},
        {"http/1.1 200 OK", false, "", 0, ""},
        {"ICY 200 OK", false, "", 0, ""},
    };
    for (const Case &c : cases) {
        THttpStatusLine status;
        EXPECT_EQ(ParseHttpStatusLine(QByteArray(c.Line), status), c.Ok) << c.Line;
        EXPECT_EQ(status.Version, QLatin1String(c.Version)) << c.Line;
        EXPECT_EQ(status.Code, c.Code) << c.Line;
        EXPECT_EQ(status.Text, QLatin1String(c.Text)) << c.Line;
    }
}

TEST(HttpParsingTest, SplitsHeaderFields)
{
    struct Case
    {
        const char *Line;
        bool Ok;
        const char *Name;
        const char *Value;
    } cases[] = {
        {"Content-Type:  Text/HTML", true, "content-type", "Text/HTML"},
        {"Location:/next", true, "location", "/next"},
        {"X-Empty:", true, "x-empty", ""},
        {"X-Blank: ", true, "x-blank", " "},
        {"Odd Name : v", true, "odd name ", "v"},
        {"Set-Cookie: a=b; path=/", true, "set-cookie", "a=b; path=/"},
        {"no colon here", false, "", ""},
    };
    for (const Case &c : cases) {
        QString name;
        QString value;
        EXPECT_EQ(SplitHttpHeaderField(QByteArray(c.Line), name, value), c.Ok) << c.Line;
        EXPECT_EQ(name, QLatin1String(c.Name)) << c.Line;
        EXPECT_EQ(value, QLatin1String(c.Value)) << c.Line;
    }
}

TEST(HttpParsingTest, ContentRangeAndLength)
{
    QString b;
    QString e;
    SplitContentRange(QStringLiteral("bytes 100-199/1000"), b, e);
    EXPECT_EQ(b, QStringLiteral("100"));
    EXPECT_EQ(e, QStringLiteral("199"));
    for (const char *odd : {"bytes */1000", "garbage", "", "-/", "bytes 5/3-"}) {
        SplitContentRange(QLatin1String(odd), b, e);
        EXPECT_TRUE(b.isEmpty()) << odd;
        EXPECT_TRUE(e.isEmpty()) << odd;
    }

    EXPECT_EQ(ParseContentLength(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(ParseContentLength(QStringLiteral("5000000000")), 5000000000LL);
    for (const char *bad : {"abc", "-5", "", "12x", "99999999999999999999"}) {
        EXPECT_EQ(ParseContentLength(QLatin1String(bad)), -1) << bad;
    }
}

TEST(HttpParsingTest, DocumentNamesAndDirectories)
{
    const struct
    {
        const char *Path;
        const char *Name;
    } names[] = {
        {"/", "document.htm"},
        {"", "document.htm"},
        {"/a/b/", "document.htm"},
        {"/a/b.html?x=1/2", "b.html"},
        {"/setup.exe", "setup.exe"},
        {"/?q", "document.htm"},
        {"plain", "plain"},
    };
    for (const auto &n : names) {
        EXPECT_EQ(DeriveDocumentName(QLatin1String(n.Path)), QLatin1String(n.Name)) << n.Path;
    }
    EXPECT_EQ(DeriveDocumentName(u'/' + QString(300, u'x')).size(), 255);

    EXPECT_EQ(UrlDirectory(QStringLiteral("/a/b/c.html?x=/y")), QStringLiteral("/a/b/"));
    EXPECT_EQ(UrlDirectory(QStringLiteral("c.html")), QString());
    EXPECT_EQ(UrlDirectory(QStringLiteral("mailto:x")), QStringLiteral("mailto:"));

    EXPECT_EQ(ChangeExtension(QStringLiteral("setup.exe"), QStringLiteral("htm")),
              QStringLiteral("setup.htm"));
    EXPECT_EQ(ChangeExtension(QStringLiteral("page"), QStringLiteral("htm")),
              QStringLiteral("page.htm"));
    EXPECT_EQ(DocumentExtension(QStringLiteral("A.EXE")), QStringLiteral(".exe"));
    EXPECT_EQ(DocumentExtension(QStringLiteral("page")), QString());
}

/// Runs a body through the decoder in the given piece sizes; the data delivered.
QByteArray Decode(THttpChunkDecoder &decoder, const QByteArray &body, const std::vector<int> &cuts)
{
    QByteArray out;
    qsizetype pos = 0;
    size_t cut = 0;
    while (pos < body.size() && !decoder.Done() && !decoder.Failed()) {
        const int len = cut < cuts.size() ? cuts[cut++] : static_cast<int>(body.size() - pos);
        const int n = static_cast<int>(std::min<qsizetype>(len, body.size() - pos));
        const Integer used = decoder.Feed(
            body.constData() + pos, n, [&](const char *d, Integer c) { out.append(d, c); });
        EXPECT_LE(used, n);
        pos += used;
        if (used < n) {
            break; // the decoder stopped: the rest is not part of the body
        }
    }
    return out;
}

TEST(HttpChunkedTest, DecodesChunksWhateverTheirCutting)
{
    const QByteArray body = "5\r\nhello\r\n1A;name=value\r\nabcdefghijklmnopqrstuvwxyz\r\n"
                            "3\r\n\r\n\n\r\n0\r\n\r\n";
    const QByteArray expected = "helloabcdefghijklmnopqrstuvwxyz\r\n\n";
    THttpChunkDecoder whole;
    EXPECT_EQ(Decode(whole, body, {}), expected);
    EXPECT_TRUE(whole.Done());

    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> cuts;
        for (int i = 0; i < 40; ++i) {
            cuts.push_back(std::uniform_int_distribution<int>(1, 9)(random));
        }
        THttpChunkDecoder decoder;
        EXPECT_EQ(Decode(decoder, body, cuts), expected) << "round " << round;
        EXPECT_TRUE(decoder.Done());
    }
}

TEST(HttpChunkedTest, ReportsSizesAndLeavesWhatFollowsTheBody)
{
    THttpChunkDecoder decoder;
    QList<Integer> sizes;
    const QByteArray input = "1a\r\n" + QByteArray(26, 'z') + "\r\n0\r\n\r\nHTTP/1.1 200";
    QByteArray out;
    const Integer used = decoder.Feed(
        input.constData(),
        static_cast<Integer>(input.size()),
        [&](const char *d, Integer c) { out.append(d, c); },
        [&](Integer size) { sizes.append(size); });
    EXPECT_EQ(out, QByteArray(26, 'z'));
    EXPECT_EQ(sizes, (QList<Integer>{26, 0}));
    EXPECT_TRUE(decoder.Done());
    EXPECT_EQ(input.mid(used), QByteArray("HTTP/1.1 200"));
}

TEST(HttpChunkedTest, RefusesMalformedSizes)
{
    const struct
    {
        QByteArray Body;
        const char *Error;
    } cases[] = {
        {"FFFFFFFFF\r\n", "Chunked body: chunk size too large"},
        {"80000000\r\n", "Chunked body: chunk size too large"},
        {"xyz\r\n", "Chunked body: invalid chunk size"},
        {"\r\n", "Chunked body: invalid chunk size"},
        {"5;" + QByteArray(5000, 'e') + "\r\n", "Chunked body: line too long"},
        {"2\r\nab" + QByteArray(5000, ' ') + "\r\n", "Chunked body: line too long"},
    };
    for (const auto &c : cases) {
        THttpChunkDecoder decoder;
        QByteArray out;
        decoder.Feed(c.Body.constData(),
                     static_cast<Integer>(c.Body.size()),
                     [&](const char *d, Integer n) { out.append(d, n); });
        EXPECT_TRUE(decoder.Failed()) << c.Body.left(20).constData();
        EXPECT_EQ(decoder.ErrorText(), QLatin1String(c.Error));
        // Nothing more is read once it failed.
        EXPECT_EQ(decoder.Feed("1\r\nx", 4, [&](const char *, Integer) { ADD_FAILURE(); }), 0);
    }
    THttpChunkDecoder largest;
    const QByteArray max = "7fffffff\r\n";
    largest.Feed(max.constData(), static_cast<Integer>(max.size()), [](const char *, Integer) {});
    EXPECT_FALSE(largest.Failed());
    EXPECT_EQ(largest.ChunkLength(), 0x7fffffff);
}

} // namespace
