// The pointer over a main menu bar in and out of menu mode: in menu mode the pointer moving onto
// the bar's empty space keeps the title the keys chose (a user who pressed Alt and strays past the
// last title still has it lit for Return or Down), another title takes the selection, and out of
// menu mode empty space lets go of what the pointer lit.

#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"

namespace {

/// A main menu of two titles, File and Help, with room after them.
class MenuModePointerTest : public TMenuFixture
{
protected:
    MenuModePointerTest()
    {
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Open")));
        Help = AddItem<TqxBarSubItem>(QStringLiteral("&Help"));
        Help->ItemLinks()->AddItem(Command(QStringLiteral("&About")));
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->SetDockingStyle(dsTop);
        MainMenu->SetAllowQuickCustomizing(false);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->ItemLinks()->AddItem(Help);
        MainMenu->Show();
        Window = MainMenu->Control();
    }
    ~MenuModePointerTest() override
    {
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
    }

    TqxBarItemControl *ControlOf(Integer AIndex) const
    {
        return MainMenu->ItemLinks()->Links(AIndex)->Control();
    }
    void MoveTo(TPoint APoint) { SimulateMouse(Window->Handle(), WM_MOUSEMOVE, APoint); }
    /// A point of the bar past its last title, where no control lies.
    TPoint PastTheLastTitle() const
    {
        const TRect help = MainMenu->ItemLinks()->Links(1)->ItemRect();
        return TPoint{help.Right + 40, (help.Top + help.Bottom) / 2};
    }

    TqxBarSubItem *File = nullptr;
    TqxBarSubItem *Help = nullptr;
    TqxBar *MainMenu = nullptr;
    TqxBarControl *Window = nullptr;
};

TEST_F(MenuModePointerTest, EmptySpaceKeepsTheSelectionOnlyInMenuMode)
{
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->GetControlAtPos(PastTheLastTitle()), nullptr) << "the bar has no room left";
    struct TCase
    {
        const char *Name;
        bool MenuMode;
        Integer Target; // the link the pointer ends on, -1 for empty space
        const char *Selected;
    };
    const TCase cases[] = {
        {"no menu mode, empty space", false, -1, ""},
        {"menu mode, empty space", true, -1, "&File"},
        {"menu mode, another title", true, 1, "&Help"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.MenuMode) {
            // What Alt does: the first title is chosen by the keys and the bar enters menu mode.
            Window->BarGetFocus(ControlOf(0));
            ASSERT_TRUE(Window->IsActive());
            // The pointer comes in over the first title before it moves on.
            HoverLink(MainMenu->ItemLinks()->Links(0));
        } else {
            HoverLink(MainMenu->ItemLinks()->Links(0));
            ASSERT_FALSE(Window->IsActive());
        }
        ASSERT_EQ(SelectedCaption(Window), "&File");
        MoveTo(c.Target < 0 ? PastTheLastTitle()
                            : Centre(MainMenu->ItemLinks()->Links(c.Target)->ItemRect()));
        EXPECT_EQ(SelectedCaption(Window), c.Selected);
        EXPECT_EQ(Window->IsActive(), c.MenuMode);
        if (Window->IsActive()) {
            Window->BarLostFocus();
        }
        MoveTo(TPoint{-1, -1});
        Window->SetSelectedControl(nullptr);
    }
}

} // namespace
