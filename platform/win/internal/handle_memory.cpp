#include "platform/win/internal/handle_memory.h"

#include <deque>
#include <mutex>
#include <new>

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
    std::deque<void *> Blocks;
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

void ReleaseHandleObject(void *block) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (!HoldFreedBlocks) {
        ::operator delete(block);
        return;
    }
    void *oldest = nullptr;
    {
        THeldBlocks &held = Held();
        std::lock_guard lock(held.Mutex);
        try {
            held.Blocks.push_back(block);
        } catch (const std::bad_alloc &) {
            oldest = block; // no room to hold it: give it back at once
        }
        if (held.Blocks.size() > HeldBlocks) {
            oldest = held.Blocks.front();
            held.Blocks.pop_front();
        }
    }
    if (oldest != nullptr) {
        ::operator delete(oldest);
    }
}

} // namespace platform_internal
