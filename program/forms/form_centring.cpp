#include "program/forms/form_centring.h"

#include "platform/fw/forms/forms.h"

void CentreOn(TCustomForm &Form, const TCustomForm *Owner)
{
    if (Owner == nullptr) {
        return;
    }
    Form.SetBounds(Owner->Left() + (Owner->Width() - Form.Width()) / 2,
                   Owner->Top() + (Owner->Height() - Form.Height()) / 2,
                   Form.Width(),
                   Form.Height());
}
