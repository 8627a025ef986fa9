#pragma once

// The extra pane of an application menu: the column at the right of the menu's commands that
// lists further entries. It is ordinary toolbar machinery: a dock site inside the menu window
// holds exactly one toolbar window, which shows the hidden bar the menu owns. That window lays
// its entries out top to bottom like menu items, has no frame, cannot be dragged, and hands its
// menu behaviour (painter, behaviour flags, access keys, Escape, customizing popups, closing) to
// the application menu window it lives in.

#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <vector>

class TqcObjectLink;
class TqxBarApplicationMenuControl;

/// The pane's dock site: no toolbar docks here but the pane's own, which fills it.
class TqxBarExtraPaneDockControl : public TqxBarDockControl
{
    FW_CLASS(TqxBarExtraPaneDockControl, TqxBarDockControl)

public:
    explicit TqxBarExtraPaneDockControl(TComponent *AOwner);

    /// The toolbar window of row 0, column 0 takes the whole client rectangle.
    void ArrangeRow(Integer ARowIndex, Integer ALength) override;
    /// The menu places and sizes the site; its rows do not.
    void AdjustSize() override {}
    TClassOf<TqxBarControl> GetBarControlClass() const override;
};

/// The pane's layout record: the grip strip of a link that begins a group lies right above its
/// control, as wide as the control.
class TqxBarExtraPaneControlViewInfo : public TqxBarControlViewInfo
{
    FW_CLASS(TqxBarExtraPaneControlViewInfo, TqxBarControlViewInfo)

public:
    using TqxBarControlViewInfo::TqxBarControlViewInfo;

protected:
    void AddSeparatorForLink(TqxBarItemLink *ALink, TqxBarItemControl *AControl) override;
};

class TqxBarExtraPaneControl : public TqxBarControl
{
    FW_CLASS(TqxBarExtraPaneControl, TqxBarControl)

public:
    TqxBarExtraPaneControl(TqxBarManager *AOwner, TqxBar *ABar);
    ~TqxBarExtraPaneControl() override;

    /// The application menu window (the dock site's parent); null outside one.
    TqxBarApplicationMenuControl *GetApplicationMenuControl() const;
    /// Set while the item controls exist.
    bool ControlsCreated() const { return FControlsCreated; }
    /// The pane stands on its menu: its background, its entries and its grips take the menu's
    /// brush (the toolbar brush outside a menu).
    HBRUSH GetBarBrush() const override;

    /// The entries stand in a column: Down and Tab move to the next one, Up and Shift+Tab back.
    bool IsVertical() const override { return true; }
    /// The entries are measured and drawn as menu items.
    Integer GetPaintType() const override { return 1; }
    Word GetBehaviorFlags() const override;
    TqxBarPainter *GetPainter() const override;
    /// Creates the item controls first when they do not exist yet.
    void CalcLayout() override;
    /// The entries are stacked from the top, 2 pixels in from the left edge.
    void CalcRowItemRects(const TRect &AItemsRect, Integer &ARight) override;
    void RepaintBarLater() override {}
    bool CanDock() const override { return false; }
    bool ExpandsContainerItems() const override { return true; }
    /// The whole window is client area.
    TRect GetNonClientMargins() const override { return TRect{}; }
    void ProcessKey(TMessage &Message) override;
    /// The menu's selection: the menu's access keys reach the pane's entries.
    void SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique) override;
    /// The pane lives inside the menu, which holds the menu chain: the pointer reaches its
    /// entries while the menu is in that chain.
    bool IsInActiveChain() const override;
    /// The pane's form is the menu window, which never takes the activation: the toolbar's
    /// rule for docked windows of forms in the background does not apply.
    bool IsMouseOutside(bool ACheckMove) const override
    {
        return TCustomqxBarControl::IsMouseOutside(ACheckMove);
    }
    /// The menu's search, over the menu's items, the pane's entries and the buttons.
    TqxBarItemLink *FindAccessKeyLink(Word AKey,
                                      Integer AShift,
                                      bool &ANotUnique,
                                      TqxBarItemLink *AAfterLink) override;
    /// One selection for the menu and its pane: selecting here drops the menu's.
    void ChangeSelectedControl(TqxBarItemControl *AControl) override;
    bool IsCustomizingPopupTrigger(bool ADown) const override;
    void ShowCustomizingPopup(TqxBarItemControl *AControl) override;
    void ItemHotPartChanged(TqxBarItemControl *AControl) override;

protected:
    TqxBarControlViewInfoClass GetViewInfoClass() const override;
    /// Keys reach the pane only when sent to it: they walk and search the whole menu as the
    /// menu's own keys do; Enter runs the pane's selected entry here.
    void WMKeyDown(TMessage &Message) override;
    void DoCreateItemControls() override;
    void DoDestroyItemControls() override;
    void DoHideAll() override;
    void
    DrawBackground(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush) override;
    void DrawSeparator(TCanvas *ACanvas, const TqxBarSeparatorInfo &ASeparator) override;
    void DrawNonClient() override {}

private:
    /// Container items among the links show their generated links in their place.
    void ExpandContainerItems();
    void CollapseContainerItems();

    bool FControlsCreated = false;
    /// The links of the expanded container items, last first (weak links to the item links).
    std::vector<TqcObjectLink *> FExpandedLinks;
};
