// The edit font of each kind of bar window and the sizes the window's edits and combos take
// from it: the height of an edit box and the width of a combo's drop-down button.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

TFont *TCustomqxBarControl::GetEditFont() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->EditFont() : nullptr;
}

HFONT TCustomqxBarControl::GetEditFontHandle() const
{
    TFont *font = GetEditFont();
    return font != nullptr ? font->Handle() : nullptr;
}

void TCustomqxBarControl::CalcEditMetrics()
{
    TqxBarPainter *painter = GetPainter();
    HFONT font = GetEditFontHandle();
    TCanvas *canvas = Canvas();
    if (painter == nullptr || font == nullptr || canvas == nullptr) {
        return;
    }
    // The digit stands for any character of the edit font: the box is one line of it high and
    // the drop-down button about two digits wide.
    HDC dc = canvas->Handle();
    HGDIOBJ previous = SelectObject(dc, font);
    TSize digit{};
    GetTextExtentPoint32(dc, QStringLiteral("0"), 1, &digit);
    SelectObject(dc, previous);
    FEditTextSize = painter->GetEditHeight(digit.cy);
    FComboBoxArrowWidth = painter->GetComboArrowWidth(digit.cx);
}

TFont *TqxBarSubMenuControl::GetEditFont() const
{
    // A menu opened from a bar writes its edits as that bar does.
    if (ParentBar() != nullptr) {
        return ParentBar()->GetEditFont();
    }
    auto *popup = ItemLinks() != nullptr
                      ? dynamic_cast<TqxBarPopupMenu *>(ItemLinks()->LinksOwner())
                      : nullptr;
    if (popup != nullptr && popup->UseOwnFont()) {
        return popup->ItemEditFont();
    }
    return TCustomqxBarControl::GetEditFont();
}
