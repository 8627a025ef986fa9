#pragma once

// The item control of an in-place sub item: in a menu a header entry with an arrow that
// expands or collapses the item's links inside the menu; elsewhere a sub item that opens its
// drop-down menu.

#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/windows/item_controls.h"

class TqxBarInPlaceSubItem;

class TqxBarInPlaceSubItemControl : public TqxBarSubItemControl
{
    FW_CLASS(TqxBarInPlaceSubItemControl, TqxBarSubItemControl)

public:
    explicit TqxBarInPlaceSubItemControl(TqxBarItemLink *ALink)
        : TqxBarSubItemControl(ALink)
    {}

    TqxBarInPlaceSubItem *InPlaceItem() const;
    /// Whether the control stands in a menu, where it expands in place.
    bool IsExpandedInMenu() const;
    bool CanOpenMenu() const override { return !IsExpandedInMenu(); }
    bool CanExpand() const override;
    /// In a menu: Left while expanded and Right while collapsed, nothing else.
    bool WantsKey(Word AKey) const override;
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
