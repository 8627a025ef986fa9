#include "net/socket/sync_wsocket.h"

#include "platform/fw/application.h"
#include "platform/win/wait.h"

TCustomSyncWSocket::TCustomSyncWSocket(TComponent *AOwner)
    : TCustomLineWSocket(AOwner)
{}

Integer TCustomSyncWSocket::WaitUntilReady(bool &DoneFlag)
{
    // The end of the application or of the component's loop ends the wait too.
    WaitUntil(
        [&] {
            return DoneFlag || (Application != nullptr && Application->Terminated())
                   || Terminated();
        },
        Timeout > 0 ? Timeout : -1);
    return DoneFlag ? 0 : WaitTimedOut;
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
