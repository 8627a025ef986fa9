#pragma once

// Answers the modal dialogs of a test: each dialog shown is handed to the next queued step, which
// may work its controls and returns the modal result; a dialog without a step is cancelled. The
// dialog's show handler runs first, as it does on the screen. Installed for its lifetime.

#include "audio_io/documents/dialog_controls.h"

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
        if (Form.OnShow) {
            Form.OnShow(&Form);
        }
        if (FSteps.empty()) {
            return mrCancel;
        }
        TStep step = std::move(FSteps.front());
        FSteps.pop_front();
        return step(Form);
    }

private:
    std::deque<TStep> FSteps;
    std::vector<QString> FShown;
    TServiceScope<IModalDialogService> FScope;
};
