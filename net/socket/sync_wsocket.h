#pragma once

// The socket with a message-pumping wait for a flag, and TWSocket, the socket every user of the
// suite creates.

#include "net/socket/line_wsocket.h"

/// A step that starts an asynchronous operation whose completion sets the wait's flag.
using TSyncNextProc = TMethod<void()>;

class TCustomSyncWSocket : public TCustomLineWSocket
{
    FW_CLASS(TCustomSyncWSocket, TCustomLineWSocket)

public:
    /// Answer of a wait that ran out of time or was ended by the application's termination.
    static constexpr Integer WaitTimedOut = 12001;

    explicit TCustomSyncWSocket(TComponent *AOwner);

    /// Milliseconds a wait may last; 0: no limit.
    Integer Timeout = 0;

    /// Dispatches messages until DoneFlag is set (0), the time limit passes or the application
    /// or the component's loop is ending (12001 both).
    virtual Integer WaitUntilReady(bool &DoneFlag);
    /// Clears the flag, runs the step and waits for the flag.
    virtual Integer Synchronize(const TSyncNextProc &Proc, bool &DoneFlag);
};

class TWSocket : public TCustomSyncWSocket
{
    FW_CLASS(TWSocket, TCustomSyncWSocket)

public:
    explicit TWSocket(TComponent *AOwner);
};
