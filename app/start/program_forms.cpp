#include "app/start/program_forms.h"

#include "app/main_form/main_form.h"
#include "app/main_form/progress_display.h"
#include "app/windows/progress_form.h"
#include "platform/fw/forms/app_forms.h"

std::vector<TFormCreationStep> ProgramFormSteps()
{
    // The makers join as the windows are built.
    return {
        {QStringLiteral("MainForm"), [] { AppForms().CreateForm(MainForm); }},
        {QStringLiteral("FormProgress"),
         [] {
             AppForms().CreateForm(FormProgress);
             if (MainForm != nullptr) {
                 MainForm->Progress().SetWindow(FormProgress);
             }
         }},
        {QStringLiteral("FreAnalysisForm"), {}},
        {QStringLiteral("BookmarkForm"), {}},
        {QStringLiteral("RegionForm"), {}},
    };
}

Integer CreateProgramForms(const std::vector<TFormCreationStep> &Steps)
{
    Integer created = 0;
    for (const TFormCreationStep &step : Steps) {
        if (step.Create) {
            step.Create();
            ++created;
        }
    }
    return created;
}
