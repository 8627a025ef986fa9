#pragma once

// Ordering the rows of the bookmark and region lists by a column. A click on a column sorts
// ascending by it and remembers it; a click on the remembered column sorts descending and
// forgets it, so the next click sorts ascending again.

#include "platform/win/types.h"

class TCustomListView;
class TListItem;

/// Compares two rows by column Column: the captions for 0, sub-item Column - 1 after that (empty
/// when the row has fewer sub-items), without regard to case; an empty text comes after any
/// other. A negative column makes every pair equal.
Integer CompareMarkerRows(const TListItem *Item1, const TListItem *Item2, Integer Column);

/// The list views' compare routines: the rows are passed as LPARAM values and the column as
/// ParamSort. The descending ones return the negated result.
Integer CompareBookmarkItems(LPARAM Item1, LPARAM Item2, LPARAM ParamSort);
Integer CompareBookmarkItemsDescending(LPARAM Item1, LPARAM Item2, LPARAM ParamSort);
Integer CompareRegionItems(LPARAM Item1, LPARAM Item2, LPARAM ParamSort);
Integer CompareRegionItemsDescending(LPARAM Item1, LPARAM Item2, LPARAM ParamSort);

/// Which column a list was last sorted ascending by (-1: none).
class TColumnSortState
{
public:
    using TCompare = Integer (*)(LPARAM, LPARAM, LPARAM);

    /// Sorts List after a click on Column, with Ascending or Descending as the cycle says.
    void
    ColumnClicked(TCustomListView &List, Integer Column, TCompare Ascending, TCompare Descending);
    Integer Column() const { return FColumn; }

private:
    Integer FColumn = -1;
};
