/*
 * Keeps one unowned pointer to the maker; a later registration, null included, replaces it.
 */
#include "ui/bars/base/sub_menu_windows.h"

namespace {

IqxBarSubMenuWindows *SubMenuWindows = nullptr;

} // namespace

IqxBarSubMenuWindows *BarSubMenuWindows()
{
    return SubMenuWindows;
}

void SetBarSubMenuWindows(IqxBarSubMenuWindows *AWindows)
{
    SubMenuWindows = AWindows;
}
