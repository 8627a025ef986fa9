// A link's place on a shown toolbar: points taken from the screen into the link's own
// rectangle, the distribution setting the toolbar layout still has to apply, and which toolbar
// buttons their accelerator reaches.

#include "dock_fixture.h"
#include "platform/fw/actions/actions.h"
#include "ui/bars/model/item_links.h"

namespace {

using dock_test::TSizedButton;

class LinkPlacementTest : public dock_test::DockFixture
{
protected:
    LinkPlacementTest()
    {
        Bar = AddToolbar(QStringLiteral("Transport"), 0, {{23, 22}, {40, 22}});
        Bar->SetVisible(true);
        Links = Bar->ItemLinks();
    }

    TqxBar *Bar = nullptr;
    TqxBarItemLinks *Links = nullptr;
};

TEST_F(LinkPlacementTest, AScreenPointIsTakenIntoTheLinksOwnRectangle)
{
    TqxBarItemLink *second = Links->Links(1);
    const TRect rect = second->ItemRect();
    ASSERT_FALSE(rect.IsEmpty());
    const TPoint screen = Bar->Control()->ClientToScreen(TPoint{rect.Left + 5, rect.Top + 7});
    EXPECT_EQ(second->ScreenToItem(screen), (TPoint{5, 7}));
}

TEST_F(LinkPlacementTest, ADistributionChangeWaitsForTheLayoutUntilItIsApplied)
{
    TqxBarItemLink *link = Links->Links(0);
    EXPECT_FALSE(link->IsDistributedPending());

    link->SetDistributed(false);
    EXPECT_FALSE(link->Distributed());
    EXPECT_TRUE(link->IsDistributedPending());
    // Setting it back leaves the link waiting once, not twice.
    link->SetDistributed(true);
    link->ApplyDistributed(true);
    EXPECT_FALSE(link->IsDistributedPending());

    // The layout's own change is stored at once and never waits.
    link->ApplyDistributed(false);
    EXPECT_FALSE(link->Distributed());
    EXPECT_FALSE(link->IsDistributedPending());

    // A pending link that goes leaves nothing behind for the layout to touch.
    TqxBarItemLink *other = Links->Links(1);
    other->SetDistributed(false);
    other->Free();
    EXPECT_FALSE(Links->Links(0)->IsDistributedPending());
}

TEST_F(LinkPlacementTest, AToolbarButtonShowingItsCaptionIsReachedByItsAccelerator)
{
    // Without a picture a standard button shows its caption on a toolbar, so its accelerator
    // is visible and must work.
    auto *button = AddItem<TSizedButton>(QStringLiteral("&Play"));
    TqxBarItemLink *link = Links->AddItem(button);
    ASSERT_NE(link->Control(), nullptr);
    EXPECT_EQ(link->GetDisplayPaintStyle(), psStandard);
    EXPECT_TRUE(button->CanSelectLink(link));
    EXPECT_EQ(Links->FindAccelLink('P', 0, nullptr), link);

    // A picture takes the caption away, and the accelerator with it.
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(16, 16);
    button->SetGlyph(glyph.get());
    EXPECT_FALSE(button->CanSelectLink(link));
    EXPECT_EQ(Links->FindAccelLink('P', 0, nullptr), nullptr);
}

TEST_F(LinkPlacementTest, ALinkBringsItsItemUpToDateWithTheAction)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    action->SetCaption(QStringLiteral("Play"));
    bool enable = false;
    action->OnUpdate = [&action, &enable](TObject *) { action->SetEnabled(enable); };
    TqxBarItemLink *link = Links->Links(0);
    link->Item()->SetAction(action.get());

    link->UpdateItemAction();
    EXPECT_FALSE(link->Item()->GetEnabled());
    enable = true;
    link->UpdateItemAction();
    EXPECT_TRUE(link->Item()->GetEnabled());
    EXPECT_TRUE(link->IsItemButtonLike());
}

TEST_F(LinkPlacementTest, AnItemLeavingOnlyClosedMenusLeavesTheToolbarsAlone)
{
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    TqxBarButton *entry = AddItem(QStringLiteral("Export"));
    menu->ItemLinks()->AddItem(entry);
    const Integer refreshes = Manager->BarsRefreshCount();
    EXPECT_FALSE(entry->HasLinkOnUnlockedToolbar());
    entry->Free();
    EXPECT_EQ(menu->ItemLinks()->Count(), 0);
    EXPECT_EQ(Manager->BarsRefreshCount(), refreshes);

    // An item on a shown toolbar leaves it in one refresh of the bars.
    TqxBarItem *onBar = Links->Links(0)->Item();
    menu->ItemLinks()->AddItem(onBar);
    EXPECT_TRUE(onBar->HasLinkOnUnlockedToolbar());
    onBar->Free();
    EXPECT_EQ(Links->Count(), 1);
    EXPECT_EQ(Manager->BarsRefreshCount(), refreshes + 1);
}

} // namespace
