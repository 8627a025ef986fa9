// Dragging links and groups with the mouse through the program's drag manager: where a link
// lands, when a drop is refused, Ctrl copies, and a drag resting on a closed group's caption
// opens it after 300 ms of the one clock.

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/gdiplus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"
#include "testing/support/pixel_matcher.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/texts/nav_bar_texts.h"

namespace {

using testing_support::RgbOf;

// Splits at each space, so a caption in the list must not hold one itself; a doubled space would
// give an extra empty name.
QStringList Names(const char *AText)
{
    return QString::fromLatin1(AText).split(QLatin1Char(' '));
}

// Sets up a shown bar of 150 by 400 in view 8 with two groups, five links in First and two in
// Second. The helpers turn a link or group into a point of the current layout, and the tests send
// mouse messages to those points. Dropping, refusing and cancelling are then read back from the
// drag manager, the bar and the order of the captions.
class NavBarDragDropTest : public navbar_test::NavBarFixture
{
protected:
    NavBarDragDropTest()
    {
        Bar->SetView(8);
        Bar->SetBounds(0, 0, 150, 400);
        First = AddGroupWithLinks(QStringLiteral("First"), {"L0", "L1", "L2", "L3", "L4"});
        Second = AddGroupWithLinks(QStringLiteral("Second"), {"M0", "M1"});
        Show();
        Layout();
    }
    // The drag manager is shared by the whole program. A test that stops at a failed ASSERT may
    // leave its drag running, and the cancel here keeps that drag from reaching into the next
    // test.
    ~NavBarDragDropTest() override { DragManager().CancelDrag(); }
    TRect LinkRect(TqxNavBarItemLink *ALink)
    {
        // Lays the bar out again first, so the rectangle belongs to the present order of links.
        // The link must be part of that layout: one in a closed group has no view info, and the
        // lookup gives null.
        return Layout()->GetLinkViewInfoByLink(ALink)->Bounds;
    }
    /// A point in the upper or lower half of a link.
    TPoint OnLink(TqxNavBarItemLink *ALink, bool ALowerHalf)
    {
        // Two pixels inside the edge. For a link from 30 to 48 the upper point is at 32 and the
        // lower one at 46, well to either side of the middle at 39.
        const TRect r = LinkRect(ALink);
        return {Center(r).X, ALowerHalf ? r.Bottom - 2 : r.Top + 2};
    }
    /// Where a press grabs a link: its caption.
    TPoint Grab(TqxNavBarItemLink *ALink)
    {
        return Center(Layout()->GetLinkViewInfoByLink(ALink)->CaptionBounds);
    }
    TPoint OnCaption(TqxNavBarGroup *AGroup)
    {
        // Asks for a fresh layout too, so a caption moved by an opened, closed or reordered group
        // is found where it is now.
        return Center(Layout()->GetGroupViewInfoByGroup(AGroup)->CaptionBounds);
    }
    /// Presses at AFrom and moves on to ATo, starting a drag there.
    void StartDrag(TPoint AFrom, TPoint ATo)
    {
        // The button is still down when this returns. The caller has to end the drag, with
        // WM_LBUTTONUP to drop or with CancelDrag to give it up.
        Mouse(WM_MOUSEMOVE, AFrom);
        Mouse(WM_LBUTTONDOWN, AFrom);
        Layout(); // the paint that follows a press
        Mouse(WM_MOUSEMOVE, ATo);
        Mouse(WM_MOUSEMOVE, ATo);
    }
    /// The captions of a group's links in order.
    static QStringList Captions(TqxNavBarGroup *AGroup)
    {
        QStringList result;
        for (Integer i = 0; i < AGroup->LinkCount(); ++i) {
            result << AGroup->Link(i)->Item()->Caption();
        }
        return result;
    }
    /// The drag manager's answer of the bar under the pointer.
    bool Accepted() { return DragManager().Cursor() != crNoDrop; }

    TqxNavBarGroup *First;
    TqxNavBarGroup *Second;
};

// A link dropped on either edge of its own place would leave the order as it is, and the bar
// refuses such a drop instead of carrying it out.
TEST_F(NavBarDragDropTest, LinkMovesWithinItsGroupButNotNextToItself)
{
    struct TCase
    {
        const char *Name;
        Integer From;
        Integer Onto;
        bool LowerHalf;
        bool Moves;
        QStringList After;
    };
    const QStringList unchanged = Names("L0 L1 L2 L3 L4");
    // The gap decides, not the link under the pointer. The lower half of link 1 and the upper half
    // of link 3 both border on the place link 2 already has, so both are refused. Below link 4, L2
    // leaves its place and the rest close up: L0 L1 L3 L4 L2.
    const TCase cases[] = {
        {"third below the fifth", 2, 4, true, true, Names("L0 L1 L3 L4 L2")},
        {"onto the lower half of the one before", 2, 1, true, false, unchanged},
        {"onto the upper half of the one after", 2, 3, false, false, unchanged},
        {"onto its own lower half", 2, 2, true, false, unchanged},
        {"last above the first", 4, 0, false, true, Names("L4 L0 L1 L2 L3")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Back to the start order.
        for (Integer i = 0; i < 5; ++i) {
            // Positions below i are already right, so the link looked for is at i or later. After
            // the first case, L0 L1 L3 L4 L2, the step for i = 2 finds L2 at 4 and moves it to 2,
            // which restores the whole order.
            for (Integer j = 0; j < First->LinkCount(); ++j) {
                if (First->Link(j)->Item()->Caption() == unchanged[i]) {
                    First->Link(j)->SetIndex(i);
                }
            }
        }
        TqxNavBarItemLink *link = First->Link(c.From);
        // Worked out before the press, while the layout is still the one the case describes.
        const TPoint target = OnLink(First->Link(c.Onto), c.LowerHalf);
        StartDrag(Grab(link), target);
        ASSERT_TRUE(Bar->IsDragging());
        EXPECT_EQ(Accepted(), c.Moves);
        Mouse(WM_LBUTTONUP, target);
        // A refused drop ends the drag just as an accepted one does: the bar is no longer dragging
        // and the drag object is gone.
        EXPECT_FALSE(Bar->IsDragging());
        EXPECT_EQ(NavBarDragObject(), nullptr);
        EXPECT_EQ(Captions(First), c.After);
    }
}

TEST_F(NavBarDragDropTest, LinkMovesIntoAnotherGroupAndCtrlCopiesIt)
{
    // Selects the link about to leave, so that the move has a selection to clear: afterwards the
    // index is -1 and does not slide on to L2, which takes over position 1.
    First->SetSelectedLinkIndex(1);
    TqxNavBarItem *item = First->Link(1)->Item();
    // The upper half of M1 means the gap before it, so L1 lands between M0 and M1.
    TPoint target = OnLink(Second->Link(1), false);
    StartDrag(Grab(First->Link(1)), target);
    EXPECT_EQ(DragManager().Cursor(), Bar->Cursors()->DragCursor());
    Mouse(WM_LBUTTONUP, target);
    EXPECT_EQ(Captions(First), Names("L0 L2 L3 L4"));
    EXPECT_EQ(First->SelectedLinkIndex(), -1);
    EXPECT_EQ(Captions(Second), Names("M0 L1 M1"));
    // The moved link still shows the very same item; no second item is made for it.
    EXPECT_EQ(Second->Link(1)->Item(), item);

    target = OnLink(Second->Link(0), false);
    StartDrag(Grab(First->Link(0)), target);
    // Ctrl held as the pointer moves on makes the drag a copy.
    SimulateMouse(Bar->WindowHandle(), WM_MOUSEMOVE, target, MK_CONTROL | MK_LBUTTON);
    // A copy leaves the source link in place, so First still has L0 at index 0 after the drop,
    // while Second gets a further L0 before M0.
    EXPECT_EQ(Bar->GetDraggedItem(), First->Link(0)->Item());
    EXPECT_EQ(DragManager().Cursor(), Bar->Cursors()->DragCopyCursor());
    EXPECT_EQ(DragManager().Cursor(), qxcrDragCopy);
    // The key state of a button-up message no longer holds the button being released, so
    // MK_LBUTTON is left out. MK_CONTROL stays, since the drop has to be a copy as well.
    SimulateMouse(Bar->WindowHandle(), WM_LBUTTONUP, target, MK_CONTROL);
    EXPECT_EQ(Captions(First), Names("L0 L2 L3 L4"));
    EXPECT_EQ(Captions(Second), Names("L0 M0 L1 M1"));
}

TEST_F(NavBarDragDropTest, GroupDropsOntoAnotherGroupsPlace)
{
    const TPoint target = OnCaption(First);
    StartDrag(OnCaption(Second), {target.X, target.Y + 1});
    EXPECT_EQ(Bar->GetDraggedGroup(), Second);
    EXPECT_TRUE(Accepted());
    // The target group's caption carries the drop mark's translucent highlight.
    const TRect caption = Layout()->GetGroupViewInfoByGroup(First)->CaptionBounds;
    const QImage marked = Paint();
    DragManager().CancelDrag();
    // Puts the pointer back on the same caption without a drag, so both pictures are taken with
    // the pointer there and differ by the drag.
    Mouse(WM_MOUSEMOVE, target);
    const QImage plain = Paint();
    const TPoint probe{caption.Left + 3, caption.Top + 3};
    EXPECT_NE(marked.pixel(probe.X, probe.Y), plain.pixel(probe.X, probe.Y));
    // The first drag was cancelled for the picture and moved nothing, so the drop needs a drag of
    // its own. Second then goes from place 1 to 0 and pushes First to 1.
    StartDrag(OnCaption(Second), {target.X, target.Y + 1});
    Mouse(WM_LBUTTONUP, target);
    EXPECT_EQ(Bar->Groups()->Items(0), Second);
    EXPECT_EQ(Bar->Groups()->Items(1), First);
}

TEST_F(NavBarDragDropTest, TheGroupDropMarkTakesItsStylesColoursButNotItsPicture)
{
    // The GDI+ switch is not part of the bar, so its former value is kept and put back at the end
    // for the tests that follow.
    const bool gdiPlus = GdiPlusAvailable();
    SetGdiPlusAvailable(true);
    Bar->OptionsStyle()->CustomStyles()->SetStyle(nbcsDropTargetGroup, AddPictureOnlyStyle(clLime));
    const TPoint target = OnCaption(First);
    StartDrag(OnCaption(Second), {target.X, target.Y + 1});
    ASSERT_EQ(Bar->GetDraggedGroup(), Second);
    const TRect caption = Layout()->GetGroupViewInfoByGroup(First)->CaptionBounds;
    const QImage marked = Paint();
    // The mask removes the alpha byte that QImage::pixel returns, leaving red, green and blue to
    // compare.
    EXPECT_NE(marked.pixel(caption.Left + 3, caption.Top + 3) & 0xFFFFFF, RgbOf(clLime));
    SetGdiPlusAvailable(gdiPlus);
}

TEST_F(NavBarDragDropTest, ADraggedLinkShowsWhereItWouldLandAndNowhereElse)
{
    // Fuchsia makes the drop mark easy to find: the search below goes by this colour alone.
    TqxNavBarStyleItem *style = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    style->Style()->SetBackColor(clFuchsia);
    Bar->OptionsStyle()->CustomStyles()->SetStyle(nbcsDropTargetLink, style);
    const Cardinal mark = RgbOf(clFuchsia);
    // The rows holding a pixel of the mark's colour.
    auto markedRows = [&](const QImage &AImage) {
        std::vector<Integer> rows;
        for (Integer y = 0; y < AImage.height(); ++y) {
            for (Integer x = 0; x < AImage.width(); ++x) {
                if ((AImage.pixel(x, y) & 0xFFFFFF) == mark) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    };
    // The dragged link is the one at index 2 in each case. The lower half of link 1 is the gap
    // right above it, so no mark appears there; in the last case the drag starts, but the missing
    // drop flag keeps the mark away.
    const struct
    {
        const char *Name;
        TqxNavBarDragDropFlags Flags;
        Integer Onto; // the link under the pointer's lower half
        bool Marked;
    } cases[] = {
        {"below another link", {fAllowDragLink, fAllowDropLink}, 4, true},
        {"next to itself", {fAllowDragLink, fAllowDropLink}, 1, false},
        {"links may not be dropped", {fAllowDragLink}, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Bar->OptionsBehavior()->Common()->DragDropFlags = c.Flags;
        const TPoint target = OnLink(First->Link(c.Onto), true);
        const Integer edge = LinkRect(First->Link(c.Onto)).Bottom;
        StartDrag(Grab(First->Link(2)), target);
        ASSERT_TRUE(Bar->IsDragging());
        const std::vector<Integer> rows = markedRows(Paint());
        EXPECT_EQ(!rows.empty(), c.Marked);
        // The mark stands on the edge below the link the pointer is over, and only there.
        for (const Integer y : rows) {
            // Leaves room for the thickness of the mark: with the edge at 100, rows 96 to 104
            // pass. In the cases without a mark the list is empty and nothing is compared.
            EXPECT_LE(std::abs(y - edge), 4) << y;
        }
        // Cancelled, not dropped, so the links keep their order and the indices of the next case
        // still mean the same links.
        DragManager().CancelDrag();
    }
}

TEST_F(NavBarDragDropTest, RestingOnAClosedGroupsCaptionOpensItAfter300Ms)
{
    // Made before the drag starts, so the waiting time is counted on this clock and moves on only
    // through Advance.
    testing_support::TFakeClock clock;
    TqxNavBarGroup *third = AddGroupWithLinks(QStringLiteral("Third"), {"N0"});
    Second->SetExpanded(false);
    third->SetExpanded(false);
    StartDrag(Grab(First->Link(0)), OnCaption(Second));
    clock.Advance(200);
    // Moving to another caption restarts the wait for that one.
    Mouse(WM_MOUSEMOVE, OnCaption(third));
    // 400 ms have passed since the drag began, but each caption has had just 200 of them, so
    // neither group opens. The next 100 bring the third group to 300.
    clock.Advance(200);
    EXPECT_FALSE(Second->Expanded());
    EXPECT_FALSE(third->Expanded());
    clock.Advance(100);
    EXPECT_TRUE(third->Expanded());
    EXPECT_FALSE(Second->Expanded());
    // Ends the drag while the local clock still exists; the fixture's own cancel comes only after
    // the clock is gone.
    Mouse(WM_LBUTTONUP, OnCaption(third));
}

TEST_F(NavBarDragDropTest, ADragRestingOnAScrollButtonScrollsTheGroupUntilItMovesOff)
{
    testing_support::TFakeClock clock;
    // A short bar of a view with scroll buttons, its open group longer than the room.
    Bar->SetView(0);
    Bar->SetBounds(0, 0, 150, 120);
    // Adds L5 to L14 to the five links of the fixture, 15 in all, far more than a bar 120 high can
    // show.
    for (int i = 5; i < 15; ++i) {
        First->CreateLink(AddItem(QStringLiteral("L%1").arg(i)));
    }
    Bar->SetActiveGroup(First);
    const TRect down = Layout()->ScrollDownBounds;
    ASSERT_FALSE(down.IsEmpty());
    StartDrag(Grab(First->Link(0)), Center(down));
    ASSERT_TRUE(Bar->IsDragging());
    EXPECT_EQ(First->TopVisibleLinkIndex(), 0);
    clock.Advance(600);
    // How far it gets in 600 ms is left open; the value is kept to compare with after the pointer
    // has left the button.
    const Integer scrolled = First->TopVisibleLinkIndex();
    EXPECT_GT(scrolled, 0);
    EXPECT_TRUE(Accepted());

    // The first visible link is certain to be laid out, which Grab needs. The same 600 ms that
    // scrolled the group before must now change nothing.
    Mouse(WM_MOUSEMOVE, Grab(First->Link(scrolled)));
    clock.Advance(600);
    EXPECT_EQ(First->TopVisibleLinkIndex(), scrolled);
}

TEST_F(NavBarDragDropTest, ABarWithoutFlagsNeitherStartsNorAcceptsDrags)
{
    Bar->OptionsBehavior()->Common()->DragDropFlags = {};
    StartDrag(Grab(First->Link(0)), OnLink(First->Link(3), true));
    EXPECT_FALSE(Bar->IsDragging());
    Mouse(WM_LBUTTONUP, OnLink(First->Link(3), true));

    // A drag from another bar over this one is refused.
    auto *source = new TqxNavBar(Form.get());
    source->SetParent(Form.get());
    source->SetBounds(0, 0, 10, 10);
    DragManager().CancelDrag();
    // Starts as true, so that a false afterwards can only come from DragOver itself.
    bool accept = true;
    TqxNavBarDragObject *none = NavBarDragObject();
    EXPECT_EQ(none, nullptr);
    Bar->DragOver(source, 20, 20, dsDragMove, accept);
    EXPECT_FALSE(accept);
}

// The drop flags of the bar decide what it takes, apart from what may be dragged out of it.
TEST_F(NavBarDragDropTest, OnlyTheDropFlagsLetLinksAndGroupsLand)
{
    struct TCase
    {
        const char *Name;
        TqxNavBarDragDropFlags Flags;
        bool LinkLands;
        bool GroupLands;
    };
    // Each case allows both kinds of drag, so the drags do start and only the landing depends on
    // the flags.
    const TCase cases[] = {
        {"drag only", {fAllowDragLink, fAllowDragGroup}, false, false},
        {"links dropped", {fAllowDragLink, fAllowDropLink, fAllowDragGroup}, true, false},
        {"groups dropped", {fAllowDragLink, fAllowDragGroup, fAllowDropGroup}, false, true},
        {"all", {fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup}, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Bar->OptionsBehavior()->Common()->DragDropFlags = c.Flags;
        // The order is not put back between the cases, so the result is compared with the order
        // just before. After the second case First reads L0 L1 L3 L4 L2, and in the last one it is
        // L3 that moves.
        const QStringList before = Captions(First);
        TPoint target = OnLink(First->Link(4), true);
        StartDrag(Grab(First->Link(2)), target);
        ASSERT_TRUE(Bar->IsDragging());
        EXPECT_EQ(Accepted(), c.LinkLands);
        Mouse(WM_LBUTTONUP, target);
        EXPECT_EQ(Captions(First) != before, c.LinkLands);

        // Read anew from the collection, because a drop that lands swaps the two groups for the
        // cases after it.
        TqxNavBarGroup *top = Bar->Groups()->Items(0);
        TqxNavBarGroup *bottom = Bar->Groups()->Items(1);
        target = OnCaption(top);
        StartDrag(OnCaption(bottom), {target.X, target.Y + 1});
        ASSERT_EQ(Bar->GetDraggedGroup(), bottom);
        EXPECT_EQ(Accepted(), c.GroupLands);
        Mouse(WM_LBUTTONUP, target);
        EXPECT_EQ(Bar->Groups()->Items(0) == bottom, c.GroupLands);
    }
}

TEST_F(NavBarDragDropTest, NoHintWhileADragRuns)
{
    Bar->OptionsBehavior()->Common()->ShowLinksHint = true;
    First->Link(2)->Item()->SetHint(QStringLiteral("Third"));
    StartDrag(Grab(First->Link(0)), OnLink(First->Link(2), false));
    THintInfo info;
    info.HintControl = Bar;
    info.CursorPos = Grab(First->Link(2));
    // A result of 1 tells the framework not to show the hint, 0 lets it appear.
    EXPECT_EQ(Bar->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 1);
    // L0 lands between L1 and L2, giving L1 L0 L2. L2 keeps its third place, so the stored cursor
    // position is still on the link with the hint.
    Mouse(WM_LBUTTONUP, OnLink(First->Link(2), false));
    EXPECT_EQ(Bar->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
}

} // namespace
