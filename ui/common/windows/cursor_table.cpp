#include "ui/common/windows/cursor_table.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/gdi_objects.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The cursor images are drawn here: white shapes with a one-pixel black outline on a transparent
// 32 x 32 square.
constexpr Integer Size = 32;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;

class TCursorImage
{
public:
    std::array<std::uint32_t, Size * Size> Pixels{};

    std::uint32_t Pen = White;

    void Set(Integer X, Integer Y)
    {
        if (X >= 0 && X < Size && Y >= 0 && Y < Size) {
            Pixels[Y * Size + X] = Pen;
        }
    }
    void Disc(Integer CX, Integer CY, Integer R)
    {
        for (Integer y = -R; y <= R; ++y) {
            for (Integer x = -R; x <= R; ++x) {
                if (x * x + y * y <= R * R) {
                    Set(CX + x, CY + y);
                }
            }
        }
    }
    /// A filled triangle with its tip at (TX, TY) pointing along (DX, DY) (one of the four axes).
    void Arrow(Integer TX, Integer TY, Integer DX, Integer DY, Integer Length)
    {
        for (Integer step = 0; step < Length; ++step) {
            for (Integer side = -step; side <= step; ++side) {
                Set(TX - DX * step + DY * side, TY - DY * step + DX * side);
            }
        }
    }
    /// The arrows of the scroll directions around a dot at (16, 16).
    void ScrollArrows(Byte Arrows, Integer Reach);
    void Box(Integer L, Integer T, Integer R, Integer B)
    {
        for (Integer y = T; y < B; ++y) {
            for (Integer x = L; x < R; ++x) {
                Set(x, y);
            }
        }
    }
    /// The pointer arrow of the drag cursors, tip at (0, 0).
    void Pointer()
    {
        for (Integer y = 0; y < 16; ++y) {
            for (Integer x = 0; x <= y * 2 / 3; ++x) {
                Set(x, y);
            }
        }
        Box(4, 12, 7, 20);
    }
    void Outline()
    {
        auto copy = Pixels;
        for (Integer y = 0; y < Size; ++y) {
            for (Integer x = 0; x < Size; ++x) {
                if (copy[y * Size + x] != 0) {
                    continue;
                }
                for (Integer dy = -1; dy <= 1; ++dy) {
                    for (Integer dx = -1; dx <= 1; ++dx) {
                        const Integer nx = x + dx;
                        const Integer ny = y + dy;
                        if (nx >= 0 && nx < Size && ny >= 0 && ny < Size
                            && copy[ny * Size + nx] == White) {
                            Pixels[y * Size + x] = Black;
                        }
                    }
                }
            }
        }
    }
    HCURSOR Make(TPoint HotSpot)
    {
        Outline();
        HBITMAP bitmap = CreateBitmap(Size, Size, 1, 32, Pixels.data());
        HCURSOR cursor = CreateCursorFromBitmap(bitmap, HotSpot);
        DeleteObject(bitmap);
        return cursor;
    }
};

enum TScrollArrows : Byte { saUp = 1, saRight = 2, saDown = 4, saLeft = 8 };

void TCursorImage::ScrollArrows(Byte Arrows, Integer Reach)
{
    Disc(16, 16, 2);
    if ((Arrows & saUp) != 0) {
        Arrow(16, 16 - Reach, 0, -1, 6);
    }
    if ((Arrows & saDown) != 0) {
        Arrow(16, 16 + Reach, 0, 1, 6);
    }
    if ((Arrows & saLeft) != 0) {
        Arrow(16 - Reach, 16, -1, 0, 6);
    }
    if ((Arrows & saRight) != 0) {
        Arrow(16 + Reach, 16, 1, 0, 6);
    }
}

HCURSOR ScrollCursor(Byte Arrows)
{
    TCursorImage image;
    image.ScrollArrows(Arrows, 13);
    return image.Make(TPoint{16, 16});
}

/// The pointer with a badge: a plus (copy), two plus boxes (multiple copy) or a cross (remove).
HCURSOR BadgeCursor(Integer Badges, bool Cross)
{
    TCursorImage image;
    image.Pointer();
    for (Integer i = 0; i < Badges; ++i) {
        const Integer left = 14 + i * 6;
        const Integer top = 18 - i * 4;
        if (Cross) {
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
    TCursorImage image;
    image.Pen = 0xFFF4F4F4;
    image.Disc(16, 16, 15);
    image.Pen = Black;
    image.ScrollArrows(
        static_cast<Byte>((AHorizontal ? saLeft | saRight : 0) | (AVertical ? saUp | saDown : 0)),
        11);
    return CreateBitmap(Size, Size, 1, 32, image.Pixels.data());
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
