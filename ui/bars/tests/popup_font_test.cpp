// A popup menu's own font: it starts as the manager's, a change of it switches the menu to it,
// the open menu and its edits show in it, and switching it off takes the manager's font back.

#include "menu_fixture.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/edit_controls.h"

namespace {

class PopupFontTest : public TMenuFixture
{
protected:
    PopupFontTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->SetBarManager(Manager);
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("Zoom")));
        Edit = new TqxBarEdit(Form.get());
        Popup->ItemLinks()->AddItem(Edit);
    }
    ~PopupFontTest() override { Popup->ClosePopup(); }

    TqxBarPopupMenu *Popup = nullptr;
    TqxBarEdit *Edit = nullptr;
};

} // namespace

TEST_F(PopupFontTest, AChangedFontIsTheMenusOwnUntilSwitchedOff)
{
    EXPECT_FALSE(Popup->UseOwnFont());
    EXPECT_EQ(Popup->Font()->Size(), Manager->Font()->Size());
    const Integer managerSize = Manager->Font()->Size();

    Popup->Font()->SetSize(managerSize + 6);
    EXPECT_TRUE(Popup->UseOwnFont()) << "a change from outside means the program wants it";
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Font()->Size(), managerSize + 6);
    auto *edit = dynamic_cast<TqxBarCustomEditControl *>(Popup->ItemLinks()->Links(1)->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetFont(), Popup->ItemEditFont());
    EXPECT_EQ(Popup->ItemEditFont()->Height(), Popup->Font()->Height());
    Popup->ClosePopup();

    Popup->SetUseOwnFont(false);
    EXPECT_FALSE(Popup->UseOwnFont()) << "taking the manager's font back is no change of the user";
    EXPECT_EQ(Popup->Font()->Size(), managerSize);
    menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    edit = dynamic_cast<TqxBarCustomEditControl *>(Popup->ItemLinks()->Links(1)->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetFont(), Manager->EditFont());
}
