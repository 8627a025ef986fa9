#pragma once

// The one set of arithmetic helpers every module uses for pixel and time computations.

#include "platform/win/types.h"

/// (number * numerator) / denominator with a 64-bit product, rounded half away from zero.
/// Returns -1 when the denominator is zero or the result does not fit in 32 bits.
Integer MulDiv(Integer number, Integer numerator, Integer denominator);

/// The milliseconds `frames` samples last at `rate` Hz, to the nearest millisecond, halves away
/// from zero, held to the 32-bit range (a rate below 1 counts as 1). Every time shown for a
/// number of samples goes through it, so that one length never shows as two times.
Integer FramesToMs(Int64 frames, Int64 rate);

/// Integer division rounding toward zero (the framework's `div`). A zero divisor gives 0.
Integer DivTrunc(Integer a, Integer b);

/// Integer division rounding toward negative infinity. A zero divisor gives 0.
Integer DivFloor(Integer a, Integer b);

/// Remainder matching DivFloor (same sign as the divisor). A zero divisor gives 0.
Integer ModFloor(Integer a, Integer b);

/// Round to the nearest integer, halves to the even neighbour (the framework's `Round`).
Int64 RoundBankers(double value);

/// Round toward zero (the framework's `Trunc`).
Int64 Trunc(double value);
