/*
 * Checks the geometry of docked toolbars on plain data, with no windows. One half fills row
 * entries, lets ArrangeDockRow write positions, widths and thickness back into them, and compares
 * those with expected numbers. The other half describes a site by its row spans and asks which row
 * a point across it belongs to, and whether a toolbar dropped there shares that row or gets one of
 * its own. Both directions are covered, from point to row and from row to snapped point, so the
 * two must agree.
 */
#include "ui/bars/toolbars/dock_row_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A single-row toolbar 26 pixels thick that can shrink to MinLen.
TqxDockRowEntry Toolbar(Integer AMin, Integer AMax, Integer AStored)
{
    TqxDockRowEntry e;
    e.MinLen = AMin;
    e.MaxLen = AMax;
    e.SingleThick = 22;
    e.BorderAcross = 4;
    e.StoredPos = AStored;
    // The thickness here excludes the border: 22 plus BorderAcross 4 gives the 26 the row tests
    // expect.
    e.ThickFor = [](Integer) { return 22; };
    return e;
}

// LeftAndWidth and Truncated are read by the index of the entry, so each needs one element per
// entry.
struct TRowCase
{
    const char *Name;
    std::vector<TqxDockRowEntry> Entries;
    Integer Length;
    bool AutoAlign;
    std::vector<std::pair<Integer, Integer>> LeftAndWidth;
    std::vector<bool> Truncated;
};

TEST(DockRowLayout, ToolbarsShareARowByTheirStoredPlacesAndSizes)
{
    // Stored at 200 but expected at 84, right behind its neighbour, so it gets 300 - 84 = 216,
    // well over its MaxLen of 61.
    TqxDockRowEntry rest = Toolbar(38, 61, 200);
    rest.UseRestSpace = true;
    TqxDockRowEntry whole = Toolbar(38, 84, 50);
    whole.WholeRow = true;
    // Minimum and maximum are equal, so the shortage falls on the toolbar before it: 130 - 61
    // leaves that one 69 of its 84.
    TqxDockRowEntry fixed = Toolbar(61, 61, 90);
    // Two toolbars want 84 + 61 = 145. At length 130 the last gives way and gets 130 - 84 = 46; at
    // 100 it stops at its minimum 38 and the first gets 62.
    std::vector<TRowCase> cases = {
        {"all fit: stored places kept",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 200)},
         300,
         false,
         {{0, 84}, {200, 61}},
         {false, false}},
        {"an overhanging last toolbar moves back to end at the row's end",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 260)},
         300,
         false,
         {{0, 84}, {239, 61}},
         {false, false}},
        {"but never so far that the one before loses its maximum",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 20)},
         150,
         false,
         {{0, 84}, {84, 61}},
         {false, false}},
        {"too short: the last shrinks first",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 90)},
         130,
         false,
         {{0, 84}, {84, 46}},
         {false, true}},
        {"too short for both: the first takes what is left",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 90)},
         100,
         false,
         {{0, 62}, {62, 38}},
         {true, true}},
        {"a toolbar that cannot shrink is not truncated",
         {Toolbar(38, 84, 0), fixed},
         130,
         false,
         {{0, 69}, {69, 61}},
         {true, false}},
        {"a whole-row bar takes the row's length", {whole}, 300, false, {{0, 300}}, {false}},
        {"rest space stretches to the row's end",
         {Toolbar(38, 84, 0), rest},
         300,
         false,
         {{0, 84}, {84, 216}},
         {false, false}},
        {"auto alignment packs from the start",
         {Toolbar(38, 84, 0), Toolbar(38, 61, 200)},
         300,
         true,
         {{0, 84}, {84, 61}},
         {false, false}},
    };
    // Not const, because the arrangement writes its results into the entries.
    for (TRowCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const Integer thick = ArrangeDockRow(c.Entries, c.Length, 0, 10, c.AutoAlign);
        EXPECT_EQ(thick, 26);
        for (size_t i = 0; i < c.Entries.size(); ++i) {
            EXPECT_EQ(c.Entries[i].NewLeft, c.LeftAndWidth[i].first) << i;
            EXPECT_EQ(c.Entries[i].NewWidth, c.LeftAndWidth[i].second) << i;
            EXPECT_EQ(c.Entries[i].Truncated, c.Truncated[i]) << i;
            EXPECT_EQ(c.Entries[i].NewTop, 10);
            EXPECT_EQ(c.Entries[i].NewHeight, 26);
        }
    }
}

TEST(DockRowLayout, EveryToolbarTakesTheRowsThicknessAndAHiddenMarkCountsIntoTheMinimum)
{
    std::vector<TqxDockRowEntry> entries{Toolbar(38, 84, 0), Toolbar(38, 61, 100)};
    entries[1].MultiRow = true;
    // Below 61 long it needs a second line. The row leaves it 49, so the thickness is 44 + 4 = 48,
    // and the single-line neighbour must take that too.
    entries[1].ThickFor = [](Integer ALen) { return ALen < 61 ? 44 : 22; };
    entries[1].MarkVisible = false;
    entries[1].MarkSize = 11;
    ArrangeDockRow(entries, 130, 0, 0, false);
    // Only 130 - 84 = 46 would be left, less than this minimum of 49, so the first toolbar has to
    // yield the difference.
    EXPECT_EQ(entries[1].MinimumSize, 38 + 11);
    EXPECT_EQ(entries[1].NewWidth, 49);
    EXPECT_FALSE(entries[1].Truncated);
    EXPECT_EQ(entries[0].NewHeight, 48);
    EXPECT_EQ(entries[1].NewHeight, 48);
}

TEST(DockRowLayout, TheToolbarBehindADraggedOneFollowsItsEnd)
{
    std::vector<TqxDockRowEntry> entries{
        Toolbar(38, 84, 0), Toolbar(38, 61, 38), Toolbar(38, 61, 300)};
    entries[1].Moving = true;
    ArrangeDockRow(entries, 180, 0, 0, false);
    // StoredPos is changed as well: 300 becomes the dragged toolbar's stored 38 plus its full
    // length 61.
    EXPECT_EQ(entries[2].StoredPos, 38 + 61);
    EXPECT_EQ(entries[0].StoredPos, 0);
}

TqxDockRowZoneSpans TwoRowsOf26()
{
    TqxDockRowZoneSpans spans;
    spans.RowSpans = {{0, 26}, {26, 52}};
    spans.RowsSize = 52;
    spans.SiteSize = 52;
    return spans;
}

TEST(DockRowZones, APointJoinsARowOrOpensANewOne)
{
    const TqxDockRowZoneSpans spans = TwoRowsOf26();
    struct TCase
    {
        Integer Across;
        // May equal the number of rows, 2 here, which means a new row behind the last.
        Integer Row;
        bool OneOnRow;
    } cases[] = {
        {-20, 0, true},
        {-12, 0, true},
        {-5, 0, false},
        {0, 0, false},
        {8, 0, false},
        {9, 1, true},
        {13, 1, true},
        {14, 1, false},
        {34, 1, false},
        {35, 2, true},
        {40, 2, true},
        {52, 2, true},
        {80, 2, true},
    };
    for (const TCase &c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails.
        bool oneOnRow = !c.OneOnRow;
        EXPECT_EQ(GetDockRowIndexAt(spans, c.Across, oneOnRow), c.Row) << c.Across;
        EXPECT_EQ(oneOnRow, c.OneOnRow) << c.Across;
    }
    TqxDockRowZoneSpans empty;
    bool oneOnRow = false;
    EXPECT_EQ(GetDockRowIndexAt(empty, 5, oneOnRow), 0);
    EXPECT_TRUE(oneOnRow);
}

TEST(DockRowZones, TheFarSideMeasuresItsStripsFromTheFarEdge)
{
    TqxDockRowZoneSpans spans;
    // Row 0 has the lower coordinates, so it lies farther from the far edge at 100.
    spans.RowSpans = {{48, 74}, {74, 100}};
    spans.RowsSize = 52;
    spans.SiteSize = 100;
    spans.FarSide = true;
    Integer lo = 0;
    Integer hi = 0;
    GetRowZone(spans, 0, 1, lo, hi);
    // The strip between rows 0 and 1 starts 9 inside row 0's far edge and is 5 deep: 60 to 65.
    EXPECT_EQ(lo, 74 - 9 - 5);
    EXPECT_EQ(hi, 74 - 9);
    GetRowZone(spans, -1, 0, lo, hi);
    // The zone before the first row reaches 23 beyond the rows, which begin at 48, giving 25.
    EXPECT_EQ(lo, 100 - 52 - 23);
    GetRowZone(spans, 2, 2, lo, hi);
    EXPECT_EQ(hi, 123);
}

TEST(DockRowZones, SnappingPutsTheDraggedToolbarInTheZoneThatKeepsItsRow)
{
    const TqxDockRowZoneSpans spans = TwoRowsOf26();
    for (Integer row = 0; row < 2; ++row) {
        for (bool alone : {false, true}) {
            // For row 1 the snapped point must fall within 9 to 13 when alone and 14 to 34 when
            // shared, going by the points tested above.
            const Integer across = SnapToDockRowBoundary(spans, row, alone);
            bool oneOnRow = !alone;
            EXPECT_EQ(GetDockRowIndexAt(spans, across, oneOnRow), row) << row << alone;
            EXPECT_EQ(oneOnRow, alone) << row << alone;
        }
    }
}

} // namespace
