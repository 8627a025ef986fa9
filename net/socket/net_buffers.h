#pragma once

// The socket's send queue: fixed-size blocks, each with a read and a write position, kept in a
// list of blocks in use (oldest first) and a free list of emptied blocks for reuse. Bytes are
// copied once into the blocks; draining hands out pointers into them.

#include "platform/fw/classes.h"

#include <memory>
#include <mutex>

class TNetBuffer : public TObject
{
    FW_CLASS(TNetBuffer, TObject)

public:
    static constexpr Integer DefaultSize = 1460;

    explicit TNetBuffer(Integer Size);

    /// A size of 0 or less means DefaultSize; only a new, empty block is resized.
    void SetSize(Integer Size);
    Integer Size() const { return FSize; }
    /// Appends up to Len bytes of Data + Offset; the number copied (0 when the block is full).
    Integer Write(const void *Data, Integer Offset, Integer Len);
    /// Points at the unread bytes and returns their number; 0 (pointer untouched) when none.
    Integer Peek(const char *&Pointer) const;
    /// Takes up to Len unread bytes; an emptied block is written from its start again.
    Integer Remove(Integer Len);
    /// Unread bytes.
    Integer Count() const { return FWrCount - FRdCount; }

    TNetBuffer *Next = nullptr;
    TNetBuffer *Prev = nullptr;

private:
    std::unique_ptr<char[]> FBuf;
    Integer FSize = 0;
    Integer FWrCount = 0;
    Integer FRdCount = 0;
};

/// A doubly linked list of blocks; it owns them.
class TNetBufferLinkedList : public TObject
{
    FW_CLASS(TNetBufferLinkedList, TObject)

public:
    TNetBufferLinkedList() = default;
    ~TNetBufferLinkedList() override;

    TNetBuffer *Head() const { return FHead; }
    TNetBuffer *Tail() const { return FTail; }
    void AddToHead(TNetBuffer *Buffer);
    void AddToTail(TNetBuffer *Buffer);
    /// Unlinks and returns the head; null when the list is empty.
    TNetBuffer *RemoveHead();
    Integer Count() const;

private:
    TNetBuffer *FHead = nullptr;
    TNetBuffer *FTail = nullptr;
};

/// The queue. Its user locks it around every use (the lock is re-entrant).
class TNetBufferHandler : public TComponent
{
    FW_CLASS(TNetBufferHandler, TComponent)

public:
    explicit TNetBufferHandler(TComponent *AOwner);

    /// Size of blocks made from now on.
    Integer BufSize = TNetBuffer::DefaultSize;

    void Lock() { FLock.lock(); }
    void Unlock() { FLock.unlock(); }

    /// Appends bytes: first into the last block's free space, then into new or reused blocks.
    void Write(const void *Data, Integer Len);
    /// The head block's unread bytes; 0 when the queue is empty.
    Integer Peek(const char *&Pointer) const;
    /// Takes bytes from the head block; an emptied head goes to the free list. Raises Exception
    /// for a negative length or an empty queue.
    void Remove(Integer Len);
    bool IsEmpty() const;
    /// Empties every block in use onto the free list.
    void DeleteAllData();
    /// A block from the free list (or a new one) appended to the list in use.
    TNetBuffer *GetBuffer();

    const TNetBufferLinkedList &InUse() const { return FInUseList; }
    const TNetBufferLinkedList &FreeList() const { return FFreeList; }

private:
    TNetBufferLinkedList FInUseList;
    TNetBufferLinkedList FFreeList;
    std::recursive_mutex FLock;
};

/// Holds the handler's lock for a scope.
class TNetBufferLock
{
public:
    explicit TNetBufferLock(TNetBufferHandler &Handler)
        : FHandler(Handler)
    {
        FHandler.Lock();
    }
    ~TNetBufferLock() { FHandler.Unlock(); }
    TNetBufferLock(const TNetBufferLock &) = delete;
    TNetBufferLock &operator=(const TNetBufferLock &) = delete;

private:
    TNetBufferHandler &FHandler;
};
