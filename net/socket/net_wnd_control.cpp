#include "net/socket/net_wnd_control.h"

#include "net/socket/net_timer.h"
#include "net/socket/net_wnd_handler.h"
#include "platform/fw/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/wait.h"
#include "platform/win/window_core.h"

TNetWndControl::TNetWndControl(TComponent *AOwner)
    : TComponent(AOwner)
{}

TNetWndControl::~TNetWndControl()
{
    ReleaseWindowOnce();
}

void TNetWndControl::ReleaseWindowOnce()
{
    if (FWindowReleased) {
        return;
    }
    DeallocateWindow();
    FWindowReleased = true;
}

HWND TNetWndControl::Handle()
{
    if (FHandle == nullptr) {
        AllocateWindow();
    }
    return FHandle;
}

void TNetWndControl::AllocateWindow()
{
    if (FHandle != nullptr) {
        return;
    }
    FThreadID = GetCurrentThreadId();
    TNetWndHandlerPool &pool = NetWndHandlerPool();
    std::lock_guard lock(pool.Mutex());
    if (FWndHandler == nullptr) {
        FWndHandler = pool.GetWndHandler(MessageCount(), FThreadID);
    }
    FWndHandler->CreateWindow();
    FHandle = FWndHandler->Handle();
    AllocateMessages();
    FWindowReleased = false;
}

void TNetWndControl::DeallocateWindow()
{
    if (FHandle == nullptr) {
        return;
    }
    TNetWndHandlerPool &pool = NetWndHandlerPool();
    std::lock_guard lock(pool.Mutex());
    FreeMessages();
    if (FWndHandler != nullptr && FWndHandler->MsgCount() == 0) {
        pool.FreeWndHandler(FWndHandler);
    }
    FHandle = nullptr;
    FWndHandler = nullptr;
    FThreadID = 0;
}

Integer TNetWndControl::MessageCount()
{
    return 1;
}

UINT TNetWndControl::AllocateMsg()
{
    return FWndHandler->AllocateMessage(this);
}

void TNetWndControl::FreeMsg(UINT &Msg)
{
    if (FWndHandler != nullptr) {
        FWndHandler->FreeMessage(Msg);
    }
}

void TNetWndControl::AllocateMessages()
{
    FMsgRelease = AllocateMsg();
}

void TNetWndControl::FreeMessages()
{
    FreeMsg(FMsgRelease);
}

void TNetWndControl::Release()
{
    PostMessage(Handle(), FMsgRelease, 0, 0);
}

void TNetWndControl::WndProc(TMessage &MsgRec)
{
    try {
        if (MsgRec.Msg == FMsgRelease && FMsgRelease != 0) {
            WMRelease(MsgRec); // frees this component: nothing may follow
        } else if (MsgRec.Msg == WM_TIMER) {
            WMTimer(MsgRec);
        } else {
            MsgRec.Result = DefWindowProc(FHandle, MsgRec.Msg, MsgRec.WParam, MsgRec.LParam);
        }
    } catch (...) {
        HandleBackgroundException(std::current_exception());
    }
}

void TNetWndControl::WMTimer(TMessage &MsgRec)
{
    if (TNetTimer *timer = FindNetTimer(MsgRec.WParam)) {
        timer->Timer();
    }
}

void TNetWndControl::WMRelease(TMessage &)
{
    Free();
}

void TNetWndControl::HandleBackgroundException(std::exception_ptr E)
{
    try {
        std::rethrow_exception(E);
    } catch (Exception &e) {
        HandleBackgroundException(e);
    } catch (const std::exception &e) {
        Exception standIn(QString::fromUtf8(e.what()));
        HandleBackgroundException(standIn);
    } catch (...) {
        Exception standIn(QStringLiteral("Unknown exception"));
        HandleBackgroundException(standIn);
    }
}

void TNetWndControl::HandleBackgroundException(Exception &E)
{
    bool canClose = true;
    if (OnBgException.Assigned()) {
        try {
            TriggerBgException(E, canClose);
        } catch (...) { // NOLINT(bugprone-empty-catch): a failing handler changes nothing
        }
    }
    if (canClose) {
        try {
            AbortComponent();
        } catch (...) { // NOLINT(bugprone-empty-catch): the component is being given up
        }
    }
}

void TNetWndControl::TriggerBgException(Exception &E, bool &CanClose)
{
    if (OnBgException.Assigned()) {
        OnBgException(this, E, CanClose);
    }
}

void TNetWndControl::ThreadAttach()
{
    if (FHandle != nullptr) {
        throw ENetException(QStringLiteral("Cannot attach when not detached"));
    }
    AllocateWindow();
}

void TNetWndControl::ThreadDetach()
{
    if (GetCurrentThreadId() != FThreadID) {
        throw ENetException(QStringLiteral("Cannot detach from another thread"));
    }
    DeallocateWindow();
}

void TNetWndControl::MessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    FTerminated = true;
}

bool TNetWndControl::ProcessMessage()
{
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    if (msg.message == WM_QUIT) {
        FTerminated = true;
    } else {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void TNetWndControl::ProcessMessages()
{
    // Network notifications become messages only when the thread's event loop has seen its
    // sockets, so the events that wait are served first; then the queue is emptied.
    ServePendingEvents();
    while (ProcessMessage()) {
    }
}

void TNetWndControl::MessagePump()
{
    if (FMultiThreaded) {
        ProcessMessages();
    } else {
        Application->ProcessMessages();
    }
}
