#pragma once

// The entries the mark of a toolbar offers: the "&Add or Remove Buttons" sub-item, whose menu
// holds one check entry per link of the toolbar (clicking it shows or hides that button and
// leaves the menu open), then "&Reset Toolbar" when the toolbar can be reset and
// "&Customize...", which starts customizing. The quick-customization bar shows them.
//
// The entries are internal items: they stay out of the manager's item list, so neither the
// commands list nor the stored layout sees them.

#include "ui/bars/model/button_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <unordered_map>

/// The check entry: one item with one link per toolbar link it stands for.
class TqxBarQuickCustItem : public TqxBarButton
{
    FW_CLASS(TqxBarQuickCustItem, TqxBarButton)

public:
    explicit TqxBarQuickCustItem(TComponent *AOwner);

    /// A new entry link standing for the toolbar link.
    TqxBarItemLink *AddEntry(TqxBarItemLinks *AMenuLinks, TqxBarItemLink *ATarget);
    /// The toolbar link an entry link stands for (null when it is gone).
    TqxBarItemLink *TargetOf(const TqxBarItemLink *AEntry) const;
    /// The entry is checked while the toolbar's button is visible.
    bool IsChecked(const TqxBarItemLink *AEntry) const;

protected:
    /// The usual click, then the clicked entry's toolbar link is shown or hidden.
    void ExecuteClickHandler() override;

private:
    std::unordered_map<const TqxBarItemLink *, TqxBarItemLink *> FTargets;
    TqxBarItemLinks *FToolbarLinks = nullptr;
};

/// "&Reset Toolbar" and "&Customize...": buttons whose click the toolbar or the design
/// controller binds; the class gives them the quick entries' look.
class TqxBarQuickCustExtButton : public TqxBarButton
{
    FW_CLASS(TqxBarQuickCustExtButton, TqxBarButton)

public:
    explicit TqxBarQuickCustExtButton(TComponent *AOwner);
};

/// "&Add or Remove Buttons": a sub item whose menu the toolbar fills anew each time it opens
/// (its OnPopup).
class TqxBarQuickAccessItem : public TqxBarSubItem
{
    FW_CLASS(TqxBarQuickAccessItem, TqxBarSubItem)

public:
    explicit TqxBarQuickAccessItem(TComponent *AOwner);
    TqxBarSubMenuControl *CreateSubMenuControl() override;
};

/// The menu of "&Add or Remove Buttons": a quick-customization window like the bar it opens
/// from, so the looks widen its band over the entries' check squares.
class TqxBarQuickAccessSubControl : public TqxBarSubMenuControl
{
    FW_CLASS(TqxBarQuickAccessSubControl, TqxBarSubMenuControl)

public:
    using TqxBarSubMenuControl::TqxBarSubMenuControl;
    bool IsQuickControl() const override { return true; }
};
