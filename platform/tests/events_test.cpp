#include "platform/fw/events.h"

#include "platform/fw/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TBaseHandler : public TObject
{
public:
    void Shared(TObject *) { ++FShared; }
    int FShared = 0;
};

class THandler : public TBaseHandler
{
public:
    void Click(TObject *Sender) { FSenders.push_back(Sender); }
    void Other(TObject *) {}
    int Twice(int Value) const { return 2 * Value; }
    void Adjust(TObject *, bool &Handled) { Handled = true; }
    std::vector<TObject *> FSenders;
};

int g_freeCalls = 0;
void FreeClick(TObject *)
{
    ++g_freeCalls;
}
void OtherFreeClick(TObject *) {}

TEST(Events, MemberEventsCallTheirObject)
{
    THandler h;
    TObject sender;
    TNotifyEvent ev(&h, &THandler::Click);
    ASSERT_TRUE(ev.Assigned());
    ev(&sender);
    EXPECT_EQ(h.FSenders, std::vector<TObject *>{&sender});
    EXPECT_EQ(ev.Data(), &h);

    TMethod<int(int)> twice(&h, &THandler::Twice);
    EXPECT_EQ(twice(21), 42);

    TMethod<void(TObject *, bool &)> adjust(&h, &THandler::Adjust);
    bool handled = false;
    adjust(nullptr, handled);
    EXPECT_TRUE(handled);

    TNotifyEvent inherited(&h, &TBaseHandler::Shared);
    inherited(nullptr);
    EXPECT_EQ(h.FShared, 1);
}

TEST(Events, EqualityIsObjectAndMethod)
{
    THandler a;
    THandler b;
    const TNotifyEvent aClick(&a, &THandler::Click);
    EXPECT_EQ(aClick, TNotifyEvent(&a, &THandler::Click));
    EXPECT_NE(aClick, TNotifyEvent(&b, &THandler::Click));
    EXPECT_NE(aClick, TNotifyEvent(&a, &THandler::Other));
    EXPECT_NE(aClick, TNotifyEvent());
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent(nullptr));
    EXPECT_TRUE(TNotifyEvent() == nullptr);
    // A method of a base class named through the derived object is still the same method.
    EXPECT_EQ(TNotifyEvent(&a, &TBaseHandler::Shared),
              TNotifyEvent(static_cast<TBaseHandler *>(&a), &TBaseHandler::Shared));

    const TNotifyEvent freeClick(&FreeClick);
    EXPECT_EQ(freeClick, TNotifyEvent(FreeClick));
    EXPECT_NE(freeClick, TNotifyEvent(&OtherFreeClick));
    EXPECT_NE(freeClick, aClick);
}

TEST(Events, CallablesCompareByAssignment)
{
    int calls = 0;
    const TNotifyEvent lambda([&calls](TObject *) { ++calls; });
    const TNotifyEvent copy = lambda;
    EXPECT_EQ(copy, lambda);
    copy(nullptr);
    EXPECT_EQ(calls, 1);
    const TNotifyEvent other([&calls](TObject *) { ++calls; });
    EXPECT_NE(other, lambda);

    g_freeCalls = 0;
    TNotifyEvent free = FreeClick;
    free(nullptr);
    EXPECT_EQ(g_freeCalls, 1);
}

TEST(Events, UnassignedEventsDoNothing)
{
    TNotifyEvent ev;
    EXPECT_FALSE(ev.Assigned());
    EXPECT_FALSE(static_cast<bool>(ev));
    ev(nullptr);
    TMethod<int(int)> value;
    EXPECT_EQ(value(5), 0);
    TMethod<std::string()> text;
    EXPECT_EQ(text(), std::string());

    THandler h;
    ev = TNotifyEvent(&h, &THandler::Click);
    ev = nullptr;
    EXPECT_FALSE(ev.Assigned());
    ev = TNotifyEvent(static_cast<THandler *>(nullptr), &THandler::Click);
    EXPECT_FALSE(ev.Assigned());
}

} // namespace
