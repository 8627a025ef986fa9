// Dragging links while the bars are customized: moving to another bar, copying with Ctrl,
// removing by dropping off the bars, nudging a link to gain or lose its separator, and the
// drops that change nothing.

#include "dock_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/geometry.h"

#include <string>
#include <vector>

using namespace dock_test;

namespace {

// Each test starts with two visible toolbars on a 400 by 300 form and the manager already
// customizing. DragTo runs a complete drag by calling TqxBarDragInfo directly, with no message
// loop, and leaves what it saw in Cursor and MarkShown. The next DragTo overwrites both, so they
// are checked right after the call they belong to.
class ItemDragTest : public DockFixture
{
protected:
    ItemDragTest()
    {
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        // One link is made for each size in the list; the expected strings below show them
        // captioned A0, A1, A2 on the first bar and B0, B1 on the second.
        A = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}, {23, 22}});
        B = AddToolbar(QStringLiteral("B"), 1, {{23, 22}, {23, 22}});
        A->SetVisible(true);
        B->SetVisible(true);
        // Customizing has to be on before any drag, since DragTo expects an active customization
        // form.
        Manager->SetIsCustomizing(true);
    }
    // The body of a derived destructor runs before the base's, so Manager can still be used here
    // and customizing ends before the fixture is torn down.
    ~ItemDragTest() override { Manager->SetIsCustomizing(false); }

    // Joins the captions in link order with commas and puts '|' before a link that is stored as
    // beginning a group, so "B0,|A0,B1" means a separator in front of A0. It walks all links up to
    // Count, hidden ones included, and an empty bar gives an empty string.
    static std::string Names(TqxBar *ABar)
    {
        std::string result;
        TqxBarItemLinks *links = ABar->ItemLinks();
        for (Integer i = 0; i < links->Count(); ++i) {
            result += (i > 0 ? "," : "");
            result += links->Links(i)->StoredBeginGroup() ? "|" : "";
            result += links->Links(i)->Item()->Caption().toStdString();
        }
        return result;
    }

    /// A point of a link on the screen: its rectangle's centre moved by (DX, DY).
    static TPoint At(TqxBarItemLink *ALink, Integer DX = 0, Integer DY = 0)
    {
        // With a rectangle from 0 to 23 the centre is 11, so a DX of -5 gives 6 in the first half
        // and 5 gives 16 in the second. The rectangle is in the coordinates of the bar's window,
        // hence the conversion through the link's own BarControl, which must exist.
        const TRect r = ALink->ItemRect();
        return ALink->BarControl()->ClientToScreen(
            TPoint{(r.Left + r.Right) / 2 + DX, (r.Top + r.Bottom) / 2 + DY});
    }

    // Looks the link up by its present position, so the same call can return another link after a
    // drop. The tests use that both to take the next link and to find the one just dropped.
    static TqxBarItemLink *Link(TqxBar *ABar, Integer AIndex)
    {
        return ABar->ItemLinks()->Links(AIndex);
    }

    /// Presses on a link, moves to a screen point and drops; returns the state before the drop.
    TqxBarDragState DragTo(TqxBarItemLink *ALink, const TPoint &ATo, bool ACtrl = false)
    {
        // The start point is worked out and the cursor put there before StartDrag, so the drag
        // begins with the mouse on the link.
        const TPoint from = At(ALink);
        SetCursorPos(from.X, from.Y);
        TqxBarDragInfo drag(Manager);
        drag.StartDrag(ALink->Item(), ALink);
        // While customizing the open Customize dialog holds the mouse.
        EXPECT_NE(GetActiveCustomizationForm(), nullptr);
        EXPECT_EQ(GetCapture(), Manager->GetDialogParentWindow());
        // The drag is told the point directly; the system cursor then goes to the same point, so
        // both agree when Ctrl and the drop follow.
        drag.MouseMove(ATo);
        SetCursorPos(ATo.X, ATo.Y);
        if (ACtrl) {
            drag.SetCtrlDown(true);
        }
        // State, cursor and mark are read while the drag is still on, because Drop and EndDrag
        // finish it.
        const TqxBarDragState state = drag.State();
        Cursor = drag.Cursor();
        MarkShown = drag.MarkVisible();
        // Drop carries out the state reached so far, and EndDrag then lets go of the mouse, which
        // the capture check after it confirms.
        drag.Drop();
        drag.EndDrag();
        EXPECT_EQ(GetCapture(), nullptr);
        return state;
    }

    TqxBar *A = nullptr;
    TqxBar *B = nullptr;
    // The cursor and the insertion mark as DragTo found them just before its last drop.
    TCursor Cursor = crDefault;
    bool MarkShown = false;
};

TEST_F(ItemDragTest, ALinkMovesToAnotherBarInFrontOfTheLinkWhoseFirstHalfTakesIt)
{
    // The target points are computed from link rectangles, so the test stops here if the bars have
    // not been laid out.
    ASSERT_NE(A->Control(), nullptr);
    ASSERT_FALSE(Link(B, 1)->ItemRect().IsEmpty());
    // Five pixels left of B1's centre is still its first half, so A0 goes in at index 1 and
    // "B0,B1" becomes "B0,A0,B1".
    EXPECT_EQ(DragTo(Link(A, 0), At(Link(B, 1), -5)), bdsMove);
    EXPECT_EQ(Cursor, crBarDrag);
    EXPECT_TRUE(MarkShown);
    EXPECT_EQ(Names(A), "A1,A2");
    EXPECT_EQ(Names(B), "B0,A0,B1");
    // Index 1 now holds the dropped link, so this checks that the newcomer is selected and not B1,
    // which stood there before.
    EXPECT_EQ(BarDesignController()->LastSelected(), Link(B, 1));
    // The second half of the last link puts it at the end.
    EXPECT_EQ(DragTo(Link(A, 0), At(Link(B, 2), 5)), bdsMove);
    // A0 has left its bar, so the second drag of index 0 took A1.
    EXPECT_EQ(Names(B), "B0,A0,B1,A1");
}

TEST_F(ItemDragTest, TheEmptyEndOfAToolbarRowTakesTheLinkAfterTheRowsLast)
{
    // The toolbar now spans its row, which leaves empty space to the right of A2 for the drop.
    A->SetWholeRow(true);
    // The drop point lies 40 pixels right of A2's centre. That is past its right edge but nearer
    // than Right + 40, so this check guarantees the point is still inside the toolbar's window.
    ASSERT_GT(A->Control()->ClientWidth(), Link(A, 2)->ItemRect().Right + 40);
    EXPECT_EQ(DragTo(Link(B, 0), At(Link(A, 2), 40)), bdsMove);
    EXPECT_EQ(Names(A), "A0,A1,A2,B0");
}

TEST_F(ItemDragTest, AToolbarWithoutLinksTakesADroppedLinkAsItsFirst)
{
    // A toolbar just made in the Customize dialog: nothing shows on it yet.
    TqxBar *empty = AddToolbar(QStringLiteral("E"), 2, {});
    empty->SetVisible(true);
    struct TCase
    {
        const char *What;
        bool Ctrl;
        TqxBarDragState State;
        const char *Source;
    };
    // A move takes A1 away from its bar, while a copy leaves all three links there; the target
    // shows "A1" in both cases.
    const TCase cases[] = {
        {"moved", false, bdsMove, "A0,A2"},
        {"copied with Ctrl", true, bdsCopy, "A0,A1,A2"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // The window is fetched again for each case instead of being kept across the changes to
        // the bar's links.
        TqxBarControl *window = empty->Control();
        ASSERT_NE(window, nullptr);
        // The second case depends on the clean-up at the end of the first: the bar has to be empty
        // again.
        ASSERT_EQ(empty->ItemLinks()->GetShownCount(), 0);
        const TRect client = window->ClientRect();
        ASSERT_FALSE(client.IsEmpty());
        // There is no link rectangle to aim at, so the drop goes to the middle of the client area.
        const TPoint inside = window->ClientToScreen(TPoint{client.Right / 2, client.Bottom / 2});
        EXPECT_EQ(DragTo(Link(A, 1), inside, c.Ctrl), c.State);
        EXPECT_TRUE(MarkShown);
        EXPECT_EQ(Names(empty), "A1");
        EXPECT_EQ(Names(A), c.Source);
        // Back as it was for the next case.
        TqxBarItem *dropped = Link(empty, 0)->Item();
        // The item was fetched first because this link is the way to reach it; freeing the link
        // does not free the item, which goes back on its bar below.
        Link(empty, 0)->Free();
        if (!c.Ctrl) {
            // AddItem appends, giving "A0,A2,A1", and SetIndex(1) restores "A0,A1,A2". After a
            // copy the source bar was never changed, so nothing is put back.
            A->ItemLinks()->AddItem(dropped)->SetIndex(1);
        }
    }
}

TEST_F(ItemDragTest, CtrlCopiesAndTheDraggedLinkStays)
{
    // The first half of B0 means index 0, so the copy becomes the first link of the bar.
    EXPECT_EQ(DragTo(Link(A, 1), At(Link(B, 0), -5), true), bdsCopy);
    EXPECT_EQ(Cursor, crBarDragCopy);
    EXPECT_EQ(Names(A), "A0,A1,A2");
    EXPECT_EQ(Names(B), "A1,B0,B1");
}

TEST_F(ItemDragTest, DroppedOffTheBarsALinkGoesAndItsSeparatorPassesOn)
{
    Link(A, 1)->SetBeginGroup(true);
    // A point 20 pixels in from the lower right corner of the client area, away from the toolbars.
    const TPoint away = Form->ClientToScreen(TPoint{380, 280});
    EXPECT_EQ(DragTo(Link(A, 1), away), bdsNoDrop);
    EXPECT_EQ(Cursor, crBarDragNoDrop);
    EXPECT_FALSE(MarkShown);
    // "A0,|A1,A2" loses A1, and its mark passes to A2, the next link.
    EXPECT_EQ(Names(A), "A0,|A2");
}

TEST_F(ItemDragTest, ALinkDroppedOffLeavesTheGroupMarksWhereTheyWereSeen)
{
    // The items are kept apart from their links, because each case clears the bar and makes new
    // links to the same three items.
    std::vector<TqxBarItem *> items;
    for (Integer i = 0; i < 3; ++i) {
        items.push_back(Link(A, i)->Item());
    }
    struct TCase
    {
        const char *Name;
        const char *Marks; // a '|' at the links (A0, A1, A2) that begin a group
        Integer Hidden;    // a link that is not shown, or -1
        Integer Dragged;
        std::string Expected;
    };
    // A mark shows only between two shown links. Without A0, "A0,|A1,A2" has A1 in front, so its
    // mark goes. "|A0,A1,A2" does not hand A0's mark on to A1. With A2 hidden, the mark of A1 is
    // not passed to it, so it cannot turn up later.
    const TCase cases[] = {
        {"the first link, the next one a group's start", " | ", -1, 0, "A1,A2"},
        {"the first link with a mark of its own", "|  ", -1, 0, "A1,A2"},
        {"the last shown link, a hidden one after it", " | ", 2, 1, "A0,A2"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        A->ItemLinks()->Clear();
        for (Integer i = 0; i < 3; ++i) {
            TqxBarItemLink *link = A->ItemLinks()->AddItem(items[size_t(i)]);
            link->SetBeginGroup(c.Marks[i] == '|');
            link->SetVisible(i != c.Hidden);
        }
        EXPECT_EQ(DragTo(Link(A, c.Dragged), Form->ClientToScreen(TPoint{380, 280})), bdsNoDrop);
        EXPECT_EQ(Names(A), c.Expected);
    }
}

TEST_F(ItemDragTest, DropsThatChangeNothingOnlyNudgeTheSeparator)
{
    struct Case
    {
        const char *Name;
        Integer Target;
        Integer DX;
        std::string Expected;
    };
    // A1 is the dragged link. Three pixels are too few to count as a nudge, four to the right give
    // it a separator. The second half of A0 and the first half of A2 both name the place A1
    // already has, so the order stays; only the move towards A2 adds the separator.
    const Case cases[] = {
        {"onto itself, 3 pixels on", 1, 3, "A0,A1,A2"},
        {"onto itself, 4 pixels on", 1, 4, "A0,|A1,A2"},
        {"the second half of the link before", 0, 5, "A0,A1,A2"},
        {"the first half of the link after", 2, -5, "A0,|A1,A2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // An earlier case may have left a separator on A1, so each one starts without it.
        Link(A, 1)->SetBeginGroup(false);
        EXPECT_EQ(DragTo(Link(A, 1), At(Link(A, c.Target), c.DX)), bdsInPlace);
        EXPECT_EQ(Cursor, crBarDrag);
        // An in-place drop has the normal drag cursor but no insertion mark, as no link would be
        // inserted.
        EXPECT_FALSE(MarkShown);
        EXPECT_EQ(Names(A), c.Expected);
    }
    // Nudged backwards, a link with a separator loses it.
    Link(A, 1)->SetBeginGroup(true);
    EXPECT_EQ(DragTo(Link(A, 1), At(Link(A, 1), -4)), bdsInPlace);
    EXPECT_EQ(Names(A), "A0,A1,A2");
}

TEST_F(ItemDragTest, TheSeparatorFollowsTheDropPoint)
{
    Link(B, 1)->SetBeginGroup(true);
    // The space in front of B1 that its separator takes up; the drop points below are measured
    // within it.
    const Integer gap = A->Control()->GetBeginGroupSize();
    const TRect b1 = Link(B, 1)->ItemRect();
    // AInset counts from the left edge of the separator's space, so gap - 1 is the last pixel
    // before B1.
    const auto onGap = [&](Integer AInset) {
        return B->Control()->ClientToScreen(
            TPoint{b1.Left - gap + AInset, (b1.Top + b1.Bottom) / 2});
    };
    // The separator's second half: the new link starts the group.
    EXPECT_EQ(DragTo(Link(A, 0), onGap(gap - 1)), bdsMove);
    // A0 takes the mark over from B1, which is now the second link of that group.
    EXPECT_EQ(Names(B), "B0,|A0,B1");
    // Its first half: the new link ends the previous group.
    Link(B, 1)->SetBeginGroup(true);
    // Index 1 now holds A0, so the second drop aims at the separator in front of that link.
    const TRect a0 = Link(B, 1)->ItemRect();
    EXPECT_EQ(DragTo(Link(A, 0),
                     B->Control()->ClientToScreen(TPoint{a0.Left - gap, (a0.Top + a0.Bottom) / 2})),
              bdsMove);
    // A1 comes in unmarked before the separator, and A0 still begins its group.
    EXPECT_EQ(Names(B), "B0,A1,|A0,B1");
}

TEST_F(ItemDragTest, TheDroppedLinkIsSelectedOnItsNewBar)
{
    EXPECT_EQ(DragTo(Link(A, 2), At(Link(B, 1), -5)), bdsMove);
    ASSERT_EQ(Names(B), "B0,A2,B1");
    TqxBarItemLink *added = Link(B, 1);
    // The selection is checked in two places: on the link for the designer, and as the selected
    // control of the new bar's window.
    EXPECT_TRUE(added->IsSelectedInDesign());
    ASSERT_NE(added->Control(), nullptr);
    EXPECT_EQ(B->Control()->GetSelectedControl(), added->Control());
}

TEST_F(ItemDragTest, ANudgedLinkIsSelectedInItsWindow)
{
    // The first nudge is long enough to set the separator and the second is too short to change
    // anything, yet both must select the link.
    for (Integer dx : {4, 1}) {
        SCOPED_TRACE(dx);
        EXPECT_EQ(DragTo(Link(A, 1), At(Link(A, 1), dx)), bdsInPlace);
        ASSERT_NE(Link(A, 1)->Control(), nullptr);
        EXPECT_EQ(A->Control()->GetSelectedControl(), Link(A, 1)->Control());
        EXPECT_TRUE(Link(A, 1)->IsSelectedInDesign());
        // Cleared so that the second pass cannot succeed on the selection left by the first.
        A->Control()->SetSelectedControl(nullptr);
    }
}

TEST_F(ItemDragTest, TheEndOfADragGivesTheScreenBackTheCursorItHadBefore)
{
    // This cursor is neither the default nor a drag cursor, so going back to the default would not
    // pass for restoring it.
    Screen->SetCursor(crAppStart);
    DragTo(Link(A, 2), At(Link(B, 1), -5));
    EXPECT_EQ(Cursor, crBarDrag) << "during the drag";
    EXPECT_EQ(Screen->Cursor(), crAppStart);
    // Screen is shared by the whole program, so the cursor is reset for the tests that follow.
    Screen->SetCursor(crDefault);
}

TEST_F(ItemDragTest, TheEndOfADragDrawsTheDraggedLinksControlAgain)
{
    TqxBarItemLink *link = Link(A, 1);
    const TPoint from = At(link);
    SetCursorPos(from.X, from.Y);
    TqxBarDragInfo drag(Manager);
    drag.StartDrag(link->Item(), link);
    HWND window = A->Control()->Handle();
    // Paints whatever is still waiting, so that an update area found later can only come from
    // EndDrag. The assertion below makes sure that none is left.
    UpdateWindow(window);
    TRect pending;
    ASSERT_FALSE(GetUpdateRect(window, &pending, false));
    drag.EndDrag();
    ASSERT_TRUE(GetUpdateRect(window, &pending, false));
    // Both rectangles are in the client coordinates of the bar's window. The pending area has to
    // cover the dragged link but not A0, so redrawing the whole bar would fail the test.
    EXPECT_TRUE(RectContainsRect(pending, link->ItemRect()));
    EXPECT_FALSE(RectContainsRect(pending, Link(A, 0)->ItemRect()));
}

TEST_F(ItemDragTest, TheDragLoopFollowsTheMouseUntilTheReleaseAndEscapeDropsNothing)
{
    // A message number from the application's own range, used only to start the script from inside
    // the drag loop.
    constexpr UINT runScript = WM_APP + 9;
    std::function<void()> script;
    const TWndMethod saved = Form->WindowProc();
    // The form's handler is wrapped: the private message runs the script, and the others go on to
    // the saved handler.
    Form->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == runScript) {
            script();
            return;
        }
        saved(Message);
    });
    HWND form = Form->Handle();
    // DragBarItem runs its own message loop and returns once the drag is over, so no input can be
    // made after calling it. A message posted beforehand reaches the form inside that loop and
    // starts the script there.
    const auto drag = [&](TqxBarItemLink *ALink, std::function<void()> AScript) {
        const TPoint from = At(ALink);
        SetCursorPos(from.X, from.Y);
        // The input comes once the loop runs, made after the drag began.
        script = std::move(AScript);
        PostMessage(form, runScript, 0, 0);
        DragBarItem(Manager, ALink->Item(), ALink);
        EXPECT_EQ(GetCapture(), nullptr);
    };

    // Worked out once, in the form's client coordinates, before the first drop moves the links.
    // The cancelled drag uses the same point again.
    const TPoint target = Form->ScreenToClient(At(Link(B, 1), -5));
    drag(Link(A, 2), [&] {
        // Posted input waits in the queue, so the loop takes the move before the release.
        SimulateMouse(form, WM_MOUSEMOVE, target, 0, TInputDelivery::Post);
        SimulateMouse(form, WM_LBUTTONUP, target, 0, TInputDelivery::Post);
    });
    EXPECT_EQ(Names(A), "A0,A1");
    EXPECT_EQ(Names(B), "B0,A2,B1");

    // The mouse is over a place that would accept the link when Escape comes, so the unchanged
    // names show that the key cancelled the drop.
    drag(Link(A, 0), [&] {
        SimulateMouse(form, WM_MOUSEMOVE, target, 0, TInputDelivery::Post);
        SimulateKey(form, VK_ESCAPE, true, TInputDelivery::Post);
        SimulateKey(form, VK_ESCAPE, false, TInputDelivery::Post);
    });
    // Handles what the loop left in the queue before the bars are checked, so a late drop would
    // show.
    Application->ProcessMessages();
    EXPECT_EQ(Names(A), "A0,A1");
    EXPECT_EQ(Names(B), "B0,A2,B1");
    EXPECT_FALSE(BarDesignController()->Dragging);
    // The replacement handler refers to locals of this test, so the saved one must be back before
    // they go.
    Form->SetWindowProc(saved);
}

} // namespace
