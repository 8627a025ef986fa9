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
