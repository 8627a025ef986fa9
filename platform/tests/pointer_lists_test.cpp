#include "platform/fw/pointer_lists.h"

#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int g_alive = 0;

class TCounted : public TObject
{
    FW_CLASS(TCounted, TObject)

public:
    explicit TCounted(int Value = 0)
        : FValue(Value)
    {
        ++g_alive;
    }
    ~TCounted() override { --g_alive; }
    int FValue;
};

class TNotifyLog : public TList
{
public:
    std::vector<std::string> FLog;

protected:
    void Notify(void *Ptr, TListNotification Action) override
    {
        static const char *const names[] = {"added", "extracted", "deleted"};
        FLog.push_back(std::string(names[Action]) + " " + std::to_string(*static_cast<int *>(Ptr)));
    }
};

std::vector<int> Values(const TList &L)
{
    std::vector<int> v;
    for (void *p : L.List()) {
        v.push_back(p != nullptr ? *static_cast<int *>(p) : -1);
    }
    return v;
}

TEST(Lists, PointerListOperations)
{
    int n[6] = {0, 1, 2, 3, 4, 5};
    TNotifyLog list;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Add(&n[i]), i);
    }
    list.Insert(0, &n[5]);
    EXPECT_EQ(Values(list), (std::vector<int>{5, 0, 1, 2, 3}));
    list.Move(0, 4);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 5}));
    list.Exchange(0, 1);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 0, 2, 3, 5}));
    EXPECT_EQ(list.IndexOf(&n[3]), 3);
    EXPECT_EQ(list.IndexOf(&n[4]), -1);
    list.FLog.clear();
    EXPECT_EQ(list.Remove(&n[2]), 2);
    EXPECT_EQ(list.Remove(&n[2]), -1);
    EXPECT_EQ(list.Extract(&n[3]), &n[3]);
    EXPECT_EQ(list.Extract(&n[3]), nullptr);
    list.Put(0, &n[4]);
    EXPECT_EQ(list.FLog,
              (std::vector<std::string>{"deleted 2", "extracted 3", "deleted 1", "added 4"}));
    list.Sort([](void *a, void *b) { return *static_cast<int *>(a) - *static_cast<int *>(b); });
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4, 5}));
    list.SetCount(5);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4, 5, -1, -1}));
    list.Pack();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), &n[0]);
    EXPECT_EQ(list.Last(), &n[5]);
    list.FLog.clear();
    list.Clear();
    EXPECT_EQ(list.FLog, (std::vector<std::string>{"deleted 5", "deleted 4", "deleted 0"}));
}

TEST(Lists, IndexErrorsNameTheIndex)
{
    int x = 0;
    TList list;
    list.Add(&x);
    struct Case
    {
        const char *what;
        std::function<void()> op;
        const char *message;
    };
    const Case cases[] = {
        {"read past the end", [&] { list.Items(1); }, "List index out of bounds (1)"},
        {"negative read", [&] { list.Items(-1); }, "List index out of bounds (-1)"},
        {"insert past the end", [&] { list.Insert(2, &x); }, "List index out of bounds (2)"},
        {"delete", [&] { list.Delete(3); }, "List index out of bounds (3)"},
        {"move target", [&] { list.Move(0, 1); }, "List index out of bounds (1)"},
        {"exchange", [&] { list.Exchange(0, 7); }, "List index out of bounds (7)"},
        {"put", [&] { list.Put(1, &x); }, "List index out of bounds (1)"},
        {"negative count", [&] { list.SetCount(-1); }, "List count out of bounds (-1)"},
        {"capacity below count", [&] { list.SetCapacity(0); }, "List capacity out of bounds (0)"},
        {"first of empty", [] { TList().First(); }, "List index out of bounds (0)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.op();
            ADD_FAILURE() << "no error";
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST(Lists, OwningObjectListFreesWhatItDeletes)
{
    g_alive = 0;
    {
        TObjectList list;
        for (int i = 0; i < 5; ++i) {
            list.Add(new TCounted(i));
        }
        EXPECT_EQ(g_alive, 5);
        list.Delete(0);
        EXPECT_EQ(g_alive, 4);
        TObject *kept = list.Extract(list.Items(0));
        EXPECT_EQ(g_alive, 4);
        EXPECT_EQ(list.Count(), 3);
        kept->Free();
        list.Remove(list.Items(0));
        EXPECT_EQ(g_alive, 2);
        list.Put(0, new TCounted(9)); // the replaced object is freed
        EXPECT_EQ(g_alive, 2);
        EXPECT_EQ(static_cast<TCounted *>(list.Items(0))->FValue, 9);
    }
    EXPECT_EQ(g_alive, 0); // the rest go with the list

    TCounted a;
    TCounted b;
    {
        TObjectList borrowed(false);
        borrowed.Add(&a);
        borrowed.Add(&b);
        borrowed.Delete(0);
        borrowed.Clear();
    }
    EXPECT_EQ(g_alive, 2);
}

class TSpecial : public TCounted
{
    FW_CLASS(TSpecial, TCounted)
};

TEST(Lists, FindInstanceOf)
{
    TObjectList list;
    list.Add(new TCounted);
    list.Add(new TSpecial);
    list.Add(new TCounted);
    EXPECT_EQ(list.FindInstanceOf(TSpecial::StaticClass()), 1);
    EXPECT_EQ(list.FindInstanceOf(TCounted::StaticClass(), true, 1), 2);
    EXPECT_EQ(list.FindInstanceOf(TCounted::StaticClass(), false, 1), 1);
    EXPECT_EQ(list.FindInstanceOf(TSpecial::StaticClass(), true, 2), -1);
}

} // namespace
