#include "audio_engine/document/mapped_wave.h"

#include <QDebug>

#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

/// WAV files above this size are decoded: copying one back on a lease break must finish well
/// within the time the kernel gives the lease holder (45 s by default).
constexpr Int64 MaxMappedBytes = Int64(4) << 30;

std::uint32_t Le32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
           | std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

struct TLayout
{
    Integer Rate = 0;
    Integer Channels = 0;
    std::size_t DataOffset = 0;
    std::size_t DataBytes = 0;
};

/// Where the samples of a plain 16-bit PCM WAV lie in `file`, or false for anything else.
bool ReadLayout(const unsigned char *file, std::size_t size, TLayout &layout)
{
    if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char *chunk = file + at;
        const std::size_t bytes = Le32(chunk + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (bytes < 16 || bytes > size - body) {
                return false;
            }
            const unsigned char *f = file + body;
            std::uint16_t tag = Le16(f);
            const Integer channels = Le16(f + 2);
            const std::uint32_t rate = Le32(f + 4);
            const std::uint16_t blockAlign = Le16(f + 12);
            const std::uint16_t bits = Le16(f + 14);
            if (tag == 0xFFFE) { // extensible: the sub-format's first two bytes are the tag
                static const unsigned char PcmTail[14] = {0x00,
                                                          0x00,
                                                          0x00,
                                                          0x00,
                                                          0x10,
                                                          0x00,
                                                          0x80,
                                                          0x00,
                                                          0x00,
                                                          0xAA,
                                                          0x00,
                                                          0x38,
                                                          0x9B,
                                                          0x71};
                if (bytes < 40 || Le16(f + 18) != 16
                    || std::memcmp(f + 26, PcmTail, sizeof PcmTail) != 0) {
                    return false;
                }
                tag = Le16(f + 24);
            }
            if (tag != 1 || bits != 16 || channels < 1 || channels > 8 || rate == 0 || rate > 768000
                || blockAlign != 2 * channels) {
                return false;
            }
            layout.Rate = Integer(rate);
            layout.Channels = channels;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data must be whole frames, lie wholly in the file and start on a sample
            // boundary; anything else (a truncated file, a streamed header) is the decoder's.
            if (!haveFormat || bytes == 0 || bytes > size - body || body % 2 != 0
                || bytes % std::size_t(2 * layout.Channels) != 0) {
                return false;
            }
            layout.DataOffset = body;
            layout.DataBytes = bytes;
            return true;
        }
        at = body + bytes + (bytes & 1);
        if (at < body) {
            return false;
        }
    }
    return false;
}

int LeaseSignal()
{
    return SIGRTMIN + 5;
}

} // namespace

struct TMappedWave::TState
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
            qWarning("A mapped sound file could not be copied: %s", std::strerror(errno));
            return;
        }
        std::memcpy(copy, Base, Length);
        mprotect(copy, Length, PROT_READ);
        if (mremap(copy, Length, Length, MREMAP_MAYMOVE | MREMAP_FIXED, Base) == MAP_FAILED) {
            qWarning("A mapped sound file could not be replaced: %s", std::strerror(errno));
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
    std::map<int, TMappedWave::TState *> Files;
    int Pipe[2] = {-1, -1};
    bool Usable = false;

    static TLeaseWatch &Get()
    {
        static TLeaseWatch *watch = new TLeaseWatch(); // lives as long as the process
        return *watch;
    }

private:
    TLeaseWatch()
    {
        struct sigaction old
        {};
        if (sigaction(LeaseSignal(), nullptr, &old) != 0 || old.sa_handler != SIG_DFL
            || pipe2(Pipe, O_CLOEXEC) != 0) {
            return; // somebody else uses the signal: nothing is mapped
        }
        fcntl(Pipe[1], F_SETFL, O_NONBLOCK);
        struct sigaction action
        {};
        action.sa_sigaction = &TLeaseWatch::OnSignal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(LeaseSignal(), &action, nullptr) != 0) {
            return;
        }
        std::thread([this] { Run(); }).detach();
        Usable = true;
    }

    static void OnSignal(int, siginfo_t *info, void *)
    {
        const int saved = errno;
        const int fd = info->si_fd;
        [[maybe_unused]] const ssize_t n = write(Get().Pipe[1], &fd, sizeof fd);
        errno = saved;
    }

    void Run()
    {
        for (;;) {
            int fd = -1;
            const ssize_t n = read(Pipe[0], &fd, sizeof fd);
            if (n != sizeof fd) {
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                return;
            }
            std::lock_guard guard(Lock);
            if (auto it = Files.find(fd); it != Files.end()) {
                it->second->DetachLocked();
                if (it->second->Detached.load()) {
                    Files.erase(it);
                }
            }
        }
    }
};

} // namespace

std::shared_ptr<const TMappedWave> TMappedWave::Open(const QString &fileName)
{
    if constexpr (std::endian::native != std::endian::little) {
        return nullptr;
    }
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
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 44
        || st.st_size > MaxMappedBytes) {
        close(fd);
        return nullptr;
    }
    // The lease first: from then on nobody changes the file without our knowing.
    if (fcntl(fd, F_SETSIG, LeaseSignal()) != 0 || fcntl(fd, F_SETOWN, getpid()) != 0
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
    TLayout layout;
    if (!ReadLayout(static_cast<const unsigned char *>(base), length, layout)) {
        munmap(base, length);
        fcntl(fd, F_SETLEASE, F_UNLCK);
        close(fd);
        return nullptr;
    }
    madvise(base, length, MADV_SEQUENTIAL);
    std::shared_ptr<TMappedWave> wave(new TMappedWave());
    wave->F = std::make_unique<TState>();
    wave->F->Fd = fd;
    wave->F->Base = base;
    wave->F->Length = length;
    wave->FSamples = reinterpret_cast<const std::int16_t *>(static_cast<const char *>(base)
                                                            + layout.DataOffset);
    wave->FRate = layout.Rate;
    wave->FChannels = layout.Channels;
    wave->FFrames = Int64(layout.DataBytes / std::size_t(2 * layout.Channels));
    watch.Files[fd] = wave->F.get();
    return wave;
}

TMappedWave::~TMappedWave()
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

bool TMappedWave::Detached() const
{
    return F->Detached.load();
}
