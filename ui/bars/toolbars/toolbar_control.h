#pragma once

// The window of one toolbar: docked as a child of a dock site in one of its rows, or floating in
// a small frame of its own. It places the item controls of its bar's shown links in one row,
// several rows or a column, tells the dock site how big it is for a given length, records its
// group separators in its view info, and paints its client area and frame.

#include "ui/bars/docking/docking_styles.h"
#include "ui/bars/toolbars/toolbar_layout.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/shadow.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class TqxBar;
class TqxBarControl;
class TqxBarControlMarkFadingHelper;
class TqxBarControlMDIButtonFadingHelper;
class TqxDockCol;
class TqxDockControl;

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

class TqxBarControlViewInfo : public TCustomqxBarControlViewInfo
{
    FW_CLASS(TqxBarControlViewInfo, TCustomqxBarControlViewInfo)

public:
    explicit TqxBarControlViewInfo(TqxBarControl *ABarControl);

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
    void AddSeparatorForLink(TqxBarItemLink *ALink, TqxBarItemControl *AControl);
};

class TqxBarControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarControl, TCustomqxBarControl)

public:
    TqxBarControl(TqxBarManager *AOwner, TqxBar *ABar);
    ~TqxBarControl() override;

    TqxBar *Bar() const { return FBar; }
    /// The bar goes away before its window (both are being destroyed): the window forgets it.
    void DetachBar() { FBar = nullptr; }
    TqxBarControlKind GetBarControlKind() const override { return bckToolbar; }
    bool IsVertical() const override { return IsVerticalDockingStyle(FDockingStyle); }

    // Docking.
    TqxBarDockingStyle DockingStyle() const { return FDockingStyle; }
    void SetDockingStyle(TqxBarDockingStyle Value);
    TqxDockControl *DockControl() const { return FDockControl; }
    /// Moves the window to a docking style and site (a floating one for dsNone).
    void ChangeDocking(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl);
    bool IsDocked() const { return FDockingStyle != dsNone; }
    Integer GetRowIndex() const;
    Integer GetColIndex() const;
    TqxDockCol *GetDockCol() const;
    bool CanDock() const;
    void BeginInternalChange() { ++FInternalLock; }
    void EndInternalChange() { FInternalLock = std::max(0, FInternalLock - 1); }
    bool IsInternalChange() const { return FInternalLock > 0; }
    bool Moving() const { return FMoving; }
    void SetMoving(bool Value) { FMoving = Value; }
    /// The pointer's offset from the window's origin while it is dragged, for the size the
    /// window has in a docking style (none when no drag recorded where it took hold).
    TPoint GetSizeForDockingStyle(TqxBarDockingStyle AStyle) const;
    /// Where the pointer took hold of the window: its offset from the window's origin and the
    /// window's size then, so that the hold keeps its relative place when the size changes.
    void SetGrabPoint(const TPoint &AOffset, const TPoint &AExtent);
    /// A point (client coordinates) that drags the window: no item control that takes the
    /// mouse, not the mark and not the floating close button.
    bool IsDragPoint(const TPoint &AClientPoint) const;
    /// Writes the window's place into its bar.
    void SaveBarPosition();

    // Sizes.
    bool IsMultiRow() const;
    bool IsMarkVisible() const override;
    bool IsCustomizable() const override;
    /// The mark's size while the mark is shown, else 0.
    Integer GetMarkSize() const { return IsMarkVisible() ? FMarkSize : 0; }
    Integer MarkSizeField() const { return FMarkSize; }
    bool HasMDIOrCloseButtons() const { return false; }
    bool HasCloseButton() const;
    bool HasFloatingCaption() const { return true; }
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
    TRect NewBounds() const { return FNewBounds; }
    void ApplyNewBounds();

    // Layout and painting.
    void CalcLayout() override;
    void CalcViewInfo();
    TqxBarControlViewInfo *ViewInfo() const { return FViewInfo.get(); }
    void ItemControlsChanged(bool ARecreate) override;
    Integer GetBeginGroupSize() const;
    /// The thickness of the row the link's control was placed in.
    Integer GetLinkRowHeight(const TqxBarItemLink *ALink) const;
    /// The frame widths the painter gives the window now.
    TRect GetNonClientMargins() const;
    void UpdateNonClientFrame();
    void RefreshFrame();
    void RepaintBarLater() { Invalidate(); }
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
    /// The caption buttons follow a window point, pressed with ADown.
    void UpdateCaptionButtonStates(const TPoint &AWindowPoint, bool ADown);
    void ClickCaptionButton(Integer AIndex);
    /// A press at a window point of the caption: on the close button or a caption button it
    /// runs the press under the mouse capture until the release and acts when the release is
    /// on the pressed button; false (nothing done) elsewhere.
    bool PressCaptionButton(const TPoint &AWindowPoint);

    // Fading of the mark and the MDI child buttons (toolbar_fading.cpp).
    TqxBarControlMarkFadingHelper *MarkFadingHelper() const { return FMarkFadingHelper.get(); }
    /// AIndex: 0 minimize, 1 restore, 2 close.
    TqxBarControlMDIButtonFadingHelper *MDIButtonFadingHelper(Integer AIndex) const
    {
        return FMDIButtonFadingHelpers.at(size_t(AIndex)).get();
    }

protected:
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return FDockingStyle == dsNone; }
    void WndProc(TMessage &Message) override;
    void DoMouseDown(TMouseButton Button,
                     TShiftState Shift,
                     TqxBarItemControl *AControl,
                     TPoint APoint) override;
    void Paint() override;
    void Resize() override;
    void DrawBackground(TCanvas *ACanvas, const TRect &ARect) override;
    /// A right click off the items (or anywhere outside customizing) opens the toolbars popup.
    void DoContextPopup(TPoint MousePos, bool &Handled) override;
    void DrawNonClient();

private:
    /// The frame handling of the drag: frame points drag, a double click toggles docking,
    /// a floating window stays on a monitor. True when the message was handled.
    bool DragWndProc(TMessage &Message);
    TqxToolbarLayoutParams GetLayoutParams() const;
    TqxToolbarLayout Layout() const { return TqxToolbarLayout(GetLayoutParams(), FDockingStyle); }
    /// The showable controls (shown limit lifted) or the shown ones, measured.
    TqxToolbarLayout::TItems MeasureItems(bool AShowable);
    TPoint CalcSizeForLength(TqxBarDockingStyle AStyle, Integer ALength, bool AHeight);
    void StoreRowStarts(const TqxToolbarLayout::TItems &AItems);
    void ApplyShownLimit(Integer ALimit);

    TqxBar *FBar;
    TqxBarDockingStyle FDockingStyle = dsNone;
    TqxDockControl *FDockControl = nullptr;
    TOwnedPtr<TqxBarControlViewInfo> FViewInfo;
    TOwnedPtr<TqxBarShadow> FShadow;
    std::vector<TqxBarItemLink *> FMeasuredLinks;
    std::unordered_set<const TqxBarItemLink *> FRowStarts;
    std::unordered_map<const TqxBarItemLink *, Integer> FRowHeights;
    Integer FMarkSize = 0;
    Integer FMinSize = 0;
    Integer FMaxSize = 0;
    TRect FNewBounds;
    Integer FInternalLock = 0;
    TPoint FGrabOffset;
    TPoint FGrabExtent;
    bool FMoving = false;
    bool FTruncated = false;
    bool FCalculatingLayout = false;
    Integer FCloseButtonState = 0;
    std::unique_ptr<TqxBarControlMarkFadingHelper> FMarkFadingHelper;
    std::array<std::unique_ptr<TqxBarControlMDIButtonFadingHelper>, 3> FMDIButtonFadingHelpers;
};
