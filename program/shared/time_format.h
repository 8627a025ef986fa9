#pragma once

// Millisecond counts and their parts, and the time text shown wherever a position or a length
// is written for the user: hours, two-digit minutes and seconds, three-digit milliseconds
// (1:02:03.004).

#include "platform/win/types.h"

#include <QString>

/// h × 3600000 + m × 60000 + s × 1000 + ms. The sum is taken in 64 bits: typed parts have no
/// upper limit, so the total may pass the 32-bit range, and the caller must be able to see that.
Int64 PartsToMs(Integer Hours, Integer Minutes, Integer Seconds, Integer Milliseconds);

/// The parts of a millisecond count, each by division and remainder truncating toward zero.
void MsToParts(
    Integer Ms, Integer &Hours, Integer &Minutes, Integer &Seconds, Integer &Milliseconds);

/// "h:mm:ss.mmm": at least one hour digit, two minute and second digits, three millisecond
/// digits. A negative count is written as "-" followed by the text of its magnitude.
QString FormatMs(Integer Ms);
