/*
 * Extends the string combo with a second button that runs the item's click to choose a custom
 * colour. Layout and drawing let the base do its share first and then have the painter add the
 * extra button. The mouse and the keyboard both end in CustomColorClick. Outside menus the pressed
 * state spans that call, and the selected and pressed looks are derived from it.
 */
#include "ui/bars/windows/color_combo_control.h"

#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/color_combo.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

TqxBarColorCombo *TqxBarColorComboControl::ColorItem() const
{
    return dynamic_cast<TqxBarColorCombo *>(GetItem());
}

void TqxBarColorComboControl::CalcParts()
{
    TqxBarComboControl::CalcParts();
    TqxBarPainter *painter = Painter();
    TqxBarColorCombo *item = ColorItem();
    if (painter == nullptr || item == nullptr) {
        return;
    }
    TRect edit;
    GetEditRect(edit);
    // The base's rectangles are changed in a copy, which takes effect only with SetParts. The
    // arrow width is derived from the extent of the text "0", not from the item's current text.
    auto parts = Parts();
    painter->CalcEllipsisEditParts(
        *DrawParams(),
        parts.data(),
        edit,
        painter->GetComboArrowWidth(EditTextExtent(QStringLiteral("0")).cx),
        item->ShowCustomColorButton());
    SetParts(parts);
}

void TqxBarColorComboControl::AdjustEditRect(TRect &ARect) const
{
    TqxBarComboControl::AdjustEditRect(ARect);
    if (Painter() != nullptr) {
        Painter()->CalcEllipsisOffset(*DrawParams(), ARect);
    }
}

bool TqxBarColorComboControl::GetDrawSelected() const
{
    return TqxBarComboControl::GetDrawSelected() || Pressed();
}

void TqxBarColorComboControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarComboControl::CalcOwnDrawParams(AFull);
    if (AFull) {
        DrawParams()->IsPressedLook = Pressed();
    }
}

// The open list and the pressed button exclude each other: pressing closes the list, and letting
// go does not open it again.
void TqxBarColorComboControl::PressedChanged()
{
    TqxBarComboControl::PressedChanged();
    if (Pressed()) {
        SetDroppedDown(false);
    }
}

void TqxBarColorComboControl::DrawTextField()
{
    TqxBarComboControl::DrawTextField();
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || !painter->HasEllipsisButton(*DrawParams())) {
        return;
    }
    // Without a target canvas the control's own is used. It is stored in the parameters because
    // the painter calls below receive no canvas of their own.
    TCanvas *canvas
        = DrawParams()->TargetCanvas != nullptr ? DrawParams()->TargetCanvas : GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    // The margins around the button keep the bar's background; the button draws over them.
    DrawParams()->TargetCanvas = canvas;
    const TRect button = Parts()[epSecondButton];
    painter->DrawEllipsisFrame(*DrawParams(),
                               RectInflatedByRect(button, painter->GetEllipsisMargins()));
    painter->DrawEllipsisButton(*DrawParams(), button);
}

void TqxBarColorComboControl::CustomColorClick()
{
    TqxBarColorCombo *item = ColorItem();
    TCustomqxBarControl *bar = BarControl();
    if (item == nullptr || bar == nullptr) {
        return;
    }
    item->SetDialogStartColor(item->GetShownColor());
    if (Link() != nullptr) {
        if (TqxBarItemLink *original = Link()->GetOriginalLink()) {
            original->NoteUsage(true);
        }
    }
    // The kind of bar is read now because the bar is not touched again after HideAll. In a menu
    // everything closes before the click runs, and this control may go with it, so the item is
    // watched by a scope of its own.
    const bool inMenu = bar->GetBarControlKind() == bckSubMenu;
    TqcObjectLinkScope self(this);
    TqcObjectLinkScope itemAlive(item);
    if (inMenu) {
        bar->HideAll();
    } else {
        SetPressed(true);
    }
    if (itemAlive.Alive()) {
        item->RunClick();
    }
    // The dialog's answer may have rebuilt the bar: only a control that still exists lets go.
    if (!inMenu && self.Alive()) {
        SetPressed(false);
    }
}

void TqxBarColorComboControl::ForwardClickToInnerWindow(bool AFlag)
{
    if (AFlag && HotPart() == epSecondButton) {
        CustomColorClick();
        return;
    }
    TqxBarComboControl::ForwardClickToInnerWindow(AFlag);
}

void TqxBarColorComboControl::InnerWndProc(TMessage &Message)
{
    // Ctrl+Enter must be caught before the base, where Enter would commit the stepped-to string to
    // the item. A negative GetKeyState means that the key is down.
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0) {
        Message.Result = 0;
        CustomColorClick();
        return;
    }
    TqxBarComboControl::InnerWndProc(Message);
}
