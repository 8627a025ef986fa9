#pragma once

// Small routines of the image slider: clamping, rectangle measures and hit tests, and drawing a
// bitmap with one of its colours left out (through monochrome masks, so that it works on any
// device context, with an optional palette).

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"

#include <QString>

class TBitmap;
class TCanvas;

/// A when B < A, else B (so B on a tie).
Integer MaxInteger(Integer A, Integer B);
/// A when B > A, else B (so B on a tie).
Integer MinInteger(Integer A, Integer B);
Integer WidthOfRect(const TRect &R);
Integer HeightOfRect(const TRect &R);
/// Whether P lies in R with all four edges inclusive (Right and Bottom count as inside).
bool IsPointInRect(const TPoint &P, const TRect &R);
void StoreString(const QString &Value, QString &Dest);
/// The RGB value of a colour marked as palette-relative.
TColor PaletteColor(TColor Color);

/// How a transparent draw treats its pixels once its colour argument is resolved.
struct TTransparentDraw
{
    /// Copy every pixel (the colour argument was "no colour").
    bool Opaque = false;
    /// The RGB value ($00BBGGRR) of the pixels that are left out.
    TColor Key = 0;
    friend bool operator==(const TTransparentDraw &, const TTransparentDraw &) = default;
};

/// "No colour" ($1FFFFFFF) draws opaque; "default" ($20000000) takes the bitmap's bottom-left
/// pixel. A monochrome bitmap always leaves out white; other bitmaps leave out the RGB value of
/// the colour (system colours resolved).
TTransparentDraw
ResolveTransparentColor(TColor TransparentColor, bool Monochrome, TColor BottomLeftPixel);

/// The destination and source rectangles of a stretched transparent draw, as positions and sizes.
struct TStretchArea
{
    Integer DstX = 0;
    Integer DstY = 0;
    Integer DstW = 0;
    Integer DstH = 0;
    Integer SrcX = 0;
    Integer SrcY = 0;
    Integer SrcW = 0;
    Integer SrcH = 0;
    friend bool operator==(const TStretchArea &, const TStretchArea &) = default;
};

/// A destination size below 1 becomes the bitmap's size; a source size below 1 makes the source
/// the whole bitmap.
TStretchArea NormalizeStretchArea(TStretchArea Area, Integer BitmapWidth, Integer BitmapHeight);
/// The whole bitmap at (X, Y) at its own size.
TStretchArea WholeBitmapArea(Integer X, Integer Y, Integer BitmapWidth, Integer BitmapHeight);
/// The part SrcRect of the bitmap at (X, Y) at its own size.
TStretchArea BitmapRectArea(Integer X, Integer Y, const TRect &SrcRect);

/// Draws part of a bitmap stretched onto a canvas. Sizes below 1 fall back as
/// NormalizeStretchArea says. TransparentColor: clNone copies every pixel with the canvas's copy
/// mode; clDefault leaves out the colour of the bitmap's bottom-left pixel; any other colour is
/// left out (white for a monochrome bitmap). A colour bitmap switches the canvas to deleting
/// rows when it shrinks. The bitmap's canvas sends no change notification meanwhile.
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
                              Integer SrcH);
/// Stretches a source rectangle onto a destination rectangle, leaving out the source pixels of
/// TransparentColor (an RGB value). Palette may be null.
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
                           TColor TransparentColor);
/// The whole bitmap at (X, Y) at its own size.
void PaintTransparentBitmap(
    TCanvas *Dest, Integer X, Integer Y, TBitmap *Bitmap, TColor TransparentColor);
/// The part SrcRect of the bitmap at (X, Y) at its own size.
void PaintTransparentBitmapRect(TCanvas *Dest,
                                Integer X,
                                Integer Y,
                                const TRect &SrcRect,
                                TBitmap *Bitmap,
                                TColor TransparentColor);
