#pragma once

// The program's start once its title is set and the application initialised: the splash window
// fades in before anything else is created, then the program's windows are created in their
// order, then the message loop runs until the program ends. While none of the windows exists,
// the program ends when the splash window closes, so that it never waits with nothing on the
// screen. When the loop ends, the program's windows are freed while the libraries they use still
// live, so that each window's end runs (the main window writes its toolbar layout as its
// window goes).

#include "app/start/program_forms.h"
#include "app/start/splash_fade.h"

#include <QString>

#include <vector>

class TFormSplash;
class TObject;

class TProgramStart
{
public:
    TProgramStart();
    ~TProgramStart();
    TProgramStart(const TProgramStart &) = delete;
    TProgramStart &operator=(const TProgramStart &) = delete;

    /// The splash picture ("splash.png" beside the executable).
    QString SplashFile;
    /// The windows to create after the splash (ProgramFormSteps).
    std::vector<TFormCreationStep> Forms;
    /// The sleep between tick checks of the fade.
    TTickWait::TSleep Sleep = &TTickWait::SystemSleep;

    /// Shows the splash (owned by the application; it frees itself when it closes), then
    /// creates the windows. A splash picture that cannot be shown raises its error before any
    /// window is created.
    void Start();
    /// The application's message loop, then the program's windows are freed.
    void Run();

    /// The splash window while it is open, else null.
    TFormSplash *Splash() const { return FSplash; }
    /// How many windows Start created.
    Integer CreatedForms() const { return FCreated; }

private:
    void SplashClosed(TObject *Sender);

    TFormSplash *FSplash = nullptr;
    Integer FCreated = 0;
    bool FCreating = false;
};

/// Frees the forms the application owns, last made first.
void FreeApplicationForms();

/// Start and Run for the executable: a failed start is reported with the application's error
/// box and ends the program. Returns the process's exit code.
int RunProgram(TProgramStart &Start);
