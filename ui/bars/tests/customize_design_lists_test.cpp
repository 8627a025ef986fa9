// The Customize dialog's lists while the manager is designed: categories reordered by dragging
// them in their list with the mouse, several toolbars deleted at once, the commands moved up and
// down, deleted and cleared with the row that is chosen afterwards, dragged only past the drag
// square and chosen by a right press; the "... modify" buttons; the toolbar rows' reading order;
// and the All commands and Groups pages. Also, designed or not, the keys of the toolbars list.

#include "customize_fixture.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/stdctrls/tree_views.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/customize/group_items_dialog.h"
#include "ui/bars/design/form_designer.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/popup_menu.h"

#include <algorithm>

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
    /// Opens the dialog (designed or not) on the commands of "Tools", A to E.
    TqxBarCustomizationForm *OpenOnTools(bool ADesigning)
    {
        SetDesigning(ADesigning);
        TqxBarCustomizationForm *form = Open();
        if (form != nullptr) {
            form->ShowCommandsPage();
            form->lbCategories->SetItemIndex(2);
            form->SynchronizeList(form->lbItems, nullptr, 1);
        }
        return form;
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
        TqxBarCustomizationForm *form = OpenOnCommandsPage(designing);
        ASSERT_NE(form, nullptr);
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

TEST_F(CustomizeDesignTest, ACommandGivenTheCategoryItHasKeepsItsPlace)
{
    const Integer effects = Manager->Categories()->IndexOf(QStringLiteral("Effects"));
    std::vector<TqxBarItem *> items;
    Manager->GetItemsOfCategory(effects, items);
    ASSERT_GE(items.size(), 2U);
    auto order = [this] {
        std::vector<TqxBarItem *> all;
        for (Integer i = 0; i < Manager->GetItemCount(); ++i) {
            all.push_back(Manager->GetItem(i));
        }
        return all;
    };
    // A command of another category stands between the category's last two commands.
    TqxBarItem *last = items.back();
    TqxBarItem *other = nullptr;
    for (TqxBarItem *item : order()) {
        if (item->Category() != effects) {
            other = item;
        }
    }
    ASSERT_NE(other, nullptr);
    TqcComponentList *list = Manager->ItemList();
    list->Move(list->IndexOf(other), list->IndexOf(last));
    ASSERT_EQ(list->IndexOf(other) + 1, list->IndexOf(last));
    const std::vector<TqxBarItem *> before = order();

    last->SetCategory(effects);
    EXPECT_EQ(order(), before);
    // The first of the category, given it again, becomes its last.
    items.front()->SetCategory(effects);
    std::vector<TqxBarItem *> now;
    Manager->GetItemsOfCategory(effects, now);
    EXPECT_EQ(now.back(), items.front());
}

TEST_F(CustomizeDesignTest, SpaceTogglesTheChosenToolbarAndInsAddsOne)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->lbBarsList;
    struct TCase
    {
        const char *Name;
        Integer Row;
        TqxBar *Bar;
        bool VisibleAfter;
    };
    const TCase cases[] = {
        {"a toolbar hides", 1, LargeBar, false},
        {"and shows again", 1, LargeBar, true},
        {"another toolbar hides", 3, TransportBar, false},
        {"the main menu cannot be closed", 0, MainMenu, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Choose(form, list, {c.Row});
        PressKeys(list, VK_SPACE);
        EXPECT_EQ(c.Bar->Visible(), c.VisibleAfter);
        EXPECT_EQ(list->ItemIndex(), c.Row) << "the row stays chosen";
    }

    // Ins asks for a new toolbar's name as the New button does.
    Names.Answer(QStringLiteral("Mixer"));
    PressKeys(list, VK_INSERT);
    EXPECT_EQ(Names.Caption, QStringLiteral("Add Toolbar"));
    TqxBar *mixer = Manager->FindBarByCaption(QStringLiteral("Mixer"));
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->Visible());
    EXPECT_EQ(Rows(list).last(), QStringLiteral("Mixer"));
    EXPECT_EQ(list->ItemIndex(), Rows(list).size() - 1);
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
    TqxBarCustomizationForm *form = OpenOnTools(true);
    ASSERT_NE(form, nullptr);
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

TEST_F(CustomizeDesignTest, TheCommandsPopupIsABarMenuWhoseKeysStayWithTheirList)
{
    AddTools();
    TqxBarCustomizationForm *form = OpenOnTools(true);
    ASSERT_NE(form, nullptr);
    Application->ProcessMessages();
    TCustomListBox *list = form->lbItems;
    // The dialog's menus are a manager's of its own, not the customized one's.
    ASSERT_NE(form->BarManager1, nullptr);
    EXPECT_NE(form->BarManager1, Manager);
    EXPECT_EQ(form->CommandsPopupMenu->GetBarManager(), form->BarManager1);
    EXPECT_EQ(form->CategoriesPopupMenu->GetBarManager(), form->BarManager1);
    // Its commands fall under its two categories and nothing else.
    EXPECT_EQ(form->BarManager1->Categories()->ToStringList(), List({"Categories", "Commands"}));
    EXPECT_EQ(form->CommandsMoveDown->Category(), 1);

    struct TEntry
    {
        QString Caption;
        bool Enabled;
        TShortCut Key;
        bool Picture;
        bool BeginsGroup;
        bool operator==(const TEntry &) const = default;
    };
    std::vector<TEntry> entries;
    Choose(form, list, {1});
    WhenLoopRuns([&] {
        TqxBarItemLinks *links = form->CommandsPopupMenu->ItemLinks();
        TqxBarItemLink *moveDown = nullptr;
        for (Integer i = 0; i < links->Count(); ++i) {
            TqxBarItem *item = links->Links(i)->Item();
            entries.push_back({item->Caption(),
                               item->GetEnabled(),
                               item->ShortCut(),
                               !item->Glyph()->Empty(),
                               links->Links(i)->StoredBeginGroup()});
            if (item == form->CommandsMoveDown) {
                moveDown = links->Links(i);
            }
        }
        if (moveDown == nullptr || moveDown->Control() == nullptr) {
            form->CommandsPopupMenu->ClosePopup();
            return;
        }
        HWND window = moveDown->BarControl()->Handle();
        const TPoint point = Centre(moveDown->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point, 0, TInputDelivery::Post);
        SimulateMouse(window, WM_LBUTTONDOWN, point, 0, TInputDelivery::Post);
        SimulateMouse(window, WM_LBUTTONUP, point, 0, TInputDelivery::Post);
    });
    const TPoint row = Centre(list->ItemRect(1));
    SimulateMouse(list->Handle(), WM_RBUTTONDOWN, row);
    SimulateMouse(list->Handle(), WM_RBUTTONUP, row);
    Application->ProcessMessages();

    // B is chosen, neither first nor last and no sub item.
    const std::vector<TEntry> expected = {
        {QStringLiteral("Add..."), true, VK_INSERT, true, false},
        {QStringLiteral("Delete"), true, VK_DELETE, true, false},
        {QStringLiteral("Clear"), true, 0, false, false},
        {QStringLiteral("Move Up"), true, TShortCut(scCtrl | VK_UP), true, true},
        {QStringLiteral("Move Down"), true, TShortCut(scCtrl | VK_DOWN), true, false},
        {QStringLiteral("SubMenu Editor..."), false, 0, false, true},
    };
    EXPECT_TRUE(entries == expected);
    // The chosen entry ran its command.
    EXPECT_EQ(Rows(list), List({"A", "C", "B", "D", "E"}));

    // Closed, the menus answer no key: Del on the commands list deletes the chosen command and
    // never the category, whose entry has the same key.
    const QStringList categories = Manager->Categories()->ToStringList();
    Choose(form, list, {2});
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Rows(list), List({"A", "C", "D", "E"}));
    EXPECT_EQ(Manager->Categories()->ToStringList(), categories);

    // The menus take the look of the bars being customized.
    Manager->SetStyle(bmsFlat);
    EXPECT_EQ(form->BarManager1->Style(), bmsFlat);
}

/// Records the commands the list hands to the bars' item drag, in place of the drag.
class TRecordedCommandDrags
{
public:
    TRecordedCommandDrags()
        : FSaved(SetCommandDragHandler(
            [this](TqxBarManager *, TqxBarItem *AItem) { Dragged.push_back(AItem); }))
    {}
    ~TRecordedCommandDrags() { SetCommandDragHandler(FSaved); }
    TRecordedCommandDrags(const TRecordedCommandDrags &) = delete;
    TRecordedCommandDrags &operator=(const TRecordedCommandDrags &) = delete;

    std::vector<TqxBarItem *> Dragged;

private:
    TqxCommandDragHandler FSaved;
};

TEST_F(CustomizeDesignTest, ACommandIsDraggedOnlyPastTheDragSquareAndOnlyAlone)
{
    AddTools();
    TRecordedCommandDrags drags;
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "design" : "run time");
        drags.Dragged.clear();
        TqxBarCustomizationForm *form = OpenOnTools(designing);
        ASSERT_NE(form, nullptr);
        TCustomListBox *list = form->lbItems;
        ASSERT_EQ(Rows(list), List({"A", "B", "C", "D", "E"}));
        HWND window = list->Handle();
        const Integer threshold = GetSystemMetrics(SM_CXDRAG);
        const TPoint b = Centre(list->ItemRect(1));
        const TPoint d = Centre(list->ItemRect(3));

        // A click that stays inside the drag square only chooses the row; the list holds the
        // mouse while it waits, and not afterwards.
        HWND held = nullptr;
        WhenLoopRuns([&] {
            held = GetCapture();
            const TPoint within{b.X + threshold - 1, b.Y};
            SimulateMouse(window, WM_MOUSEMOVE, within, MK_LBUTTON, TInputDelivery::Post);
            SimulateMouse(window, WM_LBUTTONUP, within, 0, TInputDelivery::Post);
        });
        SimulateMouse(window, WM_MOUSEMOVE, b);
        SimulateMouse(window, WM_LBUTTONDOWN, b);
        Application->ProcessMessages();
        EXPECT_EQ(held, window);
        EXPECT_TRUE(drags.Dragged.empty());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(list->ItemIndex(), 1);

        // Past the square the chosen command goes to the bars' drag.
        WhenLoopRuns([&] {
            const TPoint past{b.X + threshold + 3, b.Y};
            SimulateMouse(window, WM_MOUSEMOVE, past, MK_LBUTTON, TInputDelivery::Post);
            SimulateMouse(window, WM_LBUTTONUP, past, 0, TInputDelivery::Post);
        });
        SimulateMouse(window, WM_LBUTTONDOWN, b);
        Application->ProcessMessages();
        EXPECT_EQ(drags.Dragged,
                  std::vector<TqxBarItem *>{static_cast<TqxBarItem *>(list->Items()->Objects(1))});
        EXPECT_EQ(GetCapture(), nullptr);

        if (designing) {
            // With two commands chosen nothing is dragged.
            drags.Dragged.clear();
            WhenLoopRuns([&] {
                const TPoint past{d.X + threshold + 3, d.Y};
                SimulateMouse(window, WM_MOUSEMOVE, past, MK_LBUTTON, TInputDelivery::Post);
                SimulateMouse(window, WM_LBUTTONUP, past, 0, TInputDelivery::Post);
            });
            SimulateMouse(window, WM_LBUTTONDOWN, d, MK_CONTROL);
            Application->ProcessMessages();
            EXPECT_EQ(SelectedRows(list), (QList<Integer>{1, 3}));
            EXPECT_TRUE(drags.Dragged.empty());
        }
        form->Close();
        Application->ProcessMessages();
    }
}

TEST_F(CustomizeDesignTest, ARightPressChoosesExactlyTheRowUnderTheMouse)
{
    AddTools();
    TqxBarCustomizationForm *form = OpenOnTools(true);
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->lbItems;
    form->lbCategories->SetFocus();
    const struct
    {
        const char *Name;
        TPoint Point;
        QList<Integer> Selected;
    } cases[] = {
        {"on a row", Centre(list->ItemRect(3)), {3}},
        {"below the rows", TPoint{20, list->ItemRect(4).Bottom + 5}, {}},
    };
    for (const auto &press : cases) {
        SCOPED_TRACE(press.Name);
        Choose(form, list, {0, 2, 4});
        SimulateMouse(list->Handle(), WM_RBUTTONDOWN, press.Point);
        EXPECT_EQ(SelectedRows(list), press.Selected);
        EXPECT_TRUE(list->Focused());
        // The bars' selection follows.
        for (Integer row = 0; row < list->Count(); ++row) {
            EXPECT_EQ(BarDesignController()->IsSelected(list->Items()->Objects(row)),
                      press.Selected.contains(row))
                << row;
        }
        // The release drops the commands' popup.
        bool shown = false;
        WhenLoopRuns([&] {
            shown = form->CommandsPopupMenu->IsShowing();
            form->CommandsPopupMenu->ClosePopup();
        });
        SimulateMouse(list->Handle(), WM_RBUTTONUP, press.Point);
        Application->ProcessMessages();
        EXPECT_TRUE(shown);
    }
}

TEST_F(CustomizeDesignTest, TheModifyButtonStaysDownWhileItsMenuIsOpen)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    Application->ProcessMessages();
    TCheckableButton *button = form->CategoriesPopupButton;
    ASSERT_NE(button, nullptr);
    TqxBarPopupMenu *menu = button->DropDownMenu();
    ASSERT_EQ(menu, form->CategoriesPopupMenu);
    HWND parent = button->Parent()->Handle();
    const TPoint inside{button->Left() + 4, button->Top() + 4};
    const TPoint corner = button->Parent()->ClientToScreen(
        TPoint{button->Left(), button->Top() + button->Height()});
    Integer popups = 0;
    // Once the menu runs: whether the button is down, where the menu is, then the menu goes as a
    // press ends it, on the button or elsewhere. The left button stays down for the press.
    const auto pressThenClose = [&](bool AByAPressOnTheButton) {
        WhenLoopRuns([&, AByAPressOnTheButton] {
            if (!menu->IsShowing()) {
                return;
            }
            ++popups;
            EXPECT_TRUE(button->Down());
            ASSERT_NE(menu->GetBarControl(), nullptr);
            EXPECT_EQ(menu->GetBarControl()->BoundsRect().TopLeft(), corner);
            Byte keys[256] = {};
            GetKeyboardState(keys);
            keys[VK_LBUTTON] = 0x80;
            SetKeyboardState(keys);
            const TPoint cursor = button->Parent()->ClientToScreen(
                AByAPressOnTheButton ? inside : TPoint{button->Left() - 20, button->Top() + 4});
            SetCursorPos(cursor.X, cursor.Y);
            menu->ClosePopup();
        });
        SimulateMouse(parent, WM_MOUSEMOVE, inside);
        SimulateMouse(parent, WM_LBUTTONDOWN, inside);
        SimulateMouse(parent, WM_LBUTTONUP, inside);
        Byte keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0;
        SetKeyboardState(keys);
        Application->ProcessMessages();
    };

    pressThenClose(true);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(button->Down());
    // The press on the button that closed the menu drops nothing again.
    pressThenClose(true);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(button->Down());

    // The next press does; a menu closed elsewhere leaves the next press its use.
    pressThenClose(false);
    EXPECT_EQ(popups, 2);
    EXPECT_FALSE(button->Down());
    pressThenClose(false);
    EXPECT_EQ(popups, 3);
}

TEST_F(CustomizeDesignTest, TheModifyButtonRisesUnderTheMouseOnlyInTheActiveForm)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    Application->ProcessMessages();
    TCheckableButton *button = form->CommandsPopupButton;
    ASSERT_NE(button, nullptr);
    TWinControl *parent = button->Parent();
    SimulateMouse(parent->Handle(), WM_MOUSEMOVE, TPoint{button->Left() + 4, button->Top() + 4});
    // The raised edge's light top-left corner, or the page's face.
    const auto corner = [&] {
        parent->Repaint();
        HDC dc = GetDC(parent->Handle());
        const COLORREF pixel = GetPixel(dc, button->Left(), button->Top());
        ReleaseDC(parent->Handle(), dc);
        return pixel;
    };
    for (bool active : {true, false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        SendMessage(form->Handle(), WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
        ASSERT_EQ(form->Active(), active);
        EXPECT_EQ(corner(), active ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(CustomizeDesignTest, ToolbarRowsKeepTheirGapOnTheSideTheyAreReadFrom)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TListBox *list = form->lbBarsList;
    // The leftmost column of text pixels of the first row, painted in the given reading order.
    const auto firstInk = [&](TBiDiMode AMode) {
        list->SetBiDiMode(AMode);
        const TRect row = list->ItemRect(0);
        TTestSurface surface(row.Width(), row.Height());
        list->Canvas()->SetHandle(surface.Dc());
        list->OnDrawItem(list, 0, TRect{0, 0, row.Width(), row.Height()}, TOwnerDrawState{});
        list->Canvas()->SetHandle(nullptr);
        const COLORREF face = GetPixel(surface.Dc(), row.Width() - 1, row.Height() / 2);
        for (Integer x = row.Height(); x < row.Width(); ++x) {
            for (Integer y = 0; y < row.Height(); ++y) {
                if (GetPixel(surface.Dc(), x, y) != face) {
                    return x;
                }
            }
        }
        return -1;
    };
    const Integer leftToRight = firstInk(bdLeftToRight);
    const Integer rightToLeft = firstInk(bdRightToLeft);
    ASSERT_GT(leftToRight, 0);
    EXPECT_EQ(rightToLeft, leftToRight - 2);
    list->SetBiDiMode(bdLeftToRight);
}

TEST_F(CustomizeDesignTest, AToolbarRowsBoxIsTickedWhileItShowsAndInactiveWhenItCannotClose)
{
    EffectBar->SetVisible(false);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TListBox *list = form->lbBarsList;
    const Integer height = list->ItemRect(0).Height();
    const COLORREF face = ColorToRGB(list->Color());
    // The pixels of the row's square: as the row paints it, or as the system draws the box.
    const auto pixels = [&](HDC ADC) {
        std::vector<COLORREF> result;
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < height; ++x) {
                result.push_back(GetPixel(ADC, x, y));
            }
        }
        return result;
    };
    const auto painted = [&](TqxBar *ABar) {
        const Integer row = list->Items()->IndexOfObject(ABar);
        EXPECT_GE(row, 0);
        TTestSurface surface(list->ItemRect(row).Width(), height, face);
        list->Canvas()->SetHandle(surface.Dc());
        list->OnDrawItem(list, row, TRect{0, 0, surface.Width(), height}, TOwnerDrawState{});
        list->Canvas()->SetHandle(nullptr);
        return pixels(surface.Dc());
    };
    const auto box = [&](UINT AState) {
        TTestSurface surface(height, height, face);
        TRect rect{1, 1, height - 1, height - 1};
        DrawFrameControl(surface.Dc(), &rect, DFC_BUTTON, DFCS_BUTTONCHECK | AState);
        return pixels(surface.Dc());
    };
    ASSERT_NE(box(DFCS_CHECKED), box(0));
    ASSERT_NE(box(DFCS_CHECKED), box(DFCS_CHECKED | DFCS_INACTIVE));
    EXPECT_EQ(painted(MainMenu), box(DFCS_CHECKED | DFCS_INACTIVE)) << "shown, cannot close";
    EXPECT_EQ(painted(LargeBar), box(DFCS_CHECKED)) << "shown";
    EXPECT_EQ(painted(EffectBar), box(0)) << "hidden";
    form->Close();
    Application->ProcessMessages();
}

TEST_F(CustomizeDesignTest, TheAllCommandsPageListsEveryCommandAndDeletesTheChosenOnes)
{
    AddTools();
    // A sub item has no shortcut of its own.
    auto *menu = new TqxBarSubItem(Form.get());
    menu->SetName(QStringLiteral("ToolMenu"));
    menu->SetCategory(2);
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->tsCommands, nullptr);
    // Toolbars, Commands, Options, All commands, Groups and the hidden Key Tips.
    EXPECT_EQ(form->PageControl->PageCount(), 6);
    EXPECT_FALSE(form->TabSheet1->TabVisible());
    TCustomListBox *list = form->LAllCommands;
    const auto listed = [&] {
        std::vector<TObject *> objects;
        for (Integer row = 0; row < list->Count(); ++row) {
            objects.push_back(list->Items()->Objects(row));
        }
        return objects;
    };
    // Every command of a category in the manager's order; at first only those that may have
    // a shortcut.
    for (bool shortCutsOnly : {true, false}) {
        SCOPED_TRACE(shortCutsOnly ? "shortcut commands" : "every command");
        EXPECT_EQ(form->CBShowCommandsWithShortCut->Checked(), shortCutsOnly);
        std::vector<TObject *> expected;
        for (Integer i = 0; i < Manager->GetItemCount(); ++i) {
            TqxBarItem *item = Manager->GetItem(i);
            // Commands outside every category are not listed.
            if (item->Category() >= 0
                && (!shortCutsOnly || dynamic_cast<TqxBarButton *>(item) != nullptr)) {
                expected.push_back(item);
            }
        }
        EXPECT_EQ(listed(), expected);
        EXPECT_EQ(std::count(expected.begin(), expected.end(), menu), shortCutsOnly ? 0 : 1);
        if (shortCutsOnly) {
            Toggle(form->CBShowCommandsWithShortCut);
        }
    }

    // A new link is counted once the moment's changes are done, by one refill.
    TqxBarItem *toolC = Manager->FindItemByName(QStringLiteral("ToolC"));
    EffectBar->ItemLinks()->AddItem(toolC);
    EffectBar->ItemLinks()->AddItem(toolC);
    MSG queued;
    EXPECT_TRUE(PeekMessage(
        &queued, form->Handle(), qxWM_SYNCHRONIZELATER, qxWM_SYNCHRONIZELATER, PM_NOREMOVE));
    Application->ProcessMessages();
    EXPECT_FALSE(PeekMessage(
        &queued, form->Handle(), qxWM_SYNCHRONIZELATER, qxWM_SYNCHRONIZELATER, PM_NOREMOVE));

    // Del frees the chosen commands.
    form->PageControl->SetActivePage(form->tsCommands);
    const auto rowOf = [&](const char *AName) {
        return list->Items()->IndexOfObject(Manager->FindItemByName(QLatin1String(AName)));
    };
    const Integer a = rowOf("ToolA");
    const Integer b = rowOf("ToolB");
    ASSERT_GE(a, 0);
    Choose(form, list, {a, b});
    PressKeys(list, VK_DELETE);
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("ToolA")), nullptr);
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("ToolB")), nullptr);
    EXPECT_EQ(list->Items()->IndexOfObject(toolC), a);
    EXPECT_TRUE(BarDesignController()->IsSelected(toolC));
    form->Close();
    Application->ProcessMessages();
}

TEST_F(CustomizeDesignTest, TheAllCommandsListScrollsSidewaysAcrossItsFourColumns)
{
    AddTools();
    TqxBarItem *wide = Manager->FindItemByName(QStringLiteral("ToolA"));
    wide->SetCaption(QString(50, QLatin1Char('W')));
    wide->SetShortCut(scCtrl | scShift | 'K');
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->LAllCommands;
    ASSERT_GT(list->Count(), 0);
    // The widest text of each column over the rows, with 10 pixels after each column and 40
    // in all.
    TCanvas *canvas = form->Canvas();
    canvas->Font()->Assign(list->Font());
    Integer widths[4] = {};
    for (Integer row = 0; row < list->Count(); ++row) {
        auto *item = dynamic_cast<TqxBarItem *>(list->Items()->Objects(row));
        ASSERT_NE(item, nullptr);
        const QString texts[4]
            = {item->Name(),
               item->Caption(),
               QString::number(item->GetLinkCount()) + QStringLiteral(" link(s)"),
               item->ShortCut() != 0 ? ShortCutToText(item->ShortCut()) : QString()};
        for (Integer column = 0; column < 4; ++column) {
            widths[column] = std::max(widths[column], canvas->TextWidth(texts[column]));
        }
    }
    const Integer extent = widths[0] + widths[1] + widths[2] + widths[3] + 40;
    EXPECT_EQ(list->HorizontalExtent(), extent);
    ASSERT_GT(extent, list->ClientWidth()) << "the long caption does not fit the list";
    // The rows are that wide, so that the last columns can be scrolled into view.
    const TRect row = list->ItemRect(0);
    EXPECT_GE(row.Right - row.Left, extent);

    // A shorter caption narrows it again at the next refill.
    wide->SetCaption(QStringLiteral("A"));
    form->SynchronizeList(list, nullptr, 0);
    EXPECT_LT(list->HorizontalExtent(), extent);
    form->Close();
    Application->ProcessMessages();
}

/// The form designer of a designed form that opens the events it is asked for and names new
/// components its own way.
class TRecordingDesigner : public TqxBarFormDesigner
{
public:
    void ShowItemEvent(TqxBarItem *AItem) override { ShownEvents.push_back(AItem); }
    QString MakeUniqueName(const QString &ABase) override
    {
        return ABase + QStringLiteral("Named");
    }
    std::vector<TqxBarItem *> ShownEvents;
};

TEST_F(CustomizeDesignTest, TheDesignerOpensADoubleClickedCommandsEventAndNamesANewGroup)
{
    TRecordingDesigner designer;
    Manager->SetDesigner(&designer);
    AddTools();
    TqxBarCustomizationForm *form = OpenOnTools(true);
    ASSERT_NE(form, nullptr);
    Application->ProcessMessages();
    const TPoint second = Centre(form->lbItems->ItemRect(1));
    HWND list = form->lbItems->Handle();
    // Each press waits in the list for the mouse to move or come up: the release comes once
    // it waits.
    const auto press = [&](UINT AMessage) {
        WhenLoopRuns([&] { SimulateMouse(list, WM_LBUTTONUP, second, 0, TInputDelivery::Post); });
        SimulateMouse(list, AMessage, second, MK_LBUTTON);
        Application->ProcessMessages();
    };
    press(WM_LBUTTONDOWN);
    EXPECT_TRUE(designer.ShownEvents.empty()) << "a single click opens no event";
    press(WM_LBUTTONDBLCLK);
    EXPECT_EQ(designer.ShownEvents,
              (std::vector<TqxBarItem *>{Manager->FindItemByName(QStringLiteral("ToolB"))}));

    form->PageControl->SetActivePage(form->tsGroups);
    Application->ProcessMessages();
    PressKeys(form->lbGroups, VK_INSERT);
    ASSERT_EQ(Manager->GroupList()->Count(), 1);
    EXPECT_EQ(Manager->GroupList()->GetItem(0)->Name(), QStringLiteral("qxBarGroupNamed"));
    form->Close();
    Application->ProcessMessages();
    Manager->SetDesigner(nullptr);
}

TEST_F(CustomizeDesignTest, TheSubMenuEditorEditsOnlyASubItemsOrAContainersOwnEntries)
{
    const Integer tools = Manager->Categories()->Add(QStringLiteral("Tools"));
    const struct
    {
        const char *Name;
        TqxBarItem *Item;
        bool Editable;
    } cases[] = {
        {"a sub item", new TqxBarSubItem(Form.get()), true},
        {"a container", new TqxBarContainerItem(Form.get()), true},
        {"a list item, whose entries it makes itself", new TqxBarListItem(Form.get()), false},
        {"a button", new TqxBarButton(Form.get()), false},
    };
    for (const auto &c : cases) {
        c.Item->SetCaption(QString::fromLatin1(c.Name));
        c.Item->SetCategory(tools);
    }
    TqxBarCustomizationForm *form = OpenOnCommandsPage(true);
    ASSERT_NE(form, nullptr);
    form->lbCategories->SetItemIndex(tools);
    form->SynchronizeList(form->lbItems, nullptr, 1);
    for (const auto &c : cases) {
        const Integer row = form->lbItems->Items()->IndexOfObject(c.Item);
        ASSERT_GE(row, 0) << c.Name;
        Choose(form, form->lbItems, {row});
        EXPECT_EQ(form->aSubMenuEditor->Enabled(), c.Editable) << c.Name;
    }
    form->Close();
    Application->ProcessMessages();
}

TEST_F(CustomizeDesignTest, TheGroupsPagesPictureButtonsNameTheirCommandsInAHint)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsGroups);
    Application->ProcessMessages();
    PressKeys(form->lbGroups, VK_INSERT); // a group, chosen, for the buttons that act on one
    ASSERT_EQ(Manager->GroupList()->Count(), 1);
    QStringList shown;
    for (TGroupBox *box : {form->gbGroups, form->gpGroupItems}) {
        for (Integer i = 0; i < box->ControlCount(); ++i) {
            auto *button = dynamic_cast<TSpeedButton *>(box->Controls(i));
            if (button == nullptr || !button->Enabled()) {
                continue;
            }
            const TPoint centre{button->Left() + button->Width() / 2,
                                button->Top() + button->Height() / 2};
            const TPoint screen = box->ClientToScreen(centre);
            SetCursorPos(screen.X, screen.Y);
            SimulateMouse(box->Handle(), WM_MOUSEMOVE, centre);
            Clock.Advance(AppForms().HintPause());
            Application->ProcessMessages();
            THintWindow *window = AppForms().HintWindow();
            shown << (window != nullptr && window->Showing() ? window->Caption() : QString());
            AppForms().CancelHint();
        }
    }
    EXPECT_EQ(shown, List({"Add Group (Ins)", "Delete Group (Del)", "Add (Ins)"}));
    form->Close();
    Application->ProcessMessages();
}

TEST_F(CustomizeDesignTest, GroupsAreMadeFilledReorderedAndDeletedOnTheGroupsPage)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsGroups);
    Application->ProcessMessages();
    TCustomListBox *groups = form->lbGroups;
    TCustomListBox *members = form->lbGroupItems;
    EXPECT_EQ(groups->Count(), 0);

    // Ins makes a group, listed and chosen alone.
    PressKeys(groups, VK_INSERT);
    ASSERT_EQ(Manager->GroupList()->Count(), 1);
    auto *group = dynamic_cast<TqxBarGroup *>(Manager->GroupList()->GetItem(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Rows(groups), List({"qxBarGroup1"}));
    EXPECT_EQ(SelectedRows(groups), (QList<Integer>{0}));
    EXPECT_TRUE(form->aAddGroupItem->Enabled());

    // Ins on the members adds what the add-group-items dialog picks, the picked chosen.
    TqxBarItem *play = EffectBar->ItemLinks()->Links(0)->Item();
    TqxBarItem *stop = EffectBar->ItemLinks()->Links(1)->Item();
    const QString playName = play->Name();
    const QString stopName = stop->Name();
    TDialogScript<TfrmAddGroupItems> pick([&](TfrmAddGroupItems *ADialog) {
        for (Integer row = 0; row < ADialog->lbGroupItems->Count(); ++row) {
            TObject *object = ADialog->lbGroupItems->Items()->Objects(row);
            ADialog->lbGroupItems->SetSelected(row, object == play || object == stop);
        }
        ADialog->btnOk->Click();
    });
    PressKeys(members, VK_INSERT);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(Rows(members), (QStringList{playName, stopName}));
    EXPECT_EQ(SelectedRows(members), (QList<Integer>{0, 1}));

    // The members' choice is their own: Ctrl+Down moves the chosen member down.
    members->SetSelected(1, false);
    members->OnClick(members);
    PressKeys(members, VK_DOWN, true);
    EXPECT_EQ(Rows(members), (QStringList{stopName, playName}));
    EXPECT_EQ(group->Items(1), play);
    EXPECT_EQ(SelectedRows(members), (QList<Integer>{1}));

    // Del takes the member out of the group; the command stays.
    PressKeys(members, VK_DELETE);
    EXPECT_EQ(Rows(members), QStringList{stopName});
    EXPECT_EQ(group->IndexOf(play), -1);
    EXPECT_EQ(Manager->FindItemByName(playName), play);

    // Del on the groups frees the group.
    Choose(form, groups, {0});
    PressKeys(groups, VK_DELETE);
    EXPECT_EQ(Manager->GroupList()->Count(), 0);
    EXPECT_EQ(groups->Count(), 0);
    form->Close();
    Application->ProcessMessages();
}

} // namespace

TEST_F(CustomizeDesignTest, TheHiddenKeyTipsPageTreesWhatTheKeyboardCanSelectOnTheBars)
{
    SetDesigning(true);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->tvKeyTips, nullptr);
    EXPECT_FALSE(form->TabSheet1->TabVisible());
    // The docks and the toolbars in them are not selectable, the commands' controls are: they
    // stand at the top of the tree, a toolbar's in its order, the toolbars in the docks' order,
    // each named after the class of the control.
    QStringList tops;
    for (TTreeNode *node = form->tvKeyTips->Items()->GetFirstNode(); node != nullptr;
         node = node->GetNextSibling()) {
        tops << node->Text();
        EXPECT_FALSE(node->HasChildren()) << "a command's control holds nothing selectable";
    }
    QStringList controls;
    for (const TqxBar *bar : {MainMenu, LargeBar, EffectBar, TransportBar}) {
        for (Integer i = 0; i < bar->ItemLinks()->Count(); ++i) {
            controls << bar->ItemLinks()->Links(i)->Control()->ClassName();
        }
    }
    EXPECT_EQ(tops.join(u' ').toStdString(), controls.join(u' ').toStdString());
    EXPECT_EQ(tops.count(QStringLiteral("TqxBarLargeButtonControl")), 4);
    EXPECT_EQ(tops.count(QStringLiteral("TqxBarSubItemControl")), 8);
    form->Close();
    Application->ProcessMessages();
}
