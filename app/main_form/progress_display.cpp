#include "app/main_form/progress_display.h"

#include "app/main_form/main_form.h"
#include "platform/fw/application.h"

TProgressDisplay::TProgressDisplay(TMainForm &Form)
    : FForm(Form)
{}

void TProgressDisplay::BlockOperation(Smallint Percent)
{
    if (!FRunning) {
        FRunning = true;
        if (FWindow != nullptr) {
            FWindow->ShowOver(FForm);
        }
        FForm.SetEnabled(false);
    }
    if (FWindow != nullptr) {
        FWindow->SetPercent(Percent);
    }
    Application->ProcessMessages();
}

void TProgressDisplay::EndOperation()
{
    if (!FRunning) {
        return;
    }
    FRunning = false;
    // The window is enabled before the progress window goes, so that the activation the
    // progress window hands back on hiding reaches it and keys go to it again.
    FForm.SetEnabled(true);
    if (FWindow != nullptr) {
        FWindow->HideWindow();
    }
}
