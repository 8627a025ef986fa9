// A toolbar dropped into a row that other toolbars already share takes its column by where it
// was dropped: in front of, between or behind them.

#include "dock_fixture.h"

#include <algorithm>
#include <vector>

namespace {

using dock_test::DockFixture;

class DockSharedRowTest : public DockFixture
{
protected:
    /// The bars of the row, in column order.
    static std::vector<TqxBar *> ColumnOrder(const TqxDockRow *ARow)
    {
        std::vector<TqxBar *> bars;
        for (Integer j = 0; j < ARow->GetColCount(); ++j) {
            bars.push_back(ARow->GetCol(j)->BarControl()->Bar());
        }
        return bars;
    }
};

TEST_F(DockSharedRowTest, ADroppedToolbarTakesItsColumnByWhereItLands)
{
    Form->SetClientWidth(600);
    TqxBar *effect = AddToolbar(QStringLiteral("Effect"), 0, {{23, 22}, {23, 22}}, 100);
    TqxBar *transport = AddToolbar(QStringLiteral("Transport"), 0, {{23, 22}, {23, 22}}, 300);
    TqxBar *edit = AddToolbar(QStringLiteral("Edit"), 1, {{23, 22}});
    for (TqxBar *bar : {effect, transport, edit}) {
        bar->SetVisible(true);
    }
    ASSERT_EQ(Top->GetRowCount(), 2);
    const TqxDockRow *shared = effect->DockRow();
    ASSERT_EQ(ColumnOrder(shared), (std::vector<TqxBar *>{effect, transport}));
    ASSERT_EQ(Bounds(effect).Left, 100);
    ASSERT_EQ(Bounds(transport).Left, 300);

    // Dropped at a point of the shared row: the toolbar goes in before the first one that starts
    // at or after that point, or behind them all. The two toolbars already there keep their
    // order and their places.
    const struct
    {
        const char *Name;
        Integer X;
        std::vector<TqxBar *> Order;
    } cases[] = {
        {"in front of both", 20, {edit, effect, transport}},
        {"between them", 200, {effect, edit, transport}},
        {"right where the second starts", 300, {effect, edit, transport}},
        {"behind both", 420, {effect, transport, edit}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TPoint drop = Top->ClientToScreen(TPoint{c.X, Bounds(effect).Top + 2});
        Top->MoveBarControl(edit->Control(), drop);
        ASSERT_EQ(edit->DockRow(), shared);
        EXPECT_EQ(ColumnOrder(shared), c.Order);
        // The column order is the order on screen.
        std::vector<Integer> lefts;
        for (TqxBar *bar : c.Order) {
            lefts.push_back(Bounds(bar).Left);
        }
        EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
        EXPECT_EQ(Bounds(effect).Left, 100);
        EXPECT_EQ(Bounds(transport).Left, 300);
        EXPECT_FALSE(edit->OneOnRow());
    }
}

} // namespace
