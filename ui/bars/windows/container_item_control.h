#pragma once

// The control of container and list items. In a menu that is not customized the item's links
// stand in its place (the menu window adds them behind its link), so the control itself takes
// no room there. Everywhere else, on toolbars and in customized menus, it is an entry of its
// own that looks like a sub item and opens a menu window of its own with the item's links.

#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/sub_menu_control.h"

class TCustomqxBarContainerItem;

class TqxBarContainerItemControl : public TqxBarSubItemControl
{
    FW_CLASS(TqxBarContainerItemControl, TqxBarSubItemControl)

public:
    explicit TqxBarContainerItemControl(TqxBarItemLink *ALink)
        : TqxBarSubItemControl(ALink)
    {}

    TCustomqxBarContainerItem *ContainerItem() const;
    /// The control stands in a menu that shows the item's links in its place.
    bool IsExpandedInPlace() const;
    /// On toolbars and for items that make no links of their own the caption stands as it is;
    /// in menus a generating item shows it in parentheses.
    bool ShowsPlainCaption() const;
    QString GetCaption() const override;
    bool CanExpand() const override;
    bool CanSelect() const override;
    bool GetDrawSelected() const override;
    Integer CalcWidth() override;
    Integer CalcHeight() override;

protected:
    TqxBarSubMenuControl *CreateChildBar() override;
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};

/// The menu window of a container item opened from its own entry: it shows the links the item
/// generates and gives them back when it closes.
class TContainerItemSubMenuControl : public TqxBarSubMenuControl
{
    FW_CLASS(TContainerItemSubMenuControl, TqxBarSubMenuControl)

public:
    TContainerItemSubMenuControl(TqxBarManager *AOwner, TCustomqxBarContainerItem *AContainer);
    ~TContainerItemSubMenuControl() override;

    TCustomqxBarContainerItem *ContainerItem() const;
    /// The generated entries are never customized in this window.
    bool IsCustomizing() const override { return false; }

private:
    void MenuClosed(TObject *Sender);

    TqcObjectLink *FContainerLink = nullptr;
};
