#include "audio_engine/document/sample_memory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <map>
#include <mutex>
#include <new>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <system_error>
#include <thread>

namespace sample_memory {

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

constexpr std::size_t HugePage = 2 * 1024 * 1024;
// Memory is made present this much at a time, just ahead of the slots cut from it.
constexpr std::size_t PopulateBytes = 2 * HugePage;

// Slot sizes: powers of two and the steps half-way between them (at most a third is wasted),
// from SmallBytes up to a full block of 16 channels. Larger requests get mappings of their own.
constexpr std::array<std::size_t, 13> SlotBytes = {64 << 10,
                                                   96 << 10,
                                                   128 << 10,
                                                   192 << 10,
                                                   256 << 10,
                                                   384 << 10,
                                                   512 << 10,
                                                   768 << 10,
                                                   1024 << 10,
                                                   1536 << 10,
                                                   2048 << 10,
                                                   3072 << 10,
                                                   4096 << 10};

std::size_t SlotClass(std::size_t bytes)
{
    return std::size_t(std::lower_bound(SlotBytes.begin(), SlotBytes.end(), bytes)
                       - SlotBytes.begin());
}

/// Maps `bytes` (a multiple of HugePage) aligned to HugePage.
///
/// No huge pages are asked for. On the virtual machines measured (bench/page_memory_bench.sh),
/// memory the guest has not touched since it started costs the host a fault per page to back,
/// and the kernel takes 2 MiB pages from such untouched memory while it hands out 4 KiB pages
/// that were freed lately and are backed already: the first 256 MiB populated in huge pages took
/// 1.3 s against 0.09 s in small ones, 2 GiB 8.5 s against 1.1 s. Huge pages only win once the
/// machine has used its memory (7.5 against 3.1 GB/s), so small pages are the safe choice.
char *MapAligned(std::size_t bytes)
{
    void *raw = mmap(
        nullptr, bytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (at + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (aligned > at) {
        munmap(raw, aligned - at);
    }
    const std::uintptr_t tail = at + bytes + HugePage - (aligned + bytes);
    if (tail > 0) {
        munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    }
    char *p = reinterpret_cast<char *>(aligned);
    ASAN_POISON_MEMORY_REGION(p, bytes);
    return p;
}

/// Makes `bytes` at `p` present in one call instead of a fault per page as they are first
/// written. This matters on virtual machines, where each fault is a trip through the hypervisor
/// (measured: an hour of stereo as floats in 4 KiB pages, 9.6 s of CPU faulted in against 4.5 s
/// populated).
/// Kernels without the call (before 5.14) leave the pages to be faulted in.
void Populate(char *p, std::size_t bytes)
{
    static std::atomic<bool> unsupported{false};
    if (bytes == 0 || unsupported.load(std::memory_order_relaxed)) {
        return;
    }
    if (madvise(p, bytes, MADV_POPULATE_WRITE) != 0 && (errno == EINVAL || errno == ENOSYS)) {
        unsupported.store(true, std::memory_order_relaxed);
    }
}

std::size_t RoundUp(std::size_t bytes, std::size_t to)
{
    return (bytes + to - 1) / to * to;
}

struct TMapping
{
    char *Base = nullptr;
    std::size_t Used = 0;                             // bytes cut into slots so far, from the start
    std::size_t Present = 0;                          // bytes made present so far, from the start
    std::size_t InUse = 0;                            // bytes of slots handed out
    std::array<void *, SlotBytes.size()> FreeSlots{}; // lists linked through the slots
};

class TPool
{
public:
    void *Allocate(std::size_t bytes)
    {
        const std::size_t k = SlotClass(bytes);
        if (k == SlotBytes.size()) {
            const std::size_t size = RoundUp(bytes, HugePage);
            char *p = MapAligned(size);
            Populate(p, size);
            ASAN_UNPOISON_MEMORY_REGION(p, bytes);
            std::lock_guard guard(FLock);
            FOwnBytes += size;
            return p;
        }
        const std::size_t size = SlotBytes[k];
        void *slot = Take(k, size);
        // Under the address sanitizer the slack past the request stays poisoned.
        ASAN_UNPOISON_MEMORY_REGION(slot, bytes);
        return slot;
    }

    void Release(void *memory, std::size_t bytes) noexcept
    {
        const std::size_t k = SlotClass(bytes);
        if (k == SlotBytes.size()) {
            const std::size_t size = RoundUp(bytes, HugePage);
            ASAN_UNPOISON_MEMORY_REGION(memory, size);
            munmap(memory, size);
            std::lock_guard guard(FLock);
            FOwnBytes -= size;
            return;
        }
        const std::size_t size = SlotBytes[k];
        ASAN_POISON_MEMORY_REGION(static_cast<char *>(memory) + sizeof(void *),
                                  size - sizeof(void *));
        std::lock_guard guard(FLock);
        auto it = FMappings.upper_bound(static_cast<char *>(memory));
        --it; // the mapping holding `memory`
        TMapping &m = it->second;
        m.InUse -= size;
        FInUse -= size;
        if (m.InUse > 0) {
            *static_cast<void **>(memory) = m.FreeSlots[k];
            m.FreeSlots[k] = memory;
            ++FFreeCount[k];
            return;
        }
        // Empty: its slots are forgotten and it starts over. Up to KeptEmptyBytes of empty
        // mappings stay for the next blocks, their pages still ours and written: an effect frees
        // the blocks the one before it made (undo, a new result over an old one), and memory the
        // process has written costs nothing to write again, while any page handed back (unmapped,
        // or offered with MADV_FREE) comes back cold: on the virtual machines measured, its next
        // first write cost as much as a fresh page (about 10 ms a MiB on a busy machine, against
        // 0.1 ms for a page written before). Beyond the budget mappings go back at once.
        for (std::size_t c = 0; c < SlotBytes.size(); ++c) {
            for (void *s = m.FreeSlots[c]; s; s = *static_cast<void **>(s)) {
                --FFreeCount[c];
            }
            m.FreeSlots[c] = nullptr;
        }
        m.Used = 0;
        const std::size_t emptyOthers
            = std::size_t(std::count_if(FMappings.begin(), FMappings.end(), [&](auto &e) {
                  return &e.second != &m && e.second.InUse == 0;
              }));
        if ((emptyOthers + 1) * MappingBytes > KeptEmptyBytes) {
            ASAN_UNPOISON_MEMORY_REGION(m.Base, MappingBytes);
            munmap(m.Base, MappingBytes);
            FMappings.erase(it);
        }
    }

    void Warm(std::size_t bytes)
    {
        const std::size_t want = std::min(RoundUp(bytes, MappingBytes), WarmMostBytes);
        for (;;) {
            {
                std::lock_guard guard(FLock);
                const std::size_t ready
                    = MappingBytes
                      * std::size_t(std::count_if(FMappings.begin(), FMappings.end(), [](auto &e) {
                            return e.second.InUse == 0 && e.second.Present == MappingBytes;
                        }));
                if (ready >= want) {
                    return;
                }
            }
            // Written outside the lock: blocks come and go meanwhile.
            char *p = MapAligned(MappingBytes);
            ASAN_UNPOISON_MEMORY_REGION(p, MappingBytes);
            Populate(p, MappingBytes);
            std::memset(p, 0, MappingBytes);
            ASAN_POISON_MEMORY_REGION(p, MappingBytes);
            std::lock_guard guard(FLock);
            TMapping &m = FMappings[p];
            m.Base = p;
            m.Present = MappingBytes;
        }
    }

    TStats Stats()
    {
        std::lock_guard guard(FLock);
        TStats s;
        s.Mappings = FMappings.size();
        s.Mapped = FMappings.size() * MappingBytes + FOwnBytes;
        s.InUse = FInUse + FOwnBytes;
        for (auto &[base, m] : FMappings) {
            s.Free += MappingBytes - m.InUse;
        }
        return s;
    }

private:
    /// A slot of class `k`: a freed one first, else new room.
    void *Take(std::size_t k, std::size_t size)
    {
        std::lock_guard guard(FLock);
        if (FFreeCount[k] > 0) {
            for (auto &[base, m] : FMappings) {
                if (void *slot = m.FreeSlots[k]) {
                    m.FreeSlots[k] = *static_cast<void **>(slot);
                    --FFreeCount[k];
                    m.InUse += size;
                    FInUse += size;
                    return slot;
                }
            }
        }
        TMapping *room = nullptr;
        for (auto &[base, m] : FMappings) {
            if (m.Used + size <= MappingBytes && (!room || m.InUse > room->InUse)) {
                room = &m; // the fullest one with room, so that empty ones can go back
            }
        }
        if (!room) {
            char *p = MapAligned(MappingBytes);
            room = &FMappings[p];
            room->Base = p;
        }
        char *slot = room->Base + room->Used;
        room->Used += size;
        if (room->Used > room->Present) {
            const std::size_t to = std::min(RoundUp(room->Used, PopulateBytes), MappingBytes);
            Populate(room->Base + room->Present, to - room->Present);
            room->Present = to;
        }
        room->InUse += size;
        FInUse += size;
        return slot;
    }

    std::mutex FLock;
    std::map<char *, TMapping> FMappings;
    std::array<std::size_t, SlotBytes.size()> FFreeCount{};
    std::size_t FInUse = 0;
    std::size_t FOwnBytes = 0;
};

TPool &Pool()
{
    // Never destroyed: blocks held by static objects may be released after main returns.
    static TPool *pool = new TPool;
    return *pool;
}

} // namespace

void *Allocate(std::size_t bytes)
{
    if (bytes < SmallBytes) {
        return ::operator new(bytes);
    }
    return Pool().Allocate(bytes);
}

void Release(void *memory, std::size_t bytes) noexcept
{
    if (!memory) {
        return;
    }
    if (bytes < SmallBytes) {
        ::operator delete(memory);
        return;
    }
    Pool().Release(memory, bytes);
}

TStats Stats()
{
    return Pool().Stats();
}

void Warm(std::size_t bytes)
{
    Pool().Warm(bytes);
}

void WarmInBackground(std::size_t bytes)
{
    static std::atomic<bool> running{false};
    if (bytes < WarmLeastBytes || running.exchange(true)) {
        return;
    }
    try {
        std::thread([bytes] {
            try {
                Pool().Warm(bytes);
            } catch (const std::bad_alloc &) {
                // Short of memory: the blocks take new memory as they come.
            }
            running = false;
        }).detach();
    } catch (const std::system_error &) {
        running = false;
    }
}

void KeepFreedArraysWarm()
{
    // The heap's own adaptive limits let such arrays go back to the system every other time.
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace sample_memory
