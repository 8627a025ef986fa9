#include "platform/fw/sys_utils.h"

#include "platform/fw/exceptions.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

TEST(SysUtils, FormatSpecifiers)
{
    struct Case
    {
        const char16_t *fmt;
        std::initializer_list<TFormatArg> args;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"%d items", {42}, u"42 items"},
        {u"%.2d:%.2d", {5, 7}, u"05:07"},
        {u"[%2.2d]", {-3}, u"[-03]"},
        {u"%4.4d", {12}, u"0012"},
        {u"%8.8x", {0xABCD}, u"0000ABCD"},
        {u"%x", {-1}, u"FFFFFFFF"},
        {u"%u", {-1}, u"4294967295"},
        {u"[%5s|%-5s]", {u"ab", u"cd"}, u"[   ab|cd   ]"},
        {u"%.2s", {u"abcdef"}, u"ab"},
        {u"100%%", {}, u"100%"},
        {u"%1:s %0:s %s", {u"a", u"b"}, u"b a b"},
        {u"%*d", {4, 7}, u"   7"},
        {u"%.3f", {2.5}, u"2.500"},
        {u"%f", {1}, u"1.00"},
        {u"%n", {1234567.891}, u"1,234,567.89"},
        {u"%e", {1234.5}, u"1.23450000000000E+003"},
        {u"%g", {0.1}, u"0.1"},
        {u"Cannot open file \"%s\". %s",
         {u"a.txt", u"Gone."},
         u"Cannot open file \"a.txt\". Gone."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.fmt).toStdString());
        EXPECT_EQ(Format(c.fmt, c.args), QString::fromUtf16(c.expected));
    }
}

TEST(SysUtils, FormatRejectsMismatchedArguments)
{
    EXPECT_THROW(Format(u"%d", {u"text"}), EConvertError);
    EXPECT_THROW(Format(u"%s", {1}), EConvertError);
    EXPECT_THROW(Format(u"%d %d", {1}), EConvertError);
    EXPECT_THROW(Format(u"50%", {}), EConvertError);
    EXPECT_THROW(Format(u"%q", {1}), EConvertError);
    try {
        Format(u"%d", {});
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u"Format '%d' invalid or incompatible with argument");
    }
}

TEST(SysUtils, IntegerTextFollowsTheFrameworkRules)
{
    struct Case
    {
        const char *text;
        bool ok;
        Integer value;
    };
    const Case cases[] = {
        {"12", true, 12},
        {"  12", true, 12},
        {"-12", true, -12},
        {"+7", true, 7},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"0X10", true, 16},
        {"x10", true, 16},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"12 ", false, 0},
        {"1 2", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Integer value = 0;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -99), c.ok ? c.value : -99);
    }
    try {
        StrToInt(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
    }
    Int64 big = 0;
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("-9223372036854775808"), big));
    EXPECT_EQ(big, std::numeric_limits<Int64>::min());
    EXPECT_FALSE(TryStrToInt64(QStringLiteral("9223372036854775808"), big));
}

TEST(SysUtils, FloatTextUsesThePointAndNoSpecialWords)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 2.5 "), v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("-1e3"), v));
    EXPECT_DOUBLE_EQ(v, -1000);
    for (const char *bad : {"1,5", "inf", "nan", "", ".", "1e", "1.2.3", "1 000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(bad), v));
    }
    EXPECT_THROW(StrToFloat(QStringLiteral("x")), EConvertError);

    const std::pair<double, const char *> texts[] = {{0.1, "0.1"},
                                                     {100, "100"},
                                                     {1e20, "1E20"},
                                                     {1.5e-5, "1.5E-5"},
                                                     {-2.25, "-2.25"},
                                                     {0.0001, "0.0001"}};
    for (const auto &[value, text] : texts) {
        EXPECT_EQ(FloatToStr(value), QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(value)), value);
    }
}

TEST(SysUtils, ComparisonsDoNotDependOnTheLocale)
{
    QStringList words{u"b"_s, u"B"_s, u"a"_s, u"A"_s, u"ab"_s};
    std::sort(words.begin(), words.end(), [](const QString &x, const QString &y) {
        return AnsiCompareStr(x, y) < 0;
    });
    EXPECT_EQ(words, (QStringList{u"a"_s, u"A"_s, u"ab"_s, u"b"_s, u"B"_s}));
    EXPECT_EQ(AnsiCompareText(u"Über", u"über"), 0);
    EXPECT_LT(AnsiCompareText(u"apple", u"Banana"), 0);
    EXPECT_TRUE(SameText(u"System", u"SYSTEM"));
    EXPECT_FALSE(SameText(u"System", u"Systems"));
    // The plain comparison folds ASCII letters only.
    EXPECT_NE(CompareText(u"Über", u"über"), 0);
}

TEST(SysUtils, QuotingAndTrimming)
{
    EXPECT_EQ(AnsiQuotedStr(u"it's"_s, QLatin1Char('\'')), u"'it''s'");
    qsizetype pos = 0;
    const QString text = u"\"a \"\"b\"\" c\",rest"_s;
    EXPECT_EQ(AnsiExtractQuotedStr(text, pos, QLatin1Char('"')), u"a \"b\" c");
    EXPECT_EQ(text.mid(pos), u",rest");
    pos = 0;
    EXPECT_EQ(AnsiExtractQuotedStr(u"\"open"_s, pos, QLatin1Char('"')), u"open");
    EXPECT_EQ(Trim(u"\t  a b \r\n"_s), u"a b");
    EXPECT_EQ(TrimLeft(u"  a "_s), u"a ");
    EXPECT_EQ(TrimRight(u"  a "_s), u"  a");
    EXPECT_TRUE(IsValidIdent(u"Button_1"_s));
    EXPECT_TRUE(IsValidIdent(u"_x"_s));
    EXPECT_FALSE(IsValidIdent(u"1Button"_s));
    EXPECT_FALSE(IsValidIdent(u"a b"_s));
    EXPECT_FALSE(IsValidIdent(u"é"_s));
    EXPECT_FALSE(IsValidIdent(QString()));
}

TEST(SysUtils, DayCountDates)
{
    struct Case
    {
        QDate date;
        QTime time;
        double value;
    };
    const Case cases[] = {
        {QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {QDate(1900, 1, 1), QTime(12, 0), 2.5},
        {QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {QDate(2024, 2, 29), QTime(18, 0), 45351.75},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(EncodeDateTime(c.date, c.time), c.value);
        QDate d;
        QTime t;
        DecodeDateTime(c.value, d, t);
        EXPECT_EQ(d, c.date);
        EXPECT_EQ(t, c.time);
    }
    QDate d;
    QTime t;
    DecodeDateTime(1e300, d, t);
    EXPECT_FALSE(d.isValid());
}

} // namespace
