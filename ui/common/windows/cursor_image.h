#pragma once

// The pictures of the libraries' own cursors: white shapes with a one-pixel black outline on a
// transparent 32 x 32 square, made into a cursor with its hot spot.

#include "platform/win/gdi/cursor_handles.h"
#include "platform/win/gdi/gdi_objects.h"

#include <array>
#include <cstdint>

class TqcCursorImage
{
public:
    static constexpr Integer Size = 32;
    static constexpr std::uint32_t White = 0xFFFFFFFF;
    static constexpr std::uint32_t Black = 0xFF000000;
    static constexpr std::uint32_t Clear = 0;

    std::array<std::uint32_t, Size * Size> Pixels{};

    std::uint32_t Pen = White;

    void Set(Integer X, Integer Y)
    {
        if (X >= 0 && X < Size && Y >= 0 && Y < Size) {
            Pixels[Y * Size + X] = Pen;
        }
    }
    std::uint32_t Get(Integer X, Integer Y) const { return Pixels[Y * Size + X]; }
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
    /// Every clear pixel next to a white one turns black.
    void Outline()
    {
        auto copy = Pixels;
        for (Integer y = 0; y < Size; ++y) {
            for (Integer x = 0; x < Size; ++x) {
                if (copy[y * Size + x] != Clear) {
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
    /// Outlines the picture and makes the cursor; the caller owns it.
    HCURSOR Make(TPoint HotSpot)
    {
        Outline();
        HBITMAP bitmap = CreateBitmap(Size, Size, 1, 32, Pixels.data());
        HCURSOR cursor = CreateCursorFromBitmap(bitmap, HotSpot);
        DeleteObject(bitmap);
        return cursor;
    }
};
