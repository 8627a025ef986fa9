// The slot of a replaceable service: what Get, Set and a scope answer, the shared slot's hold
// on a replaced service, and the clock's setter, which hands the thread's timers over to the
// clock it installs.

#include "platform/win/replaceable_service.h"

#include "platform/win/clock.h"
#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class IGreeter
{
public:
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};

class TGreeter final : public IGreeter
{
public:
    explicit TGreeter(int Id)
        : FId(Id)
    {}
    int Id() const override { return FId; }

private:
    int FId;
};

TGreeter g_builtIn(0);
TReplaceableService<IGreeter> g_greeter(g_builtIn);

IGreeter *SetGreeter(IGreeter *Greeter)
{
    return g_greeter.Set(Greeter);
}

TEST(ReplaceableService, SetReturnsThePreviousAndNullOrTheDefaultRestoresIt)
{
    TGreeter one(1);
    TGreeter two(2);
    ASSERT_FALSE(g_greeter.IsReplaced());
    EXPECT_EQ(&g_greeter.Get(), &g_builtIn);
    EXPECT_EQ(&g_greeter.Default(), &g_builtIn);

    const struct
    {
        const char *Name;
        IGreeter *Installed;
        IGreeter *Previous; // what Set answers: never null
        int Answers;
        bool Replaced;
    } steps[] = {
        {"first install", &one, &g_builtIn, 1, true},
        {"second install", &two, &one, 2, true},
        {"null restores the default", nullptr, &two, 0, false},
        {"null again", nullptr, &g_builtIn, 0, false},
        {"install again", &one, &g_builtIn, 1, true},
        {"the default itself counts as no replacement", &g_builtIn, &one, 0, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Name);
        EXPECT_EQ(SetGreeter(step.Installed), step.Previous);
        EXPECT_EQ(g_greeter.Get().Id(), step.Answers);
        EXPECT_EQ(g_greeter.IsReplaced(), step.Replaced);
    }
}

TEST(ReplaceableService, NestedScopesPutBackWhatWasThereInTurn)
{
    TGreeter outer(1);
    TGreeter inner(2);
    {
        TServiceScope<IGreeter> first(&SetGreeter, outer);
        {
            TServiceScope<IGreeter> second(&SetGreeter, inner);
            EXPECT_EQ(g_greeter.Get().Id(), 2);
        }
        EXPECT_EQ(g_greeter.Get().Id(), 1);
    }
    EXPECT_EQ(&g_greeter.Get(), &g_builtIn);
    EXPECT_FALSE(g_greeter.IsReplaced());
}

TEST(ReplaceableService, SharedSlotKeepsTheContractAndACallersHold)
{
    const auto builtIn = std::make_shared<TGreeter>(0);
    TSharedReplaceableService<IGreeter> slot(builtIn);
    auto one = std::make_shared<TGreeter>(1);
    const std::weak_ptr<TGreeter> watch = one;

    EXPECT_EQ(slot.Set(one), builtIn);
    EXPECT_TRUE(slot.IsReplaced());
    // A caller that took the service keeps it alive after it is replaced and released.
    const std::shared_ptr<IGreeter> held = slot.Get();
    EXPECT_EQ(slot.Set(nullptr), one);
    one.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(held->Id(), 1);
    EXPECT_EQ(slot.Get(), builtIn);
    EXPECT_FALSE(slot.IsReplaced());
    EXPECT_EQ(slot.Set(builtIn), builtIn);
    EXPECT_FALSE(slot.IsReplaced());
}

// A clock that stands at one tick and records what it is asked to schedule.
class TSchedulingClock final : public IClock
{
public:
    Int64 TickCount64() override { return 5000; }
    TDateTime Now() override { return 45306.5; }
    void ScheduleTimers(Int64 DueTick) override { Scheduled.push_back(DueTick); }

    std::vector<Int64> Scheduled;
};

TEST(ReplaceableService, InstallingAClockHandsTheThreadsTimersOver)
{
    TSchedulingClock first;
    TSchedulingClock second;
    TServiceScope<IClock> outer(&SetClock, first);
    EXPECT_EQ(&Clock(), &first);
    EXPECT_EQ(first.Scheduled, (std::vector<Int64>{-1})) << "no timer yet";

    const UINT_PTR id = SetTimer(nullptr, 0, 100, nullptr);
    ASSERT_NE(id, 0u);
    first.Scheduled.clear();
    {
        TServiceScope<IClock> inner(&SetClock, second);
        // The old clock stops waking the thread; the new one is told the timer's due time.
        EXPECT_EQ(first.Scheduled, (std::vector<Int64>{-1}));
        EXPECT_EQ(second.Scheduled, (std::vector<Int64>{5100}));
    }
    EXPECT_EQ(second.Scheduled, (std::vector<Int64>{5100, -1}));
    EXPECT_EQ(first.Scheduled, (std::vector<Int64>{-1, 5100}));

    first.Scheduled.clear();
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_EQ(first.Scheduled, (std::vector<Int64>{-1}));
}

} // namespace
