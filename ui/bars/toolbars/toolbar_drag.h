#pragma once

// Moving a toolbar with the pointer. A drag is a small state machine fed by the drag loop (the
// mouse capture and a local message loop): each pointer move is one step of the bar collection,
// Ctrl keeps the toolbar floating, and a floating toolbar over a docking zone docks only after
// the manager's docking wait has passed on the program's clock. Beside it live the rules that
// keep a floating toolbar usable: its frame snaps to sizes at which its links rearrange, it is
// pulled back to a monitor when it would leave every one, and a double click on its empty part
// toggles it between floating and docked.

#include "platform/win/types.h"
#include "ui/bars/base/docking_styles.h"

#include <vector>

class TqxBar;
class TqxBarControl;
class TqxBars;

class TqxToolbarDrag
{
public:
    explicit TqxToolbarDrag(TqxBarControl *AControl);
    ~TqxToolbarDrag();
    TqxToolbarDrag(const TqxToolbarDrag &) = delete;
    TqxToolbarDrag &operator=(const TqxToolbarDrag &) = delete;

    /// Enters the moving state with the pointer at a screen point; false (and nothing changes)
    /// when the bar may dock nowhere or its window has no collection.
    bool Start(const TPoint &AScreenPoint);
    /// One step when the pointer moved.
    void MouseMove(const TPoint &AScreenPoint);
    /// Ctrl went down or up: the target is decided again at the last point.
    void SetCtrlDown(bool ADown);
    /// The button was released, Escape pressed or the capture lost: the toolbar stays where the
    /// last step put it.
    void Finish();
    bool Active() const { return FActive; }
    /// A docking wait is running.
    bool DockingTimerRunning() const { return FTimer != 0; }

private:
    static void DockingTimerProc(HWND, UINT, UINT_PTR, DWORD);
    void Step(const TPoint &AScreenPoint);
    /// The offset across the dock that puts the start point in the middle of the zone keeping
    /// a docked toolbar in its row; none for a floating one.
    TPoint RowKeepingOffset(const TPoint &AScreenPoint);
    void UpdateDockingTimer();
    void StopDockingTimer();
    void DockingTimerFired();

    TqxBarControl *FControl;
    TqxBars *FBars = nullptr;
    TPoint FLastPoint{-1, -1};
    bool FActive = false;
    UINT_PTR FTimer = 0;
};

/// Runs the drag loop of a toolbar window of the collection: the window follows the pointer
/// until the button is released, Esc is pressed or the capture is lost.
void DragToolbarWindow(TqxBars *ABars, TqxBarControl *AControl);

/// The edge of a floating window that the user drags to size it (as WM_SIZING gives it).
enum class TqxSizingEdge { Left, Right, Top, Bottom, Corner };

/// The rectangle a floating toolbar window takes when the user drags one edge to ARect: the
/// width or height snaps to a size its rows allow and the other side follows; corners keep the
/// window as it is; the top never lies above -15.
TRect SnapFloatingBarRect(TqxBarControl *AControl, TqxSizingEdge AEdge, const TRect &ARect);

/// Keeps a floating window reachable: a rectangle that touches none of the work areas is moved
/// toward APointerWorkArea (the work area under the pointer), each coordinate only when the
/// window lies entirely outside on that side. True when it moved.
bool KeepRectOnWorkAreas(const std::vector<TRect> &AWorkAreas,
                         const TRect &APointerWorkArea,
                         TRect &ARect);

/// A double click on the empty part of a toolbar: a docked bar floats, a floating one docks
/// where it was docked last (or at the top in a new row of its own when it never was). False
/// when the collection's OnDocking refused or the bar cannot go there.
bool ToggleBarDocking(TqxBar *ABar);
