#include "platform/win/gdi/palettes.h"

#include "platform/win/gdi/internal/object_store.h"

using gdi_internal::AsPalette;
using gdi_internal::TPaletteObject;

#include <algorithm>

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY *entries)
{
    const TPaletteObject *p = AsPalette(palette);
    if (p == nullptr) {
        return 0;
    }
    const auto size = UINT(p->Entries.size());
    if (entries == nullptr) {
        return size;
    }
    if (first >= size) {
        return 0;
    }
    const UINT n = std::min(count, size - first);
    std::copy_n(p->Entries.begin() + first, n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY *entries)
{
    TPaletteObject *p = AsPalette(palette);
    if (p == nullptr || entries == nullptr) {
        return 0;
    }
    const auto size = UINT(p->Entries.size());
    if (first >= size) {
        return 0;
    }
    const UINT n = std::min(count, size - first);
    std::copy_n(entries, n, p->Entries.begin() + first);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    const TPaletteObject *p = AsPalette(palette);
    if (p == nullptr) {
        return CLR_INVALID;
    }
    UINT best = 0;
    Int64 bestDistance = -1;
    for (UINT i = 0; i < p->Entries.size(); ++i) {
        const PALETTEENTRY &e = p->Entries[i];
        const Int64 dr = Int64(e.peRed) - GetRValue(color);
        const Int64 dg = Int64(e.peGreen) - GetGValue(color);
        const Int64 db = Int64(e.peBlue) - GetBValue(color);
        const Int64 distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
