/*
 * Sizes the button and hands its drawing to the painter. The notices for a changed look and for a
 * rebuild of the bar or toolbar all end in ControlChanged, which only invalidates the window, so
 * none of them creates controls or lays anything out again.
 */
#include "ui/bars/windows/app_menu_button_control.h"

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/app_menu_items.h"
#include "ui/bars/windows/bar_control.h"

TqxBarItemControlDrawParamsClass TqxBarApplicationMenuButtonControl::GetDrawParamsClass() const
{
    return TqxBarItemControlDrawParamsClass::Of<TqxBarApplicationMenuButtonControlDrawParams>();
}

void TqxBarApplicationMenuButtonControl::ControlChanged()
{
    if (BarControl() != nullptr) {
        BarControl()->Invalidate();
    }
}

void TqxBarApplicationMenuButtonControl::VisualChanged()
{
    ControlChanged();
}

void TqxBarApplicationMenuButtonControl::RebuildParentBar()
{
    ControlChanged();
}

void TqxBarApplicationMenuButtonControl::RebuildParentToolbar()
{
    ControlChanged();
}

Byte TqxBarApplicationMenuButtonControl::GetDefaultViewStructure()
{
    return HasControlImage(this, GetImageSizeKind()) ? qxContentIcon | qxContentText
                                                     : qxContentText;
}

Integer TqxBarApplicationMenuButtonControl::GetSizeAlong()
{
    // A width of 0, or an item of another class, means that no width is set and the content
    // decides.
    if (auto *item = dynamic_cast<TqxBarApplicationMenuButtonItem *>(GetItem());
        item != nullptr && item->ButtonWidth != 0) {
        return item->ButtonWidth;
    }
    return TqxBarButtonLikeControl::GetSizeAlong();
}

void TqxBarApplicationMenuButtonControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControl::CalcOwnDrawParams(AFull);
    if (AFull) {
        // Names the base class to get past the override above: with a set width of 120 and content
        // that needs 80, the control is 120 wide and the painter is told 80.
        DrawParams()->ButtonWidth = TqxBarButtonLikeControl::GetSizeAlong();
    }
}

void TqxBarApplicationMenuButtonControl::DrawContent(TCanvas *ACanvas,
                                                     const TRect &ARect,
                                                     Integer APaintKind)
{
    Q_UNUSED(ACanvas)
    Q_UNUSED(APaintKind)
    if (TqxBarPainter *painter = Painter()) {
        painter->DrawAppMenuButton(*DrawParams(), ARect);
    }
}
