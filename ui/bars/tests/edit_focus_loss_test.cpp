// An edit on a toolbar losing the keyboard focus to another window: while editing, the edit is
// left and its chain closed; once left, the chain closes only when the focus leaves the toolbar.
// The item hears of both ends of the focus.

#include "edit_combo_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/object_links.h"

namespace {

class EditFocusLossTest : public edit_testing::EditComboTest
{
protected:
    EditFocusLossTest()
    {
        Field = new TEdit(Form.get());
        Field->SetParent(Form.get());
        Field->SetBounds(10, 200, 120, 24);
        Field->HandleNeeded();
        Edit->OnEnter = [this](TObject *) { ++Enters; };
        Edit->OnExit = [this](TObject *) { ++Exits; };
        // The same edit in a menu the toolbar opens.
        More = AddItem<TqxBarSubItem>(QStringLiteral("More"));
        More->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
        More->ItemLinks()->AddItem(Edit);
        Bar->ItemLinks()->AddItem(More);
    }

    /// Enters the edit in its menu and types a new text into its inner window.
    TqxBarEditControl *EnterMenuEditAndType(const QString &AText)
    {
        auto *opener = dynamic_cast<TqxBarSubItemControl *>(More->GetLink(0)->Control());
        if (opener == nullptr) {
            return nullptr;
        }
        Press(opener, edit_testing::Centre(opener->GetItemRect()));
        auto *control = dynamic_cast<TqxBarEditControl *>(More->ItemLinks()->Links(1)->Control());
        if (control == nullptr) {
            return nullptr;
        }
        Press(control, edit_testing::Centre(control->GetPartRect(epText)));
        control->InnerEdit()->SetText(AText);
        return control;
    }

    TEdit *Field = nullptr;
    TqxBarSubItem *More = nullptr;
    Integer Enters = 0;
    Integer Exits = 0;
};

TEST_F(EditFocusLossTest, LosingTheFocusWhileEditingLeavesTheEditAndClosesItsChain)
{
    struct TCase
    {
        const char *Name;
        bool InMenu;
        bool ToToolbar; // else to a field of the form
        bool AlwaysSave;
    };
    const TCase cases[] = {
        {"toolbar edit, focus to a field", false, false, false},
        {"toolbar edit, focus to a field, always saving", false, false, true},
        {"toolbar edit, focus to its own toolbar", false, true, false},
        {"menu edit, focus to a field, always saving", true, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Enters = 0;
        Exits = 0;
        Edit->SetText(QStringLiteral("stored"));
        Manager->SetAlwaysSaveText(c.AlwaysSave);
        TqxBarEditControl *control = nullptr;
        if (c.InMenu) {
            control = EnterMenuEditAndType(QStringLiteral("typed"));
        } else {
            EnterAndType(QStringLiteral("typed"));
            control = EditControl();
        }
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->Focused());
        EXPECT_EQ(Enters, 1);
        EXPECT_EQ(Exits, 0);
        TCustomqxBarControl *window = control->BarControl();
        ASSERT_NE(GetActiveBarControl(), nullptr);
        TqcObjectLinkScope controlAlive(control);

        HWND target = c.ToToolbar ? Bar->Control()->Handle() : Field->Handle();
        ::SetFocus(target);
        EXPECT_EQ(GetActiveBarControl(), nullptr);
        EXPECT_FALSE(Bar->Control()->IsActive());
        if (c.InMenu) {
            // The closed menu took its controls with it.
            EXPECT_FALSE(controlAlive.Alive());
            EXPECT_FALSE(IsBarControlAlive(window));
        } else {
            ASSERT_TRUE(controlAlive.Alive());
            EXPECT_FALSE(control->Focused());
            EXPECT_FALSE(control->InnerEdit()->Visible());
            EXPECT_EQ(Bar->Control()->GetSelectedControl(), nullptr);
        }
        EXPECT_EQ(Edit->Text(), c.AlwaysSave ? QStringLiteral("typed") : QStringLiteral("stored"));
        EXPECT_EQ(Exits, 1);
        if (!c.ToToolbar) {
            // The window the user moved to keeps the focus.
            EXPECT_EQ(GetFocus(), Field->Handle());
        }
    }
}

TEST_F(EditFocusLossTest, AnEditLeftByTabClosesItsChainOnlyWhenTheFocusLeavesTheToolbar)
{
    TqxBarEditControl *edit = EditControl();
    TCustomqxBarControl *toolbar = Bar->Control();
    // Tab moves the selection on and leaves the edit; its hidden window keeps the focus until
    // the focus goes elsewhere.
    const auto tabOut = [&] {
        EnterAndType(QStringLiteral("typed"));
        Key(edit->InnerEdit(), VK_TAB);
        ASSERT_FALSE(edit->Focused());
        ASSERT_EQ(GetFocus(), edit->InnerEdit()->Handle());
        ASSERT_TRUE(toolbar->IsActive());
        ASSERT_EQ(toolbar->GetSelectedControl(), ComboControl());
    };

    tabOut();
    Exits = 0;
    // The toolbar's own window taking the focus keeps the selection where it is.
    ::SetFocus(toolbar->Handle());
    EXPECT_TRUE(toolbar->IsActive());
    EXPECT_EQ(toolbar->GetSelectedControl(), ComboControl());
    EXPECT_EQ(Exits, 1);
    toolbar->HideAll();

    tabOut();
    Exits = 0;
    ::SetFocus(Field->Handle());
    EXPECT_FALSE(toolbar->IsActive());
    EXPECT_EQ(toolbar->GetSelectedControl(), nullptr);
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(GetFocus(), Field->Handle());
    EXPECT_EQ(Edit->Text(), QStringLiteral("typed"));
}

} // namespace
