#include "ui/graphics/controls/transparent_bitmap.h"

#include "platform/win/colors.h"

Integer MaxInteger(Integer A, Integer B)
{
    return B < A ? A : B;
}

Integer MinInteger(Integer A, Integer B)
{
    return B > A ? A : B;
}

Integer WidthOfRect(const TRect &R)
{
    return R.Right - R.Left;
}

Integer HeightOfRect(const TRect &R)
{
    return R.Bottom - R.Top;
}

bool IsPointInRect(const TPoint &P, const TRect &R)
{
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

void StoreString(const QString &Value, QString &Dest)
{
    Dest = Value;
}

TColor PaletteColor(TColor Color)
{
    return ColorToRGB(Color) + 0x02000000;
}

TTransparentDraw
ResolveTransparentColor(TColor TransparentColor, bool Monochrome, TColor BottomLeftPixel)
{
    if (TransparentColor == clNone) {
        return {true, 0};
    }
    const TColor color = TransparentColor == clDefault ? BottomLeftPixel : TransparentColor;
    return {false, Monochrome ? clWhite : ColorToRGB(color)};
}

TStretchArea NormalizeStretchArea(TStretchArea Area, Integer BitmapWidth, Integer BitmapHeight)
{
    if (Area.DstW < 1) {
        Area.DstW = BitmapWidth;
    }
    if (Area.DstH < 1) {
        Area.DstH = BitmapHeight;
    }
    if (Area.SrcW < 1 || Area.SrcH < 1) {
        Area.SrcX = 0;
        Area.SrcY = 0;
        Area.SrcW = BitmapWidth;
        Area.SrcH = BitmapHeight;
    }
    return Area;
}

TStretchArea WholeBitmapArea(Integer X, Integer Y, Integer BitmapWidth, Integer BitmapHeight)
{
    return {X, Y, BitmapWidth, BitmapHeight, 0, 0, BitmapWidth, BitmapHeight};
}

TStretchArea BitmapRectArea(Integer X, Integer Y, const TRect &SrcRect)
{
    const Integer width = WidthOfRect(SrcRect);
    const Integer height = HeightOfRect(SrcRect);
    return {X, Y, width, height, SrcRect.Left, SrcRect.Top, width, height};
}
