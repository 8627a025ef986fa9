#include "platform/win/internal/thread_queue.h"

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <future>
#include <unordered_map>

namespace platform_internal {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A call from another thread (SendMessage across threads). If the queue's thread ends before
// the call runs, Qt frees the event unrun and the waiting caller is released with "not run".
class TCallEvent : public QEvent
{
public:
    explicit TCallEvent(std::function<void()> call)
        : QEvent(kCallEvent)
        , Call(std::move(call))
    {}
    ~TCallEvent() override
    {
        if (!Fulfilled) {
            Done.set_value(false);
        }
    }

    std::function<void()> Call;
    std::promise<bool> Done;
    bool Fulfilled = false;
};

struct TThreadMap
{
    std::mutex Mutex;
    std::unordered_map<DWORD, std::weak_ptr<TThreadQueue>> Queues;
};

TThreadMap &ThreadMap()
{
    static auto *map = new TThreadMap; // never freed: threads may end during process exit
    return *map;
}

// Ends the thread's queue when the thread ends.
struct TQueueHolder
{
    std::shared_ptr<TThreadQueue> Queue;
    ~TQueueHolder()
    {
        if (Queue) {
            Queue->Shutdown();
        }
    }
};

thread_local TQueueHolder t_queue;

} // namespace

// Receives the wake-ups and calls on the queue's thread.
class TQueueSink : public QObject
{
public:
    explicit TQueueSink(TThreadQueue *queue)
        : FQueue(queue)
    {}

    bool event(QEvent *e) override
    {
        if (e->type() == kWakeEvent) {
            FQueue->OnWake();
            return true;
        }
        if (e->type() == kCallEvent) {
            auto *call = static_cast<TCallEvent *>(e);
            call->Call();
            call->Fulfilled = true;
            call->Done.set_value(true);
            return true;
        }
        return QObject::event(e);
    }

private:
    TThreadQueue *FQueue;
};

TThreadQueue::TThreadQueue()
    : FSink(new TQueueSink(this))
    , FThreadId(GetCurrentThreadId())
{
    // Threads that Qt did not start get their event dispatcher here, so that timers and
    // wake-ups work on them too.
    if (QCoreApplication::instance() != nullptr
        && QAbstractEventDispatcher::instance() == nullptr) {
        QEventLoop ensureDispatcher;
    }
}

TThreadQueue::~TThreadQueue()
{
    Shutdown();
}

TThreadQueue &TThreadQueue::Current()
{
    return *CurrentShared();
}

std::shared_ptr<TThreadQueue> TThreadQueue::CurrentShared()
{
    if (!t_queue.Queue) {
        t_queue.Queue = std::make_shared<TThreadQueue>();
        auto &map = ThreadMap();
        std::lock_guard lock(map.Mutex);
        map.Queues[t_queue.Queue->ThreadId()] = t_queue.Queue;
    }
    return t_queue.Queue;
}

std::shared_ptr<TThreadQueue> TThreadQueue::Find(DWORD threadId)
{
    auto &map = ThreadMap();
    std::lock_guard lock(map.Mutex);
    auto it = map.Queues.find(threadId);
    return it == map.Queues.end() ? nullptr : it->second.lock();
}

void TThreadQueue::Shutdown()
{
    std::unique_lock lock(FMutex);
    if (FSink == nullptr) {
        return;
    }
    lock.unlock();
    DestroyThreadWindows(FThreadId);
    {
        auto &map = ThreadMap();
        std::lock_guard mapLock(map.Mutex);
        auto it = map.Queues.find(FThreadId);
        if (it != map.Queues.end() && (it->second.expired() || it->second.lock().get() == this)) {
            map.Queues.erase(it);
        }
    }
    FTimers.clear();
    delete FWakeTimer;
    FWakeTimer = nullptr;
    TQueueSink *sink = nullptr;
    {
        std::lock_guard relock(FMutex);
        sink = FSink;
        FSink = nullptr;
        FPending.clear();
    }
    delete sink; // frees wake-ups and calls still queued for it
}

void TThreadQueue::PostWakeLocked()
{
    QCoreApplication::postEvent(FSink, new QEvent(kWakeEvent));
}

bool TThreadQueue::Append(const MSG &message)
{
    std::lock_guard lock(FMutex);
    if (FSink == nullptr) {
        return false;
    }
    FPending.push_back(message);
    PostWakeLocked();
    return true;
}

void TThreadQueue::AppendTimerMessage(const MSG &message)
{
    std::lock_guard lock(FMutex);
    if (FSink == nullptr) {
        return;
    }
    const bool queued = std::any_of(FPending.begin(), FPending.end(), [&](const MSG &m) {
        return m.message == WM_TIMER && m.hwnd == message.hwnd && m.wParam == message.wParam;
    });
    if (!queued) {
        FPending.push_back(message);
        PostWakeLocked();
    }
}

void TThreadQueue::PostQuit(Integer exitCode)
{
    std::lock_guard lock(FMutex);
    FQuit = true;
    FQuitCode = exitCode;
    if (FSink != nullptr) {
        PostWakeLocked(); // ends a wait in GetMessage
    }
}

bool TThreadQueue::InvokeBlocking(const std::function<void()> &call)
{
    std::future<bool> done;
    {
        std::lock_guard lock(FMutex);
        if (FSink == nullptr) {
            return false;
        }
        auto *event = new TCallEvent(call);
        done = event->Done.get_future();
        QCoreApplication::postEvent(FSink, event);
    }
    return done.get();
}

static bool Matches(const MSG &m, HWND filter, UINT first, UINT last)
{
    if (filter == HWND_THREAD_MESSAGES) {
        if (m.hwnd != nullptr) {
            return false;
        }
    } else if (filter != nullptr && m.hwnd != filter) {
        return false;
    }
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

bool TThreadQueue::Peek(MSG &message, HWND filter, UINT first, UINT last, bool remove)
{
    std::lock_guard lock(FMutex);
    auto it = std::find_if(FPending.begin(), FPending.end(), [&](const MSG &m) {
        return Matches(m, filter, first, last);
    });
    if (it != FPending.end()) {
        message = *it;
        if (remove) {
            FPending.erase(it);
        }
        return true;
    }
    if (FQuit) {
        message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(FQuitCode), 0, GetTickCount(), {}};
        if (remove) {
            FQuit = false;
        }
        return true;
    }
    return false;
}

void TThreadQueue::PurgeWindow(HWND window)
{
    std::lock_guard lock(FMutex);
    std::erase_if(FPending, [window](const MSG &m) { return m.hwnd == window; });
}

void TThreadQueue::PurgeTimer(HWND window, UINT_PTR id)
{
    std::lock_guard lock(FMutex);
    std::erase_if(FPending, [&](const MSG &m) {
        return m.hwnd == window && m.message == WM_TIMER && m.wParam == id;
    });
}

void TThreadQueue::BeginRetrieve()
{
    ++FRetrieving;
}

void TThreadQueue::EndRetrieve()
{
    if (--FRetrieving > 0 || FOwedWakes == 0) {
        return;
    }
    std::lock_guard lock(FMutex);
    if (FSink != nullptr) {
        for (Integer i = 0; i < FOwedWakes; ++i) {
            PostWakeLocked();
        }
    }
    FOwedWakes = 0;
}

void TThreadQueue::OnWake()
{
    MSG message;
    {
        std::lock_guard lock(FMutex);
        auto it = std::find_if(
            FPending.begin(), FPending.end(), [](const MSG &m) { return m.hwnd != nullptr; });
        if (it == FPending.end()) {
            return; // taken, removed or purged meanwhile; thread messages wait for a loop
        }
        if (FRetrieving > 0) {
            ++FOwedWakes; // a loop of ours is waiting: it takes the message itself
            return;
        }
        message = *it;
        FPending.erase(it);
    }
    try {
        DispatchMessage(&message);
    } catch (...) {
        HandleDispatchException(std::current_exception());
    }
}

void TThreadQueue::ArmTimerWakeUp(Int64 delayMs)
{
    if (delayMs < 0) {
        if (FWakeTimer != nullptr) {
            FWakeTimer->stop();
        }
        return;
    }
    if (FWakeTimer == nullptr) {
        FWakeTimer = new QTimer;
        FWakeTimer->setSingleShot(true);
        FWakeTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(
            FWakeTimer, &QTimer::timeout, FWakeTimer, [] { FireDueTimers(Clock().TickCount64()); });
    }
    FWakeTimer->start(static_cast<int>(std::min<Int64>(delayMs, INT_MAX)));
}

} // namespace platform_internal
