#include "ui/bars/model/spin_edit.h"

#include "ui/common/core/object_links.h"

TqxBarSpinEdit::TqxBarSpinEdit(TComponent *AOwner)
    : TqxBarEdit(AOwner)
{
    FValues.OnButtonClick = [this](TqxBarSpinEditButton AButton) {
        if (OnButtonClick) {
            OnButtonClick(this, AButton);
        }
    };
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

void TqxBarSpinEdit::KeyPress(QChar &Key)
{
    TqcObjectLinkScope self(this);
    TqxBarEdit::KeyPress(Key);
    if (self.Alive() && !Key.isNull() && !FValues.AcceptsChar(Key)) {
        Key = QChar();
    }
}
