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
