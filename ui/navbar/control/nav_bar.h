#pragma once

// The navigation bar control. It owns the model (groups, items, styles), the option objects and
// the interaction state (hot, pressed and source elements); everything that depends on the look
// is delegated to one painter, made from the bar's View by the view registry, which owns the
// layout model and the controller. Every change reaches the screen through InvalidateAll at
// one of three levels, so any number of changes between two paints costs one layout and one
// draw into an off-screen buffer that only grows.

#include "platform/fw/forms/form_types.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/timer.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/control/nav_bar_control_base.h"
#include "ui/navbar/control/nav_bar_scroll_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/options/nav_bar_options.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <memory>

class TqxNavBarPainter;
class TqxNavBarViewInfo;
class TqxNavBarController;
class TqxNavBarGroupViewInfo;
class TqxDragObject;
class TqxNavBarCustomAccessibilityHelper;
class TCustomIniFile;

using TqxNavBarGroupEvent = TMethod<void(TObject *Sender, TqxNavBarGroup *AGroup)>;
using TqxNavBarLinkEvent = TMethod<void(TObject *Sender, TqxNavBarItemLink *ALink)>;
using TqxNavBarGroupChangingEvent
    = TMethod<void(TObject *Sender, TqxNavBarGroup *ANewGroup, bool &AAllowChange)>;
using TqxNavBarGetGroupHintEvent
    = TMethod<void(TObject *Sender, TqxNavBarGroup *AGroup, QString &AHint)>;
using TqxNavBarGetLinkHintEvent
    = TMethod<void(TObject *Sender, TqxNavBarItemLink *ALink, QString &AHint)>;
using TqxNavBarCalcGroupHintRectEvent = TMethod<void(
    TObject *Sender, TqxNavBarGroup *AGroup, TqxNavBarViewInfo *AViewInfo, TRect &R)>;
using TqxNavBarCalcLinkHintRectEvent = TMethod<void(
    TObject *Sender, TqxNavBarItemLink *ALink, TqxNavBarViewInfo *AViewInfo, TRect &R)>;
/// The hint window of a navigation pane's part: AObject is the overflow button's group or the
/// collapsed entry's item, null for the other parts.
using TqxNavBarCalcNavigationPaneOverflowPanelHintRectEvent
    = TMethod<void(TObject *Sender, TObject *AObject, TqxNavBarViewInfo *AViewInfo, TRect &R)>;
using TqxNavBarCalcGroupClientHeightEvent
    = TMethod<void(TObject *Sender, TqxNavBarGroupViewInfo *AViewInfo, Integer &AHeight)>;

class TqxCustomNavBar
    : public TqxNavBarControlBase
    , public IqxNavBarModelHost
    , public IqxNavBarOptionsHost
    , public IqxNavBarStyleHost
{
    FW_CLASS(TqxCustomNavBar, TqxNavBarControlBase)

public:
    explicit TqxCustomNavBar(TComponent *AOwner);
    ~TqxCustomNavBar() override;

    // --- model and options ---
    TqxNavBarGroups *Groups() const override { return FGroups.get(); }
    TqxNavBarItems *Items() const override { return FItems.get(); }
    TqxNavBarStyleOptions *OptionsStyle() const { return FOptionsStyle.get(); }
    TqxNavBarStyleRepository *StyleRepository() const override
    {
        return FOptionsStyle->CustomStyleRepository();
    }
    TControl *OptionsControl() override { return this; }
    Integer NavigationPaneMinExpandedWidth() override;
    TqxNavBarBehaviorOptions *OptionsBehavior() const { return FOptionsBehavior.get(); }
    TqxNavBarViewOptions *OptionsView() const { return FOptionsView.get(); }
    TqxNavBarImageOptions *OptionsImage() const { return FOptionsImage.get(); }
    TqxNavBarCursors *Cursors() const { return FCursors.get(); }
    TqxNavBarCustomDrawEvents *OnCustomDraw() const { return FCustomDraw.get(); }
    TqxNavBarDefaultStyles *GetDefaultStyles() const { return FOptionsStyle->DefaultStyles(); }
    TqxNavBarScrollBar *ScrollBar() const { return FScrollBar.get(); }
    bool AllowSelectLinks() const override;
    bool EachGroupHasSelectedLink() const override;
    void ClearSelectedLinks() override;
    void CreateGroupControl(TqxNavBarGroup *AGroup) override;
    TComponent *
    BindGroupControl(TqxNavBarGroupControl *AControl, TqxNavBarGroup *AGroup, bool ABound) override;
    TqxNavBarCustomAccessibilityHelper *CreateAccessibilityHelper(TqxNavBarFocusElement AKind,
                                                                  TObject *AElement) override;
    void ReleaseAccessibilityHelper(TqxNavBarCustomAccessibilityHelper *&AHelper) override;

    // --- view ---
    Integer View() const { return FViewID; }
    /// An unknown ID selects the view with the highest registered ID.
    void SetView(Integer AID);
    /// Replaces the painter (null is ignored) and re-applies the view's default styles.
    void SetViewStyle(std::unique_ptr<TqxNavBarPainter> APainter);
    std::unique_ptr<TqxNavBarPainter> CreatePainter();
    void AssignDefaultStyles();
    TqxNavBarPainter *Painter();
    TqxNavBarViewInfo *ViewInfo();
    TqxNavBarController *Controller();

    // --- repaint path ---
    void InvalidateAll(TqxNavBarChangeType AChange) override;
    void BeginUpdate() { ++FUpdateLockCount; }
    void EndUpdate();
    Integer UpdateLockCount() const { return FUpdateLockCount; }
    TBitmap *Buffer() const { return FBuffer.get(); }
    void Invalidate() override;
    TRect ClientRect() const override;
    TRect GetControlBounds() const override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    /// bsNone or bsSingle (a sunken client edge); a change remakes the window.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);

    // --- loading (forms are built in code: BeginLoad, set properties, EndLoad) ---
    void BeginLoad();
    void EndLoad();
    void Loaded() override;

    // --- the whole layout in an INI file (sections "Layout", "Style<i>", "Item<i>", "Group<i>") ---
    virtual void SaveToIniFile(TCustomIniFile *AIniFile, bool ASaveStyles = true);
    /// Raises EqxException for a file that declares implausibly many objects.
    virtual void LoadFromIniFile(TCustomIniFile *AIniFile, bool ALoadStyles = true);

    // --- active group ---
    TqxNavBarGroup *GetActiveGroup() override;
    void SetActiveGroup(TqxNavBarGroup *AGroup) override;
    Integer GetActiveGroupIndex();
    void SetActiveGroupIndex(Integer Value);

    // --- interaction state ---
    TqxNavBarGroup *HotGroup = nullptr;
    TqxNavBarItemLink *HotLink = nullptr;
    TqxNavBarGroup *PressedGroup = nullptr;
    TqxNavBarItemLink *PressedLink = nullptr;
    TqxNavBarGroup *SourceGroup = nullptr;
    TqxNavBarItemLink *SourceLink = nullptr;
    TPoint SourcePoint{};
    TShiftState SourceShift;
    TPoint TargetPoint{-1, -1};
    bool ScrollUpHeld = false;
    bool ScrollDownHeld = false;
    TTimer *ScrollTimer() const { return FScrollTimer; }
    TTimer *ActivateGroupTimer() const { return FActivateGroupTimer; }

    // --- hit-test shortcuts ---
    TqxNavBarGroup *GetGroupAtCaptionPos(TPoint P);
    TqxNavBarItemLink *GetLinkAtSelectedPos(TPoint P);
    TqxNavBarItemLink *GetLinkAtDesignPos(TPoint P);
    bool IsTopScrollButtonAt(TPoint P);
    bool IsBottomScrollButtonAt(TPoint P);
    bool IsTopScrollButtonVisible();
    bool IsBottomScrollButtonVisible();

    // --- navigation pane helpers ---
    Integer GetVisibleGroupCount() const;
    /// Visible groups beyond the pane's limit (0 without a limit or while loading).
    Integer GetNavigationPaneOverflowGroupCount() const;
    bool CanIncNavigationPaneVisibleGroups() const;
    bool CanDecNavigationPaneVisibleGroups() const;
    void IncNavigationPaneVisibleGroups();
    void DecNavigationPaneVisibleGroups();
    bool IsCollapsed();
    void CheckCollapseState() override;
    Integer OriginalWidth() const { return FOriginalWidth; }
    void SetOriginalWidth(Integer Value) override { FOriginalWidth = Value; }
    /// The bar inside a collapsed pane's popup (it shows a size grip and sizes the popup).
    virtual bool IsPopupInnerBar() const { return false; }

    // --- reactions the controller calls ---
    virtual void DoGroupHotTrack(TqxNavBarGroup *AGroup);
    virtual void DoLinkHotTrack(TqxNavBarItemLink *ALink);
    virtual void DoGroupMouseDown(TqxNavBarGroup *AGroup);
    virtual void DoGroupMouseUp(TqxNavBarGroup *AGroup);
    virtual void DoLinkMouseDown(TqxNavBarItemLink *ALink);
    virtual void DoLinkMouseUp(TqxNavBarItemLink *ALink);
    virtual void DoTopScrollButtonDown();
    virtual void DoTopScrollButtonUp();
    virtual void DoBottomScrollButtonDown();
    virtual void DoBottomScrollButtonUp();
    void RedrawScrollButtons();
    /// A navigation-bar drag runs, or this bar started one.
    bool IsDragging() const;
    void InitiateAction();

    TNotifyEvent OnActiveGroupChanged;
    TqxNavBarGroupChangingEvent OnActiveGroupChanging;
    TqxNavBarCalcGroupClientHeightEvent OnCalcGroupClientHeight;
    TqxNavBarGroupEvent OnGroupClick;
    TqxNavBarGroupEvent OnGroupHotTrack;
    TqxNavBarGroupEvent OnGroupPress;
    TqxNavBarLinkEvent OnLinkClick;
    TqxNavBarLinkEvent OnLinkHotTrack;
    TqxNavBarLinkEvent OnLinkPress;
    TNotifyEvent OnCollapseStateChanged;
    // --- drag and drop ---
    TqxNavBarGroup *GetDraggedGroup() const;
    TqxNavBarItemLink *GetDraggedLink() const;
    TqxNavBarItem *GetDraggedItem() const;
    TqxNavBarGroup *GetDragTargetGroup() const;
    TqxNavBarItemLink *GetDragTargetLinkBefore() const;
    TqxNavBarItemLink *GetDragTargetLinkAfter() const;
    Integer GetDragTargetIndex() const;
    bool AllowDragLink() const;
    bool AllowDropLink() const;
    bool AllowDragGroup() const;
    bool AllowDropGroup() const;
    /// The group a drag resting on its caption opens when the activate-group timer fires.
    TqxNavBarGroup *ActivateGroupCandidate = nullptr;
    void DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept) override;
    void DragDrop(TObject *Source, Integer X, Integer Y) override;
    void DoStartDrag(TDragObject *&DragObject) override;
    void DoEndDrag(TObject *Target, Integer X, Integer Y) override;
    virtual void DoLinkDragOver(TqxNavBarItemLink *ALink, bool &AAccept);
    virtual void DoItemDragOver(TqxNavBarItem *AItem, bool &AAccept);
    virtual void DoGroupDragOver(TqxNavBarGroup *AGroup, bool &AAccept);
    /// Moves the link to the drop position (into another group: a new link, the old one goes).
    virtual void DoLinkDragDrop(TqxNavBarItemLink *ALink);
    /// A new link to the item at the drop position.
    virtual void DoItemDragDrop(TqxNavBarItem *AItem);
    virtual void DoGroupDragDrop(TqxNavBarGroup *AGroup);
    /// Ends the bar's part in a drag: the drag object goes and the state is reset.
    void EndDragging();

    // --- keyboard focus objects ---
    /// The bar's own object, the root of the focus tree (made on first request).
    TqxNavBarCustomAccessibilityHelper *GetAccessibilityHelper();
    /// The object that holds the keyboard focus inside the bar, or null.
    TqxNavBarCustomAccessibilityHelper *FocusedObject() const { return FFocusedObject; }
    void SetFocusedAccessibleObject(TqxNavBarCustomAccessibilityHelper *AValue);
    /// An object's element went away: the bar forgets it when it held the focus.
    void AccessibleObjectOwnerObjectDestroyed(TqxNavBarCustomAccessibilityHelper *AHelper);

    TqxNavBarGetGroupHintEvent OnGetGroupHint;
    TqxNavBarGetLinkHintEvent OnGetLinkHint;
    TqxNavBarCalcGroupHintRectEvent OnCalcGroupHintRect;
    TqxNavBarCalcLinkHintRectEvent OnCalcLinkHintRect;
    TqxNavBarCalcNavigationPaneOverflowPanelHintRectEvent OnCalcNavigationPaneOverflowPanelHintRect;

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
    bool SetCursorForHotElement();
    void GrowBuffer();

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
    Integer FUpdateLockCount = 0;
    Integer FViewID = 0;
    Integer FOriginalWidth = 0;
    TFormBorderStyle FBorderStyle = bsNone;
    std::unique_ptr<TqxDragObject, TObjectDeleter> FDragObject;
    bool FDragStarted = false;
    TqxNavBarCustomAccessibilityHelper *FAccessibilityHelper = nullptr;
    TqxNavBarCustomAccessibilityHelper *FFocusedObject = nullptr;
    bool FKeyDownSeen = false;
    /// The object under a press, found before the press is handled (null: none).
    TqxNavBarCustomAccessibilityHelper *FocusObjectAtPress(TPoint P);
    /// Before a paint: a focused object that can no longer take the focus gives it up.
    void CheckFocusedObject();
    /// Drag start on a move after a press (true when a drag started).
    bool CheckDragStart(TPoint P);
    bool FWasCollapsed = false;
    bool FInLoaded = false;
};

/// The bar a group or item belongs to (the host of its collection), or null.
TqxCustomNavBar *NavBarOf(const TqxNavBarCustomItem *AItem);

/// The bar as forms use it.
class TqxNavBar : public TqxCustomNavBar
{
    FW_CLASS(TqxNavBar, TqxCustomNavBar)

public:
    using TqxCustomNavBar::TqxCustomNavBar;
};
