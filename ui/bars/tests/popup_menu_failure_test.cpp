// A popup menu whose showing fails: the half-open window is closed and taken off the chain before
// the failure passes on, so that the menu opens again on the next call.

#include "menu_fixture.h"
#include "platform/fw/exceptions.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/windows/button_controls.h"

namespace {

class PopupMenuFailureTest : public TMenuFixture
{
protected:
    PopupMenuFailureTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->SetBarManager(Manager);
        Popup->ItemLinks()->AddItem(AddItem(QStringLiteral("Zoom")));
        Popup->OnPopup = [this](TObject *) {
            if (FailuresLeft > 0) {
                --FailuresLeft;
                throw Exception(QStringLiteral("the menu cannot show"));
            }
        };
        Popup->OnCloseUp = [this](TObject *) { ++CloseUps; };
    }

    /// A docked toolbar with a drop-down button whose menu is the test's popup.
    TqxBarButtonControl *DropDownButton()
    {
        TqxBar *bar = AddBar(QStringLiteral("Tools"));
        bar->SetDockingStyle(dsTop);
        bar->SetVisible(true);
        auto *button = AddItem(QStringLiteral("Split"));
        button->SetButtonStyle(bsDropDown);
        button->SetDropDownMenu(Popup);
        bar->ItemLinks()->AddItem(button);
        return dynamic_cast<TqxBarButtonControl *>(button->GetLink(0)->Control());
    }

    TqxBarPopupMenu *Popup = nullptr;
    Integer FailuresLeft = 1;
    Integer CloseUps = 0;
};

TEST_F(PopupMenuFailureTest, AContextMenuThatFailsToShowClosesAndOpensOnTheNextCall)
{
    EXPECT_THROW(Popup->PopupWithOwner(40, 40, nullptr, false, TRect{}, false, 0, 0), Exception);
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_FALSE(Popup->IsShowing());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(CloseUps, 1);

    // The own message loop is not entered after a failure: the call returns with it at once.
    FailuresLeft = 1;
    EXPECT_THROW(Popup->Popup(40, 40), Exception);
    EXPECT_EQ(Popup->GetBarControl(), nullptr);

    TqxBarSubMenuControl *window = OpenAt(Popup, 40, 40);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Popup->IsShowing());
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    window->HideAll();
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
}

TEST_F(PopupMenuFailureTest, AButtonsMenuThatFailsToShowLeavesTheButtonClosedAndItsBarWithoutAChild)
{
    TqxBarButtonControl *button = DropDownButton();
    ASSERT_NE(button, nullptr);
    TCustomqxBarControl *toolbar = button->BarControl();
    const auto pressArrow = [&] {
        const TPoint arrow = Centre(button->GetPartRect(1));
        SimulateMouse(toolbar->Handle(), WM_MOUSEMOVE, arrow);
        SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, arrow);
    };

    // A press runs in the window's message handling, which swallows an abort.
    Popup->OnPopup = [this](TObject *) {
        if (FailuresLeft > 0) {
            --FailuresLeft;
            throw EAbort(QString());
        }
    };
    pressArrow();
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_EQ(toolbar->ChildBar(), nullptr);
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, Centre(button->GetPartRect(1)));

    pressArrow();
    TqxBarSubMenuControl *window = Popup->GetBarControl();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    EXPECT_TRUE(button->IsDroppedDown());
    EXPECT_EQ(toolbar->ChildBar(), window);
    EXPECT_EQ(window->OwnerButtonControl(), button);
    window->HideAll();
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
}

TEST_F(PopupMenuFailureTest, AButtonDroppedDownFromCodeOnAnIdleToolbarOpensAgainAfterAFailure)
{
    // No press made the toolbar active, so closing the chain does not reach the button.
    TqxBarButtonControl *button = DropDownButton();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->BarControl()->IsActive());
    EXPECT_THROW(button->DropDown(false), Exception);
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_EQ(button->BarControl()->ChildBar(), nullptr);
    EXPECT_FALSE(button->DroppedDownFlag());

    button->DropDown(false);
    ASSERT_NE(Popup->GetBarControl(), nullptr);
    EXPECT_TRUE(button->IsDroppedDown());
    button->CloseUp(true);
}

} // namespace
