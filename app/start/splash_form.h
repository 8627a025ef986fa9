#pragma once

// The splash window: a borderless, always-on-top layered window that fades the splash picture
// in before anything else of the program is created. It can be dragged by any point of the
// picture and closes itself one second after the fade or at a key press; a closed splash
// window frees itself.

#include "app/start/splash_fade.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/messages.h"

#include <QString>

#include <memory>

class TFormSplash : public TComponent
{
    FW_CLASS(TFormSplash, TComponent)

public:
    /// The splash timer's interval: the platform timer's default of one second.
    static constexpr UINT SplashInterval = 1000;

    explicit TFormSplash(TComponent *AOwner);
    ~TFormSplash() override;

    /// Loads the picture, sizes and centres the window, shows it and runs the whole fade-in;
    /// returns when the picture is fully opaque, with the splash timer running. A picture that
    /// cannot be read raises its error (the window stays hidden).
    void ShowSplash();
    /// Closes the window, which frees the form.
    void Close();

    /// The window (made when first asked for).
    HWND Handle();
    bool TimerEnabled() const { return FTimerEnabled; }

    /// The picture ("splash.png" beside the executable unless set).
    QString ImageFileName;
    /// The sleep between tick checks of the fade.
    TTickWait::TSleep Sleep = &TTickWait::SystemSleep;
    /// Told when the window closes, just before the form frees itself.
    TNotifyEvent OnClose;

private:
    void CreateHandle();
    void WndProc(TMessage &Message);
    void TimerSplashTimer();
    void FormKeyPress();
    void WMNCHitTest(TMessage &Message);

    HWND FHandle = nullptr;
    bool FTimerEnabled = false;
    bool FClosing = false;
    /// The form as its window procedure reaches it. The procedure outlives the form while the
    /// message that closed the window is still being delivered; the form is null by then.
    struct TLink
    {
        TFormSplash *Form = nullptr;
        HWND Handle = nullptr;
    };
    std::shared_ptr<TLink> FLink;
};
