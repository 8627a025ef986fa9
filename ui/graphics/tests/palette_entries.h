#pragma once

// Comparison and printing of colour-table entries for the tests' expectations.

#include "platform/win/gdi/gdi_types.h"

#include <ostream>

inline bool operator==(const PALETTEENTRY &a, const PALETTEENTRY &b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue
           && a.peFlags == b.peFlags;
}

inline std::ostream &operator<<(std::ostream &out, const PALETTEENTRY &e)
{
    return out << "{" << int(e.peRed) << "," << int(e.peGreen) << "," << int(e.peBlue) << ","
               << int(e.peFlags) << "}";
}
