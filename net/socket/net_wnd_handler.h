#pragma once

// The pooled hidden windows of TNetWndControl. Per thread, a handler owns one window whose 100
// private message numbers (from 1025) are shared out to components; a component takes all its
// numbers from one handler, and a new handler (with its own window) is made when none of the
// thread's handlers has room. A handler's window lives from the first reserved number to the
// release of the last one.

#include "platform/fw/object.h"
#include "platform/win/messages.h"

#include <mutex>
#include <vector>

class TNetWndControl;
class TNetWndHandlerList;

class TNetWndHandler : public TObject
{
    FW_CLASS(TNetWndHandler, TObject)

public:
    static constexpr Integer MaxMessages = 100;

    TNetWndHandler(TNetWndHandlerList *AOwnerList, UINT AMsgLow);
    ~TNetWndHandler() override;

    HWND Handle() const { return FHandle; }
    UINT MsgLow() const { return FMsgLow; }
    /// Occupied slots.
    Integer MsgCount() const { return FMsgCount; }
    TNetWndHandlerList *OwnerList() const { return FOwnerList; }

    /// Puts the component in the first free slot and returns that slot's message number.
    UINT AllocateMessage(TNetWndControl *Obj);
    /// Empties the number's slot and clears the number; the window goes with the last slot.
    void FreeMessage(UINT &Msg);
    void CreateWindow();
    void DestroyWindow();
    /// Routes a message of the window to the component of its slot.
    void WndProc(TMessage &MsgRec);

private:
    HWND FHandle = nullptr;
    TNetWndControl *FMsgMap[MaxMessages] = {};
    UINT FMsgLow;
    Integer FMsgCount = 0;
    TNetWndHandlerList *FOwnerList;
};

/// The handlers of one thread, in creation order.
class TNetWndHandlerList : public TObject
{
    FW_CLASS(TNetWndHandlerList, TObject)

public:
    explicit TNetWndHandlerList(DWORD AThreadID)
        : FThreadID(AThreadID)
    {}
    ~TNetWndHandlerList() override;

    DWORD ThreadID() const { return FThreadID; }
    std::vector<TNetWndHandler *> &Items() { return FItems; }

private:
    DWORD FThreadID;
    std::vector<TNetWndHandler *> FItems; // owned
};

/// The program's one pool of handlers, one list per thread.
class TNetWndHandlerPool : public TObject
{
    FW_CLASS(TNetWndHandlerPool, TObject)

public:
    ~TNetWndHandlerPool() override;

    void Lock() { FLock.lock(); }
    void Unlock() { FLock.unlock(); }
    std::recursive_mutex &Mutex() { return FLock; }

    /// The thread's first handler with Count free slots, made when none has room.
    TNetWndHandler *GetWndHandler(Integer Count, DWORD ThreadID);
    /// Frees a handler (its list goes with its last handler) and clears the reference.
    void FreeWndHandler(TNetWndHandler *&Handler);

    /// Handlers of a thread (for inspection).
    Integer HandlerCount(DWORD ThreadID);

private:
    std::recursive_mutex FLock;
    std::vector<TNetWndHandlerList *> FLists; // owned
};

TNetWndHandlerPool &NetWndHandlerPool();

/// Hidden windows of the suite that exist, in all threads.
Integer NetWndWindowCount();
/// Whether the suite's hidden-window class is registered (from the first window to the last).
bool NetWndClassRegistered();
