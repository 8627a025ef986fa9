/*
 * Scales, divides and rounds integers and doubles without stepping outside the range of the result
 * type on the way. Zero divisors and non-finite values give fixed results instead of trapping. The
 * functions share no state, but DivFloor and ModFloor belong together: for a nonzero b, q * b + m
 * gives a back.
 */
#include "platform/win/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

Integer MulDiv(Integer number, Integer numerator, Integer denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const Int64 product = Int64(number) * Int64(numerator);
    const bool negative = (product < 0) != (denominator < 0);
    // Adding 1 before negating and 1 after keeps the negation in range for any negative product.
    const std::uint64_t magProduct
        = product < 0 ? std::uint64_t(-(product + 1)) + 1 : std::uint64_t(product);
    const std::uint64_t magDen
        = denominator < 0 ? std::uint64_t(-(Int64(denominator))) : std::uint64_t(denominator);
    std::uint64_t q = magProduct / magDen;
    const std::uint64_t r = magProduct % magDen;
    // 5 * 1 / 2 leaves q = 2, r = 1, and 2 >= 2 lifts q to 3; with -5 the sign put back later
    // gives -3.
    if (r * 2 >= magDen) {
        ++q; // halves away from zero
    }
    // A negative result may reach 2^31 in magnitude, one more than a positive one.
    if (q > std::uint64_t(std::numeric_limits<Integer>::max()) + (negative ? 1u : 0u)) {
        return -1;
    }
    return negative ? Integer(-Int64(q)) : Integer(q);
}

Integer FramesToMs(Int64 frames, Int64 rate)
{
    rate = std::max<Int64>(rate, 1);
    // Held first, so that the product cannot overflow: any count this large is past the range.
    constexpr Int64 Limit = Int64(1) << 52;
    frames = std::clamp(frames, -Limit, Limit);
    const Int64 num = frames * 1000;
    // Negative counts are rounded as magnitudes, because adding half and truncating would pull
    // them toward zero.
    const Int64 rounded = num >= 0 ? (num + rate / 2) / rate : -((-num + rate / 2) / rate);
    return Integer(std::clamp<Int64>(
        rounded, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

Integer DivTrunc(Integer a, Integer b)
{
    if (b == 0) {
        return 0;
    }
    if (a == std::numeric_limits<Integer>::min() && b == -1) {
        return std::numeric_limits<Integer>::min(); // wraps as the original platform does
    }
    return a / b;
}

Integer DivFloor(Integer a, Integer b)
{
    if (b == 0) {
        return 0;
    }
    if (a == std::numeric_limits<Integer>::min() && b == -1) {
        return std::numeric_limits<Integer>::min();
    }
    Integer q = a / b;
    // -7 / 2 truncates to -3 with remainder -1; the signs differ, so the floor is -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

Integer ModFloor(Integer a, Integer b)
{
    // The remainder by -1 is 0 anyway, and leaving early avoids the overflowing minimum % -1.
    if (b == 0 || b == -1) {
        return 0;
    }
    Integer m = a % b;
    if (m != 0 && ((m < 0) != (b < 0))) {
        m += b;
    }
    return m;
}

Int64 RoundBankers(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    return Int64(std::nearbyint(value)); // default rounding mode is to nearest, ties to even
}

Int64 Trunc(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    return Int64(std::trunc(value));
}
