// Drawing a bitmap with one colour left out: a monochrome mask marks the transparent pixels, the
// destination keeps its pixels there (AND with the mask) and the source is ORed in elsewhere.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/graphics/controls/transparent_bitmap.h"

namespace {

/// A memory context with a bitmap selected, released in reverse order.
class TWorkArea
{
public:
    TWorkArea(HDC Compatible, HBITMAP Bitmap)
        : FDc(CreateCompatibleDC(Compatible))
        , FBitmap(Bitmap)
        , FOld(SelectObject(FDc, Bitmap))
    {}
    ~TWorkArea()
    {
        SelectObject(FDc, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDc);
    }
    TWorkArea(const TWorkArea &) = delete;
    TWorkArea &operator=(const TWorkArea &) = delete;

    HDC Dc() const { return FDc; }

private:
    HDC FDc;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
};

/// Keeps the bitmap's canvas locked and silent while it is a drawing source.
class TQuietCanvas
{
public:
    explicit TQuietCanvas(TCanvas *Canvas)
        : FCanvas(Canvas)
        , FSaved(Canvas->OnChange)
    {
        FCanvas->OnChange = nullptr;
        FCanvas->Lock();
    }
    ~TQuietCanvas()
    {
        FCanvas->Unlock();
        FCanvas->OnChange = FSaved;
    }
    TQuietCanvas(const TQuietCanvas &) = delete;
    TQuietCanvas &operator=(const TQuietCanvas &) = delete;

private:
    TCanvas *FCanvas;
    TNotifyEvent FSaved;
};

} // namespace

void TransparentStretchBlt(HDC DstDC,
                           Integer DstX,
                           Integer DstY,
                           Integer DstW,
                           Integer DstH,
                           HDC SrcDC,
                           Integer SrcX,
                           Integer SrcY,
                           Integer SrcW,
                           Integer SrcH,
                           HPALETTE Palette,
                           TColor TransparentColor)
{
    if (DstW <= 0 || DstH <= 0 || SrcW <= 0 || SrcH <= 0) {
        return; // nothing to draw, and no work bitmap of that size could be made
    }
    TWorkArea mask(DstDC, CreateBitmap(SrcW, SrcH, 1, 1, nullptr));
    TWorkArea inverted(DstDC, CreateBitmap(SrcW, SrcH, 1, 1, nullptr));
    TWorkArea target(DstDC, CreateCompatibleBitmap(DstDC, DstW, DstH));
    TWorkArea source(DstDC, CreateCompatibleBitmap(DstDC, SrcW, SrcH));

    HPALETTE oldDest = nullptr;
    HPALETTE oldSource = nullptr;
    HPALETTE oldMask = nullptr;
    HPALETTE oldTarget = nullptr;
    if (Palette != nullptr) {
        oldDest = SelectPalette(DstDC, Palette, 1);
        RealizePalette(DstDC);
        oldSource = SelectPalette(source.Dc(), Palette, 0);
        RealizePalette(source.Dc());
        oldMask = SelectPalette(mask.Dc(), Palette, 0);
        RealizePalette(mask.Dc());
        oldTarget = SelectPalette(target.Dc(), Palette, 1);
        RealizePalette(target.Dc());
    }
    SetMapMode(SrcDC, GetMapMode(DstDC));
    SetMapMode(source.Dc(), GetMapMode(DstDC));

    // The mask: white where the source has the transparent colour, black elsewhere.
    BitBlt(source.Dc(), 0, 0, SrcW, SrcH, SrcDC, SrcX, SrcY, SRCCOPY);
    const COLORREF oldBack = SetBkColor(source.Dc(), PaletteColor(TransparentColor));
    BitBlt(mask.Dc(), 0, 0, SrcW, SrcH, source.Dc(), 0, 0, SRCCOPY);
    SetBkColor(source.Dc(), oldBack);
    BitBlt(inverted.Dc(), 0, 0, SrcW, SrcH, mask.Dc(), 0, 0, NOTSRCCOPY);

    // Opaque places of the background become black, transparent places of the source become
    // black; ORing the two leaves the background showing through the transparent colour.
    BitBlt(target.Dc(), 0, 0, DstW, DstH, DstDC, DstX, DstY, SRCCOPY);
    StretchBlt(target.Dc(), 0, 0, DstW, DstH, mask.Dc(), 0, 0, SrcW, SrcH, SRCAND);
    BitBlt(source.Dc(), 0, 0, SrcW, SrcH, inverted.Dc(), 0, 0, SRCAND);
    StretchBlt(target.Dc(), 0, 0, DstW, DstH, source.Dc(), 0, 0, SrcW, SrcH, SRCPAINT);
    BitBlt(DstDC, DstX, DstY, DstW, DstH, target.Dc(), 0, 0, SRCCOPY);

    if (Palette != nullptr) {
        SelectPalette(target.Dc(), oldTarget, 0);
        SelectPalette(mask.Dc(), oldMask, 0);
        SelectPalette(source.Dc(), oldSource, 0);
        SelectPalette(DstDC, oldDest, 1);
    }
}

namespace {

void DrawArea(TCanvas *Dest, TBitmap *Bitmap, TColor TransparentColor, const TStretchArea &Area)
{
    if (Dest == nullptr || Bitmap == nullptr || Bitmap->Empty()) {
        return;
    }
    const TStretchArea area = NormalizeStretchArea(Area, Bitmap->Width(), Bitmap->Height());
    HDC target = Dest->Handle();
    if (!Bitmap->Monochrome()) {
        SetStretchBltMode(target, STRETCH_DELETESCANS);
    }
    TCanvas *canvas = Bitmap->Canvas();
    const TQuietCanvas quiet(canvas);
    if (TransparentColor == clNone) {
        StretchBlt(target,
                   area.DstX,
                   area.DstY,
                   area.DstW,
                   area.DstH,
                   canvas->Handle(),
                   area.SrcX,
                   area.SrcY,
                   area.SrcW,
                   area.SrcH,
                   Dest->CopyMode());
        return;
    }
    const TColor bottomLeft
        = TransparentColor == clDefault ? canvas->Pixels(0, Bitmap->Height() - 1) : clBlack;
    const TTransparentDraw draw
        = ResolveTransparentColor(TransparentColor, Bitmap->Monochrome(), bottomLeft);
    TransparentStretchBlt(target,
                          area.DstX,
                          area.DstY,
                          area.DstW,
                          area.DstH,
                          canvas->Handle(),
                          area.SrcX,
                          area.SrcY,
                          area.SrcW,
                          area.SrcH,
                          nullptr,
                          draw.Key);
}

} // namespace

void StretchTransparentBitmap(TCanvas *Dest,
                              TBitmap *Bitmap,
                              TColor TransparentColor,
                              Integer DstX,
                              Integer DstY,
                              Integer DstW,
                              Integer DstH,
                              Integer SrcX,
                              Integer SrcY,
                              Integer SrcW,
                              Integer SrcH)
{
    DrawArea(Dest, Bitmap, TransparentColor, {DstX, DstY, DstW, DstH, SrcX, SrcY, SrcW, SrcH});
}

void PaintTransparentBitmap(
    TCanvas *Dest, Integer X, Integer Y, TBitmap *Bitmap, TColor TransparentColor)
{
    if (Bitmap != nullptr) {
        DrawArea(Dest,
                 Bitmap,
                 TransparentColor,
                 WholeBitmapArea(X, Y, Bitmap->Width(), Bitmap->Height()));
    }
}

void PaintTransparentBitmapRect(TCanvas *Dest,
                                Integer X,
                                Integer Y,
                                const TRect &SrcRect,
                                TBitmap *Bitmap,
                                TColor TransparentColor)
{
    DrawArea(Dest, Bitmap, TransparentColor, BitmapRectArea(X, Y, SrcRect));
}
