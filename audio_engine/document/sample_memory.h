#pragma once

// Memory for sample blocks. A document of an hour holds over a gigabyte of samples; taken from the
// general heap, every 4 KiB page of it costs the kernel a fault when first written. Here blocks
// come from large mappings made present a few MiB at a time just ahead of use (one call instead
// of a fault per page), cut into slots of a few sizes; a freed slot
// is reused by the next block of its size before new memory is touched, and mappings that hold
// no block any more are kept for the next blocks up to KeptEmptyBytes (their pages kept written,
// as a page handed back is as dear to write again as a new one), the rest handed back at once.
//
// Small requests (below SmallBytes) and very large ones go to the general heap and to mappings of
// their own. Every function is thread-safe: blocks die on whatever thread drops them last.

#include <cstddef>

namespace sample_memory {

/// Requests below this many bytes are served by the general heap.
constexpr std::size_t SmallBytes = 64 * 1024;
/// Empty mappings are kept for reuse up to this many bytes.
constexpr std::size_t KeptEmptyBytes = 512 * 1024 * 1024;
/// The size of each shared mapping the slots are cut from.
constexpr std::size_t MappingBytes = 64 * 1024 * 1024;

/// `bytes` bytes of uninitialised memory aligned for any sample type; throws std::bad_alloc.
void *Allocate(std::size_t bytes);
/// Gives back memory from Allocate; `bytes` must be the size it was asked for.
void Release(void *memory, std::size_t bytes) noexcept;

struct TStats
{
    std::size_t Mapped = 0; // bytes of the mappings (touched or not)
    std::size_t InUse = 0;  // bytes of the slots handed out
    std::size_t Free = 0;   // bytes of freed slots and untouched room, ready for reuse
    std::size_t Mappings = 0;
};
/// The pool's state (tests and memory accounting).
TStats Stats();

/// Makes sure that empty mappings of at least min(bytes, WarmMostBytes) are written and kept
/// for the next blocks, mapping and writing more when there are fewer: the next edit then writes
/// its result into memory the process has written before instead of new memory, which on the
/// virtual machines measured cost up to a hundred times as much to write first as to write again
/// (an effect on ten minutes of stereo took 2.3 s in new memory against 0.4 s in written memory
/// once, 0.03 to 0.06 s more in new memory another time, bench/effects_bench.sh). Returns at once
/// when enough is there.
void Warm(std::size_t bytes);
/// Runs Warm on a thread of its own for documents of WarmLeastBytes and more (one such thread at
/// a time; a call while it runs is dropped). The editor calls it after each edit.
void WarmInBackground(std::size_t bytes);
/// The most Warm keeps ready, half the budget of empty mappings.
constexpr std::size_t WarmMostBytes = KeptEmptyBytes / 2;
/// Documents smaller than this (three minutes of stereo floats) get no memory ahead.
constexpr std::size_t WarmLeastBytes = 64 * 1024 * 1024;

/// Has the general heap keep the memory of freed arrays of up to 32 MB (a minute and a half of
/// stereo floats) for the next ones, instead of handing each back to the system and taking new
/// memory for the next: the arrays the editor hands out (the preview's copy of the selection, the
/// player's copy of it) come and go in pairs, and on the machines measured new memory made the
/// preview of a minute start after 300 to 600 ms instead of 4 to 60 (bench/
/// preview_latency_bench.cpp). Keeps up to 256 MB of freed heap. Idempotent; the editor engine
/// calls it.
void KeepFreedArraysWarm();

} // namespace sample_memory

/// Allocator of sample vectors: memory from the pool above, values left uninitialised (sample
/// buffers are always written before they are read, and zeroing a gigabyte first would cost a
/// full pass over memory).
template<class T>
struct TSampleAllocator
{
    using value_type = T;
    TSampleAllocator() = default;
    template<class U>
    TSampleAllocator(const TSampleAllocator<U> &) noexcept
    {}
    T *allocate(std::size_t n) { return static_cast<T *>(sample_memory::Allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { sample_memory::Release(p, n * sizeof(T)); }
    template<class U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template<class U, class... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(static_cast<Args &&>(args)...);
    }
    template<class U>
    bool operator==(const TSampleAllocator<U> &) const noexcept
    {
        return true;
    }
};
