// A placed dock site's colour and frame: the site follows the manager's dock colour and sunken
// border until it is given its own, and a colour or frame of its own stays whatever the manager
// does afterwards.

#include "dock_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/window/window_geometry.h"

#include <functional>

using namespace dock_test;

namespace {

class DockSiteLookTest : public DockFixture
{
protected:
    DockSiteLookTest()
    {
        Form->SetColor(clYellow);
        Site = new TqxBarDockControl(Form.get());
        Site->SetParent(Form.get());
        Site->SetBarManager(Manager);
        Application->ProcessMessages();
    }

    /// 1 when the site's window draws a sunken frame around its client area, else 0.
    Integer FrameWidth() const
    {
        TRect window{};
        TRect client{};
        GetWindowRect(Site->Handle(), &window);
        GetClientRect(Site->Handle(), &client);
        return (window.Width() - client.Width()) / 2;
    }

    TqxBarDockControl *Site = nullptr;
};

TEST_F(DockSiteLookTest, ASiteKeepsAColourOfItsOwnOverTheManagersDockColour)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqxBarDockControl *, TqxBarManager *)> Choose;
        bool OwnColor;
        TColor Expected; // after the manager turns to clBlue
    };
    const Case cases[] = {
        {"nothing of its own", [](TqxBarDockControl *, TqxBarManager *) {}, false, clBlue},
        {"a colour",
         [](TqxBarDockControl *site, TqxBarManager *) { site->SetDockColor(clLime); },
         true,
         clLime},
        {"the parent's colour once the manager had set another",
         [](TqxBarDockControl *site, TqxBarManager *manager) {
             manager->SetDockColor(clRed);
             site->SetDockParentColor(true);
         },
         true,
         clYellow},
        {"the colour it already has",
         [](TqxBarDockControl *site, TqxBarManager *) { site->SetDockColor(site->Color()); },
         false,
         clBlue},
        {"a colour given up again",
         [](TqxBarDockControl *site, TqxBarManager *) {
             site->SetDockColor(clLime);
             site->SetUseOwnColor(false);
         },
         false,
         clBlue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Manager->SetDockColor(clBtnFace);
        Manager->SetAutoDockColor(true);
        Site->SetUseOwnColor(false);
        ASSERT_TRUE(Site->ParentColor());
        ASSERT_EQ(Site->Color(), clYellow);

        c.Choose(Site, Manager);
        EXPECT_EQ(Site->UseOwnColor(), c.OwnColor);
        Manager->SetDockColor(clBlue);
        EXPECT_EQ(Site->Color(), c.Expected);
        Manager->SetAutoDockColor(true);
        EXPECT_EQ(Site->Color(), c.OwnColor ? c.Expected : clYellow);
    }
}

TEST_F(DockSiteLookTest, ASiteKeepsASunkenBorderOfItsOwnOverTheManagers)
{
    ASSERT_FALSE(Site->GetSunkenBorder());
    EXPECT_EQ(FrameWidth(), 0);

    // The manager's border shows on a site without one of its own.
    Manager->SetSunkenBorder(true);
    EXPECT_TRUE(Site->GetSunkenBorder());
    EXPECT_EQ(FrameWidth(), 1);

    // Taking the border as its own keeps the look, and the manager no longer changes it.
    Site->SetUseOwnSunkenBorder(true);
    Manager->SetSunkenBorder(false);
    EXPECT_TRUE(Site->GetSunkenBorder());
    EXPECT_EQ(FrameWidth(), 1);

    // Giving it up shows the manager's again.
    Site->SetUseOwnSunkenBorder(false);
    EXPECT_FALSE(Site->GetSunkenBorder());
    EXPECT_EQ(FrameWidth(), 0);

    // Setting the border makes it the site's own.
    Site->SetSunkenBorder(true);
    EXPECT_TRUE(Site->UseOwnSunkenBorder());
    EXPECT_EQ(FrameWidth(), 1);
    Manager->SetSunkenBorder(true);
    Site->SetSunkenBorder(false);
    EXPECT_FALSE(Site->GetSunkenBorder());
    EXPECT_EQ(FrameWidth(), 0);
}

} // namespace
