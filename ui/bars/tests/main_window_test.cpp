// The bar library on a form shaped like the program's main window, driven by synthetic input:
// commands run from menus opened by mouse and keyboard and from the popup menu, the recent
// files list adds and opens entries, and the toolbar layout survives a restart.

#include "main_window_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <QTemporaryDir>

namespace {

using MainWindowTest = TMainWindowFixture;

TEST_F(MainWindowTest, TheMainMenuWrapsOnTheNarrowForm)
{
    TqxBarItemLinks *links = MainMenu->ItemLinks();
    const TRect first = links->Links(0)->ItemRect();
    const TRect last = links->Links(links->Count() - 1)->ItemRect();
    EXPECT_GT(last.Top, first.Top) << "eight titles do not fit one line of a 300 pixel form";
    EXPECT_LE(MainMenu->Control()->Width(), Form->ClientWidth());
}

TEST_F(MainWindowTest, AMenuOpenedByMouseRunsItsCommand)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    ClickLink(File->ItemLinks()->Links(2));
    EXPECT_EQ(Log, std::vector<std::string>{"Save"});
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(MainWindowTest, AMenuOpenedByKeyboardRunsItsCommand)
{
    HWND form = Form->Handle();
    SimulateKey(form, VK_MENU, true);
    SimulateKeyPress(form, 'F');
    SimulateKey(form, VK_MENU, false);
    ASSERT_NE(MenuOf(File), nullptr);
    // Opened by its key, the menu selects its first entry; Down moves to the second.
    SimulateKeyPress(form, VK_DOWN);
    SimulateKeyPress(form, VK_RETURN);
    EXPECT_EQ(Log, std::vector<std::string>{"Open"});
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    Byte keys[256] = {};
    SetKeyboardState(keys);
}

TEST_F(MainWindowTest, ThePopupRunsItsCommandBeforePopupReturns)
{
    HWND form = Form->Handle();
    SimulateKeyPress(form, VK_DOWN, TInputDelivery::Post);
    SimulateKeyPress(form, VK_DOWN, TInputDelivery::Post);
    SimulateKeyPress(form, VK_RETURN, TInputDelivery::Post);
    Popup->Popup(120, 160);
    EXPECT_EQ(Log, std::vector<std::string>{"Select"});
    EXPECT_FALSE(Popup->IsShowing());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(MainWindowTest, TheRecentFilesListAddsAndOpensEntries)
{
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    Recent->AddItem(QStringLiteral("/songs/second.wav"));
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    // The entries stand in the menu between Save and Exit, newest first.
    TqxBarItemLinks *links = File->ItemLinks();
    ASSERT_EQ(links->Count(), 7);
    EXPECT_EQ(links->Links(4)->Item()->Caption(),
              QStringLiteral("&1 ") + Recent->GetItemDisplayText(0));
    EXPECT_FALSE(links->Links(4)->ItemRect().IsEmpty());
    // The list item's own link takes no room; the menu has room for all and scrolls nothing.
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsBottomScrollButtonVisible());
    EXPECT_EQ(menu->GetLastVisibleIndex(), links->GetShownCount() - 1);
    links->Links(5)->Item()->Click();
    EXPECT_EQ(Log, std::vector<std::string>{"recent /songs/first.wav"});
    MenuOf(File)->HideAll();
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(links->Count(), 5) << "the entries leave with the menu";
    // Opening the file again puts it in front.
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    EXPECT_EQ(Recent->Items()->Strings(0), QStringLiteral("/songs/first.wav"));
    EXPECT_EQ(Recent->Items()->Count(), 2);
}

TEST_F(MainWindowTest, TheMouseHighlightsAndOpensARecentFile)
{
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    Recent->AddItem(QStringLiteral("/songs/second.wav"));
    ClickLink(MainMenu->ItemLinks()->Links(0));
    TCustomqxBarControl *menu = MenuOf(File);
    ASSERT_NE(menu, nullptr);
    TqxBarItemLinks *links = File->ItemLinks();
    ASSERT_EQ(links->Count(), 7);
    TqxBarItemLink *entry = links->Links(4);
    ASSERT_FALSE(entry->ItemRect().IsEmpty());
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(entry->ItemRect()));
    ASSERT_NE(entry->Control(), nullptr);
    EXPECT_TRUE(entry->Control()->IsSelected()) << "the entry under the mouse is highlighted";
    ClickLink(entry);
    EXPECT_EQ(Log, std::vector<std::string>{"recent /songs/second.wav"});
    EXPECT_EQ(MenuOf(File), nullptr);
    // Opened again, the menu shows the list as it is now.
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    ASSERT_EQ(links->Count(), 7);
    EXPECT_EQ(links->Links(4)->Item()->Caption(),
              QStringLiteral("&1 ") + Recent->GetItemDisplayText(0));
    EXPECT_EQ(Recent->Items()->Strings(0), QStringLiteral("/songs/first.wav"));
    ClickLink(links->Links(5));
    EXPECT_EQ(Log.back(), "recent /songs/second.wav");
}

TEST_F(MainWindowTest, TheToolbarLayoutSurvivesARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("layout.ini"));
    TransportBar->SetRow(3);
    TransportBar->SetDockedLeft(40);
    EffectBar->SetVisible(false);
    const Integer transportRow = TransportBar->GetRow();
    Manager->SaveToIniFile(file);

    Destroy();
    Build();
    EXPECT_EQ(TransportBar->GetRow(), 2) << "the built form starts from its design";
    Manager->LoadFromIniFile(file);

    EXPECT_FALSE(EffectBar->Visible());
    EXPECT_TRUE(TransportBar->Visible());
    EXPECT_EQ(TransportBar->GetDockingStyle(), dsTop);
    EXPECT_EQ(TransportBar->GetRow(), transportRow);
    EXPECT_EQ(TransportBar->DockedLeft(), 40);
    EXPECT_EQ(LargeBar->GetRow(), 1);
    EXPECT_TRUE(MainMenu->Visible());
}

} // namespace
