#include "ui/common/core/geometry.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/painters.h"

namespace {

/// Theme state of simple elements: default and normal 1, hot 2, pressed 3, disabled 4.
Integer SimpleState(TqcElementState AState)
{
    switch (AState) {
    case cesHot:
        return 2;
    case cesPressed:
        return 3;
    case cesDisabled:
        return 4;
    default:
        return 1;
    }
}

Integer PushButtonState(TqcElementState AState)
{
    return AState == cesDefault ? 5 : SimpleState(AState);
}

void DrawPart(HTHEME ATheme, TqcCanvas *ACanvas, Integer APart, Integer AState, const TRect &R)
{
    UxDrawThemeBackground(ATheme, ACanvas->GetHandle(), APart, AState, &R);
}

} // namespace

bool TqcWinXPLookAndFeelPainter::RepaintsOnResize() const
{
    return CanUseVisualStyles(0);
}

void TqcWinXPLookAndFeelPainter::PaintArrowButton(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  TqcElementState AState,
                                                  TqcPaintArrowDirection ADirection,
                                                  bool AFramed) const
{
    if (HTHEME theme = OpenThemeForType(totScrollBar)) {
        DrawPart(theme, ACanvas, 1, SimpleState(AState) + 4 * Integer(ADirection), R);
        return;
    }
    TqcCustomLookAndFeelPainter::PaintArrowButton(ACanvas, R, AState, ADirection, AFramed);
}

void TqcWinXPLookAndFeelPainter::PaintArrowButtonFrame(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        DrawPart(theme, ACanvas, 1, PushButtonState(AState), R);
        return;
    }
    TqcCustomLookAndFeelPainter::PaintArrowButtonFrame(ACanvas, R, AState);
}

Integer TqcWinXPLookAndFeelPainter::GetBorderWidth() const
{
    return OpenThemeForType(totListView) != nullptr
               ? 1
               : TqcStandardLookAndFeelPainter::GetBorderWidth();
}

Integer TqcWinXPLookAndFeelPainter::GetButtonBorderWidth(TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        const TRect bounds{0, 0, 100, 100};
        TRect content = bounds;
        UxGetThemeBackgroundContentRect(
            theme, nullptr, 1, PushButtonState(AState), &bounds, &content);
        return content.Left;
    }
    return TqcStandardLookAndFeelPainter::GetButtonBorderWidth(cesNormal);
}

void TqcWinXPLookAndFeelPainter::PaintCheckFrame(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 TqcElementState AState) const
{
    if (OpenThemeForType(totButton) == nullptr) {
        TqcStandardLookAndFeelPainter::PaintCheckFrame(ACanvas, R, AState);
    }
}

Integer TqcWinXPLookAndFeelPainter::GetCheckFrameWidth() const
{
    return OpenThemeForType(totButton) != nullptr
               ? 0
               : TqcCustomLookAndFeelPainter::GetCheckFrameWidth();
}

void TqcWinXPLookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                    bool AHorizontal,
                                                    const TRect &R,
                                                    TqcScrollBarPart APart,
                                                    TqcElementState AState) const
{
    if (R.IsEmpty()) {
        return;
    }
    HTHEME theme = OpenThemeForType(totScrollBar);
    if (theme == nullptr || APart < sbpLineUp || APart > sbpPageDown) {
        TqcStandardLookAndFeelPainter::PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
        return;
    }
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
        PaintArrowButton(ACanvas, R, AState, GetScrollBarArrowDirection(AHorizontal, APart), true);
        break;
    case sbpThumbnail:
        DrawPart(theme, ACanvas, AHorizontal ? 2 : 3, SimpleState(AState), R);
        DrawPart(theme, ACanvas, AHorizontal ? 8 : 9, 0, R);
        break;
    default: {
        const Integer track = APart == sbpPageUp ? (AHorizontal ? 4 : 6) : (AHorizontal ? 5 : 7);
        DrawPart(theme, ACanvas, track, SimpleState(AState), R);
        break;
    }
    }
}

void TqcWinXPLookAndFeelPainter::PaintSizeGrip(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               TColor ABackgroundColor) const
{
    if (HTHEME theme = OpenThemeForType(totScrollBar)) {
        ACanvas->FillRectWithColor(R, ABackgroundColor);
        DrawPart(theme, ACanvas, 10, 1, R);
        return;
    }
    TqcCustomLookAndFeelPainter::PaintSizeGrip(ACanvas, R, clDefault);
}
