#pragma once

// The application object: the connection to the windowing system, the program's title and
// executable, its message loop, the handling of exceptions no handler caught, the idle
// notification and the application's message boxes.
//
// The message loop is ours, over Qt's event loop: HandleMessage takes one queued message and
// dispatches it, or, when none is queued, runs the idle step (OnIdle and the idle handlers)
// and then serves one batch of Qt's events (input, timers, sockets, posted messages). Run
// repeats that until WM_QUIT is taken (Terminate posts it).

#include "platform/fw/base_exception.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/messages.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class TIcon;

/// Told of an exception that reached the application (OnException).
using TExceptionEvent = TMethod<void(TObject *Sender, Exception &E)>;
/// Told when the queue has run empty; setting Done to false asks to be called again at once
/// instead of waiting for events.
using TIdleEvent = TMethod<void(TObject *Sender, bool &Done)>;

/// The program's connection to the windowing system (the widget application that windows,
/// painting, input and the message loop need), made by TApplication::Initialize and closed when
/// this is destroyed. main() keeps it until it returns, so that every window, timer and picture
/// of the program is gone before the connection closes.
class TApplicationInstance
{
public:
    ~TApplicationInstance();
    TApplicationInstance(const TApplicationInstance &) = delete;
    TApplicationInstance &operator=(const TApplicationInstance &) = delete;

private:
    friend class TApplication;
    TApplicationInstance(int &Argc, char **Argv);

    std::unique_ptr<QApplication> FInstance;
};

class TApplication : public TComponent
{
    FW_CLASS(TApplication, TComponent)

public:
    explicit TApplication(TComponent *AOwner);
    ~TApplication() override;

    /// The title shown in message-box captions; the executable's name without extension until
    /// one is set.
    QString Title() const;
    void SetTitle(const QString &Value) { FTitle = Value; }

    /// The executable's full path.
    QString ExeName() const;

    /// The program's icon: every form without an icon of its own gives it to its window, and
    /// every other top-level window (the toolkit's dialogs included) shows it on the desktop.
    /// Empty until the program sets it, the desktop's default application icon standing in
    /// meanwhile; the program sets it before it makes its windows.
    TIcon *Icon() const { return FIcon.get(); }
    void SetIcon(TIcon *Value);

    /// Connects the program to the windowing system from its command line (Argc and Argv must
    /// outlive the result, which closes the connection again). Raises an error when the
    /// process is already connected.
    [[nodiscard]] TApplicationInstance Initialize(int &Argc, char **Argv);

    /// Dispatches every message and event that is waiting, without waiting for more. A quit
    /// request taken meanwhile sets Terminated.
    void ProcessMessages();
    /// One step of the message loop (see the file comment).
    void HandleMessage();
    /// The message loop: HandleMessage until Terminated; exceptions go to HandleException.
    void Run();
    /// Asks the message loop to end (posts WM_QUIT).
    void Terminate();
    /// True once the loop has taken the quit request.
    bool Terminated() const { return FTerminated; }
    bool Running() const { return FRunning; }

    /// Reports the exception being handled (call it inside a catch block): OnException when
    /// assigned, else an error box with its text and the title as caption. EAbort is silent.
    void HandleException(TObject *Sender);
    /// The same for an exception captured earlier.
    void HandleException(TObject *Sender, std::exception_ptr E);
    /// The error box: the message (with a full stop added unless it ends in one or in a
    /// character sorting before it), the title as caption, OK and the error icon.
    void ShowException(const Exception &E);

    /// Whether hints show the shortcut of what they describe even where the hint's own owner
    /// leaves shortcuts out. Off until the program turns it on.
    bool HintShortCuts() const { return FHintShortCuts; }
    void SetHintShortCuts(bool Value) { FHintShortCuts = Value; }

    /// Whether the program follows a change of the desktop's regional settings with its date,
    /// time and number formats. On until the program turns it off.
    bool UpdateFormatSettings() const { return FUpdateFormatSettings; }
    void SetUpdateFormatSettings(bool Value) { FUpdateFormatSettings = Value; }

    /// A message box of the application.
    Integer MessageBox(const QString &Text, const QString &Caption, UINT Flags = MB_OK);

    /// Adds a handler run at every idle step after OnIdle (when OnIdle leaves Done set), in the
    /// order added; the key removes it again.
    void AddIdleHandler(const void *Key, std::function<void()> Handler);
    void RemoveIdleHandler(const void *Key);

    TExceptionEvent OnException;
    TIdleEvent OnIdle;

private:
    /// Takes and dispatches one queued message; false when none was queued.
    bool ProcessMessage();
    void Idle();
    void IconChanged(TObject *Sender);

    QString FTitle;
    bool FHintShortCuts = false;
    bool FUpdateFormatSettings = true;
    std::unique_ptr<TIcon> FIcon;
    bool FTerminated = false;
    bool FRunning = false;
    std::vector<std::pair<const void *, std::function<void()>>> FIdleHandlers;
};

/// The program's application object; it exists for the whole run.
extern TApplication *Application;
