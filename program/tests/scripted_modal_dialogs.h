#pragma once

// Answers the modal dialogs of a test: each dialog shown is handed to the next queued step, which
// may work its controls and returns the modal result; a dialog without a step is cancelled. The
// dialog shows (its show handler runs, its controls take the focus) while its step runs, and is
// hidden again afterwards, as a modal dialog would be. Installed for its lifetime. A standing
// answer (TModalAnswer) serves the tests that answer every dialog of one class the same way.

#include "program/forms/modal_dialogs.h"

#include <deque>
#include <functional>
#include <vector>

class TScriptedModalDialogs final : public IModalDialogService
{
public:
    using TStep = std::function<TModalResult(TCustomForm &)>;

    TScriptedModalDialogs()
        : FScope(&SetModalDialogs, *this)
    {}

    void Then(TStep Step) { FSteps.push_back(std::move(Step)); }
    /// The captions of the dialogs shown, in order.
    const std::vector<QString> &Shown() const { return FShown; }

    TModalResult Run(TCustomForm &Form) override
    {
        FShown.push_back(Form.Caption());
        Form.Show();
        TModalResult result = mrCancel;
        if (!FSteps.empty()) {
            TStep step = std::move(FSteps.front());
            FSteps.pop_front();
            result = step(Form);
        }
        Form.Hide();
        return result;
    }

private:
    std::deque<TStep> FSteps;
    std::vector<QString> FShown;
    TServiceScope<IModalDialogService> FScope;
};

/// Answers every modal dialog of class TDialog with one routine while it is set; any other
/// dialog, or every dialog while no routine is set, goes to the runner installed before. Installed
/// for its lifetime.
template<class TDialog>
class TModalAnswer final : public IModalDialogService
{
public:
    using TRoutine = std::function<TModalResult(TDialog &)>;

    explicit TModalAnswer(TRoutine ARoutine = {})
        : Routine(std::move(ARoutine))
        , FPrevious(SetModalDialogs(this))
    {}
    ~TModalAnswer() override { SetModalDialogs(FPrevious); }
    TModalAnswer(const TModalAnswer &) = delete;
    TModalAnswer &operator=(const TModalAnswer &) = delete;

    TRoutine Routine;

    TModalResult Run(TCustomForm &Form) override
    {
        auto *dialog = dynamic_cast<TDialog *>(&Form);
        return Routine && dialog != nullptr ? Routine(*dialog) : FPrevious->Run(Form);
    }
    /// Hands a dialog to the runner installed before (the real modal run unless another test
    /// runner was): for a routine that lets the dialog run for real after preparing it.
    TModalResult RunAsBefore(TCustomForm &Form) { return FPrevious->Run(Form); }

private:
    IModalDialogService *FPrevious;
};
