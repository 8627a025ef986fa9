#pragma once

// The navigation pane's input: it finds the pane's own parts under the pointer (the overflow
// panel's buttons and customize button, the header's collapse button, the splitter, the collapsed
// strip's collapse bar and entries), keeps their hot, pressed and dropped-down states for drawing,
// turns clicks on them into actions and splitter drags into more or fewer group buttons, and keeps
// the collapsed and expanded widths consistent. Groups and links go through the side-bar
// controller as in every other view.

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/base_views.h"

#include <QString>

class TCanvas;
class TImageList;
class TPopupMenu;
class TqxNavBarPopupControl;
class TqxNavBarNavigationPaneViewInfo;

/// The pane's part kinds (the major index of a part code).
enum TqxNavBarNavigationPanePart : Integer {
    nppOverflowPanelSign = 0,
    nppOverflowPanelItem = 1,
    nppHeaderSign = 2,
    nppSplitter = 3,
    nppItemPanelItem = 4,
    nppCollapseBar = 5
};

/// Part states as the painter reads them.
enum TqxNavBarNavigationPanePartState : Integer {
    nppsNormal = 0,
    nppsHot = 1,
    nppsPressed = 2,
    nppsSelected = 3,
    nppsSelectedHot = 4,
    nppsDroppedDown = 5
};

class TqxNavBarNavigationPaneController : public TqxNavBarNavigationBarController
{
public:
    explicit TqxNavBarNavigationPaneController(TqxNavBarBase *ANavBar);
    ~TqxNavBarNavigationPaneController() override;

    bool CanFocusOnClick(TPoint P) override;
    TCursor GetCursor() override;
    TqxNavBarPartCode HitTest(TPoint P) override;
    void DoClick(const TqxNavBarPartCode &APart) override;
    void CheckBounds(Integer &ALeft, Integer &ATop, Integer &AWidth, Integer &AHeight) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P) override;
    void MouseMove(TShiftState Shift, TPoint P) override;
    void MouseLeave() override;
    /// Over a part of the pane: its hint (when the pane shows them), else none; elsewhere the
    /// groups' and links' hints.
    void CalcHintInfo(THintInfo &AHintInfo) override;

    Integer GetPartState(const TqxNavBarPartCode &APart) const;
    const TqxNavBarPartCode &DroppedDownPart() const { return FDroppedDownPart; }

    /// The width correction the bar asks for before it takes a new width.
    virtual void CheckNewWidth(Integer &AWidth);
    void SetExpandedWidth(Integer AWidth);
    /// Collapses or expands a collapsible pane; nothing otherwise.
    void ToggleCollapsed();
    /// Opens the active group in a popup beside the collapsed pane (made on the first call); the
    /// collapse bar shows dropped down while it is open.
    void ShowPopup();
    /// Closes the popup (runs when the pane collapses or expands); nothing without one.
    void ClosePopup();
    /// The customize menu at the overflow sign's right edge, the sign shown dropped down until
    /// the menu closes.
    void ShowCustomizeMenu();
    /// The customize menu at a screen point, without the dropped-down sign.
    void PopupCustomizeMenu(TPoint AScreenPoint);
    /// The customize menu as last built (null before the first showing).
    TPopupMenu *CustomizeMenu() const { return FCustomizeMenu.get(); }
    /// The popup window, once it was opened.
    TqxNavBarPopupControl *PopupControl() const
    {
        return FPopup != nullptr ? FPopup->PopupControl() : nullptr;
    }

    /// The hint of the part under the pointer (empty for no part or a part without one).
    QString GetNavigationPaneHintText(const TqxNavBarPartCode &APart) const;
    TRect GetNavigationPaneHintItemRect(const TqxNavBarPartCode &APart) const;
    /// The hint window's rectangle for a part's hint.
    TRect GetNavigationPaneHintRect(const TqxNavBarPartCode &APart) const;
    void CalcNavigationPaneHintInfo(THintInfo &AHintInfo, const TqxNavBarPartCode &APart);

protected:
    void DoSetHotPart(const TqxNavBarPartCode &APart) override;
    void DoSetPressedPart(const TqxNavBarPartCode &APart) override;

private:
    TqxNavBarNavigationPaneViewInfo *PaneViewInfo() const;
    void DoSplitterDrag(TPoint P);
    void CollapseStateChanged(TObject *Sender);
    /// The menu's items, owner-drawn by the pane's painter, and its own images (the arrows and
    /// the default group image) behind the bar's small images.
    void BuildCustomizeMenu();
    void BuildCustomizeMenuImages();
    void CustomizeMenuDrawItem(TObject *Sender, TCanvas *ACanvas, const TRect &R, bool ASelected);
    void
    CustomizeMenuMeasureItem(TObject *Sender, TCanvas *ACanvas, Integer &AWidth, Integer &AHeight);
    void MoreButtonsClick(TObject *Sender);
    void FewerButtonsClick(TObject *Sender);
    void GroupVisibilityClick(TObject *Sender);
    void OverflowGroupClick(TObject *Sender);

    void PopupClosed(TObject *Sender);
    /// The sign shown dropped down for the menu comes back, hot when the pointer is on it.
    void CustomizeMenuClosed(TObject *Sender);

    TqxNavBarPartCode FDroppedDownPart;
    std::unique_ptr<TPopupMenu> FCustomizeMenu;
    std::unique_ptr<TImageList> FCustomizeMenuImages;
    std::unique_ptr<IqxNavBarPanePopup, TqxNavBarPanePopupDeleter> FPopup;
};
