#include "app/start/program_forms.h"

std::vector<TFormCreationStep> ProgramFormSteps()
{
    // The makers join as the windows are built.
    return {
        {QStringLiteral("MainForm"), {}},
        {QStringLiteral("FormProgress"), {}},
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
