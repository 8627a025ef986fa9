/*
 * Pins down which typed times are accepted, how they turn into milliseconds, and that refused text
 * gives -1.
 */
#include "app/dialogs/time_text.h"

#include <gtest/gtest.h>

namespace {

// Fields count from the right and have no upper limit, so "0:90" is 90 seconds, and an empty field
// is zero. Digits after the dot are whole milliseconds, not a decimal fraction: "2.5" is 2005. The
// last case is the largest 32-bit value.
TEST(TimeText, AcceptedForms)
{
    const struct
    {
        const char *Text;
        Integer Ms;
    } cases[] = {
        {"1:02:03.004", 3723004},
        {"1:30", 90000},
        {"90", 90000},
        {"0:90", 90000},
        {"1:00:00", 3600000},
        {"2.5", 2005},
        {"1.500", 1500},
        {"2:05.1", 125001},
        {"0:00:00.000", 0},
        {"1:.5", 60005},
        {"::", 0},
        {"596:31:23.647", 2147483647},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ParseTimeText(QString::fromLatin1(c.Text)), c.Ms) << c.Text;
    }
}

// Since a minus sign is refused too, -1 cannot be mistaken for a time.
TEST(TimeText, RefusedTexts)
{
    // The last three pass the 32-bit range: refused rather than wrapped.
    for (const char *text : {"",
                             "1.2.3",
                             "12:34:56:78",
                             "-5",
                             "1,5",
                             "1 5",
                             " 1",
                             "1.2:3",
                             "a",
                             "596:31:23.648",
                             "99999999999",
                             "1000000:00:00"}) {
        EXPECT_EQ(ParseTimeText(QString::fromLatin1(text)), -1) << text;
    }
}

TEST(TimeText, CountOccurrences)
{
    EXPECT_EQ(CountOccurrences(QStringLiteral("1:2:3"), QStringLiteral(":")), 2);
    EXPECT_EQ(CountOccurrences(QString(), QStringLiteral(".")), 0);
}

} // namespace
