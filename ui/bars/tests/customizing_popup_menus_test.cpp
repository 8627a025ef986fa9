// The link popup of customizing over open menus: before it shows, the window it was opened for
// lets go of its selected entry's menu, so the popup never sits over a menu it does not belong
// to.

#include "customizing_drag_fixture.h"
#include "platform/fw/application.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"

namespace {

class CustomizingPopupMenusTest : public TCustomizingDragFixture
{
protected:
    /// What is open while the popup shows, looked at from inside its loop.
    struct TSeen
    {
        bool PopupShown = false;
        bool MenuOpen = false;
        bool EntryActive = false;
    };

    /// A right press and release at APoint of AWindow; AItem's menu and its entry in the main
    /// menu are looked at once the popup runs, and the popup is closed.
    TSeen RightClickWhileLooking(HWND AWindow, TPoint APoint, TqxBarSubItem *AItem)
    {
        TSeen seen;
        WhenLoopRuns([&] {
            TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
            if (popup == nullptr) {
                return;
            }
            seen.PopupShown = popup->IsShowing();
            seen.MenuOpen = MenuOf(AItem) != nullptr;
            TqxBarItemLink *link = LinkOf(AItem);
            seen.EntryActive
                = link != nullptr && link->Control() != nullptr && link->Control()->Active();
            popup->ClosePopup();
        });
        SimulateMouse(AWindow, WM_RBUTTONDOWN, APoint);
        SimulateMouse(AWindow, WM_RBUTTONUP, APoint);
        Application->ProcessMessages();
        return seen;
    }

    /// AItem's link in the main menu.
    TqxBarItemLink *LinkOf(TqxBarSubItem *AItem) const
    {
        for (Integer i = 0; i < MainMenu->ItemLinks()->Count(); ++i) {
            if (MainMenu->ItemLinks()->Links(i)->Item() == AItem) {
                return MainMenu->ItemLinks()->Links(i);
            }
        }
        return nullptr;
    }
};

TEST_F(CustomizingPopupMenusTest, TheEntryOfTheClickedWindowClosesItsMenuBeforeThePopupShows)
{
    // A right click on File while its menu is open: the menu closes first.
    TqxBarItemLink *file = LinkOf(File);
    ClickLink(file);
    ASSERT_NE(MenuOf(File), nullptr);
    TSeen seen
        = RightClickWhileLooking(file->BarControl()->Handle(), Centre(file->ItemRect()), File);
    EXPECT_TRUE(seen.PopupShown);
    EXPECT_FALSE(seen.MenuOpen);
    EXPECT_FALSE(seen.EntryActive);
    EXPECT_EQ(BarDesignController()->LastSelected(), file);

    // A right click inside an empty menu stands for its entry in the main menu: that entry's
    // menu closes before the popup shows too.
    Edit->ItemLinks()->Clear();
    TqxBarItemLink *edit = LinkOf(Edit);
    ClickLink(edit);
    TCustomqxBarControl *menu = MenuOf(Edit);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(edit->Control()->Active());
    seen = RightClickWhileLooking(menu->Handle(), TPoint{4, 4}, Edit);
    EXPECT_TRUE(seen.PopupShown);
    EXPECT_FALSE(seen.MenuOpen);
    EXPECT_FALSE(seen.EntryActive);
    EXPECT_TRUE(Log.empty());
}

} // namespace
