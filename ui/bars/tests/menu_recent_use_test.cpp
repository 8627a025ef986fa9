// A menu that shows the links used lately first: a command used deep in a sub-menu counts as a
// use of the sub item that leads to it, so the short form of the outer menu offers that sub item.

#include "menu_fixture.h"
#include "ui/bars/model/item_links.h"

#include <string>
#include <vector>

namespace {

/// File holds New, Open, Export (a sub item with Wave and Mp3) and Quit; New and Open were used
/// often, Export not yet.
class MenuRecentUseTest : public TMenuFixture
{
protected:
    MenuRecentUseTest()
    {
        Export = AddItem<TqxBarSubItem>(QStringLiteral("&Export"));
        for (const char *caption : {"&Wave", "&Mp3"}) {
            Export->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&New")));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Open")));
        File->ItemLinks()->AddItem(Export);
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Quit")));
        for (TqxBarItemLinks *links : {File->ItemLinks(), Export->ItemLinks()}) {
            for (Integer index : {1, 0}) {
                links->Links(index)->SetUseCount(100);
                links->Links(index)->BringToRecentFront(false);
            }
        }
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
    }

    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    }

    static std::vector<std::string> Shown(TqxBarItemLinks *ALinks)
    {
        std::vector<std::string> captions;
        for (Integer i = 0; i < ALinks->GetShownCount(); ++i) {
            captions.push_back(ALinks->GetShownLink(i)->Item()->Caption().toStdString());
        }
        return captions;
    }

    TqxBarSubItem *File = nullptr;
    TqxBarSubItem *Export = nullptr;
    TqxBar *MainMenu = nullptr;
};

TEST_F(MenuRecentUseTest, ACommandUsedInASubMenuBringsItsSubItemToTheFrontOfTheOuterMenu)
{
    TqxBarItemLinks *links = File->ItemLinks();
    TqxBarItemLink *exportLink = links->Links(2);
    const Integer uses = exportLink->UseCount();
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Shown(links), (std::vector<std::string>{"&New", "&Open"}));
    menu->ExpandMenu();
    ASSERT_NE(exportLink->Control(), nullptr);
    ClickLink(exportLink);
    ASSERT_NE(Export->ItemLinks()->BarControl(), nullptr) << "the Export menu did not open";
    ClickLink(Export->ItemLinks()->Links(1));
    EXPECT_EQ(Log, std::vector<std::string>{"&Mp3"});
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(links->RecentIndexOf(exportLink), 0);
    EXPECT_EQ(exportLink->UseCount(), uses + 1);
    // Opened again, the short menu offers Export beside the commands used before.
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(links), (std::vector<std::string>{"&New", "&Open", "&Export"}));
    CloseActiveBarControl();
}

} // namespace

namespace {

/// Edit holds Undo, a list of the recent files, Cut and Paste; the list and Undo were used often,
/// the rest not yet.
class MenuRecentListTest : public MenuRecentUseTest
{
protected:
    MenuRecentListTest()
    {
        Files = AddItem<TqxBarListItem>(QStringLiteral("Files"));
        Files->Items()->Add(QStringLiteral("one.wav"));
        Files->Items()->Add(QStringLiteral("two.wav"));
        Edit = AddItem<TqxBarSubItem>(QStringLiteral("&Edit"));
        Edit->ItemLinks()->AddItem(Command(QStringLiteral("&Undo")));
        Edit->ItemLinks()->AddItem(Files);
        Edit->ItemLinks()->AddItem(Command(QStringLiteral("Cu&t")));
        Edit->ItemLinks()->AddItem(Command(QStringLiteral("&Paste")));
        for (Integer index : {0, 1}) {
            Edit->ItemLinks()->Links(index)->SetUseCount(100);
            Edit->ItemLinks()->Links(index)->BringToRecentFront(false);
        }
        MainMenu->ItemLinks()->AddItem(Edit);
    }

    /// Captions in the order of recent use.
    std::vector<std::string> RecentOrder() const
    {
        TqxBarItemLinks *links = Edit->ItemLinks();
        std::vector<std::string> captions(size_t(links->RecentCount()));
        for (Integer i = 0; i < links->Count(); ++i) {
            const Integer at = links->Links(i)->GetRecentIndex();
            if (at >= 0 && at < Integer(captions.size())) {
                captions[size_t(at)] = links->Links(i)->Item()->Caption().toStdString();
            }
        }
        return captions;
    }

    TqxBarListItem *Files = nullptr;
    TqxBarSubItem *Edit = nullptr;
};

TEST_F(MenuRecentListTest, OpeningAMenuThatHoldsAListLeavesItsRecentOrderAsItWas)
{
    TqxBarItemLinks *links = Edit->ItemLinks();
    TqxBarItemLink *list = links->Links(1);
    const std::vector<std::string> before = RecentOrder();
    ASSERT_EQ(before.front(), "Files");
    ClickLink(MainMenu->ItemLinks()->Links(1));
    ASSERT_NE(links->BarControl(), nullptr);
    // While the entries stand in its place, the list's own link is the least recent: the short
    // menu counts only links it can show, and offers no command that was not used.
    EXPECT_EQ(list->GetRecentIndex(), links->RecentCount() - 1);
    EXPECT_EQ(Shown(links), (std::vector<std::string>{"&Undo", "&1 one.wav", "&2 two.wav"}));
    CloseActiveBarControl();
    ASSERT_EQ(links->BarControl(), nullptr);
    EXPECT_EQ(RecentOrder(), before);
}

TEST_F(MenuRecentListTest, TwoListsTakeBackTheirRecentPlacesInTheOrderTheyGaveThemUp)
{
    // A second list at the end of the menu, between the used and the unused in recent order.
    TqxBarListItem *clips = AddItem<TqxBarListItem>(QStringLiteral("Clips"));
    clips->Items()->Add(QStringLiteral("intro"));
    TqxBarItemLinks *links = Edit->ItemLinks();
    links->AddItem(clips);
    TqxBarItemLink *clipsLink = links->Links(links->Count() - 1);
    clipsLink->SetRecentIndex(2);
    const std::vector<std::string> before = RecentOrder();
    ASSERT_EQ(before, (std::vector<std::string>{"Files", "&Undo", "Clips", "&Paste", "Cu&t"}));
    ClickLink(MainMenu->ItemLinks()->Links(1));
    ASSERT_NE(links->BarControl(), nullptr);
    EXPECT_GE(clipsLink->GetRecentIndex(), links->RecentCount() - 2);
    EXPECT_GE(links->Links(1)->GetRecentIndex(), links->RecentCount() - 2);
    CloseActiveBarControl();
    ASSERT_EQ(links->BarControl(), nullptr);
    EXPECT_EQ(RecentOrder(), before);
}

} // namespace
