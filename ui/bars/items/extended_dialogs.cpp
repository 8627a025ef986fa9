/*
 * Holds two shared dialogs that have no owner, so FreeExtendedItemResources must free them; it
 * also nulls the pointers, and a later request therefore makes a new dialog.
 */
#include "ui/bars/items/extended_dialogs.h"

#include "platform/fw/dialogs/choose_dialogs.h"
#include "ui/bars/items/font_name_combo.h"

namespace {

TColorDialog *ColorDialog = nullptr;
TFontDialog *FontDialog = nullptr;

} // namespace

TColorDialog *GetColorDialog()
{
    if (ColorDialog == nullptr) {
        ColorDialog = new TColorDialog(nullptr);
    }
    return ColorDialog;
}

TFontDialog *GetFontDialog()
{
    if (FontDialog == nullptr) {
        FontDialog = new TFontDialog(nullptr);
    }
    return FontDialog;
}

void FreeExtendedItemResources()
{
    FreeAndNil(ColorDialog);
    FreeAndNil(FontDialog);
    TqxBarFontNameCombo::FreeFontMarks();
}
