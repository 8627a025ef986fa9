#pragma once

// Answers the modal dialogs of a test: each dialog shown is handed to the next queued step, which
// may work its controls and returns the modal result; a dialog without a step is cancelled. The
// dialog shows (its show handler runs, its controls take the focus) while its step runs, and is
// hidden again afterwards, as a modal dialog would be. Installed for its lifetime.

#include "program/forms/dialog_controls.h"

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
