#pragma once

// The common window of every bar window (toolbars and drop-down menus): it shows the links of
// one link list with one item control per shown link, keeps which control is selected, lays the
// controls out and paints them through its painter, and routes the mouse to them. Bar windows
// form chains: a window can open a child window (a sub-menu) that is closed with it.
//
// The window stands on the library's common control base; it takes no focus on a click, is no
// tab stop and shows no scroll bars of its own.

#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/common/controls/control.h"
#include "ui/common/windows/message_windows.h"

#include <memory>

class TqcObjectLink;
class TqxBarCustomHintViewInfo;
class TqxBarScreenTip;
class TqxBarItemControl;
class TqxBarItemLinks;
class TqxBar;
class TqxBarManager;
class TqxBarPainter;
class TqxDockControl;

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

/// Posted to a bar window: repaint it once the queue gets to it.
constexpr UINT qxWM_REPAINTBAR = 0x8065;

class TCustomqxBarControl
    : public TqcControl
    , public IqxBarWindow
{
    FW_CLASS(TCustomqxBarControl, TqcControl)
    // The painter fills item backgrounds with the window's own background.
    friend class TqxBarPainter;

public:
    explicit TCustomqxBarControl(TqxBarManager *AOwner);
    ~TCustomqxBarControl() override;

    TWinControl *GetWinControl() override { return this; }
    TqxBarManager *GetBarManager() const override;
    TqxBarItemLinks *ItemLinks() const override { return FItemLinks; }
    void SetItemLinks(TqxBarItemLinks *Value) override { FItemLinks = Value; }
    TqxBarControlKind GetBarControlKind() const override = 0;
    // What a toolbar window tells about itself; every other bar window is no toolbar.
    /// A toolbar window: the window of a bar, a popup toolbar under a mark or the
    /// quick-customization bar.
    virtual bool IsToolbarWindow() const { return false; }
    /// The bar a toolbar window shows; null for every other window.
    TqxBar *GetToolbarBar() const override { return nullptr; }
    /// A toolbar window is being dragged between its sites.
    virtual bool Moving() const { return false; }
    /// The gap a toolbar window leaves between two groups of links (0 for other windows).
    virtual Integer GetToolbarBeginGroupSize() const { return 0; }
    /// A toolbar window that shows the links a container item generates in the item's place,
    /// as a menu does (an application menu's pane).
    virtual bool ExpandsContainerItems() const { return false; }
    /// A toolbar window takes the frame widths its painter gives it now (other windows keep
    /// theirs).
    void UpdateNonClientFrame() override {}
    /// The dock site a toolbar window is docked in (null while it floats, and for other
    /// windows).
    virtual TqxDockControl *DockControl() const { return nullptr; }
    /// A toolbar window docked in a site (no other window docks).
    virtual bool IsDocked() const { return false; }
    /// A toolbar window takes a docking style; other windows have none to take.
    virtual void SetDockingStyle(TqxBarDockingStyle Value) { Q_UNUSED(Value) }
    /// A floating toolbar window shows a caption (no other window has one).
    virtual bool HasFloatingCaption() const { return false; }
    virtual Integer GetPaintType() const { return IsRotated() ? 2 : 0; }
    bool IsVertical() const override { return false; }
    /// The window's docking style changed, or its window was made (a toolbar's alpha follows).
    virtual void DockingStyleChanged() {}
    bool IsRotated() const override { return false; }
    virtual bool IsMenuLike() const { return false; }
    Word GetBehaviorFlags() const override;
    /// Whether the window takes part in customizing: clicks select and drag its links instead
    /// of running them.
    virtual bool IsCustomizing() const;
    /// Double clicks reach the window only in the looks other than Standard and while the
    /// bars are customized; otherwise a double click is a second press.
    void UpdateControlStyle();
    /// A double click on the selected control that can expand: the window showing the links of
    /// its item presses its mark (the expand button of a menu); otherwise its default handling.
    virtual void DoubleClickControl(TqxBarItemControl *AControl);
    /// Whether customizing reaches the window's links (defined with the design controller): a
    /// window that may not be customized offers nothing to select, drag or drop on.
    virtual bool IsCustomizable() const;
    /// What a press on the window's empty part selects while customizing (none here).
    virtual TObject *GetSelectableOwner() const;
    /// Whether the window shows a background of its own (a colour, a picture, a frame the
    /// look paints itself) instead of the look's plain fill.
    virtual bool HasOwnBackground() const { return false; }
    virtual bool IsUpdateLocked() const;
    Word State() const { return FState; }
    bool IsBarDestroying() const override
    {
        return (FState & bcsDestroying) != 0 || IsDestroying();
    }

    // Painter and metrics.
    TqxBarPainter *GetPainter() const override;
    /// A background the painter renders once over the whole window and then only copies
    /// from; emptied whenever the window moves, resizes or docks differently.
    TBitmap *BackgroundCache() const { return FBackgroundCache.get(); }
    void ClearBackgroundCache() { FBackgroundCache->SetSize(0, 0); }
    void SetOwnPainter(TqxBarPainter *Value) { FOwnPainter = Value; }
    void CalcMetrics() override;
    /// The window's text size as the painter measures it on ACanvas (in the font selected
    /// there): a toolbar's line height; a menu asks for its own, which the look may make
    /// higher. An entry with a font of its own is measured the same way in that font.
    virtual Integer MeasureTextSize(TqxBarPainter *APainter, TCanvas *ACanvas) const;
    /// The text height at which the window's sizes are not scaled up.
    Integer GetReferenceTextSize() const;
    Integer TextSize() const { return FTextSize; }
    /// The text height an entry's row is measured from: the control's own (its item's style
    /// may give it a font of its own), else the window's (a menu's large entries are higher).
    virtual Integer GetItemTextSize(const TqxBarItemControl *AControl) const;
    Integer MenuArrowHeight() const { return FMenuArrowHeight; }
    /// The room a menu entry keeps for its sub-menu arrow (measured by menu windows only).
    Integer MenuArrowWidth() const { return FMenuArrowWidth; }
    double Ratio() const { return FRatio; }
    Integer BarItemHeight() const { return FBarItemHeight; }
    /// The window's canvas. Before the window exists it is one on a memory context in the
    /// window's font: controls measured then (while a menu fills its list entries in) must not
    /// make the window in the middle of its own making.
    TCanvas *GetPaintCanvas() const;
    /// The canvas takes the window's font: turned a quarter to run downwards in a rotated
    /// window (a toolbar at a side), so that captions measured and drawn on it run along it.
    void UpdateCanvasFont() const;
    /// The window takes the font it shows in from whatever it belongs to (a toolbar its bar's,
    /// a menu the font of the window that opened it). Run once the window exists, before its
    /// metrics are measured.
    virtual void UpdateFont() = 0;
    bool NeedsScrollBars() const override { return false; }
    /// The brush the control being drawn fills its background with: set for each control
    /// while it draws, the window's own brush at any other time.
    HBRUSH CurrentBackgroundBrush() const;
    /// The look's brush for the window's background (a toolbar's is the look's toolbar brush).
    virtual HBRUSH GetBarBrush() const;

    // Hints (bar_control_hints.cpp).
    /// Whether the window's item controls may show their hints now: not while the window holds
    /// menu mode; a menu only when its behaviour flags ask for it (4).
    virtual bool CanShowHints() const;
    /// Moves a hint for a screen point 20 pixels (at 96 dpi) below it, or above the window's
    /// client area when the work area ends first.
    virtual void AdjustHintPosition(TPoint &APoint, Integer AHintHeight) const;
    /// Where a hint for a rectangle of this window goes; the painter decides.
    TPoint CalcHintPosition(const TRect &AItemRect, TSize AHintSize, TPoint ACursor);
    /// The view of a hint shown for this window's objects at the cursor (owned by the caller);
    /// null for the hint window's plain one.
    TqxBarCustomHintViewInfo *CreateHintViewInfo(const QString &AHint,
                                                 const QString &AShortCut,
                                                 TPoint ACursor,
                                                 TqxBarScreenTip *AScreenTip);

    // Chains and menu mode.
    TCustomqxBarControl *ParentBar() const override { return FParentBar; }
    void SetParentBar(TCustomqxBarControl *Value) { FParentBar = Value; }
    TCustomqxBarControl *ChildBar() const { return FChildBar; }
    void SetChildBar(TCustomqxBarControl *Value);
    /// Closes the chain of open windows from this one up to its root (a second request while
    /// one runs is dropped).
    void HideAll() override;
    /// Closes only this window; its parent stays open and active.
    void CloseByEscape();
    void SetClosedByEscape(bool Value) { FClosedByEscape = Value; }
    virtual void Hide();
    /// The size-all cursor while the window is being moved, the default one otherwise.
    void SetMoveCursor(bool AMoving);
    /// Takes the windows the item controls put into this window out of it (before it goes).
    void HideInnerControls();
    /// Tells the item controls that the window was shown or hidden.
    void ShowInnerControls(bool AShown);
    bool IsActive() const override { return FIsActive; }
    /// Enters or leaves menu mode when the window may.
    void ChangeActive(bool Value);
    virtual void SetIsActive(bool Value);
    /// Whether the window may enter menu mode: the program is in the foreground, or the
    /// window takes input (it and its parents are enabled), or the bars are customized.
    virtual bool CanActivate() const;
    /// The window exists and it and the windows it sits in are enabled.
    bool IsWindowEnabled() const;
    /// The window's menu-mode pressed state (a drop-down of a toolbar was opened).
    bool IsDowned() const { return FIsDowned; }
    void SetIsDowned(bool Value) { FIsDowned = Value; }
    /// The control a press captured the mouse for, until the release.
    TqxBarItemControl *ClickedControl() const { return FClickedControl; }
    /// Selects the control and enters menu mode.
    void BarGetFocus(TqxBarItemControl *AControl) override;
    void SelectItemControl(TqxBarItemControl *AControl) { BarGetFocus(AControl); }
    /// Drops the selection and leaves menu mode.
    virtual void BarLostFocus();
    /// BarLostFocus when this window is the manager's focused bar window.
    void ReleaseFocus();
    /// Gives away the keyboard focus the window was given: to the open Customize dialog while
    /// the bars are customized, else to the manager's form when it shows, else to the window
    /// after this one.
    virtual void RestoreFocus();
    /// The window is its manager's focused bar window: a toolbar that took menu mode (by a
    /// press or the keys). A menu never is.
    bool IsFocusedBar() const;
    /// Ctrl+Tab: menu mode moves to the next (or previous) shown toolbar of the program's
    /// managers that has something to select.
    void SelectNextToolbar(bool AForward);
    /// Whether pointer input reaches this window: no menu mode runs, or the window is the
    /// active one or opened it.
    virtual bool IsInActiveChain() const;
    bool IsAncestorOf(const TCustomqxBarControl *ABar) const;
    /// The item control that opened this window (a menu's sub item or drop-down button), or
    /// null.
    TqxBarItemControl *GetOwnerItemControl() const override { return nullptr; }
    /// The selected control of this window and of every child window down the chain lets its
    /// window take input; a window without a selected control agrees.
    bool CanCloseChain() const;
    /// The parent, except where a quick-customization chain meets a window outside it: pointer
    /// input and outside clicks treat that chain as one of its own.
    TCustomqxBarControl *GetOwnerBarInChain() const override
    {
        return IsInQuickPopupChain() && FParentBar != nullptr && !FParentBar->IsInQuickPopupChain()
                   ? nullptr
                   : FParentBar;
    }
    /// A window opened under another bar window's mark (the quick-customization bar).
    virtual bool IsPopup() const { return false; }
    virtual bool IsInQuickPopupChain() const { return false; }
    /// The quick-customization bar and its menu of check entries: the looks give them their
    /// own fills.
    virtual bool IsQuickControl() const { return false; }
    /// The next press and double click are dropped; the release after them only clears this.
    void IgnoreNextMouseClick() { FIgnoreMouseClick = true; }
    bool IgnoresMouseClick() const { return FIgnoreMouseClick; }
    /// Whether the menus of the running chain show all their links (the expand button was
    /// used); a new chain starts collapsed.
    static bool ChainExpanded();
    static void SetChainExpanded(bool Value);

    // Item controls.
    TqxBarItemControl *CreateItemControl(TClass AControlClass, TqxBarItemLink *ALink) override;
    void CreateItemControls() override;
    void DestroyItemControls();
    void RecreateItemControls() override;
    void UpdateBar(bool ARecreate) override;
    void RepaintBar() override { UpdateBar(true); }
    /// RepaintBar once the messages queued now are handled (bar_control_messages.cpp).
    virtual void RepaintBarLater();
    virtual void ItemControlsChanged(bool ARecreate);
    /// Places the shown links and sizes the window to them; the one entry after any change of
    /// size, links or metrics. Here it only sets the items rectangle.
    virtual void CalcLayout() { CalcItemsRect(); }
    /// The area the controls are laid out in (client coordinates): the client rectangle here.
    virtual void CalcItemsRect() { FItemsRect = ClientRect(); }
    TRect ItemsRect() const { return FItemsRect; }
    /// The part of the items rectangle the links are placed in (a menu leaves its scroll
    /// buttons out).
    TRect VisibleItemsRect() const { return FVisibleItemsRect; }
    /// Places the shown links from ATopIndex: in a row for a horizontal or rotated bar (paint
    /// types 0 and 2), stacked for a menu (1); other paint types place nothing.
    virtual void CalcItemRects(Integer APaintType, Integer ATopIndex);
    /// The record of what the layout placed: the controls in layout order with their bounds,
    /// and the group separators. Painting and hit tests read it. The window owns it and makes
    /// it on first use, of the kind GetViewInfoClass names (a toolbar's and a menu's records
    /// place their own ways); no constructor may ask for it, since the kind is not known there.
    TCustomqxBarControlViewInfo *ViewInfo() const;
    /// Fills the record anew from the links as they are placed now.
    virtual void CalcViewInfo() { ViewInfo()->Calculate(); }
    /// The control whose recorded bounds hold the client point (the first in layout order);
    /// nothing while customizing a window that may not be customized.
    virtual TqxBarItemControl *GetControlAtPos(TPoint APoint) const;
    TqxBarItemControl *GetControlUnderCursor() const;
    /// Whether the control belongs to one of this window's links.
    virtual bool ContainsItemControl(const TqxBarItemControl *AControl) const;
    /// Whether the control may take the room left over in its row: only then is it centred,
    /// right-aligned or stretched as its item asks. No window here leaves such room.
    virtual bool ControlUsesRestSpace(const TqxBarItemControl *AControl) const
    {
        Q_UNUSED(AControl)
        return false;
    }
    TRect GetItemControlBounds(const TqxBarItemControl *AControl) const;
    // The rectangles a control is aimed at in (bar_control_drop_target.cpp).
    /// Where the control counts as lying when something is dropped on it: its bounds here (a
    /// toolbar stretches them across the control's row).
    virtual TRect GetItemControlRect(const TqxBarItemControl *AControl) const
    {
        return GetItemControlBounds(AControl);
    }
    /// Where a point hits the control: its bounds here. AWithGroupSpace asks for the room a
    /// window leaves for a group separator in front of the control, where it counts as the
    /// control's (a menu).
    virtual TRect GetItemControlHitRect(const TqxBarItemControl *AControl,
                                        bool AWithGroupSpace) const;
    /// A new region, which the caller deletes, in which a point hits the control.
    virtual HRGN CreateItemControlRegion(const TqxBarItemControl *AControl) const;
    /// Whether the links lie one above the other: a drop goes before or after a link by height.
    virtual bool IsItemsVertical() const { return IsVertical(); }
    /// Where an item dragged to the client point lands: the first shown link whose control can
    /// be customized and whose region holds the point, before it when the point lies in the
    /// first half of its rectangle (along the links; on a separator recorded for the control,
    /// of the separator's rectangle, by height when the point lies above the control). With no
    /// link hit ALink, ABefore and AOnSeparator keep what the caller gave them.
    virtual void GetDropTarget(const TPoint &APoint,
                               TqxBarItemLink *&ALink,
                               bool &AVertical,
                               bool &ABefore,
                               bool &AOnSeparator) const;
    TqxBarItemLink *SelectedLink() const override { return FSelectedLink; }
    void SetSelectedLink(TqxBarItemLink *Value) override { FSelectedLink = Value; }
    TqxBarItemControl *GetSelectedControl() const;
    /// Selection by the keyboard or by code: the previous control closes at once.
    void SetSelectedControl(TqxBarItemControl *AControl) override;
    /// Selection by the mouse: drop-downs open and close with the controls' delays.
    void TrackControl(TqxBarItemControl *AControl);
    virtual void ChangeSelectedControl(TqxBarItemControl *AControl);
    /// An edit item was left with Escape: the window selects it again (behaviour flag 2), or
    /// closes itself alone.
    virtual void EditControlEscaped(TqxBarItemControl *AControl);
    /// A control was selected by the keyboard or opened its drop-down.
    virtual void ItemControlSelected(TqxBarItemControl *AControl);
    virtual void MakeItemControlVisible(TqxBarItemControl *AControl) { Q_UNUSED(AControl) }
    virtual void RepaintItemControl(TqxBarItemControl *AControl);

    // The expand button of menus (0 normal, 1 selected, 2 pressed).
    virtual bool IsMarkVisible() const { return false; }
    virtual Integer GetMarkState() const { return FMarkState; }
    virtual void SetMarkState(Integer Value) { FMarkState = Value; }

    // Pointer.
    /// Whether pointer input is to be ignored: while customizing, when the pointer has not
    /// moved since the last move (ACheckMove), or when it lies outside the window.
    virtual bool IsMouseOutside(bool ACheckMove) const;
    /// The link the pointer is over without selecting it (a drag over a control that takes no
    /// selection): its control gets the pointer's enter and move, and the one before its leave.
    void TrackLinkUnderPointer(TqxBarItemLink *ALink, TPoint APoint)
    {
        NotifyItemMouseMove(ALink, APoint);
    }
    TqxBarItemLink *TrackedLink() const { return FTrackedLink; }
    /// A link that goes is no longer the one the pointer is over.
    void ForgetTrackedLink(const TqxBarItemLink *ALink) override
    {
        if (FTrackedLink == ALink) {
            FTrackedLink = nullptr;
        }
    }
    void ResetLastMousePos() { FLastMousePos = TPoint{-1, -1}; }
    Integer ViewState() const { return FViewState; }
    bool IsCursorOverWindow() const;
    /// The bar window under the cursor is told the pointer anew (a fresh move from nowhere), so
    /// that it lights what lies under it after this window's state changed. Such a move under a
    /// pointer that has not moved since never takes menu mode's selection away from the keys.
    static void ResendMouseMove();
    /// The pointer left the window: told by the manager's watch over the pointer (started when
    /// the pointer enters), and by a pointer move that finds the cursor outside.
    void MouseTrackingLeave() override;
    /// Asked by the manager's watch: whether the pointer (at a client point) is still over the
    /// window. While the window holds menu mode its whole bounds count; otherwise the window
    /// itself must be under the pointer, or one of its controls must lie there (an inner edit
    /// window over the bar is still the bar).
    bool IsTrackedPointInside(const TPoint &APoint) override;
    /// The window's rectangle on the screen (empty before the window exists).
    virtual TRect GetBoundsRect() const;
    /// While customizing: a press on a link waits for the pointer to leave the drag threshold
    /// before the link is dragged.
    bool DragPending() const { return FDragPending; }

    // Keys.
    /// Handles a key the selected control did not use (the base: Enter clicks it).
    virtual void ProcessKey(TMessage &Message);
    virtual TqxBarItemLink *
    FindAccessKeyLink(Word AKey, Integer AShift, bool &ANotUnique, TqxBarItemLink *AAfterLink);
    /// Selects the control of an access key and clicks it when the key is unique.
    virtual void SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique);
    bool PassKeyToSelectedControl(Word AKey);

    // Application menus.
    /// The extra pane of an application menu on the screen; false for every other window. A
    /// sub-menu opened from such a window takes those bounds.
    virtual bool GetExtraPaneScreenRect(TRect &ARect) const
    {
        Q_UNUSED(ARect)
        return false;
    }
    /// A control of the window changed its hot part (a window may pass it up its chain).
    virtual void ItemHotPartChanged(TqxBarItemControl *AControl) { Q_UNUSED(AControl) }
    /// Whether the right button's press (ADown) or release opens the customizing popup: the
    /// press while customizing, or when behaviour flag 256 is clear and the window is in no
    /// quick-customization chain; the release when flag 256 is set outside customizing.
    virtual bool IsCustomizingPopupTrigger(bool ADown) const;
    /// The customizing popup, for the control selected last while customizing (not for
    /// AControl): shown when there is one or the manager is designing.
    virtual void ShowCustomizingPopup(TqxBarItemControl *AControl);
    /// The customizing popup of the control's link (or, while designing, of no link).
    void ShowControlCustomizingPopup(TqxBarItemControl *AControl);

    // Owner geometry.
    TRect OwnerBounds;
    /// The bar window the window was opened for as a popup (a toolbar's drop-down, the popup
    /// of a right click); null when none, or when that window is gone.
    TCustomqxBarControl *OwnerControl() const;
    void SetOwnerControl(TCustomqxBarControl *Value) { FOwnerControl = Value; }
    /// Whether a window outside this one counts as its own, so that a press there stays inside
    /// its chain (none here).
    virtual bool OwnsWindow(HWND AWindow) const
    {
        Q_UNUSED(AWindow)
        return false;
    }
    static bool IsAdjacentToOwner(const TRect &AOwner, const TRect &AWindow);
    /// The strip of the window's border that touches its owner (empty when it does not).
    TRect GetOwnerEdgeRect(bool AInScreen) const;
    /// The whole window, frame included, at the origin.
    TRect GetWindowRectAtOrigin() const { return TRect{0, 0, Width(), Height()}; }

    TNotifyEvent OnDestroyNotification;

protected:
    void BeforeDestruction() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    /// A popup window's outline follows its size where the look shapes it.
    void Resize() override;
    /// The canvas follows the window's font.
    void FontChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    /// Pointer messages reach a window only while it takes part in the running menu chain.
    void WndProc(TMessage &Message) override;
    /// Whether a pointer message (client or frame, the wheel included) is dropped: while a
    /// menu chain runs, a window outside it ignores the mouse. A window that holds the mouse
    /// still gets its messages, so that it can let go of it.
    bool IsPointerMessageDropped(const TMessage &Message) const;
    void Dispatch(TMessage &Message) override;
    virtual void WMKeyDown(TMessage &Message);
    /// The window messages of every bar window that are not input (bar_control_messages.cpp);
    /// true when the message was handled.
    bool BaseMessage(TMessage &Message);
    virtual void WMLButtonUp(TMessage &Message);
    virtual void DoHideAll();
    virtual void MouseEnter(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl);
    virtual void MouseLeave();
    /// Whether the pointer leaving the window is let pass unnoticed (no window does so yet).
    virtual bool IgnoreMouseLeave() const { return false; }
    /// The window's hot state (1 while the pointer is over it); unchanged while customizing.
    void SetViewState(Integer Value);
    virtual void ViewStateChanged(Integer AOldState) { Q_UNUSED(AOldState) }
    virtual void DoMouseMove(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl);
    /// A move sent from here under a still pointer while the keys' choice stands in menu mode.
    bool IsResentMoveOverKeyboardSelection();
    virtual void
    DoMouseDown(TMouseButton Button, TShiftState Shift, TqxBarItemControl *AControl, TPoint APoint);
    /// The release over the window: the control under the pointer hears it, and the right
    /// button's release opens the customizing popup where the behaviour flags say so.
    virtual void
    DoMouseUp(TMouseButton Button, TShiftState Shift, TqxBarItemControl *AControl, TPoint APoint);
    /// The press and the release passed to the link's control, when it has one.
    void ItemMouseDown(TqxBarItemLink *ALink, TPoint APoint, TMouseButton Button);
    void ItemMouseUp(TqxBarItemLink *ALink, TPoint APoint, TMouseButton Button);
    virtual void PressItemControl(TqxBarItemControl *AControl);
    void NotifyItemMouseMove(TqxBarItemLink *ALink, TPoint APoint);
    void UpdateMousePosition(Integer X, Integer Y);
    TRect GetScreenRect() const;
    void SetIgnoreMouseClick(bool Value) { FIgnoreMouseClick = Value; }
    /// The window's background over ARect. Where the window's own fill is a plain one, ABrush
    /// fills (a solid brush of AColor without one): a caller that draws through the window's
    /// background (a hosted form, a separator's margins) names the brush it stands on; the
    /// window's pictures, colour and looks' gradients still come first.
    virtual void DrawBackground(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush);
    /// A descendant that fills the control being drawn with another brush (a menu's entry
    /// hidden until the menu expands) names it here, inside DrawItemControl; none stands for
    /// the window's own.
    void SetCurrentBackgroundBrush(HBRUSH Value) { FCurrentBackgroundBrush = Value; }
    /// Whether the control is drawn now: not while the window or the item goes, while one
    /// control is being drawn, while the manager's update is locked, or when the layout did
    /// not place it.
    bool CanDrawItemControl(TqxBarItemControl *AControl) const;
    /// Draws every shown control that can be drawn and leaves what the controls cover out of
    /// the canvas's clip, so that the caller can fill the rest.
    void DrawItemControls(TCanvas *ACanvas);
    /// One control, with the painting flag set meanwhile (a control that asks its window to
    /// paint while it draws is not drawn again) and the window's brush as the one the control
    /// fills its background with.
    void DrawItemControlWithBrush(TCanvas *ACanvas, TqxBarItemControl *AControl);
    /// The control clipped to its bounds, then its design selection.
    virtual void DrawItemControl(TqxBarItemControl *AControl, TCanvas *ACanvas, const TRect &ARect);
    /// Tells whoever made the window (a transient popup's creator) that it goes.
    virtual void DoDestroy();
    virtual void DoCreateItemControls();
    virtual void DoDestroyItemControls();
    /// Before and after the links are placed (a menu makes room for its scroll buttons).
    virtual void BeforeCalcItemRects() {}
    virtual void AfterCalcItemRects() {}
    /// Whether a link cut off at the bottom of the visible items rectangle is still placed.
    virtual bool CanShowPartialItem(const TRect &ARect) const
    {
        Q_UNUSED(ARect)
        return false;
    }
    /// The class of the window's layout record (the plain record, which places nothing).
    virtual TqxBarControlViewInfoClass GetViewInfoClass() const;
    void SetItemsRect(const TRect &ARect) { FItemsRect = ARect; }
    void SetMenuArrowWidth(Integer Value) { FMenuArrowWidth = Value; }
    void SetVisibleItemsRect(const TRect &ARect) { FVisibleItemsRect = ARect; }
    /// Stacks the shown links downwards from ATopIndex inside the visible items rectangle.
    /// ABottom receives the bottom of the last link placed: the visible top when ATopIndex lies
    /// past the last shown link, the visible bottom when a partial link was placed last.
    void CalcVerticalItemRects(Integer ATopIndex, Integer &ABottom);
    /// Places the shown links in one row from the left inside the items rectangle; ARight
    /// receives the far edge of the last one placed. A toolbar places its rows its own way.
    virtual void CalcRowItemRects(const TRect &AItemsRect, Integer &ARight);
    virtual Integer GetLinkSpaceBefore(TqxBarItemLink *ALink) const;
    // Customizing with the mouse (defined with the design controller): a press selects the
    // link under the pointer, a sub item's menu opens or closes with it, and a move past the
    // drag threshold drags the selected link.
    virtual void
    SelectInDesign(TqxBarItemControl *AControl, TMouseButton Button, TShiftState Shift);
    /// How a press changes the design selection: the right button keeps a selected object
    /// (alone when shared items are selected) and selects any other alone; Shift without Ctrl
    /// adds the object or takes it out again; any other press selects it alone.
    Integer
    GetDesignSelectionOperation(TMouseButton Button, TShiftState Shift, TObject *AObject) const;
    /// In design mode frames a selected link's control: thick in the window-text colour when
    /// it is the default selection, else a thick focus rectangle.
    void DrawDesignSelection(TCanvas *ACanvas, TqxBarItemControl *AControl, const TRect &ARect);
    /// The control of the link selected last while customizing, when this window shows it.
    TqxBarItemControl *GetLastSelectedControl() const;
    void BeginDragItemControl(TPoint APoint);
    /// A move while a drag is pending: past the threshold the pending state ends and the link
    /// is dragged (true: the move is used up; the window may be gone then).
    bool DragPendingMove(TPoint APoint);
    void CancelPendingDrag();
    /// The width of the selected edit item is being dragged.
    bool IsItemResizing() const;
    /// Ends the width drag (applied or not) and lets the mouse go.
    void EndItemResizing(bool AApply);
    /// The control becomes the clicked one and the window captures the mouse: the release
    /// then reaches the window wherever it happens.
    void CaptureMouseForControl(TqxBarItemControl *AControl);
    /// The window went before its control: the control is on its way out too, and nothing
    /// may free it from inside the window's destruction.
    void MarkBarDestroying() { FState |= bcsDestroying; }

private:
    /// The canvas controls are measured on before the window exists (GetPaintCanvas).
    mutable std::unique_ptr<TCanvas> FMeasureCanvas;
    mutable TOwnedPtr<TCustomqxBarControlViewInfo> FViewInfo;
    TOwnedPtr<TBitmap> FBackgroundCache{new TBitmap};
    TqxBarItemLinks *FItemLinks = nullptr;
    TRect FItemsRect;
    TRect FVisibleItemsRect;
    TqxBarPainter *FOwnPainter = nullptr;
    HBRUSH FCurrentBackgroundBrush = nullptr;
    TCustomqxBarControl *FParentBar = nullptr;
    TCustomqxBarControl *FChildBar = nullptr;
    TqxBarItemLink *FSelectedLink = nullptr;
    TqxBarItemControl *FClickedControl = nullptr;
    TqxBarItemLink *FTrackedLink = nullptr;
    TCustomqxBarControl *FPrevActiveBar = nullptr;
    TCustomqxBarControl *FOwnerControl = nullptr;
    TPoint FLastMousePos{-1, -1};
    /// Where the pointer stood (on the screen) when a move was last sent to this window from
    /// here rather than by the user's hand; (-1,-1) once the pointer has moved on.
    TPoint FResentMousePos{-1, -1};
    Integer FViewState = 0;
    Integer FMarkState = 0;
    bool FIsDowned = false;
    bool FClosedByEscape = false;
    bool FIgnoreMouseClick = false;
    Integer FTextSize = 0;
    Integer FMenuArrowHeight = 4;
    Integer FMenuArrowWidth = 0;
    Integer FBarItemHeight = 0;
    double FRatio = 1.0;
    Word FState = 0;
    bool FIsActive = false;
    bool FDragPending = false;
    TPoint FDragPoint;
    TqxBarItemLink *FDraggingLink = nullptr;
    TqcObjectLink *FResizingControl = nullptr;

    // Edit metrics (edit_controls_metrics.cpp): the font of the window's edits and the sizes
    // measured in it, taken with the window's other metrics.
public:
    /// The manager's edit font; a toolbar or menu with a font of its own gives its own.
    virtual TFont *GetEditFont() const;
    HFONT GetEditFontHandle() const;
    /// The height of an edit box and the width of a combo's drop-down button.
    Integer EditTextSize() const { return FEditTextSize; }
    Integer ComboBoxArrowWidth() const { return FComboBoxArrowWidth; }

protected:
    void CalcEditMetrics();

private:
    Integer FEditTextSize = 0;
    Integer FComboBoxArrowWidth = 0;
};

/// Whether the window belongs to the item control: the inner edit window of an edit or combo
/// control, the open drop-down window of a combo, or a window inside either.
bool ItemControlOwnsWindow(const TqxBarItemControl *AControl, HWND AWindow);

/// Enter on a control: ends the keyboard's wait for key tips (or the key tips shown), then
/// presses and clicks the control.
void ClickControlByKey(TqxBarItemControl *AControl);
