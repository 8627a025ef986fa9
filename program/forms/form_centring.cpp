/*
 * Centres a form over its owner's bounds, and leaves it alone without an owner.
 */
#include "program/forms/form_centring.h"

#include "platform/fw/forms/centring.h"
#include "platform/fw/forms/forms.h"

void CentreOn(TCustomForm &Form, const TCustomForm *Owner)
{
    if (Owner != nullptr) {
        CentreFormIn(Form, Owner->BoundsRect());
    }
}
