#include "platform/win/arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MulDivCase
{
    const char *name;
    Integer number, numerator, denominator, expected;
};

TEST(Arithmetic, MulDivRoundsHalvesAwayFromZero)
{
    const MulDivCase cases[] = {
        {"exact", 10, 3, 5, 6},
        {"half up", 5, 1, 2, 3},
        {"half negative away", -5, 1, 2, -3},
        {"below half", 4, 1, 3, 1},
        {"above half", 5, 1, 3, 2},
        {"negative divisor", 5, 1, -2, -3},
        {"both negative", -5, 1, -2, 3},
        {"zero divisor", 7, 7, 0, -1},
        {"64-bit product", 100000, 100000, 1000, 10000000},
        {"overflow", std::numeric_limits<Integer>::max(), 2, 1, -1},
        {"min fits",
         std::numeric_limits<Integer>::min(),
         1,
         1,
         std::numeric_limits<Integer>::min()},
        {"dpi scale", 13, 120, 96, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
    }
}

// The one rule for a time shown for a number of samples: the status bar's lengths and the notes
// of damaged files both go through it.
TEST(Arithmetic, FramesToMsRoundsToTheNearestMillisecond)
{
    struct Case
    {
        Int64 frames, rate;
        Integer ms;
    };
    constexpr Integer Max = std::numeric_limits<Integer>::max();
    constexpr Integer Min = std::numeric_limits<Integer>::min();
    const Case cases[] = {
        {1319544, 44100, 29922}, // 29.9216 s: rounded up, not cut to 29.921
        {0, 44100, 0},
        {22, 44100, 0},       // 0.4989 ms
        {23, 44100, 1},       // 0.5215 ms
        {44099, 44100, 1000}, // 999.977 ms
        {1, 2000, 1},         // exactly half a millisecond: away from zero
        {3, 2000, 2},
        {-1, 2000, -1},
        {-3, 2000, -2},
        {-23, 44100, -1},
        {2000000000, 44100, 45351474},
        {Int64(1) << 40, 44100, Max},
        {-(Int64(1) << 40), 44100, Min},
        {std::numeric_limits<Int64>::max(), 1, Max},
        {std::numeric_limits<Int64>::min(), 1, Min},
        {5, 0, 5000}, // no rate: counted as 1 Hz, not a division by zero
        {5, -8000, 5000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " at " << c.rate << " Hz");
        EXPECT_EQ(FramesToMs(c.frames, c.rate), c.ms);
    }
}

TEST(Arithmetic, TruncatingAndFloorDivision)
{
    struct Case
    {
        Integer a, b, trunc, floor, mod;
    };
    const Case cases[] = {
        {7, 2, 3, 3, 1},
        {-7, 2, -3, -4, 1},
        {7, -2, -3, -4, -1},
        {-7, -2, 3, 3, -1},
        {-8, 2, -4, -4, 0},
        {0, 5, 0, 0, 0},
        {5, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(DivTrunc(c.a, c.b), c.trunc);
        EXPECT_EQ(DivFloor(c.a, c.b), c.floor);
        EXPECT_EQ(ModFloor(c.a, c.b), c.mod);
    }
}

TEST(Arithmetic, BankersRounding)
{
    const std::pair<double, Int64> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.6, -3},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundBankers(value), expected);
    }
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
}

} // namespace
