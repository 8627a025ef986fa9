// A dock site's window: toolbars whose windows go with the site's are recorded and hidden while
// it goes, and shown again once a placed site has a window anew; at idle the site has the shown
// bars' items follow their actions.

#include "dock_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/core/bar_manager.h"

using namespace dock_test;

namespace {

class DockSiteWindowTest : public DockFixture
{
protected:
    DockSiteWindowTest()
    {
        Site = new TqxBarDockControl(Form.get());
        Site->SetParent(Form.get());
        Site->SetBarManager(Manager);
        Placed = AddToolbar(QStringLiteral("Placed"), 0, {{23, 22}, {23, 22}});
        Placed->SetDockControl(Site);
        Side = AddToolbar(QStringLiteral("Side"), 0, {{23, 22}});
        for (TqxBar *bar : {Placed, Side}) {
            bar->SetVisible(true);
        }
        Application->ProcessMessages();
    }

    TqxBarDockControl *Site = nullptr;
    TqxBar *Placed = nullptr;
    TqxBar *Side = nullptr;
};

TEST_F(DockSiteWindowTest, AToolbarWhoseWindowWentWithItsSitesIsShownAgainWhenTheSiteHasAWindowAnew)
{
    Placed->SetCaption(QStringLiteral("Placed tools"));
    ASSERT_NE(Placed->Control(), nullptr);
    ASSERT_EQ(Placed->Control()->Parent(), Site);

    // The site's window is destroyed behind the toolbars' backs.
    DestroyWindow(Site->Handle());
    EXPECT_FALSE(Placed->Visible());
    EXPECT_EQ(Placed->Control(), nullptr);
    EXPECT_EQ(Manager->RecordedBarsToRestore(), std::vector<TqxBar *>{Placed});
    EXPECT_TRUE(Manager->IsRecordingBarsToRestore());
    // A bar on another site is left alone.
    EXPECT_TRUE(Side->Visible());
    EXPECT_NE(Side->Control(), nullptr);

    Site->HandleNeeded();
    EXPECT_TRUE(Placed->Visible());
    ASSERT_NE(Placed->Control(), nullptr);
    EXPECT_EQ(Placed->Control()->Parent(), Site);
    EXPECT_EQ(GetParent(Placed->Control()->Handle()), Site->Handle());
    EXPECT_TRUE(Placed->Control()->Visible());
    // The new window is named after its bar.
    EXPECT_EQ(GetWindowText(Placed->Control()->Handle()), QStringLiteral("Placed tools"));
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());
    EXPECT_FALSE(Manager->IsRecordingBarsToRestore());
    EXPECT_FALSE(Manager->IsShowingRestoredBars());
}

TEST_F(DockSiteWindowTest, ABarFreedWhileRecordedIsForgottenAndFrameworkRecreationHidesNothing)
{
    DestroyWindow(Site->Handle());
    ASSERT_EQ(Manager->RecordedBarsToRestore(), std::vector<TqxBar *>{Placed});
    Placed->Free();
    Placed = nullptr;
    Site->HandleNeeded();
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());

    // The framework's own recreation takes the toolbar windows first, outside any record: the
    // bars stay as they are.
    TqxBar *again = AddToolbar(QStringLiteral("Again"), 0, {{23, 22}});
    again->SetDockControl(Site);
    again->SetVisible(true);
    ASSERT_NE(again->Control(), nullptr);
    Site->RecreateWnd();
    Site->HandleNeeded();
    Application->ProcessMessages();
    EXPECT_TRUE(again->Visible());
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());
}

TEST_F(DockSiteWindowTest, AtIdleTheShownBarsItemsFollowTheirActions)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    Integer updates = 0;
    action->OnUpdate = [&](TObject *) {
        ++updates;
        action->SetEnabled(false);
    };
    TqxBarItem *shown = Placed->ItemLinks()->Links(0)->Item();
    TqxBarItem *hidden = Side->ItemLinks()->Links(0)->Item();
    shown->SetAction(action.get());
    hidden->SetAction(action.get());
    Side->SetVisible(false);
    updates = 0;

    Site->InitiateAction();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(shown->GetEnabled());
    shown->SetAction(nullptr);
    hidden->SetAction(nullptr);
}

} // namespace
