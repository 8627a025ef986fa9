#include "cd/cddb/reply_lines.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> Split(const QByteArray &stream)
{
    QList<QByteArray> lines;
    SplitStreamLines(lines, stream);
    return lines;
}

TEST(ReplyLines, BreaksAndTheLastLine)
{
    using L = QList<QByteArray>;
    const struct
    {
        const char *Name;
        QByteArray Stream;
        L Lines;
    } cases[] = {
        {"empty", "", {}},
        {"CR LF", "210 ok\r\n.\r\n", L{"210 ok", "."}},
        {"LF", "a\nb\n", L{"a", "b"}},
        {"CR", "a\rb\r", L{"a", "b"}},
        {"no final break keeps the last byte", "210 ok\r\n.", L{"210 ok", "."}},
        {"single byte", "x", L{"x"}},
        {"empty line inside", "a\r\n\r\nb", L{"a", "", "b"}},
        {"LF CR is two breaks", "a\n\rb", L{"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", L{"a", "", "b"}},
        {"only a break", "\r\n", L{""}},
        {"binary bytes stay", QByteArray("a\0b\xFF\n", 5), L{QByteArray("a\0b\xFF", 4)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Split(c.Stream), c.Lines);
    }
}

TEST(ReplyLines, AppendsToWhatTheListHolds)
{
    QList<QByteArray> lines{"kept"};
    SplitStreamLines(lines, "new");
    EXPECT_EQ(lines, (QList<QByteArray>{"kept", "new"}));
}

TEST(ReplyLines, HostileRepliesAreCutToTheLimits)
{
    QByteArray huge(MaxReplyLineLength * 3, 'x');
    huge += "\n.\n";
    const QList<QByteArray> lines = Split(huge);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), MaxReplyLineLength);
    EXPECT_EQ(lines[1], ".");

    const QByteArray many(MaxReplyLines * 2, '\n');
    EXPECT_EQ(Split(many).size(), MaxReplyLines);
}

TEST(ReplyLines, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(TrimLine(" \t\x01 text here \r\n\x1F"), QByteArray("text here"));
    EXPECT_EQ(TrimLine(" \t "), QByteArray());
    EXPECT_EQ(TrimLine("\xA0x\xA0"), QByteArray("\xA0x\xA0"));
}

TEST(ReplyLines, NumbersAndReplyCodes)
{
    const struct
    {
        QByteArray Text;
        bool Ok;
        qint64 Value;
    } numbers[] = {
        {"0", true, 0},
        {"15000", true, 15000},
        {"-12", true, -12},
        {"", false, 0},
        {"-", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"$1F", false, 0},
        {"12a", false, 0},
        {"99999999999999999999999", false, 0},
        {"70000", false, 0},
    };
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.Text.constData());
        qint64 value = -1;
        EXPECT_EQ(ParseDecimal(n.Text, -100, 65535, value), n.Ok);
        if (n.Ok) {
            EXPECT_EQ(value, n.Value);
        }
    }

    int code = 0;
    EXPECT_TRUE(ParseReplyCode("210 Found", code));
    EXPECT_EQ(code, 210);
    EXPECT_TRUE(ParseReplyCode("0005", code));
    EXPECT_EQ(code, 0);
    for (const QByteArray bad : {"", "21", "2x0 ok", "-10", " 200", "abc"}) {
        EXPECT_FALSE(ParseReplyCode(bad, code)) << bad.constData();
    }
}

} // namespace
