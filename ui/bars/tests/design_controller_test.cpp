// The design controller: the toolbars popup a right click on a dock site or toolbar opens, its
// customize command, and the selection of the object customized last.

#include "ui/bars/design/design_controller.h"

#include "menu_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class DesignControllerTest : public TMenuFixture
{
protected:
    DesignControllerTest()
    {
        Controller = BarDesignController();
        Main = AddToolbar(QStringLiteral("Menu"));
        Main->SetIsMainMenu(true);
        Shown = AddToolbar(QStringLiteral("Standard"));
        Shown->SetVisible(true);
        AddToolbar(QStringLiteral("Format"));
        AddToolbar(QStringLiteral("Secret"))->SetHidden(true);
        AddToolbar(QStringLiteral("Fixed"))->SetAllowClose(false);
        Shown->Merge(AddToolbar(QStringLiteral("Child")));
        Manager->OnShowToolbarsPopup
            = [this](TqxBarManager *, TqxBarItemLinks *ALinks) { Entries = Describe(ALinks); };
    }

    TqxBar *AddToolbar(const QString &AName)
    {
        TqxBar *bar = AddBar(AName);
        bar->ItemLinks()->AddItem(AddItem(AName + QStringLiteral(" command")));
        bar->SetDockingStyle(dsTop);
        return bar;
    }

    /// Each entry as "caption" with "+" when checked, "|" in front when it begins a group and
    /// "(off)" when disabled.
    static std::vector<std::string> Describe(TqxBarItemLinks *ALinks)
    {
        std::vector<std::string> result;
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            TqxBarItemLink *link = ALinks->Links(i);
            auto *button = static_cast<TqxBarButton *>(link->Item());
            std::string entry = link->StoredBeginGroup() ? "|" : "";
            entry += button->Caption().toStdString();
            if (button->ButtonStyle() == bsChecked && button->Down()) {
                entry += "+";
            }
            if (!button->GetEnabled()) {
                entry += "(off)";
            }
            result.push_back(entry);
        }
        return result;
    }

    TqxBarDesignController *Controller = nullptr;
    TqxBar *Main = nullptr;
    TqxBar *Shown = nullptr;
    std::vector<std::string> Entries;
};

TEST_F(DesignControllerTest, ARightClickOnADockSiteListsTheClosableToolbarsThenCustomize)
{
    TqxDockControl *site = Manager->Bars()->DefaultDockControl(dsTop);
    ASSERT_NE(site, nullptr);
    SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
    SimulateMouse(site->Handle(), WM_RBUTTONDOWN, TPoint{site->Width() - 2, 2});
    SimulateMouse(site->Handle(), WM_RBUTTONUP, TPoint{site->Width() - 2, 2});
    Application->ProcessMessages();
    EXPECT_EQ(Entries, (std::vector<std::string>{"Standard+", "Format", "|&Customize..."}));
    ASSERT_NE(Controller->ToolbarsPopup(), nullptr);
    EXPECT_FALSE(Controller->ToolbarsPopup()->IsShowing());
    // The popup's own items never join the manager's items.
    for (Integer i = 0; i < Manager->GetItemCount(); ++i) {
        EXPECT_FALSE(Manager->GetItem(i)->Caption().startsWith(QStringLiteral("&Customize")));
    }
}

TEST_F(DesignControllerTest, TheToolbarsPopupOpensOnTheRightPressAndNotWhileCustomizing)
{
    TqxDockControl *site = Manager->Bars()->DefaultDockControl(dsTop);
    const TPoint empty{site->Width() - 2, 2};
    TqxBarControl *toolbar = Shown->Control();
    ASSERT_NE(toolbar, nullptr);
    const TPoint command = Centre(Shown->ItemLinks()->Links(0)->ItemRect());
    Integer asked = 0;
    Manager->OnShowToolbarsPopup = [&](TqxBarManager *, TqxBarItemLinks *ALinks) {
        ++asked;
        // Emptied, the popup is not shown: the test needs no loop of its own.
        ALinks->Clear();
    };
    Manager->OnShowCustomizingPopup
        = [](TqxBarManager *, TqxBarItemLinks *ALinks) { ALinks->Clear(); };
    struct TCase
    {
        const char *What;
        HWND Window;
        TPoint Point;
        bool Customizing;
        Integer Popups;
    };
    for (const TCase &c : {TCase{"an empty dock site", site->Handle(), empty, false, 1},
                           TCase{"a toolbar's command", toolbar->Handle(), command, false, 1},
                           TCase{"an empty dock site, customizing", site->Handle(), empty, true, 0},
                           TCase{"a toolbar, customizing", toolbar->Handle(), command, true, 0}}) {
        SCOPED_TRACE(c.What);
        Manager->SetIsCustomizing(c.Customizing);
        asked = 0;
        SimulateMouse(c.Window, WM_RBUTTONDOWN, c.Point);
        EXPECT_EQ(asked, c.Popups) << "on the press";
        SimulateMouse(c.Window, WM_RBUTTONUP, c.Point);
        Application->ProcessMessages();
        EXPECT_EQ(asked, c.Popups) << "and not again on the release";
        Manager->SetIsCustomizing(false);
    }
}

TEST_F(DesignControllerTest, TheCustomizeCommandFollowsTheProgramsCustomization)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    const TqxBarCustomizeHooks installed = Controller->Hooks;
    bool formOpen = false;
    Controller->Hooks.IsCustomizationFormOpen = [&formOpen] { return formOpen; };
    Controller->FillToolbarsPopup(popup->ItemLinks());
    TqxBarItem *customize = popup->ItemLinks()->Links(2)->Item();
    EXPECT_FALSE(Manager->IsCustomizing());
    customize->OnClick(customize);
    EXPECT_TRUE(Manager->IsCustomizing());
    Manager->SetIsCustomizing(false);

    formOpen = true;
    Controller->FillToolbarsPopup(popup->ItemLinks());
    EXPECT_EQ(Describe(popup->ItemLinks()),
              (std::vector<std::string>{"Standard+", "Format", "|&Customize...(off)"}));
    Manager->SetCanCustomize(false);
    Controller->FillToolbarsPopup(popup->ItemLinks());
    EXPECT_EQ(Describe(popup->ItemLinks()), (std::vector<std::string>{"Standard+", "Format"}));
    Manager->SetCanCustomize(true);
    Controller->Hooks.CanCustomize = [](TqxBarManager *) { return false; };
    Controller->FillToolbarsPopup(popup->ItemLinks());
    EXPECT_EQ(Describe(popup->ItemLinks()), (std::vector<std::string>{"Standard+", "Format"}));
    // Each entry names the toolbar it stands for in its Tag, which the controller reads back
    // for the popup's handlers and the program's.
    TqxBar *formatBar = Manager->GetBarByName(QStringLiteral("Format"));
    TqxBarItem *standard = popup->ItemLinks()->Links(0)->Item();
    TqxBarItem *format = popup->ItemLinks()->Links(1)->Item();
    EXPECT_NE(standard->Tag(), 0);
    EXPECT_NE(format->Tag(), standard->Tag());
    EXPECT_EQ(Controller->ToolbarOfEntry(standard), Shown);
    EXPECT_EQ(Controller->ToolbarOfEntry(format), formatBar);
    // An item of the program with the same number in its Tag is none of the popup's entries.
    TqxBarItem *command = Shown->ItemLinks()->Links(0)->Item();
    command->SetTag(standard->Tag());
    EXPECT_EQ(Controller->ToolbarOfEntry(command), nullptr);
    // A toolbar's entry shows and hides it.
    format->OnClick(format);
    EXPECT_TRUE(formatBar->Visible());
    // A toolbar that went while its entry was shown is named by nothing, and its entry's click
    // touches nothing.
    formatBar->Free();
    EXPECT_EQ(Controller->ToolbarOfEntry(format), nullptr);
    format->OnClick(format);
    Controller->Hooks = installed;
}

TEST_F(DesignControllerTest, AManagerThatMayNotBeCustomizedOffersNoCustomizing)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    TqxDockControl *site = Manager->Bars()->DefaultDockControl(dsTop);
    for (bool can : {true, false}) {
        SCOPED_TRACE(can);
        Manager->SetCanCustomize(can);
        Controller->FillToolbarsPopup(popup->ItemLinks());
        std::vector<std::string> expected{"Standard+", "Format"};
        if (can) {
            expected.push_back("|&Customize...");
        }
        EXPECT_EQ(Describe(popup->ItemLinks()), expected);
        // A double click on the dock site's empty part.
        SimulateMouse(site->Handle(), WM_LBUTTONDBLCLK, TPoint{site->Width() - 2, 2});
        EXPECT_EQ(Manager->IsCustomizing(), can);
        Manager->SetIsCustomizing(false);
    }
}

TEST_F(DesignControllerTest, TheLastSelectedObjectIsForgottenWhenItGoesAndDelDeletesALink)
{
    TqxBarItemLinks *links = Shown->ItemLinks();
    TqxBarItemLink *second = links->AddItem(AddItem(QStringLiteral("Second")));
    TqxBarItemLink *third = links->AddItem(AddItem(QStringLiteral("Third")));
    Controller->ChangeSelection(second, soAlone);
    EXPECT_EQ(Controller->LastSelected(), second);
    EXPECT_TRUE(Controller->ShouldSelectByDefault(second));
    EXPECT_FALSE(Controller->ShouldSelectByDefault(third));
    second->SetBeginGroup(true);
    Manager->SetIsCustomizing(true);
    EXPECT_TRUE(Controller->DeleteCurrentSelection());
    EXPECT_EQ(Controller->LastSelected(), nullptr);
    // The group line goes with the link, as with the link popup's "&Delete".
    EXPECT_FALSE(third->StoredBeginGroup());
    EXPECT_FALSE(Controller->DeleteCurrentSelection());
    // A switch to another program forgets the selection; coming back does not bring it back.
    // The activation passing between the program's own windows keeps it.
    Controller->ChangeSelection(third, soReplace);
    ASSERT_EQ(Controller->LastSelected(), third);
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    ASSERT_NE(GetActiveWindow(), nullptr);
    EXPECT_EQ(Controller->LastSelected(), third);
    SetActiveWindow(nullptr);
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(Controller->LastSelected(), nullptr);
    SetActiveWindow(Form->Handle());
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(Controller->LastSelected(), nullptr);
    // A selected object that is freed leaves nothing behind.
    Controller->ChangeSelection(third, soReplace);
    third->Free();
    EXPECT_EQ(Controller->LastSelected(), nullptr);
    Manager->SetIsCustomizing(false);
}

} // namespace
