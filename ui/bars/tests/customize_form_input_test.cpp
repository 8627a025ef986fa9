// The Customize dialog as the pointer and the other windows meet it: the wheel over a list, focused
// or not, its activation passed on to the customized form, which commands its Commands
// page offers, and the names new toolbars get.

#include "customize_fixture.h"
#include "message_log.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/control_container_item.h"

namespace {

using namespace customize_testing;

class CustomizeFormInputTest : public CustomizeTest
{
protected:
    /// Opens the dialog on its Commands page listing the Effects category with ACount more
    /// commands than it had, more than the list shows.
    TqxBarCustomizationForm *OpenOnManyCommands(Integer ACount)
    {
        for (Integer i = 0; i < ACount; ++i) {
            auto *button = new TqxBarButton(Form.get());
            button->SetCaption(QStringLiteral("Command %1").arg(i));
            button->SetCategory(1);
        }
        // With Default hidden, Effects is the first row and is chosen from the start.
        Manager->SetCategoryVisible(0, false);
        TqxBarCustomizationForm *form = Open();
        form->PageControl->SetActivePage(form->tsItems);
        Application->ProcessMessages();
        return form;
    }
    /// A wheel turn as the platform delivers it: to the focused window, the pointer at APoint.
    static void Wheel(Integer ADelta, const TPoint &APoint)
    {
        SendMessage(GetFocus(),
                    WM_MOUSEWHEEL,
                    WPARAM(Word(ADelta)) << 16,
                    MAKELPARAM(Word(APoint.X), Word(APoint.Y)));
    }
};

TEST_F(CustomizeFormInputTest, TheWheelScrollsTheListUnderThePointerWhereverTheFocusIs)
{
    TqxBarCustomizationForm *form = OpenOnManyCommands(30);
    ASSERT_NE(form, nullptr);
    const TPoint overCommands = form->lbItems->ClientToScreen(TPoint{20, 20});
    const Integer lines = Mouse->WheelScrollLines();

    form->BClose->SetFocus();
    ASSERT_EQ(form->lbItems->TopIndex(), 0);
    Wheel(-120, overCommands);
    EXPECT_EQ(form->lbItems->TopIndex(), lines);
    Wheel(-120, overCommands);
    EXPECT_EQ(form->lbItems->TopIndex(), 2 * lines);
    Wheel(120, overCommands);
    EXPECT_EQ(form->lbItems->TopIndex(), lines);
    // Over another control nothing scrolls.
    Wheel(-120, form->BClose->ClientToScreen(TPoint{5, 5}));
    EXPECT_EQ(form->lbItems->TopIndex(), lines);

    // A click on a category gives its list the focus: the wheel over the commands still
    // scrolls the commands; over the categories it leaves them.
    const TPoint overCategories = form->lbCategories->ClientToScreen(TPoint{20, 5});
    SendMessage(form->lbCategories->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    SendMessage(form->lbCategories->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    ASSERT_EQ(GetFocus(), form->lbCategories->Handle());
    Wheel(-120, overCommands);
    EXPECT_EQ(form->lbItems->TopIndex(), 2 * lines);
    Wheel(-120, overCategories);
    EXPECT_EQ(form->lbItems->TopIndex(), 2 * lines);
}

TEST_F(CustomizeFormInputTest, TheDialogsActivationFromElsewhereReachesTheManagerAsItsFormsOwn)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TOwnedPtr<TForm> elsewhere(new TForm(nullptr));
    const auto other = LPARAM(elsewhere->Handle());

    Manager->SetMainFormActive(false, true, nullptr);
    form->Perform(WM_ACTIVATE, WA_ACTIVE, other);
    EXPECT_TRUE(Manager->MainFormActive());
    // While the customized form's window is disabled, its bars stay active across the switch
    // (the bridge for a dialog of the form); once it is enabled, a switch elsewhere deactivates.
    const bool enabled = IsWindowEnabled(Form->Handle());
    EnableWindow(Form->Handle(), false);
    form->Perform(WM_ACTIVATE, WA_INACTIVE, other);
    EXPECT_TRUE(Manager->MainFormActive());
    EnableWindow(Form->Handle(), true);
    form->Perform(WM_ACTIVATE, WA_INACTIVE, other);
    EXPECT_FALSE(Manager->MainFormActive());
    // A switch from or to the customized form itself: that form hears of it on its own.
    form->Perform(WM_ACTIVATE, WA_ACTIVE, LPARAM(Form->Handle()));
    EXPECT_FALSE(Manager->MainFormActive());
    EnableWindow(Form->Handle(), enabled);
}

TEST_F(CustomizeFormInputTest, TheDialogsOwnManagerLeavesTheDialogsActivationAlone)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TqxBarManager *own = form->BarManager1;
    own->SetMainFormActive(false, true, nullptr);
    const HWND dialog = form->Handle();
    WINDOWPOS shown{};
    shown.flags = SWP_SHOWWINDOW;
    struct TCase
    {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };
    for (const TCase &c : {TCase{WM_ACTIVATE, WA_ACTIVE, 0},
                           TCase{WM_CHILDACTIVATE, 0, 0},
                           TCase{WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&shown)}}) {
        SCOPED_TRACE(c.Message);
        own->ProcessFormMessage(dialog, c.Message, c.WParam, c.LParam);
        EXPECT_FALSE(own->MainFormActive());
    }
}

TEST_F(CustomizeFormInputTest, TheDisabledFormsActivationReachesTheDialogWithItsMinimizedFlag)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TOwnedPtr<TForm> elsewhere(new TForm(nullptr));
    TMessageLog log(form->WindowHandle());
    const bool enabled = IsWindowEnabled(Form->Handle());
    EnableWindow(Form->Handle(), false);
    Manager->ProcessFormMessage(
        Form->Handle(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), LPARAM(elsewhere->Handle()));
    EnableWindow(Form->Handle(), enabled);
    EXPECT_EQ(log.WParams(WM_ACTIVATE), std::vector<WPARAM>{MAKEWPARAM(WA_ACTIVE, 1)});
}

TEST_F(CustomizeFormInputTest, TheCommandsPageLeavesOutCommandsThatHostAControlOfTheForm)
{
    auto *container = new TqxBarControlContainerItem(Form.get());
    container->SetCaption(QStringLiteral("Volume"));
    container->SetCategory(1);
    TOwnedPtr<TPanel> panel(new TPanel(Form.get()));
    container->SetControl(panel.get());
    Manager->SetCategoryVisible(0, false);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Echo", "Fade"}));

    std::vector<TqxBarItem *> designed;
    Manager->SetIsCustomizing(false);
    SetDesigning(true);
    EXPECT_EQ(Manager->GetVisibleItemsOfCategory(1, designed), 4);
    SetDesigning(false);
}

TEST_F(CustomizeFormInputTest, NewToolbarsAreNamedAfterTheManagerSoTheyCanBeFoundByName)
{
    Manager->SetName(QStringLiteral("BarManager"));
    TqxBar *first = Manager->AddToolbar(false, false);
    TqxBar *second = Manager->AddToolbar(false, false);
    EXPECT_EQ(first->Name(), QStringLiteral("BarManagerBar1"));
    EXPECT_EQ(second->Name(), QStringLiteral("BarManagerBar2"));
    EXPECT_EQ(Manager->GetBarByName(QStringLiteral("BarManagerBar2")), second);
    // The first free number comes back once its bar is gone.
    first->Free();
    EXPECT_EQ(Manager->Bars()->Add()->Name(), QStringLiteral("BarManagerBar1"));
}

} // namespace
