#pragma once

// Keyboard navigation of an application menu: Up, Down and Tab walk one cycle through the
// menu's items, the extra pane's entries and the bottom buttons.

#include "ui/bars/accessibility/bar_control_helpers.h"

class TqxBarApplicationMenuControl;

class TqxBarApplicationMenuControlAccessibilityHelper
    : public TqxBarSubMenuControlAccessibilityHelper
{
public:
    explicit TqxBarApplicationMenuControlAccessibilityHelper(TqxBarApplicationMenuControl *AOwner);

    bool ProcessNavigationKey(Word &AKey) override;
    /// A bottom button's key tip stands at its centre; the entries' as in any menu.
    void GetItemKeyTipPosition(TqxBarItemControl *AControl,
                               TPoint &APoint,
                               Byte &AHorzAlign,
                               Byte &AVertAlign) override;
};
