#pragma once

// The menu that shows what can be changed on a link while the bars are customized. Its window
// is a menu of its own, outside the customizing: its entries are commands that run on a click
// and show their own enabled state, where every other bar window only selects and drags links.

#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/internal_sub_menu.h"
#include "ui/bars/windows/popup_menu.h"

class TqxBarCustomizingPopup : public TqxBarInternalSubMenuControl
{
    FW_CLASS(TqxBarCustomizingPopup, TqxBarInternalSubMenuControl)

public:
    explicit TqxBarCustomizingPopup(TqxBarManager *AOwner);
};

/// A sub item inside a customizing popup: its menu is a customizing popup window as well, so
/// its entries run on a click even while the bars are customized or designed.
class TqxBarCustomizingSubItem : public TqxBarSubItem
{
    FW_CLASS(TqxBarCustomizingSubItem, TqxBarSubItem)

public:
    using TqxBarSubItem::TqxBarSubItem;

protected:
    TqxBarSubMenuControl *CreateSubMenuControl() override;
};

/// The popup menu whose links show in a customizing popup window.
class TqxBarCustomizingPopupMenu : public TqxBarPopupMenu
{
    FW_CLASS(TqxBarCustomizingPopupMenu, TqxBarPopupMenu)

public:
    using TqxBarPopupMenu::TqxBarPopupMenu;

    /// Opens at the pointer without the show animation and returns once it closed. The bar
    /// window it was asked from (or null) stays open under it.
    void PopupAtCursor(TCustomqxBarControl *AOwnerWindow = nullptr);

    TqxBarSubMenuControl *CreateBarControl() override;
};
