#include "net/socket/net_wnd_handler.h"

#include "net/socket/net_timer.h"
#include "net/socket/net_wnd_control.h"
#include "platform/win/window_core.h"

#include <algorithm>

namespace {

// The hidden-window class: registered with the first window of the program and unregistered
// with the last. Windows of the platform need no class, so only the bookkeeping remains.
struct TWindowClassState
{
    std::mutex Lock;
    bool Registered = false;
    Integer WindowCount = 0;
};

TWindowClassState &WindowClass()
{
    static auto *state = new TWindowClassState; // never freed: windows may go during exit
    return *state;
}

// The first message number of new handlers: above the platform's first private message, and
// never advanced, so every handler's range starts at 1025.
UINT g_msgLowFirst = 0;

void HiddenWindowProc(TNetWndHandler *Handler, TMessage &MsgRec)
{
    if (Handler == nullptr) {
        MsgRec.Result = 0;
        return;
    }
    Handler->WndProc(MsgRec);
}

} // namespace

TNetWndHandler::TNetWndHandler(TNetWndHandlerList *AOwnerList, UINT AMsgLow)
    : FMsgLow(AMsgLow)
    , FOwnerList(AOwnerList)
{}

TNetWndHandler::~TNetWndHandler()
{
    DestroyWindow();
}

UINT TNetWndHandler::AllocateMessage(TNetWndControl *Obj)
{
    if (FMsgLow < WM_USER) {
        throw ENetException(QStringLiteral("MsgLow not defined"));
    }
    if (FMsgCount >= MaxMessages) {
        throw ENetException(QStringLiteral("No more free message"));
    }
    Integer i = 0;
    while (FMsgMap[i] != nullptr) {
        ++i;
    }
    FMsgMap[i] = Obj;
    ++FMsgCount;
    CreateWindow();
    return FMsgLow + static_cast<UINT>(i);
}

void TNetWndHandler::FreeMessage(UINT &Msg)
{
    if (Msg == 0) {
        return;
    }
    if (FMsgLow < WM_USER) {
        throw ENetException(QStringLiteral("MsgLow not defined"));
    }
    if (Msg < FMsgLow || Msg >= FMsgLow + MaxMessages) {
        throw ENetException(QStringLiteral("Msg value out of bound"));
    }
    const UINT i = Msg - FMsgLow;
    if (FMsgMap[i] == nullptr) {
        throw ENetException(QStringLiteral("Msg not registered"));
    }
    FMsgMap[i] = nullptr;
    --FMsgCount;
    Msg = 0;
    if (FMsgCount == 0) {
        DestroyWindow();
    }
}

void TNetWndHandler::CreateWindow()
{
    if (FHandle != nullptr) {
        return;
    }
    TWindowClassState &windowClass = WindowClass();
    std::lock_guard lock(windowClass.Lock);
    windowClass.Registered = true;
    FHandle = AllocateHWnd([this](TMessage &m) { HiddenWindowProc(this, m); });
    ++windowClass.WindowCount;
}

void TNetWndHandler::DestroyWindow()
{
    if (FHandle == nullptr) {
        return;
    }
    std::fill(std::begin(FMsgMap), std::end(FMsgMap), nullptr);
    // The method is detached first, so the window routes nothing more to this handler.
    DeallocateHWnd(FHandle);
    FHandle = nullptr;
    TWindowClassState &windowClass = WindowClass();
    std::lock_guard lock(windowClass.Lock);
    if (--windowClass.WindowCount == 0) {
        windowClass.Registered = false;
    }
}

void TNetWndHandler::WndProc(TMessage &MsgRec)
{
    try {
        if (MsgRec.Msg >= FMsgLow && MsgRec.Msg < FMsgLow + MaxMessages) {
            if (TNetWndControl *obj = FMsgMap[MsgRec.Msg - FMsgLow]) {
                obj->WndProc(MsgRec); // may free the component, this handler and its window
                return;
            }
        } else if (MsgRec.Msg == WM_TIMER) {
            if (TNetWndControl *owner = NetTimerOwner(MsgRec.WParam)) {
                owner->WndProc(MsgRec);
                return;
            }
        }
        MsgRec.Result = DefWindowProc(FHandle, MsgRec.Msg, MsgRec.WParam, MsgRec.LParam);
    } catch (...) { // NOLINT(bugprone-empty-catch): nothing may reach the message loop
    }
}

TNetWndHandlerList::~TNetWndHandlerList()
{
    for (TNetWndHandler *handler : FItems) {
        delete handler;
    }
}

TNetWndHandlerPool::~TNetWndHandlerPool()
{
    for (TNetWndHandlerList *list : FLists) {
        delete list;
    }
}

TNetWndHandler *TNetWndHandlerPool::GetWndHandler(Integer Count, DWORD ThreadID)
{
    std::lock_guard lock(FLock);
    TNetWndHandlerList *list = nullptr;
    for (auto it = FLists.rbegin(); it != FLists.rend(); ++it) {
        if ((*it)->ThreadID() == ThreadID) {
            list = *it;
            break;
        }
    }
    if (list == nullptr) {
        list = new TNetWndHandlerList(ThreadID); // owned by the pool
        FLists.push_back(list);
    }
    for (TNetWndHandler *handler : list->Items()) {
        if (TNetWndHandler::MaxMessages - handler->MsgCount() >= Count) {
            return handler;
        }
    }
    if (g_msgLowFirst <= WM_USER || g_msgLowFirst >= 65435) {
        g_msgLowFirst = WM_USER + 1;
    }
    auto *handler = new TNetWndHandler(list, g_msgLowFirst); // owned by its list
    list->Items().push_back(handler);
    return handler;
}

void TNetWndHandlerPool::FreeWndHandler(TNetWndHandler *&Handler)
{
    std::lock_guard lock(FLock);
    if (Handler == nullptr) {
        return;
    }
    TNetWndHandlerList *list = Handler->OwnerList();
    auto &items = list->Items();
    const auto it = std::find(items.begin(), items.end(), Handler);
    if (it != items.end()) {
        items.erase(it);
        if (items.empty()) {
            std::erase(FLists, list);
            delete list;
        }
    }
    delete Handler;
    Handler = nullptr;
}

Integer TNetWndHandlerPool::HandlerCount(DWORD ThreadID)
{
    std::lock_guard lock(FLock);
    Integer count = 0;
    for (TNetWndHandlerList *list : FLists) {
        if (list->ThreadID() == ThreadID) {
            count += static_cast<Integer>(list->Items().size());
        }
    }
    return count;
}

TNetWndHandlerPool &NetWndHandlerPool()
{
    static auto *pool = new TNetWndHandlerPool; // lives for the whole run
    return *pool;
}

Integer NetWndWindowCount()
{
    TWindowClassState &windowClass = WindowClass();
    std::lock_guard lock(windowClass.Lock);
    return windowClass.WindowCount;
}

bool NetWndClassRegistered()
{
    TWindowClassState &windowClass = WindowClass();
    std::lock_guard lock(windowClass.Lock);
    return windowClass.Registered;
}
