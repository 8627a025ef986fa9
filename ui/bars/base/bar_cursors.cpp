#include "ui/bars/base/bar_cursors.h"

#include "platform/fw/forms/screen.h"
#include "ui/common/windows/cursor_image.h"

namespace {

/// The pointer carrying a button: the picture of an item on the move.
void PointerWithButton(TqcCursorImage &AImage)
{
    AImage.Pointer();
    AImage.Box(11, 20, 25, 29);
}

HCURSOR DragCursor()
{
    TqcCursorImage image;
    PointerWithButton(image);
    return image.Make(TPoint{0, 0});
}

/// The button carries a plus: the item is copied.
HCURSOR DragCopyCursor()
{
    TqcCursorImage image;
    PointerWithButton(image);
    image.Pen = TqcCursorImage::Black;
    image.Box(17, 21, 19, 28);
    image.Box(14, 23, 22, 26);
    return image.Make(TPoint{0, 0});
}

/// A ring crossed by a bar: nothing can be dropped here.
HCURSOR DragNoDropCursor()
{
    TqcCursorImage image;
    image.Pointer();
    image.Disc(22, 22, 8);
    image.Pen = TqcCursorImage::Clear;
    image.Disc(22, 22, 5);
    image.Pen = TqcCursorImage::White;
    for (Integer d = -5; d <= 5; ++d) {
        image.Box(22 + d - 1, 22 + d - 1, 22 + d + 1, 22 + d + 1);
    }
    return image.Make(TPoint{0, 0});
}

/// A bar with arrows to both sides, hot spot in its middle.
HCURSOR EditSizingCursor()
{
    TqcCursorImage image;
    image.Box(15, 7, 17, 26);
    image.Box(6, 15, 26, 17);
    image.Arrow(3, 16, -1, 0, 5);
    image.Arrow(28, 16, 1, 0, 5);
    return image.Make(TPoint{16, 16});
}

} // namespace

void LoadBarCursors()
{
    if (Screen == nullptr) {
        return;
    }
    Screen->SetCursors(crBarDrag, DragCursor());
    Screen->SetCursors(crBarDragCopy, DragCopyCursor());
    Screen->SetCursors(crBarDragNoDrop, DragNoDropCursor());
    Screen->SetCursors(crBarEditSizing, EditSizingCursor());
}

void EnsureBarCursors()
{
    if (Screen != nullptr && Screen->Cursors(crBarDrag) == Screen->Cursors(crDefault)) {
        LoadBarCursors();
    }
}

HCURSOR BarEditSizingCursor()
{
    if (Screen == nullptr) {
        return TCursorRegistry::Cursor(crSizeWE);
    }
    EnsureBarCursors();
    return Screen->Cursors(crBarEditSizing);
}
