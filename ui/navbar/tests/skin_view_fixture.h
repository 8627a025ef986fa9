#pragma once

// A bar of two groups for the skin-based views, and the pixel a skin element draws alone, to
// compare the bar's drawing with.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdiplus.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/navbar/skins/skin_elements.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/skin_painter_helper.h"

namespace navbar_test {

inline QRgb At(const QImage &AImage, TPoint P)
{
    return AImage.pixel(P.X, P.Y) & 0xFFFFFF;
}

/// The pixel an element draws at a point of the rectangle, drawn alone on a bitmap of AGround.
inline QRgb ElementPixel(TqxSkinElement *AElement,
                         const TRect &R,
                         TPoint P,
                         TqxSkinElementState AState = esNormal,
                         Integer AImageIndex = 0,
                         TColor AGround = clWhite)
{
    TBitmap bitmap;
    bitmap.SetSize(R.Right + 1, R.Bottom + 1);
    bitmap.Canvas()->Brush()->SetColor(AGround);
    bitmap.Canvas()->FillRect(TRect{0, 0, R.Right + 1, R.Bottom + 1});
    AElement->Draw(bitmap.Canvas()->Handle(), R, AState, AImageIndex);
    return testing_support::RgbOf(bitmap.Canvas()->Pixels(P.X, P.Y));
}

/// Switches the second graphics library off for the scope (and on again after it).
/// Switches the second graphics library off for the scope (and on again after it).
class TWithoutGdiPlus
{
public:
    TWithoutGdiPlus()
    {
        SetGdiPlusAvailable(false);
        FinalizeGdiPlus();
    }
    ~TWithoutGdiPlus()
    {
        SetGdiPlusAvailable(FWas);
        FinalizeGdiPlus();
    }

private:
    bool FWas = GdiPlusAvailable();
};

class SkinBasedView : public NavBarFixture
{
protected:
    SkinBasedView()
    {
        AddGroupWithLinks(QStringLiteral("Files"), {"Open", "Save", "Close"});
        AddGroupWithLinks(QStringLiteral("Edit"), {"Cut", "Copy"});
    }
    TqxNavBarGroupViewInfo *Group(Integer AIndex) { return Layout()->GetGroupViewInfo(AIndex); }
    TqxNavBarSkinBasedPainterHelper *Helper() { return SkinPainterHelperOf(Bar->Painter()); }
    TqxNavBarSkinBasedPainterData *SchemeData()
    {
        return dynamic_cast<TqxNavBarSkinBasedPainterData *>(Bar->Painter());
    }
};

} // namespace navbar_test
