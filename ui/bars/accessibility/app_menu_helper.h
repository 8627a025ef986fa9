#pragma once

// Keyboard navigation of an application menu: Up, Down and Tab walk one cycle through the
// menu's items, the extra pane's entries and the bottom buttons; the pane's dock site is the
// menu's last child, and the pane's toolbar window asks the menu where its arrows lead.

#include "ui/bars/accessibility/bar_control_helpers.h"

class TqxBarApplicationMenuControl;
class TqxBarExtraPaneControl;

class TqxBarApplicationMenuControlAccessibilityHelper
    : public TqxBarSubMenuControlAccessibilityHelper
{
public:
    explicit TqxBarApplicationMenuControlAccessibilityHelper(TqxBarApplicationMenuControl *AOwner);

    TqxBarApplicationMenuControl *GetApplicationMenuControl() const;
    bool ProcessNavigationKey(Word &AKey) override;
    /// A bottom button's key tip stands at its centre; the entries' as in any menu.
    void GetItemKeyTipPosition(TqxBarItemControl *AControl,
                               TPoint &APoint,
                               Byte &AHorzAlign,
                               Byte &AVertAlign) override;
    /// The helper the application button that opened the menu hands out; none otherwise.
    TqxBarAccessibilityHelper *GetKeyTipParent() override;
    /// Up and Down follow the cycle of the menu's parts; Left and Right go to the nearest
    /// entry beside the control.
    TqxBarAccessibilityHelper *FindItemNeighbour(TqxBarItemControl *AControl,
                                                 Integer ADirection) override;
    /// The sub-menu's children, then the helper of the pane's dock site.
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override;

private:
    TqxBarAccessibilityHelper *GetPaneSiteHelper() const;
};

/// The pane's dock site hangs below the menu window that holds it.
class TqxBarExtraPaneDockControlAccessibilityHelper : public TqxDockControlAccessibilityHelper
{
public:
    using TqxDockControlAccessibilityHelper::TqxDockControlAccessibilityHelper;

    TqcAccessibilityHelper *GetParentHelper() override;
};

/// The pane's toolbar window: its entries get no key tips of their own, Tab moves like Down
/// (Shift+Tab like Up), and its neighbours are the menu's to find.
class TqxBarExtraPaneControlAccessibilityHelper : public TqxBarControlAccessibilityHelper
{
public:
    explicit TqxBarExtraPaneControlAccessibilityHelper(TqxBarExtraPaneControl *AOwner);

    void CollectChildKeyTips(TqxBarKeyTipDataList &AList) override { Q_UNUSED(AList) }
    TqxBarAccessibilityHelper *FindItemNeighbour(TqxBarItemControl *AControl,
                                                 Integer ADirection) override;
    /// Tab becomes Up or Down and is left unhandled, so that the arrow's navigation follows.
    bool ProcessNavigationKey(Word &AKey) override;
};
