/*
 * Shares the length of a dock row among its toolbars and translates between a position across the
 * site and a row index during a drag. ArrangeDockRow first derives working sizes, then places the
 * entries from last to first, and finally packs them from first to last and gives them one
 * thickness. The drag functions both rest on GetRowZone: GetDockRowIndexAt turns a position into a
 * row, and SnapToDockRowBoundary turns a row back into a position.
 */
#include "ui/bars/toolbars/dock_row_layout.h"

#include <algorithm>

Integer ArrangeDockRow(std::vector<TqxDockRowEntry> &AEntries,
                       Integer ALength,
                       Integer AStart,
                       Integer AOffset,
                       bool AAutoAlignBars)
{
    if (AEntries.empty()) {
        return 0;
    }
    const Integer L = ALength;
    Integer thick = 0;
    Integer total = 0;
    for (TqxDockRowEntry &e : AEntries) {
        e.Truncated = false;
        e.MinimumSize = e.MinLen;
        e.MaximumSize = e.MaxLen;
        // A toolbar without its mark still needs room to show the mark when it must shrink.
        if (!e.MarkVisible && e.MinimumSize != e.MaximumSize) {
            e.MinimumSize += e.MarkSize;
        }
        total += e.MaximumSize;
    }
    auto thickFor = [](TqxDockRowEntry &e, Integer ALen) {
        return e.ThickFor ? e.ThickFor(ALen) : e.SingleThick;
    };
    const Integer count = Integer(AEntries.size());
    // Only the first entry is asked for WholeRow, and only that entry is placed in this branch.
    if (AEntries.front().WholeRow) {
        TqxDockRowEntry &e = AEntries.front();
        e.NewLeft = AStart;
        e.NewTop = AOffset;
        e.NewWidth = std::max(L, e.MinimumSize);
        e.NewHeight = thickFor(e, e.NewWidth) + e.BorderAcross;
        // A multi-row toolbar can wrap its controls, so a short length does not count as
        // truncation.
        e.Truncated = !(e.MultiRow || e.NewWidth >= e.MaximumSize);
        thick = std::max(thick, e.NewHeight);
    } else if (total <= L) {
        // Everything fits at its maximum: each toolbar keeps its place when it can.
        Integer limit = L;
        // Going backwards, limit is the left edge of the toolbar to the right. A toolbar that
        // would cross it is pulled back, but not into the room that those before it need. With
        // length 100, widths 40 and 30 and stored positions 10 and 90, the second moves to 70 and
        // the first stays at 10.
        for (Integer j = count - 1; j >= 0; --j) {
            TqxDockRowEntry &e = AEntries[size_t(j)];
            e.NewTop = AOffset;
            e.NewWidth = e.MaximumSize;
            e.NewHeight = (e.MultiRow ? thickFor(e, e.NewWidth) : e.SingleThick) + e.BorderAcross;
            thick = std::max(thick, e.NewHeight);
            Integer before = 0;
            for (Integer k = 0; k < j; ++k) {
                before += AEntries[size_t(k)].MaximumSize;
            }
            Integer pos = e.StoredPos;
            if (pos + e.NewWidth > limit) {
                pos = limit - e.NewWidth;
            }
            e.NewLeft = std::max(pos, before);
            limit = e.NewLeft;
        }
    } else {
        // Too short: the last toolbars shrink first, the first takes what is left.
        Integer limit = L;
        // The stored position decides how much a toolbar gives up. With length 100, maximums 80
        // and 60, minimums of 20 and the second stored at 50, the second gets 50 and the first is
        // cut to the remaining 50.
        for (Integer j = count - 1; j >= 0; --j) {
            TqxDockRowEntry &e = AEntries[size_t(j)];
            Integer minBefore = 0;
            Integer maxBefore = 0;
            for (Integer k = 0; k < j; ++k) {
                minBefore += AEntries[size_t(k)].MinimumSize;
                maxBefore += AEntries[size_t(k)].MaximumSize;
            }
            // The position stays between the space the earlier toolbars take at their minimums and
            // at their maximums.
            Integer pos = std::min(std::max(e.StoredPos, minBefore), maxBefore);
            if (j > 0 && AEntries[size_t(j - 1)].Moving) {
                // The toolbar behind a dragged one follows the dragged one's end.
                const TqxDockRowEntry &dragged = AEntries[size_t(j - 1)];
                // Subtracting the dragged toolbar's minimum from minBefore leaves the minimums of
                // those ahead of it, which it cannot be pushed into. The shortened StoredPos is
                // written back to the entry for the caller.
                const Integer end = std::max(dragged.StoredPos, minBefore - dragged.MinimumSize)
                                    + dragged.MaximumSize;
                if (end < pos) {
                    e.StoredPos = end;
                    pos = end;
                }
            }
            const Integer room = limit - pos;
            if (room < e.MaximumSize) {
                e.Truncated = !(e.MultiRow || e.MinimumSize == e.MaximumSize);
                e.NewWidth = std::max(room, e.MinimumSize);
                e.NewHeight = thickFor(e, e.NewWidth);
            } else {
                e.NewWidth = e.MaximumSize;
                e.NewHeight = e.MultiRow ? thickFor(e, e.NewWidth) : e.SingleThick;
            }
            if (j == 0 && e.NewWidth < limit) {
                e.NewWidth = limit;
            }
            // When even the minimums do not fit, minBefore wins and the toolbars run past the end
            // instead of overlapping: three minimums of 40 in a length of 100 start at 0, 40 and
            // 80.
            e.NewLeft = std::min(std::max(limit - e.NewWidth, minBefore), maxBefore);
            e.NewTop = AOffset;
            e.NewHeight += e.BorderAcross;
            thick = std::max(thick, e.NewHeight);
            limit -= e.NewWidth;
        }
    }
    // Packing.
    for (Integer j = 0; j < count; ++j) {
        TqxDockRowEntry &e = AEntries[size_t(j)];
        if (e.UseRestSpace || AAutoAlignBars) {
            e.NewLeft
                = j == 0 ? 0 : AEntries[size_t(j - 1)].NewLeft + AEntries[size_t(j - 1)].NewWidth;
        }
        if (e.UseRestSpace) {
            const Integer end = j == count - 1 ? L : AEntries[size_t(j + 1)].NewLeft;
            e.NewWidth = std::max(end - e.NewLeft, e.MinimumSize);
        }
    }
    for (Integer j = 0; j < count; ++j) {
        TqxDockRowEntry &e = AEntries[size_t(j)];
        // Packing may have moved the last toolbar forward, so a truncated one takes the length
        // freed behind it.
        if (e.Truncated && j == count - 1) {
            e.NewWidth = std::max(L - e.NewLeft, e.MinimumSize);
        }
        e.NewHeight = thick;
    }
    return thick;
}

// --- drag zones ---

void GetRowZone(
    const TqxDockRowZoneSpans &ASpans, Integer ARowIndex, Integer APart, Integer &ALo, Integer &AHi)
{
    const Integer Z = ASpans.ZoneSize;
    const Integer rows = Integer(ASpans.RowSpans.size());
    Integer lo = 0;
    Integer hi = 0;
    if (ARowIndex < 0) {
        lo = ASpans.FarSide ? ASpans.SiteSize - ASpans.RowsSize - Z : -Z;
        hi = ASpans.FarSide ? ASpans.SiteSize - ASpans.RowsSize : 0;
    } else if (ARowIndex >= rows) {
        lo = ASpans.FarSide ? ASpans.SiteSize : ASpans.RowsSize;
        hi = lo + Z;
    } else {
        lo = ASpans.RowSpans[size_t(ARowIndex)].first;
        hi = ASpans.RowSpans[size_t(ARowIndex)].second;
    }
    Integer strip = 0;
    if (!ASpans.NoStyle) {
        // The strip sits near the row's start, or near its end on the far side. For a row from 0
        // to 30 with a zone of 23, the parts are 0 to 9, 9 to 14 and 14 to 30; on the far side
        // they are 0 to 16, 16 to 21 and 21 to 30.
        strip = ASpans.FarSide ? hi - (Z - DockRowStripSize) / 2 - DockRowStripSize
                               : lo + (Z - DockRowStripSize) / 2;
    }
    switch (APart) {
    case 0:
        ALo = lo;
        AHi = strip;
        break;
    case 1:
        ALo = strip;
        AHi = strip + DockRowStripSize;
        break;
    default:
        ALo = strip + DockRowStripSize;
        AHi = hi;
        break;
    }
}

Integer GetDockRowIndexAt(const TqxDockRowZoneSpans &ASpans, Integer AAcross, bool &AOneOnRow)
{
    const Integer rows = Integer(ASpans.RowSpans.size());
    if (rows == 0) {
        AOneOnRow = true;
        return 0;
    }
    Integer result = -1;
    bool found = false;
    for (Integer row = -1; row < rows && !found; ++row) {
        for (Integer part = 0; part < 3; ++part) {
            Integer lo = 0;
            Integer hi = 0;
            GetRowZone(ASpans, row, part, lo, hi);
            if (AAcross >= lo && AAcross < hi) {
                // Part 0 joins this row, the strip opens a new row after it, and part 2 joins the
                // next row. With near-side rows 0 to 30 and 30 to 60, position 5 gives row 0, 11 a
                // new row at 1, and 20 the existing row 1.
                result = row + (part > 0 ? 1 : 0);
                AOneOnRow = part == 1;
                found = true;
                break;
            }
        }
    }
    // A result of -1 comes from the outermost part before the first row and is treated like a
    // miss: a new row at one end.
    if (!found || result == -1) {
        AOneOnRow = true;
        result = AAcross < ASpans.RowsSize ? 0 : rows;
    }
    // An index equal to the row count has no row to join, whichever part gave it.
    if (result == rows) {
        AOneOnRow = true;
    }
    return result;
}

Integer SnapToDockRowBoundary(const TqxDockRowZoneSpans &ASpans, Integer ARowIndex, bool AOneOnRow)
{
    const Integer rows = Integer(ASpans.RowSpans.size());
    if (ARowIndex == rows) {
        AOneOnRow = false;
    }
    Integer lo = 0;
    Integer hi = 0;
    if (AOneOnRow) {
        // The strip that opens a row at this index belongs to the zone of the row before it, hence
        // the index less one.
        GetRowZone(ASpans, ARowIndex - 1, 1, lo, hi);
    } else {
        Integer unused = 0;
        GetRowZone(ASpans, ARowIndex - 1, 2, lo, unused);
        Integer zeroLo = 0;
        GetRowZone(ASpans, ARowIndex, 0, zeroLo, hi);
        const Integer length = hi - zeroLo;
        Integer rowStart = zeroLo;
        if (ARowIndex >= 0 && ARowIndex < rows) {
            rowStart = ASpans.RowSpans[size_t(ARowIndex)].first;
        }
        // The stretch before the row is cut to the length of the one after its start, which keeps
        // the middle on the boundary. With rows 0 to 30 and 30 to 60, index 1 spans 14 to 39; lo
        // rises to 21 and the result is 30.
        if (length < rowStart - lo) {
            lo = rowStart - length;
        }
    }
    return (lo + hi) / 2;
}
