#include "net/socket/net_buffers.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/sys_utils.h"

#include <algorithm>
#include <cstring>

TNetBuffer::TNetBuffer(Integer Size)
{
    SetSize(Size);
}

void TNetBuffer::SetSize(Integer Size)
{
    if (Size <= 0) {
        Size = DefaultSize;
    }
    if (Size == FSize) {
        return;
    }
    FBuf = std::make_unique<char[]>(static_cast<size_t>(Size));
    FSize = Size;
}

Integer TNetBuffer::Write(const void *Data, Integer Offset, Integer Len)
{
    const Integer n = std::min(Len, FSize - FWrCount);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(FBuf.get() + FWrCount, static_cast<const char *>(Data) + Offset, size_t(n));
    FWrCount += n;
    return n;
}

Integer TNetBuffer::Peek(const char *&Pointer) const
{
    const Integer n = Count();
    if (n > 0) {
        Pointer = FBuf.get() + FRdCount;
    }
    return n;
}

Integer TNetBuffer::Remove(Integer Len)
{
    const Integer n = std::min(Len, Count());
    if (n <= 0) {
        return 0;
    }
    FRdCount += n;
    if (FRdCount >= FWrCount) {
        FRdCount = 0;
        FWrCount = 0;
    }
    return n;
}

TNetBufferLinkedList::~TNetBufferLinkedList()
{
    while (TNetBuffer *buffer = RemoveHead()) {
        delete buffer;
    }
}

void TNetBufferLinkedList::AddToHead(TNetBuffer *Buffer)
{
    Buffer->Prev = nullptr;
    Buffer->Next = FHead;
    if (FHead != nullptr) {
        FHead->Prev = Buffer;
    } else {
        FTail = Buffer;
    }
    FHead = Buffer;
}

void TNetBufferLinkedList::AddToTail(TNetBuffer *Buffer)
{
    Buffer->Next = nullptr;
    Buffer->Prev = FTail;
    if (FTail != nullptr) {
        FTail->Next = Buffer;
    } else {
        FHead = Buffer;
    }
    FTail = Buffer;
}

TNetBuffer *TNetBufferLinkedList::RemoveHead()
{
    TNetBuffer *buffer = FHead;
    if (buffer == nullptr) {
        return nullptr;
    }
    FHead = buffer->Next;
    if (FHead != nullptr) {
        FHead->Prev = nullptr;
    } else {
        FTail = nullptr;
    }
    buffer->Next = nullptr;
    buffer->Prev = nullptr;
    return buffer;
}

Integer TNetBufferLinkedList::Count() const
{
    Integer n = 0;
    for (TNetBuffer *b = FHead; b != nullptr; b = b->Next) {
        ++n;
    }
    return n;
}

TNetBufferHandler::TNetBufferHandler(TComponent *AOwner)
    : TComponent(AOwner)
{}

TNetBuffer *TNetBufferHandler::GetBuffer()
{
    TNetBuffer *buffer = FFreeList.RemoveHead();
    if (buffer == nullptr) {
        buffer = new TNetBuffer(BufSize); // owned by the lists
    }
    FInUseList.AddToTail(buffer);
    return buffer;
}

void TNetBufferHandler::Write(const void *Data, Integer Len)
{
    TNetBuffer *buffer = FInUseList.Tail();
    if (buffer == nullptr) {
        buffer = GetBuffer();
    }
    Integer written = 0;
    for (;;) {
        const Integer n = buffer->Write(Data, written, Len);
        if (n >= Len) {
            break;
        }
        Len -= n;
        written += n;
        buffer = GetBuffer();
    }
}

Integer TNetBufferHandler::Peek(const char *&Pointer) const
{
    const TNetBuffer *head = FInUseList.Head();
    return head == nullptr ? 0 : head->Peek(Pointer);
}

void TNetBufferHandler::Remove(Integer Len)
{
    if (Len < 0) {
        throw Exception(QStringLiteral("TNetBufferHandler.Remove: Invalid Len ") + IntToStr(Len));
    }
    TNetBuffer *head = FInUseList.Head();
    if (head == nullptr) {
        throw Exception(QStringLiteral("TNetBufferHandler.Remove: nothing to remove"));
    }
    head->Remove(Len);
    if (head->Count() == 0) {
        FFreeList.AddToHead(FInUseList.RemoveHead());
    }
}

bool TNetBufferHandler::IsEmpty() const
{
    const TNetBuffer *head = FInUseList.Head();
    return head == nullptr || head->Count() == 0;
}

void TNetBufferHandler::DeleteAllData()
{
    while (TNetBuffer *buffer = FInUseList.RemoveHead()) {
        buffer->Remove(buffer->Count());
        FFreeList.AddToHead(buffer);
    }
}
