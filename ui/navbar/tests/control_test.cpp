/*
 * Drives the whole bar control and checks what comes back: properties, the order of its events,
 * the painted image and the cursor. Plain tests change properties directly, while the click and
 * scroll fixtures send mouse messages to points computed from the current layout. The click
 * fixture's handlers append to one shared list of strings, which the tests compare with the
 * expected sequence. Small view and painter subclasses count layouts, draws and refreshes, and a
 * fake clock stands in for time where a held button repeats.
 */
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/nav_pane_view_info.h"
#include "ui/navbar/views/view_registry.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using navbar_test::NavBarFixture;

class NavBarControl : public NavBarFixture
{};

TEST_F(NavBarControl, ActiveGroupIndexFollowsTheVisibleGroups)
{
    // With no groups at all the index is -1. Later the hidden group at 0 is passed over, which
    // makes 1 the active index.
    EXPECT_EQ(Bar->GetActiveGroupIndex(), -1);
    AddGroup(QStringLiteral("Hidden"))->SetVisible(false);
    AddGroup(QStringLiteral("Shown"));
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 1);

    Integer events = 0;
    Bar->OnActiveGroupChanging = [&](TObject *, TqxNavBarGroup *, bool &) { ++events; };
    Bar->OnActiveGroupChanged = [&](TObject *) { ++events; };
    // Two groups exist, so 5 is out of range: the call changes nothing and neither event fires.
    // The handlers are attached after the groups are added, so only this call could be counted.
    Bar->SetActiveGroupIndex(5);
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 1);
    EXPECT_EQ(events, 0);
}

TEST_F(NavBarControl, AnIndexSetWhileLoadingTakesEffectWithoutEvents)
{
    AddGroup(QStringLiteral("A"));
    AddGroup(QStringLiteral("B"));
    Integer events = 0;
    Bar->OnActiveGroupChanging = [&](TObject *, TqxNavBarGroup *, bool &) { ++events; };
    Bar->BeginLoad();
    Bar->SetActiveGroupIndex(1);
    Bar->EndLoad();
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 1);
    EXPECT_EQ(events, 0);
}

TEST_F(NavBarControl, AVetoedChangeKeepsTheGroupAndThePicture)
{
    TqxNavBarGroup *a = AddGroup(QStringLiteral("A"));
    TqxNavBarGroup *b = AddGroup(QStringLiteral("B"));
    Bar->SetActiveGroup(a);
    // Painting first clears any pending redraw, so NeedRedraw at the end can only speak for the
    // refused change.
    Paint();
    // Allow is passed by reference; setting it to false refuses the change before the active group
    // moves.
    Bar->OnActiveGroupChanging = [](TObject *, TqxNavBarGroup *, bool &Allow) { Allow = false; };
    Bar->SetActiveGroup(b);
    EXPECT_EQ(Bar->GetActiveGroup(), a);
    EXPECT_FALSE(Bar->Painter()->NeedRedraw());
}

/// A view that counts its layout passes.
class TCountingViewInfo : public TqxNavBarBaseViewInfo
{
public:
    using TqxNavBarBaseViewInfo::TqxNavBarBaseViewInfo;
    // Counts the call and then hands over to the base class, so the layout itself is the normal
    // one.
    void CalculateGroupBounds(Integer X, Integer Y) override
    {
        ++Passes;
        TqxNavBarBaseViewInfo::CalculateGroupBounds(X, Y);
    }
    Integer Passes = 0;
};

// Counts draws and supplies the counting view info through CreateViewInfo, so installing this one
// painter puts both counters in place.
class TCountingPainter : public TqxNavBarBasePainter
{
    FW_CLASS(TCountingPainter, TqxNavBarBasePainter)

public:
    using TqxNavBarBasePainter::TqxNavBarBasePainter;
    std::unique_ptr<TqxNavBarViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TCountingViewInfo>(this);
    }
    void DrawNavBarControl() override
    {
        ++Draws;
        TqxNavBarBasePainter::DrawNavBarControl();
    }
    Integer Draws = 0;
};

TEST_F(NavBarControl, ChangesInsideAnUpdateCostOneLayoutAndOneDraw)
{
    AddGroupWithLinks(QStringLiteral("G"), {"a"});
    // The bar takes ownership through the unique_ptr, which is why the painter is fetched back
    // from the bar with a cast.
    Bar->SetViewStyle(std::make_unique<TCountingPainter>(Bar));
    auto *painter = static_cast<TCountingPainter *>(Bar->Painter());
    Paint();
    const QImage before = Paint();
    auto *info = static_cast<TCountingViewInfo *>(Bar->ViewInfo());
    // The paints above already did a layout and a draw, so both counters restart here and see only
    // the update that follows.
    info->Passes = 0;
    painter->Draws = 0;

    Bar->BeginUpdate();
    for (int i = 0; i < 10; ++i) {
        Bar->Items()->Items(0)->SetCaption(QStringLiteral("Caption %1").arg(i));
    }
    EXPECT_EQ(Paint(), before); // the old picture while locked
    Bar->EndUpdate();
    Paint();
    // One layout covers all ten caption changes. The count also includes the paint made while the
    // bar was locked, so a draw there would have made Draws 2.
    EXPECT_EQ(info->Passes, 1);
    EXPECT_EQ(painter->Draws, 1);
}

TEST_F(NavBarControl, TheNavigationPaneLimitGrowsAndShrinksOverTheVisibleGroups)
{
    for (const char *caption : {"A", "B", "C"}) {
        AddGroup(QString::fromUtf8(caption));
    }
    EXPECT_EQ(Bar->GetNavigationPaneOverflowGroupCount(), 0);
    Bar->DecNavigationPaneVisibleGroups(); // no limit yet: all but one
    EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), 2);
    // Three visible groups less a limit of 2 leave 3 - 2 = 1 group in the overflow.
    EXPECT_EQ(Bar->GetNavigationPaneOverflowGroupCount(), 1);
    EXPECT_TRUE(Bar->CanIncNavigationPaneVisibleGroups());
    Bar->IncNavigationPaneVisibleGroups(); // back to every group: no limit
    EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), -1);
    EXPECT_FALSE(Bar->CanIncNavigationPaneVisibleGroups());
    // Zero is the lowest limit: every group is then in the overflow and there is none left to take
    // away.
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    EXPECT_FALSE(Bar->CanDecNavigationPaneVisibleGroups());
}

TEST_F(NavBarControl, ASingleBorderIsASunkenEdgeAroundTheClientArea)
{
    Show();
    const Integer width = Bar->ClientRect().Width();
    Bar->SetBorderStyle(bsSingle);
    // The sunken edge takes two pixels on each side, so the client area is 2 + 2 = 4 pixels
    // narrower.
    EXPECT_EQ(Bar->ClientRect().Width(), width - 4);
    AddGroup(QStringLiteral("A"));
    // Caption bounds are in client coordinates, so a caption reaching the right edge ends at the
    // reduced client width.
    EXPECT_EQ(Layout()->GetGroupViewInfo(0)->CaptionBounds.Right, width - 4);
}

TEST_F(NavBarControl, TheBufferOnlyGrows)
{
    Paint();
    // This is the buffer's width, which need not equal the bar's; the later sizes are measured
    // against it.
    const Integer width = Bar->Buffer()->Width();
    Bar->SetBounds(0, 0, 100, 200);
    Paint();
    EXPECT_EQ(Bar->Buffer()->Width(), width);
    Bar->SetBounds(0, 0, width + 20, 200);
    Paint();
    // The bar is now 20 pixels wider than the buffer was, and the buffer grows by 30: the new bar
    // width plus 10 to spare.
    EXPECT_EQ(Bar->Buffer()->Width(), width + 30);
}

// Sets up two groups, the first of them open, and records presses and clicks as strings in the
// order they arrive. A link click carries the raw caption, including any ampersand.
class NavBarClicks : public NavBarFixture
{
protected:
    NavBarClicks()
    {
        Group = AddGroupWithLinks(QStringLiteral("&Edit"), {"Cut", "Copy", "Paste"});
        Other = AddGroupWithLinks(QStringLiteral("&Tools"), {"Options"});
        Bar->OnLinkClick = [this](TObject *, TqxNavBarItemLink *ALink) {
            Events.push_back("link " + ALink->Item()->Caption().toStdString());
        };
        Bar->OnLinkPress = [this](TObject *, TqxNavBarItemLink *) { Events.push_back("press"); };
        Show();
    }
    // Reads the layout anew on each call, so the point follows changes of view, caption or scroll
    // position. It covers only the links of the first group.
    TPoint LinkPoint(Integer Index)
    {
        return Center(Layout()->GetGroupViewInfo(0)->GetLink(Index)->CaptionBounds);
    }

    TqxNavBarGroup *Group;
    TqxNavBarGroup *Other;
    // Shared by all handlers of a test; tests that run several rounds clear it before each one.
    std::vector<std::string> Events;
};

TEST_F(NavBarClicks, AClickNeedsPressAndReleaseOnTheSameLink)
{
    Click(LinkPoint(1));
    EXPECT_EQ(Events, (std::vector<std::string>{"press", "link Copy"}));
    Events.clear();

    // Pressed on the first link and released on the third: the press is reported, but neither link
    // gets a click.
    Mouse(WM_MOUSEMOVE, LinkPoint(0));
    Mouse(WM_LBUTTONDOWN, LinkPoint(0));
    Mouse(WM_MOUSEMOVE, LinkPoint(2));
    Mouse(WM_LBUTTONUP, LinkPoint(2));
    EXPECT_EQ(Events, (std::vector<std::string>{"press"}));
}

TEST_F(NavBarClicks, TheCursorOverALinkOrACaptionIsTheBarsOwn)
{
    Bar->Cursors()->SetHotTrackedGroupCursor(crSizeAll);
    // The cursor the bar sets when the pointer rests at a client point.
    const auto cursorAt = [this](TPoint P) {
        Layout(); // the bar follows the pointer once its layout is current
        Mouse(WM_MOUSEMOVE, P);
        // A simulated move brings no WM_SETCURSOR with it, so the message is sent by hand. Its
        // lParam holds the hit-test code in the low word and the mouse message in the high word.
        SendMessage(Bar->Handle(),
                    WM_SETCURSOR,
                    reinterpret_cast<WPARAM>(Bar->Handle()),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(LinkPoint(1)), Screen->Cursors(qxcrLinks));
    EXPECT_EQ(cursorAt(Center(Layout()->GetGroupViewInfo(0)->CaptionBounds)),
              Screen->Cursors(crSizeAll));
    // Below the links of the open group the bar leaves the cursor to the window's own.
    TqxNavBarGroupViewInfo *open = Layout()->GetGroupViewInfo(0);
    // Two pixels under the last link. The assertion after it makes sure the point is still within
    // the open group and not on the next caption.
    const TPoint empty{4, open->GetLink(open->GetLinkCount() - 1)->Bounds.Bottom + 2};
    ASSERT_LT(empty.Y, open->ItemsBounds.Bottom);
    EXPECT_EQ(cursorAt(empty), LoadCursor(nullptr, IDC_ARROW));
}

// When the pointer leaves the bar nothing stays hot: neither the link nor the caption it was
// on, and the bar is drawn as before the pointer came.
TEST_F(NavBarClicks, LeavingTheBarClearsWhatWasHot)
{
    for (const Integer view : {0, 16}) {
        SCOPED_TRACE(view);
        Bar->SetView(view);
        // Taken once per view, since the two views draw differently; each later comparison is with
        // the same view at rest.
        const QImage before = Paint();
        Mouse(WM_MOUSEMOVE, LinkPoint(1));
        EXPECT_EQ(Bar->HotLink, Group->Link(1));
        // Proves that being hot shows in the picture here, so the equality after leaving means
        // something was really undone.
        if (view == 16) { // its hot link is underlined
            EXPECT_NE(Paint(), before);
        }
        SimulateMouseLeave(Bar->Handle());
        EXPECT_EQ(Bar->HotLink, nullptr);
        EXPECT_EQ(Paint(), before);

        Layout();
        Mouse(WM_MOUSEMOVE, Center(Layout()->GetGroupViewInfo(0)->CaptionBounds));
        EXPECT_EQ(Bar->HotGroup, Group);
        SimulateMouseLeave(Bar->Handle());
        EXPECT_EQ(Bar->HotGroup, nullptr);
        EXPECT_EQ(Paint(), before);
    }
}

TEST_F(NavBarClicks, ADisabledItemIsNeitherPressedNorClicked)
{
    Group->Link(0)->Item()->SetEnabled(false);
    const TPoint p = LinkPoint(0);
    Mouse(WM_MOUSEMOVE, p);
    Mouse(WM_LBUTTONDOWN, p);
    // Looked at between press and release, because after the release a null pointer would not tell
    // whether the link had ever been pressed.
    EXPECT_EQ(Bar->PressedLink, nullptr);
    Mouse(WM_LBUTTONUP, p);
    EXPECT_TRUE(Events.empty());
}

TEST_F(NavBarClicks, TheItemsOnClickWinsOverItsActionWhichWinsOverTheBar)
{
    // The form is passed as the owner, so the action is destroyed with it and the test does not
    // free it.
    auto *action = new TCustomAction(Form.get());
    action->SetCaption(QStringLiteral("Paste"));
    action->OnExecute = [this](TObject *) { Events.push_back("action"); };
    TqxNavBarItem *item = Group->Link(2)->Item();
    item->SetAction(action);
    item->OnClick = [this](TObject *) { Events.push_back("item"); };
    Click(LinkPoint(2));
    // An empty function removes the item's handler, so the second, identical click falls through
    // to the action.
    item->OnClick = {};
    Click(LinkPoint(2));
    // The fixture's bar handler is set all along and would add "link Paste"; its absence from both
    // rounds shows that it comes last.
    EXPECT_EQ(Events, (std::vector<std::string>{"press", "item", "press", "action"}));
}

TEST_F(NavBarClicks, AClickSelectsOnlyWhereSelectionIsAllowed)
{
    Click(LinkPoint(1));
    EXPECT_EQ(Group->SelectedLinkIndex(), -1);
    // The same click is repeated and only this option differs, so the selection moving from -1 to
    // 1 is due to it alone.
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    Click(LinkPoint(1));
    EXPECT_EQ(Group->SelectedLinkIndex(), 1);
}

TEST_F(NavBarClicks, AHandlerMayFreeTheBar)
{
    Bar->OnLinkClick = [this](TObject *, TqxNavBarItemLink *) {
        // Nothing of the handler may be touched once the bar (which holds it) is gone.
        TqxNavBar *bar = std::exchange(Bar, nullptr);
        bar->Free();
    };
    // The handle and the point are read beforehand, because the handler sets Bar to null and frees
    // the bar while WM_LBUTTONUP is still being handled.
    HWND window = Bar->WindowHandle();
    const TPoint p = LinkPoint(0);
    SimulateMouse(window, WM_MOUSEMOVE, p);
    SimulateMouse(window, WM_LBUTTONDOWN, p);
    SimulateMouse(window, WM_LBUTTONUP, p);
    EXPECT_EQ(Bar, nullptr);
}

TEST_F(NavBarClicks, ACaptionClickFiresTheGroupsOwnClickElseTheBarsAndThenOpensTheGroup)
{
    Bar->OnGroupPress = [this](TObject *, TqxNavBarGroup *AGroup) {
        // Tells a press on the second group from one on any other, so a press reported for the
        // wrong group fails the comparison.
        Events.push_back(AGroup == Other ? "press" : "press elsewhere");
    };
    struct TCase
    {
        const char *Name;
        bool GroupHandler;
        bool BarHandler;
        std::vector<std::string> Events;
    };
    // The first row has both handlers set and expects only "group", so the bar's handler is a
    // fallback and not an additional call.
    const TCase cases[] = {
        {"both handlers", true, true, {"press", "group"}},
        {"the bar's alone", false, true, {"press", "bar"}},
        {"neither", false, false, {"press"}},
    };
    for (const TCase &c : cases) {
        // The previous round left the second group open. Going back to the first makes the click
        // open it anew each time.
        Bar->SetActiveGroup(Group);
        // Both handlers are cleared before the row sets its own, so none is carried over from the
        // round before.
        Other->OnClick = nullptr;
        if (c.GroupHandler) {
            Other->OnClick = [this](TObject *) { Events.push_back("group"); };
        }
        Bar->OnGroupClick = nullptr;
        if (c.BarHandler) {
            Bar->OnGroupClick = [this](TObject *, TqxNavBarGroup *) { Events.push_back("bar"); };
        }
        Events.clear();
        Click(Center(Layout()->GetGroupViewInfo(1)->CaptionBounds));
        EXPECT_EQ(Events, c.Events) << c.Name;
        EXPECT_EQ(Bar->GetActiveGroup(), Other) << c.Name;
    }
}

TEST_F(NavBarClicks, HotTrackingReportsEachGroupAndLinkAndTheirEnd)
{
    Bar->OnGroupHotTrack = [this](TObject *, TqxNavBarGroup *AGroup) {
        Events.push_back(AGroup == nullptr ? "group none"
                                           : "group " + AGroup->Caption().toStdString());
    };
    Bar->OnLinkHotTrack = [this](TObject *, TqxNavBarItemLink *ALink) {
        Events.push_back(ALink == nullptr ? "link none"
                                          : "link " + ALink->Item()->Caption().toStdString());
    };
    // Caption, link, then the empty room under the links; leaving the bar tells nobody.
    Mouse(WM_MOUSEMOVE, Center(Layout()->GetGroupViewInfo(0)->CaptionBounds));
    Mouse(WM_MOUSEMOVE, LinkPoint(1));
    // Five pixels below the third and last link, still inside the first group.
    Mouse(WM_MOUSEMOVE, {10, Layout()->GetGroupViewInfo(0)->GetLink(2)->Bounds.Bottom + 5});
    Mouse(WM_MOUSEMOVE, LinkPoint(0));
    SimulateMouseLeave(Bar->Handle());
    // Moving from the caption to a link reports the link but not the end of the group. That end
    // comes with the link's, group first, once the pointer is over empty room. Going back to a
    // link then reports only the link.
    EXPECT_EQ(Events,
              (std::vector<std::string>{
                  "group &Edit", "link Copy", "group none", "link none", "link Cut"}));
    EXPECT_EQ(Bar->HotLink, nullptr);
}

TEST_F(NavBarClicks, ACaptionClickOrItsAcceleratorOpensTheGroup)
{
    Click(Center(Layout()->GetGroupViewInfo(1)->CaptionBounds));
    EXPECT_EQ(Bar->GetActiveGroup(), Other);
    Bar->SetTabStop(true);
    // The key is a lower-case e while the caption is "&Edit", so the letter is matched without
    // regard to case.
    TMessage message{CM_DIALOGCHAR, 'e', 0, 0};
    Bar->Perform(message.Msg, message.WParam, message.LParam);
    EXPECT_EQ(Bar->GetActiveGroup(), Group);
}

// Alt plus a letter clicks the first link of that letter the user could click: a disabled one
// before it does not swallow the key, and with none left the key goes on to the window.
TEST_F(NavBarClicks, ALinkAcceleratorClicksTheFirstEnabledLinkWithTheLetter)
{
    struct Case
    {
        const char *Name;
        const char *First;
        bool FirstEnabled;
        const char *Second;
        char Key;
        // 1 means the bar used the key, 0 that it left the key for others.
        LRESULT Result;
        std::vector<std::string> Events;
    };
    // In the third row "Sort" has no ampersand, so its first letter is no accelerator, and the
    // only candidate is disabled. No row expects "press": the key goes straight to the click.
    const std::vector<Case> cases = {
        {"enabled first", "&Save", true, "&Sort", 's', 1, {"link &Save"}},
        {"disabled first", "&Save", false, "&Sort", 's', 1, {"link &Sort"}},
        {"only disabled", "&Save", false, "Sort", 's', 0, {}},
        {"no match", "&Save", true, "&Sort", 'x', 0, {}},
    };
    Bar->SetTabStop(true);
    // Only the first two links are rewritten. The captions left alone mark no letter or mark E and
    // T, so they cannot answer to s or x.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Group->Link(0)->Item()->SetCaption(QString::fromLatin1(c.First));
        Group->Link(0)->Item()->SetEnabled(c.FirstEnabled);
        Group->Link(1)->Item()->SetCaption(QString::fromLatin1(c.Second));
        Events.clear();
        EXPECT_EQ(Bar->Perform(CM_DIALOGCHAR, static_cast<WPARAM>(c.Key), 0), c.Result);
        EXPECT_EQ(Events, c.Events);
    }
}

// Puts twenty links into a bar 120 pixels high, far more than fit, so that the scroll buttons
// appear.
class NavBarScrolling : public NavBarFixture
{
protected:
    NavBarScrolling()
    {
        QStringList captions;
        for (int i = 0; i < 20; ++i) {
            captions << QStringLiteral("Link %1").arg(i);
        }
        Group = AddGroupWithLinks(QStringLiteral("G"), captions);
        Bar->SetBounds(0, 0, 150, 120);
        Show();
        // Brings the layout up to date at the end of the setup, since some tests read
        // ScrollDownBounds straight from the view info.
        Layout();
    }
    TqxNavBarGroup *Group;
};

TEST_F(NavBarScrolling, HoldingTheScrollButtonScrollsARowEveryPeriod)
{
    // The fake clock is in place before the press, so the repeat that the press starts runs on it
    // and moves only with Advance.
    testing_support::TFakeClock clock;
    const TPoint button = Center(Bar->ViewInfo()->ScrollDownBounds);
    Mouse(WM_MOUSEMOVE, button);
    Mouse(WM_LBUTTONDOWN, button);
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 1);
    clock.Advance(1000);
    // The press itself scrolled one row, to 1; the held button adds three more within this time, 1
    // + 3 = 4. After the release the same span adds nothing.
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 4);
    Mouse(WM_LBUTTONUP, button);
    clock.Advance(1000);
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 4);
}

TEST_F(NavBarScrolling, TheUpButtonAndTheWheelScrollBackARowAtATime)
{
    testing_support::TFakeClock clock;
    Group->SetTopVisibleLinkIndex(5);
    // Read after the scroll position was set, because the way up depends on rows being hidden
    // above.
    const TPoint button = Center(Layout()->ScrollUpBounds);
    Mouse(WM_MOUSEMOVE, button);
    Mouse(WM_LBUTTONDOWN, button);
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 4);
    clock.Advance(1000);
    // The press went from 5 to 4 and three repeats bring it to 1; the one wheel step below then
    // reaches 0.
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 1);
    Mouse(WM_LBUTTONUP, button);
    const TPoint inside = Bar->ClientToScreen({20, 60});
    // 120 is one notch of the wheel, positive for scrolling back. The controller expects the
    // position in screen coordinates.
    EXPECT_TRUE(Bar->Controller()->MouseWheel({}, 120, inside));
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 0);

    // In an icon view a row back is the first icon of the row before.
    Group->SetShowAsIconView(true);
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfo(0);
    // Counts the icons that share the top of the first one. With three in a row the loop stops at
    // index 3, and a step back from 6 must land on 3.
    Integer perRow = 1;
    while (info->GetLink(perRow)->Bounds.Top == info->GetLink(0)->Bounds.Top) {
        ++perRow;
    }
    // The index set next must belong to one of the twenty links.
    ASSERT_LT(2 * perRow, 20);
    Group->SetTopVisibleLinkIndex(2 * perRow);
    Layout();
    EXPECT_TRUE(Bar->Controller()->MouseWheel({}, 120, inside));
    EXPECT_EQ(Group->TopVisibleLinkIndex(), perRow);
}

TEST_F(NavBarScrolling, LeavingTheButtonStopsTheRepeat)
{
    testing_support::TFakeClock clock;
    const TPoint button = Center(Bar->ViewInfo()->ScrollDownBounds);
    Mouse(WM_MOUSEMOVE, button);
    Mouse(WM_LBUTTONDOWN, button);
    Mouse(WM_MOUSEMOVE, {5, 5});
    clock.Advance(300);
    // Coming back with the button still down does not resume the scrolling: the position stays at
    // 1, where the press put it, and a new press would be needed.
    Mouse(WM_MOUSEMOVE, button);
    clock.Advance(900);
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 1);
    EXPECT_FALSE(Bar->ScrollDownHeld);
}

TEST_F(NavBarScrolling, APressTakesTheFocusExceptOnAScrollButtonOrThePanesSplitter)
{
    // A second bar that takes the focus before each case, so that focus on the tested bar can only
    // come from the press.
    auto *other = new TqxNavBar(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(160, 0, 50, 50);
    other->SetTabStop(true);
    Bar->SetTabStop(true);
    // The cast is valid only while view 13 is selected, so it stays in a function that the rows of
    // that view call.
    auto pane = [this] { return static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout()); };
    struct TCase
    {
        const char *Name;
        Integer View;
        // A function and not a rectangle, as the bounds depend on the view and size that the loop
        // sets before calling it.
        std::function<TRect()> Where;
        bool TakesFocus;
    };
    const TCase cases[] = {
        {"the scroll-down button", 0, [this] { return Layout()->ScrollDownBounds; }, false},
        {"a link",
         0,
         [this] { return Layout()->GetLinkViewInfoByLink(Group->Link(0))->CaptionBounds; },
         true},
        {"the pane's splitter", 13, [pane] { return pane()->SplitterRect; }, false},
        {"the pane's group button", 13, [pane] { return pane()->Button(0)->CaptionBounds; }, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Bar->SetView(c.View);
        // The pane needs the room for its group button under the overflow panel's splitter.
        Bar->SetBounds(0, 0, 150, c.View == 13 ? 300 : 120);
        other->SetFocus();
        ASSERT_TRUE(other->Focused());
        const TRect where = c.Where();
        // An element that is not laid out would give an empty rectangle, and the press would then
        // miss what the row names.
        ASSERT_FALSE(where.IsEmpty());
        const TPoint p = Center(where);
        Mouse(WM_MOUSEMOVE, p);
        Mouse(WM_LBUTTONDOWN, p);
        Mouse(WM_LBUTTONUP, p);
        EXPECT_EQ(Bar->Focused(), c.TakesFocus);
    }
}

TEST_F(NavBarScrolling, TheWheelScrollsUntilTheEnd)
{
    const TPoint inside{20, 60};
    EXPECT_TRUE(Bar->Controller()->MouseWheel({}, -120, Bar->ClientToScreen(inside)));
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 1);
    Group->SetTopVisibleLinkIndex(19);
    Layout();
    // At the last link a further notch forward moves nothing, and the controller reports it as not
    // handled.
    EXPECT_FALSE(Bar->Controller()->MouseWheel({}, -120, Bar->ClientToScreen(inside)));
    EXPECT_EQ(Group->TopVisibleLinkIndex(), 19);
}

TEST_F(NavBarControl, TheScrollBarShowsAlongTheRightEdgeAndScrollsTheState)
{
    Show();
    // There are two objects: this one holds the scroll state, while VScrollBar() is the control on
    // screen. The test checks that each follows the other.
    TqxNavBarScrollBar *state = Bar->ScrollBar();
    Integer scrolls = 0;
    state->OnScroll = [&](TObject *, TScrollCode, Integer &) { ++scrolls; };
    state->SetVisible(true);
    state->SetScrollParams(0, 100, true, 30, 0);

    TqcControlScrollBar *shown = Bar->VScrollBar();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->Visible());
    EXPECT_EQ(shown->Left(), Bar->Width() - TqxNavBarScrollBar::GetWidth());
    EXPECT_EQ(shown->Height(), Bar->Height());
    // The shown bar is taken out of the client area, so the client's right edge and the layout
    // width both end where it begins.
    EXPECT_EQ(Bar->ClientRect().Right, shown->Left());
    EXPECT_EQ(Layout()->GetClientWidth(), shown->Left());

    // Page and line steps of the shown bar land in the state, and its last position is ours.
    shown->ScrollByCode(scPageDown);
    EXPECT_EQ(state->Position(), 30);
    EXPECT_EQ(shown->Position(), 30);
    shown->ScrollByCode(scBottom);
    // The range ends at 100 and a page covers 30, so the last position is 100 - 30 = 70 and not
    // 100.
    EXPECT_EQ(state->Position(), 70);
    EXPECT_EQ(shown->Position(), 70);
    // At least one event for each of the two steps; the exact number is left open.
    EXPECT_GE(scrolls, 2);
    // A position set in code moves the shown thumb.
    state->SetPosition(10);
    EXPECT_EQ(shown->Position(), 10);

    state->SetVisible(false);
    EXPECT_FALSE(shown->Visible());
    EXPECT_EQ(Bar->ClientRect().Right, Bar->Width());
}

/// A view whose colours count their refreshes and which may ask to be remade on a theme change.
class TThemeViewInfo : public TqxNavBarBaseViewInfo
{
public:
    using TqxNavBarBaseViewInfo::TqxNavBarBaseViewInfo;
    // Replaces the base refresh without calling it, so only the counter changes.
    void RefreshViewResources() override { ++Refreshes; }
    Integer Refreshes = 0;
};

// Supplies the counting view info, and through Remake lets a test choose between keeping the
// painter and having it replaced.
class TThemePainter : public TqxNavBarBasePainter
{
    FW_CLASS(TThemePainter, TqxNavBarBasePainter)

public:
    using TqxNavBarBasePainter::TqxNavBarBasePainter;
    std::unique_ptr<TqxNavBarViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TThemeViewInfo>(this);
    }
    bool NeedsRecreatingOnThemeChange() const override { return Remake; }
    bool Remake = false;
};

// The using-declaration makes ThemeChanged callable from the test, which can then trigger a theme
// change without a system message.
class TThemeBar : public TqxNavBar
{
public:
    using TqxCustomNavBar::ThemeChanged;
    using TqxNavBar::TqxNavBar;
};

TEST_F(NavBarControl, AThemeChangeRefreshesTheViewOrRemakesItsPainter)
{
    auto *bar = new TThemeBar(Form.get());
    bar->SetParent(Form.get());
    bar->SetViewStyle(std::make_unique<TThemePainter>(bar));
    auto *painter = static_cast<TThemePainter *>(bar->Painter());
    // Makes sure a view info exists before the theme changes, so there is an object to count the
    // refresh.
    bar->Painter()->CheckViewInfo();
    bar->ThemeChanged();
    EXPECT_EQ(static_cast<TThemeViewInfo *>(bar->ViewInfo())->Refreshes, 1);
    EXPECT_TRUE(bar->Painter()->NeedRecreate());
    // With Remake off the painter object stays the same and only its view is refreshed and marked
    // for recreation.
    EXPECT_EQ(bar->Painter(), painter);

    painter->Remake = true;
    bar->ThemeChanged();
    EXPECT_NE(dynamic_cast<TqxNavBarBasePainter *>(bar->Painter()), nullptr);
    // The replacement is a base painter but no longer the test's class. The pointer kept in
    // painter is not used after this change.
    EXPECT_EQ(dynamic_cast<TThemePainter *>(bar->Painter()), nullptr);
}

TEST_F(NavBarControl, TheScrollBarLooksAsItsViewSays)
{
    Bar->SetView(1);
    Show();
    ASSERT_NE(Bar->VScrollBar(), nullptr);
    TqcLookAndFeel *first = Bar->VScrollBar()->LookAndFeel();
    EXPECT_EQ(first->GetKind(), lfFlat); // set before the window existed
    EXPECT_FALSE(first->GetNativeStyle());
    // Each view in turn, from the plain one; a view that names no kind keeps the last one.
    struct TCase
    {
        // The order of the rows matters, since a view that names no kind shows what the row before
        // left. View 6 keeps lfFlat from view 4, and view 7 keeps lfStandard because view 0 is
        // selected again just before it. Views 10 and 11 keep lfUltraFlat from 9, and 16 and 19
        // keep lfOffice11 from 13.
        Integer View;
        bool Native;
        TqcLookAndFeelKind Kind;
    } const cases[] = {
        {0, false, lfStandard},
        {2, false, lfFlat},
        {4, false, lfFlat},
        {6, true, lfFlat},
        {0, false, lfStandard},
        {7, true, lfStandard},
        {8, false, lfUltraFlat},
        {9, false, lfUltraFlat},
        {10, true, lfUltraFlat},
        {11, true, lfUltraFlat},
        {12, false, lfOffice11},
        {13, false, lfOffice11},
        {16, true, lfOffice11},
        {19, true, lfOffice11},
        {3, false, lfFlat},
        {5, false, lfFlat},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.View);
        Bar->SetView(c.View);
        TqcLookAndFeel *lookAndFeel = Bar->VScrollBar()->LookAndFeel();
        EXPECT_EQ(lookAndFeel->GetNativeStyle(), c.Native);
        EXPECT_EQ(lookAndFeel->GetKind(), c.Kind);
    }
}

} // namespace
