#pragma once

// How the toolbars of one dock row share its length. Everything here is in row coordinates:
// x along the row, y across it; the dock site turns the result for a vertical site.

#include "platform/win/types.h"

#include <functional>
#include <vector>

/// One toolbar of a row as the arrangement sees it.
struct TqxDockRowEntry
{
    /// Lengths along the row, border included.
    Integer MinLen = 0;
    Integer MaxLen = 0;
    Integer BorderAcross = 0;
    /// The thickness of a single-row toolbar at its maximum length (border excluded).
    Integer SingleThick = 0;
    bool MultiRow = false;
    bool MarkVisible = true;
    /// The toolbar's mark size, counted into the minimum when the mark is hidden.
    Integer MarkSize = 0;
    bool WholeRow = false;
    bool UseRestSpace = false;
    /// The toolbar being dragged.
    bool Moving = false;
    /// Where the toolbar stood last, along the row; the arrangement may pull it forward.
    Integer StoredPos = 0;
    /// The thickness (border excluded) the toolbar takes for a length along, border included.
    std::function<Integer(Integer)> ThickFor;

    /// Results: the bounds in row coordinates and whether not every control fits.
    Integer NewLeft = 0;
    Integer NewTop = 0;
    Integer NewWidth = 0;
    Integer NewHeight = 0;
    bool Truncated = false;
    /// The minimum and maximum sizes the arrangement worked with.
    Integer MinimumSize = 0;
    Integer MaximumSize = 0;
};

/// Arranges a row of length ALength whose strip starts at AStart along and AOffset across;
/// returns the row's thickness (every toolbar ends with it).
Integer ArrangeDockRow(std::vector<TqxDockRowEntry> &AEntries,
                       Integer ALength,
                       Integer AStart,
                       Integer AOffset,
                       bool AAutoAlignBars);

/// Row zones while a toolbar is dragged: every row boundary has a strip of this size.
constexpr Integer DockRowStripSize = 5;
/// The docking zone around a site (the bar collection's docking-zone size).
constexpr Integer DefaultDockingZoneSize = 23;

/// The three parts of the zone of a row (-1 before the first, ACount after the last) across the
/// site, given the row spans; the far side stacks from ASiteSize.
struct TqxDockRowZoneSpans
{
    std::vector<std::pair<Integer, Integer>> RowSpans;
    Integer RowsSize = 0;
    Integer SiteSize = 0;
    bool FarSide = false;
    bool NoStyle = false;
    Integer ZoneSize = DefaultDockingZoneSize;
};

/// The part (0, 1, 2) of a row's zone as a half-open range [Lo, Hi).
void GetRowZone(const TqxDockRowZoneSpans &ASpans,
                Integer ARowIndex,
                Integer APart,
                Integer &ALo,
                Integer &AHi);
/// The row a point across the site joins; AOneOnRow tells that it opens a new row there.
Integer GetDockRowIndexAt(const TqxDockRowZoneSpans &ASpans, Integer AAcross, bool &AOneOnRow);
/// The across coordinate that puts a dragged toolbar in the middle of the zone that keeps it in
/// its row (or, with AOneOnRow, alone in a row of its own).
Integer SnapToDockRowBoundary(const TqxDockRowZoneSpans &ASpans, Integer ARowIndex, bool AOneOnRow);
