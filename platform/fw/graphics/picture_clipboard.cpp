#include "platform/fw/graphics/picture_clipboard.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/shell/clipboard.h"

void CopyGraphicToClipboard(TGraphic *AGraphic)
{
    if (AGraphic == nullptr || AGraphic->Empty()) {
        Clipboard()->Clear();
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(AGraphic)) {
        Clipboard()->SetAsBitmap(bitmap->Handle());
        return;
    }
    // Any other picture goes drawn on a bitmap of its size.
    TBitmap drawn;
    drawn.Assign(AGraphic);
    Clipboard()->SetAsBitmap(drawn.Handle());
}

bool PasteGraphicFromClipboard(TGraphic *AGraphic)
{
    if (AGraphic == nullptr || !Clipboard()->HasFormat(CF_BITMAP)) {
        return false;
    }
    HBITMAP data = Clipboard()->GetAsBitmap();
    if (data == nullptr) {
        return false;
    }
    TBitmap pasted;
    pasted.SetHandle(data); // the bitmap owns the handle from here on
    AGraphic->Assign(&pasted);
    return true;
}
