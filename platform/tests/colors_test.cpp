#include "platform/win/colors.h"

#include <gtest/gtest.h>

namespace {

struct TColorCase
{
    const char *Name;
    TColor Color;
    TColor Rgb;
};

TEST(Colors, ColorToRgbResolvesSystemColoursAndKeepsTheRest)
{
    const TColorCase cases[] = {
        {"button face", clBtnFace, 0x00C8D0D4},
        {"button shadow", clBtnShadow, 0x00808080},
        {"button highlight", clBtnHighlight, 0x00FFFFFF},
        {"highlight", clHighlight, 0x006A240A},
        {"info background", clInfoBk, 0x00E1FFFF},
        {"menu bar, the last entry", clMenuBar, 0x00C8D0D4},
        {"index without colour", clSystemColor | 25, 0},
        {"index past the table", clSystemColor | 31, 0},
        {"named colour", clRed, 0x000000FF},
        {"none", clNone, 0x1FFFFFFF},
        {"default", clDefault, 0x20000000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorToRGB(c.Color), c.Rgb) << c.Name;
    }
    EXPECT_EQ(clScrollBar, static_cast<TColor>(0xFF000000u));
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000Fu));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00C8D0D4u);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

} // namespace
