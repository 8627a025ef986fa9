/*
 * Supplies what sets these views apart from the base view: default colours, the selection
 * rectangle and the choice of element painters. Caption frames are worked out from the caption
 * colour and the state on each call.
 */
#include "ui/navbar/views/office_views.h"

#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/shared_element_painter.h"
#include "ui/navbar/views/view_element_painters.h"

void TqxNavBarOffice1ViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    AssignSideBarStyle(AStyle, {clBtnFace, clBtnFace, clBtnFace, clBtnText, true});
}

void TqxNavBarOffice3ViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarOffice1ViewInfo::AssignDefaultStyle(AStyle);
    // The inherited style is applied first, so only the font colour of these two styles is
    // replaced.
    if ((AStyle->Index() == nbsItemHotTracked || AStyle->Index() == nbsItemPressed)
        && IsButtonFaceWhite()) {
        AStyle->Font()->SetColor(clHighlightText);
    }
}

TRect TqxNavBarOffice3LinkViewInfo::GetSelectionRect() const
{
    return RectInflated(Bounds, -1, -1);
}

TqxNavBarFramedButtonPainter::TFrame
TqxNavBarOfficeButtonPainter::GetFrame(TColor c, TqxNavBarObjectStates AState) const
{
    // Pressed is tested before hot, so a caption in both states gets the pressed frame. Its first
    // two shades are swapped against the other states, dark before light.
    if ((AState & sPressed) != 0) {
        return {MixWithBlack(c, 20), MixWithWhite(c, 20), MixWithBlack(c, 70), clNone};
    }
    if ((AState & sHot) != 0) {
        return {MixWithWhite(c, 20), MixWithBlack(c, 20), MixWithWhite(c, 70), MixWithBlack(c, 70)};
    }
    return {MixWithWhite(c, 20), MixWithBlack(c, 20), clNone, clNone};
}

const TqxNavBarCustomButtonPainter &TqxNavBarOffice1Painter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarOfficeButtonPainter>();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarOffice2Painter::GetSelectionPainter() const
{
    return TqxNavBarUltraFlatSelectionPainter::Instance();
}
