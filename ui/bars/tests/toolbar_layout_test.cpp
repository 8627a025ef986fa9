/*
 * Checks the toolbar layout arithmetic on plain item lists, with no window behind them. Tests
 * build items and parameters, hand them to TqxToolbarLayout with a docking style, and compare the
 * numbers that come back. FitRows decides where rows begin and writes RowStart into the items;
 * PlaceItems goes by RowStart and writes the rectangles. The last test covers the free function
 * for separator rectangles.
 */
#include "ui/bars/toolbars/toolbar_layout.h"

#include "ui/bars/toolbars/toolbar_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TItems = TqxToolbarLayout::TItems;

// An empty {} in a table of buttons means a left-aligned 23 by 22 button that begins no group;
// expected sums such as 2 * 23 + 11 rest on this.
struct TButton
{
    Integer Width = 23;
    Integer Height = 22;
    bool Group = false;
    TqxBarItemAlign Align = iaLeft;
};

TItems Items(std::initializer_list<TButton> AButtons)
{
    TItems items;
    for (const TButton &b : AButtons) {
        TqxToolbarLayoutItem item;
        item.Width = b.Width;
        item.Height = b.Height;
        item.BeginGroup = b.Group;
        item.Align = b.Align;
        items.push_back(item);
    }
    return items;
}

// The mark takes its room from the end of the row: a client width of 100 leaves 89 for controls.
// Passing 0 lets widths add up from the controls alone.
TqxToolbarLayoutParams Params(bool AMultiRow, Integer AMark = 11)
{
    TqxToolbarLayoutParams params;
    params.MultiRow = AMultiRow;
    params.MarkSize = AMark;
    params.BeginGroupSize = 6;
    return params;
}

struct TPlaceCase
{
    const char *Name;
    std::vector<TButton> Buttons;
    Integer ClientWidth;
    std::vector<TRect> Rects;
    bool Truncated;
};

// In a row 26 high, a 22 high control starts at (26 - 22) / 2 = 2. A client of 57 less the mark
// leaves 46: two buttons end exactly there and the third keeps an empty rectangle. In a client of
// 100 the right-aligned button spans 66 to 89, and the control after it gets no place; the centred
// one starts at (89 - 20) / 2, rounded down to 34.
TEST(ToolbarLayout, ASingleRowPlacesTheLeadingControlsAndEndsAtAnAlignedOne)
{
    const TPlaceCase cases[] = {
        {"the first control always gets a place", {{50, 22}}, 30, {{0, 2, 50, 24}}, false},
        {"what does not fit stays hidden",
         {{}, {}, {}},
         2 * 23 + 11,
         {{0, 2, 23, 24}, {23, 2, 46, 24}, {}},
         true},
        {"a group gap counts",
         {{}, {23, 22, true}},
         23 + 6 + 23 + 11,
         {{0, 2, 23, 24}, {29, 2, 52, 24}},
         false},
        {"right aligned ends the row",
         {{23, 22, false, iaRight}, {}},
         100,
         {{66, 2, 89, 24}, {}},
         true},
        {"centred", {{20, 22, false, iaCenter}}, 100, {{34, 2, 54, 24}}, false},
        {"stretched to the row's end",
         {{}, {23, 22, false, iaClient}},
         100,
         {{0, 2, 23, 24}, {23, 2, 89, 24}},
         false},
        {"centred across", {{23, 18}}, 100, {{0, 4, 23, 22}}, false},
    };
    for (const TPlaceCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TItems items;
        for (const TButton &b : c.Buttons) {
            items.push_back(Items({b}).front());
        }
        const bool truncated
            = TqxToolbarLayout(Params(false), dsTop).PlaceItems(items, c.ClientWidth, 26);
        EXPECT_EQ(truncated, c.Truncated);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].Rect, c.Rects[i]) << i;
        }
    }
}

// In the first case 40 is used and the next group needs 6 + 60 more, which passes 70, so all three
// buttons move. A group of four needs 80 and cannot fit 50 even alone, so it starts a row and
// breaks after two buttons. A row that begins a group adds the gap of 6 to the height; a break
// inside a group does not.
TEST(ToolbarLayout, FittingRowsMovesWholeGroupsAndBreaksOnlyOverlongOnes)
{
    struct TCase
    {
        const char *Name;
        std::vector<TButton> Buttons;
        Integer Length;
        std::vector<bool> RowStarts;
        TPoint Size;
    } cases[] = {
        {"a group that does not fit moves as a whole",
         {{20, 22}, {20, 22}, {20, 22, true}, {20, 22}, {20, 22}},
         70,
         {false, false, true, false, false},
         {60, 22 + 6 + 22}},
        {"an overlong group breaks inside and the next group starts a row",
         {{20, 22}, {20, 22, true}, {20, 22}, {20, 22}, {20, 22}, {20, 22, true}},
         50,
         {false, true, false, true, false, true},
         {51, 22 + 6 + 22 + 22 + 6 + 22}},
        {"without groups the row breaks where it is full",
         {{20, 22}, {20, 30}, {20, 22}},
         45,
         {false, false, true},
         {51, 30 + 22}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TItems items;
        for (const TButton &b : c.Buttons) {
            items.push_back(Items({b}).front());
        }
        // FitRows changes this size in place: rows 40 wide leave the width at 51, while a row of
        // 60 raises it.
        TPoint size{51, 22};
        TqxToolbarLayout(Params(true, 0), dsNone).FitRows(items, dsNone, c.Length, size);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].RowStart, c.RowStarts[i]) << i;
        }
        EXPECT_EQ(size.X, c.Size.X);
        EXPECT_EQ(size.Y, c.Size.Y);
    }
}

// Two buttons of 20 and the MDI buttons' 40 make 80: within 90 they share the row, within 70 the
// height grows by 15.
TEST(ToolbarLayout, MDIButtonsThatDoNotFitTakeARowOfTheirOwn)
{
    TqxToolbarLayoutParams params = Params(true, 0);
    params.HasMDIOrCloseButtons = true;
    params.MDIButtonsWidth = 40;
    params.MDIButtonsHeight = 15;
    TItems items = Items({{20, 22}, {20, 22}});
    TPoint size{51, 22};
    TqxToolbarLayout(params, dsNone).FitRows(items, dsNone, 90, size);
    EXPECT_EQ(size.Y, 22);
    size = TPoint{51, 22};
    TqxToolbarLayout(params, dsNone).FitRows(items, dsNone, 70, size);
    EXPECT_EQ(size.Y, 22 + 15);
}

TEST(ToolbarLayout, RowsOfAMultiRowBarAreCentredAndColumnsFillFromTheRight)
{
    TItems items = Items({{20, 22}, {20, 30}, {20, 22}});
    // Set by hand here, as FitRows is not called. The break also makes the item before it the last
    // in its row, and that row is as high as its tallest control, 30.
    items[2].RowStart = true;
    TqxToolbarLayout horizontal(Params(true, 0), dsNone);
    EXPECT_FALSE(horizontal.PlaceItems(items, 60, 60));
    EXPECT_EQ(items[0].Rect, (TRect{0, 4, 20, 26}));
    EXPECT_EQ(items[1].Rect, (TRect{20, 0, 40, 30}));
    EXPECT_EQ(items[2].Rect, (TRect{0, 30, 20, 52}));
    EXPECT_EQ(items[0].RowHeight, 30);
    EXPECT_TRUE(items[1].LastInRow);
    EXPECT_TRUE(items[2].LastInRow);

    // Docked at the left, a multi-line bar makes columns: the first one at the right edge.
    TItems column = Items({{20, 22}, {20, 22}, {20, 22}});
    column[2].RowStart = true;
    TqxToolbarLayout vertical(Params(true, 11), dsLeft);
    vertical.PlaceItems(column, 60, 80);
    EXPECT_EQ(column[0].Rect, (TRect{40, 0, 60, 22}));
    EXPECT_EQ(column[1].Rect, (TRect{40, 22, 60, 44}));
    EXPECT_EQ(column[2].Rect, (TRect{20, 0, 40, 22}));
}

// Along the bar the minimum comes from the first control, not the widest: 23 + 11 at the top
// although a 30 wide one follows. Across a column the widest counts, hence 30. A docked bar
// without items measures like one with a single default button.
TEST(ToolbarLayout, MinimumAndMaximumLengthsPerDockingStyle)
{
    const TItems items = Items({{23, 22}, {30, 22, true}, {23, 22}});
    const TItems none;
    struct TCase
    {
        const char *Name;
        bool MultiRow;
        TqxBarDockingStyle Style;
        bool Empty;
        Integer MinWidth, MaxWidth, MinHeight, MaxHeight;
    } cases[] = {
        {"top, one row", false, dsTop, false, 23 + 11, 23 + 6 + 30 + 23 + 11, 22, 22},
        {"left, a column", false, dsLeft, false, 30, 30, 22 + 11, 22 + 6 + 22 + 22 + 11},
        {"floating", true, dsNone, false, 51, 23 + 6 + 30 + 23, 22, 22 + 6 + 22 + 22},
        {"empty at the top", false, dsTop, true, 23 + 11, 23 + 11, 22, 22},
        {"empty and floating", true, dsNone, true, 51, 51, 22, 22},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TqxToolbarLayout layout(Params(c.MultiRow, c.Style == dsNone ? 0 : 11), c.Style);
        const TItems &list = c.Empty ? none : items;
        EXPECT_EQ(layout.GetMinWidth(list, c.Style), c.MinWidth);
        EXPECT_EQ(layout.GetMaxWidth(list, c.Style), c.MaxWidth);
        EXPECT_EQ(layout.GetMinHeight(list, c.Style), c.MinHeight);
        EXPECT_EQ(layout.GetMaxHeight(list, c.Style), c.MaxHeight);
    }
}

TEST(ToolbarLayout, AShortSingleRowKeepsTheRecentlyUsedControlsThatFit)
{
    TItems items = Items({{}, {}, {}});
    // The ranks differ from the list order, but the widths are equal, so the checks settle how
    // many controls stay, not which.
    items[0].RecentRank = 2;
    items[1].RecentRank = 0;
    items[2].RecentRank = 1;
    TqxToolbarLayoutParams params = Params(false);
    params.RecentItemsMode = true;
    const TqxToolbarLayout layout(params, dsTop);
    Integer limit = 0;
    TPoint size = layout.CalcSizeForWidth(items, dsTop, 2 * 23 + 11, &limit);
    EXPECT_EQ(limit, 2);
    EXPECT_EQ(size.X, 2 * 23 + 11);
    size = layout.CalcSizeForWidth(items, dsTop, 200, &limit);
    // When all the controls fit, the limit is -1 and not their number.
    EXPECT_EQ(limit, -1);
    EXPECT_EQ(size.X, 3 * 23 + 11);
    // The narrowest it gets still shows one control.
    size = layout.CalcSizeForWidth(items, dsTop, 5, &limit);
    EXPECT_EQ(limit, 1);
    EXPECT_EQ(size.X, 23 + 11);
}

// Nine titles of 40 need 360, one row in 400; 240 holds six to a row, so two rows; 100 holds two,
// so five rows of 20.
TEST(ToolbarLayout, AMultiRowBarAtTheTopWrapsItsTitlesForTheWidthGiven)
{
    TItems titles;
    for (Integer i = 0; i < 9; ++i) {
        titles.push_back(Items({{40, 20}}).front());
    }
    const TqxToolbarLayout layout(Params(true, 0), dsTop);
    EXPECT_EQ(layout.CalcSizeForWidth(titles, dsTop, 400).Y, 20);
    EXPECT_EQ(layout.CalcSizeForWidth(titles, dsTop, 240).Y, 40);
    EXPECT_EQ(layout.CalcSizeForWidth(titles, dsTop, 100).Y, 100);
}

// A 22 high control at 40 in a row of 26 means that the row begins at 38, so the separator fills
// 32 to 38 and ends before the mark at 200 - 11 = 189. At the top of a column it stands on the
// right, 26 to 32, because columns fill from the right.
TEST(ToolbarLayout, SeparatorRectanglesPerBarAndRow)
{
    struct TCase
    {
        const char *Name;
        bool VerticalBar;
        TRect Bounds;
        TRect Expected;
        bool Vertical;
    } cases[] = {
        // Row height 26, separator 6, mark 11, client 200 by 100.
        {"a control starting a lower row", false, {0, 40, 23, 62}, {0, 32, 189, 38}, false},
        {"a control inside a row", false, {50, 2, 73, 24}, {44, 0, 50, 26}, true},
        {"a column control below the top", true, {2, 40, 24, 63}, {0, 34, 26, 40}, false},
        {"a control at the top of a column", true, {2, 0, 24, 23}, {26, 0, 32, 89}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts as the opposite of the expected value, so a call that leaves it unset fails the
        // check.
        bool vertical = !c.Vertical;
        EXPECT_EQ(CalcToolbarSeparatorRect(c.VerticalBar, c.Bounds, 26, 6, 11, 200, 100, vertical),
                  c.Expected);
        EXPECT_EQ(vertical, c.Vertical);
    }
}

} // namespace
