/*
 * Expands the macro tables of bar buttons and menus into constant arrays and hands out their rows
 * and names. An id's numeric value is the array index, with no range check, so the order of each
 * enumeration must match its table.
 */
#include "app/main_form/bar_buttons.h"

#include <array>

namespace {

using enum TEnableCondition;

// Kind and Id are joined as text: a row with Kind Button and Id Open would be named
// "qxBarButtonOpen".
#define QUILLON_BAR_BUTTON_ROW(Kind, Id, Caption, Hint, Checked, OwnCommand, Enabling, Document)   \
    TBarButtonInfo{u"qxBar" #Kind #Id, Caption, Hint, Checked, OwnCommand, Enabling, Document},
constexpr std::array Buttons = {QUILLON_BAR_BUTTON_TABLE(QUILLON_BAR_BUTTON_ROW)};
#undef QUILLON_BAR_BUTTON_ROW

// The ids as written in the table, for the names made from them.
#define QUILLON_BAR_BUTTON_ID_TEXT(Kind, Id, ...) u"" #Id,
// Expands the same table as Buttons, so one id indexes both arrays.
constexpr std::array IdTexts = {QUILLON_BAR_BUTTON_TABLE(QUILLON_BAR_BUTTON_ID_TEXT)};
#undef QUILLON_BAR_BUTTON_ID_TEXT

// Its length is cut from command names with sliced, which requires every name to be at least that
// long.
constexpr QStringView ActionPrefix = u"Action";

#define QUILLON_SUB_MENU_NAME(Id) u"qxBarSubItem" #Id,
// With the size fixed at four, a fifth name fails to compile, but a missing one would leave a null
// pointer at the end.
constexpr std::array<const char16_t *, 4> SubMenus
    = {QUILLON_PICTURED_SUB_MENUS(QUILLON_SUB_MENU_NAME)};
#undef QUILLON_SUB_MENU_NAME

#define QUILLON_MAIN_MENU_NAME(Id) u"qxBarSubItem" #Id,
constexpr std::array MainMenus = {QUILLON_MAIN_MENUS(QUILLON_MAIN_MENU_NAME)};
#undef QUILLON_MAIN_MENU_NAME

} // namespace

std::span<const TBarButtonInfo> BarButtonTable()
{
    return Buttons;
}

const TBarButtonInfo &BarButtonInfo(TBarButtonId Id)
{
    return Buttons[static_cast<std::size_t>(Id)];
}

std::span<const char16_t *const> PicturedSubMenuNames()
{
    return SubMenus;
}

QString CommandButtonName(TCommandId Id, bool Large)
{
    // The action's name is "Action" and the command's id.
    const QStringView id = QStringView(Command(Id).Name).sliced(ActionPrefix.size());
    return (Large ? QStringLiteral("qxBarLargeButton") : QStringLiteral("qxBarButton"))
           + id.toString();
}

QString DropDownMenuName(TBarButtonId Id)
{
    return QStringLiteral("PopupMenu") + QString::fromUtf16(IdTexts[static_cast<std::size_t>(Id)]);
}

const char16_t *PicturedSubMenuName(TPicturedSubMenu Id)
{
    return SubMenus[static_cast<std::size_t>(Id)];
}

const char16_t *MainMenuName(TMainMenu Id)
{
    return MainMenus[static_cast<std::size_t>(Id)];
}
