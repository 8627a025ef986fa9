#pragma once

// An item that puts an ordinary control of the form (a track bar, a check box, any TControl)
// into a toolbar or a menu. The control is not drawn by the bar: the item owns a borderless
// host form that its item control lays over the item's rectangle as a child of the bar window;
// the control lives in that form, which paints the bar's background under it. A control is
// hosted by at most one such item of a manager.

#include "platform/fw/forms/forms.h"
#include "ui/bars/model/bar_item.h"

class TqxBarItemControl;

/// The host form: a borderless child window of the bar window that shows the item.
class TPlaceForm : public TCustomForm
{
    FW_CLASS(TPlaceForm, TCustomForm)

public:
    explicit TPlaceForm(TComponent *AOwner);

    /// The item control that placed the form last (null before).
    TqxBarItemControl *BarItemControl = nullptr;

    void WndProc(TMessage &Message) override;

protected:
    void CreateParams(TCreateParams &Params) override;
};

class TqxBarControlContainerItem : public TqxBarItem
{
    FW_CLASS(TqxBarControlContainerItem, TqxBarItem)

public:
    explicit TqxBarControlContainerItem(TComponent *AOwner);
    ~TqxBarControlContainerItem() override;

    TControl *Control() const { return FControl; }
    /// EqxException when another container item of the manager hosts the control already; the
    /// item then keeps its control.
    void SetControl(TControl *Value);
    TPlaceForm *PlaceForm() const { return FPlaceForm; }
    /// Whether one of the item's controls is placing the form right now.
    bool IsAnyControlPlacing() const;
    void SetPlaceFormVisible(bool Value);
    /// The item control goes: a form it may have placed is hidden and taken off its bar.
    void ReleaseFromControl(TqxBarItemControl *AItemControl) override;
    bool KeepsFocusInControl() const override { return true; }

    bool CanBeClicked() const override { return false; }
    bool HostsControl() const override { return true; }
    bool CanSelectLink(TqxBarItemLink *ALink) const override;
    void SetName(const QString &NewName) override;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void ControlWindowProc(TMessage &Message);
    void RecordControlSize();
    /// The item's procedure in front of the control's own.
    void HookControl();
    /// The control's own procedure back in place.
    void UnhookControl();

    TControl *FControl = nullptr;
    TPlaceForm *FPlaceForm = nullptr;
    TSize FPlacedControlSize;
    TWndMethod FSavedWindowProc;
};
