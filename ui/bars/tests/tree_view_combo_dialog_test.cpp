// The Select item dialog of a tree view combo, shown by the test instead of run modally: choosing
// a node in its tree closes it with OK, and resizing it lays it out again and sizes the
// drop-down tree as the dialog's tree was left.

#include "bar_fixture.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/model/tree_view_combo.h"
#include "ui/bars/windows/tree_view_combo_control.h"

#include <functional>

namespace {

/// A tree view combo whose dialog the test shows and answers with what the dialog says.
class TShownDialogTreeCombo : public TqxBarTreeViewCombo
{
    FW_CLASS(TShownDialogTreeCombo, TqxBarTreeViewCombo)

public:
    explicit TShownDialogTreeCombo(TComponent *AOwner)
        : TqxBarTreeViewCombo(AOwner)
    {}
    // Plays the user: it gets the shown dialog and the dialog's tree, and may close the dialog by
    // acting on them. Left empty, the dialog counts as cancelled.
    std::function<void(TForm *, TqxBarTreeView *)> Use;

protected:
    TModalResult ExecuteDialog(TForm *AForm) override
    {
        // Show returns at once, unlike a modal run, so the callback can work on a live dialog
        // within the same call.
        AForm->Show();
        if (Use) {
            Use(AForm, DialogTree());
        }
        const TModalResult result = AForm->ModalResult();
        // A dialog that nobody closed still has mrNone. It is answered as a cancel, so the combo
        // gets a definite result and keeps its text.
        return result != mrNone ? result : mrCancel;
    }
};

/// A toolbar with a tree combo: Fruit (Apple, Pear (Nashi)), Nuts.
class TreeViewComboDialogTest : public TBarFixture
{
protected:
    TreeViewComboDialogTest()
    {
        // The combo is a class of the test's own, so it has to be paired with the tree combo's
        // control before a bar can show it.
        RegisterBarItem(
            TShownDialogTreeCombo::StaticClass(), TqxBarTreeViewComboControl::StaticClass(), false);
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Combo = new TShownDialogTreeCombo(Form.get());
        Combo->SetCaption(QStringLiteral("Kind"));
        Combo->SetWidth(120);
        TTreeNodes *nodes = Combo->Items();
        TTreeNode *fruit = nodes->AddChild(nullptr, QStringLiteral("Fruit"));
        nodes->AddChild(fruit, QStringLiteral("Apple"));
        TTreeNode *pear = nodes->AddChild(fruit, QStringLiteral("Pear"));
        nodes->AddChild(pear, QStringLiteral("Nashi"));
        // Add makes a sibling of the given node where AddChild makes a child, so Nuts stands
        // beside Fruit at the top level.
        nodes->Add(fruit, QStringLiteral("Nuts"));
        TqxBar *bar = AddBar(QStringLiteral("Tools"));
        bar->ItemLinks()->AddItem(Combo);
        bar->Show();
    }
    ~TreeViewComboDialogTest() override { UnregisterBarItem(TShownDialogTreeCombo::StaticClass()); }

    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    // Sends what Windows sends for a double click: the second press arrives as WM_LBUTTONDBLCLK in
    // place of another WM_LBUTTONDOWN, and each press has its release.
    static void DoubleClick(TqxBarTreeView *ATree, TPoint APoint)
    {
        HWND window = ATree->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
        SimulateMouse(window, WM_LBUTTONDBLCLK, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
    }

    /// The dialog's button that closes it with AResult.
    static TButton *ButtonOf(TForm *AForm, TModalResult AResult)
    {
        // Looks through the form's direct children and takes the first match; null means that
        // there is no such button.
        for (Integer i = 0; i < AForm->ControlCount(); ++i) {
            auto *button = dynamic_cast<TButton *>(AForm->Controls(i));
            if (button != nullptr && button->ModalResult() == AResult) {
                return button;
            }
        }
        return nullptr;
    }

    TShownDialogTreeCombo *Combo = nullptr;
};

TEST_F(TreeViewComboDialogTest, ChoosingANodeInTheDialogTreeClosesItWithOk)
{
    // The three ways to act on Pear: on its text, on the plus button left of it, or with the
    // keyboard.
    enum TChoice { chDoubleClickText, chDoubleClickButton, chEnter };
    struct TCase
    {
        const char *Name;
        TChoice Choice;
        bool Allowed;
        TModalResult Result;
        const char *Text;
    };
    // mrNone as a result means that the dialog was still open after the action, and then the text
    // has to stay at Apple.
    const TCase cases[] = {
        {"double click on the node's text", chDoubleClickText, true, mrOk, "Pear"},
        {"double click on its plus button", chDoubleClickButton, true, mrNone, "Apple"},
        {"Enter on the selected node", chEnter, true, mrOk, "Pear"},
        {"double click the handler refuses", chDoubleClickText, false, mrNone, "Apple"},
        {"Enter the handler refuses", chEnter, false, mrNone, "Apple"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Set again for each case, so a Pear chosen in the previous round cannot pass for this
        // round's result.
        Combo->SetText(QStringLiteral("Apple"));
        // The handler refers to the loop's current case and is replaced in the next round.
        Combo->OnCanSelectNode = [&c](TqxBarTreeViewCombo *, TTreeNode *, bool &ACanSelect) {
            ACanSelect = c.Allowed;
        };
        TModalResult result = mrNone;
        // The lambda returns nothing, so fatal assertions may be used in it. They leave only the
        // lambda; result then stays mrNone and the checks below still run.
        Combo->Use = [&](TForm *ADialog, TqxBarTreeView *ATree) {
            ASSERT_NE(ATree, nullptr);
            TTreeNode *pear = ATree->FindNodeByText(QStringLiteral("Pear"));
            ASSERT_NE(pear, nullptr);
            // Pear is a child of Fruit and has no rectangle to click until its parent is expanded.
            pear->MakeVisible();
            const TRect rect = ATree->NodeRect(pear);
            ASSERT_FALSE(rect.IsEmpty());
            switch (c.Choice) {
            case chDoubleClickText:
                // The node's rectangle starts at its text, so 4 pixels in is on the text and 3
                // pixels before it is on the plus button. With a left edge of 40, the clicks land
                // at 44 and 37.
                DoubleClick(ATree, TPoint{rect.Left + 4, Centre(rect).Y});
                break;
            case chDoubleClickButton:
                DoubleClick(ATree, TPoint{rect.Left - 3, Centre(rect).Y});
                break;
            case chEnter:
                ATree->SetSelected(pear);
                // The key goes straight to the tree, so the test does not depend on which window
                // has the focus.
                ATree->Perform(WM_KEYDOWN, VK_RETURN, 0);
                break;
            }
            // Read while the dialog exists: ExecuteDialog turns mrNone into mrCancel afterwards,
            // and the dialog is gone once RunClick returns.
            result = ADialog->ModalResult();
        };
        Combo->RunClick();
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Combo->Text(), QString::fromLatin1(c.Text));
        EXPECT_EQ(Combo->Dialog(), nullptr);
    }
}

TEST_F(TreeViewComboDialogTest, ResizingTheDialogLaysItOutAgainAndSizesTheDropDownTree)
{
    TqxBarTreeView *dropDown = Combo->Tree();
    // The tree gets its window here, so the client sizes read next are those of a real window.
    dropDown->HandleNeeded();
    const Integer dropDownWidth = dropDown->ClientWidth();
    const Integer dropDownHeight = dropDown->ClientHeight();
    Integer treeWidth = 0;
    Integer treeHeight = 0;
    Combo->Use = [&](TForm *ADialog, TqxBarTreeView *ATree) {
        TButton *ok = ButtonOf(ADialog, mrOk);
        TButton *cancel = ButtonOf(ADialog, mrCancel);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        // The dialog's tree starts as large as the drop-down's, the buttons beside it.
        EXPECT_EQ(ATree->ClientWidth(), dropDownWidth);
        EXPECT_EQ(ATree->ClientHeight(), dropDownHeight);
        // The tree's left edge gives the margin against which the other distances are checked, so
        // no pixel value is fixed in the test.
        const Integer margin = ATree->Left();
        ASSERT_GT(margin, 0);
        EXPECT_EQ(ATree->Top(), margin);
        EXPECT_EQ(ok->Left(), ATree->Left() + ATree->Width() + margin);
        // Three margins: left of the tree, between tree and button, and right of the button. With
        // a margin of 8, a tree of 150 and a button of 75, the client width is 249.
        EXPECT_EQ(ADialog->ClientWidth(), ATree->Width() + ok->Width() + 3 * margin);
        EXPECT_EQ(ADialog->ClientHeight(), ATree->Height() + 2 * margin);

        const Integer width = ATree->Width();
        const Integer height = ATree->Height();
        // The tree has to take up the whole growth of 60 by 40, while the buttons keep their size
        // and move along with the right edge.
        ADialog->SetClientWidth(ADialog->ClientWidth() + 60);
        ADialog->SetClientHeight(ADialog->ClientHeight() + 40);
        EXPECT_EQ(ATree->Width(), width + 60);
        EXPECT_EQ(ATree->Height(), height + 40);
        EXPECT_EQ(ATree->Left(), margin);
        EXPECT_EQ(ATree->Top(), margin);
        EXPECT_EQ(ok->Left() + ok->Width(), ADialog->ClientWidth() - margin);
        EXPECT_EQ(ok->Top(), margin);
        EXPECT_EQ(cancel->Left(), ok->Left());
        EXPECT_EQ(cancel->Top(), ok->Top() + ok->Height() + margin);
        EXPECT_EQ(cancel->Width(), ok->Width());
        // Taken after the resizing and while the tree still exists, for the comparison with the
        // drop-down below.
        treeWidth = ATree->ClientWidth();
        treeHeight = ATree->ClientHeight();
    };
    Combo->RunClick();
    // Cancelled or not, the drop-down opens as large as the dialog's tree was left.
    EXPECT_EQ(dropDown->ClientWidth(), treeWidth);
    EXPECT_EQ(dropDown->ClientHeight(), treeHeight);
    // Guards against both sizes being equal merely because neither tree has changed.
    EXPECT_EQ(dropDown->ClientWidth(), dropDownWidth + 60);
}

} // namespace
