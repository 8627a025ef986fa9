#pragma once

// The drop-down menu window: a column of item controls in a frameless top-level window that
// opens below a main-menu entry, beside a sub item of another menu, below a toolbar drop-down
// button or at a screen point. It places itself against the owner item and the work area of
// its monitor (flipping to the other side where there is more room), scrolls when it is taller
// than the work area, shows only the recently used links until it is expanded, and closes with
// Escape and Left.

#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/sub_menu_owner.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/shadow.h"

#include <memory>

class TCustomqxBarControlViewInfo;
enum TqxBarMenuAnimations : Byte;

class TqcObjectLink;
class TqxBarAnimationThread;
class TqxBarMenuAnimationPlayer;
struct TqxBarMenuAnimationFrame;

class TqxBarSubMenuControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarSubMenuControl, TCustomqxBarControl)
    friend class TqxBarAnimationThread;

public:
    explicit TqxBarSubMenuControl(TqxBarManager *AOwner);
    ~TqxBarSubMenuControl() override;

    /// Window timers: automatic scrolling, highlighting and pressing the expand button.
    static constexpr UINT_PTR ScrollTimerId = 1;
    static constexpr UINT_PTR HighlightExpandTimerId = 2;
    static constexpr UINT_PTR ExpandNowTimerId = 3;
    /// How long a menu that hides its rarely used links waits before it expands by itself.
    static constexpr UINT ExpandDelay = 4000;

    TqxBarControlKind GetBarControlKind() const override { return bckSubMenu; }
    Integer GetPaintType() const override { return 1; }
    bool IsMenuLike() const override { return true; }
    bool IsPopup() const override { return true; }
    /// A menu opened from the quick-customization bar belongs to its chain.
    bool IsInQuickPopupChain() const override
    {
        return ParentBar() != nullptr && ParentBar()->IsInQuickPopupChain();
    }
    Word GetBehaviorFlags() const override;
    void CalcLayout() override;
    void ItemControlsChanged(bool ARecreate) override;
    /// An open menu fills its list items anew around the new controls (an in-place sub item
    /// opened or closed while the menu shows).
    void RecreateItemControls() override;
    void Hide() override;
    void SetIsActive(bool Value) override;
    void ChangeSelectedControl(TqxBarItemControl *AControl) override;
    void MakeItemControlVisible(TqxBarItemControl *AControl) override;
    /// Draws the one control at once: composed over the background in a buffer when the look
    /// paints items over the window's background, else straight on the window.
    void RepaintItemControl(TqxBarItemControl *AControl) override;
    /// The look lays the entries over the menu's background (a picture or gradient) rather
    /// than filling their rectangles itself.
    bool PaintsItemsOnBackground() const;
    void ProcessKey(TMessage &Message) override;
    void SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique) override;
    bool IsMarkVisible() const override;
    /// Hot parts of the menu's controls concern the window that opened it.
    void ItemHotPartChanged(TqxBarItemControl *AControl) override
    {
        if (ParentBar() != nullptr) {
            ParentBar()->ItemHotPartChanged(AControl);
        }
    }
    /// A menu's lines are measured by the look's menu text height, not a toolbar's.
    Integer MeasureTextSize(TqxBarPainter *APainter, TCanvas *ACanvas) const override;
    /// A large entry is twice the text size high, two and a half times with descriptions.
    Integer GetItemTextSize(const TqxBarItemControl *AControl) const override;
    /// The look measures the expand button and the room of the entries' sub-menu arrows from
    /// the window's text size.
    void CalcMenuMetrics();
    bool IsCustomizable() const override;
    /// Locked, the menu has the manager remember it for the refresh at the end of the block,
    /// unless the manager remembers a menu outside this one's chain below it.
    bool IsUpdateLocked() const override;
    TObject *GetSelectableOwner() const override;
    void SetMarkState(Integer Value) override;

    // Opening.
    /// Creates the window (placed at Left and Top, the anchor) and shows it.
    void ShowMenu();
    /// Shows the menu at a screen point with no owner item beside or above it.
    void ShowAt(Integer X, Integer Y);
    /// The width of the owner item the menu opens beside (X) and the height of the one it
    /// opens below (Y); 0 for none.
    void SetOwnerExtents(Integer AX, Integer AY);
    Integer OwnerExtentX() const { return FOwnerExtentX; }
    Integer OwnerExtentY() const { return FOwnerExtentY; }
    void SetAnimateOnShow(bool Value) { FAnimateOnShow = Value; }
    /// The window that owns the menu's window (a popup menu's form); null for none.
    HWND ParentWnd() const { return FParentWnd; }
    void SetParentWnd(HWND Value) { FParentWnd = Value; }
    /// The sub-item or drop-down button control that opened the menu (null when none did).
    TqxBarItemControl *OwnerSubItemControl() const;
    void SetOwnerSubItemControl(TqxBarItemControl *Value);
    TqxBarItemControl *OwnerButtonControl() const;
    void SetOwnerButtonControl(TqxBarItemControl *Value);
    TqxBarItemControl *GetOwnerItemControl() const override;
    virtual bool SelectsFirstItemOnOpen() const { return true; }
    /// A menu opened at a point takes right clicks as left clicks.
    virtual bool TreatsRightButtonAsLeft() const;
    /// The bar window the menu was opened for is the menu's own: a press there does not close
    /// the menu.
    bool OwnsWindow(HWND AWindow) const override;
    virtual bool FitsWidthToWorkArea() const { return false; }
    Integer GetItemIndent() const;
    Integer GetScrollInterval() const;

    /// Fired when the window closes (DoCloseUp) and when ShowMenu shows it (DoPopup).
    void SetOnMenuClosed(TNotifyEvent Value) { FOnMenuClosed = Value; }
    void SetOnMenuShown(TNotifyEvent Value) { FOnMenuShown = Value; }

    // The show animation.
    /// An unfolding or sliding show runs (its worker started and not yet ended).
    bool IsAnimating() const;
    /// The strips of the drop shadow; null before the menu first cast one.
    TqxBarShadow *Shadow() const { return FShadow.get(); }
    /// Ends a running show at once at the final bounds, fully painted.
    void StopAnimation();
    /// The running unfold or slide (null when none runs).
    TqxBarAnimationThread *Animator() const { return FAnimator; }
    /// The show's last step: the final bounds, the shadow and a repaint (not while closing).
    void FinishShowAnimation(const TRect &AFinalBounds);

    // Size and placement.
    /// Width and height of the item controls from the top index.
    virtual TSize CalcItemsSize();
    /// The whole window: the items (at least 100 wide and one line tall), the expand button
    /// row and the margins.
    TSize CalcMenuSize();
    /// The items' size (CalcItemsSize here).
    virtual TSize GetItemsSize() { return CalcItemsSize(); }
    /// From the items' size: at least 100 wide and one line tall, the expand button row and
    /// the margins.
    TSize CalcWindowSize();
    void AddFrameMargins(TSize &ASize) const;
    /// Whether the window must be placed once more with the size it sets; never here.
    virtual bool NeedsSecondPlacement(TSize &ASize)
    {
        ASize = TSize{0, 0};
        return false;
    }
    /// Places and sizes the window against the work area of the monitor at its anchor.
    void CalcBounds(TSize ASize, bool &AFlippedX, bool &AFlippedY);
    /// The look's frame width on every side; with the flag, the detach caption's band too.
    TRect GetFrameMargins(bool AWithDetachCaption) const;
    virtual TRect GetItemsMargins() const;
    /// The client rectangle inside the item margins, less the expand button row.
    virtual TRect GetItemsRect() const;
    /// The client rectangle inside the item margins: the items, the side bar and the expand
    /// button row (an application menu's pane and buttons too).
    TRect GetItemsAreaRect() const;
    /// The side bar strip left of the items, as tall as the items rectangle.
    TRect GetBarRect() const;
    /// The look's glyph column width for this window's text size.
    Integer GetGlyphAreaWidth() const;
    /// Where the look starts the menu's item texts: the side bar and the glyph column.
    Integer GetPainterGlyphColumnWidth() const;
    /// How far a quick-customization menu's band reaches past the glyph column (its entries'
    /// check squares): the text line as the look adjusts it; 0 for other menus.
    Integer GetQuickControlIndent() const;
    /// The owner of the links when it gives a side bar (a popup menu); null otherwise.
    IqxBarSubMenuOwner *GetSubMenuOwner() const;
    /// The width of the side bar strip the links' owner asks for.
    Integer GetBarSize() const;
    Integer GetMarkSize() const { return FMarkSize; }
    /// The size of the expand button's chevrons: the look's check sign for the mark size.
    Integer GetMarkGlyphSize() const;
    /// What the painter needs to know of this window to draw its border and buttons.
    TqxSubMenuPaintInfo MakePaintInfo() const;
    TRect GetMarkRect() const;

    // The light background of the links that were hidden until the menu expanded: made when
    // the window is, with a palette of its one colour on screens of 256 colours or fewer.
    HBRUSH NonRecentBrush() const { return FNonRecentBrush; }
    HPALETTE NonRecentPalette() const { return FNonRecentPalette; }
    /// Set while a non-recent entry's background is filled through this window (the entry's
    /// SaveNonRecent), so the look lays the non-recent band under it.
    bool IsDrawingNonRecentItem() const { return FDrawingNonRecentItem; }
    void SetDrawingNonRecentItem(bool Value) { FDrawingNonRecentItem = Value; }
    /// Select and realize the light palette into a DC, and select the default one back; both
    /// do nothing without the palette.
    void SelectNonRecentPalette(HDC DC) const;
    void RestoreDefaultPalette(HDC DC) const;

    /// One pixel higher for a control that starts an offset recent group; with AWithGroupSpace
    /// also the group separator above a control that begins a group below the top index.
    TRect GetItemControlHitRect(const TqxBarItemControl *AControl,
                                bool AWithGroupSpace) const override;
    bool IsItemsVertical() const override { return true; }

    // Scrolling.
    Integer ScrollIndex() const { return FScrollIndex; }
    void SetScrollIndex(Integer Value);
    bool IsTopScrollButtonVisible() const;
    bool IsBottomScrollButtonVisible() const;
    TRect GetTopScrollButtonRect() const;
    TRect GetBottomScrollButtonRect() const;
    /// Whether the look gives the scroll buttons a band of their own above and below the
    /// entries; otherwise a shown button lies over the first or last entry position.
    bool HasSeparateScrollButtons() const;
    /// The look's scroll button height for this menu.
    Integer GetScrollButtonHeight() const;
    Integer GetFirstVisibleIndex() const;
    Integer GetLastVisibleIndex() const;
    bool IsScrolling() const { return FAutoScrollTimer != 0; }
    /// The client point is on a shown scroll button or on the visible expand button, which
    /// cover entries: a dragged link has no drop target there.
    bool IsOnMenuButton(TPoint APoint) const;
    /// The control of the link at the top index, and of the last link drawn whole between the
    /// scroll buttons (null when there is none).
    TqxBarItemControl *GetTopItemControl() const;
    TqxBarItemControl *GetLastVisibleItemControl() const;
    /// Repaints the items rectangle (the layout follows with the paint).
    void InvalidateItems();
    /// The picture behind the entries: a popup menu's own, else the manager's for all menus;
    /// null for none.
    TBitmap *GetBackgroundBitmap() const;
    /// A picture lies behind the entries, or the look paints the background itself.
    bool HasOwnBackground() const override;
    /// The brush of the menu's background below its last item.
    HBRUSH GetMenuBackgroundBrush() const;

    // Recent links.
    /// Shows every link in place (the expand button was used).
    void ExpandMenu();

    // Detaching: a caption strip at the top of the menu that drags its bar off as a floating
    // toolbar.
    /// How far (in pixels) the pointer leaves the caption before the bar floats.
    static constexpr Integer DetachDistance = 15;
    /// The opening sub item lets its menu float and the window allows it (behaviour flag 1).
    bool HasDetachCaption() const;
    /// The caption's own height: half the font's line height, odd.
    Integer GetDetachCaptionTextHeight() const;
    /// The band the caption adds to the top of the frame (0 without a caption).
    Integer GetDetachCaptionAreaHeight() const;
    /// The caption in client coordinates (empty without a caption).
    TRect GetDetachCaptionRect() const;
    bool DetachCaptionHot() const { return FDetachCaptionHot; }
    void SetDetachCaptionHot(bool Value);
    /// Drags the detaching bar off the caption under the mouse capture until the release.
    void DragDetach();
    /// The opening sub item names a detaching bar that is not the bar the sub item sits on.
    bool CanDetach() const;

    /// The menu shows in the font of the window that opened it, else in a popup menu's font
    /// when it shows one, else in its manager's.
    void UpdateFont() override;

    /// A right-clicked entry's popup: at run time the one of its own link; while customizing
    /// the window's (an empty menu's is that of the entry that opened it).
    void ShowCustomizingPopup(TqxBarItemControl *AControl) override;
    /// Hints of the menu's entries show when its behaviour allows them (flag 4).
    bool CanShowHints() const override;
    /// Gives the keyboard focus back: to the window that owns the menu when there is one.
    void RestoreFocus() override;
    /// A menu enters menu mode whatever state its program or its window is in.
    bool CanActivate() const override { return true; }

protected:
    /// A menu's record holds only the entries between its scroll buttons.
    TqxBarControlViewInfoClass GetViewInfoClass() const override;
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return true; }
    void CreateWnd() override;
    void BeforeDestruction() override;
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void WMKeyDown(TMessage &Message) override;
    /// A press on the hot detach caption drags the menu off; none while it scrolls by itself.
    void WMLButtonDown(TMessage &Message);
    /// A menu that takes right clicks as left ones sends itself the left press and release.
    void WMRButtonDown(TMessage &Message);
    void WMRButtonUp(TMessage &Message);
    /// Paints the whole window, its border included, into the message's device context.
    void WMPrint(TMessage &Message);
    void WMPrintClient(TMessage &Message);
    /// The new font measures the entries and the expand button anew.
    void CMFontChanged(TMessage &Message);
    void DoHideAll() override;
    void DoMouseMove(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl) override;
    void DoMouseDown(TMouseButton Button,
                     TShiftState Shift,
                     TqxBarItemControl *AControl,
                     TPoint APoint) override;
    void MouseLeave() override;
    /// The right press opened the customizing popup already: the release's context menu stops
    /// here (bar_control_customizing.cpp).
    void DoContextPopup(TPoint MousePos, bool &Handled) override;
    /// The menu's background in the rectangle, clipped to it, with the brush the caller stands
    /// on (the menu's own for the menu's fills, a non-recent entry's under that entry).
    void
    DrawBackground(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush) override;
    void DrawBackgroundClipped(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush);
    /// The look fills that part of the menu's background.
    virtual void
    DrawBackgroundPart(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush);
    /// The group line's height above an entry that begins a group.
    Integer GetBeginGroupSize() const;
    Integer GetLinkSpaceBefore(TqxBarItemLink *ALink) const override;
    /// An entry cut off at the bottom is still placed when it starts above the bottom scroll
    /// button: the button then lies over it, and the whole entries above it stay in view.
    bool CanShowPartialItem(const TRect &ARect) const override;
    /// With scroll buttons of their own, the entries make room for the top button before they
    /// are placed and, when the bottom button shows after all, are placed again above it.
    void BeforeCalcItemRects() override;
    void AfterCalcItemRects() override;
    /// Shows the placed window: faded in, unfolded or slid open by a worker that puts it on the
    /// screen with its first frame, or at once.
    virtual void ShowWindowAnimated();
    /// The entries, the scroll and expand buttons (an empty menu: its background only).
    virtual void PaintMenu(TCanvas *ACanvas);
    void DrawScrollButtonsAndMark(TCanvas *ACanvas);
    /// The strip left of the items, painted by the links' owner.
    void DrawSideBar(TCanvas *ACanvas);
    /// The kind of this show: the chain's root toolbar's manager's, else the window's own
    /// manager's; a random kind is drawn here.
    TqxBarMenuAnimations ChooseShowAnimationKind();
    /// One entry: its background (the light brush for a non-recent one unless the look paints
    /// those itself), the group line above it, the look's frame part, then the control.
    void
    DrawItemControl(TqxBarItemControl *AControl, TCanvas *ACanvas, const TRect &ARect) override;
    /// The colour depth of the screen, which decides whether the light brush needs a palette.
    virtual Integer ScreenBitsPerPixel() const;
    /// The window's border, drawn last over the client area.
    virtual void DrawFrame(TCanvas *ACanvas, const TRect &ARect);
    /// The frame over the whole window.
    void PaintNonClientArea(TCanvas *ACanvas);
    /// The look gives menus a drop shadow and no unfolding or sliding show runs.
    bool IsShadowVisible() const;
    /// Where the drop shadow follows the window (shown, moved or hidden).
    virtual void UpdateShadow(bool AVisible);

    void DoCloseUp();
    void DoPopup();

private:
    /// Stops the worker, waits for it, finishes the show and frees it.
    void FreeAnimationThread();
    void AnimationThreadTerminated(TqxBarAnimationThread *AThread);
    void CreateNonRecentBrush();
    void DestroyNonRecentBrush();
    void ExpandContainers();
    void CollapseContainers();
    void SetShownLimit();
    void MarkRecentGroups();
    /// Recent-items mode is on and the chain shows every link.
    bool IsExpandedRecentMode() const;
    /// Escape in a menu without a parent entry: marked closed by Escape, then hidden.
    void CloseOnEscape();
    void StartExpandTimer(UINT ADelay, bool AExpand);
    /// The expand timers' tick: finds the menu of the window, stops the timer, then expands
    /// (timer 3) or highlights a normal expand button (timer 2).
    static void SubMenuExpandTimerProc(HWND AWnd, UINT AMsg, UINT_PTR AId, DWORD ATime);
    void StopExpandTimer();
    void StopScrollTimer();
    void EndScrolling();
    void ScrollTimerTick();
    /// Closing steps done once, by Hide or by a destruction that came first.
    void FinishClose();
    bool IsControlAbove(TqxBarItemControl *AControl) const;
    bool IsControlBelow(TqxBarItemControl *AControl) const;
    Integer LaidOutCount() const;

    TqcObjectLink *FOwnerSubItemControl = nullptr;
    TqcObjectLink *FOwnerButtonControl = nullptr;
    Integer FOwnerExtentX = 0;
    Integer FOwnerExtentY = 0;
    Integer FShownLeft = 0;
    Integer FShownTop = 0;
    Integer FScrollIndex = 0;
    Integer FMarkSize = 0;
    UINT_PTR FAutoScrollTimer = 0;
    UINT_PTR FExpandTimerId = 0;
    bool FAnimateOnShow = false;
    TqxBarMenuAnimations FAnimationKind = TqxBarMenuAnimations(0);
    TOwnedPtr<TqxBarShadow> FShadow;
    std::unique_ptr<TqxBarMenuAnimationPlayer> FAnimation;
    TqxBarAnimationThread *FAnimator = nullptr;
    /// Where the pointer was first seen over the window during the show (a window growing
    /// under a resting pointer reports moves too).
    bool FHasAnimationMousePos = false;
    TPoint FAnimationMousePos;
    /// The container items whose entries this window added to its links, last first.
    std::vector<TqxBarItemLink *> FExpanded;
    bool FRepositioning = false;
    /// The flips of the last placement: the show grows the window toward its anchor.
    bool FFlippedX = false;
    bool FFlippedY = false;
    bool FClosed = false;
    bool FDrawingNonRecentItem = false;
    bool FDetachCaptionHot = false;
    HBRUSH FNonRecentBrush = nullptr;
    HPALETTE FNonRecentPalette = nullptr;
    HWND FParentWnd = nullptr;
    TNotifyEvent FOnMenuClosed;
    TNotifyEvent FOnMenuShown;

public:
    // Edit metrics (windows/edit_controls_metrics.cpp).
    TFont *GetEditFont() const override;

    // Dragging links while the bars are customized.
    using TCustomqxBarControl::DragOver;
    /// A dragged link's pointer at a client point: the scroll buttons under it scroll the menu,
    /// which refuses the drop while it scrolls.
    void DragOver(Integer X, Integer Y, bool &Accept);

protected:
    /// A menu that closes while one of its entries is dragged gives its system window to the
    /// drag, hidden, instead of destroying it; the drag destroys it when it ends.
    void DestroyWindowHandle() override;

private:
    /// A move at the cursor, so that what is under the resting pointer follows it: during a
    /// drag the drag's loop gets it (through the manager's form), else this window.
    void ReplayMouseMove();
    /// Scrolling by the scroll buttons follows the pointer, also while the bars are customized
    /// (a dragged link's pointer among them), when the entries ignore it.
    /// True when the point is on a shown scroll button (the menu then scrolls).
    bool FollowScrollButtons(TPoint APoint);
};
