#pragma once

// The control of a control container item: it lays the item's host form over its rectangle in
// the bar window, or, at design time and without a control, draws a hatched placeholder. In
// the quick-customization list it is an entry like a command.

#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/windows/item_control.h"

class TControl;
class TqxBarControlContainerItem;

class TqxBarControlContainerControl
    : public TqxBarItemControl
    , public IqxBarControlContainerItemControl
{
    FW_CLASS(TqxBarControlContainerControl, TqxBarItemControl)

public:
    explicit TqxBarControlContainerControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}
    ~TqxBarControlContainerControl() override;

    TqxBarControlContainerItem *ContainerItem() const;
    TControl *GetHostedControl() const override;
    /// True while PlaceControl runs.
    bool InPlaceControl() const override { return FInPlaceControl; }
    /// True once this control placed the form.
    bool PlacedControl() const override { return FPlacedControl; }
    /// Only a real bar shows the control: not the quick-customization list, not without a
    /// control, not while the manager is designed.
    bool CanPlace() const;
    bool IsFormParentedToBar() const;
    /// Lays the host form over the item and the control into the form.
    void PlaceControl();
    void RefreshPlacement();
    /// The bar window shows or hides the control's place.
    void SetShown(bool AShown) override;
    /// The bar's window goes: a windowed control leaves the form and the form leaves the bar.
    void HideInnerControl() override;

    bool IsClickable() const override { return InQuickCustomization(); }
    bool ClosesMenusOnClick() const override { return InQuickCustomization(); }
    bool NeedsMouseCapture() const override { return InQuickCustomization(); }
    bool CanSelect() const override;
    Integer CalcWidth() override;
    Integer CalcHeight() override;

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
    /// Runs again with every new item rectangle: an item that got no room (a truncated
    /// toolbar) takes its host form out of sight, which no painting of the item would do.
    void CalcOwnDrawParams(bool AFull) override;

private:
    bool InQuickCustomization() const;
    void DrawPlaceholder(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind);
    void DrawListEntry(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind);

    bool FInPlaceControl = false;
    bool FPlacedControl = false;
};
