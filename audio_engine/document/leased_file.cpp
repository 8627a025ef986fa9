#include "audio_engine/document/leased_file.h"

#include <QDebug>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

int LeaseSignal()
{
    return SIGRTMIN + 5;
}

} // namespace

struct TLeasedFile::TState
{
    int Fd = -1;
    void *Base = nullptr;
    std::size_t Length = 0;
    std::atomic<bool> Detached{false};

    /// Puts a copy in memory of our own over the mapping and gives up the lease. The caller
    /// holds the registry's lock.
    void DetachLocked()
    {
        if (Detached.load()) {
            return;
        }
        void *copy
            = mmap(nullptr, Length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (copy == MAP_FAILED) {
            // Keeping the lease holds the writer back for as long as the kernel allows; the next
            // break notice tries again.
            qWarning("A mapped file could not be copied: %s", std::strerror(errno));
            return;
        }
        std::memcpy(copy, Base, Length);
        mprotect(copy, Length, PROT_READ);
        if (mremap(copy, Length, Length, MREMAP_MAYMOVE | MREMAP_FIXED, Base) == MAP_FAILED) {
            qWarning("A mapped file could not be replaced: %s", std::strerror(errno));
            munmap(copy, Length);
            return;
        }
        Detached.store(true); // before the writer can go on
        fcntl(Fd, F_SETLEASE, F_UNLCK);
        close(Fd);
        Fd = -1;
    }
};

namespace {

/// The leased files by descriptor, and the thread that answers their break notices.
struct TLeaseWatch
{
    std::mutex Lock;
    std::map<int, TLeasedFile::TState *> Files;
    pid_t Thread = 0; // the thread every break notice is sent to
    bool Usable = false;

    static TLeaseWatch &Get()
    {
        static TLeaseWatch *watch = new TLeaseWatch(); // lives as long as the process
        return *watch;
    }

private:
    // The notices go to the watching thread alone (F_OWNER_TID), which keeps the signal blocked
    // and takes it with sigwaitinfo: no handler runs anywhere, so the copy never depends on which
    // thread the kernel would pick, nor on one blocked in a system call (such as the writer's own
    // open, when this process writes the file) whose handler could be held back until the
    // kernel's break time is over.
    TLeaseWatch()
    {
        struct sigaction old
        {};
        if (sigaction(LeaseSignal(), nullptr, &old) != 0 || old.sa_handler != SIG_DFL) {
            return; // somebody else uses the signal: nothing is mapped
        }
        std::promise<pid_t> started;
        std::future<pid_t> thread = started.get_future();
        std::thread([this, started = std::move(started)]() mutable {
            sigset_t lease;
            sigemptyset(&lease);
            sigaddset(&lease, LeaseSignal());
            pthread_sigmask(SIG_BLOCK, &lease, nullptr);
            started.set_value(pid_t(syscall(SYS_gettid)));
            Run(lease);
        }).detach();
        Thread = thread.get();
        Usable = true;
    }

    void Run(const sigset_t &lease)
    {
        for (;;) {
            siginfo_t info{};
            if (sigwaitinfo(&lease, &info) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            std::lock_guard guard(Lock);
            if (auto it = Files.find(info.si_fd); it != Files.end()) {
                it->second->DetachLocked();
                if (it->second->Detached.load()) {
                    Files.erase(it);
                }
            }
        }
    }
};

} // namespace

std::shared_ptr<const TLeasedFile> TLeasedFile::Open(const QString &fileName, Int64 maxBytes)
{
    TLeaseWatch &watch = TLeaseWatch::Get();
    if (!watch.Usable) {
        return nullptr;
    }
    // Held until the file is registered, so that a break notice arriving meanwhile waits for it.
    std::lock_guard guard(watch.Lock);
    const QByteArray path = fileName.toLocal8Bit();
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st
    {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > maxBytes) {
        close(fd);
        return nullptr;
    }
    // The lease first: from then on nobody changes the file without our knowing.
    const f_owner_ex owner{F_OWNER_TID, watch.Thread};
    if (fcntl(fd, F_SETSIG, LeaseSignal()) != 0 || fcntl(fd, F_SETOWN_EX, &owner) != 0
        || fcntl(fd, F_SETLEASE, F_RDLCK) != 0) {
        close(fd);
        return nullptr;
    }
    const std::size_t length = std::size_t(st.st_size);
    void *base = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (base == MAP_FAILED) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        close(fd);
        return nullptr;
    }
    madvise(base, length, MADV_SEQUENTIAL);
    std::shared_ptr<TLeasedFile> file(new TLeasedFile());
    file->F = std::make_unique<TState>();
    file->F->Fd = fd;
    file->F->Base = base;
    file->F->Length = length;
    file->FData = static_cast<const unsigned char *>(base);
    file->FSize = length;
    watch.Files[fd] = file->F.get();
    return file;
}

TLeasedFile::~TLeasedFile()
{
    TLeaseWatch &watch = TLeaseWatch::Get();
    std::lock_guard guard(watch.Lock);
    if (F->Fd >= 0) {
        watch.Files.erase(F->Fd);
        fcntl(F->Fd, F_SETLEASE, F_UNLCK);
        close(F->Fd);
    }
    munmap(F->Base, F->Length);
}

bool TLeasedFile::Detached() const
{
    return F->Detached.load();
}

bool TLeasedFile::Read(std::size_t at, std::size_t count, void *out) const
{
    if (at > FSize || count > FSize - at) {
        return false;
    }
    {
        // Under the watch's lock the lease cannot be given up, nor the descriptor closed,
        // meanwhile.
        TLeaseWatch &watch = TLeaseWatch::Get();
        std::lock_guard guard(watch.Lock);
        if (!F->Detached.load() && F->Fd >= 0) {
            auto *to = static_cast<unsigned char *>(out);
            while (count > 0) {
                const ssize_t n = pread(F->Fd, to, count, off_t(at));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    return false;
                }
                to += n;
                at += std::size_t(n);
                count -= std::size_t(n);
            }
            return true;
        }
    }
    std::memcpy(out, FData + at, count);
    return true;
}
