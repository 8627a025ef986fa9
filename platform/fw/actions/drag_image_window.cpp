/*
 * Shows the picture of the running drag in at most one small popup window, with all shared state
 * in one function-local static. MoveDragImage builds the window when it meets a new drag object
 * and from then on only moves it; FreeDragImage destroys it and clears the state for the next
 * drag. Hiding works through a counter that also counts while no window exists.
 */
#include "platform/fw/actions/drag_image_window.h"

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/window/window_constants.h"

#include <algorithm>

namespace {

struct TDragImageState
{
    TDragImagesQuery Query;
    std::unique_ptr<TDragImageWindow, TObjectDeleter> Window;
    TDragObject *Object = nullptr;
    Integer Hidden = 0;
};

TDragImageState &State()
{
    static TDragImageState state;
    return state;
}

// Only a TDragControlObject leads back to a control, so a source that supplies another kind of
// drag object gets no picture.
TDragImageList *ImagesOf(TDragObject *AObject)
{
    auto *controlObject = dynamic_cast<TDragControlObject *>(AObject);
    IDragControl *control = controlObject != nullptr ? controlObject->Control() : nullptr;
    if (control == nullptr || !State().Query) {
        return nullptr;
    }
    return State().Query(control->DragSender());
}

} // namespace

TDragImageWindow::TDragImageWindow(TDragImageList *AImages)
    : TCustomControl(nullptr)
    , FImage(new TBitmap)
{
    FVisible = false;
    AImages->GetBitmap(0, FImage.get());
    SetBounds(0, 0, FImage->Width(), FImage->Height());
}

void TDragImageWindow::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
    Params.WndParent = nullptr;
}

void TDragImageWindow::MoveTo(TPoint AScreenPoint)
{
    SetBounds(AScreenPoint.X, AScreenPoint.Y, Width(), Height());
}

void TDragImageWindow::Paint()
{
    Canvas()->Draw(0, 0, FImage.get());
}

void TDragImageWindow::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_NCHITTEST) {
        // The mouse goes through to the drop target below.
        Message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void SetDragImagesQuery(TDragImagesQuery AQuery)
{
    State().Query = std::move(AQuery);
}

TDragImageWindow *DragImageWindow()
{
    return State().Window.get();
}

void HideDragImage()
{
    TDragImageState &state = State();
    ++state.Hidden;
    if (state.Window != nullptr) {
        state.Window->SetVisible(false);
    }
}

void ShowDragImage()
{
    TDragImageState &state = State();
    // Two hides need two shows: the count goes 2, 1, 0 and the window returns at 0. A show without
    // a hide stays at 0 instead of going negative.
    state.Hidden = std::max(0, state.Hidden - 1);
    if (state.Window != nullptr && state.Hidden == 0) {
        state.Window->SetVisible(true);
    }
}

void MoveDragImage(TDragObject *AObject, TPoint AScreenPoint)
{
    TDragImageState &state = State();
    if (state.Object != AObject) {
        state.Window.reset();
        // Recorded even when no images are found, so the query runs once per drag object and not
        // on every move.
        state.Object = AObject;
        TDragImageList *images = ImagesOf(AObject);
        if (images != nullptr && images->Count() > 0) {
            state.Window.reset(new TDragImageWindow(images));
        }
    }
    if (state.Window != nullptr) {
        state.Window->MoveTo(AScreenPoint);
        state.Window->SetVisible(state.Hidden == 0);
    }
}

void FreeDragImage()
{
    TDragImageState &state = State();
    state.Window.reset();
    // Drag objects are told apart by address alone, and a later one may be allocated at the same
    // address, so the old pointer must not stay.
    state.Object = nullptr;
    state.Hidden = 0;
}
