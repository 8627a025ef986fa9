#pragma once

// A list helper of the Customize dialog's design-mode lists whose steps are the dialog's own
// handlers: the All commands, groups and group members lists.

#include "ui/bars/customize/customization_form.h"

#include <functional>

class TqxBarDialogListHelper final : public TqxBarCustomizationFormListBoxHelper
{
public:
    using TqxBarCustomizationFormListBoxHelper::TqxBarCustomizationFormListBoxHelper;

    void Fill() override
    {
        if (OnFill) {
            OnFill();
        }
    }
    void RewriteRow(TObject *AObject, Integer ARow) override
    {
        if (OnRewriteRow) {
            OnRewriteRow(AObject, ARow);
        } else {
            TqxBarCustomizationFormListBoxHelper::RewriteRow(AObject, ARow);
        }
    }
    void UpdateEvents() override
    {
        if (OnUpdateEvents) {
            OnUpdateEvents();
        }
    }
    bool SynchronizeSelection() override
    {
        if (!OnSynchronizeSelection) {
            return false;
        }
        OnSynchronizeSelection();
        return true;
    }

    std::function<void()> OnFill;
    std::function<void(TObject *, Integer)> OnRewriteRow;
    std::function<void()> OnUpdateEvents;
    std::function<void()> OnSynchronizeSelection;
};
