#pragma once

// What the main window's progress display shows on: the long-lived progress window. Declared
// here, beside the form that implements it, so the windows depend on nothing of the main window.

#include "platform/win/types.h"

class TCustomForm;

/// The progress window as the progress display drives it.
class IProgressWindow
{
public:
    virtual ~IProgressWindow() = default;
    /// Shows the window centred over Owner.
    virtual void ShowOver(TCustomForm &Owner) = 0;
    virtual void SetPercent(Integer Percent) = 0;
    virtual void HideWindow() = 0;
};
