#include "app/start/program_forms.h"

#include "app/main_form/main_form.h"
#include "app/main_form/marker_windows.h"
#include "app/main_form/progress_display.h"
#include "app/main_form/tool_windows.h"
#include "app/windows/progress_form.h"
#include "platform/fw/forms/app_forms.h"

namespace {

void MakeMarkerLists()
{
    if (MainForm != nullptr) {
        MainForm->Concern<TMarkerWindows>();
    }
}

} // namespace

std::vector<TFormCreationStep> ProgramFormSteps()
{
    return {
        {QStringLiteral("MainForm"), [] { AppForms().CreateForm(MainForm); }},
        {QStringLiteral("FormProgress"),
         [] {
             AppForms().CreateForm(FormProgress);
             if (MainForm != nullptr) {
                 MainForm->Progress().SetWindow(FormProgress);
             }
         }},
        {QStringLiteral("FreAnalysisForm"),
         [] {
             if (MainForm != nullptr) {
                 MainForm->Concern<TToolWindows>();
             }
         }},
        // The two lists are made together, the bookmark list first, by the main window's marker
        // concern, which keeps them for the window's life; the second step finds them made.
        {QStringLiteral("BookmarkForm"), &MakeMarkerLists},
        {QStringLiteral("RegionForm"), &MakeMarkerLists},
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
