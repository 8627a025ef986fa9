#pragma once

// The main window's application-wide hooks. The message hook sees every input message before it
// is delivered: of those addressed to the waveform's window, a right press is swallowed, a right
// release pops up the window's popup menu at the cursor instead, and a left double click is
// swallowed, so the waveform never sees them. It stays cheap: one window comparison and up to
// three message tests. The hint hook shows the application's hint in the upper status bar.

#include "platform/win/messages.h"

class TMainForm;
class TObject;

class TMainFormHooks
{
public:
    /// Installs both hooks on the application.
    explicit TMainFormHooks(TMainForm &Form);
    /// Removes them.
    ~TMainFormHooks();
    TMainFormHooks(const TMainFormHooks &) = delete;
    TMainFormHooks &operator=(const TMainFormHooks &) = delete;

    void AppMessageHook(MSG &Msg, bool &Handled);
    void AppHintHook(TObject *Sender);

private:
    TMainForm &FForm;
};
