#pragma once

// The window of one toolbar: docked as a child of a dock site in one of its rows, or floating in
// a small frame of its own. It places the item controls of its bar's shown links in one row,
// several rows or a column, tells the dock site how big it is for a given length, records its
// group separators in its view info, and paints its client area and frame.

#include "ui/bars/base/docking_styles.h"
#include "ui/bars/toolbars/toolbar_layout.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/shadow.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class TCustomForm;
class TqxBar;
class TqxBarCaptionButtons;
class TqxBarControl;
class TqxBarControlMarkFadingHelper;
class TqxBarControlMDIButtonFadingHelper;
class TqxBarQuickControl;
class TqxBarWinControl;
class TqcObjectLink;
class TqxDockCol;
class TqxDockControl;

/// A half-transparent checker of the button face over the rectangle: the look of bars that are
/// out of play while another manager's bars are customized.
void BlendRectWithBtnFace(HDC DC, const TRect &ARect);

/// The separator rectangle of a control that begins a group: B its bounds, H its row's height,
/// S the separator size, E the mark size of a docked bar (else 0); AVertical tells a bar between
/// controls side by side.
TRect CalcToolbarSeparatorRect(bool AVerticalBar,
                               const TRect &B,
                               Integer H,
                               Integer S,
                               Integer E,
                               Integer AClientWidth,
                               Integer AClientHeight,
                               bool &AVertical);

/// WM_NCCALCSIZE: the proposed window rectangle becomes the client rectangle inside the margins.
void InsetNonClientRect(TMessage &Message, const TRect &AMargins);

class TqxBarControlViewInfo : public TCustomqxBarControlViewInfo
{
    FW_CLASS(TqxBarControlViewInfo, TCustomqxBarControlViewInfo)

public:
    /// Made by a toolbar window (or a descendant) that names this class.
    explicit TqxBarControlViewInfo(TCustomqxBarControl *ABarControl);

    TqxBarControl *GetBarControl() const;
    void Calculate() override;
    virtual bool CanHaveSeparators() const { return true; }
    virtual bool IsLastControl(TqxBarItemControl *AControl) const
    {
        Q_UNUSED(AControl)
        return false;
    }

protected:
    void ProcessLinkSeparator(TqxBarItemLink *ALink, TqxBarItemControl *AControl);
    virtual void AddSeparatorForLink(TqxBarItemLink *ALink, TqxBarItemControl *AControl);
};

using TqxBarQuickControlClass = TClassOf<TqxBarQuickControl>;

class TqxBarControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarControl, TCustomqxBarControl)

public:
    /// A dock site names the class of the toolbar windows it holds (TqxDockControl).
    using TConstructorArgs = TCtorArgs<TqxBarManager *, TqxBar *>;

    TqxBarControl(TqxBarManager *AOwner, TqxBar *ABar);
    ~TqxBarControl() override;

    TqxBar *Bar() const { return FBar; }
    /// The bar of a window waiting to be freed goes first: the window leaves its row and lets go
    /// of the bar.
    void BarGone();
    TqxBarControlKind GetBarControlKind() const override { return bckToolbar; }
    bool IsToolbarWindow() const override { return true; }
    TqxBar *GetToolbarBar() const override { return FBar; }
    Integer GetToolbarBeginGroupSize() const override { return GetBeginGroupSize(); }
    bool IsVertical() const override { return IsVerticalDockingStyle(FDockingStyle); }
    /// Docked at the left or right, the bar's links turn with it unless the bar says no.
    bool IsRotated() const override;
    /// The bar's alpha value applies while the window floats outside a quick popup chain, and
    /// to the floating window throughout a drag; a docked window is opaque.
    void DockingStyleChanged() override;

    // Focus and menu mode (toolbar_focus.cpp).
    /// The form whose Z order the toolbar follows: the dock site's top-level form, or the
    /// manager's main (or MDI child) form while floating.
    TCustomForm *GetTopForm() const;
    /// The dock site's form, or the manager's form while floating.
    virtual TCustomForm *GetOwnerForm() const;
    /// The window lies in no drop-down window.
    bool IsTopLevelBar() const;
    /// Besides selecting and entering menu mode: the form comes to the top, the focused window
    /// is remembered and the window becomes the manager's focused bar window.
    void BarGetFocus(TqxBarItemControl *AControl) override;
    /// Besides leaving menu mode: the manager's focused bar window goes back to the one before,
    /// and the keyboard focus to the window that had it.
    void BarLostFocus() override;
    /// In pressed-down menu mode, a control the keys move to opens at once.
    void SetSelectedControl(TqxBarItemControl *AControl) override;
    /// Menu mode ending any way (a click elsewhere, a command run) also gives the focus back
    /// when this window took it.
    void SetIsActive(bool Value) override;
    /// A press off the links while customizing also ends the window's menu mode.
    void
    SelectInDesign(TqxBarItemControl *AControl, TMouseButton Button, TShiftState Shift) override;
    /// Hides the window alone (its bar stays visible) and tells the selected control.
    void Hide() override;
    /// While the manager's update is locked, the bar is only marked for the refresh that
    /// follows the lock.
    void Repaint() override;
    /// A window asked while the manager's update is locked marks its bar for the refresh that
    /// follows the lock, whatever it was about to do.
    bool IsUpdateLocked() const override;
    /// Only a popup toolbar (the quick-customization window) behaves as a menu and starts a
    /// quick popup chain.
    bool IsMenuLike() const override { return IsPopup(); }
    bool IsInQuickPopupChain() const override { return IsPopup(); }
    /// A colour or picture of the bar's own, the manager's or the dock site's, or a frame
    /// the look paints itself.
    bool HasOwnBackground() const override;

    // Deferred repaints and the bar's font (toolbar_refresh.cpp).
    /// Only a docked window in a look other than the standard one repaints once the queued
    /// messages are handled.
    void RepaintBarLater() override;
    /// Only the control's part of its row is painted again, over the background already there.
    void RepaintItemControl(TqxBarItemControl *AControl) override;
    /// The font the window shows its links in: its bar's.
    TFont *GetBarFont() const;
    /// The window takes its bar's font (GetBarFont); it does so when its window is made too.
    void UpdateFont() override;
    /// The window takes its bar's font and measures its links again.
    void RefreshFont();
    /// The bar's caption, which names the window and shows in its floating caption.
    QString GetCaption() const;
    /// The window's name and its caption follow the bar's caption.
    void UpdateCaption();

    // Docking.
    TqxBarDockingStyle DockingStyle() const { return FDockingStyle; }
    void SetDockingStyle(TqxBarDockingStyle Value) override;
    TqxDockControl *DockControl() const override { return FDockControl; }
    /// Moves the window to a docking style and site (a floating one for dsNone).
    void ChangeDocking(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl);
    bool IsDocked() const override { return FDockingStyle != dsNone; }
    Integer GetRowIndex() const;
    Integer GetColIndex() const;
    TqxDockCol *GetDockCol() const;
    virtual bool CanDock() const;
    void BeginInternalChange() { ++FInternalLock; }
    void EndInternalChange() { FInternalLock = std::max(0, FInternalLock - 1); }
    bool IsInternalChange() const { return FInternalLock > 0; }
    bool Moving() const override { return FMoving; }
    /// Begins or ends a drag of the window (toolbar_moving.cpp). While it runs the toolbar owns
    /// a docked and a floating window and shows the one its docking calls for, so that a drag
    /// between a site and a floating frame swaps windows instead of making new ones; its end
    /// destroys the one not shown. Edit windows inside are let go for the drag.
    void SetMoving(bool Value);
    /// The two windows a drag keeps (null outside a drag).
    HWND DockedHandle() const { return FDockedHandle; }
    HWND FloatingHandle() const { return FFloatingHandle; }
    /// The pointer's offset from the window's origin while it is dragged, for the size the
    /// window has in a docking style (none when no drag recorded where it took hold).
    TPoint GetSizeForDockingStyle(TqxBarDockingStyle AStyle) const;
    /// Where the pointer took hold of the window: its offset from the window's origin and the
    /// window's size then, so that the hold keeps its relative place when the size changes.
    void SetGrabPoint(const TPoint &AOffset, const TPoint &AExtent);
    /// A point (client coordinates) that drags the window: no item control that takes the
    /// mouse, not the mark and not the floating close button.
    bool IsDragPoint(const TPoint &AClientPoint) const;
    /// While customizing: the point (client coordinates) lies on the sizing edge of the
    /// selected edit, where a press changes its width.
    bool IsPointInItemSizingEdge(const TPoint &APoint) const;
    /// The frame zone (client coordinates, left of or above the client area) in which the
    /// pointer shows the move cursor; empty while floating and without a border.
    TRect GetGripRect() const;
    /// Also outside: a docked window whose form is in the background behind another program
    /// window, and every window but the open quick-customization bar's own chain.
    bool IsMouseOutside(bool ACheckMove) const override;
    /// Another toolbar's quick-customization bar is open and keeps the pointer to its own chain.
    bool IsLockedByQuickBar() const;
    /// The window's bounds on the screen; a docked window's only as far as its site's client
    /// area shows them.
    TRect GetBoundsRect() const override;
    /// Whether an open quick-customization bar of this kind keeps the pointer from the others.
    virtual bool LocksOtherBars() const { return true; }
    /// Writes the window's place into its bar.
    void SaveBarPosition();

    // Sizes.
    bool IsMultiRow() const;
    /// Outside customizing the right press opens the toolbars popup (ui/bars/design/).
    void ShowCustomizingPopup(TqxBarItemControl *AControl) override;
    /// A bar that uses the rest of its row gives it to its last showable link.
    bool ControlUsesRestSpace(const TqxBarItemControl *AControl) const override;
    bool IsMarkVisible() const override;
    /// The bar lets the user add and remove its buttons from its mark's popup.
    bool CanQuickCustomize() const;
    bool IsCustomizable() const override;
    TObject *GetSelectableOwner() const override;
    /// The mark's size while the mark is shown, else 0.
    Integer GetMarkSize() const { return IsMarkVisible() ? FMarkSize : 0; }
    Integer MarkSizeField() const { return FMarkSize; }
    /// The MDI child buttons: on the main menu bar while the main form's active MDI child is
    /// maximized and has a system menu.
    bool HasMDIButtons() const;
    /// The child-window buttons, or the manager's close button on the main menu bar.
    bool HasMDIOrCloseButtons() const;
    bool HasCloseButton() const;
    bool HasFloatingCaption() const override { return true; }
    Integer GetMinWidth(TqxBarDockingStyle AStyle);
    Integer GetMinHeight(TqxBarDockingStyle AStyle);
    Integer GetMaxWidth(TqxBarDockingStyle AStyle);
    Integer GetMaxHeight(TqxBarDockingStyle AStyle);
    TPoint CalcSizeForWidth(TqxBarDockingStyle AStyle, Integer AWidth);
    TPoint CalcSizeForHeight(TqxBarDockingStyle AStyle, Integer AHeight);
    void FitRows(TqxBarDockingStyle AStyle, Integer ALength, TPoint &ASize);
    /// The window size (client plus frame) for a docking style.
    TPoint CalcBarSize(TqxBarDockingStyle AStyle);
    bool Truncated() const { return FTruncated; }
    void SetTruncated(bool Value) { FTruncated = Value; }
    Integer MinimumSize() const { return FMinSize; }
    Integer MaximumSize() const { return FMaxSize; }
    void SetMinMaxSizes(Integer AMinimum, Integer AMaximum);
    /// Bounds worked out by the dock row arrangement.
    void SetNewBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    void ApplyNewBounds();

    // Layout and painting.
    /// The look's toolbar brush: the main menu bar and a status bar may take another than
    /// the other toolbars.
    HBRUSH GetBarBrush() const override;
    void CalcLayout() override;
    /// Places the item controls in the rows (or the column) of the bar's layout, stores their
    /// rectangles and row heights and marks the bar truncated when not all fit.
    void CalcRowItemRects(const TRect &AItemsRect, Integer &ARight) override;
    void CalcViewInfo() override;
    void ItemControlsChanged(bool ARecreate) override;
    /// Whether the link's control ends its row (the placement says so).
    bool IsLastInRow(const TqxBarItemLink *ALink) const { return FLastInRow.count(ALink) != 0; }
    /// Where a dragged item goes: the link the base's search hits; when it hits none, in the
    /// client area the row under the point takes it, before the row's first link or a centred
    /// or right-aligned control the point lies before, else after the row's last link. Outside
    /// the rows and the client area the arguments stay as given.
    void GetDropTarget(const TPoint &APoint,
                       TqxBarItemLink *&ALink,
                       bool &AVertical,
                       bool &ABefore,
                       bool &AOnSeparator) const override;
    /// The control's bounds stretched across its row: along the row they keep their extent,
    /// across it they span the row's thickness, centred on the control.
    TRect GetItemControlRect(const TqxBarItemControl *AControl) const override;
    /// The stretched rectangle, with the separator recorded beside the control.
    HRGN CreateItemControlRegion(const TqxBarItemControl *AControl) const override;
    Integer GetBeginGroupSize() const;
    /// The thickness of the row the link's control was placed in.
    Integer GetLinkRowHeight(const TqxBarItemLink *ALink) const;
    /// The frame widths the painter gives the window now.
    virtual TRect GetNonClientMargins() const;
    /// Where the client area begins inside the window's frame (window coordinates).
    TPoint GetFrameOrigin() const;
    void UpdateNonClientFrame() override;
    void RefreshFrame();
    /// A floating window casts the shadow its painter asks for.
    bool HasShadow() const;
    TqxBarShadow *Shadow() const { return FShadow.get(); }
    void UpdateShadow();

    // The floating caption's close button and caption buttons (toolbar_caption_press.cpp).
    /// The close button in window coordinates; empty without one.
    TRect GetCloseButtonWindowRect() const;
    /// 0 normal, 1 hot, 2 pressed.
    Integer CloseButtonState() const { return FCloseButtonState; }
    void SetCloseButtonState(Integer Value);
    bool HasCaptionButtons() const;
    /// The caption buttons a click by index acts on: a popup toolbar's are those of the bar it
    /// was opened for, any other toolbar window's its bar's own.
    TqxBarCaptionButtons *GetCaptionButtons() const;
    /// The caption buttons follow a window point, pressed with ADown.
    void UpdateCaptionButtonStates(const TPoint &AWindowPoint, bool ADown);
    void ClickCaptionButton(Integer AIndex);
    /// A press at a window point of the caption: on the close button or a caption button it
    /// runs the press under the mouse capture until the release and acts when the release is
    /// on the pressed button; false (nothing done) elsewhere.
    bool PressCaptionButton(const TPoint &AWindowPoint);
    /// What comes before such a press: the open menu chain closes and, for toolbars that stay
    /// while their form is inactive, the form comes forward. False when the window went away.
    bool PrepareCaptionButtonPress();
    /// Brings the form the window belongs to forward, for floating toolbars that stay while it
    /// is inactive.
    void ActivateOwnerForm();

    // Where the caption buttons go and how they look (toolbar_caption_buttons.cpp).
    /// The floating caption band in window coordinates; empty while docked.
    TRect GetCaptionRect() const;
    /// Sets every caption button's bounds: right-aligned in the floating caption before the
    /// close button, in collection order; empty for buttons that do not fit and while docked.
    void CalcCaptionButtonRects();
    /// Where the caption's buttons (the close button included) begin in window coordinates.
    Integer GetCaptionButtonsLeft() const;
    /// The room of the bar's caption buttons in the band (left, right): clear of the close
    /// button and of a floating mark.
    std::pair<Integer, Integer> CaptionButtonsSpan() const;
    /// The bar's caption buttons were added, removed or changed.
    void CaptionButtonsChanged();

    // The main menu bar's close button (toolbar_close_button.cpp), index 2 of the child-window
    // buttons: press, hot tracking and drawing.
    Integer GetMDIButtonsWidth() const;
    Integer GetMDIButtonsHeight() const;
    /// The button's rectangle in client coordinates (AIndex: 0 minimize, 1 restore, 2 close).
    TRect GetMDIButtonRect(Integer AIndex) const;
    /// Whether button AIndex may be drawn and tracked (mask 1: not grayed) or pressed (mask 3:
    /// neither grayed nor disabled) by the child's system menu.
    bool IsMDIButtonEnabled(Integer AIndex, UINT AMask = 1) const;
    /// 0 normal, 1 disabled, 2 hot, 3 pressed with the pointer off it, 4 pressed and on it.
    Integer GetMDIButtonState(Integer AIndex) const;
    void DrawMDIButtons(TCanvas *ACanvas, Integer AMask);
    void RepaintMDIButtons();

    // Fading of the mark and the MDI child buttons (toolbar_fading.cpp).
    TqxBarControlMarkFadingHelper *MarkFadingHelper() const { return FMarkFadingHelper.get(); }
    /// AIndex: 0 minimize, 1 restore, 2 close.
    TqxBarControlMDIButtonFadingHelper *MDIButtonFadingHelper(Integer AIndex) const
    {
        return FMDIButtonFadingHelpers.at(size_t(AIndex)).get();
    }

    // The mark (toolbar_mark_state.cpp): 0 normal, 1 selected, 2 pressed (its popup is open).
    /// The painter allows quick customizing and the mark is shown.
    bool IsMarkActive() const;
    /// The mark in client coordinates, on the screen and relative to the window's corner.
    TRect GetMarkRect() const;
    TRect GetMarkScreenRect() const;
    TRect GetMarkWindowRect() const;
    /// Selected while keyboard navigation stands on the mark, whatever the pointer did.
    Integer GetMarkState() const override;
    void SetMarkState(Integer Value) override;
    /// A press on the mark: a pressed mark becomes selected, any other one pressed.
    void ClickMark(const TPoint &APoint);
    void RepaintMark();
    /// A floating window's mark, drawn as its caption's menu button into a window DC.
    void DrawFloatingMark(HDC DC);
    QString GetMarkHint() const;
    /// The pointer lies on the mark.
    bool IsCursorInMark() const;
    void StartMoreButtonsHintTimer();
    void StopMoreButtonsHintTimer();
    bool MoreButtonsHintTimerRunning() const { return FMarkHintTimer; }
    /// The open popup of the mark, else null.
    TqxBarControl *QuickPopup() const;
    /// The open popup of the mark keeps against the mark when the window moves or changes
    /// size: its owner edge, its shadow and its frame follow.
    void QuickPopupFollowsMark();
    virtual TqxBarQuickControlClass GetQuickControlClass() const;
    /// The mark's popup (toolbar_mark.cpp): a copy of each link that found no room, remembering
    /// the link it was copied from, then the add-or-remove entry where quick customizing is on.
    void FillQuickPopup(TqxBarItemLinks *ALinks);
    void AddQuickCustomizeLink(TqxBarItemLinks *ALinks);
    /// The add-or-remove menu: a check entry per link the user may change, hidden ones too,
    /// "&Reset Toolbar" for a bar that can be reset, and "&Customize...".
    void FillQuickCustomizeMenu(TqxBarItemLinks *ALinks);
    /// The add-or-remove entry's menu opens: its entries are made anew.
    void AddRemoveButtonsPopup(TObject *Sender);
    void ResetToolbarClick(TObject *Sender);

    // Popup toolbars (popup_toolbar.cpp): a toolbar window opened under another one's mark.
    /// The toolbar whose mark opened this window (null for an ordinary toolbar window).
    TqxBar *PopupBar() const { return FPopupBar; }
    /// Shows the window against the owner rectangle without activating it: placement 0 aligns
    /// the right edges, 1 the left ones; below the owner, beside a vertical parent.
    void ShowPopupAt(const TRect &AOwnerRect, Integer APlacement);
    virtual void ShowPopupBelow(const TRect &AOwnerRect);
    virtual TPoint GetPopupSize();
    /// The parent window's mark goes back to normal (which closes this popup).
    void ResetParentMark();
    TRect GetParentMarkScreenRect() const;

protected:
    /// The popup constructor: the window shows a hidden bar of its own, made for it.
    TqxBarControl(TqxBarControl *AParentBarWindow, TqxBar *APopupBar);
    TqxBarControlViewInfoClass GetViewInfoClass() const override;
    void DoHideAll() override;
    /// Escape leaves the toolbar's menu mode; other keys as any bar window.
    void ProcessKey(TMessage &Message) override;
    void PressItemControl(TqxBarItemControl *AControl) override;
    void DoMouseMove(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl) override;
    void CreateParams(TCreateParams &Params) override;
    /// During a drag's change of docking the window of that kind made earlier is taken again.
    void CreateWindowHandle(const TCreateParams &Params) override;
    /// The window the control destroys itself (the framework making it anew) is an internal
    /// change: the bar stays as it is.
    void DestroyWnd() override;
    bool ShowsAsTopLevel() const override { return FDockingStyle == dsNone; }
    void WndProc(TMessage &Message) override;
    void DoMouseDown(TMouseButton Button,
                     TShiftState Shift,
                     TqxBarItemControl *AControl,
                     TPoint APoint) override;
    void Paint() override;
    void Resize() override;
    void
    DrawBackground(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush) override;
    /// The right press opened the popup already: the release's context menu stops here.
    void DoContextPopup(TPoint MousePos, bool &Handled) override;
    virtual void DrawNonClient();
    /// The DC the frame is drawn on: the window's own, or, while another manager customizes,
    /// a bitmap of the window that ReleaseFrameDC blends and copies into the window through
    /// the frame's part of the update region (HRGN 1 or none: the whole frame).
    HDC GetFrameDC(HRGN AUpdateRgn);
    void ReleaseFrameDC(HDC DC);
    /// The client area: background, item controls, separators, the child-window buttons and a
    /// docked window's mark. Controls of links not shown first give back what they host.
    void PaintBar();
    /// While designed, a selected bar is framed round its client area: solid where the
    /// designer would select it by default, dotted otherwise (toolbar_customizing.cpp).
    void DrawDesignSelection(TCanvas *ACanvas);
    using TCustomqxBarControl::DrawDesignSelection;
    void DrawSeparators(TCanvas *ACanvas);
    /// One group separator the view info recorded.
    virtual void DrawSeparator(TCanvas *ACanvas, const TqxBarSeparatorInfo &ASeparator);
    void DrawCaptionButtons(TCanvas *ACanvas);
    /// The caption buttons follow the pointer over the window's frame.
    void TrackCaptionButtons(const TMessage &Message);
    /// The floating close button lights under the pointer (where the look lights it) and goes
    /// back to normal when the pointer leaves the window.
    void TrackCloseButton(const TMessage &Message);

private:
    /// The window is destroyed: a toolbar whose window goes with its dock site's is recorded
    /// with the manager and hidden, to be shown again when the site has a window anew.
    void WMDestroy(TMessage &Message);
    /// A new font: the window measures again and, outside an internal change, drops the
    /// pointer's selection and lays out anew.
    void CMFontChanged(TMessage &Message);
    /// While moving inside an internal change the stored window of the docking is taken
    /// again; otherwise a new one is made.
    void TakeOrCreateWindowHandle(const TCreateParams &Params);
    /// A left press on a child-window button starts its press; true when it took the press.
    bool PressMDIButton(const TPoint &APoint);
    /// The pressed button follows the pointer, or the hot one does when none is pressed.
    void TrackMDIButtons(const TPoint &APoint);
    /// The release of a pressed button: the command when it happened on it. True when a
    /// button was pressed.
    bool ReleaseMDIButton(const TPoint &APoint);
    void CancelMDIButtonPress();
    /// The index of the enabled button under the point, -1 for none.
    Integer MDIButtonAt(const TPoint &APoint, UINT AMask) const;
    /// The frame handling of the drag: frame points drag, a double click toggles docking,
    /// a floating window stays on a monitor. True when the message was handled.
    bool DragWndProc(TMessage &Message);
    static constexpr UINT_PTR MarkHintTimerID = 1;
    void MarkHintTimerTick();
    /// A popup window frees the hidden bar it was made with (toolbar_mark_state.cpp).
    void FreePopupOwnBar();
    /// The drag's window swap (toolbar_moving.cpp): the current window is let go and hidden,
    /// and the window for the docking style now set is made or taken again and shown.
    void SwapMovingWindow();
    /// The kept window that is not shown is unhooked from the control and destroyed.
    void DestroyOtherMovingWindow();
    /// The edit windows of the links' controls go for a drag and come back after it.
    void DetachInnerWindows();
    void AttachInnerWindows();
    void ForEachInnerWindowControl(const std::function<void(TqxBarWinControl *)> &AStep);
    TqxToolbarLayoutParams GetLayoutParams() const;
    TqxToolbarLayout Layout() const { return TqxToolbarLayout(GetLayoutParams(), FDockingStyle); }
    /// The showable controls (shown limit lifted) or the shown ones, measured.
    TqxToolbarLayout::TItems MeasureItems(bool AShowable);
    TPoint CalcSizeForLength(TqxBarDockingStyle AStyle, Integer ALength, bool AHeight);
    void StoreRowStarts(const TqxToolbarLayout::TItems &AItems);
    void ApplyShownLimit(Integer ALimit);
    void ReleaseHiddenLinkControls();

    TqxBar *FBar;
    TqxBarDockingStyle FDockingStyle = dsNone;
    TqxDockControl *FDockControl = nullptr;
    TOwnedPtr<TqxBarShadow> FShadow;
    std::vector<TqxBarItemLink *> FMeasuredLinks;
    std::unordered_set<const TqxBarItemLink *> FRowStarts;
    std::unordered_set<const TqxBarItemLink *> FLastInRow;
    std::unordered_map<const TqxBarItemLink *, Integer> FRowHeights;
    Integer FMarkSize = 0;
    Integer FMinSize = 0;
    Integer FMaxSize = 0;
    TRect FNewBounds;
    Integer FInternalLock = 0;
    TPoint FGrabOffset;
    TPoint FGrabExtent;
    bool FMoving = false;
    bool FMovingChanging = false;
    HWND FDockedHandle = nullptr;
    HWND FFloatingHandle = nullptr;
    bool FTruncated = false;
    bool FCalculatingLayout = false;
    Integer FCloseButtonState = 0;
    /// The update region of the WM_NCPAINT being handled (screen coordinates; 1 for all).
    HRGN FNcPaintRgn = nullptr;
    /// While another manager customizes: the frame bitmap and its clip (GetFrameDC).
    HDC FFrameWindowDC = nullptr;
    HBITMAP FFrameBitmap = nullptr;
    HGDIOBJ FFrameOldBitmap = nullptr;
    HRGN FFrameClip = nullptr;
    std::unique_ptr<TqxBarControlMarkFadingHelper> FMarkFadingHelper;
    std::array<std::unique_ptr<TqxBarControlMDIButtonFadingHelper>, 3> FMDIButtonFadingHelpers;
    // The mark's popup and, for a popup window, the toolbar it serves and its own hidden bar.
    TqcObjectLink *FQuickPopup = nullptr;
    TqxBar *FPopupBar = nullptr;
    TqcObjectLink *FPopupOwnBar = nullptr;
    bool FMarkHintTimer = false;
    // The window that had the keyboard focus when menu mode began, and the manager's focused
    // bar window before this one.
    HWND FFocusWndBeforeActivation = nullptr;
    TqcObjectLink *FPrevFocusedBar = nullptr;

public:
    // Edit metrics: the bar's own edit font (toolbar_refresh.cpp).
    TFont *GetEditFont() const override;
};
