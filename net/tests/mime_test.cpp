#include "net/mime/base64.h"
#include "net/mime/mime_files.h"
#include "net/mime/quoted_printable.h"
#include "net/mime/text_folding.h"
#include "platform/fw/exceptions.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// An independent quoted-printable reader for the encoder's output: "=XX" escapes, and "_" as a
/// blank where the encoder wrote blanks that way.
QByteArray DecodeQP(const QByteArray &text, bool underscoreIsBlank)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '=') {
            bool ok = false;
            out.append(static_cast<char>(text.mid(i + 1, 2).toInt(&ok, 16)));
            EXPECT_TRUE(ok) << text.constData();
            i += 2;
        } else {
            out.append(underscoreIsBlank && c == '_' ? ' ' : c);
        }
    }
    return out;
}

/// The encoded text of each "=?charset?E?text?=" word of a header value.
QByteArrayList EncodedWords(const QByteArray &value, const QByteArray &prefix)
{
    QByteArrayList words;
    for (const QByteArray &line : value.split('\n')) {
        QByteArray word = line.trimmed();
        EXPECT_TRUE(word.startsWith(prefix) && word.endsWith("?=")) << word.constData();
        words.append(word.mid(prefix.size(), word.size() - prefix.size() - 2));
    }
    return words;
}

QByteArray RandomBytes(QRandomGenerator &rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto &b : bytes) {
        // Mostly printable text with some blanks, specials and high bytes.
        b = static_cast<char>(rng.bounded(4) ? 32 + rng.bounded(95) : rng.bounded(256));
    }
    return bytes;
}

TEST(MimeFiles, ContentTypeByExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"page.htm", "text/html"},
        {"PAGE.HTML", "text/html"},
        {"a.gif", "image/gif"},
        {"b.Bmp", "image/bmp"},
        {"photo.JPEG", "image/jpeg"},
        {"/x/photo.jpg", "image/jpeg"},
        {"readme.txt", "text/plain"},
        {"song.tar.gz", "application/octet-stream"},
        {"noext", "application/octet-stream"},
        {"dir.txt/noext", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto &[name, type] : cases) {
        EXPECT_EQ(ContentTypeForFile(QString::fromLatin1(name)), type) << name;
    }
}

TEST(MimeFiles, OpenAndCloseFileStreams)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("attachment.bin"));
    EXPECT_THROW(OpenFileStream(name, fmOpenRead | fmShareDenyWrite), EFOpenError);

    TOwnedPtr<TFileStream> stream = OpenFileStream(name, fmCreate);
    ASSERT_NE(stream, nullptr);
    stream->WriteBuffer("data", 4);
    CloseFileStream(stream);
    EXPECT_EQ(stream, nullptr);
    CloseFileStream(stream); // already closed: nothing happens

    stream = OpenFileStream(name, fmOpenRead);
    bool more = false;
    EXPECT_EQ(Base64LineFromStream(*stream, more), "ZGF0YQ==");
    EXPECT_FALSE(more);
}

TEST(QuotedPrintable, NeedsEncoding)
{
    EXPECT_FALSE(NeedsEncoding("Plain text\twith\r\nbreaks ~"));
    EXPECT_FALSE(NeedsEncoding(""));
    EXPECT_TRUE(NeedsEncoding("caf\xe9"));
    EXPECT_TRUE(NeedsEncoding(QByteArray("nul\0", 4)));
    EXPECT_TRUE(NeedsEncoding("del\x7f"));
}

TEST(QuotedPrintable, PiecesOfALongPlainText)
{
    const QByteArray text(200, 'a');
    qsizetype pos = 0;
    QByteArray piece;
    EncodeQPPiece(text, 75, QByteArray(), piece, true, pos, false);
    EXPECT_EQ(piece, QByteArray(74, 'a') + '=');
    EXPECT_EQ(pos, 74);
    EncodeQPPiece(text, 75, QByteArray(), piece, true, pos, false);
    EncodeQPPiece(text, 75, QByteArray(), piece, true, pos, false);
    EXPECT_EQ(piece, QByteArray(52, 'a')); // the end: no soft break
    EXPECT_EQ(pos, 200);
}

TEST(QuotedPrintable, EscapesAndLimits)
{
    struct Case
    {
        QByteArray input;
        Integer limit;
        const char *extra;
        bool underscore;
        const char *piece;
        qsizetype pos;
    };
    const Case cases[] = {
        {"a=b", 75, "", false, "a=3Db", 3},
        {"caf\xe9 au lait", 75, "", false, "caf=E9 au lait", 12},
        {"a b?c", 75, "?", true, "a_b=3Fc", 5},
        {QByteArray("\x00\x7f\x80\xff", 4), 75, "", false, "=00=7F=80=FF", 4},
        // An escape that does not fit waits for the next piece.
        {"abcd\xe9", 7, "", false, "abcd=", 4},
        {"abc\xe9", 7, "", false, "abc=E9", 4},
        // A piece always takes at least one escaped byte.
        {"\xe9\xe9", 1, "", false, "=E9=", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.piece);
        qsizetype pos = 0;
        QByteArray piece = "stale";
        EncodeQPPiece(c.input, c.limit, c.extra, piece, true, pos, c.underscore);
        EXPECT_EQ(piece, c.piece);
        EXPECT_EQ(pos, c.pos);
    }
}

TEST(QuotedPrintable, RandomTextRoundTripsWithinTheLimit)
{
    QRandomGenerator rng(1321);
    for (int round = 0; round < 300; ++round) {
        const QByteArray input = RandomBytes(rng, rng.bounded(200));
        const auto limit = static_cast<Integer>(4 + rng.bounded(80));
        const bool underscore = rng.bounded(2) == 1;
        const QByteArray extra = underscore ? "_" : "";
        QByteArray joined;
        qsizetype pos = 0;
        while (pos < input.size()) {
            QByteArray piece;
            const qsizetype before = pos;
            EncodeQPPiece(input, limit, extra, piece, true, pos, underscore);
            ASSERT_GT(pos, before);
            ASSERT_LE(piece.size(), limit);
            ASSERT_FALSE(NeedsEncoding(piece));
            // An escape ends with a digit, so a final "=" is always the soft break.
            ASSERT_EQ(piece.endsWith('='), pos < input.size()) << piece.constData();
            if (pos < input.size()) {
                piece.chop(1); // the soft break
            }
            joined += piece;
        }
        ASSERT_EQ(DecodeQP(joined, underscore), input) << round;

        // Without the limit the whole input is one piece.
        QByteArray whole;
        pos = 0;
        EncodeQPPiece(input, 1, extra, whole, false, pos, underscore);
        ASSERT_EQ(pos, input.size());
        ASSERT_EQ(whole, joined);
    }
}

TEST(EncodedWords, SingleWords)
{
    struct Case
    {
        QByteArray input;
        QByteArray specials;
        char type;
        const char *charset;
        const char *expected;
    };
    const Case cases[] = {
        {"Caf\xe9", "", 'Q', "ISO-8859-1", "=?iso-8859-1?Q?Caf=E9?="},
        {"a b,c?d_e=f", SpecialsRFC822, 'Q', "utf-8", "=?utf-8?Q?a_b=2Cc=3Fd=5Fe=3Df?="},
        {"Hello", "", 'B', "UTF-8", "=?utf-8?B?SGVsbG8=?="},
        {"", "", 'Q', "utf-8", ""},
        {"", "", 'B', "utf-8", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        QByteArray out = "stale";
        HdrEncodeInLine(c.input, c.specials, c.type, out, false, 0, c.charset);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(EncodedWords, InvalidArguments)
{
    QByteArray out;
    try {
        HdrEncodeInLine("x", "", 'Q', out, false, 76, "abc");
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Function 'HdrEncodeInLine', invalid CharSet: abc"));
    }
    try {
        HdrEncodeInLine("x", "", 'q', out, false, 76, "utf-8");
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Function 'HdrEncodeInLine', invalid EncType: q"));
    }
}

TEST(EncodedWords, FoldedWordsKeepTheLimitAndTheText)
{
    QRandomGenerator rng(2047);
    for (int round = 0; round < 100; ++round) {
        const QByteArray input = RandomBytes(rng, 1 + rng.bounded(300));
        const char type = rng.bounded(2) ? 'B' : 'Q';
        const auto limit = static_cast<Integer>(rng.bounded(90)); // below 25 counts as 25
        const QByteArray charset = rng.bounded(2) ? "utf-8" : "windows-1252";
        QByteArray out;
        HdrEncodeInLine(input, SpecialsRFC822, type, out, true, limit, charset);

        const QByteArray prefix = "=?" + charset + '?' + type + '?';
        QByteArray decoded;
        for (const QByteArray &line : out.split('\n')) {
            const QByteArray word = line.startsWith('\t') ? line.mid(1) : line;
            ASSERT_LE(word.trimmed().size(), std::max<Integer>(limit, 25)) << out.constData();
        }
        for (const QByteArray &text : EncodedWords(out, prefix)) {
            decoded += type == 'B' ? Base64Decode(text) : DecodeQP(text, true);
        }
        ASSERT_EQ(decoded, input) << out.constData();
        ASSERT_EQ(out.count("\r\n\t"), out.count('\n'));
    }
}

TEST(Folding, NextCutPos)
{
    struct Case
    {
        QByteArray input;
        const char *breakText, *cutChars, *quotes;
        Integer maxLen;
        QByteArrayList pieces;
    };
    const Case cases[] = {
        {"aaa bbb ccc", "", " ", "", 5, {"aaa ", "bbb ", "ccc"}},
        {"abcdefghij k", "", " ", "", 3, {"abcdefghij ", "k"}}, // no earlier cut: longer piece
        {"one<br>two<BR>", "<BR>", " ", "", 76, {"one", "two"}},
        {"ab \"c d e f\" g h", "", " ", "\"", 4, {"ab ", "\"c d e f\" ", "g h"}},
        // A cut character inside a multi-byte character is not a cut.
        {"x\xc3\xa9\xc3\xa9yz", "", "\xa9", "", 1, {"x\xc3\xa9\xc3\xa9yz"}},
        {"", "", " ", "", 5, {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.constData());
        QByteArrayList pieces;
        qsizetype pos = 0;
        do {
            QByteArray piece;
            NextCutPos(c.input, c.breakText, c.cutChars, piece, pos, c.quotes, c.maxLen);
            pieces.append(piece);
        } while (pos < c.input.size());
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(Folding, HeaderLinesAndText)
{
    QByteArray subject = "Subject:";
    while (subject.size() < 100) {
        subject += " word";
    }
    QByteArrayList lines{"To: someone"};
    FoldHeaderLine(lines, subject);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_LE(lines.at(1).size(), 76);
    EXPECT_TRUE(lines.at(1).startsWith("Subject: word"));
    EXPECT_TRUE(lines.at(2).startsWith("\tword"));
    EXPECT_EQ(lines.at(1) + ' ' + lines.at(2).mid(1), subject);

    lines.clear();
    FoldHeaderLine(lines, "X-A: one,\r\n\ttwo\r\n\t\r\n\t");
    EXPECT_EQ(lines, QByteArrayList({"X-A: one,", "\ttwo"}));

    QByteArray out;
    FoldText("aaa bbb ccc", " ", 5, out);
    EXPECT_EQ(out, "aaa\r\n\tbbb\r\n\tccc");
    FoldText(" short ", " ", 76, out);
    EXPECT_EQ(out, "short");
}

} // namespace
