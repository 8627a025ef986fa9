#include "app/start/program_start.h"

#include "app/start/paint_times.h"
#include "app/start/splash_form.h"
#include "app/start/splash_image.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/scope_guards.h"

TProgramStart::TProgramStart()
    : SplashFile(SplashFileName())
    , Forms(ProgramFormSteps())
{}

TProgramStart::~TProgramStart()
{
    if (FSplash != nullptr) {
        FSplash->OnClose = nullptr;
    }
}

void TProgramStart::Start()
{
    FCreated = 0;
    FCreating = false;
    auto *splash = new TFormSplash(Application);
    FSplash = splash;
    splash->ImageFileName = SplashFile;
    splash->Sleep = Sleep;
    splash->OnClose = TNotifyEvent(this, &TProgramStart::SplashClosed);
    {
        const TFailureScope abandon([this, splash] {
            splash->OnClose = nullptr;
            FSplash = nullptr;
            splash->Free();
        });
        NotePaintTime("splash-fading");
        splash->ShowSplash();
        NotePaintTime("splash-faded");
    }
    FCreating = true;
    FCreated = CreateProgramForms(Forms);
    FCreating = false;
    NotePaintTime("windows-created");
    if (FSplash == nullptr) {
        SplashClosed(nullptr); // it closed while the windows were being created
    }
}

void TProgramStart::SplashClosed(TObject *)
{
    NotePaintTime("splash-closed");
    FSplash = nullptr;
    if (!FCreating && FCreated == 0) {
        // Nothing else of the program is on the screen.
        Application->Terminate();
    }
}

void TProgramStart::Run()
{
    // The main window shows when the loop starts, as the application's main form does.
    if (TCustomForm *main = AppForms().MainForm()) {
        WatchPaintTimes(*main);
        main->Show();
    }
    Application->Run();
    FreeApplicationForms();
}

void FreeApplicationForms()
{
    for (Integer i = Application->ComponentCount() - 1; i >= 0; --i) {
        if (i >= Application->ComponentCount()) {
            continue; // a form freed others it owned or knew
        }
        if (auto *form = dynamic_cast<TCustomForm *>(Application->Components(i))) {
            form->Free();
        }
    }
}

int RunProgram(TProgramStart &Start)
{
    try {
        Start.Start();
    } catch (...) {
        Application->HandleException(nullptr);
        return 1;
    }
    Start.Run();
    return 0;
}
