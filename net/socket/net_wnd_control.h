#pragma once

// The base of every component of the internet suite that is told of asynchronous events: a
// hidden window on the component's thread, shared with other components of that thread, and a
// few private message numbers on it. The platform posts network and lookup notifications to
// those numbers, components post continuations to themselves, and TNetTimer ticks arrive there.
//
// The private numbers are reserved in AllocateMessages and given back in FreeMessages, both
// extended by descendants. A descendant that reserves numbers of its own must call
// ReleaseWindowOnce in its destructor, so that its FreeMessages still runs while the object is
// whole; the base's destructor then finds the window released.

#include "platform/fw/base_exception.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/messages.h"

#include <exception>

/// The suite's basic error class.
class ENetException : public Exception
{
public:
    using Exception::Exception;
};

/// Told of an exception that escaped a message handler; leaving CanClose true aborts the
/// component.
using TBgExceptionEvent = TMethod<void(TObject *Sender, Exception &E, bool &CanClose)>;

class TNetWndHandler;

class TNetWndControl : public TComponent
{
    FW_CLASS(TNetWndControl, TComponent)

public:
    explicit TNetWndControl(TComponent *AOwner);
    ~TNetWndControl() override;

    /// The hidden window; allocated on first use.
    HWND Handle();
    /// The thread that allocated the window; 0 while there is none.
    DWORD ThreadID() const { return FThreadID; }
    /// Set when a message loop of the component saw the quit message.
    bool Terminated() const { return FTerminated; }
    bool MultiThreaded() const { return FMultiThreaded; }
    void SetMultiThreaded(bool Value) { FMultiThreaded = Value; }

    /// Frees the component once the message loop gets back to its window: the way to free it
    /// from inside one of its own event handlers.
    virtual void Release();
    /// Gives the component a window on the calling thread (after ThreadDetach elsewhere).
    virtual void ThreadAttach();
    /// Releases the window; only on the thread that allocated it.
    virtual void ThreadDetach();
    /// Gets and dispatches the calling thread's messages until the quit message.
    virtual void MessageLoop();
    /// Dispatches one waiting message of the calling thread; false when none waited.
    virtual bool ProcessMessage();
    virtual void ProcessMessages();
    /// Serves the messages that wait: the component's thread only when multi-threaded, else the
    /// application's own processing.
    virtual void MessagePump();

    /// The window procedure of the component's messages.
    virtual void WndProc(TMessage &MsgRec);

    TBgExceptionEvent OnBgException;

protected:
    void ReleaseWindowOnce();
    virtual void WMTimer(TMessage &MsgRec);
    virtual void HandleBackgroundException(Exception &E);
    virtual void TriggerBgException(Exception &E, bool &CanClose);
    virtual void WMRelease(TMessage &MsgRec);
    virtual void AllocateWindow();
    virtual void DeallocateWindow();
    /// How many message numbers the component needs (the release message: 1).
    virtual Integer MessageCount();
    virtual void AllocateMessages();
    virtual void FreeMessages();
    virtual void AbortComponent() {}

    /// Reserves one more message number for this component.
    UINT AllocateMsg();
    /// Gives a number back and clears it (0 does nothing).
    void FreeMsg(UINT &Msg);
    /// Passes an exception caught while handling a message to HandleBackgroundException.
    void HandleBackgroundException(std::exception_ptr E);

    TNetWndHandler *WndHandler() const { return FWndHandler; }
    /// The window in use, without allocating one.
    HWND WindowHandle() const { return FHandle; }

private:
    HWND FHandle = nullptr;
    DWORD FThreadID = 0;
    bool FTerminated = false;
    bool FMultiThreaded = false;
    TNetWndHandler *FWndHandler = nullptr; // pooled, not owned
    UINT FMsgRelease = 0;
    bool FWindowReleased = false;
};
