#pragma once

// The common window of every bar window (toolbars and drop-down menus): it shows the links of
// one link list with one item control per shown link, keeps which control is selected, lays the
// controls out and paints them through its painter, and routes the mouse to them. Bar windows
// form chains: a window can open a child window (a sub-menu) that is closed with it.
//
// The window stands on the library's common control base; it takes no focus on a click, is no
// tab stop and shows no scroll bars of its own.

#include "ui/bars/items/bar_item.h"
#include "ui/common/controls/control.h"

class TqxBarItemControl;
class TqxBarItemLinks;
class TqxBarManager;
class TqxBarPainter;

/// State flags of a bar window.
enum TqxBarControlStateFlag : Word {
    bcsCreatingControls = 1,
    bcsDestroyingControls = 2,
    bcsDestroyingHandle = 4,
    bcsDestroying = 8,
    bcsDestroyed = 16,
    bcsHidingAll = 32,
    bcsPaintingControl = 64,
    bcsUpdatingBar = 128,
    bcsUpdatingFont = 256
};

class TCustomqxBarControl : public TqcControl
{
    FW_CLASS(TCustomqxBarControl, TqcControl)
    // The painter fills item backgrounds with the window's own background.
    friend class TqxBarPainter;

public:
    explicit TCustomqxBarControl(TqxBarManager *AOwner);
    ~TCustomqxBarControl() override;

    TqxBarManager *GetBarManager() const;
    TqxBarItemLinks *ItemLinks() const { return FItemLinks; }
    virtual void SetItemLinks(TqxBarItemLinks *Value) { FItemLinks = Value; }
    virtual TqxBarControlKind GetBarControlKind() const = 0;
    virtual Integer GetPaintType() const { return IsRotated() ? 2 : 0; }
    virtual bool IsVertical() const { return false; }
    virtual bool IsRotated() const { return false; }
    virtual bool IsMenuLike() const { return false; }
    virtual Word GetBehaviorFlags() const;
    bool IsCustomizing() const;
    bool IsUpdateLocked() const;
    Word State() const { return FState; }
    bool IsBarDestroying() const { return (FState & bcsDestroying) != 0 || IsDestroying(); }

    // Painter and metrics.
    TqxBarPainter *GetPainter() const;
    void SetOwnPainter(TqxBarPainter *Value) { FOwnPainter = Value; }
    void CalcMetrics();
    Integer TextSize() const { return FTextSize; }
    Integer MenuArrowHeight() const { return FMenuArrowHeight; }
    double Ratio() const { return FRatio; }
    Integer BarItemHeight() const { return FBarItemHeight; }
    TCanvas *GetPaintCanvas() const { return Canvas(); }
    bool NeedsScrollBars() const override { return false; }

    // Chains.
    TCustomqxBarControl *ParentBar() const { return FParentBar; }
    void SetParentBar(TCustomqxBarControl *Value) { FParentBar = Value; }
    TCustomqxBarControl *ChildBar() const { return FChildBar; }
    void SetChildBar(TCustomqxBarControl *Value);
    /// Closes the whole chain of open windows this one belongs to.
    void HideAll();
    virtual void Hide();
    bool IsActive() const { return FIsActive; }
    void SetIsActive(bool Value) { FIsActive = Value; }

    // Item controls.
    void CreateItemControls();
    void DestroyItemControls();
    void RecreateItemControls();
    void UpdateBar(bool ARecreate);
    void RepaintBar() { UpdateBar(true); }
    virtual void ItemControlsChanged(bool ARecreate);
    /// Places the shown links and sizes the window to them.
    virtual void CalcLayout() = 0;
    TqxBarItemControl *GetControlAtPos(TPoint APoint) const;
    TRect GetItemControlBounds(const TqxBarItemControl *AControl) const;
    TqxBarItemLink *SelectedLink() const { return FSelectedLink; }
    void SetSelectedLink(TqxBarItemLink *Value) { FSelectedLink = Value; }
    TqxBarItemControl *GetSelectedControl() const;
    void SetSelectedControl(TqxBarItemControl *AControl);
    void RepaintItemControl(TqxBarItemControl *AControl);

    // Owner geometry.
    TRect OwnerBounds;
    static bool IsAdjacentToOwner(const TRect &AOwner, const TRect &AWindow);
    /// The strip of the window's border that touches its owner (empty when it does not).
    TRect GetOwnerEdgeRect(bool AInScreen) const;

    TNotifyEvent OnDestroyNotification;

protected:
    void BeforeDestruction() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    virtual void DrawBackground(TCanvas *ACanvas, const TRect &ARect);
    virtual void DoCreateItemControls();
    virtual void DoDestroyItemControls();
    /// Stacks the shown links downwards from TopIndex inside the items rectangle.
    void CalcVerticalItemRects(const TRect &AItemsRect, Integer ATopIndex, Integer &ABottom);
    /// Places the shown links in one row from the left inside the items rectangle.
    void CalcRowItemRects(const TRect &AItemsRect, Integer &ARight);
    Integer GetLinkSpaceBefore(TqxBarItemLink *ALink) const;

private:
    TqxBarItemLinks *FItemLinks = nullptr;
    TqxBarPainter *FOwnPainter = nullptr;
    TCustomqxBarControl *FParentBar = nullptr;
    TCustomqxBarControl *FChildBar = nullptr;
    TqxBarItemLink *FSelectedLink = nullptr;
    TqxBarItemControl *FClickedControl = nullptr;
    Integer FTextSize = 0;
    Integer FMenuArrowHeight = 4;
    Integer FBarItemHeight = 0;
    double FRatio = 1.0;
    Word FState = 0;
    bool FIsActive = false;
};

/// Whether the window still exists (it is in the list of live bar windows).
bool IsBarControlAlive(const TCustomqxBarControl *ABarControl);
Integer LiveBarControlCount();
