// A split button on a docked toolbar: when its arrow may drop its menu down, and what a press on
// its main part does while that menu is open.

#include "menu_fixture.h"
#include "platform/win/messages.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"

namespace {

/// Tools, a docked toolbar holding Loop: a split button whose arrow drops a menu with one entry.
class SplitButtonPressTest : public TMenuFixture
{
protected:
    SplitButtonPressTest()
    {
        Menu = new TqxBarPopupMenu(Form.get());
        Menu->SetBarManager(Manager);
        Menu->ItemLinks()->AddItem(Command(QStringLiteral("Loop &all")));
        Loop = Command(QStringLiteral("Loop"));
        Loop->SetButtonStyle(bsDropDown);
        Loop->SetDropDownMenu(Menu);
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->SetDockingStyle(dsTop);
        Tools->ItemLinks()->AddItem(Loop);
        Tools->Show();
    }
    ~SplitButtonPressTest() override
    {
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
    }

    TqxBarButtonControl *Button() const
    {
        return dynamic_cast<TqxBarButtonControl *>(Loop->GetLink(0)->Control());
    }
    /// A press and release at the centre of one of the button's parts (0 main, 1 arrow).
    void Press(Integer APart, bool ARelease = true)
    {
        HWND window = Tools->Control()->Handle();
        const TPoint point = Centre(Button()->GetPartRect(APart));
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_LBUTTONDOWN, point);
        if (ARelease) {
            SimulateMouse(window, WM_LBUTTONUP, point);
        }
    }
    bool MenuShown() const
    {
        return Menu->GetBarControl() != nullptr && IsWindowVisible(Menu->GetBarControl()->Handle());
    }

    TqxBarPopupMenu *Menu = nullptr;
    TqxBarButton *Loop = nullptr;
    TqxBar *Tools = nullptr;
};

TEST_F(SplitButtonPressTest, TheArrowDropsTheMenuOnlyFromAnEnabledButtonWithAMenuToDrop)
{
    struct TCase
    {
        const char *Name;
        bool Enabled;
        bool HasMenu;
        bool DropDownEnabled;
        bool Drops;
    };
    const TCase cases[] = {
        {"all set", true, true, true, true},
        {"button disabled", false, true, true, false},
        {"no drop-down menu", true, false, true, false},
        {"drop-down switched off", true, true, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Loop->SetEnabled(c.Enabled);
        Loop->SetDropDownMenu(c.HasMenu ? Menu : nullptr);
        Loop->SetDropDownEnabled(c.DropDownEnabled);
        ASSERT_NE(Button(), nullptr);

        // By the mouse on the arrow part: the arrow never runs the button's command.
        Log.clear();
        Press(1);
        EXPECT_EQ(Button()->IsDroppedDown(), c.Drops);
        EXPECT_EQ(MenuShown(), c.Drops);
        EXPECT_TRUE(Log.empty()) << Log.front();
        if (GetActiveBarControl() != nullptr) {
            GetActiveBarControl()->HideAll();
        }
        ASSERT_FALSE(MenuShown());

        // Asked directly, as the keys and a menu's delay timer ask.
        Button()->DropDown(false);
        EXPECT_EQ(Button()->IsDroppedDown(), c.Drops);
        EXPECT_EQ(MenuShown(), c.Drops);
        Button()->CloseUp(true);
        ASSERT_FALSE(MenuShown());
    }
}

TEST_F(SplitButtonPressTest, APressOnTheMainPartOfTheOpenButtonClosesTheMenuAndRunsTheCommand)
{
    Press(1);
    ASSERT_TRUE(MenuShown());
    TqxBarControl *toolbar = Tools->Control();
    ASSERT_TRUE(toolbar->IsActive());
    ASSERT_TRUE(toolbar->IsDowned());

    // While the button is held the menu stays and the button stays chosen.
    Press(0, false);
    EXPECT_EQ(toolbar->GetSelectedControl(), Button());
    EXPECT_TRUE(toolbar->IsActive());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Log.empty());

    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, Centre(Button()->GetPartRect(0)));
    EXPECT_EQ(Log, std::vector<std::string>{"Loop"});
    EXPECT_FALSE(Button()->IsDroppedDown());
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

} // namespace
