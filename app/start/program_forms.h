#pragma once

// The program's long-lived windows, created once the splash has faded in, in a fixed order: the
// main window first (the first window created this way becomes the application's main window),
// then the progress window, the frequency analysis window and the bookmark and region lists.
// Each step creates its window and assigns the global variable the rest of the program reaches
// it through (the analysis window and the two lists are kept by the main window's concerns, which
// the steps make). A step without a maker is passed over.

#include "platform/win/types.h"

#include <QString>

#include <functional>
#include <vector>

struct TFormCreationStep
{
    /// The global variable the window is assigned to.
    QString Name;
    /// Creates the window and assigns the variable; empty while the window does not exist yet.
    std::function<void()> Create;
};

/// The five steps in their order: MainForm, FormProgress, FreAnalysisForm, BookmarkForm,
/// RegionForm.
std::vector<TFormCreationStep> ProgramFormSteps();

/// Runs the steps that have a maker, in order; returns how many windows were created.
Integer CreateProgramForms(const std::vector<TFormCreationStep> &Steps);
