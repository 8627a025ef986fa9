/*
 * Resolves the device context an item paints on and writes a combo's list entry, each with null
 * checks ahead of the canvas use.
 */
#include "ui/bars/painters/item_drawing.h"

#include "ui/bars/base/item_control_draw_params.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/windows/item_control.h"

HDC ParamsDC(const TqxBarItemControlDrawParams &AParams)
{
    if (AParams.TargetCanvas != nullptr) {
        return AParams.TargetCanvas->Handle();
    }
    // With neither a target canvas nor a control canvas the result is null, so a caller must allow
    // for that.
    TCanvas *canvas = AParams.Control != nullptr ? AParams.Control->GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->Handle() : nullptr;
}

void WriteListEntry(
    TqxBarCustomCombo *AItem, TCanvas *ACanvas, const TRect &ARect, Integer AIndex, Integer ATop)
{
    if (AItem == nullptr || ACanvas == nullptr) {
        return;
    }
    // An index past the list (a list emptied under an open combo) shows the combo's own text.
    const bool inList = AIndex >= 0 && AIndex < AItem->Items()->Count();
    const QString text = inList ? AItem->Items()->Strings(AIndex) : AItem->GetText();
    // The fill must precede the text, which it would otherwise cover.
    ACanvas->FillRect(ARect);
    ACanvas->TextOut(ARect.Left + 2, ATop, text);
}
