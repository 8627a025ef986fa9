/*
 * Orders list rows by the text shown in one column. The compare routines turn their LPARAM values
 * back into rows and hand them to one shared comparison; a column click chooses which routine the
 * list view sorts with.
 */
#include "app/markers/marker_sort.h"

#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"

namespace {

QString ColumnText(const TListItem *Item, Integer Column)
{
    if (Column == 0) {
        return Item->Caption();
    }
    const TStrings *subItems = Item->SubItems();
    // Column 2 reads sub-item 1; a row with a single sub-item gives an empty text there.
    return Column - 1 < subItems->Count() ? subItems->Strings(Column - 1) : QString();
}

const TListItem *Row(LPARAM Item)
{
    return reinterpret_cast<const TListItem *>(Item);
}

} // namespace

Integer CompareMarkerRows(const TListItem *Item1, const TListItem *Item2, Integer Column)
{
    if (Column < 0) {
        return 0;
    }
    const QString text1 = ColumnText(Item1, Column);
    const QString text2 = ColumnText(Item2, Column);
    // A row without a text goes after the rows that have one.
    if (text1.isEmpty() || text2.isEmpty()) {
        // Both empty gives 1 - 1 = 0, only the first 1 - 0 = 1, only the second 0 - 1 = -1.
        return Integer(text1.isEmpty()) - Integer(text2.isEmpty());
    }
    return AnsiCompareText(text1, text2);
}

Integer CompareBookmarkItems(LPARAM Item1, LPARAM Item2, LPARAM ParamSort)
{
    return CompareMarkerRows(Row(Item1), Row(Item2), Integer(ParamSort));
}

Integer CompareBookmarkItemsDescending(LPARAM Item1, LPARAM Item2, LPARAM ParamSort)
{
    // Negating turns the rule for empty texts round as well, so rows without a text come first.
    return -CompareBookmarkItems(Item1, Item2, ParamSort);
}

Integer CompareRegionItems(LPARAM Item1, LPARAM Item2, LPARAM ParamSort)
{
    return CompareMarkerRows(Row(Item1), Row(Item2), Integer(ParamSort));
}

Integer CompareRegionItemsDescending(LPARAM Item1, LPARAM Item2, LPARAM ParamSort)
{
    return -CompareRegionItems(Item1, Item2, ParamSort);
}

void TColumnSortState::ColumnClicked(TCustomListView &List,
                                     Integer Column,
                                     TCompare Ascending,
                                     TCompare Descending)
{
    // Three clicks on column 2 leave FColumn at 2, -1 and 2.
    if (Column == FColumn) {
        List.CustomSort(Descending, LPARAM(Column));
        FColumn = -1;
        return;
    }
    List.CustomSort(Ascending, LPARAM(Column));
    FColumn = Column;
}
