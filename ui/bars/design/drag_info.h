#pragma once

// Dragging an item while the bars are customized: a command from the Customize dialog's list
// becomes a new link where it is dropped, a link dragged to another place or bar moves there
// (or is copied with Ctrl), a link dropped off every bar goes away, and a link nudged sideways
// on its own bar gains or loses its group separator. The drag follows the pointer under the
// mouse capture; the state decides the cursor and whether an insertion mark shows.

#include "platform/fw/graphics/cursors.h"
#include "platform/win/types.h"
#include "ui/bars/base/bar_cursors.h"
#include "ui/bars/base/bar_design_controller.h"

class TCustomListBox;
class TCustomqxBarControl;
class TqcObjectLink;
class TqxBarItem;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarManager;

enum TqxBarDragState : Integer {
    bdsNone = 0,
    bdsNoDrop = 1,
    bdsInPlace = 2,
    bdsCategory = 3,
    bdsCopy = 4,
    bdsMove = 5
};

class TqxBarDragInfo : public IqxBarItemDrag
{
public:
    explicit TqxBarDragInfo(TqxBarManager *AManager);
    ~TqxBarDragInfo() override;
    TqxBarDragInfo(const TqxBarDragInfo &) = delete;
    TqxBarDragInfo &operator=(const TqxBarDragInfo &) = delete;

    /// Begins dragging the item (through its link, or a new command with a null link) from
    /// the pointer's position now.
    void StartDrag(TqxBarItem *AItem, TqxBarItemLink *ALink);
    /// Follows messages under the capture until the release (which drops), Escape or a lost
    /// capture.
    void DragLoop();
    /// Ends the drag: capture, cursor and mark go back, and a kept source window goes.
    void EndDrag();

    /// The pointer moved to a screen point: the target and the state follow.
    void MouseMove(const TPoint &AScreenPoint);
    /// Ctrl went down or up.
    void SetCtrlDown(bool ADown);
    /// Drops where the state says.
    void Drop();

    TqxBarManager *Manager() const override { return FManager; }
    TqxBarDragState State() const { return FState; }
    TCustomqxBarControl *TargetWindow() const;
    TqxBarItemLink *TargetLink() const { return FTargetLink; }
    bool MarkVisible() const { return FMarkVisible; }
    /// The insertion mark's rectangle in the target window's client area.
    TRect MarkRect() const { return FMarkRect; }
    TCursor Cursor() const;

    bool CanDropHere() const;
    bool IsCopy() const;
    bool IsNoChange() const;
    TqxBarItemLinks *GetTargetLinks() const;
    /// The open Customize dialog's categories list while a command (no link) is dragged at
    /// design time: a drop there moves the command to the category under the pointer.
    TCustomListBox *GetCategoryList() const;

    /// A menu closing while its entry is dragged hands its system window to the drag instead
    /// of destroying it: the drag loop runs inside that window's handling of the move that
    /// started the drag, and input queued for it still reaches the loop. One window is kept
    /// per drag; it stays hidden and is destroyed when the drag ends.
    bool TakesSourceWindowOf(TqxBarItemLinks *ALinks) const override;
    void KeepSourceWindow(HWND AWindow) override;
    HWND SourceWindow() const { return FSourceWindow; }

private:
    void SetState(TqxBarDragState AState);
    void UpdateFeedback();
    void FindTarget(const TPoint &AScreenPoint);
    void FindTargetLink(const TPoint &AScreenPoint);
    /// Selects the target link's control in its window (a menu entry opens its menu).
    void SelectTarget(TCustomqxBarControl *AWindow, const TPoint &AScreenPoint);
    /// Over the categories list the row under the pointer is selected; true when the pointer
    /// is over the list (nothing else follows it then).
    bool FollowCategoryList(const TPoint &AScreenPoint);
    void RemoveDraggedLink();
    void Nudge();
    void DropLink();
    void ShowMark(bool AShow);
    void DrawMark();
    TRect CalcMarkRect(bool &AFirstPart) const;
    TPoint CursorOffsetInLink() const;
    void DestroySourceWindow();

    TqxBarManager *FManager;
    TqxBarItem *FItem = nullptr;
    TqxBarItemLink *FLink = nullptr;
    TqcObjectLink *FLinkWatch = nullptr;
    TPoint FPressPoint;
    TPoint FCursor;
    /// The screen's cursor when the drag began; it comes back when the drag ends.
    TCursor FDefaultCursor = crDefault;
    TqcObjectLink *FTargetWindow = nullptr;
    TqcObjectLink *FMarkWindow = nullptr;
    TqxBarItemLink *FTargetLink = nullptr;
    TqxBarDragState FState = bdsNone;
    HWND FCaptureWindow = nullptr;
    HWND FSourceWindow = nullptr;
    bool FBeginGroup = false;
    bool FFirstPart = false;
    bool FVertical = false;
    bool FCtrlDown = false;
    bool FMarkVisible = false;
    bool FMarkFirstPart = false;
    bool FMarkVertical = false;
    TRect FMarkRect;
};

/// The drag of the manager that runs now (between StartDrag and EndDrag); null when none.
TqxBarDragInfo *GetRunningBarDrag(const TqxBarManager *AManager);

/// One drag of an item (from its link, or of a new command with a null link) while the
/// manager customizes: the Customize dialog's command list starts its drags here.
void DragBarItem(TqxBarManager *AManager, TqxBarItem *AItem, TqxBarItemLink *ALink);
