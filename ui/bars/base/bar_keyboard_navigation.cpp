/*
 * Holds the process's one navigation pointer, null until set and not owned here, and the key tips
 * flag.
 */
#include "ui/bars/base/bar_keyboard_navigation.h"

bool KeyTipsWaitArmed = false;

namespace {

IqxBarKeyboardNavigation *g_navigation = nullptr;

} // namespace

IqxBarKeyboardNavigation *BarKeyboardNavigation()
{
    return g_navigation;
}

void SetBarKeyboardNavigation(IqxBarKeyboardNavigation *ANavigation)
{
    g_navigation = ANavigation;
}
