#pragma once

// The popup of a collapsed navigation pane: a window beside the narrow strip that shows the
// pane's active group in full on a bar of its own (the inner bar), which mirrors the group's
// links while the popup is open and copies them, the selection and the group's change handlers
// back when it closes. Choosing a link closes the popup and clicks the pane's own link. The
// popup is widened or narrowed by dragging its right edge; with AdjustWidthByPopup the new
// width also becomes the pane's expanded width.

#include "platform/fw/controls/control.h"
#include "ui/common/dragdrop/drag_images.h"
#include "ui/common/popups/custom_popup_window.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/views/nav_pane_popup_view.h"

class TqxNavBarPopupControl;

/// The bar inside the popup: one group that mirrors the owner's active group.
class TqxNavBarPopupInnerControl : public TqxNavBar
{
    FW_CLASS(TqxNavBarPopupInnerControl, TqxNavBar)

public:
    explicit TqxNavBarPopupInnerControl(TqxNavBarPopupControl *APopup);
    ~TqxNavBarPopupInnerControl() override;

    IqxNavBarPanePopup *OwnerPopup() const override;
    TqxCustomNavBar *OwnerBar() const { return FOwnerBar; }
    TqxNavBarPopupControl *Popup() const { return FPopup; }
    /// The owner's group the popup shows: its active group when the popup opened, whatever
    /// becomes active meanwhile; null once that group is freed.
    TqxNavBarGroup *OwnerGroup() const { return FOwnerGroup; }

    /// Takes the owner's view, options, items and active group's links and state.
    void LoadFromOwner();
    /// Gives links, order, selection and handlers back to the owner's active group.
    void SaveToOwner();
    /// The owner link an inner link mirrors; null when it has none (made in the popup) or when
    /// the owner link is gone.
    TqxNavBarItemLink *OwnerLinkOf(TqxNavBarItemLink *ALink) const;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void SetOwnerGroup(TqxNavBarGroup *AGroup);
    void CopyLinksFromOwner();
    void SyncLinksToOwner();
    static void TransferGroupState(TqxNavBarGroup *ASource, TqxNavBarGroup *ADest, bool AFromOwner);

    TqxNavBarPopupControl *FPopup;
    TqxCustomNavBar *FOwnerBar;
    TqxNavBarGroup *FOwnerGroup = nullptr;
};

class TqxNavBarPopupControl
    : public TqcCustomPopupWindow
    , public IqxNavBarPanePopup
{
    FW_CLASS(TqxNavBarPopupControl, TqcCustomPopupWindow)

public:
    explicit TqxNavBarPopupControl(TqxCustomNavBar *AOwner);
    ~TqxNavBarPopupControl() override;

    void Popup(TWinControl *AFocusedControl) override;
    void InitPopup() override;
    void AdjustSize() override;
    TPoint CalculatePosition() override;
    void ClosePopup() override;
    TqxNavBarPopupControl *PopupControl() override { return this; }
    void PlaceBesideOwner() override;
    void Open() override { Popup(nullptr); }
    bool IsOpen() const override { return IsShown(); }
    void FreePopup() override { Free(); }
    bool TakeClosedByOwnerPress() override;
    /// A press on the owner's area closes the popup and goes no further.
    bool ProcessOutsideMouseDown(HWND AWindow,
                                 UINT AMessage,
                                 TPoint AScreenPoint,
                                 TShiftState AShift) override;

    TqxCustomNavBar *OwnerBar() const override { return FOwnerBar; }
    TqxNavBarGroup *OwnerGroup() const override;
    TqxNavBarPopupInnerControl *InnerBar() const { return FInnerBar; }
    /// Present while the popup is open.
    TqxNavBarPopupControlViewInfo *PopupViewInfo() const { return FViewInfo.get(); }
    Integer PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(Integer AWidth);
    bool IsSizing() const { return FSizing; }
    /// The size frame's rectangle while sizing (screen coordinates), else empty.
    TRect SizeFrameRect() const { return FSizeFrameRect; }

    /// Starts dragging the right edge from a point of the source's client area.
    void BeginSizing(TControl *ASource, TPoint P) override;
    void EndSizing(bool ACancel);
    TRect SizeGripRect() override;
    void DrawSizeGrip(TCanvas *ACanvas, const TRect &R) override;

protected:
    /// A shown group control is placed at once and its first control takes the focus.
    void DoShowed() override;
    /// Notes a left press on the pane that takes the activation from the popup.
    void Deactivate() override;
    void Paint() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    void SetSizeFrame(const TRect &R);

    TqxCustomNavBar *FOwnerBar;
    TqxNavBarPopupInnerControl *FInnerBar = nullptr;
    std::unique_ptr<TqxNavBarPopupControlViewInfo> FViewInfo;
    Integer FPopupWidth;
    Integer FSizingOffset = 0;
    bool FSizing = false;
    bool FSizingCursor = false;
    bool FClosedByOwnerPress = false;
    TRect FSizeFrameRect;
    TOwnedPtr<TqcSizeFrame> FSizeFrame;
};
