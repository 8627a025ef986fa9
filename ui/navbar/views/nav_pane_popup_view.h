#pragma once

// The view's side of the collapsed navigation pane's popup: its geometry (the rectangle of the
// active group shown in full, cut to the pane's height) and the controller of the bar inside it,
// on which a link click closes the popup and clicks the pane's own link and a press on the size
// grip starts sizing the popup. The popup window itself is the control's.

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/popup_grip_controller.h"

/// The popup's geometry, computed for each opening.
class TqxNavBarPopupControlViewInfo
{
public:
    explicit TqxNavBarPopupControlViewInfo(TqxNavBarBase *AOwner);
    virtual ~TqxNavBarPopupControlViewInfo() = default;
    TqxNavBarPopupControlViewInfo(const TqxNavBarPopupControlViewInfo &) = delete;
    TqxNavBarPopupControlViewInfo &operator=(const TqxNavBarPopupControlViewInfo &) = delete;

    TqxNavBarBase *Owner() const { return FOwner; }

    /// The popup rectangle for a content width: the active group's height with its links shown
    /// and its caption hidden, plus the borders, cut to GetMaxHeight.
    void Calculate(Integer AWidth);
    /// The owner's right frame line and the bottom line of its header, on the screen.
    TPoint GetPopupPosition() const;
    virtual TRect GetBorderOffsets() const { return {2, 2, 2, 2}; }
    /// The owner's client height less twice its header height.
    Integer GetMaxHeight() const;
    Integer GetMinWidth() const;
    /// The right frame (popup coordinates).
    bool IsSizingZone(TPoint P) const;
    TRect ContentRect() const;

    TRect PopupRect;

private:
    TqxNavBarBase *FOwner;
};

/// The inner bar's controller: a link click closes the popup and clicks the owner's link; a
/// press on the size grip starts sizing the popup.
class TqxNavBarPopupInnerControlController
    : public TqxNavBarPopupGripController<TqxNavBarNavigationPaneController>
{
public:
    using TqxNavBarPopupGripController::TqxNavBarPopupGripController;
    void DoLinkClick(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink) override;

protected:
    TRect PopupSizeGripRect() override;
    bool BeginPopupSizing(TPoint P) override;
};
