#pragma once

// When the open quick-customization bar closes by itself: the pointer selecting an item of
// another bar window starts its hiding timer, a press outside it hides it at once.

#include "platform/win/types.h"

class TCustomqxBarControl;
class TqxBarItemControl;

/// When a quick-customization bar is open, not active and not AWindow, and AWindow selects a
/// control, the quick bar starts its hiding timer.
void NotifyQuickControlOfSelection(TCustomqxBarControl *AWindow, TqxBarItemControl *AControl);
/// A press outside an open quick bar that holds no menu mode closes it (a press on its parent's
/// mark then opens nothing).
void CloseQuickControlOnPressOutside(HWND AWindow);
