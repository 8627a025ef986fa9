#pragma once

// A copy of what a device context shows at a place, as 32-bit blue-green-red pixels the caller may
// change, then put back: the ground for blending a picture with alpha over its background.

#include "platform/win/gdi/gdi_types.h"

class TBackdropDib
{
public:
    /// Reads Width x Height pixels of DC at (X, Y) into a top-down 32-bit section of a memory
    /// context compatible with DC. Invalid when the system refuses the context or the bitmap.
    TBackdropDib(HDC DC, Integer X, Integer Y, Integer Width, Integer Height);
    ~TBackdropDib();
    TBackdropDib(const TBackdropDib &) = delete;
    TBackdropDib &operator=(const TBackdropDib &) = delete;

    bool Valid() const { return FBits != nullptr; }
    /// Row y's pixels, four bytes each (blue, green, red, unused).
    Byte *Row(Integer Y) const;
    /// Puts the pixels back where they were read.
    void PutBack() const;

private:
    HDC FTarget;
    Integer FX;
    Integer FY;
    Integer FWidth;
    Integer FHeight;
    HDC FMemory = nullptr;
    HBITMAP FDib = nullptr;
    HGDIOBJ FOld = nullptr;
    void *FBits = nullptr;
};
