// The sample memory pool: freed slots come back for the next block of their size, emptied
// mappings go back to the system, odd sizes and threads are served safely.

#include "audio_engine/document/sample_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

struct TSlot
{
    void *P;
    std::size_t Bytes;
};

void FreeAll(std::vector<TSlot> &slots)
{
    for (const TSlot &s : slots) {
        sample_memory::Release(s.P, s.Bytes);
    }
    slots.clear();
}

} // namespace

TEST(SampleMemory, AFreedSlotServesTheNextBlockOfItsSizeWithoutNewMemory)
{
    constexpr std::size_t Block = 65536 * 2 * sizeof(float); // a full stereo block
    void *keep = sample_memory::Allocate(Block); // keeps the mapping from being handed back
    const sample_memory::TStats before = sample_memory::Stats();
    for (int round = 0; round < 200; ++round) { // 100 MB through a few slots
        void *p = sample_memory::Allocate(Block);
        std::memset(p, round, Block);
        sample_memory::Release(p, Block);
    }
    void *a = sample_memory::Allocate(Block - 4096); // same slot size, so the same slot
    sample_memory::Release(a, Block - 4096);
    void *b = sample_memory::Allocate(Block);
    EXPECT_EQ(a, b);
    sample_memory::Release(b, Block);
    EXPECT_EQ(sample_memory::Stats().Mapped, before.Mapped);
    EXPECT_EQ(sample_memory::Stats().InUse, before.InUse);
    sample_memory::Release(keep, Block);
}

TEST(SampleMemory, EverySizeIsUsableAndAccountedFor)
{
    const sample_memory::TStats before = sample_memory::Stats();
    // Heap-sized, the smallest slot, between two slot sizes, the largest slot, beyond all slots.
    const std::size_t sizes[] = {4,
                                 sample_memory::SmallBytes - 1,
                                 sample_memory::SmallBytes,
                                 100 * 1024 + 3,
                                 4 * 1024 * 1024,
                                 4 * 1024 * 1024 + 1,
                                 9 * 1024 * 1024};
    std::vector<TSlot> slots;
    for (std::size_t bytes : sizes) {
        auto *p = static_cast<unsigned char *>(sample_memory::Allocate(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(p, 0xA5, bytes);
        slots.push_back({p, bytes});
    }
    for (const TSlot &s : slots) { // no slot overlaps another
        const auto *p = static_cast<unsigned char *>(s.P);
        EXPECT_EQ(p[0], 0xA5);
        EXPECT_EQ(p[s.Bytes - 1], 0xA5);
    }
    const sample_memory::TStats during = sample_memory::Stats();
    EXPECT_GE(during.InUse - before.InUse, std::size_t(4 * 1024 * 1024 + 9 * 1024 * 1024));
    FreeAll(slots);
    EXPECT_EQ(sample_memory::Stats().InUse, before.InUse);
    EXPECT_LE(sample_memory::Stats().Mapped, during.Mapped);
}

TEST(SampleMemory, EmptiedMappingsAreKeptForTheNextBlocksUpToTheBudgetAndTheRestGoBack)
{
    constexpr std::size_t Block = 512 * 1024;
    constexpr std::size_t Kept = sample_memory::KeptEmptyBytes / sample_memory::MappingBytes;
    const auto allocate = [](std::size_t bytes) {
        std::vector<TSlot> slots;
        for (std::size_t done = 0; done < bytes; done += Block) {
            slots.push_back({sample_memory::Allocate(Block), Block});
            std::memset(slots.back().P, 0x5A, 64);
        }
        return slots;
    };
    // Freed in an order that empties mappings one slot at a time.
    const auto release = [](std::vector<TSlot> &slots) {
        for (std::size_t i = 0; i < slots.size(); i += 2) {
            sample_memory::Release(slots[i].P, Block);
        }
        for (std::size_t i = 1; i < slots.size(); i += 2) {
            sample_memory::Release(slots[i].P, Block);
        }
        slots.clear();
    };
    const sample_memory::TStats before = sample_memory::Stats();

    // An effect's worth of blocks (300 MB), freed, then the next effect's: no new mapping.
    std::vector<TSlot> slots = allocate(300u << 20);
    const sample_memory::TStats first = sample_memory::Stats();
    // (Mappings emptied by earlier tests may serve part of it.)
    EXPECT_GE(first.Mappings, (300u << 20) / sample_memory::MappingBytes);
    release(slots);
    EXPECT_EQ(sample_memory::Stats().InUse, before.InUse);
    EXPECT_EQ(sample_memory::Stats().Mappings, first.Mappings);
    slots = allocate(300u << 20);
    EXPECT_EQ(sample_memory::Stats().Mappings, first.Mappings);
    release(slots);

    // More than the budget: what lies beyond it goes back to the system.
    slots = allocate(sample_memory::KeptEmptyBytes + 4 * sample_memory::MappingBytes);
    EXPECT_GT(sample_memory::Stats().Mappings, before.Mappings + Kept + 1);
    release(slots);
    const sample_memory::TStats after = sample_memory::Stats();
    EXPECT_EQ(after.InUse, before.InUse);
    EXPECT_LE(after.Mappings, before.Mappings + Kept);
}

TEST(SampleMemory, WarmedMemoryServesTheNextBlocksAndIsKeptForTheOnesAfter)
{
    constexpr std::size_t Block = 512 * 1024;
    constexpr std::size_t Bytes = 2 * sample_memory::MappingBytes;
    sample_memory::Warm(Bytes);
    const sample_memory::TStats warmed = sample_memory::Stats();
    EXPECT_GE(warmed.Free, Bytes);
    std::vector<TSlot> slots;
    for (std::size_t done = 0; done < Bytes; done += Block) {
        slots.push_back({sample_memory::Allocate(Block), Block});
        std::memset(slots.back().P, 0x5A, Block);
    }
    EXPECT_EQ(sample_memory::Stats().Mappings, warmed.Mappings) << "no new memory was needed";
    FreeAll(slots);
    // What the blocks left is still written: warming again needs nothing new.
    sample_memory::Warm(Bytes);
    EXPECT_EQ(sample_memory::Stats().Mappings, warmed.Mappings);
    // More than the most it keeps ready is not asked of it.
    sample_memory::Warm(2 * sample_memory::KeptEmptyBytes);
    EXPECT_LE(sample_memory::Stats().Mapped, warmed.Mapped + sample_memory::WarmMostBytes);
}

TEST(SampleMemory, ThreadsAllocatingAndReleasingAtOnceLeaveTheAccountsBalanced)
{
    const sample_memory::TStats before = sample_memory::Stats();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            std::vector<TSlot> mine;
            for (int i = 0; i < 2000; ++i) {
                const std::size_t bytes = std::size_t(64 * 1024) << ((i + t) % 5);
                auto *p = static_cast<unsigned char *>(sample_memory::Allocate(bytes));
                p[0] = p[bytes - 1] = static_cast<unsigned char>(t);
                mine.push_back({p, bytes});
                if (mine.size() > 8) { // free an older one, as edits and undo do
                    sample_memory::Release(mine.front().P, mine.front().Bytes);
                    mine.erase(mine.begin());
                }
            }
            FreeAll(mine);
        });
    }
    for (std::thread &t : threads) {
        t.join();
    }
    EXPECT_EQ(sample_memory::Stats().InUse, before.InUse);
}
