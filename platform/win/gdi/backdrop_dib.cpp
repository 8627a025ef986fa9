#include "platform/win/gdi/backdrop_dib.h"

#include "platform/win/gdi/gdi.h"

#include <cstddef>

TBackdropDib::TBackdropDib(HDC DC, Integer X, Integer Y, Integer Width, Integer Height)
    : FTarget(DC)
    , FX(X)
    , FY(Y)
    , FWidth(Width)
    , FHeight(Height)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;
    info.bmiHeader.biBitCount = 32;
    FMemory = CreateCompatibleDC(DC);
    if (FMemory == nullptr) {
        return;
    }
    void *bits = nullptr;
    FDib = CreateDIBSection(FMemory, &info, DIB_RGB_COLORS, &bits);
    if (FDib == nullptr || bits == nullptr) {
        return;
    }
    FOld = SelectObject(FMemory, FDib);
    BitBlt(FMemory, 0, 0, Width, Height, DC, X, Y, SRCCOPY);
    FBits = bits;
}

TBackdropDib::~TBackdropDib()
{
    if (FOld != nullptr) {
        SelectObject(FMemory, FOld);
    }
    if (FDib != nullptr) {
        DeleteObject(FDib);
    }
    if (FMemory != nullptr) {
        DeleteDC(FMemory);
    }
}

Byte *TBackdropDib::Row(Integer Y) const
{
    return static_cast<Byte *>(FBits) + std::ptrdiff_t(Y) * FWidth * 4;
}

void TBackdropDib::PutBack() const
{
    BitBlt(FTarget, FX, FY, FWidth, FHeight, FMemory, 0, 0, SRCCOPY);
}
