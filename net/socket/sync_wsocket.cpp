#include "net/socket/sync_wsocket.h"

#include "platform/fw/application.h"
#include "platform/win/clock.h"

#include <thread>

TCustomSyncWSocket::TCustomSyncWSocket(TComponent *AOwner)
    : TCustomLineWSocket(AOwner)
{}

Integer TCustomSyncWSocket::WaitUntilReady(bool &DoneFlag)
{
    const Int64 stop = static_cast<Int64>(GetTickCount64()) + Timeout;
    while (!DoneFlag) {
        if (Timeout > 0 && static_cast<Int64>(GetTickCount64()) > stop) {
            return WaitTimedOut;
        }
        if ((Application != nullptr && Application->Terminated()) || Terminated()) {
            return WaitTimedOut;
        }
        MessagePump();
        std::this_thread::yield();
    }
    return 0;
}

Integer TCustomSyncWSocket::Synchronize(const TSyncNextProc &Proc, bool &DoneFlag)
{
    DoneFlag = false;
    if (Proc.Assigned()) {
        Proc();
    }
    return WaitUntilReady(DoneFlag);
}

TWSocket::TWSocket(TComponent *AOwner)
    : TCustomSyncWSocket(AOwner)
{}
