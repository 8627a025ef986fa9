/*
 * Takes from a style the values it marks as assigned; a null style or an unassigned value leaves
 * the null or clDefault that the struct starts with.
 */
#include "ui/bars/base/item_view_params.h"

TqxBarItemViewParams GetViewParamsOfStyle(const TqcStyle *AStyle)
{
    TqxBarItemViewParams params;
    if (AStyle == nullptr) {
        return params;
    }
    const TqcStyleValues values = AStyle->AssignedValues();
    if (values.Contains(svBitmap)) {
        params.Bitmap = AStyle->Bitmap();
    }
    if (values.Contains(svColor)) {
        params.Color = AStyle->Color();
    }
    if (values.Contains(svFont)) {
        params.Font = AStyle->Font();
    }
    if (values.Contains(svTextColor)) {
        params.TextColor = AStyle->TextColor();
    }
    return params;
}
