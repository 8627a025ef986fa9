#pragma once

// The picture that follows the mouse while a drag runs: a small top-level window that never
// takes the focus or the mouse, showing the first image of the dragged control's drag images
// with its top-left corner at the pointer. The drag manager makes it when the drag turns active
// (when the dragged control has images), moves it with each drag move and frees it when the
// drag ends, before anyone hears of the end.

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/graphics/bitmap.h"

#include <functional>

class TDragImageList;
class TDragObject;

class TDragImageWindow : public TCustomControl
{
    FW_CLASS(TDragImageWindow, TCustomControl)

public:
    /// Takes a copy of the list's first image, so the list may go before the window.
    explicit TDragImageWindow(TDragImageList *AImages);

    /// Puts the image's corner on a screen point.
    void MoveTo(TPoint AScreenPoint);
    TBitmap *Image() const { return FImage.get(); }

protected:
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return true; }
    void Paint() override;
    void Dispatch(TMessage &Message) override;

private:
    TOwnedPtr<TBitmap> FImage;
};

/// Which images a dragged control (the drag's DragSender) shows; installed by the control
/// layer that keeps them. Null answers (or no query) show nothing.
using TDragImagesQuery = std::function<TDragImageList *(TObject *ASource)>;
void SetDragImagesQuery(TDragImagesQuery AQuery);

/// The window of the running drag's picture, or null.
TDragImageWindow *DragImageWindow();
/// Takes the picture off the screen while something paints beneath it, and puts it back
/// (calls nest).
void HideDragImage();
void ShowDragImage();

// The drag manager's side.
/// The picture of the drag follows the pointer (made on the first call of a drag).
void MoveDragImage(TDragObject *AObject, TPoint AScreenPoint);
/// The drag ended: the picture goes.
void FreeDragImage();
