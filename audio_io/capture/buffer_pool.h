#pragma once

// The wave input's memory: blocks that are handed out, taken back and reused, and freed only all
// at once. A block remembers its usable size in front of the address handed out.

#include "platform/win/types.h"

#include <cstddef>
#include <memory>
#include <vector>

class TAudioBufferPool
{
public:
    /// A free block of exactly `size` bytes, else the free block with the smallest excess below
    /// `size` (so smaller than twice the request), else a new one. EACMAudioOutError "Cannot
    /// allocate global memory." when no memory is left.
    void *GetBuffer(Cardinal size);
    /// Makes the block free for reuse.
    void ReleaseBuffer(void *buffer);
    /// Frees every block, handed out or not.
    void FreeBuffers();

    /// The usable size of a block.
    static Cardinal SizeOf(const void *buffer);
    Integer AllocatedCount() const { return static_cast<Integer>(FAllocated.size()); }
    Integer FreeCount() const { return static_cast<Integer>(FFree.size()); }

private:
    /// The size sits in the first bytes of this prefix; the prefix keeps the block's address
    /// aligned for any structure placed in it.
    static constexpr std::size_t Prefix = alignof(std::max_align_t);

    std::vector<Byte *> FFree;
    std::vector<std::unique_ptr<Byte[]>> FAllocated;
};
