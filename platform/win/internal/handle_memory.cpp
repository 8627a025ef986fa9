#include "platform/win/internal/handle_memory.h"

#include <deque>
#include <mutex>
#include <new>
#include <utility>

namespace platform_internal {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool HoldFreedBlocks = false; // the sanitizer holds freed memory back itself
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool HoldFreedBlocks = false;
#else
constexpr bool HoldFreedBlocks = true;
#endif
#else
constexpr bool HoldFreedBlocks = true;
#endif

// How many destroyed objects are held back before the oldest block is given back.
constexpr std::size_t HeldBlocks = 4096;

struct THeldBlocks
{
    std::mutex Mutex;
    std::deque<std::pair<void *, std::size_t>> Blocks;
};

THeldBlocks &Held()
{
    // Never destroyed: windows and drawing objects are still freed while static objects go.
    static auto *held = new THeldBlocks;
    return *held;
}

} // namespace

void *AllocateHandleObject(std::size_t size)
{
    return ::operator new(size);
}

void ReleaseHandleObject(void *block, std::size_t size) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (!HoldFreedBlocks) {
        ::operator delete(block, size);
        return;
    }
    std::pair<void *, std::size_t> oldest{nullptr, 0};
    {
        THeldBlocks &held = Held();
        std::lock_guard lock(held.Mutex);
        try {
            held.Blocks.emplace_back(block, size);
        } catch (const std::bad_alloc &) {
            oldest = {block, size}; // no room to hold it: give it back at once
        }
        if (held.Blocks.size() > HeldBlocks) {
            oldest = held.Blocks.front();
            held.Blocks.pop_front();
        }
    }
    if (oldest.first != nullptr) {
        ::operator delete(oldest.first, oldest.second);
    }
}

} // namespace platform_internal
