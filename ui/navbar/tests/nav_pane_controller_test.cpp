/*
 * Exercises the navigation pane's controller: the part under a point, the state a part is drawn
 * in, clicks, splitter drags, collapsing, hints, letter keys and the customize menu. A part code
 * holds a kind and an index, with -1 for a part that exists once and {} for no part; the same
 * codes serve the hit test, the hot and pressed parts, the states and the hints. Input arrives as
 * synthetic messages or by setting the hot and pressed parts directly. Layouts change under that
 * input, so tests call Pane() again for up-to-date rectangles and counts. RecordingMenus keeps the
 * menu that was offered.
 */
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/menus/menus.h"
#include "testing/support/pixel_matcher.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/views/nav_pane_painter.h"

#include <functional>
#include <vector>

namespace {

using navbar_test::NavPaneFixture;
using navbar_test::RecordingMenus;
using navbar_test::SolidImages;
using testing_support::RgbOf;

class NavPaneController : public NavPaneFixture
{};

// With four groups and a limit of two, groups 0 and 1 have buttons and groups 2 and 3 are overflow
// entries 0 and 1. A point on a group's button or in the content area belongs to none of the
// pane's own parts and gives the empty code.
TEST_F(NavPaneController, HitTestFindsThePanesPartsBeforeGroupsAndLinks)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(2);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    TqxNavBarNavigationPaneController *controller = PaneController();
    const TqxNavBarOverflowPanelViewInfo *overflow = pane->OverflowPanel();
    ASSERT_EQ(overflow->VisibleItemCount, 2);
    const struct
    {
        TPoint P;
        TqxNavBarPartCode Part;
    } cases[] = {
        {Center(overflow->Items(0).ButtonRect), {nppOverflowPanelItem, 0}},
        {Center(overflow->Items(1).ButtonRect), {nppOverflowPanelItem, 1}},
        {Center(overflow->SignRect), {nppOverflowPanelSign, -1}},
        {Center(pane->HeaderSignRect), {nppHeaderSign, -1}},
        {Center(pane->SplitterRect), {nppSplitter, -1}},
        {Center(pane->Button(0)->Bounds), {}},
        {Center(pane->ContentArea()->Bounds), {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(controller->HitTest(c.P), c.Part) << c.P.X << "," << c.P.Y;
    }
    EXPECT_FALSE(controller->CanFocusOnClick(Center(pane->SplitterRect)));
    EXPECT_TRUE(controller->CanFocusOnClick(Center(pane->Button(0)->Bounds)));
}

// Overflow entry 1 is group 3, as the two buttons take groups 0 and 1. Activating it does not move
// it up to the buttons, so the same entry can be clicked again as the active group's own.
TEST_F(NavPaneController, ClicksOnButtonsAndOverflowEntriesActivateTheirGroups)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(2);
    Show();
    std::vector<Integer> changes;
    Bar->OnActiveGroupChanged = [&](TObject *) { changes.push_back(Bar->GetActiveGroupIndex()); };

    Click(Center(Pane()->Button(1)->CaptionBounds));
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 1);
    Click(Center(Pane()->OverflowPanel()->Items(1).ButtonRect));
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 3);
    EXPECT_EQ(changes, (std::vector<Integer>{1, 3}));
    // The active group's own entry changes nothing.
    Click(Center(Pane()->OverflowPanel()->Items(1).ButtonRect));
    EXPECT_EQ(changes.size(), 2u);
    // The mouse still rests on entry 1 after the click, so the entry is both selected and hot,
    // while entry 0 is neither.
    EXPECT_EQ(PaneController()->GetPartState({nppOverflowPanelItem, 1}), nppsSelectedHot);
    EXPECT_EQ(PaneController()->GetPartState({nppOverflowPanelItem, 0}), nppsNormal);
}

// With a limit of 0 the three groups are all overflow entries, and entry 0 is the active one. The
// rows pin three rules. The sign looks pressed only while it is both pressed and under the mouse.
// While one part is pressed, another under the mouse does not turn hot. The active group's entry
// has no pressed look: pressed and hot, it is still selected hot.
TEST_F(NavPaneController, PartStatesFollowHotPressedAndTheActiveGroupsEntry)
{
    AddGroups(3);
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    Pane();
    TqxNavBarNavigationPaneController *controller = PaneController();
    const TqxNavBarPartCode sign{nppOverflowPanelSign, -1};
    const TqxNavBarPartCode active{nppOverflowPanelItem, 0};
    const TqxNavBarPartCode other{nppOverflowPanelItem, 1};
    const struct
    {
        TqxNavBarPartCode Hot, Pressed, Part;
        Integer State;
    } cases[] = {
        {{}, {}, sign, nppsNormal},
        {sign, {}, sign, nppsHot},
        {sign, sign, sign, nppsPressed},
        {other, sign, sign, nppsNormal},
        {sign, other, sign, nppsNormal},
        {{}, {}, active, nppsSelected},
        {active, {}, active, nppsSelectedHot},
        {active, other, active, nppsSelected},
        {active, active, active, nppsSelectedHot},
    };
    for (const auto &c : cases) {
        // Both parts are set in each row, empty ones too, so nothing carries over from the row
        // before.
        controller->SetHotPart(c.Hot);
        controller->SetPressedPart(c.Pressed);
        EXPECT_EQ(controller->GetPartState(c.Part), c.State)
            << c.Hot.MajorPartIndex << c.Pressed.MajorPartIndex << c.Part.MajorPartIndex;
    }
}

// A drag changes the limit of visible groups in steps of one button's height, measured from the
// splitter. If a button were 30 pixels high, moving up 29 would change nothing, while 31 would
// raise the limit from 1 to 2.
TEST_F(NavPaneController, DraggingTheSplitterShowsOneButtonMorePerButtonHeight)
{
    AddGroups(5);
    Bar->SetBounds(0, 0, 150, 400);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Show();
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    ASSERT_EQ(pane->ButtonCount(), 1);
    const TPoint start = Center(pane->SplitterRect);
    const Integer step = pane->Button(0)->Bounds.Height();
    Mouse(WM_MOUSEMOVE, start);
    Mouse(WM_LBUTTONDOWN, start);
    EXPECT_EQ(PaneController()->PressedPart(), (TqxNavBarPartCode{nppSplitter, -1}));
    // Within one button height nothing changes.
    Mouse(WM_MOUSEMOVE, {start.X, start.Y - step + 1});
    EXPECT_EQ(Pane()->ButtonCount(), 1);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y - step - 1});
    EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), 2);
    EXPECT_EQ(Pane()->ButtonCount(), 2);
    // The splitter moved up with the new button; the next step counts from there.
    Mouse(WM_MOUSEMOVE, {start.X, start.Y - 2 * step - 2});
    EXPECT_EQ(Pane()->ButtonCount(), 3);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y + step});
    EXPECT_LT(Pane()->ButtonCount(), 3);
    Mouse(WM_LBUTTONUP, {start.X, start.Y + step});
    EXPECT_EQ(PaneController()->PressedPart(), TqxNavBarPartCode{});
}

// The step is the height of the first button, or 20 pixels when the limit is 0 and no button is
// shown. Each row presses, moves to one pixel short of the step and then to one past it, and
// releases, so that the next row begins with no drag under way.
TEST_F(NavPaneController, ASplitterDragStepsByTheFirstButtonOrTwentyPixelsWithoutButtons)
{
    AddGroups(4);
    Bar->SetBounds(0, 0, 150, 400);
    Show();
    // With every group in the overflow panel there is no button to measure, and none may be read.
    const struct
    {
        Integer Visible;
        Integer Step; // 0: the first button's height
    } cases[] = {{0, 20}, {1, 0}, {2, 0}};
    for (const auto &c : cases) {
        Bar->OptionsView()->SetMaxVisibleGroups(c.Visible);
        TqxNavBarNavigationPaneViewInfo *pane = Pane();
        ASSERT_EQ(pane->ButtonCount(), c.Visible);
        const Integer step = c.Step != 0 ? c.Step : pane->Button(0)->Bounds.Height();
        const TPoint start = Center(pane->SplitterRect);
        Mouse(WM_MOUSEMOVE, start);
        Mouse(WM_LBUTTONDOWN, start);
        Mouse(WM_MOUSEMOVE, {start.X, start.Y - step + 1});
        EXPECT_EQ(Pane()->ButtonCount(), c.Visible) << c.Visible;
        Mouse(WM_MOUSEMOVE, {start.X, start.Y - step - 1});
        EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), c.Visible + 1) << c.Visible;
        EXPECT_EQ(Pane()->ButtonCount(), c.Visible + 1) << c.Visible;
        Mouse(WM_LBUTTONUP, {start.X, start.Y - step - 1});
    }
    // Downwards the same: one button down to none, dragging past 20 pixels below the splitter.
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    const TPoint start = Center(Pane()->SplitterRect);
    const Integer step = Pane()->Button(0)->Bounds.Height();
    Mouse(WM_MOUSEMOVE, start);
    Mouse(WM_LBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y + step + 1});
    ASSERT_EQ(Pane()->ButtonCount(), 0);
    // The button is gone and the splitter has moved, so distances now count from its new centre.
    // Another 20 pixels down change nothing, as the limit is already 0; 19 up are short of the
    // 20-pixel step, and 21 up bring one button back.
    const TPoint moved = Center(Pane()->SplitterRect);
    Mouse(WM_MOUSEMOVE, {moved.X, moved.Y + 20});
    EXPECT_EQ(Pane()->ButtonCount(), 0);
    Mouse(WM_MOUSEMOVE, {moved.X, moved.Y - 19});
    EXPECT_EQ(Pane()->ButtonCount(), 0);
    Mouse(WM_MOUSEMOVE, {moved.X, moved.Y - 21});
    EXPECT_EQ(Pane()->ButtonCount(), 1);
    Mouse(WM_LBUTTONUP, {moved.X, moved.Y - 21});
}

// The same hot splitter gives the sizing cursor with group captions and cursor 0 without them. The
// hot part is set by hand for the first half and then cleared, so that in the second half it comes
// from the mouse.
TEST_F(NavPaneController, WithoutGroupCaptionsTheSplitterNeitherSizesNorShowsTheSizeCursor)
{
    AddGroups(3);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Pane();
    TqxNavBarNavigationPaneController *controller = PaneController();
    controller->SetHotPart({nppSplitter, -1});
    EXPECT_EQ(controller->GetCursor(), crSizeNS);
    controller->SetHotPart({});

    Bar->OptionsView()->SetShowGroupCaptions(false);
    Show();
    const TPoint splitter = Center(Pane()->SplitterRect);
    Mouse(WM_MOUSEMOVE, splitter);
    Mouse(WM_LBUTTONDOWN, splitter);
    EXPECT_EQ(controller->GetCursor(), TCursor(0));
    // A hundred pixels would be five of the 20-pixel steps used without buttons, so an unchanged
    // limit shows that dragging is off and not merely too short.
    Mouse(WM_MOUSEMOVE, {splitter.X, splitter.Y - 100});
    Mouse(WM_LBUTTONUP, {splitter.X, splitter.Y - 100});
    EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), 1);
}

TEST_F(NavPaneController, TheHeaderSignCollapsesAndExpandsACollapsiblePane)
{
    AddGroups(2);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Show();
    Click(Center(Pane()->HeaderSignRect));
    EXPECT_TRUE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
    EXPECT_EQ(PaneController()->HotPart(), TqxNavBarPartCode{});
    // The width is read after a paint, which brings the bar to its new size. The sign's rectangle
    // is then fetched again, because the old one belongs to the wider bar.
    Paint();
    EXPECT_EQ(Bar->Width(), Pane()->GetNavigationPaneCollapsedWidth());
    Click(Center(Pane()->HeaderSignRect));
    EXPECT_FALSE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
    Paint();
    EXPECT_EQ(Bar->Width(), 150);
}

TEST_F(NavPaneController, CollapsingAndExpandingAreAnnouncedButLoadingCollapsedIsNot)
{
    AddGroups(2);
    TqxNavBarNavigationPaneBehaviorOptions *options = Bar->OptionsBehavior()->NavigationPane();
    options->SetCollapsible(true);
    std::vector<QString> events;
    Bar->OnNavigationPaneCollapsed
        = [&](TObject *) { events.push_back(QStringLiteral("collapsed")); };
    Bar->OnNavigationPaneExpanded
        = [&](TObject *) { events.push_back(QStringLiteral("expanded")); };
    Show();
    Click(Center(Pane()->HeaderSignRect));
    Paint();
    Paint(); // a state that stays is not announced again
    Click(Center(Pane()->HeaderSignRect));
    Paint();
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("collapsed"), QStringLiteral("expanded")}));

    // The pane is expanded again at this point, so collapsing it is a real change. Made between
    // BeginLoad() and EndLoad(), it still gives the bar its collapsed width but raises no event.
    events.clear();
    Bar->BeginLoad();
    options->SetCollapsed(true);
    Bar->EndLoad();
    Paint();
    EXPECT_EQ(Bar->Width(), Pane()->GetNavigationPaneCollapsedWidth());
    EXPECT_TRUE(events.empty());
}

// Width and collapsed state drive each other. A fixed pane keeps the 40 pixels it is given; a
// collapsible one collapses at 40 and takes its collapsed width of 26 instead. At 45 it falls back
// to 26, and at 120 it expands, with 120 and not the earlier 150 as its original width.
TEST_F(NavPaneController, NarrowingCollapsesOnlyACollapsiblePaneAndWideningExpandsIt)
{
    AddGroups(2);
    Pane();
    TqxNavBarNavigationPaneBehaviorOptions *options = Bar->OptionsBehavior()->NavigationPane();
    Bar->SetBounds(0, 0, 40, 300);
    EXPECT_FALSE(options->Collapsed());
    EXPECT_EQ(Bar->Width(), 40);

    Bar->SetBounds(0, 0, 150, 300);
    options->SetCollapsible(true);
    Bar->SetBounds(0, 0, 40, 300);
    EXPECT_TRUE(options->Collapsed());
    EXPECT_EQ(Bar->Width(), 26);
    // Still too narrow to expand: it stays collapsed at its collapsed width.
    Bar->SetBounds(0, 0, 45, 300);
    EXPECT_TRUE(options->Collapsed());
    EXPECT_EQ(Bar->Width(), 26);
    Bar->SetBounds(0, 0, 120, 300);
    EXPECT_FALSE(options->Collapsed());
    EXPECT_EQ(Bar->OriginalWidth(), 120);
}

// An overflow entry's hint is its group's caption without the accelerator mark, so "&Favorites"
// becomes "Favorites". The splitter and the empty code have no hint and give an empty text and an
// empty rectangle.
TEST_F(NavPaneController, HintsNameTheOverflowGroupWithoutAccelerators)
{
    AddGroupWithLinks(QStringLiteral("&Favorites"), {"a"});
    AddGroupWithLinks(QStringLiteral("&Quick Edit"), {"b"});
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    TqxNavBarNavigationPaneController *controller = PaneController();
    const struct
    {
        TqxNavBarPartCode Part;
        const char *Text;
        TRect Rect;
    } cases[] = {
        {{nppOverflowPanelItem, 0}, "Favorites", pane->OverflowPanel()->Items(0).ButtonRect},
        {{nppOverflowPanelItem, 1}, "Quick Edit", pane->OverflowPanel()->Items(1).ButtonRect},
        {{nppOverflowPanelSign, -1}, "Configure buttons", pane->OverflowPanel()->SignRect},
        {{nppHeaderSign, -1}, "Minimize Navigation Pane", pane->HeaderSignRect},
        {{nppSplitter, -1}, "", {}},
        {{}, "", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(controller->GetNavigationPaneHintText(c.Part), QString::fromUtf8(c.Text));
        EXPECT_EQ(controller->GetNavigationPaneHintItemRect(c.Part), c.Rect) << c.Text;
    }
}

// OnGetLinkHint has its say first; then the accelerator mark and everything from the vertical line
// on are dropped. So "&Open|Opens a file" gives "Open", and "Replaced" becomes "T&hird|long" in
// the handler and ends as "Third".
TEST_F(NavPaneController, ACollapsedEntrysHintIsItsLinksShortHintWithoutAccelerators)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"&One", "Two", "Three"});
    group->Link(0)->Item()->SetHint(QStringLiteral("&Open|Opens a file"));
    group->Link(2)->Item()->SetHint(QStringLiteral("Replaced"));
    Bar->OnGetLinkHint
        = TqxNavBarGetLinkHintEvent([group](TObject *, TqxNavBarItemLink *ALink, QString &AHint) {
              if (ALink == group->Link(2)) {
                  AHint = QStringLiteral("T&hird|long");
              }
          });
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Bar->SetBounds(0, 0, 150, 400);
    ASSERT_EQ(Pane()->ItemPanel()->Count(), 3);
    const struct
    {
        Integer Entry;
        const char *Text;
    } cases[] = {
        {0, "Open"},
        {1, ""}, // no hint: the caption is not offered in its place
        {2, "Third"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PaneController()->GetNavigationPaneHintText({nppItemPanelItem, c.Entry}),
                  QString::fromUtf8(c.Text))
            << c.Entry;
    }
}

// The sign's hint follows the state: expanded, it offers to minimize the pane; collapsed, to
// expand it.
TEST_F(NavPaneController, ACollapsedPanesHeaderSignAndCollapseBarOfferToExpandIt)
{
    AddGroupWithLinks(QStringLiteral("G"), {"a"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Bar->SetBounds(0, 0, 150, 400);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    // Were the collapse bar not shown, two empty rectangles would compare equal below and prove
    // nothing.
    ASSERT_FALSE(pane->ItemPanel()->CollapseBarRect.IsEmpty());
    const struct
    {
        TqxNavBarPartCode Part;
        const char *Text;
        TRect Rect;
    } cases[] = {
        {{nppHeaderSign, -1}, "Expand Navigation Pane", pane->HeaderSignRect},
        {{nppCollapseBar, -1},
         "Click to expand Navigation Pane",
         pane->ItemPanel()->CollapseBarRect},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PaneController()->GetNavigationPaneHintText(c.Part), QString::fromUtf8(c.Text));
        EXPECT_EQ(PaneController()->GetNavigationPaneHintItemRect(c.Part), c.Rect) << c.Text;
    }
}

TEST_F(NavPaneController, LeavingThePaneClearsItsHotPart)
{
    AddGroups(3);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Show();
    const TqxNavBarPartCode entry{nppOverflowPanelItem, 1};
    Layout();
    Mouse(WM_MOUSEMOVE, Center(Pane()->OverflowPanel()->Items(1).ButtonRect));
    EXPECT_EQ(PaneController()->GetPartState(entry), nppsHot);
    // No mouse move comes after the entry turned hot, so leaving alone has to clear it.
    SimulateMouseLeave(Bar->Handle());
    EXPECT_EQ(PaneController()->GetPartState(entry), nppsNormal);
}

// CM_DIALOGCHAR returns nonzero when the bar has used the letter. A small t finds "&Tasks", which
// is overflow entry 1 and group 2, so the case of the letter does not matter.
TEST_F(NavPaneController, AcceleratorsReachOverflowGroupsAfterButtonsAndLinks)
{
    AddGroupWithLinks(QStringLiteral("&Mail"), {"&Inbox"});
    AddGroupWithLinks(QStringLiteral("&Notes"), {"a"});
    AddGroupWithLinks(QStringLiteral("&Tasks"), {"b"});
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetTabStop(true);
    Show();
    ASSERT_EQ(Pane()->OverflowPanel()->Count(), 2);
    auto press = [this](char AKey) { return Bar->Perform(CM_DIALOGCHAR, WPARAM(AKey), 0); };
    EXPECT_NE(press('t'), 0);
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 2);
    // Hidden, the overflow panel answers no key.
    Bar->OptionsView()->SetShowOverflowPanel(false);
    Bar->SetActiveGroupIndex(0);
    // With group captions off as well, no caption can answer in place of the hidden panel. Group 0
    // was made active first, so a match on "&Notes" would show up as index 1.
    Bar->OptionsView()->SetShowGroupCaptions(false);
    Pane();
    EXPECT_EQ(press('n'), 0);
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 0);
}

// Collapsed, the pane shows its links as collapse-bar entries: a letter clicks the entry it
// marks, unless the entry's item is disabled.
TEST_F(NavPaneController, ACollapsedPanesLettersClickItsEnabledEntries)
{
    TqxNavBarGroup *group
        = AddGroupWithLinks(QStringLiteral("Mail"), {"&Inbox", "&Sent", "&Trash"});
    std::vector<Integer> clicks;
    for (Integer i = 0; i < 3; ++i) {
        // The index is captured by value because the handlers run after the loop variable is gone,
        // while the list is shared by reference.
        group->Link(i)->Item()->OnClick = [&clicks, i](TObject *) { clicks.push_back(i); };
    }
    group->Link(2)->Item()->SetEnabled(false);
    Bar->SetTabStop(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Bar->SetBounds(0, 0, 150, 400);
    Show();
    ASSERT_EQ(Pane()->ItemPanel()->Count(), 3);
    const struct
    {
        char Key;
        bool Handled;
        std::vector<Integer> Clicks;
    } cases[] = {
        {'i', true, {0}},
        {'S', true, {1}},
        {'t', false, {}}, // disabled
        {'x', false, {}}, // no entry's letter
    };
    // The result and the list are checked together: a disabled entry and a letter without an entry
    // both leave the message unhandled and click nothing.
    for (const auto &c : cases) {
        clicks.clear();
        EXPECT_EQ(Bar->Perform(CM_DIALOGCHAR, WPARAM(c.Key), 0) != 0, c.Handled) << c.Key;
        EXPECT_EQ(clicks, c.Clicks) << c.Key;
    }
}

// Four groups with one button leave three overflow entries, and at 2 + 18 + 22 + 10 = 52 pixels
// only the first, group 1, has room. The menu therefore lists groups 2 and 3 after the line, which
// makes six items: more buttons, fewer buttons, the submenu of groups, the line, G2 and G3.
TEST_F(NavPaneController, TheCustomizeMenuOffersMoreFewerVisibilityAndTheHiddenGroups)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetBounds(0, 0, 2 + 18 + 22 + 10, 300);
    Show();
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    ASSERT_EQ(pane->OverflowPanel()->VisibleItemCount, 1);
    RecordingMenus menus;
    Integer stateDuringPopup = -1;
    // The sign counts as dropped down only while its menu is up and is cleared by the time the
    // click returns, so its state has to be read from inside the popup.
    menus.OnPopup = [&] {
        stateDuringPopup = PaneController()->GetPartState({nppOverflowPanelSign, -1});
    };
    Click(Center(pane->OverflowPanel()->SignRect));
    ASSERT_NE(menus.Menu, nullptr);
    EXPECT_EQ(stateDuringPopup, nppsDroppedDown);
    EXPECT_EQ(PaneController()->DroppedDownPart(), TqxNavBarPartCode{});
    const TRect sign = Pane()->OverflowPanel()->SignRect;
    EXPECT_EQ(menus.Point, Bar->ClientToScreen({sign.Right, (sign.Top + sign.Bottom) / 2}));

    TMenuItem *root = menus.Menu->Items();
    ASSERT_EQ(root->Count(), 6);
    for (Integer i = 0; i < root->Count(); ++i) {
        EXPECT_TRUE(root->Items(i)->IsOwnerDrawn()) << i;
    }
    EXPECT_EQ(root->Items(0)->ImageIndex(), 0); // the menu's up arrow: the bar has no images
    EXPECT_EQ(root->Items(4)->ImageIndex(), 2); // the default group image
    EXPECT_EQ(root->Items(0)->Caption(), QStringLiteral("Show &More Buttons"));
    EXPECT_TRUE(root->Items(0)->Enabled());
    EXPECT_TRUE(root->Items(1)->Enabled());
    EXPECT_EQ(root->Items(2)->Count(), 4);
    EXPECT_TRUE(root->Items(2)->Items(3)->Checked());
    EXPECT_TRUE(root->Items(3)->IsLine());
    // The entries that do not fit: groups 2 and 3.
    EXPECT_EQ(root->Items(4)->Caption(), QStringLiteral("G2"));
    EXPECT_EQ(root->Items(5)->Caption(), QStringLiteral("G3"));

    // A group kept out of customizing is not offered there.
    Bar->Groups()->Items(0)->SetVisibleForCustomization(false);
    Click(Center(Pane()->OverflowPanel()->SignRect));
    // The second click offers a menu with changed contents, so the items are fetched again and not
    // kept from the first one.
    root = menus.Menu->Items();
    ASSERT_EQ(root->Items(2)->Count(), 3);
    EXPECT_EQ(root->Items(2)->Items(0)->Caption(), QStringLiteral("G1"));
    // The tag is the group's index in the bar, not the item's place in the submenu: with G0 left
    // out, G1 is item 0 but has tag 1.
    EXPECT_EQ(root->Items(2)->Items(0)->Tag(), 1);

    root->Items(5)->Click();
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 3);
    // Group 1 is visible, so clicking its item hides it.
    root->Items(2)->Items(0)->Click();
    EXPECT_FALSE(Bar->Groups()->Items(1)->Visible());
    // Three groups are visible now: one more button of the limit of one.
    root->Items(0)->Click();
    EXPECT_EQ(Bar->OptionsView()->MaxVisibleGroups(), 2);
}

// With the bar's small images the menu's own arrows and default picture come after them: an
// index below the list's count is the bar's image, any other is the menu's own, less the count.
TEST_F(NavPaneController, TheCustomizeMenuNumbersItsOwnImagesAfterTheBarsSmallImages)
{
    // One distinct colour for each image of the bar, so that a drawn pixel tells which image was
    // used.
    const TColor colors[] = {TColor(0x102030), TColor(0x405060), TColor(0x708090)};
    Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small,
                                   SolidImages(Form.get(), 20, {colors[0], colors[1], colors[2]}));
    AddGroups(4);
    Bar->Groups()->Items(0)->SetSmallImageIndex(1);
    Bar->Groups()->Items(1)->SetSmallImageIndex(7); // not in the list
    Bar->Groups()->Items(3)->SetSmallImageIndex(2);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetBounds(0, 0, 2 + 18 + 22 + 10, 300);
    Show();
    ASSERT_EQ(Pane()->OverflowPanel()->VisibleItemCount, 1);
    RecordingMenus menus;
    Click(Center(Pane()->OverflowPanel()->SignRect));
    ASSERT_NE(menus.Menu, nullptr);
    // The menu's list takes the size of the bar's.
    ASSERT_NE(menus.Menu->Images(), nullptr);
    EXPECT_EQ(menus.Menu->Images()->Width(), 20);
    EXPECT_EQ(menus.Menu->Images()->Height(), 20);
    EXPECT_EQ(menus.Menu->Images()->Count(), 3);

    TMenuItem *root = menus.Menu->Items();
    ASSERT_EQ(root->Count(), 6); // More, Fewer, Add or Remove, the line, G2, G3
    TMenuItem *customize = root->Items(2);
    auto *painter = dynamic_cast<TqxNavBarNavigationPanePainter *>(Bar->Painter());
    ASSERT_NE(painter, nullptr);
    TCustomImageList *menuImages = menus.Menu->Images();
    // A 20-pixel image with 3 pixels above and below makes the item 26 high. The image covers 3 to
    // 22 in both directions, and its centre is at 3 + 10 = 13.
    const TRect r{0, 0, 200, 2 * 3 + 20};
    const TPoint imageCentre{3 + 10, 13};
    // The bar's list holds three images, so the menu's own pictures 0, 1 and 2 are numbered 3, 4
    // and 5. G1's index 7 lies past the list and G2 has no image, so both get the default picture,
    // 2 + 3 = 5.
    const struct
    {
        const char *Name;
        TMenuItem *Item;
        Integer ImageIndex;
        Integer Color; // the bar's image drawn in the column, or -1 for one of the menu's own
    } cases[] = {
        {"more", root->Items(0), 3, -1},
        {"fewer", root->Items(1), 4, -1},
        {"G0, its own image", customize->Items(0), 1, 1},
        {"G1, an index past the list", customize->Items(1), 5, -1},
        {"G2, no image", root->Items(4), 5, -1},
        {"G3, its own image", root->Items(5), 2, 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.Item->ImageIndex(), c.ImageIndex) << c.Name;
        TBitmap bitmap(r.Right, r.Bottom, pf24bit);
        // The item's draw handler is called on a bitmap, so the result can be read back without a
        // menu on the screen.
        c.Item->OnDrawItem(c.Item, bitmap.Canvas(), r, false);
        const TColor centre = bitmap.Canvas()->Pixels(imageCentre.X, imageCentre.Y);
        if (c.Color >= 0) {
            EXPECT_EQ(RgbOf(centre), RgbOf(colors[c.Color])) << c.Name;
            continue;
        }
        // One of the menu's own pictures: something drawn over the bare column, and none of the
        // bar's colours in it.
        TBitmap bare(r.Right, r.Bottom, pf24bit);
        // Image index -1 draws the same item without a picture, so a pixel that differs from this
        // one belongs to the picture.
        painter->DrawCustomizeMenuItem(bare.Canvas(), r, 0, c.Item->Caption(), -1, menuImages);
        Integer drawn = 0;
        Integer barColors = 0;
        for (Integer y = 3; y < 3 + 20; ++y) {
            for (Integer x = 3; x < 3 + 20; ++x) {
                const TColor pixel = bitmap.Canvas()->Pixels(x, y);
                drawn += pixel != bare.Canvas()->Pixels(x, y) ? 1 : 0;
                for (TColor color : colors) {
                    // One of the bar's colours here would mean that the index had been looked up
                    // in the bar's list and not in the menu's own.
                    barColors += RgbOf(pixel) == RgbOf(color) ? 1 : 0;
                }
            }
        }
        // More than 20 of the 400 pixels must differ, which asks for a visible picture without
        // fixing its shape.
        EXPECT_GT(drawn, 20) << c.Name;
        EXPECT_EQ(barColors, 0) << c.Name;
    }
}

} // namespace
