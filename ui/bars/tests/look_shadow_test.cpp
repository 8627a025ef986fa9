// Which bar windows cast a drop shadow in each look: the open menu, a floating toolbar and a
// docked one.

#include "menu_fixture.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

// Fixture with three kinds of bar window to compare: a popup menu, a floating toolbar and one
// docked at the top, with one command each so that none is empty.
class LookShadowTest : public TMenuFixture
{
protected:
    LookShadowTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
        Floating = AddBar(QStringLiteral("Floating"));
        Floating->ItemLinks()->AddItem(Command(QStringLiteral("Play")));
        Floating->Show();
        Docked = AddBar(QStringLiteral("Docked"));
        Docked->ItemLinks()->AddItem(Command(QStringLiteral("Stop")));
        Docked->SetDockingStyle(dsTop);
        Docked->Show();
    }

    TqxBarPopupMenu *Popup = nullptr;
    TqxBar *Floating = nullptr;
    TqxBar *Docked = nullptr;
};

TEST_F(LookShadowTest, MenusCastShadowsInTheFlatLooksFloatingToolbarsNotInOffice2003)
{
    // Menu and Floating are the expected shadows for a style. The standard look has none, the flat
    // look has both, and in bmsOffice11 only the menu keeps its shadow.
    struct TCase
    {
        TqxBarManagerStyle Style;
        bool Menu, Floating;
    } cases[] = {{bmsStandard, false, false}, {bmsFlat, true, true}, {bmsOffice11, true, false}};
    for (const TCase &c : cases) {
        // The style is set before the menu opens, so the menu window is created under the look
        // being tested. It is closed again before the next round changes the style.
        Manager->SetStyle(c.Style);
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr) << c.Style;
        EXPECT_EQ(menu->GetPainter()->NeedsOwnerFrame(menu), c.Menu) << c.Style;
        Popup->ClosePopup();
        auto *floating = dynamic_cast<TqxBarControl *>(Floating->Control());
        auto *docked = dynamic_cast<TqxBarControl *>(Docked->Control());
        ASSERT_NE(floating, nullptr);
        ASSERT_NE(docked, nullptr);
        // Docking state decides the answer, so it is confirmed first; otherwise a toolbar in the
        // wrong state could match by chance.
        ASSERT_FALSE(floating->IsDocked());
        ASSERT_TRUE(docked->IsDocked());
        EXPECT_EQ(floating->HasShadow(), c.Floating) << c.Style;
        EXPECT_FALSE(docked->HasShadow()) << c.Style;
        // The look says so itself: a docked toolbar casts none whoever asks.
        EXPECT_FALSE(docked->GetPainter()->NeedsOwnerFrame(docked)) << c.Style;
    }
}

TEST_F(LookShadowTest, AMenuShadowTakesInItsOwnerOnlyWhenTheOwnerIsADockedToolbar)
{
    auto *floating = dynamic_cast<TqxBarControl *>(Floating->Control());
    auto *docked = dynamic_cast<TqxBarControl *>(Docked->Control());
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(docked, nullptr);
    // An owner of nullptr counts as linked in the flat look, just like a docked toolbar; only a
    // floating owner is kept apart there.
    struct TCase
    {
        TqxBarManagerStyle Style;
        TCustomqxBarControl *Owner;
        bool Linked;
    } cases[] = {
        {bmsFlat, nullptr, true},
        {bmsFlat, docked, true},
        {bmsFlat, floating, false},
        {bmsOffice11, docked, true},
        // No shadow, nothing to link.
        {bmsStandard, nullptr, false},
    };
    for (const TCase &c : cases) {
        Manager->SetStyle(c.Style);
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr) << c.Style;
        // The parent is exchanged just for the question to the painter. The menu gets its own
        // parent back before it closes, so closing does not run with a borrowed one.
        TCustomqxBarControl *before = menu->ParentBar();
        menu->SetParentBar(c.Owner);
        EXPECT_EQ(menu->GetPainter()->NeedsOwnerLink(menu), c.Linked)
            << c.Style
            << (c.Owner == docked    ? " docked"
                : c.Owner == nullptr ? " none"
                                     : " floating");
        menu->SetParentBar(before);
        Popup->ClosePopup();
    }
}

} // namespace
