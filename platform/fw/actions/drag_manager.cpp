/*
 * Runs one drag at a time as a small state machine: BeginDrag enters Waiting or Active, mouse
 * input advances it through DragTo, and every ending goes through DragDone. Handlers called on the
 * way may cancel the drag, start another or destroy a control. FGeneration tells a caller whether
 * its drag is still the current one, and ControlDestroyed clears the plain pointers to a control
 * that goes away.
 */
#include "platform/fw/actions/drag_manager.h"

#include "platform/fw/actions/drag_image_window.h"
#include "platform/win/virtual_keys.h"

#include <cstdlib>

namespace {

constexpr Integer kDefaultThreshold = 5;

TPoint ClientPoint(IDragControl *Control, TPoint ScreenPoint)
{
    return Control != nullptr ? Control->ScreenToClient(ScreenPoint) : ScreenPoint;
}

} // namespace

TCursor TDragObject::GetDragCursor(bool Accepted, Integer, Integer)
{
    return Accepted ? crDrag : crNoDrop;
}

void TDragObject::Finished(TObject *, Integer, Integer, bool) {}

TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y)
{
    if (Accepted && FControl != nullptr) {
        return FControl->DragCursor();
    }
    return TDragObject::GetDragCursor(Accepted, X, Y);
}

void TDragControlObject::Finished(TObject *Target, Integer X, Integer Y, bool Accepted)
{
    TDragObject::Finished(Target, X, Y, Accepted);
    // The control is null once it was reported destroyed, so a source that dies during its drag
    // gets no DoEndDrag.
    if (FControl != nullptr) {
        FControl->DoEndDrag(Target, X, Y);
    }
}

TObject *TDragControlObject::Source()
{
    return FControl != nullptr ? FControl->DragSender() : nullptr;
}

TDragManager::~TDragManager() = default;

bool TDragManager::Dragging(const IDragControl *Control) const
{
    return FState != TState::None && Control != nullptr && FSource == Control;
}

void TDragManager::BeginDrag(IDragControl *Control,
                             TPoint ScreenPoint,
                             bool Immediate,
                             Integer Threshold)
{
    if (Control == nullptr) {
        return;
    }
    if (Dragging()) {
        CancelDrag();
    }
    const unsigned generation = ++FGeneration;
    FSource = Control;
    FStartPoint = ScreenPoint;
    FThreshold = Threshold < 0 ? kDefaultThreshold : Threshold;
    FAccepted = false;
    // The state is already Waiting when DoStartDrag runs, so a cancel from inside the handler
    // takes effect. It raises FGeneration, and the check below then returns without overwriting
    // the state of a newer drag.
    FState = TState::Waiting;

    TDragObject *object = nullptr;
    Control->DoStartDrag(object);
    if (generation != FGeneration) {
        return; // the start handler cancelled the drag, or its control went away
    }
    if (object == nullptr) {
        // Only this default object is owned by the manager; one supplied by the source is used
        // through FObject and not freed here.
        FOwnedObject.reset(new TDragControlObject(Control));
        object = FOwnedObject.get();
    }
    FObject = object;
    // A source may supply the same object for several drags, so what the last one left in it is
    // cleared.
    FObject->FDragTarget = nullptr;
    FObject->FDragPos = ScreenPoint;
    FObject->FCancelling = false;
    if (Immediate) {
        FState = TState::Active;
        DragTo(ScreenPoint);
    }
}

void TDragManager::MouseMove(TPoint ScreenPoint)
{
    if (FState == TState::Waiting) {
        // The drag waits while both distances are below the threshold: with 5, an offset of (4, 4)
        // still waits and (5, 0) starts it.
        if (std::abs(ScreenPoint.X - FStartPoint.X) < FThreshold
            && std::abs(ScreenPoint.Y - FStartPoint.Y) < FThreshold) {
            return;
        }
        FState = TState::Active;
    }
    if (FState == TState::Active) {
        DragTo(ScreenPoint);
    }
}

void TDragManager::MouseUp(TPoint ScreenPoint)
{
    if (FState == TState::Active) {
        // The release may come at another point than the last move, so the target and its answer
        // are refreshed before the drop. Handlers can end the drag in this call, which is why the
        // state is tested again.
        DragTo(ScreenPoint);
    }
    if (FState != TState::None) {
        DragDone(true);
    }
}

bool TDragManager::KeyDown(Word Key)
{
    if (Key != VK_ESCAPE || FState == TState::None) {
        return false;
    }
    if (FObject != nullptr) {
        // Set before DragDone, so that handlers told of the end can see through Cancelling that
        // Escape caused it; CancelDrag leaves it false.
        FObject->FCancelling = true;
    }
    DragDone(false);
    return true;
}

void TDragManager::CancelDrag()
{
    if (FState != TState::None) {
        DragDone(false);
    }
}

// False means that the handler ended or replaced the drag. The caller must then return at once,
// because FObject may be null or belong to a newer drag.
bool TDragManager::Ask(IDragControl *Target, TDragState State, bool &Accept)
{
    const unsigned generation = FGeneration;
    const TPoint point = ClientPoint(Target, FObject->FDragPos);
    Accept = false;
    Target->DragOver(FObject->Source(), point.X, point.Y, State, Accept);
    return generation == FGeneration && FObject != nullptr;
}

void TDragManager::DragTo(TPoint ScreenPoint)
{
    if (FObject == nullptr) {
        return;
    }
    FObject->FDragPos = ScreenPoint;
    MoveDragImage(FObject, ScreenPoint);
    IDragControl *target = FFinder ? FFinder(ScreenPoint) : nullptr;
    bool accept = false;
    if (target != FObject->FDragTarget) {
        if (IDragControl *old = FObject->FDragTarget) {
            bool ignored = false;
            if (!Ask(old, dsDragLeave, ignored)) {
                return;
            }
        }
        FObject->FDragTarget = target;
        if (target != nullptr && !Ask(target, dsDragEnter, accept)) {
            return;
        }
    }
    // A control just entered is asked a second time in the same step, and as Ask resets the
    // answer, the one to dsDragMove counts. The comparison skips a target destroyed during
    // dsDragEnter.
    if (target != nullptr && FObject->FDragTarget == target && !Ask(target, dsDragMove, accept)) {
        return;
    }
    // A target destroyed while it was asked has been forgotten and cannot take the drop.
    FAccepted = accept && target != nullptr && FObject->FDragTarget == target;
    SetCursor(FObject->GetDragCursor(FAccepted, ScreenPoint.X, ScreenPoint.Y));
}

void TDragManager::DragDone(bool Drop)
{
    // Read before the state is cleared: a drag that ends while still waiting has asked no target,
    // so it finishes without DragDrop or dsDragLeave.
    const bool wasActive = FState == TState::Active;
    TDragObject *object = FObject;
    // The drag is over for everyone from here on; the object lives until the end of this call
    // even if a handler starts the next drag.
    std::unique_ptr<TDragObject, TObjectDeleter> owned = std::move(FOwnedObject);
    ++FGeneration;
    FState = TState::None;
    FObject = nullptr;
    FSource = nullptr;
    SetCursor(crDefault);
    // The picture goes before anyone hears of the end: the source frees its images then.
    FreeDragImage();
    // There is no object when the drag was cancelled from inside DoStartDrag; no target was asked
    // yet, so nobody is told.
    if (object == nullptr) {
        return;
    }
    // FObject is already null, so this pointer is what lets ControlDestroyed reach the object
    // while the handlers below run.
    FFinishing = object;

    const bool accepted
        = Drop && wasActive && FAccepted && !object->FCancelling && object->FDragTarget != nullptr;
    FAccepted = false;
    TObject *targetObject = nullptr;
    // Stays in screen coordinates when there is no target; otherwise it becomes the target's
    // client point.
    TPoint point = object->FDragPos;
    if (IDragControl *target = wasActive ? object->FDragTarget : nullptr) {
        point = ClientPoint(target, object->FDragPos);
        if (accepted) {
            targetObject = target->DragSender();
            target->DragDrop(object->Source(), point.X, point.Y);
            if (object->FDragTarget != target) {
                targetObject = nullptr; // the target went away while taking the drop
            }
        } else {
            bool ignored = false;
            target->DragOver(object->Source(), point.X, point.Y, dsDragLeave, ignored);
        }
    }
    object->Finished(targetObject, point.X, point.Y, accepted);
    if (FFinishing == object) {
        FFinishing = nullptr;
    }
}

void TDragManager::ControlDestroyed(IDragControl *Control)
{
    if (Control == nullptr) {
        return;
    }
    // A handler may begin a new drag while the previous one is still finishing, so both objects
    // can refer to the control.
    for (TDragObject *object : {FObject, FFinishing}) {
        if (object == nullptr) {
            continue;
        }
        if (object->FDragTarget == Control) {
            object->FDragTarget = nullptr;
        }
        if (auto *controlObject = dynamic_cast<TDragControlObject *>(object);
            controlObject != nullptr && controlObject->FControl == Control) {
            controlObject->FControl = nullptr;
        }
    }
    // Comes after the loop, which has cleared the control from its drag object, so ending the drag
    // here does not call DoEndDrag on a control that is being destroyed.
    if (FState != TState::None && FSource == Control) {
        DragDone(false);
    }
}

TDragManager &DragManager()
{
    static TDragManager manager;
    return manager;
}
