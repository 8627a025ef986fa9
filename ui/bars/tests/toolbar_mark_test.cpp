/*
 * Checks what the mark at a toolbar's end offers and when it shows. The tests crowd two real
 * toolbars into one narrow row, then compare the entry lists built from the second bar's control
 * with that bar's links. The popup depends on which links were placed, while the customize list
 * holds them all.
 */
#include "ui/bars/toolbars/toolbar_mark.h"

#include "dock_fixture.h"

#include <algorithm>

using namespace dock_test;

namespace {

// Five buttons of 23 make 115 for each bar, so two bars need at least 230 and cannot both show
// everything in a form 200 wide.
class ToolbarMarkTest : public DockFixture
{
protected:
    // A toolbar whose last three buttons find no room behind a full one in the same row.
    TqxBar *TruncatedBar()
    {
        Form->SetClientWidth(200);
        TqxBar *a = AddToolbar(
            QStringLiteral("A"), 0, {{23, 22}, {23, 22}, {23, 22}, {23, 22}, {23, 22}});
        TqxBar *b = AddToolbar(
            QStringLiteral("B"), 0, {{23, 22}, {23, 22}, {23, 22}, {23, 22}, {23, 22}}, 150);
        a->SetVisible(true);
        b->SetVisible(true);
        return b;
    }
};

TEST_F(ToolbarMarkTest, ThePopupOffersExactlyTheLinksThatFoundNoRoomThenAddOrRemove)
{
    TqxBar *bar = TruncatedBar();
    ASSERT_TRUE(bar->Control()->Truncated());
    const auto entries = BuildQuickPopupEntries(bar->Control(), true);
    std::vector<TqxBarItemLink *> placed;
    for (Integer i = 0; i < bar->ItemLinks()->Count(); ++i) {
        TqxBarItemLink *link = bar->ItemLinks()->Links(i);
        // A link without room has an empty rectangle, which is how the test tells hidden from
        // placed without asking the popup code.
        if (!link->ItemRect().IsEmpty()) {
            placed.push_back(link);
        }
    }
    ASSERT_EQ(entries.size(), size_t(bar->ItemLinks()->Count()) - placed.size() + 1);
    // Stops before the final entry, which is the Add or Remove one and has no hidden link to
    // compare.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Kind, TqxQuickEntry::ekLink);
        EXPECT_TRUE(std::find(placed.begin(), placed.end(), entries[i].Link) == placed.end());
        EXPECT_FALSE(entries[i].BeginGroup);
    }
    EXPECT_EQ(entries.back().Kind, TqxQuickEntry::ekAddRemove);
    EXPECT_EQ(entries.back().Caption, QStringLiteral("&Add or Remove Buttons"));
    EXPECT_TRUE(entries.back().BeginGroup);

    // Without quick customizing the popup holds only the hidden links.
    EXPECT_EQ(BuildQuickPopupEntries(bar->Control(), false).size(), entries.size() - 1);
}

TEST_F(ToolbarMarkTest, TheAddOrRemoveMenuListsEveryLinkOnceThenResetAndCustomize)
{
    TqxBar *bar = TruncatedBar();
    struct TCase
    {
        bool CanReset;
        std::vector<TqxQuickEntry::TKind> Tail;
        // The first entry after the links begins the group, whichever it is: Reset when resetting
        // is possible, otherwise Customize.
        std::vector<bool> TailGroups;
    } cases[] = {
        {true, {TqxQuickEntry::ekReset, TqxQuickEntry::ekCustomize}, {true, false}},
        {false, {TqxQuickEntry::ekCustomize}, {true}},
    };
    for (const TCase &c : cases) {
        const auto entries = BuildQuickCustomizeEntries(bar->Control(), c.CanReset);
        const size_t links = size_t(bar->ItemLinks()->Count());
        // Must hold before the loops below, which index entries up to this size.
        ASSERT_EQ(entries.size(), links + c.Tail.size()) << c.CanReset;
        for (size_t i = 0; i < links; ++i) {
            EXPECT_EQ(entries[i].Link, bar->ItemLinks()->Links(Integer(i))) << "hidden ones too";
        }
        for (size_t i = 0; i < c.Tail.size(); ++i) {
            EXPECT_EQ(entries[links + i].Kind, c.Tail[i]);
            EXPECT_EQ(entries[links + i].BeginGroup, c.TailGroups[i]);
        }
        EXPECT_EQ(entries.back().Caption, QStringLiteral("&Customize..."));
    }
}

TEST_F(ToolbarMarkTest, WithoutQuickCustomizingTheMarkShowsOnlyWhileTruncated)
{
    TqxBar *bar = TruncatedBar();
    TqxBar *full = Manager->Bars()->Items(0);
    // Quick customizing is switched off on both bars, so truncation is what sets them apart: the
    // bar with room for its buttons loses the mark, the truncated one keeps it to reach its hidden
    // links.
    full->SetAllowQuickCustomizing(false);
    bar->SetAllowQuickCustomizing(false);
    EXPECT_FALSE(IsToolbarMarkActive(full->Control()));
    EXPECT_TRUE(IsToolbarMarkActive(bar->Control()));
}

} // namespace
