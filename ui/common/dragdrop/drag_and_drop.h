#pragma once

// A control's own drag-and-drop: the object that moves inside the control while the mouse is
// held, draws the feedback and decides acceptance; and the detection of a framework drag.

#include "platform/fw/graphics/cursors.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/object.h"
#include "platform/win/messages.h"

class TqcCanvas;
class TqcControl;

class TqcDragAndDropObject : public TObject
{
    FW_CLASS(TqcDragAndDropObject, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqcControl *>;
    explicit TqcDragAndDropObject(TqcControl *AControl);

    TqcControl *Control() const { return FControl; }
    TqcCanvas *Canvas() const { return FCanvas; }
    void SetDirty(bool Value);
    void SetCurrentMousePoint(const TPoint &P);

    void DoBeginDragAndDrop();
    void DoDragAndDrop(const TPoint &P, bool &Accepted);
    void DoEndDragAndDrop(bool Accepted);

    virtual bool StartsImmediately() const { return false; }

protected:
    virtual void DirtyChanged() {}
    virtual TCursor GetDragAndDropCursor(bool Accepted) const;
    virtual void EndDragAndDrop(bool) {}
    virtual void BeginDragAndDrop() { DirtyChanged(); }
    virtual void DragAndDrop(const TPoint &P, bool &Accepted);
    virtual void BeforeEndDragAndDrop(bool) { SetDirty(true); }

private:
    TqcControl *FControl;
    TqcCanvas *FCanvas;
    bool FDirty = false;
    TPoint FCurMousePos{-1, -1};
    TPoint FPrevMousePos{-1, -1};
};

/// Results of DetectDrag.
enum TqcDragDetect : Integer { ddReleased = 0, ddDrag = 1, ddCancelled = 2 };

/// Holds the mouse for the window until it leaves the drag threshold around where it is now
/// (ddDrag), a button is released (ddReleased), Escape is pressed or the capture is lost
/// (ddCancelled). Every message is dispatched after it has been looked at.
TqcDragDetect DetectDrag(HWND Window);

/// The class of a control's framework drag images.
class TqcDragImageList : public TDragImageList
{
    FW_CLASS(TqcDragImageList, TDragImageList)

public:
    using TDragImageList::TDragImageList;
};
