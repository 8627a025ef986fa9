// Where a click on a toolbar puts the activation and the keyboard focus: a button leaves both
// where they were, on a docked toolbar and on a floating one alike; an edit on a docked toolbar
// takes the focus straight from where it was.

#include "edit_combo_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <functional>
#include <vector>

namespace {
using namespace edit_testing;

class ToolbarClickFocusTest : public EditComboTest
{
protected:
    ToolbarClickFocusTest()
        : Field(new TEdit(Form.get()))
        , Play(AddItem(QStringLiteral("Play")))
    {
        Field->SetParent(Form.get());
        Field->SetBounds(10, 200, 80, 20);
        Bar->ItemLinks()->AddItem(Play);
        Play->OnClick = [this](TObject *) { ++Plays; };
    }
    /// Docks or floats the toolbar and gives the form's field the focus.
    void Place(TqxBarDockingStyle AStyle)
    {
        Bar->SetDockingStyle(AStyle);
        Application->ProcessMessages();
        SetActiveWindow(Form->Handle());
        ::SetFocus(Field->Handle());
    }
    /// The windows that get the focus while the action runs, in order.
    static std::vector<HWND> FocusPath(const std::function<void()> &AAction)
    {
        std::vector<HWND> focused;
        for (const auto &seen :
             MessagesDuring([](HWND, UINT AMessage) { return AMessage == WM_SETFOCUS; }, AAction)) {
            focused.push_back(seen.first);
        }
        return focused;
    }

    TEdit *Field;
    TqxBarButton *Play;
    Integer Plays = 0;
};

TEST_F(ToolbarClickFocusTest, AButtonClickLeavesTheActivationAndTheFocusWhereTheyWere)
{
    for (TqxBarDockingStyle style : {dsNone, dsTop}) {
        SCOPED_TRACE(int(style));
        Place(style);
        ASSERT_EQ(Bar->Control()->IsDocked(), style != dsNone);
        TqxBarItemControl *button = Bar->ItemLinks()->Links(2)->Control();
        ASSERT_NE(button, nullptr);
        const Integer before = Plays;
        const auto path = FocusPath([&] { Press(button, Centre(button->GetItemRect())); });
        EXPECT_EQ(Plays, before + 1);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(GetActiveWindow(), Form->Handle());
        EXPECT_EQ(GetFocus(), Field->Handle());
    }
}

TEST_F(ToolbarClickFocusTest, AClickIntoADockedToolbarsComboTakesTheFocusStraightIntoIt)
{
    Place(dsTop);
    TqxBarComboControl *combo = ComboControl();
    ASSERT_NE(combo, nullptr);
    const auto path = FocusPath([&] { Press(combo, Centre(combo->GetPartRect(epText))); });
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(path, std::vector<HWND>{combo->InnerEdit()->Handle()});
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    SendMessage(combo->InnerEdit()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
}

} // namespace
