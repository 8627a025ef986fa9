// The sub-menu editor over the main window: it shows a sub item's entries as a menu right below
// its caption bar, drags the menu along when moved, and goes with its menu when closed or when
// the sub item is freed.

#include "ui/bars/customize/sub_menu_editor.h"

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <QCoreApplication>

namespace {

// Opens the sub-menu editor on the fixture's File and Edit sub items and checks its window, the
// menu window attached to it and the ways in which both go away. Tests reach the single editor
// through GetSubMenuEditor(), which gives null when there is none. Moving, closing or freeing
// takes full effect only as messages and deferred deletions run, so the tests call Flush() before
// they look at such results. The destructor removes an editor that a test leaves open and then
// ends customizing.
class SubMenuEditorTest : public TMainWindowFixture
{
protected:
    ~SubMenuEditorTest() override
    {
        // Several tests end with the editor still open. It is freed while the manager is still
        // customizing, before that mode is switched off below.
        if (TqxBarSubMenuEditor *editor = GetSubMenuEditor()) {
            editor->Free();
        }
        if (Manager != nullptr) {
            Manager->SetIsCustomizing(false);
        }
    }
    static void Flush()
    {
        Application->ProcessMessages();
        // Carries out the pending deleteLater calls of all objects, which processing messages
        // alone may leave waiting. It comes second because the messages handled above may schedule
        // more of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(SubMenuEditorTest, TheEditorShowsTheEntriesBelowItsCaptionAndDragsThemAlong)
{
    ShowSubMenuEditor(Edit->ItemLinks());
    Flush();
    TqxBarSubMenuEditor *editor = GetSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_EQ(editor->Caption(), QStringLiteral("Mertavo SubMenu Editor"));
    // The window has no client area, so a menu placed at its top plus its height starts right
    // under the caption.
    EXPECT_EQ(editor->ClientHeight(), 0);
    TqxBarSubMenuControl *menu = editor->MenuWindow();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(menu->ItemLinks(), Edit->ItemLinks());
    EXPECT_EQ(menu->Left(), editor->Left());
    EXPECT_EQ(menu->Top(), editor->Top() + editor->Height());
    EXPECT_EQ(editor->Width(), menu->Width());
    // A second call keeps the one editor.
    ShowSubMenuEditor(Edit->ItemLinks());
    EXPECT_EQ(GetSubMenuEditor(), editor);

    // Moves the editor by 40 and 30 and keeps its size. From (100, 100) it goes to (140, 130), and
    // the menu must follow to left 140 and to top 130 plus the editor's height.
    editor->SetBounds(editor->Left() + 40, editor->Top() + 30, editor->Width(), editor->Height());
    Flush();
    EXPECT_EQ(menu->Left(), editor->Left());
    EXPECT_EQ(menu->Top(), editor->Top() + editor->Height());

    // Closing frees the editor and its menu window.
    editor->Close();
    Flush();
    EXPECT_EQ(GetSubMenuEditor(), nullptr);
    EXPECT_EQ(Edit->ItemLinks()->BarControl(), nullptr);
}

TEST_F(SubMenuEditorTest, TheEditorHidesAndShowsWithTheForm)
{
    ShowSubMenuEditor(File->ItemLinks());
    Flush();
    TqxBarSubMenuEditor *editor = GetSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(IsWindowVisible(editor->Handle()));
    // Only the form is hidden and shown; the test never touches the editor, whose window has to
    // follow by itself.
    Form->Hide();
    Flush();
    EXPECT_FALSE(IsWindowVisible(editor->Handle()));
    Form->Show();
    Flush();
    EXPECT_TRUE(IsWindowVisible(editor->Handle()));
}

TEST_F(SubMenuEditorTest, TheEditorKeepsOnTheWorkAreaOfTheMonitorNearestToIt)
{
    const TMonitorDesc primary{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}};
    // A second monitor left of the first, with a task bar along its top.
    const TMonitorDesc left{TRect{-1024, 0, 0, 768}, TRect{-1024, 20, 0, 768}};
    const struct
    {
        const char *What;
        std::vector<TMonitorDesc> Monitors;
        TPoint Placed;
        TPoint Shown;
    } cases[] = {
        {"on the left monitor, above its task bar", {primary, left}, {-900, -50}, {-900, 20}},
        {"beyond the one monitor's left edge", {primary}, {-50, 200}, {0, 200}},
        {"inside the work area", {primary, left}, {-600, 300}, {-600, 300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Layout.SetMonitors(c.Monitors);
        ShowSubMenuEditor(File->ItemLinks());
        Flush();
        TqxBarSubMenuEditor *editor = GetSubMenuEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetBounds(c.Placed.X, c.Placed.Y, editor->Width(), editor->Height());
        // SetBounds places the editor freely; showing it again for the same links brings it onto
        // the work area. At (-900, -50) the x lies within the left monitor and stays, while y
        // becomes 20, the top of that work area. With the primary monitor alone, x goes from -50
        // to 0 and y stays at 200.
        ShowSubMenuEditor(File->ItemLinks());
        Flush();
        EXPECT_EQ(editor->Left(), c.Shown.X);
        EXPECT_EQ(editor->Top(), c.Shown.Y);
    }
    // The last case leaves two monitors set, so the layout goes back to the primary alone.
    Layout.SetMonitors({primary});
}

TEST_F(SubMenuEditorTest, TheEditorAndTheCustomizeDialogBelongToTheCustomizedWindow)
{
    Form->Show();
    ShowSubMenuEditor(File->ItemLinks());
    Flush();
    TqxBarSubMenuEditor *editor = GetSubMenuEditor();
    // The test does not open this dialog itself: showing the editor starts customizing, and the
    // dialog comes with it.
    TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(dialog, nullptr);
    // Both stay above the window whose bars they customize.
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), Form->Handle());
    EXPECT_EQ(GetWindow(editor->Handle(), GW_OWNER), Form->Handle());
}

TEST_F(SubMenuEditorTest, LeavingCustomizingFreesTheEditor)
{
    ShowSubMenuEditor(File->ItemLinks());
    Flush();
    ASSERT_NE(GetSubMenuEditor(), nullptr);
    // Customizing ends at the manager, without a call to the editor, which must go together with
    // its menu window.
    Manager->SetIsCustomizing(false);
    Flush();
    EXPECT_EQ(GetSubMenuEditor(), nullptr);
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
}

TEST_F(SubMenuEditorTest, FreeingTheSubItemReleasesTheEditor)
{
    ShowSubMenuEditor(Edit->ItemLinks());
    Flush();
    ASSERT_NE(GetSubMenuEditor(), nullptr);
    Edit->Free();
    // The fixture's pointer would dangle after Free, so it is cleared at once.
    Edit = nullptr;
    Flush();
    EXPECT_EQ(GetSubMenuEditor(), nullptr);
}

TEST_F(SubMenuEditorTest, ACommandDraggedOverTheEditorOpensItsMenuToTakeTheDrop)
{
    ShowSubMenuEditor(Edit->ItemLinks());
    Flush();
    TqxBarSubMenuEditor *editor = GetSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    // Frees the menu window but keeps the editor, so a menu found at the end can only have come
    // from the drag.
    Edit->ItemLinks()->FreeBarControl();
    ASSERT_EQ(editor->MenuWindow(), nullptr);

    // Here the editor's window is its caption alone, which the tests' screen draws 0 high: it
    // is given a height the pointer can rest on.
    editor->SetClientHeight(20);
    TRect frame;
    GetWindowRect(editor->Handle(), &frame);
    // The point lies 5 below the window's top, within the height just given. The check after it
    // proves that the drag will meet the editor and no other window.
    const TPoint onEditor{frame.Left + 10, frame.Top + 5};
    ASSERT_EQ(WindowFromPoint(onEditor), editor->Handle());

    TqxBarDragInfo drag(Manager);
    // The command comes from File while the editor shows Edit, so it is dragged in from another
    // sub item.
    drag.StartDrag(File->ItemLinks()->Links(0)->Item(), nullptr);
    drag.MouseMove(onEditor);
    drag.EndDrag();
    ASSERT_NE(editor->MenuWindow(), nullptr);
    EXPECT_TRUE(editor->MenuWindow()->Visible());
}

} // namespace
