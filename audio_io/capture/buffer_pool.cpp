/*
 * Recycles memory blocks for audio data. FAllocated owns the blocks, while FFree holds plain
 * addresses of those that may be handed out again, so releasing a block only lists it and
 * FreeBuffers ends the life of them all.
 */
#include "audio_io/capture/buffer_pool.h"

#include "audio_io/conversion/acm_errors.h"

#include <cstring>
#include <new>

Cardinal TAudioBufferPool::SizeOf(const void *buffer)
{
    Cardinal size = 0;
    std::memcpy(&size, static_cast<const Byte *>(buffer) - Prefix, sizeof size);
    return size;
}

void *TAudioBufferPool::GetBuffer(Cardinal size)
{
    auto best = FFree.end();
    Cardinal bestExcess = 0;
    for (auto it = FFree.begin(); it != FFree.end(); ++it) {
        const Cardinal stored = SizeOf(*it);
        if (stored == size) {
            best = it;
            break;
        }
        const Cardinal excess = stored > size ? stored - size : 0;
        // The excess must stay under the requested size: for 100 bytes a free block of 150
        // qualifies with excess 50, while one of 200 has excess 100 and is passed over.
        if (stored > size && excess < size && (best == FFree.end() || excess < bestExcess)) {
            best = it;
            bestExcess = excess;
        }
    }
    if (best != FFree.end()) {
        Byte *block = *best;
        FFree.erase(best);
        return block;
    }
    std::unique_ptr<Byte[]> block(new (std::nothrow) Byte[Prefix + size]);
    if (!block) {
        throw EACMAudioOutError(QStringLiteral("Cannot allocate global memory."));
    }
    std::memcpy(block.get(), &size, sizeof size);
    Byte *address = block.get() + Prefix;
    FAllocated.push_back(std::move(block));
    return address;
}

void TAudioBufferPool::ReleaseBuffer(void *buffer)
{
    FFree.push_back(static_cast<Byte *>(buffer));
}

void TAudioBufferPool::FreeBuffers()
{
    // Both lists are emptied together, since FFree points into the blocks that FAllocated owns.
    FFree.clear();
    FAllocated.clear();
}
