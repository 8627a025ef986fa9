#pragma once

#include "platform/win/types.h"

struct THebrewYearEntry
{
    /// The Hebrew date of January 1: 1 to 29 that day of Tevet; 30 and 33 Kislev 30 and 29;
    /// 0, 31 and 32 Shevat 1, 2 and 3.
    Byte JanuaryFirstCode;
    /// 1 to 3 common, 4 to 6 leap years: deficient, regular, complete.
    Byte YearType;
};

/// The entry of a Gregorian year from 1583 to 2239 (the Hebrew year it ends in is that year
/// plus 3760); null outside.
const THebrewYearEntry *HebrewYearEntry(Integer GregorianYear);
