// A menu window with links of its own: the program fills and shows it, its entries run their
// commands even while the bars are customized, and it takes its links with it when it closes.

#include "ui/bars/windows/internal_sub_menu.h"

#include "menu_fixture.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/object_links.h"

namespace {

class InternalSubMenuTest : public TMenuFixture
{};

TEST_F(InternalSubMenuTest, ItsOwnEntriesRunWhileTheBarsAreCustomizedAndGoWithTheWindow)
{
    auto *menu = new TqxBarInternalSubMenuControl(Manager);
    TqxBarItemLinks *links = menu->OwnItemLinks();
    ASSERT_EQ(menu->ItemLinks(), links);
    EXPECT_TRUE(links->Internal);
    EXPECT_EQ(links->BarControl(), menu);
    EXPECT_EQ(links->GetOwnerObject(), menu);
    // Any item may be placed, a sub item whose menu is this one included.
    QString error;
    EXPECT_TRUE(menu->CanContainItem(AddItem<TqxBarSubItem>(QStringLiteral("More")), error));
    links->AddItem(Command(QStringLiteral("&Cut")));
    links->AddItem(Command(QStringLiteral("C&opy")));

    Manager->SetIsCustomizing(true);
    TqcObjectLinkScope alive(menu);
    menu->ShowAt(100, 100);
    ASSERT_TRUE(alive.Alive());
    EXPECT_FALSE(menu->IsCustomizing());
    EXPECT_TRUE(menu->IsInQuickPopupChain());
    ASSERT_EQ(links->GetShownCount(), 2);
    ASSERT_NE(links->Links(1)->Control(), nullptr);
    ClickLink(links->Links(1));
    EXPECT_EQ(Log, std::vector<std::string>{"C&opy"});
    // The click closed the window, which freed its links with it.
    EXPECT_FALSE(alive.Alive());
    Manager->SetIsCustomizing(false);
}

TEST_F(InternalSubMenuTest, ItOpensAtOnceWhileTheBarsAreCustomized)
{
    Manager->SetMenuAnimations(maUnfold);
    for (bool customizing : {false, true}) {
        SCOPED_TRACE(customizing);
        auto *menu = new TqxBarInternalSubMenuControl(Manager);
        menu->OwnItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
        menu->OwnItemLinks()->AddItem(Command(QStringLiteral("C&opy")));
        Manager->SetIsCustomizing(customizing);
        menu->SetAnimateOnShow(true);
        TqcObjectLinkScope alive(menu);
        menu->ShowAt(100, 100);
        ASSERT_TRUE(alive.Alive());
        // Unfolding is for use, not for the customizing, whatever the window's entries do then.
        EXPECT_EQ(menu->IsAnimating(), !customizing);
        menu->StopAnimation();
        EXPECT_TRUE(menu->IsVisible());
        menu->HideAll();
        Manager->SetIsCustomizing(false);
    }
}

} // namespace
