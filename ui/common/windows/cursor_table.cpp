/*
 * Draws the library's own cursors pixel by pixel and enters them, along with several standard
 * ones, in the screen's cursor table under the crqc numbers. LoadControlCursors gets each drawn
 * cursor from ScrollCursor or BadgeCursor, which fill a fresh TqcCursorImage and finish it with
 * Make. CreateScrollAnchorBitmap shares only the arrow drawing and returns a plain bitmap.
 */
#include "ui/common/windows/cursor_table.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/common/windows/cursor_image.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Bit flags, so directions combine with |: up and down together give 1 | 4 = 5.
enum TScrollArrows : Byte { saUp = 1, saRight = 2, saDown = 4, saLeft = 8 };

/// The arrows of the scroll directions around a dot at (16, 16).
void DrawScrollArrows(TqcCursorImage &AImage, Byte Arrows, Integer Reach)
{
    AImage.Disc(16, 16, 2);
    if ((Arrows & saUp) != 0) {
        AImage.Arrow(16, 16 - Reach, 0, -1, 6);
    }
    if ((Arrows & saDown) != 0) {
        AImage.Arrow(16, 16 + Reach, 0, 1, 6);
    }
    if ((Arrows & saLeft) != 0) {
        AImage.Arrow(16 - Reach, 16, -1, 0, 6);
    }
    if ((Arrows & saRight) != 0) {
        AImage.Arrow(16 + Reach, 16, 1, 0, 6);
    }
}

HCURSOR ScrollCursor(Byte Arrows)
{
    TqcCursorImage image;
    // A reach of 13 puts the up arrow's tip at (16, 3) and its 11-pixel base on row 8, clear of
    // the dot, which starts on row 14. The down and right tips land on 29, leaving room for the
    // outline inside 32.
    DrawScrollArrows(image, Arrows, 13);
    return image.Make(TPoint{16, 16});
}

/// The pointer with a badge: a plus (copy), two plus boxes (multiple copy) or a cross (remove).
HCURSOR BadgeCursor(Integer Badges, bool Cross)
{
    TqcCursorImage image;
    image.Pointer();
    for (Integer i = 0; i < Badges; ++i) {
        // The first badge starts at (14, 18), the second at (20, 14).
        const Integer left = 14 + i * 6;
        const Integer top = 18 - i * 4;
        if (Cross) {
            // Both diagonals are two pixels thick and meet on the fifth row (d = 4) at left + 4
            // and left + 5.
            for (Integer d = 0; d < 9; ++d) {
                image.Set(left + d, top + d);
                image.Set(left + d + 1, top + d);
                image.Set(left + 8 - d, top + d);
                image.Set(left + 9 - d, top + d);
            }
        } else {
            image.Box(left + 3, top, left + 6, top + 9);
            image.Box(left, top + 3, left + 9, top + 6);
        }
    }
    return image.Make(TPoint{0, 0});
}

} // namespace

HBITMAP CreateScrollAnchorBitmap(bool AHorizontal, bool AVertical)
{
    TqcCursorImage image;
    image.Pen = 0xFFF4F4F4;
    image.Disc(16, 16, 15);
    // The arrows need a dark pen to show on the disc; Make is not used here, so nothing gets an
    // outline.
    image.Pen = TqcCursorImage::Black;
    DrawScrollArrows(
        image,
        static_cast<Byte>((AHorizontal ? saLeft | saRight : 0) | (AVertical ? saUp | saDown : 0)),
        11);
    return CreateBitmap(TqcCursorImage::Size, TqcCursorImage::Size, 1, 32, image.Pixels.data());
}

void LoadControlCursors()
{
    Screen->SetCursors(crqcDragCopy, BadgeCursor(1, false));
    Screen->SetCursors(crqcFullScroll, ScrollCursor(saUp | saRight | saDown | saLeft));
    Screen->SetCursors(crqcHorScroll, ScrollCursor(saLeft | saRight));
    Screen->SetCursors(crqcVerScroll, ScrollCursor(saUp | saDown));
    Screen->SetCursors(crqcUpScroll, ScrollCursor(saUp));
    Screen->SetCursors(crqcRightScroll, ScrollCursor(saRight));
    Screen->SetCursors(crqcDownScroll, ScrollCursor(saDown));
    Screen->SetCursors(crqcLeftScroll, ScrollCursor(saLeft));
    Screen->SetCursors(crqcRemove, BadgeCursor(1, true));
    Screen->SetCursors(crqcVertSize, StandardCursor(TCursorShape::SizeNS));
    Screen->SetCursors(crqcHorzSize, StandardCursor(TCursorShape::SizeWE));
    Screen->SetCursors(crqcMultiDrag, StandardCursor(TCursorShape::MultiDrag));
    Screen->SetCursors(crqcNoDrop, StandardCursor(TCursorShape::NoDrop));
    Screen->SetCursors(crqcDrag, StandardCursor(TCursorShape::Drag));
    Screen->SetCursors(crqcHandPoint, LoadCursor(nullptr, IDC_HAND));
    Screen->SetCursors(crqcColorPicker, StandardCursor(TCursorShape::Cross));
    Screen->SetCursors(crqcMultiDragCopy, BadgeCursor(2, false));
}
