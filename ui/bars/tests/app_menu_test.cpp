#include "ui/bars/menus/app_menu.h"

#include "menu_fixture.h"
#include "platform/win/arithmetic.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/menus/extra_pane.h"

#include <gtest/gtest.h>

namespace {

TEST(AppMenuButtonPlacement, FittingButtonsStandRightAlignedSixPixelsApart)
{
    struct TCase
    {
        const char *What;
        std::vector<Integer> Widths;
        std::vector<std::pair<Integer, Integer>> Expected; // left, right of each placed button
    } cases[] = {
        {"none", {}, {}},
        {"one", {30}, {{70, 100}}},
        {"two", {30, 20}, {{44, 74}, {80, 100}}},
        {"exactly fitting", {47, 47}, {{0, 47}, {53, 100}}},
        {"the third does not fit", {40, 40, 40}, {{14, 54}, {60, 100}}},
        {"the first does not fit", {120, 10}, {}},
    };
    for (const TCase &c : cases) {
        const TRect band{0, 50, 100, 70};
        const std::vector<TRect> rects
            = TqxBarApplicationMenuButtonItemLinks::PlaceButtonRects(c.Widths, band);
        ASSERT_EQ(rects.size(), c.Expected.size()) << c.What;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].Left, c.Expected[i].first) << c.What << i;
            EXPECT_EQ(rects[i].Right, c.Expected[i].second) << c.What << i;
            EXPECT_EQ(rects[i].Top, band.Top) << c.What;
            EXPECT_EQ(rects[i].Bottom, band.Bottom) << c.What;
        }
    }
}

/// An application menu component of the test: it owns the menu's links, opens the
/// application menu window for them and supplies the buttons and the pane settings.
class TTestApplicationMenu
    : public TComponent
    , public IqxBarLinksOwner
    , public IqxBarApplicationMenu
{
public:
    TTestApplicationMenu(TComponent *AOwner, TqxBarManager *AManager)
        : TComponent(AOwner)
        , Manager(AManager)
        , Links(new TqxBarSubMenuControlItemLinks(AManager, this))
    {}
    ~TTestApplicationMenu() override
    {
        Links->FreeBarControl();
        delete Links;
    }

    TqxBarManager *Manager;
    TqxBarSubMenuControlItemLinks *Links;
    std::vector<TqxBarItem *> Buttons;
    std::vector<TqxBarItem *> PaneItems;
    Integer PaneWidth = 0;
    double PaneRatio = 0;

    TqxBarApplicationMenuControl *Open()
    {
        auto *menu = static_cast<TqxBarApplicationMenuControl *>(Links->AttachBarControl());
        menu->ShowAt(50, 50);
        return menu;
    }

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *, QString &) override { return true; }
    TCustomqxBarControl *CreateLinksBarControl() override
    {
        return new TqxBarApplicationMenuControl(Manager);
    }
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return Links; }
    // IqxBarApplicationMenu
    std::vector<TqxBarItem *> GetButtonItems() const override { return Buttons; }
    std::vector<TqxBarItem *> GetExtraPaneItems() const override { return PaneItems; }
    Integer ExtraPaneWidth() const override { return PaneWidth; }
    double ExtraPaneWidthRatio() const override { return PaneRatio; }
    IqxBarLinksOwner *GetLinksOwner() override { return this; }
};

class AppMenuTest : public TMenuFixture
{
protected:
    AppMenuTest()
    {
        Manager->SetStyle(bmsStandard);
        Menu = new TTestApplicationMenu(Form.get(), Manager);
    }

    TTestApplicationMenu *Menu = nullptr;
};

TEST_F(AppMenuTest, ThePaneWidensTheMenuByItsRatioOfTheItemsWidth)
{
    Menu->Links->AddItem(AddItem(QStringLiteral("Open the document")));
    TqxBarApplicationMenuControl *plain = Menu->Open();
    const Integer itemsWidth = plain->GetItemsRect().Right - plain->GetItemsRect().Left;
    EXPECT_EQ(plain->ExtraPaneSize(), 0);
    Menu->Links->FreeBarControl();

    Menu->PaneRatio = 0.5;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    const TRect margins = menu->GetItemsMargins();
    EXPECT_EQ(menu->ExtraPaneSize(), (itemsWidth + 1) / 2);
    EXPECT_EQ(menu->Width(), itemsWidth + menu->ExtraPaneSize() + margins.Left + margins.Right);
    // The items keep their width; the pane takes the strip at their right.
    const TRect items = menu->GetItemsRect();
    const TRect pane = menu->ExtraPaneRect();
    EXPECT_EQ(items.Right - items.Left, itemsWidth);
    EXPECT_EQ(pane.Left, items.Right);
    EXPECT_EQ(pane.Right - pane.Left, menu->ExtraPaneSize());
    EXPECT_EQ(Menu->Links->Links(0)->ItemRect().Right, items.Right);
}

TEST_F(AppMenuTest, AnEmptyMenuIsAHundredWideBeforeThePaneIsAdded)
{
    Menu->PaneRatio = 0.5;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    EXPECT_EQ(menu->ExtraPaneSize(), 50);
    const TRect margins = menu->GetItemsMargins();
    EXPECT_EQ(menu->Width(), 150 + margins.Left + margins.Right);
}

TEST_F(AppMenuTest, AFixedPaneWidthGrowsWithTheTextSize)
{
    Menu->PaneWidth = 190;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    EXPECT_EQ(menu->ExtraPaneSize(), MulDiv(190, menu->TextSize(), 19));
}

TEST_F(AppMenuTest, ButtonsAreLaidOutInTheBandBelowTheItems)
{
    Menu->Links->AddItem(AddItem(QStringLiteral("Open")));
    Menu->Buttons = {AddItem(QStringLiteral("Options")), AddItem(QStringLiteral("Exit"))};
    TqxBarApplicationMenuControl *menu = Menu->Open();
    TqxBarApplicationMenuButtonItemLinks *buttons = menu->ButtonLinks();
    ASSERT_EQ(buttons->Count(), 2);
    EXPECT_EQ(buttons->Links(0)->Item(), Menu->Buttons[0]);
    EXPECT_FALSE(buttons->IsMenuList());
    const TRect band = menu->ButtonsRect();
    const TRect items = menu->GetItemsRect();
    EXPECT_EQ(band.Left, items.Left);
    EXPECT_EQ(band.Top, items.Bottom + 4);
    EXPECT_EQ(band.Right, items.Right + 1);
    EXPECT_EQ(band.Bottom, menu->GetItemsAreaRect().Bottom - 1);
    // The plain look reserves no room below the items, so no button fits its band.
    EXPECT_LE(band.Bottom, band.Top);
    menu->Repaint();
}

TEST_F(AppMenuTest, ButtonsBelongToTheMenuOwnerAndAreRefilledOnEachOpening)
{
    Menu->Buttons = {AddItem(QStringLiteral("Options"))};
    TqxBarApplicationMenuControl *menu = Menu->Open();
    EXPECT_EQ(menu->ButtonLinks()->LinksOwner(), static_cast<IqxBarLinksOwner *>(Menu));
    EXPECT_EQ(menu->ButtonLinks()->Count(), 1);
    EXPECT_EQ(menu->GetBehaviorFlags(), 158);
    Menu->Links->FreeBarControl();
    Menu->Buttons.push_back(AddItem(QStringLiteral("Exit")));
    menu = Menu->Open();
    EXPECT_EQ(menu->ButtonLinks()->Count(), 2);
}

/// A menu with five commands and three pane entries, at half the items' width.
class AppMenuPaneTest : public AppMenuTest
{
protected:
    AppMenuPaneTest()
    {
        for (const char *command : {"New", "Open", "Save", "Save as", "Close"}) {
            Menu->Links->AddItem(AddItem(QString::fromLatin1(command)));
        }
        Menu->PaneItems = {Command(QStringLiteral("First.wav")),
                           Command(QStringLiteral("Second.wav")),
                           Command(QStringLiteral("Third.wav"))};
        Menu->PaneRatio = 0.5;
        Window = Menu->Open();
        Pane = Window->ExtraPane();
    }

    TqxBarApplicationMenuControl *Window = nullptr;
    TqxBarExtraPaneControl *Pane = nullptr;
};

TEST_F(AppMenuPaneTest, ThePaneFillsItsRectangleAndStacksItsEntriesFromTheTop)
{
    ASSERT_NE(Pane, nullptr);
    EXPECT_EQ(Pane->GetApplicationMenuControl(), Window);
    EXPECT_EQ(Pane->GetPainter(), Window->GetPainter());
    EXPECT_EQ(Pane->GetBehaviorFlags(), 158);
    const TRect rect = Window->ExtraPaneRect();
    EXPECT_EQ(
        (TRect{
            Pane->Left(), Pane->Top(), Pane->Left() + Pane->Width(), Pane->Top() + Pane->Height()}),
        rect);
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    ASSERT_EQ(links->Count(), 3);
    Integer top = 0;
    for (Integer i = 0; i < links->Count(); ++i) {
        const TRect item = links->Links(i)->ItemRect();
        EXPECT_EQ(item.Left, 2) << i;
        EXPECT_EQ(item.Right, rect.Width()) << i;
        EXPECT_EQ(item.Top, top) << i;
        top = item.Bottom;
    }
    Window->Repaint();
    Pane->Repaint();
}

TEST_F(AppMenuPaneTest, TabWalksThePaneDownAndUpGoesBack)
{
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    Pane->SetSelectedControl(links->Links(0)->Control());
    Pane->Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Second.wav");
    Pane->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Third.wav");
    Pane->Perform(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Second.wav");
}

TEST_F(AppMenuPaneTest, EscapeInThePaneClosesTheWholeMenu)
{
    TqcObjectLinkScope windowAlive(Window);
    Pane->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(!windowAlive.Alive() || !Window->Visible());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

} // namespace
