/*
 * Checks style sheet parsing, colour conversion and the counted Office 2003 colour set, using only
 * what the graphics helpers header brings in. Each parser test builds its own parser over the
 * shared Sheet, so those tests do not depend on each other. The colour set is shared by the whole
 * process, and its test expects the count to start at 0 and leaves it there.
 */
#include "ui/navbar/painters/graphics_helpers.h"

#include <gtest/gtest.h>

namespace {

const QString Sheet
    = QStringLiteral("BODY {font-size: 8pt; color: #1E5A9B; font-weight: normal}\n"
                     ".plain {font-size: large; color: black; text-decoration: underline;}\n"
                     "A:hover {font-weight: bold; color: #zz1122}\n"
                     ".box {border: 1px solid #C0D0E0;}\n");

TEST(NavBarStyleSheet, RulesAndValues)
{
    const TqxStyleSheetParser parser(Sheet);
    EXPECT_TRUE(parser.FindRule(QStringLiteral("body ")).startsWith(QStringLiteral("BODY")));
    EXPECT_TRUE(parser.FindRule(QStringLiteral(".missing")).isEmpty());
    struct
    {
        const char *Rule;
        const char *Key;
        // The value runs from behind the key to the next ";", else to "}", else to the end of the
        // text. "X {A: 1" therefore still gives " 1".
        const char *Value;
    } const cases[] = {
        {"X {A: 1; B: 2}", "B:", " 2"}, // no ";" after it: cut at "}"
        {"X {A: 1; B: 2;}", "a:", " 1"},
        {"X {A: 1}", "C:", ""},
        {"X {A: 1", "A:", " 1"}, // neither ";" nor "}"
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            TqxStyleSheetParser::GetValue(QString::fromUtf8(c.Rule), QString::fromUtf8(c.Key)),
            QString::fromUtf8(c.Value))
            << c.Rule << " / " << c.Key;
    }
}

TEST(NavBarStyleSheet, FontsTakeOnlyWhatTheRuleGives)
{
    const TqxStyleSheetParser parser(Sheet);
    TFont font;
    font.SetSize(10);
    font.SetColor(clRed);
    font.SetStyle({fsBold});
    // The rule overrides all three settings made above; its normal weight is what takes bold away
    // again.
    parser.ParseFont(&font, QStringLiteral("BODY "));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
    EXPECT_FALSE(font.Style().Contains(fsBold));

    // No digits keep the size; black keeps the colour.
    parser.ParseFont(&font, QStringLiteral(".plain"));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
    EXPECT_TRUE(font.Style().Contains(fsUnderline));

    // Unreadable hexadecimal digits leave the colour instead of failing.
    parser.ParseFont(&font, QStringLiteral("A:HOVER "));
    // The weight is applied even though #zz1122 in the same rule is not.
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
}

TEST(NavBarStyleSheet, BorderColourAfterWidthAndStyle)
{
    const TqxStyleSheetParser parser(Sheet);
    TColor color = clNone;
    parser.ParseBorderColor(color, QStringLiteral(".box"));
    // Red C0 ends up in the lowest byte, as TColor wants it.
    EXPECT_EQ(color, TColor(0xE0D0C0));
    TColor untouched = clNone;
    parser.ParseBorderColor(untouched, QStringLiteral(".none"));
    EXPECT_EQ(untouched, clNone);
}

TEST(NavBarColors, ByteOrdersAndStateTextColours)
{
    EXPECT_EQ(MakeARGB(0x80, 1, 2, 3), 0x80010203u);
    // Both directions swap the outer bytes, so converting there and back returns the same colour.
    EXPECT_EQ(RGBQuadToColor(0x00112233), TColor(0x332211));
    EXPECT_EQ(ColorToRGBQuad(TColor(0x332211)), 0x112233u);
    EXPECT_EQ(GetStateTextColor(clBlack, 0), clBlack);
    EXPECT_EQ(GetStateTextColor(clBlack, sDisabled), LightenBy40(clBlack));
    EXPECT_EQ(GetStateTextColor(clBlack, sHot), LightenBy80(clBlack));
    EXPECT_NE(GetStateTextColor(clNone, 0), clNone);
}

TEST(NavBarColors, TheOffice2003SetIsLoadedOnceAndReleasedByTheLastUser)
{
    AddRefNavBarOffice11Resources();
    AddRefNavBarOffice11Resources();
    // The count goes up with each user, not only with the first, so the set outlives the first
    // release.
    EXPECT_EQ(NavBarOffice11ResourcesRefCount(), 2);
    EXPECT_NE(NavBarOffice11Colors().BackgroundColor1, NavBarOffice11Colors().BackgroundColor2);
    ReleaseNavBarOffice11Resources();
    ReleaseNavBarOffice11Resources();
    ReleaseNavBarOffice11Resources(); // one too many: stays at 0
    EXPECT_EQ(NavBarOffice11ResourcesRefCount(), 0);
}

} // namespace
