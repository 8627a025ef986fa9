#pragma once

// The main window's long-lived frequency-analysis window: created at start, hidden until the
// analysis command shows it, fed from the document while it shows.

#include "app/main_form/form_concern.h"

class TFreAnalysisForm;

class TToolWindows : public TFormConcern
{
public:
    /// Creates the analysis window (owned by the main window) and wires its feed.
    explicit TToolWindows(TMainForm &Form);

    TFreAnalysisForm &Analysis() { return *FAnalysis; }

private:
    TMainForm &FForm;
    TFreAnalysisForm *FAnalysis = nullptr; // owned by the main window
};
