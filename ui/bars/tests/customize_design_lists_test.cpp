// The Customize dialog's lists while the manager is designed: categories reordered by dragging
// them in their list with the mouse, several toolbars deleted at once, and the commands moved
// up and down, deleted and cleared with the row that is chosen afterwards.

#include "customize_fixture.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/items/button_items.h"

namespace {

using namespace customize_testing;

class CustomizeDesignTest : public CustomizeTest
{
protected:
    ~CustomizeDesignTest() override { SetDesigning(false); }

    /// A category "Tools" holding the commands A to E, made one after the other (so that they
    /// follow each other in the manager's item list too).
    void AddTools()
    {
        const Integer tools = Manager->Categories()->Add(QStringLiteral("Tools"));
        for (const char *name : {"A", "B", "C", "D", "E"}) {
            auto *button = new TqxBarButton(Form.get());
            button->SetName(QStringLiteral("Tool") + QLatin1String(name));
            button->SetCaption(QLatin1String(name));
            button->SetCategory(tools);
        }
    }
    /// Chooses the rows of the list as a click and Ctrl+clicks would (the current row is the
    /// last one), and hands the choice to the form.
    static void Choose(TqxBarCustomizationForm *AForm, TCustomListBox *AList, QList<Integer> ARows)
    {
        for (Integer i = 0; i < AList->Count(); ++i) {
            AList->SetSelected(i, ARows.contains(i));
        }
        if (!ARows.isEmpty()) {
            AList->SetItemIndex(ARows.last());
        }
        AForm->SelectionFromList(AList);
    }
    static QList<Integer> SelectedRows(TCustomListBox *AList)
    {
        QList<Integer> rows;
        for (Integer i = 0; i < AList->Count(); ++i) {
            if (AList->Selected(i)) {
                rows << i;
            }
        }
        return rows;
    }
    static void PressKeys(TCustomListBox *AList, Word AKey, bool ACtrl = false)
    {
        AList->SetFocus();
        if (ACtrl) {
            SimulateKey(AList->Handle(), VK_CONTROL, true);
        }
        SimulateKeyPress(AList->Handle(), AKey);
        if (ACtrl) {
            SimulateKey(AList->Handle(), VK_CONTROL, false);
        }
        Application->ProcessMessages();
    }
    /// The commands of a category in the manager's item order.
    QStringList CommandsOf(Integer ACategory)
    {
        std::vector<TqxBarItem *> items;
        Manager->GetItemsOfCategory(ACategory, items);
        QStringList captions;
        for (TqxBarItem *item : items) {
            captions << item->Caption();
        }
        return captions;
    }
};

TEST_F(CustomizeDesignTest, ACategoryDraggedWithTheMouseMovesInTheManagerAndTheListOnlyInDesign)
{
    AddTools();
    Manager->FindItemByName(QStringLiteral("Play"))->SetCategory(2);
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "design" : "run time");
        SetDesigning(designing);
        TqxBarCustomizationForm *form = Open();
        ASSERT_NE(form, nullptr);
        form->ShowCommandsPage();
        Application->ProcessMessages();
        TCustomListBox *list = form->lbCategories;
        ASSERT_EQ(Rows(list), List({"Default", "Effects", "Tools"}));
        const QStringList defaults = CommandsOf(0);
        // "Default" is pressed and dragged over "Effects" down to "Tools", then released.
        HWND window = list->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, Centre(list->ItemRect(0)));
        SimulateMouse(window, WM_LBUTTONDOWN, Centre(list->ItemRect(0)));
        SimulateMouse(window, WM_MOUSEMOVE, Centre(list->ItemRect(1)));
        SimulateMouse(window, WM_MOUSEMOVE, Centre(list->ItemRect(2)));
        SimulateMouse(window, WM_LBUTTONUP, Centre(list->ItemRect(2)));
        Application->ProcessMessages();
        EXPECT_EQ(list->DragMode(), dmManual);
        EXPECT_FALSE(list->Dragging());
        if (!designing) {
            EXPECT_EQ(Manager->Categories()->ToStringList(), List({"Default", "Effects", "Tools"}));
            EXPECT_EQ(Rows(list), List({"Default", "Effects", "Tools"}));
        } else {
            EXPECT_EQ(Manager->Categories()->ToStringList(), List({"Effects", "Tools", "Default"}));
            EXPECT_EQ(Rows(list), List({"Effects", "Tools", "Default"}));
            EXPECT_EQ(list->ItemIndex(), 2);
            // The commands went with their categories.
            EXPECT_EQ(CommandsOf(0), List({"Amplify", "Echo", "Fade"}));
            EXPECT_EQ(CommandsOf(1), List({"A", "B", "C", "D", "E", "Play"}));
            EXPECT_EQ(CommandsOf(2), defaults);
            // A click that does not move drags nothing and leaves the list in manual mode.
            SimulateMouse(window, WM_LBUTTONDOWN, Centre(list->ItemRect(0)));
            SimulateMouse(window, WM_LBUTTONUP, Centre(list->ItemRect(0)));
            Application->ProcessMessages();
            EXPECT_EQ(Rows(list), List({"Effects", "Tools", "Default"}));
            EXPECT_EQ(list->ItemIndex(), 0);
            EXPECT_EQ(list->DragMode(), dmManual);
        }
        form->Close();
        Application->ProcessMessages();
    }
}

TEST_F(CustomizeDesignTest, ACommandGivenACategoryBecomesItsLastAndIsListedSo)
{
    AddTools();
    const Integer effects = Manager->Categories()->IndexOf(QStringLiteral("Effects"));
    const Integer tools = Manager->Categories()->IndexOf(QStringLiteral("Tools"));
    const struct
    {
        const char *Name; // made before the category's commands, or after them
        Integer Category;
        QStringList After;
    } cases[] = {
        {"Play", tools, List({"A", "B", "C", "D", "E", "Play"})},
        {"ToolA", effects, List({"Amplify", "Echo", "Fade", "A"})},
        {"Amplify", tools, List({"B", "C", "D", "E", "Play", "Amplify"})},
    };
    for (const auto &move : cases) {
        SCOPED_TRACE(move.Name);
        Manager->FindItemByName(QLatin1String(move.Name))->SetCategory(move.Category);
        EXPECT_EQ(CommandsOf(move.Category), move.After);
    }
    // The Customize dialog lists a category's commands in that order.
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->lbCategories->SetItemIndex(tools);
    form->lbCategories->OnClick(form->lbCategories);
    EXPECT_EQ(Rows(form->lbItems), List({"B", "C", "D", "E", "Play", "Amplify"}));
}

TEST_F(CustomizeDesignTest, SeveralSelectedToolbarsAreDeletedTogetherAfterOneQuestion)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->lbBarsList;
    ASSERT_TRUE(list->MultiSelect());
    ASSERT_EQ(Rows(list), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));

    // Delete needs a chosen row.
    Choose(form, list, {});
    form->UpdateToolbarActions();
    EXPECT_FALSE(form->aDeleteToolBar->Enabled());

    Choose(form, list, {1, 2});
    ASSERT_EQ(SelectedRows(list), (QList<Integer>{1, 2}));
    form->UpdateToolbarActions();
    EXPECT_TRUE(form->aDeleteToolBar->Enabled());
    Boxes.Answer(IDCANCEL);
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete selected toolbars?"));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(Manager->Bars()->Count(), 4);

    Boxes.Answer(IDOK);
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Rows(list), List({"MainMenu", "TransportBar"}));
    EXPECT_EQ(Manager->FindBarByCaption(QStringLiteral("FileBar")), nullptr);
    EXPECT_EQ(Manager->FindBarByCaption(QStringLiteral("EffectBar")), nullptr);
    // The first row after the current one that was not deleted is chosen.
    EXPECT_EQ(SelectedRows(list), (QList<Integer>{1}));

    // One chosen toolbar is named in the question.
    Choose(form, list, {0});
    Boxes.Answer(IDCANCEL);
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete the 'MainMenu' toolbar?"));
    EXPECT_EQ(Manager->Bars()->Count(), 2);
}

TEST_F(CustomizeDesignTest, CommandsMoveAsOneBlockAndADeletedRowHandsItsSelectionOn)
{
    AddTools();
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    form->lbCategories->SetItemIndex(2);
    form->SynchronizeList(form->lbItems, nullptr, 1);
    TCustomListBox *list = form->lbItems;
    ASSERT_EQ(Rows(list), List({"A", "B", "C", "D", "E"}));

    struct TMoveCase
    {
        const char *Name;
        QList<Integer> Rows;
        bool Up;
        QStringList After;
        QList<Integer> SelectedAfter;
        bool UpEnabledAfter;
        bool DownEnabledAfter;
    };
    const TMoveCase cases[] = {
        // A gapped selection gathers one place above its first object.
        {"up gathers", {1, 3}, true, List({"B", "D", "A", "C", "E"}), {0, 1}, false, true},
        // At the top Move Up is off and Ctrl+Up changes nothing.
        {"up at the top", {0, 1}, true, List({"B", "D", "A", "C", "E"}), {0, 1}, false, true},
        // Down: the block ends one place below its last object.
        {"down", {0, 1}, false, List({"A", "B", "D", "C", "E"}), {1, 2}, true, true},
        {"down gathers", {0, 4}, false, List({"B", "D", "C", "A", "E"}), {3, 4}, true, false},
    };
    for (const TMoveCase &move : cases) {
        SCOPED_TRACE(move.Name);
        Choose(form, list, move.Rows);
        PressKeys(list, move.Up ? VK_UP : VK_DOWN, true);
        EXPECT_EQ(Rows(list), move.After);
        EXPECT_EQ(SelectedRows(list), move.SelectedAfter);
        form->UpdateCommandActions();
        EXPECT_EQ(form->aMoveUpItem->Enabled(), move.UpEnabledAfter);
        EXPECT_EQ(form->aMoveDownItem->Enabled(), move.DownEnabledAfter);
    }

    // Del: the last row hands its selection to the row above, a middle row to the next
    // unselected row below.
    ASSERT_EQ(Rows(list), List({"B", "D", "C", "A", "E"}));
    Choose(form, list, {4});
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Rows(list), List({"B", "D", "C", "A"}));
    EXPECT_EQ(SelectedRows(list), (QList<Integer>{3}));
    Choose(form, list, {0, 1});
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Rows(list), List({"C", "A"}));
    EXPECT_EQ(SelectedRows(list), (QList<Integer>{0}));
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("ToolB")), nullptr);

    // Clear asks with the category's name; OK deletes every command of it.
    form->UpdateCommandActions();
    ASSERT_TRUE(form->aClearItemList->Enabled());
    Boxes.Answer(IDCANCEL);
    form->aClearItemList->Execute();
    EXPECT_EQ(
        Boxes.Last().Text,
        QStringLiteral("Are you sure you want to delete all commands in the 'Tools' category?"));
    EXPECT_EQ(Rows(list), List({"C", "A"}));
    Boxes.Answer(IDOK);
    form->aClearItemList->Execute();
    EXPECT_TRUE(Rows(list).isEmpty());
    EXPECT_TRUE(CommandsOf(2).isEmpty());
    form->UpdateCommandActions();
    EXPECT_FALSE(form->aClearItemList->Enabled());
    EXPECT_FALSE(form->aDeleteItem->Enabled());
}

} // namespace
