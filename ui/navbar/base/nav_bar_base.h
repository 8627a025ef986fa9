#pragma once

// What the parts of a navigation bar (layout, painters, controller, focus objects, hints, drag
// and drop, hosted group controls, views) see of the bar: its model and options, the
// interaction state (hot, pressed and source elements), its events, and the operations whose
// work lies with the control and the parts it owns (the painter, the layout, the controller,
// the repaint path, hit tests and the reactions to input). The bar control derives from it and
// implements them; the parts hold and take this class, so they never reach above themselves.

#include "platform/fw/forms/form_types.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/timer.h"
#include "ui/navbar/base/nav_bar_control_base.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/options/nav_bar_options.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <memory>

class TqxNavBarPainter;
class TqxNavBarViewInfo;
class TqxNavBarController;
class TqxNavBarGroupViewInfo;
class TqxNavBarScrollBar;
class TqxNavBarPopupControl;
class TqxNavBarCustomAccessibilityHelper;
class TCustomIniFile;
class TCanvas;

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

class TqxNavBarBase;

/// The collapsed navigation pane's popup as the pane's controllers drive it. The control makes
/// it: it shows the pane's active group on an inner bar of its own.
class IqxNavBarPanePopup
{
public:
    /// The popup window itself.
    virtual TqxNavBarPopupControl *PopupControl() = 0;
    /// The pane the popup belongs to.
    virtual TqxNavBarBase *OwnerBar() const = 0;
    /// The pane's group the popup shows (its active group when it opened); null once it is gone.
    virtual TqxNavBarGroup *OwnerGroup() const = 0;
    /// Takes the pane's bounds and parent as they are now, to open beside them.
    virtual void PlaceBesideOwner() = 0;
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
    virtual void ClosePopup() = 0;
    /// Whether the press being handled closed the popup on its way to the pane (it took the
    /// activation from the popup); cleared by asking.
    virtual bool TakeClosedByOwnerPress() = 0;
    /// Starts dragging the right edge from a point of the source's client area.
    virtual void BeginSizing(TControl *ASource, TPoint P) = 0;
    /// The inner bar's size grip in the inner bar's client coordinates; empty while closed.
    virtual TRect SizeGripRect() = 0;
    /// Draws the inner bar's size grip on another control's canvas, at R of that canvas.
    virtual void DrawSizeGrip(TCanvas *ACanvas, const TRect &R) = 0;
    /// Frees the popup window.
    virtual void FreePopup() = 0;

protected:
    ~IqxNavBarPanePopup() = default;
};

struct TqxNavBarPanePopupDeleter
{
    void operator()(IqxNavBarPanePopup *APopup) const
    {
        if (APopup != nullptr) {
            APopup->FreePopup();
        }
    }
};

class TqxNavBarBase
    : public TqxNavBarControlBase
    , public IqxNavBarModelHost
    , public IqxNavBarOptionsHost
    , public IqxNavBarStyleHost
{
    FW_CLASS(TqxNavBarBase, TqxNavBarControlBase)

public:
    explicit TqxNavBarBase(TComponent *AOwner)
        : TqxNavBarControlBase(AOwner)
    {}

    // --- model and options ---
    virtual TqxNavBarStyleOptions *OptionsStyle() const = 0;
    virtual TqxNavBarBehaviorOptions *OptionsBehavior() const = 0;
    virtual TqxNavBarViewOptions *OptionsView() const = 0;
    virtual TqxNavBarImageOptions *OptionsImage() const = 0;
    virtual TqxNavBarCursors *Cursors() const = 0;
    virtual TqxNavBarCustomDrawEvents *OnCustomDraw() const = 0;
    TqxNavBarDefaultStyles *GetDefaultStyles() const { return OptionsStyle()->DefaultStyles(); }
    TqxNavBarStyleRepository *StyleRepository() const override
    {
        return OptionsStyle()->CustomStyleRepository();
    }
    virtual TqxNavBarScrollBar *ScrollBar() const = 0;

    // --- view ---
    Integer View() const { return FViewID; }
    /// An unknown ID selects the view with the highest registered ID.
    virtual void SetView(Integer AID) = 0;
    /// Replaces the painter (null is ignored) and re-applies the view's default styles.
    virtual void SetViewStyle(std::unique_ptr<TqxNavBarPainter> APainter) = 0;
    virtual std::unique_ptr<TqxNavBarPainter> CreatePainter() = 0;
    virtual void AssignDefaultStyles() = 0;
    virtual TqxNavBarPainter *Painter() = 0;
    virtual TqxNavBarViewInfo *ViewInfo() = 0;
    virtual TqxNavBarController *Controller() = 0;
    /// Brings the layout up to date: made again where it went stale, then placed.
    virtual void CheckLayout() = 0;
    /// Places the layout's elements again (after a scroll).
    virtual void CheckLayoutBounds() = 0;
    /// Paints a hosted group control's background in its group's Control style; false when the
    /// layout has no place for the group (the control paints as a plain panel then).
    virtual bool PaintGroupControlBackground(TqxNavBarGroup *AGroup,
                                             TCanvas *ACanvas,
                                             const TRect &R,
                                             TColor AColor)
        = 0;

    // --- repaint path ---
    void BeginUpdate() { ++FUpdateLockCount; }
    virtual void EndUpdate() = 0;
    Integer UpdateLockCount() const { return FUpdateLockCount; }
    virtual TBitmap *Buffer() const = 0;

    /// bsNone or bsSingle (a sunken client edge); a change remakes the window.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TFormBorderStyle Value) = 0;

    // --- loading (forms are built in code: BeginLoad, set properties, EndLoad) ---
    virtual void BeginLoad() = 0;
    virtual void EndLoad() = 0;

    // --- the whole layout in an INI file (sections "Layout", "Style<i>", "Item<i>", "Group<i>") ---
    virtual void SaveToIniFile(TCustomIniFile *AIniFile, bool ASaveStyles = true) = 0;
    /// Raises EqxException for a file that declares implausibly many objects.
    virtual void LoadFromIniFile(TCustomIniFile *AIniFile, bool ALoadStyles = true) = 0;

    // --- active group ---
    virtual Integer GetActiveGroupIndex() = 0;
    virtual void SetActiveGroupIndex(Integer Value) = 0;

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
    virtual TTimer *ScrollTimer() const = 0;
    virtual TTimer *ActivateGroupTimer() const = 0;

    // --- hit-test shortcuts ---
    virtual TqxNavBarGroup *GetGroupAtCaptionPos(TPoint P) = 0;
    virtual TqxNavBarItemLink *GetLinkAtSelectedPos(TPoint P) = 0;
    virtual TqxNavBarItemLink *GetLinkAtDesignPos(TPoint P) = 0;
    virtual bool IsTopScrollButtonAt(TPoint P) = 0;
    virtual bool IsBottomScrollButtonAt(TPoint P) = 0;
    virtual bool IsTopScrollButtonVisible() = 0;
    virtual bool IsBottomScrollButtonVisible() = 0;

    // --- navigation pane helpers ---
    virtual Integer GetVisibleGroupCount() const = 0;
    /// Visible groups beyond the pane's limit (0 without a limit or while loading).
    virtual Integer GetNavigationPaneOverflowGroupCount() const = 0;
    virtual bool CanIncNavigationPaneVisibleGroups() const = 0;
    virtual bool CanDecNavigationPaneVisibleGroups() const = 0;
    virtual void IncNavigationPaneVisibleGroups() = 0;
    virtual void DecNavigationPaneVisibleGroups() = 0;
    virtual bool IsCollapsed() = 0;
    Integer OriginalWidth() const { return FOriginalWidth; }
    void SetOriginalWidth(Integer Value) override { FOriginalWidth = Value; }
    /// The bar inside a collapsed pane's popup (it shows a size grip and sizes the popup).
    bool IsPopupInnerBar() const { return OwnerPopup() != nullptr; }
    /// The popup that holds this bar as its inner bar, else null.
    virtual IqxNavBarPanePopup *OwnerPopup() const { return nullptr; }
    /// A new popup of this collapsed pane; AOnClosed runs whenever it closes.
    virtual IqxNavBarPanePopup *CreateNavigationPanePopup(TNotifyEvent AOnClosed) = 0;

    // --- reactions the controller calls ---
    virtual void DoGroupHotTrack(TqxNavBarGroup *AGroup) = 0;
    virtual void DoLinkHotTrack(TqxNavBarItemLink *ALink) = 0;
    virtual void DoGroupMouseDown(TqxNavBarGroup *AGroup) = 0;
    virtual void DoGroupMouseUp(TqxNavBarGroup *AGroup) = 0;
    virtual void DoLinkMouseDown(TqxNavBarItemLink *ALink) = 0;
    virtual void DoLinkMouseUp(TqxNavBarItemLink *ALink) = 0;
    virtual void DoTopScrollButtonDown() = 0;
    virtual void DoTopScrollButtonUp() = 0;
    virtual void DoBottomScrollButtonDown() = 0;
    virtual void DoBottomScrollButtonUp() = 0;
    virtual void RedrawScrollButtons() = 0;
    /// A navigation-bar drag runs, or this bar started one.
    virtual bool IsDragging() const = 0;
    virtual void InitiateAction() = 0;

    TNotifyEvent OnActiveGroupChanged;
    TqxNavBarGroupChangingEvent OnActiveGroupChanging;
    TqxNavBarCalcGroupClientHeightEvent OnCalcGroupClientHeight;
    TqxNavBarGroupEvent OnGroupClick;
    TqxNavBarGroupEvent OnGroupHotTrack;
    TqxNavBarGroupEvent OnGroupPress;
    TqxNavBarLinkEvent OnLinkClick;
    TqxNavBarLinkEvent OnLinkHotTrack;
    TqxNavBarLinkEvent OnLinkPress;
    /// The view's own hook on the collapse of a navigation pane, before the two events below.
    TNotifyEvent OnCollapseStateChanged;
    /// The navigation pane entered or left its collapsed state (not while it is being loaded).
    TNotifyEvent OnNavigationPaneCollapsed;
    TNotifyEvent OnNavigationPaneExpanded;

    // --- drag and drop ---
    virtual TqxNavBarGroup *GetDraggedGroup() const = 0;
    virtual TqxNavBarItemLink *GetDraggedLink() const = 0;
    virtual TqxNavBarItem *GetDraggedItem() const = 0;
    virtual TqxNavBarGroup *GetDragTargetGroup() const = 0;
    virtual TqxNavBarItemLink *GetDragTargetLinkBefore() const = 0;
    virtual TqxNavBarItemLink *GetDragTargetLinkAfter() const = 0;
    virtual Integer GetDragTargetIndex() const = 0;
    virtual bool AllowDragLink() const = 0;
    virtual bool AllowDropLink() const = 0;
    virtual bool AllowDragGroup() const = 0;
    virtual bool AllowDropGroup() const = 0;
    /// The group a drag resting on its caption opens when the activate-group timer fires.
    TqxNavBarGroup *ActivateGroupCandidate = nullptr;
    virtual void DoLinkDragOver(TqxNavBarItemLink *ALink, bool &AAccept) = 0;
    virtual void DoItemDragOver(TqxNavBarItem *AItem, bool &AAccept) = 0;
    virtual void DoGroupDragOver(TqxNavBarGroup *AGroup, bool &AAccept) = 0;
    /// Moves the link to the drop position (into another group: a new link, the old one goes).
    virtual void DoLinkDragDrop(TqxNavBarItemLink *ALink) = 0;
    /// A new link to the item at the drop position.
    virtual void DoItemDragDrop(TqxNavBarItem *AItem) = 0;
    virtual void DoGroupDragDrop(TqxNavBarGroup *AGroup) = 0;
    /// Ends the bar's part in a drag: the drag object goes and the state is reset.
    virtual void EndDragging() = 0;

    // --- keyboard focus objects ---
    /// The bar's own object, the root of the focus tree (made on first request).
    virtual TqxNavBarCustomAccessibilityHelper *GetAccessibilityHelper() = 0;
    /// The object that holds the keyboard focus inside the bar, or null.
    TqxNavBarCustomAccessibilityHelper *FocusedObject() const { return FFocusedObject; }
    virtual void SetFocusedAccessibleObject(TqxNavBarCustomAccessibilityHelper *AValue) = 0;
    /// After the layout is rebuilt for a paint: a focused object that can no longer take the
    /// focus (its element left the layout, was hidden or disabled) gives it up.
    virtual void UpdateFocusedAccessibleObject() = 0;
    /// The pressed and focused state bits an element's focus object (or null) adds to its
    /// drawing.
    virtual Integer FocusStateOf(TqxNavBarCustomAccessibilityHelper *AHelper) = 0;
    /// An object's element went away: the bar forgets it when it held the focus.
    virtual void AccessibleObjectOwnerObjectDestroyed(TqxNavBarCustomAccessibilityHelper *AHelper)
        = 0;

    TqxNavBarGetGroupHintEvent OnGetGroupHint;
    TqxNavBarGetLinkHintEvent OnGetLinkHint;
    TqxNavBarCalcGroupHintRectEvent OnCalcGroupHintRect;
    TqxNavBarCalcLinkHintRectEvent OnCalcLinkHintRect;
    TqxNavBarCalcNavigationPaneOverflowPanelHintRectEvent OnCalcNavigationPaneOverflowPanelHintRect;

protected:
    Integer FUpdateLockCount = 0;
    Integer FViewID = 0;
    Integer FOriginalWidth = 0;
    TFormBorderStyle FBorderStyle = bsNone;
    TqxNavBarCustomAccessibilityHelper *FFocusedObject = nullptr;
};

/// The bar a group or item belongs to (the host of its collection), or null.
TqxNavBarBase *NavBarOf(const TqxNavBarCustomItem *AItem);
