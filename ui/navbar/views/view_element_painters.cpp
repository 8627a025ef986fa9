/*
 * Supplies the colours of the ultra-flat link selection, a one-colour outline around a fill that
 * depends on the pressed state.
 */
#include "ui/navbar/views/view_element_painters.h"

#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/views/shared_element_painter.h"

const TqxNavBarUltraFlatSelectionPainter &TqxNavBarUltraFlatSelectionPainter::Instance()
{
    return SharedElementPainter<TqxNavBarUltraFlatSelectionPainter>();
}

TqxNavBarCustomSelectionPainter::TColors
TqxNavBarUltraFlatSelectionPainter::GetSelectionColors(TqxNavBarObjectStates AState, TColor) const
{
    TColors colors;
    colors.OuterLeftTop = ColorToRGB(clHighlight);
    // Both edge pairs share one colour, so the frame looks flat, neither raised nor sunken.
    colors.OuterRightBottom = colors.OuterLeftTop;
    colors.Fill = IsPressedState(AState) ? GetNearestScreenColor(BlendSystemColors(14, 44, 40))
                                         : GetNearestScreenColor(BlendSystemColors(-2, 30, 72));
    return colors;
}
