#pragma once

// Dragging inside the program: one control starts a drag, the controls under the mouse are asked
// whether they accept what is dragged, and the release drops it on the last one that accepted.
//
// The manager knows controls only through IDragControl, so the control classes hook in by
// implementing it: a control calls BeginDrag (itself, or on a press when its DragMode is
// dmAutomatic), forwards the mouse moves and the release while the drag runs, passes key
// presses (Escape cancels) and tells the manager when it is destroyed. Which control lies under
// a screen point is answered by the target finder the window layer installs.
//
// Order of calls: BeginDrag asks the source's DoStartDrag for a drag object (a
// TDragControlObject for the source is made when it supplies none). A drag that is not
// immediate waits until the mouse has moved beyond the threshold. Each move then tells the
// control left behind dsDragLeave, the control entered dsDragEnter, and the control under the
// mouse dsDragMove; its answer decides the cursor. The release drops on that control when it
// accepted (DragDrop), otherwise it gets dsDragLeave; Escape or CancelDrag always ends the
// latter way. Last, the source's DoEndDrag learns the target (null when nothing was dropped).

#include "platform/fw/graphics/cursors.h"
#include "platform/fw/object.h"
#include "platform/win/types.h"

#include <functional>
#include <memory>

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TDragObject;

/// What the drag manager needs of a control.
class IDragControl
{
public:
    virtual ~IDragControl() = default;
    /// The control as handlers see it (Sender, Source, Target).
    virtual TObject *DragSender() = 0;
    virtual TPoint ScreenToClient(TPoint Point) const = 0;
    /// Something is dragged over the control: sets Accept (it arrives false) to take a drop.
    virtual void DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept)
        = 0;
    /// The drag was dropped on the control.
    virtual void DragDrop(TObject *Source, Integer X, Integer Y) = 0;
    /// A drag starts from the control; it may supply its own drag object (it keeps owning it).
    virtual void DoStartDrag(TDragObject *&DragObject) = 0;
    /// The drag that started from the control ended; Target is null when nothing was dropped.
    virtual void DoEndDrag(TObject *Target, Integer X, Integer Y) = 0;
    /// The cursor shown while a target accepts a drag from this control.
    virtual TCursor DragCursor() const = 0;
};

class TDragObject : public TObject
{
    FW_CLASS(TDragObject, TObject)

public:
    TDragObject() = default;

    /// The cursor for the present answer of the target.
    virtual TCursor GetDragCursor(bool Accepted, Integer X, Integer Y);
    /// The drag ended; Target is the control dropped on, or null.
    virtual void Finished(TObject *Target, Integer X, Integer Y, bool Accepted);
    /// What targets are told is being dragged: the drag object itself here.
    virtual TObject *Source() { return this; }

    IDragControl *DragTarget() const { return FDragTarget; }
    TPoint DragPos() const { return FDragPos; }
    bool Cancelling() const { return FCancelling; }

private:
    friend class TDragManager;
    IDragControl *FDragTarget = nullptr;
    TPoint FDragPos;
    bool FCancelling = false;
};

/// The drag object of a control that drags itself.
class TDragControlObject : public TDragObject
{
    FW_CLASS(TDragControlObject, TDragObject)

public:
    /// Its class references make drag objects for a control.
    using TConstructorArgs = TCtorArgs<IDragControl *>;

    explicit TDragControlObject(IDragControl *Control)
        : FControl(Control)
    {}

    IDragControl *Control() const { return FControl; }
    TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
    /// Tells the control that the drag ended (DoEndDrag).
    void Finished(TObject *Target, Integer X, Integer Y, bool Accepted) override;
    /// Targets are told the dragged control itself.
    TObject *Source() override;

private:
    friend class TDragManager;
    IDragControl *FControl;
};

class TDragManager
{
public:
    using TTargetFinder = std::function<IDragControl *(TPoint ScreenPoint)>;

    TDragManager() = default;
    ~TDragManager();
    TDragManager(const TDragManager &) = delete;
    TDragManager &operator=(const TDragManager &) = delete;

    /// Installs the question "which control is at this screen point" (null: none).
    void SetTargetFinder(TTargetFinder Finder) { FFinder = std::move(Finder); }

    /// Starts a drag from Control with the mouse at ScreenPoint. Not immediate: the drag waits
    /// until the mouse is more than Threshold pixels away (5 when negative). A drag already
    /// running is cancelled first.
    void
    BeginDrag(IDragControl *Control, TPoint ScreenPoint, bool Immediate, Integer Threshold = -1);
    /// Whether a drag (also a waiting one) runs; from Control, when it is given.
    bool Dragging() const { return FState != TState::None; }
    bool Dragging(const IDragControl *Control) const;
    /// Whether the mouse has left the threshold (targets are being asked).
    bool Active() const { return FState == TState::Active; }
    TDragObject *DragObject() const { return FObject; }
    /// The cursor the drag wants shown (crDefault while no drag is active).
    TCursor Cursor() const { return FCursor; }

    void MouseMove(TPoint ScreenPoint);
    /// Drops (or ends a drag still waiting for the threshold without a drop).
    void MouseUp(TPoint ScreenPoint);
    /// Escape cancels a running drag; true when the key was used.
    bool KeyDown(Word Key);
    void CancelDrag();
    /// A control is going away: a drag from it is cancelled, and it is never asked again.
    void ControlDestroyed(IDragControl *Control);

private:
    enum class TState { None, Waiting, Active };

    void DragTo(TPoint ScreenPoint);
    void DragDone(bool Drop);
    bool Ask(IDragControl *Target, TDragState State, bool &Accept);
    void SetCursor(TCursor Cursor) { FCursor = Cursor; }

    TTargetFinder FFinder;
    TState FState = TState::None;
    TDragObject *FObject = nullptr;
    TDragObject *FFinishing = nullptr; // the object of the drag being ended
    std::unique_ptr<TDragObject, TObjectDeleter> FOwnedObject;
    IDragControl *FSource = nullptr;
    TPoint FStartPoint;
    Integer FThreshold = 5;
    bool FAccepted = false;
    TCursor FCursor = crDefault;
    // Bumped whenever a drag ends, so that a call-out can tell that its drag is over.
    unsigned FGeneration = 0;
};

/// The program's drag manager.
TDragManager &DragManager();
