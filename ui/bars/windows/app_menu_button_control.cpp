#include "ui/bars/windows/app_menu_button_control.h"

#include "ui/bars/items/app_menu_items.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_control.h"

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

Byte TqxBarApplicationMenuButtonControl::GetDefaultViewStructure()
{
    return HasControlImage(this, GetImageSizeKind()) ? qxContentIcon | qxContentText
                                                     : qxContentText;
}

Integer TqxBarApplicationMenuButtonControl::CalcWidth()
{
    if (auto *item = dynamic_cast<TqxBarApplicationMenuButtonItem *>(GetItem());
        item != nullptr && item->ButtonWidth != 0) {
        return item->ButtonWidth;
    }
    return ContentWidth();
}

Integer TqxBarApplicationMenuButtonControl::ContentWidth()
{
    TCanvas *canvas = GetCanvas();
    TqxBarPainter *painter = Painter();
    if (canvas == nullptr || painter == nullptr) {
        return 0;
    }
    Integer width
        = canvas->TextWidth(GetCaption().remove(u'&')) + 2 * painter->GetCaptionIndents().Left;
    if ((GetDefaultViewStructure() & qxContentIcon) != 0) {
        width += GetTextSize();
    }
    return width;
}

void TqxBarApplicationMenuButtonControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControl::CalcOwnDrawParams(AFull);
    if (AFull) {
        DrawParams()->ButtonWidth = ContentWidth();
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
