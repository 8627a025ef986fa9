#pragma once

// The navigation bar control. It owns the model (groups, items, styles), the option objects and
// the interaction state (hot, pressed and source elements); everything that depends on the look
// is delegated to one painter, made from the bar's View by the view registry, which owns the
// layout model and the controller. Every change reaches the screen through InvalidateAll at
// one of three levels, so any number of changes between two paints costs one layout and one
// draw into an off-screen buffer that only grows.

#include "ui/common/graphics/themes.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"

#include <memory>

class TqxDragObject;

class TqxCustomNavBar : public TqxNavBarBase
{
    FW_CLASS(TqxCustomNavBar, TqxNavBarBase)

public:
    explicit TqxCustomNavBar(TComponent *AOwner);
    ~TqxCustomNavBar() override;

    // --- model and options ---
    TqxNavBarGroups *Groups() const override { return FGroups.get(); }
    TqxNavBarItems *Items() const override { return FItems.get(); }
    TqxNavBarStyleOptions *OptionsStyle() const override { return FOptionsStyle.get(); }
    TqxNavBarBehaviorOptions *OptionsBehavior() const override { return FOptionsBehavior.get(); }
    TqxNavBarViewOptions *OptionsView() const override { return FOptionsView.get(); }
    TqxNavBarImageOptions *OptionsImage() const override { return FOptionsImage.get(); }
    TqxNavBarCursors *Cursors() const override { return FCursors.get(); }
    TqxNavBarCustomDrawEvents *OnCustomDraw() const override { return FCustomDraw.get(); }
    TqxNavBarScrollBar *ScrollBar() const override { return FScrollBar.get(); }
    bool AllowSelectLinks() const override;
    bool EachGroupHasSelectedLink() const override;
    void ClearSelectedLinks() override;
    void CreateGroupControl(TqxNavBarGroup *AGroup) override;
    TControl *
    BindGroupControl(TqxNavBarGroupControl *AControl, TqxNavBarGroup *AGroup, bool ABound) override;
    bool IsGroupControlOnBar(TqxNavBarGroupControl *AControl) const override;
    TqxNavBarCustomAccessibilityHelper *CreateAccessibilityHelper(TqxNavBarFocusElement AKind,
                                                                  TObject *AElement) override;
    void ReleaseAccessibilityHelper(TqxNavBarCustomAccessibilityHelper *&AHelper) override;
    TControl *OptionsControl() override { return this; }
    Integer NavigationPaneMinExpandedWidth() override;

    // --- view ---
    void SetView(Integer AID) override;
    void SetViewStyle(std::unique_ptr<TqxNavBarPainter> APainter) override;
    std::unique_ptr<TqxNavBarPainter> CreatePainter() override;
    void AssignDefaultStyles() override;
    TqxNavBarPainter *Painter() override;
    TqxNavBarViewInfo *ViewInfo() override;
    TqxNavBarController *Controller() override;
    void CheckLayout() override;
    void CheckLayoutBounds() override;
    bool PaintGroupControlBackground(TqxNavBarGroup *AGroup,
                                     TCanvas *ACanvas,
                                     const TRect &R,
                                     TColor AColor) override;

    // --- repaint path ---
    void InvalidateAll(TqxNavBarChangeType AChange) override;
    void EndUpdate() override;
    TBitmap *Buffer() const override { return FBuffer.get(); }
    void Invalidate() override;
    TRect ClientRect() const override;
    TRect GetControlBounds() const override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void SetBorderStyle(TFormBorderStyle Value) override;

    // --- loading ---
    void BeginLoad() override;
    void EndLoad() override;
    void Loaded() override;
    void SaveToIniFile(TCustomIniFile *AIniFile, bool ASaveStyles = true) override;
    void LoadFromIniFile(TCustomIniFile *AIniFile, bool ALoadStyles = true) override;

    // --- active group ---
    TqxNavBarGroup *GetActiveGroup() override;
    void SetActiveGroup(TqxNavBarGroup *AGroup) override;
    Integer GetActiveGroupIndex() override;
    void SetActiveGroupIndex(Integer Value) override;
    TTimer *ScrollTimer() const override { return FScrollTimer; }
    TTimer *ActivateGroupTimer() const override { return FActivateGroupTimer; }

    // --- hit-test shortcuts ---
    TqxNavBarGroup *GetGroupAtCaptionPos(TPoint P) override;
    TqxNavBarItemLink *GetLinkAtSelectedPos(TPoint P) override;
    TqxNavBarItemLink *GetLinkAtDesignPos(TPoint P) override;
    bool IsTopScrollButtonAt(TPoint P) override;
    bool IsBottomScrollButtonAt(TPoint P) override;
    bool IsTopScrollButtonVisible() override;
    bool IsBottomScrollButtonVisible() override;

    // --- navigation pane helpers ---
    Integer GetVisibleGroupCount() const override;
    Integer GetNavigationPaneOverflowGroupCount() const override;
    bool CanIncNavigationPaneVisibleGroups() const override;
    bool CanDecNavigationPaneVisibleGroups() const override;
    void IncNavigationPaneVisibleGroups() override;
    void DecNavigationPaneVisibleGroups() override;
    bool IsCollapsed() override;
    void CheckCollapseState() override;

    // --- reactions the controller calls ---
    void DoGroupHotTrack(TqxNavBarGroup *AGroup) override;
    void DoLinkHotTrack(TqxNavBarItemLink *ALink) override;
    void DoGroupMouseDown(TqxNavBarGroup *AGroup) override;
    void DoGroupMouseUp(TqxNavBarGroup *AGroup) override;
    void DoLinkMouseDown(TqxNavBarItemLink *ALink) override;
    void DoLinkMouseUp(TqxNavBarItemLink *ALink) override;
    void DoTopScrollButtonDown() override;
    void DoTopScrollButtonUp() override;
    void DoBottomScrollButtonDown() override;
    void DoBottomScrollButtonUp() override;
    void RedrawScrollButtons() override;
    bool IsDragging() const override;
    void InitiateAction() override;

    // --- drag and drop ---
    TqxNavBarGroup *GetDraggedGroup() const override;
    TqxNavBarItemLink *GetDraggedLink() const override;
    TqxNavBarItem *GetDraggedItem() const override;
    TqxNavBarGroup *GetDragTargetGroup() const override;
    TqxNavBarItemLink *GetDragTargetLinkBefore() const override;
    TqxNavBarItemLink *GetDragTargetLinkAfter() const override;
    Integer GetDragTargetIndex() const override;
    bool AllowDragLink() const override;
    bool AllowDropLink() const override;
    bool AllowDragGroup() const override;
    bool AllowDropGroup() const override;
    void DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept) override;
    void DragDrop(TObject *Source, Integer X, Integer Y) override;
    void DoStartDrag(TDragObject *&DragObject) override;
    void DoEndDrag(TObject *Target, Integer X, Integer Y) override;
    void DoLinkDragOver(TqxNavBarItemLink *ALink, bool &AAccept) override;
    void DoItemDragOver(TqxNavBarItem *AItem, bool &AAccept) override;
    void DoGroupDragOver(TqxNavBarGroup *AGroup, bool &AAccept) override;
    void DoLinkDragDrop(TqxNavBarItemLink *ALink) override;
    void DoItemDragDrop(TqxNavBarItem *AItem) override;
    void DoGroupDragDrop(TqxNavBarGroup *AGroup) override;
    void EndDragging() override;

    IqxNavBarPanePopup *CreateNavigationPanePopup(TNotifyEvent AOnClosed) override;

    // --- keyboard focus objects ---
    TqxNavBarCustomAccessibilityHelper *GetAccessibilityHelper() override;
    void SetFocusedAccessibleObject(TqxNavBarCustomAccessibilityHelper *AValue) override;
    void UpdateFocusedAccessibleObject() override;
    Integer FocusStateOf(TqxNavBarCustomAccessibilityHelper *AHelper) override;
    void AccessibleObjectOwnerObjectDestroyed(TqxNavBarCustomAccessibilityHelper *AHelper) override;

protected:
    void Paint() override;
    void CreateParams(TCreateParams &Params) override;
    void WndProc(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
    void DoMouseEnterControl(TControl *AControl) override;
    void DoMouseLeaveControl(TControl *AControl) override;
    bool NeedsScrollBar(TScrollBarKind AKind) const override;
    void InitScrollBarsParameters() override;
    void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer &APosition) override;
    void Resize() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    bool CanFocus() const override;
    /// A press takes the focus where the view's controller lets it (not on a scroll button).
    bool CanFocusOnClickAt(Integer X, Integer Y) const override;
    void DoEnter() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;
    void KeyUp(Word &Key, TShiftState Shift) override;
    void DoFocusChanged() override;

    /// Remakes the painter when the view asks for it, else refreshes the view's colours.
    virtual void ThemeChanged();
    /// The shown scroll bar's class and look and feel by the view: a bar of another class than
    /// the painter's (or one that draws for an earlier painter) is made again first.
    void UpdateScrollBarLookAndFeel();
    /// The vertical bar comes from the painter once there is one.
    TqcControlScrollBar *CreateScrollBar(TScrollBarKind AKind) override;
    void InitializeAfterCreateWnd() override;

    virtual void DoActiveGroupChanged();
    /// OnCollapseStateChanged, then OnNavigationPaneCollapsed or OnNavigationPaneExpanded.
    virtual void DoNavigationPaneCollapsed();
    virtual void DoNavigationPaneExpanded();
    virtual bool DoActiveGroupChanging(TqxNavBarGroup *ANewGroup);

private:
    void GroupsChanged(TObject *Sender, TqcComponentCollectionItem *AItem, Integer AAction);
    void ItemsChanged(TObject *Sender, TqcComponentCollectionItem *AItem, Integer AAction);
    void LinksChanged(TObject *Sender, TqxNavBarItemLink *ALink);
    void StylesChanged(TObject *Sender);
    void ImagesChanged(TObject *Sender);
    void ScrollTimerHandler(TObject *Sender);
    void ScrollBarChanged(TObject *Sender);
    void ThemeChangeHandler() { ThemeChanged(); }
    void ActivateGroupTimerHandler(TObject *Sender);
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle);
    bool DialogChar(QChar C);
    void RaiseCollapseStateEvents(const TNotifyEvent &AEvent);
    bool SetCursorForHotElement();
    void GrowBuffer();
    /// A stopped timer of this bar with the interval and handler.
    TTimer *CreateTimer(Integer AInterval, const TNotifyEvent &AOnTimer);
    /// The width of the pane's state: collapsed, back to its width before, or at least the
    /// narrowest expanded width of a pane that can collapse.
    void AdjustWidthToCollapseState();

    std::unique_ptr<TBitmap> FBuffer;
    std::unique_ptr<TqxNavBarScrollBar> FScrollBar;
    std::unique_ptr<TqxThemeChangedNotificator> FThemeListener;
    TTimer *FActivateGroupTimer;
    TTimer *FScrollTimer;
    std::unique_ptr<TqxNavBarCursors> FCursors;
    std::unique_ptr<TqxNavBarCustomDrawEvents> FCustomDraw;
    std::unique_ptr<TqxNavBarStyleOptions> FOptionsStyle;
    std::unique_ptr<TqxNavBarBehaviorOptions> FOptionsBehavior;
    std::unique_ptr<TqxNavBarViewOptions> FOptionsView;
    std::unique_ptr<TqxNavBarImageOptions> FOptionsImage;
    std::unique_ptr<TqxNavBarGroups> FGroups;
    std::unique_ptr<TqxNavBarItems> FItems;
    std::unique_ptr<TqxNavBarPainter> FPainter;
    TqxNavBarGroup *FActiveGroup = nullptr;
    Integer FLoadedActiveGroupIndex = -1;
    std::unique_ptr<TqxDragObject, TObjectDeleter> FDragObject;
    bool FDragStarted = false;
    TqxNavBarCustomAccessibilityHelper *FAccessibilityHelper = nullptr;
    bool FKeyDownSeen = false;
    /// The object under a press, found before the press is handled (null: none).
    TqxNavBarCustomAccessibilityHelper *FocusObjectAtPress(TPoint P);
    /// Drag start on a move after a press (true when a drag started).
    bool CheckDragStart(TPoint P);
    bool FWasCollapsed = false;
    bool FInLoaded = false;
};

/// The bar as forms use it.
class TqxNavBar : public TqxCustomNavBar
{
    FW_CLASS(TqxNavBar, TqxCustomNavBar)

public:
    using TqxCustomNavBar::TqxCustomNavBar;
};
