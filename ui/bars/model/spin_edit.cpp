/*
 * Turns keys pressed in the edit into steps of the number and keeps typed characters to those a
 * number may hold. Each key handler lets the inherited edit react first, then acts only if the
 * item still exists and the key was not consumed. Arrow keys go to the control now editing the
 * item.
 */
#include "ui/bars/model/spin_edit.h"

#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/common/core/object_links.h"

TqxBarSpinEdit::TqxBarSpinEdit(TComponent *AOwner)
    : TqxBarEdit(AOwner)
{
    FValues.OnButtonClick = [this](TqxBarSpinEditButton AButton) {
        if (OnButtonClick) {
            OnButtonClick(this, AButton);
        }
    };
    // The inherited setter stores the starting text as it is, without passing it through the
    // number rules.
    TqxBarEdit::SetText(QStringLiteral("0"));
}

void TqxBarSpinEdit::SetText(const QString &Value)
{
    FValues.SetText(Value);
}

void TqxBarSpinEdit::DoButtonClick(TqxBarSpinEditButton Button)
{
    FValues.DoButtonClick(Button);
}

IqxBarSpinEditItemControl *TqxBarSpinEdit::EditingControl() const
{
    TqxBarItemLink *link = GetEditingLink();
    return link != nullptr
               ? dynamic_cast<IqxBarSpinEditItemControl *>(QueryItemControl(link->Control()))
               : nullptr;
}

void TqxBarSpinEdit::KeyDown(Word &Key, TShiftState Shift)
{
    // Handlers run by the inherited call may free the item, so the scope is asked before any
    // member is touched.
    TqcObjectLinkScope self(this);
    TqxBarEdit::KeyDown(Key, Shift);
    if (!self.Alive() || (Key != VK_UP && Key != VK_DOWN) || ReadOnly()) {
        return;
    }
    if (IqxBarSpinEditItemControl *control = EditingControl()) {
        const bool up = Key == VK_UP;
        // A held key repeats through the keyboard; a running button repeat keeps the press.
        Key = 0;
        control->SpinKeyDown(up);
    }
}

void TqxBarSpinEdit::KeyUp(Word &Key, TShiftState Shift)
{
    TqcObjectLinkScope self(this);
    TqxBarEdit::KeyUp(Key, Shift);
    // Unlike KeyDown this does not test ReadOnly, so a press begun earlier still ends if the item
    // turned read-only meanwhile.
    if (!self.Alive() || (Key != VK_UP && Key != VK_DOWN)) {
        return;
    }
    if (IqxBarSpinEditItemControl *control = EditingControl()) {
        control->SpinKeyUp();
    }
}

void TqxBarSpinEdit::KeyPress(QChar &Key)
{
    TqcObjectLinkScope self(this);
    TqxBarEdit::KeyPress(Key);
    if (self.Alive() && !Key.isNull() && !FValues.AcceptsChar(Key)) {
        Key = QChar();
    }
}
