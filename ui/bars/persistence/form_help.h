#pragma once

// Help for bar items (F1 over a menu or toolbar): the manager finds the item whose help
// context applies and hands it to the program's help.

#include "platform/win/types.h"

#include <functional>

/// Shows the help of a context: as a popup at APosition (screen) when the form shows the help
/// border icon, else as a topic. The program's help installs it.
using TqxBarHelpHandler = std::function<void(Integer AHelpContext, bool APopup, TPoint APosition)>;
void SetBarHelpHandler(TqxBarHelpHandler AHandler);
