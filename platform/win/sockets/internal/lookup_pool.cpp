#include "platform/win/sockets/internal/lookup_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace sockets_internal {

namespace {

struct TLookupJob
{
    winsock::THandle Handle = 0;
    std::function<void()> Run;
};

struct TLookupPool
{
    std::mutex Mutex;
    std::condition_variable Work;
    std::deque<TLookupJob> Queue;
    Integer Workers = 0;
    Integer Idle = 0;
};

TLookupPool &Pool()
{
    static auto *pool = new TLookupPool; // never freed: workers live until the process ends
    return *pool;
}

void WorkerLoop()
{
    TLookupPool &pool = Pool();
    std::unique_lock lock(pool.Mutex);
    for (;;) {
        ++pool.Idle;
        pool.Work.wait(lock, [&pool] { return !pool.Queue.empty(); });
        --pool.Idle;
        TLookupJob job = std::move(pool.Queue.front());
        pool.Queue.pop_front();
        lock.unlock();
        try {
            job.Run();
        } catch (...) { // NOLINT(bugprone-empty-catch): a lookup reports through its result only
        }
        job = {};
        lock.lock();
    }
}

} // namespace

bool SubmitLookup(winsock::THandle handle, std::function<void()> job)
{
    TLookupPool &pool = Pool();
    std::lock_guard lock(pool.Mutex);
    if (static_cast<Integer>(pool.Queue.size()) >= LookupQueueLimit) {
        return false;
    }
    // A worker is added while every existing one is busy and the limit allows it.
    if (pool.Idle <= static_cast<Integer>(pool.Queue.size()) && pool.Workers < LookupWorkerLimit) {
        try {
            std::thread(&WorkerLoop).detach();
            ++pool.Workers;
        } catch (const std::system_error &) {
            if (pool.Workers == 0) {
                return false; // nothing could ever run the lookup
            }
        }
    }
    pool.Queue.push_back(TLookupJob{handle, std::move(job)});
    pool.Work.notify_one();
    return true;
}

void WithdrawLookup(winsock::THandle handle)
{
    TLookupPool &pool = Pool();
    std::lock_guard lock(pool.Mutex);
    std::erase_if(pool.Queue, [handle](const TLookupJob &job) { return job.Handle == handle; });
}

void WithdrawAllLookups()
{
    TLookupPool &pool = Pool();
    std::lock_guard lock(pool.Mutex);
    pool.Queue.clear();
}

Integer LookupWorkerCount()
{
    TLookupPool &pool = Pool();
    std::lock_guard lock(pool.Mutex);
    return pool.Workers;
}

Integer QueuedLookupCount()
{
    TLookupPool &pool = Pool();
    std::lock_guard lock(pool.Mutex);
    return static_cast<Integer>(pool.Queue.size());
}

} // namespace sockets_internal
