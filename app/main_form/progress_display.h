#pragma once

// The progress of the editor's long operations: the first block event of an operation shows the
// progress window centred on the main window and disables the main window; every block event
// moves the bar and lets waiting messages through; the end event hides the window again and
// enables the main window. Effect previews and other concerns drive it the same way.

#include "app/windows/progress_window.h"
#include "platform/win/types.h"
#include "vendor_audio/audio_types.h"

class TMainForm;

class TProgressDisplay
{
public:
    explicit TProgressDisplay(TMainForm &Form);

    /// The window the display drives (null: none, the events only disable the main window).
    void SetWindow(IProgressWindow *Window) { FWindow = Window; }
    IProgressWindow *Window() const { return FWindow; }

    void BlockOperation(Smallint Percent);
    void EndOperation();
    /// An operation runs (between its first block event and its end event).
    bool Running() const { return FRunning; }

private:
    TMainForm &FForm;
    IProgressWindow *FWindow = nullptr;
    bool FRunning = false;
};
