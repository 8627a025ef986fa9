#include "platform/win/colors.h"

#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr COLORREF RGB(Byte r, Byte g, Byte b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

// The classic desktop look. Index 25 has no colour of its own on the platform; it answers 0.
constexpr COLORREF kSystemColors[SystemColorCount] = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25: unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200), // COLOR_MENUBAR
};

class TClassicSystemColorTable final : public ISystemColorTable
{
public:
    COLORREF Color(Integer index) const override { return kSystemColors[index]; }
};

TClassicSystemColorTable g_classic;
constinit TReplaceableService<ISystemColorTable> g_table(g_classic);

} // namespace

TEditedSystemColorTable::TEditedSystemColorTable(
    std::initializer_list<std::pair<Integer, COLORREF>> Changes)
{
    std::copy(std::begin(kSystemColors), std::end(kSystemColors), FColors.begin());
    for (const auto &[index, color] : Changes) {
        if (index >= 0 && index < SystemColorCount) {
            FColors[std::size_t(index)] = color;
        }
    }
}

COLORREF TEditedSystemColorTable::Color(Integer index) const
{
    return FColors[std::size_t(index)];
}

ISystemColorTable &SystemColorTable()
{
    return g_table.Get();
}

ISystemColorTable *SetSystemColorTable(ISystemColorTable *Table)
{
    return g_table.Set(Table);
}

COLORREF GetSysColor(Integer index)
{
    if (index < 0 || index >= SystemColorCount) {
        return 0;
    }
    return g_table.Get().Color(index);
}

TColor ColorToRGB(TColor color)
{
    if (color < 0) {
        return static_cast<TColor>(GetSysColor(color & 0xFF));
    }
    return color;
}
