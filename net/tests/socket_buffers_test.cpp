// The send queue: blocks, their reuse and the queue's errors.

#include "net/socket/net_buffers.h"
#include "platform/fw/base_exception.h"

#include <gtest/gtest.h>

namespace {

QByteArray Pattern(int n, int start = 0)
{
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        data.append(static_cast<char>((start + i) % 251));
    }
    return data;
}

// Takes everything queued, block by block, the way the socket drains it.
QByteArray Drain(TNetBufferHandler &handler)
{
    QByteArray out;
    const char *p = nullptr;
    while (Integer n = handler.Peek(p)) {
        out.append(p, n);
        handler.Remove(n);
    }
    return out;
}

TEST(NetBufferHandler, FillsTheLastBlockThenNewOnesInOrder)
{
    TNetBufferHandler handler(nullptr);
    const QByteArray first = Pattern(3000);
    handler.Write(first.constData(), 3000);
    ASSERT_EQ(handler.InUse().Count(), 3);
    EXPECT_EQ(handler.InUse().Head()->Count(), 1460);
    EXPECT_EQ(handler.InUse().Tail()->Count(), 80);
    const QByteArray more = Pattern(100, 3000);
    handler.Write(more.constData(), 100);
    EXPECT_EQ(handler.InUse().Count(), 3);
    EXPECT_EQ(handler.InUse().Tail()->Count(), 180);
    EXPECT_EQ(Drain(handler), first + more);
    EXPECT_TRUE(handler.IsEmpty());
    EXPECT_EQ(handler.FreeList().Count(), 3);
}

TEST(NetBufferHandler, EmptiedBlocksAreReusedBeforeNewOnesAreMade)
{
    TNetBufferHandler handler(nullptr);
    const QByteArray data = Pattern(1460);
    handler.Write(data.constData(), 1460);
    TNetBuffer *block = handler.InUse().Head();
    const char *p = nullptr;
    ASSERT_EQ(handler.Peek(p), 1460);
    handler.Remove(1000);
    EXPECT_EQ(handler.InUse().Head(), block) << "a partly read block stays in use";
    EXPECT_EQ(handler.Peek(p), 460);
    EXPECT_EQ(QByteArray(p, 460), data.mid(1000));
    handler.Remove(460);
    EXPECT_EQ(handler.FreeList().Head(), block);
    EXPECT_EQ(handler.GetBuffer(), block);
    EXPECT_EQ(handler.FreeList().Count(), 0);
    // An emptied block is written from its start again.
    EXPECT_EQ(block->Write(data.constData(), 0, 2000), 1460);
}

TEST(NetBufferHandler, DeleteAllDataAndTheRemoveErrors)
{
    TNetBufferHandler handler(nullptr);
    const QByteArray data = Pattern(5000);
    handler.Write(data.constData(), 5000);
    handler.DeleteAllData();
    EXPECT_TRUE(handler.IsEmpty());
    EXPECT_EQ(handler.FreeList().Count(), 4);
    try {
        handler.Remove(-3);
        FAIL();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TNetBufferHandler.Remove: Invalid Len -3"));
    }
    try {
        handler.Remove(1);
        FAIL();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TNetBufferHandler.Remove: nothing to remove"));
    }
    // A block size chosen later applies to new blocks only; size 0 means 1460.
    handler.BufSize = 10;
    EXPECT_EQ(handler.GetBuffer()->Size(), 1460) << "reused from the free list";
    TNetBuffer zero(0);
    EXPECT_EQ(zero.Size(), 1460);
}

} // namespace
