#pragma once

// The application's side of forms, kept beside the application object: the main form and the
// form-creation call, the input filter every input message of the program passes before it is
// delivered (the application's message event, hints, shortcuts, dialog keys), the current hint
// with its event and the hint window's timing, and the idle step that modal loops run.
//
// The first form made through CreateForm becomes the main form; closing it ends the program.
// The hint is the long part of the hint of the control under the mouse (or of the menu item
// being chosen); OnHint is told when it changes, at the idle step. A control with ShowHint
// shows the short part in a hint window after the mouse rested HintPause milliseconds on it.
// Before it shows, the control is asked with CM_HINTSHOW and a THintInfo it may change: the
// text, the place, the window class, the rectangle the pointer may move in without the hint
// going (leaving it asks again after HintShortPause while a hint shows), the time the hint
// stays and a time after which the control is asked again; a non-zero answer shows nothing.

#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_types.h"
#include "platform/win/messages.h"

class TControl;
class TCustomForm;
class THintWindow;
struct THintInfo;

/// Sees each input message first; setting Handled uses it up.
using TMessageEvent = TMethod<void(MSG &Msg, bool &Handled)>;

class TApplicationForms
{
public:
    TApplicationForms();
    ~TApplicationForms();
    TApplicationForms(const TApplicationForms &) = delete;
    TApplicationForms &operator=(const TApplicationForms &) = delete;

    /// The main form (the first one made by CreateForm), or null.
    TCustomForm *MainForm() const { return FMainForm; }
    /// Makes a form of class T owned by the application and stores it in Reference (before its
    /// create handler runs, as forms reach each other through these variables).
    template<class T>
    void CreateForm(T *&Reference)
    {
        Reference = new T(Application);
        FormCreated(Reference);
    }
    /// Called by CreateForm: the first form becomes the main form.
    void FormCreated(TCustomForm *Form);
    /// A form is going away.
    void FormDestroyed(TCustomForm *Form);

    // Hints.
    const QString &Hint() const { return FHint; }
    /// Sets the hint; OnHint is told when it changes.
    void SetHint(const QString &Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    Integer HintPause() const { return FHintPause; }
    void SetHintPause(Integer Value) { FHintPause = Value; }
    Integer HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(Integer Value) { FHintShortPause = Value; }
    Integer HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    /// The class of the hint window the control is offered (THintWindow unless set).
    TClass HintWindowClass() const { return FHintWindowClass; }
    void SetHintWindowClass(TClass Value);
    /// The control whose hint is shown or waited for, or null.
    TControl *HintControl() const { return FHintControl; }
    /// The hint window while a hint shows, else null.
    THintWindow *HintWindow() const;
    /// Shows the hint of the control under CursorPos now (when it shows hints).
    void ActivateHint(TPoint CursorPos);
    /// Hides the hint and forgets the control.
    void CancelHint();
    void HideHint();

    /// The idle step: OnIdle, the action lists' update and the hint under the mouse. The main
    /// loop runs it through the application; modal loops run it when their queue is empty.
    void Idle();

    /// Sees every input message before the forms do.
    TMessageEvent OnMessage;
    /// Told of the hint's changes.
    TNotifyEvent OnHint;
    /// Asked with every key before the main form's shortcuts.
    TShortCutEvent OnShortCut;

    /// Installs the input filter and the idle handler (once; forms do it when they are made).
    static void Install();
    /// Frees the hint window and its timer (when the widget application ends).
    void ReleaseHintWindow();

    /// The mouse moved over Control: the hint of a control that shows hints is waited for.
    void MouseMoved(TControl *Control, TPoint ScreenPos);

private:
    void HintTimerFired();
    void UpdateHint();
    void StartHintTimer(UINT_PTR Id, Integer Ms);
    /// Shows the asked text in a window of the asked class.
    void ShowHintWindow(const THintInfo &Info);

    TCustomForm *FMainForm = nullptr;
    QString FHint;
    bool FShowHint = true;
    Integer FHintPause = 500;
    Integer FHintShortPause = 50;
    Integer FHintHidePause = 2500;
    TColor FHintColor;
    TControl *FHintControl = nullptr;
    HWND FTimerWindow = nullptr;
    bool FHintShowing = false;
    bool FWaiting = false;
    THintWindow *FHintWindow = nullptr;
    TClass FHintWindowClass = nullptr;
    /// Where the pointer may move without the shown hint being asked again (screen).
    TRect FHintCursorRect{};
};

TApplicationForms &AppForms();

/// The input filter of forms: the application's message event, hints, shortcuts and dialog
/// keys. True when the message was used up. Modal loops call it for each input message.
bool FormsFilterInput(MSG &Msg);

/// "Short|Long": the part before the bar (the whole text without one).
QString GetShortHint(const QString &Hint);
/// The part after the bar (the whole text without one).
QString GetLongHint(const QString &Hint);
