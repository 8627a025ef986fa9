// The report-style list view: rows with sub-items and data, selection reports for the user's and
// the program's changes, column clicks, custom sorting and deletion.

#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/virtual_keys.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

using stdctrls_test::StdCtrls;

class StdCtrlsListView : public StdCtrls
{
protected:
    StdCtrlsListView()
    {
        View = Add<TListView>(10, 10, 300, 200);
        View->SetMultiSelect(true);
        for (const char *caption : {"Name", "Time"}) {
            TListColumn *column = View->Columns()->Add();
            column->SetCaption(QString::fromLatin1(caption));
            column->SetWidth(120);
        }
        const char *rows[][2] = {{"beta", "0:00:02.000"}, {"Alpha", "0:00:10.000"}, {"gamma", ""}};
        for (const auto &row : rows) {
            TListItem *item = View->Items()->Add();
            item->SetCaption(QString::fromLatin1(row[0]));
            item->SubItems()->Add(QString::fromLatin1(row[1]));
        }
        View->OnSelectItem = [this](TObject *, TListItem *Item, bool Selected) {
            Events.push_back((Selected ? "select " : "deselect ") + Item->Caption().toStdString());
        };
    }

    /// The client point in the middle of a row's first column.
    TPoint RowPoint(Integer Index)
    {
        auto *tree = static_cast<QTreeWidget *>(View->Widget());
        const QRect rect = tree->visualItemRect(tree->topLevelItem(Index));
        const QPoint origin = tree->viewport()->pos();
        return TPoint{origin.x() + rect.x() + 10, origin.y() + rect.center().y()};
    }

    std::vector<QString> Captions()
    {
        std::vector<QString> captions;
        for (Integer i = 0; i < View->Items()->Count(); ++i) {
            captions.push_back(View->Items()->Item(i)->Caption());
        }
        return captions;
    }

    TListView *View = nullptr;
};

TEST_F(StdCtrlsListView, ProgrammaticSelectionIsReportedDeselectFirst)
{
    View->SetSelected(View->Items()->Item(0));
    View->SetSelected(View->Items()->Item(2));
    const std::vector<std::string> expected{"select beta", "deselect beta", "select gamma"};
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(View->Selected(), View->Items()->Item(2));
    View->Items()->Item(1)->SetSelected(true);
    EXPECT_EQ(View->SelCount(), 2);
    EXPECT_EQ(View->Selected(), View->Items()->Item(1)); // the first selected row
}

TEST_F(StdCtrlsListView, ClickingSelectsAndControlClickAddsToTheSelection)
{
    View->OnClick = Record("Click");
    Click(View, RowPoint(1));
    EXPECT_EQ(Events, (std::vector<std::string>{"select Alpha", "Click"}));
    SimulateMouse(View->Handle(), WM_LBUTTONDOWN, RowPoint(2), MK_CONTROL);
    SimulateMouse(View->Handle(), WM_LBUTTONUP, RowPoint(2), MK_CONTROL);
    EXPECT_EQ(View->SelCount(), 2);
    EXPECT_EQ(View->GetItemAt(RowPoint(2).X, RowPoint(2).Y), View->Items()->Item(2));
    Events.clear();
    View->OnDblClick = Record("DblClick");
    SimulateMouse(View->Handle(), WM_LBUTTONDOWN, RowPoint(0));
    SimulateMouse(View->Handle(), WM_LBUTTONUP, RowPoint(0));
    SimulateMouse(View->Handle(), WM_LBUTTONDBLCLK, RowPoint(0));
    SimulateMouse(View->Handle(), WM_LBUTTONUP, RowPoint(0));
    EXPECT_EQ(Events.back(), "DblClick");
    EXPECT_EQ(View->SelCount(), 1);
}

TEST_F(StdCtrlsListView, AColumnClickNamesTheColumn)
{
    QHeaderView *header = static_cast<QTreeWidget *>(View->Widget())->header();
    const TPoint secondColumn{header->x() + header->sectionPosition(1) + 5, header->y() + 5};
    TListColumn *clicked = nullptr;
    View->OnColumnClick = [&](TObject *, TListColumn *Column) { clicked = Column; };
    Click(View, secondColumn);
    EXPECT_EQ(clicked, View->Columns()->Items(1));
    EXPECT_TRUE(Events.empty()); // no row was touched
}

/// The compare rule of the program's lists: by caption without regard to case, empty last.
Integer CompareCaptions(LPARAM Item1, LPARAM Item2, LPARAM Descending)
{
    const QString a = reinterpret_cast<TListItem *>(Item1)->Caption();
    const QString b = reinterpret_cast<TListItem *>(Item2)->Caption();
    const Integer result = AnsiCompareText(a, b);
    return Descending != 0 ? -result : result;
}

TEST_F(StdCtrlsListView, CustomSortOrdersTheRowsAndKeepsTheSelection)
{
    View->Items()->Item(0)->SetSelected(true); // beta
    View->CustomSort(&CompareCaptions, 0);
    EXPECT_EQ(Captions(),
              (std::vector<QString>{
                  QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(View->Selected()->Caption(), QStringLiteral("beta"));
    EXPECT_EQ(View->Items()->Item(1)->Index(), 1);
    View->CustomSort(&CompareCaptions, 1);
    EXPECT_EQ(Captions().front(), QStringLiteral("gamma"));
    // Without a routine, OnCompare decides (here: by the second column).
    View->OnCompare = [](TObject *, TListItem *A, TListItem *B, Integer, Integer &Compare) {
        Compare = AnsiCompareText(A->SubItems()->Strings(0), B->SubItems()->Strings(0));
    };
    View->AlphaSort();
    EXPECT_EQ(Captions().front(), QStringLiteral("gamma")); // the empty time first
}

TEST_F(StdCtrlsListView, DeletingAndFinding)
{
    std::vector<std::string> deleted;
    View->OnDeletion
        = [&](TObject *, TListItem *Item) { deleted.push_back(Item->Caption().toStdString()); };
    EXPECT_EQ(View->FindCaption(0, QStringLiteral("ALPHA"), false, true, false),
              View->Items()->Item(1));
    EXPECT_EQ(View->FindCaption(0, QStringLiteral("gam"), true, true, false),
              View->Items()->Item(2));
    EXPECT_EQ(View->FindCaption(2, QStringLiteral("beta"), false, false, true),
              View->Items()->Item(0));
    EXPECT_EQ(View->FindCaption(0, QStringLiteral("delta"), false, true, true), nullptr);

    int data = 7;
    View->Items()->Item(1)->SetData(&data);
    View->Items()->Item(0)->Delete();
    EXPECT_EQ(View->Items()->Item(0)->Data(), &data);
    View->Items()->Clear();
    EXPECT_EQ(deleted, (std::vector<std::string>{"beta", "gamma", "Alpha"}));
    EXPECT_EQ(View->Items()->Count(), 0);
    EXPECT_THROW(View->Items()->Item(0), EListError);
}

} // namespace
