#pragma once

// Basic types of the desktop platform the program was designed against, with their original
// widths, and the geometry records with exclusive right and bottom edges.

#include <cstdint>

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using DWORD = std::uint32_t;
using LongWord = std::uint32_t;
using LongInt = std::int32_t;
using Int64 = std::int64_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using UInt64 = std::uint64_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;

/// A date and time as days since 1899-12-30 with the time of day as the fraction.
using TDateTime = double;

class TWindow;
/// A window handle is a pointer to our own window object; null means "no window".
using HWND = TWindow *;

/// A colour as 0x00BBGGRR, or a system colour (high byte 0xFF) or one of the special values.
using TColor = std::int32_t;

struct TPoint
{
    Integer X = 0;
    Integer Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize
{
    Integer cx = 0;
    Integer cy = 0;
    friend bool operator==(const TSize &, const TSize &) = default;
};

/// Rectangle with inclusive Left/Top and exclusive Right/Bottom.
struct TRect
{
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;

    Integer Width() const { return Right - Left; }
    Integer Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

inline TRect Rect(Integer left, Integer top, Integer right, Integer bottom)
{
    return TRect{left, top, right, bottom};
}

inline TRect Bounds(Integer left, Integer top, Integer width, Integer height)
{
    return TRect{left, top, left + width, top + height};
}

inline TPoint Point(Integer x, Integer y)
{
    return TPoint{x, y};
}
