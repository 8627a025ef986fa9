#pragma once

// A bar fixture whose form is the program's main form: an MDI frame on the screen, with a
// maker of its child forms.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "ui/bars/tests/bar_fixture.h"

class TMDIFrameFixture : public TBarFixture
{
protected:
    TMDIFrameFixture()
    {
        AppForms().FormCreated(Form.get()); // the main form; it forgets it when freed
        Form->SetFormStyle(fsMDIForm);
        Form->SetCaption(QStringLiteral("Frame"));
        Form->SetBounds(20, 20, 560, 400);
        Form->Show();
    }

    /// A child of the frame, not shown yet.
    TForm *MakeChild(const QString &ACaption)
    {
        auto *child = new TForm(Form.get());
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(ACaption);
        child->SetBounds(16, 16, 260, 160);
        return child;
    }
};
