/*
 * Tests the tree view combo through its three faces: the text and chosen node it holds, the tree
 * it drops down, and the dialog it runs on RunClick. The fixture puts a combo with five nodes on a
 * toolbar; Open presses its drop-down button and hands back the tree. The tests then act on that
 * tree with keys and clicks and look at the combo, its control and the change counter. The dialog
 * is never run modally: ExecuteDialog calls the test's Answer, which reads or changes the dialog's
 * tree and returns the result. The last tests cover the drop-down's frame, its visual styles look
 * and its window.
 */
#include "ui/bars/model/tree_view_combo.h"

#include "bar_fixture.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/tree_view_combo_control.h"
#include "ui/common/styles/styles.h"

#include <algorithm>
#include <functional>

namespace {

TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// A tree view combo whose dialog is answered by the test.
class TAnsweredTreeCombo : public TqxBarTreeViewCombo
{
    FW_CLASS(TAnsweredTreeCombo, TqxBarTreeViewCombo)

public:
    explicit TAnsweredTreeCombo(TComponent *AOwner)
        : TqxBarTreeViewCombo(AOwner)
    {}
    // Called in place of the modal run, while the dialog and its tree exist. Without it the dialog
    // is cancelled.
    std::function<TModalResult(TqxBarTreeViewCombo *)> Answer;

protected:
    TModalResult ExecuteDialog(TForm *AForm) override
    {
        // The form is not shown here; an Answer that needs a visible dialog has to show it itself.
        Q_UNUSED(AForm)
        return Answer ? Answer(this) : mrCancel;
    }
};

/// A toolbar with a tree combo: Fruit (Apple, Pear (Nashi)), Nuts.
class TreeViewComboTest : public TBarFixture
{
protected:
    TreeViewComboTest()
    {
        // Has to come before the bar makes its controls, so that this test class gets the tree
        // combo's control.
        RegisterBarItem(
            TAnsweredTreeCombo::StaticClass(), TqxBarTreeViewComboControl::StaticClass(), false);
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Combo = new TAnsweredTreeCombo(Form.get());
        Combo->SetCaption(QStringLiteral("Kind"));
        Combo->SetWidth(120);
        // Counts the change events, so a test can tell one change from several.
        Combo->OnChange = [this](TObject *) { ++Changes; };
        TTreeNodes *nodes = Combo->Items();
        Fruit = nodes->AddChild(nullptr, QStringLiteral("Fruit"));
        Apple = nodes->AddChild(Fruit, QStringLiteral("Apple"));
        Pear = nodes->AddChild(Fruit, QStringLiteral("Pear"));
        Nashi = nodes->AddChild(Pear, QStringLiteral("Nashi"));
        // Added beside Fruit and not under it, which makes Nuts the second node at the top level.
        nodes->Add(Fruit, QStringLiteral("Nuts"));
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Combo);
        Bar->Show();
    }
    ~TreeViewComboTest() override { UnregisterBarItem(TAnsweredTreeCombo::StaticClass()); }

    TqxBarTreeViewComboControl *Control() const
    {
        // Fetched on each call because the bar may replace its controls; null if the link has none
        // of this class.
        return dynamic_cast<TqxBarTreeViewComboControl *>(Bar->ItemLinks()->Links(0)->Control());
    }

    /// Opens the drop-down with the button.
    TqxBarTreeView *Open()
    {
        TqxBarTreeViewComboControl *control = Control();
        HWND window = control->BarControl()->Handle();
        const TPoint button = Centre(control->GetPartRect(epDropDown));
        // The bar's window gets the messages, as it is the one the control draws in. The move
        // comes first, as it would with a real pointer.
        SimulateMouse(window, WM_MOUSEMOVE, button);
        SimulateMouse(window, WM_LBUTTONDOWN, button);
        SimulateMouse(window, WM_LBUTTONUP, button);
        // Returns the combo's tree whether or not it has dropped down, so callers check
        // IsDroppedDown or the window themselves.
        return Combo->Tree();
    }

    // Packs a point as mouse messages carry it, y in the high word and x in the low one: (5, 3)
    // becomes 0x00030005. The mask keeps a negative x, such as -3, from overwriting the y half
    // with its sign bits.
    static LPARAM At(TPoint APoint) { return LPARAM((APoint.Y << 16) | (APoint.X & 0xFFFF)); }

    TAnsweredTreeCombo *Combo = nullptr;
    TqxBar *Bar = nullptr;
    TTreeNode *Fruit = nullptr;
    TTreeNode *Apple = nullptr;
    TTreeNode *Pear = nullptr;
    TTreeNode *Nashi = nullptr;
    Integer Changes = 0;
};

} // namespace

TEST_F(TreeViewComboTest, TheTextChoosesItsNodeWhateverTheCase)
{
    // The fixture's combo is a derived class, so the plain class is asked separately for its
    // control class.
    TqxBarTreeViewCombo plain(nullptr);
    EXPECT_EQ(plain.GetItemControlClass(), TqxBarTreeViewComboControl::StaticClass());
    Combo->SetText(QStringLiteral("nashi"));
    EXPECT_EQ(Combo->SelectedNode(), Nashi);
    // The match ignores case but does not correct the text: it stays as it was set, not as the
    // node spells it.
    EXPECT_EQ(Combo->Text(), QStringLiteral("nashi"));
    Combo->SetText(QStringLiteral("Kiwi"));
    // A text without a node is kept as it is and simply chooses nothing.
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Kiwi"));
    Combo->SetDropDownWidth(50);
    Combo->SetDropDownHeight(300);
    // A width of 50 is raised to the least allowed, 100, while the height of 300 is taken as
    // given.
    EXPECT_EQ(Combo->DropDownWidth(), 100);
    EXPECT_EQ(Combo->DropDownHeight(), 300);
}

TEST_F(TreeViewComboTest, TheChosenNodeFollowsRenamingAndDeletion)
{
    Combo->SetSelectedNode(Pear);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Pear"));
    // Choosing the node may have counted a change; from here on only the renaming counts.
    Changes = 0;
    Pear->SetText(QStringLiteral("Perry"));
    EXPECT_EQ(Combo->Text(), QStringLiteral("Perry"));
    EXPECT_EQ(Changes, 1);
    Pear->Delete();
    // The combo has to let go of the deleted node, or it would hold a dangling pointer. The text
    // stays.
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Perry"));
}

TEST_F(TreeViewComboTest, ATextSetWhileLoadingFindsItsNodeAfterwards)
{
    Combo->Loading();
    Combo->SetText(QStringLiteral("Apple"));
    // While loading, the nodes may not be there yet, so the text is only kept; Loaded makes up for
    // the search.
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    Combo->Loaded();
    EXPECT_EQ(Combo->SelectedNode(), Apple);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Apple"));
}

TEST_F(TreeViewComboTest, EnterInTheDropDownChoosesUnlessTheHandlerRefuses)
{
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(Control()->IsDroppedDown());
    EXPECT_TRUE(tree->Visible());
    EXPECT_EQ(Combo->GetDropDownWindow(), tree);
    bool allow = false;
    // The handler reads allow through a reference, so the test can change the answer between the
    // two key presses.
    Combo->OnCanSelectNode
        = [&allow](TqxBarTreeViewCombo *, TTreeNode *, bool &ACan) { ACan = allow; };
    tree->SetSelected(Pear);
    tree->Perform(WM_KEYDOWN, VK_RETURN, 0);
    // A refused choice leaves the drop-down open, so the user can pick another node.
    EXPECT_TRUE(Control()->IsDroppedDown());
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    allow = true;
    tree->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(Control()->IsDroppedDown());
    // The control's state and the tree's window are checked apart, as the one could change without
    // the other.
    EXPECT_FALSE(tree->Visible());
    EXPECT_EQ(Combo->SelectedNode(), Pear);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Pear"));
}

TEST_F(TreeViewComboTest, WithNothingChosenTheFirstNodeHoldsTheKeyboardWithoutBeingChosen)
{
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(Control()->IsDroppedDown());
    EXPECT_EQ(tree->Selected(), nullptr);
    // Focused and selected are different things here: the first node takes the arrow keys, but the
    // combo is not told of a choice.
    EXPECT_TRUE(tree->Items()->GetFirstNode()->Focused());
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    // Escape closes the drop-down, so the dialog below starts with nothing dropped down.
    tree->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    // The dialog's tree goes with the dialog: what it showed is read while it is open.
    QString focused;
    // Starts as true, so the final check fails if the callback never ran.
    bool selected = true;
    Combo->Answer = [&focused, &selected](TqxBarTreeViewCombo *ACombo) {
        TTreeNode *node = ACombo->DialogTree()->FocusedNode();
        focused = node != nullptr ? node->Text() : QString();
        selected = ACombo->DialogTree()->Selected() != nullptr;
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(focused, QStringLiteral("Fruit"));
    EXPECT_FALSE(selected);
}

TEST_F(TreeViewComboTest, WithSingleClicksAPlusButtonOnlyExpands)
{
    Combo->SetChooseByDblClick(false);
    TqxBarTreeView *tree = Open();
    // Opens Fruit one level deep; without it Pear has no row and an empty rectangle.
    Fruit->Expand(false);
    const TRect pear = tree->NodeRect(Pear);
    ASSERT_FALSE(pear.IsEmpty());
    // Pear is selected beforehand, so a click that merely took the selected node would wrongly
    // choose it. It is selected again below, so both clicks start alike and differ only in their
    // place.
    tree->SetSelected(Pear);
    // The rectangle begins at the node's text, so 3 pixels before it is the plus button.
    const TPoint button{pear.Left - 3, Centre(pear).Y};
    // Perform hands the messages to the tree directly, without moving the pointer, so the place
    // has to be packed into the message.
    tree->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
    tree->Perform(WM_LBUTTONUP, 0, At(button));
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    tree->SetSelected(Pear);
    const TPoint label = TPoint{pear.Left + 4, Centre(pear).Y};
    tree->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(label));
    tree->Perform(WM_LBUTTONUP, 0, At(label));
    EXPECT_EQ(Combo->SelectedNode(), Pear);
}

TEST_F(TreeViewComboTest, ADoubleClickChoosesTheNodeUnderItButNotOnItsButton)
{
    ASSERT_TRUE(Combo->ChooseByDblClick());
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(Control()->IsDroppedDown());
    Fruit->Expand(false);
    const TRect pear = tree->NodeRect(Pear);
    ASSERT_FALSE(pear.IsEmpty());
    // These clicks go through the simulated input to the tree's window and not straight to the
    // tree object.
    HWND window = tree->WindowHandle();
    const auto doubleClick = [window](TPoint APoint) {
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
        SimulateMouse(window, WM_LBUTTONDBLCLK, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
    };
    // On the plus button the node only opens or closes.
    doubleClick(TPoint{pear.Left - 3, Centre(pear).Y});
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    EXPECT_TRUE(Control()->IsDroppedDown());
    // On its text the node is chosen and the drop-down goes.
    doubleClick(TPoint{pear.Left + 4, Centre(pear).Y});
    EXPECT_EQ(Combo->SelectedNode(), Pear);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Pear"));
    // One change, although the double click brings two presses and two releases.
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Control()->IsDroppedDown());
    EXPECT_FALSE(tree->Visible());
}

TEST_F(TreeViewComboTest, WhileTheComboIsEditedItsEditAndTheTreeFollowEachOther)
{
    Combo->SetShowEditor(true);
    TqxBarTreeViewComboControl *control = Control();
    ASSERT_NE(control, nullptr);
    HWND bar = control->BarControl()->Handle();
    const TPoint box = Centre(control->GetPartRect(epText));
    // A click in the text part starts the editing; only then is there an inner edit to type into.
    SimulateMouse(bar, WM_MOUSEMOVE, box);
    SimulateMouse(bar, WM_LBUTTONDOWN, box);
    SimulateMouse(bar, WM_LBUTTONUP, box);
    ASSERT_TRUE(control->Focused());
    ASSERT_NE(control->InnerEdit(), nullptr);
    // Typed, not yet taken: the drop-down opens on the node of the typed text.
    control->InnerEdit()->SetText(QStringLiteral("pear"));
    // Opened by code, so no click on the button can disturb what was typed.
    control->SetDroppedDown(true);
    TqxBarTreeView *tree = Combo->Tree();
    ASSERT_TRUE(control->IsDroppedDown());
    // The typed text is matched without regard to case, as it is for SetText.
    EXPECT_EQ(tree->Selected(), Pear);
    // Moving in the tree shows the node in the edit; the combo's text waits for the choice.
    tree->SetSelected(Nashi);
    // GetCurrentText answers what the edit shows, Text what the combo has taken. Until Enter the
    // two differ.
    EXPECT_EQ(Combo->GetCurrentText(), QStringLiteral("Nashi"));
    EXPECT_EQ(Combo->Text(), QString());
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    tree->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Combo->SelectedNode(), Nashi);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Nashi"));
}

TEST_F(TreeViewComboTest, TheSelectDialogOffersTheSameNodes)
{
    Combo->SetText(QStringLiteral("Apple"));
    Integer count = 0;
    Combo->Answer = [&count](TqxBarTreeViewCombo *ACombo) {
        // The dialog's tree holds nodes of its own with the same texts: Fruit, Apple, Pear, Nashi
        // and Nuts make 5.
        count = ACombo->DialogTree()->Items()->Count();
        EXPECT_EQ(ACombo->DialogTree()->Selected()->Text(), QStringLiteral("Apple"));
        // Nuts is selected and the dialog then cancelled, so the check that Apple remains shows
        // that a selection alone is not taken.
        ACombo->DialogTree()->SetSelected(
            ACombo->DialogTree()->FindNodeByText(QStringLiteral("Nuts")));
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Apple"));
    Combo->Answer = [](TqxBarTreeViewCombo *ACombo) {
        ACombo->DialogTree()->SetSelected(
            ACombo->DialogTree()->FindNodeByText(QStringLiteral("Nuts")));
        return mrOk;
    };
    Combo->RunClick();
    EXPECT_EQ(Combo->Text(), QStringLiteral("Nuts"));
    // The dialog lasts only for the run; its tree must not be used after RunClick.
    EXPECT_EQ(Combo->Dialog(), nullptr);
}

TEST_F(TreeViewComboTest, TheSelectDialogsTreeChoosesByDoubleClickOrEnter)
{
    // Result is what the dialog holds right after the action, Text what the combo holds once the
    // run is over.
    struct Case
    {
        const char *How;
        bool ByEnter;
        bool Refused;
        TModalResult Result;
        const char *Text;
    };
    const Case cases[] = {
        {"double click", false, false, mrOk, "Nuts"},
        {"Enter", true, false, mrOk, "Nuts"},
        {"refused double click", false, true, mrNone, "Apple"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.How);
        Combo->SetText(QStringLiteral("Apple"));
        // Clears the handler of the previous round, so only the refused case has one.
        Combo->OnCanSelectNode = nullptr;
        if (c.Refused) {
            Combo->OnCanSelectNode
                = [](TqxBarTreeViewCombo *, TTreeNode *, bool &CanSelect) { CanSelect = false; };
        }
        TModalResult seen = mrNone;
        Combo->Answer = [&](TqxBarTreeViewCombo *ACombo) {
            TForm *dialog = ACombo->Dialog();
            // A node has to be laid out in a shown tree before it can be clicked.
            dialog->Show();
            TqxBarTreeView *tree = ACombo->DialogTree();
            // Nuts is at the top level, so it has a row without anything being expanded.
            TTreeNode *nuts = tree->FindNodeByText(QStringLiteral("Nuts"));
            if (c.ByEnter) {
                tree->SetSelected(nuts);
                tree->Perform(WM_KEYDOWN, VK_RETURN, 0);
            } else {
                const TRect rect = tree->NodeRect(nuts);
                const TPoint point{rect.Left + 4, Centre(rect).Y};
                HWND window = tree->WindowHandle();
                SimulateMouse(window, WM_MOUSEMOVE, point);
                SimulateMouse(window, WM_LBUTTONDOWN, point);
                SimulateMouse(window, WM_LBUTTONUP, point);
                SimulateMouse(window, WM_LBUTTONDBLCLK, point);
                SimulateMouse(window, WM_LBUTTONUP, point);
            }
            seen = dialog->ModalResult();
            // mrNone is passed on as a cancel, so a refused choice ends the run and leaves Apple
            // in place. The value itself is kept in seen for the check.
            return seen == mrOk ? mrOk : mrCancel;
        };
        Combo->RunClick();
        EXPECT_EQ(seen, c.Result);
        EXPECT_EQ(Combo->Text(), QString::fromLatin1(c.Text));
    }
    Combo->OnCanSelectNode = nullptr;
}

TEST_F(TreeViewComboTest, TheSelectDialogLaysItselfOutAsItGrowsAndTheDropDownTakesItsSize)
{
    Integer dialogTreeWidth = 0;
    Integer dialogTreeHeight = 0;
    Combo->Answer = [&](TqxBarTreeViewCombo *ACombo) {
        TForm *dialog = ACombo->Dialog();
        dialog->Show();
        TqxBarTreeView *tree = ACombo->DialogTree();
        const Integer margin = tree->Left();
        const Integer width = tree->Width();
        const Integer height = tree->Height();
        // Client sizes are used, so the frame of the dialog plays no part in the sums.
        dialog->SetClientWidth(dialog->ClientWidth() + 60);
        dialog->SetClientHeight(dialog->ClientHeight() + 40);
        EXPECT_EQ(tree->Width(), width + 60);
        EXPECT_EQ(tree->Height(), height + 40);
        EXPECT_EQ(tree->Left(), margin);
        // OK keeps the margin to the right edge.
        TButton *ok = nullptr;
        for (Integer i = 0; i < dialog->ControlCount(); ++i) {
            auto *button = dynamic_cast<TButton *>(dialog->Controls(i));
            if (button != nullptr && button->ModalResult() == mrOk) {
                ok = button;
            }
        }
        // This lambda returns a value, which rules out a fatal assertion; hence the plain check
        // followed by a guard.
        EXPECT_NE(ok, nullptr);
        if (ok != nullptr) {
            EXPECT_EQ(ok->Left() + ok->Width(), dialog->ClientWidth() - margin);
        }
        // Client sizes again, since the two trees may have different frames.
        dialogTreeWidth = tree->ClientWidth();
        dialogTreeHeight = tree->ClientHeight();
        return mrCancel;
    };
    Combo->RunClick();
    // Both sizes stay 0 if the callback never ran, and that must not pass as an equal size.
    ASSERT_GT(dialogTreeWidth, 0);
    EXPECT_EQ(Combo->Tree()->ClientWidth(), dialogTreeWidth);
    EXPECT_EQ(Combo->Tree()->ClientHeight(), dialogTreeHeight);
}

TEST_F(TreeViewComboTest, TheEditShowsTheChosenNodesSelectedImage)
{
    auto *images = new TImageList(Form.get());
    images->SetSize(16, 16);
    // Colours are written as blue, green, red from the high byte down, so 0x0000FF is red and
    // 0x00FF00 green. Image 0 is the red square, image 1 the green one.
    for (TColor color : {TColor(0x0000FF), TColor(0x00FF00)}) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
        images->Add(&bitmap, nullptr);
    }
    Combo->SetImages(images);
    Apple->SetImageIndex(0);
    Apple->SetSelectedIndex(1);
    Nashi->SetImageIndex(0);
    // The list has only images 0 and 1, so 9 does not exist; the node then has to show its
    // ordinary image, the red one.
    Nashi->SetSelectedIndex(9);
    // The height has to leave room for the 16 pixel image and 6 pixels around it.
    EXPECT_GE(Control()->CalcHeight(), 16 + 6);
    struct Case
    {
        TTreeNode *Node;
        COLORREF Want;
    };
    for (const Case &c : {Case{Apple, 0x00FF00}, Case{Nashi, 0x0000FF}}) {
        Combo->SetSelectedNode(c.Node);
        // A fresh white surface in each round, so the image of the previous node cannot be
        // mistaken for this one.
        TTestSurface surface(100, 20, 0xFFFFFF);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        canvas.Brush()->SetColor(clWhite);
        Combo->DrawInterior(Control(), &canvas, TRect{0, 0, 100, 20}, nullptr);
        // Takes the surface's device context away from the canvas before both go out of scope.
        canvas.SetHandle(nullptr);
        // The point (8, 10) lies within the 16 pixel wide image at the left end of the interior.
        EXPECT_EQ(surface.Color(8, 10), c.Want) << c.Node->Text().toStdString();
    }
}

TEST_F(TreeViewComboTest, TheDropDownTakesTheEditFontAndColoursOfTheCombo)
{
    // The edit part's style colours the combo's edit, so the tree that drops from it too.
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetTextColor(clMaroon);
    style->SetColor(clYellow);
    Combo->SetStyleEdit(style.get());
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(Control()->IsDroppedDown());
    EXPECT_EQ(tree->Font()->Color(), clMaroon);
    EXPECT_EQ(tree->Color(), clYellow);
    // The style gives only colours; the font's name still comes from the control.
    EXPECT_EQ(tree->Font()->Name(), Control()->GetFont()->Name());
    // The style dies with this test while the combo lives until the fixture is torn down, so the
    // link is cut here.
    Combo->SetStyleEdit(nullptr);
}

TEST_F(TreeViewComboTest, TheDropDownFrameSizesByItsGripAndClosesByItsButton)
{
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(tree->HandleAllocated());
    // A wParam of 1 asks for the whole frame to be painted. Afterwards the grip and the close
    // button have the rectangles used below.
    tree->Perform(WM_NCPAINT, 1, 0);
    ASSERT_FALSE(tree->GripRect.IsEmpty());
    ASSERT_FALSE(tree->CloseButtonRect.IsEmpty());
    // Which sizing code is right depends on the corner the grip sits in, so the expected value is
    // worked out from GripCorner.
    EXPECT_EQ(tree->Perform(WM_NCHITTEST, 0, At(Centre(tree->GripRect))),
              LRESULT(GetSizeGripHitTest(tree->GripCorner)));
    const LPARAM close = At(Centre(tree->CloseButtonRect));
    EXPECT_EQ(tree->Perform(WM_NCHITTEST, 0, close), HTBORDER);
    // The hit test does more than answer: it also notes that the pointer is over the button, and
    // the press and release below build on that.
    EXPECT_TRUE(tree->MouseAboveCloseButton);
    // A press there tracks; a release over it closes the drop-down.
    tree->Perform(WM_NCLBUTTONDOWN, HTBORDER, close);
    EXPECT_TRUE(tree->CloseButtonTracking);
    // The message gives the position as 0, 0, not that of the button, so the closing cannot rest
    // on the point it carries.
    tree->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(tree->CloseButtonTracking);
    EXPECT_FALSE(Control()->IsDroppedDown());
    EXPECT_FALSE(tree->Visible());
}

TEST_F(TreeViewComboTest, InTheVisualStylesLookTheDropDownReservesTheThemedGripPanel)
{
    TRecordingThemes themes;
    // A large size box makes the panel 20 + 2 + 1 = 23 high, against the plain look's 19.
    themes.Sizes[{"Window", 19, 1}] = TSize{9, 9};
    themes.Sizes[{"ScrollBar", 10, 1}] = TSize{20, 20};
    SetVisualStylesLibrary(&themes);
    // Undoes the set-up in its destructor, so it also happens when a fatal assertion leaves the
    // test early. It is declared after themes and therefore destroyed first, while the library it
    // detaches still exists. The metrics are measured again last, once the recording library is
    // gone.
    struct TRestore
    {
        TqxBarManager *Manager;
        ~TRestore()
        {
            Manager->SetStyle(bmsStandard);
            SetVisualStylesLibrary(nullptr);
            TqxBarXPPainter::MeasureThemeMetrics();
        }
    } restore{Manager};
    // Set after the library is in place, so the painter works with the recorded sizes.
    Manager->SetStyle(bmsXP);
    ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(Manager->DefaultPainter()), nullptr);

    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(tree->HandleAllocated());
    // The window is 25 higher than its client area: a border line of 1 above, the panel of 23, and
    // a border line of 1 below.
    EXPECT_EQ(tree->Height() - tree->ClientHeight(), 1 + 23 + 1);
    // Forgets what opening the drop-down has drawn, so the search below sees just this frame
    // paint.
    themes.Drawn.clear();
    tree->Perform(WM_NCPAINT, 1, 0);
    const auto closeButton
        = std::find_if(themes.Drawn.begin(), themes.Drawn.end(), [](const auto &ADrawn) {
              return ADrawn.ClassList == "Window" && ADrawn.Part == 19;
          });
    ASSERT_NE(closeButton, themes.Drawn.end());
    // The width of 9 comes from the recorded size, so the button is drawn at the size the theme
    // gives.
    EXPECT_EQ(closeButton->Rect.Width(), 9);
    EXPECT_EQ(tree->Perform(WM_NCHITTEST, 0, At(Centre(tree->CloseButtonRect))), HTBORDER);
}

namespace {

TEST_F(TreeViewComboTest, TheCloseButtonIsHoveredOnlyWhileTheDropDownIsOnTop)
{
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(tree->HandleAllocated());
    tree->Perform(WM_NCPAINT, 1, 0);
    ASSERT_FALSE(tree->CloseButtonRect.IsEmpty());
    const LPARAM close = At(Centre(tree->CloseButtonRect));
    // With no parent given, GetTopWindow answers the window at the top of the whole desktop; the
    // drop-down has to be there first for the later loss to mean anything.
    ASSERT_EQ(GetTopWindow(nullptr), tree->WindowHandle());
    EXPECT_EQ(tree->Perform(WM_NCHITTEST, 0, close), HTBORDER);
    EXPECT_TRUE(tree->MouseAboveCloseButton);
    // Another window above it, a hint say, takes the pointer from the button.
    TOwnedPtr<TForm> above(new TForm(nullptr));
    // Staying on top puts the form above the drop-down, which would otherwise remain the first
    // window.
    above->SetFormStyle(fsStayOnTop);
    above->SetBounds(0, 0, 40, 40);
    above->Show();
    ASSERT_NE(GetTopWindow(nullptr), tree->WindowHandle());
    // The same point as before is tested again, so only the order of the windows can have changed
    // the answer.
    tree->Perform(WM_NCHITTEST, 0, close);
    EXPECT_FALSE(tree->MouseAboveCloseButton);
}

TEST_F(TreeViewComboTest, ASystemColourChangeMakesTheTreeWindowAgainWithItsNodes)
{
    TqxBarTreeView *tree = Open();
    Fruit->Expand(false);
    tree->SetSelected(Pear);
    const TRect bounds = tree->BoundsRect();
    // Kept for comparison only: after the colour change this handle no longer belongs to the tree,
    // so it has to be asked for again.
    HWND before = tree->WindowHandle();
    tree->Perform(WM_SYSCOLORCHANGE, 0, 0);
    ASSERT_TRUE(tree->HandleAllocated());
    EXPECT_NE(tree->WindowHandle(), before);
    // The open drop-down shows again in its place, still the combo's, with its nodes.
    EXPECT_TRUE(IsWindowVisible(tree->WindowHandle()));
    EXPECT_EQ(tree->BoundsRect(), bounds);
    EXPECT_TRUE(Control()->IsDroppedDown());
    // The control has to know the new window as its own, or a click in the tree would count as one
    // outside the drop-down.
    EXPECT_TRUE(Control()->OwnsWindow(tree->WindowHandle()));
    EXPECT_EQ(tree->Selected(), Pear);
    // The nodes are not merely kept: Fruit is still expanded, as Pear has a row.
    EXPECT_FALSE(tree->NodeRect(Pear).IsEmpty());
}

TEST_F(TreeViewComboTest, ARealClickOnTheDropDownChoosesItsNodeAndLeavesTheFocusWhereItWas)
{
    TqxBarTreeView *tree = Open();
    ASSERT_TRUE(Control()->IsDroppedDown());
    // Taken after the drop-down has opened, so the later comparison concerns the click alone.
    HWND focus = GetFocus();
    Fruit->Expand(false);
    const TRect pear = tree->NodeRect(Pear);
    ASSERT_FALSE(pear.IsEmpty());
    const TPoint label{pear.Left + 4, Centre(pear).Y};
    HWND window = tree->WindowHandle();
    // The same click is used twice; between the two only the ChooseByDblClick setting changes.
    const auto click = [&] {
        SimulateMouse(window, WM_MOUSEMOVE, label);
        SimulateMouse(window, WM_LBUTTONDOWN, label);
        SimulateMouse(window, WM_LBUTTONUP, label);
    };
    // A click that only selects (nodes are chosen by a double click): the drop-down stays.
    click();
    EXPECT_EQ(tree->Selected(), Pear);
    EXPECT_EQ(GetFocus(), focus) << "the tree never takes the focus";
    EXPECT_TRUE(Control()->IsDroppedDown());
    // The tree's selection has moved to Pear, but the combo has not taken it.
    EXPECT_EQ(Combo->SelectedNode(), nullptr);
    // Chosen by a single click, the node is taken and the drop-down closes.
    Combo->SetChooseByDblClick(false);
    click();
    EXPECT_EQ(Combo->SelectedNode(), Pear);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Pear"));
    EXPECT_FALSE(Control()->IsDroppedDown());
    EXPECT_FALSE(tree->Visible());
}

} // namespace
