#pragma once

// The item control of an in-place sub item: in a menu a header entry with an arrow that
// expands or collapses the item's links inside the menu; elsewhere a container item's entry that
// opens its drop-down menu (not while the bars are customized or designed).

#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/windows/container_item_control.h"

class TqxBarInPlaceSubItem;

class TqxBarInPlaceSubItemControl : public TqxBarContainerItemControl
{
    FW_CLASS(TqxBarInPlaceSubItemControl, TqxBarContainerItemControl)

public:
    explicit TqxBarInPlaceSubItemControl(TqxBarItemLink *ALink)
        : TqxBarContainerItemControl(ALink)
    {}

    TqxBarInPlaceSubItem *InPlaceItem() const;
    /// Whether the control stands in a menu, where it expands in place.
    bool IsExpandedInMenu() const;
    bool CanOpenMenu() const override { return !IsExpandedInMenu(); }
    bool CanExpand() const override;
    /// In a menu: Left while expanded and Right while collapsed, nothing else.
    bool WantsKey(Word AKey) const override;
    /// Left and Right expand or collapse in a menu; elsewhere the keys a container item takes
    /// (Enter, Down) open its menu.
    void KeyDown(Word &AKey) override;
    /// In a menu: the item's click, then the item expands or collapses and the header keeps
    /// the selection after the menu's rebuild.
    void PressControl(bool AByMouse) override;
    void HandleDefaultDynamic() override;
    Integer CalcWidth() override;
    Integer CalcHeight() override;

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;

private:
    TqxBarInPlaceSubItemControlDrawParams MakeInPlaceParams() const;
};
