#pragma once

// The item controls of the plain items: buttons and large buttons, sub items (which open their
// drop-down menu), labels, separators and container items.

#include "ui/bars/windows/item_control.h"

class TqxBarSubMenuControl;

class TqxBarButtonControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarButtonControl, TqxBarItemControl)

public:
    explicit TqxBarButtonControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}

    TShortCut GetShortCut() const override;
    bool ClosesMenusOnClick() const override;
};

class TqxBarLargeButtonControl : public TqxBarButtonControl
{
    FW_CLASS(TqxBarLargeButtonControl, TqxBarButtonControl)

public:
    explicit TqxBarLargeButtonControl(TqxBarItemLink *ALink)
        : TqxBarButtonControl(ALink)
    {}

    Integer CalcHeight() override;
};

class TqxBarSubItemControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarSubItemControl, TqxBarItemControl)

public:
    explicit TqxBarSubItemControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}
    ~TqxBarSubItemControl() override;

    bool IsClickable() const override { return false; }
    bool ClosesMenusOnClick() const override { return false; }
    /// Opens the drop-down menu of the sub item.
    void PressControl(bool AByMouse) override;
    void ClickControl(bool AByMouse) override { Q_UNUSED(AByMouse) }
    void DeactivateControl() override;
    TqxBarSubMenuControl *SubMenu() const { return FSubMenu; }
    /// The drop-down menu went away by itself.
    void SubMenuDestroyed(TqxBarSubMenuControl *AMenu);

private:
    TqxBarSubMenuControl *FSubMenu = nullptr;
};

class TqxBarCustomStaticControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarCustomStaticControl, TqxBarItemControl)

public:
    explicit TqxBarCustomStaticControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}

    bool IsClickable() const override { return false; }
    bool CanSelect() const override { return false; }
};

class TqxBarSeparatorControl : public TqxBarCustomStaticControl
{
    FW_CLASS(TqxBarSeparatorControl, TqxBarCustomStaticControl)

public:
    explicit TqxBarSeparatorControl(TqxBarItemLink *ALink)
        : TqxBarCustomStaticControl(ALink)
    {}

    Integer CalcHeight() override;

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};

/// Shows a container item that generates no links in place: it takes no room.
class TqxBarContainerItemControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarContainerItemControl, TqxBarItemControl)

public:
    explicit TqxBarContainerItemControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}

    bool IsClickable() const override { return false; }
    bool CanSelect() const override { return false; }
    Integer CalcWidth() override { return 0; }
    Integer CalcHeight() override { return 0; }
};
