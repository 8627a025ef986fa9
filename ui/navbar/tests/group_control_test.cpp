// Hosted group controls: the height the program gives them survives the layout's own moves,
// only the bar of the bound group may hold one, and the explorer bar gives a resizable control
// a splitter and the rest height to one group.

#include "ui/navbar/groupcontrol/group_control.h"

#include "testing/support/pixel_matcher.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/explorer_views.h"

namespace {

using navbar_test::NavBarFixture;

// Builds groups with a control of known height and looks into the layout made for them. Layout()
// brings a pending layout up to date before returning it, so a test calls it before reading bounds
// or visibility that depend on recent changes.
class GroupControlTest : public NavBarFixture
{
protected:
    /// A group hosting a control of the given height.
    TqxNavBarGroup *AddControlGroup(const QString &ACaption, Integer AHeight)
    {
        TqxNavBarGroup *group = AddGroup(ACaption);
        // This call creates the control, so it has to come before Control() is used.
        group->SetUseControl(true);
        group->Control()->SetOriginalHeight(AHeight);
        return group;
    }
    // Tells whether a new layout is due. Ask before calling Layout(), which carries it out and so
    // clears the answer.
    bool LayoutPending() { return Bar->Painter()->NeedRecalc(); }
    TqxNavBarExplorerBarGroupViewInfo *Explorer(TqxNavBarGroup *AGroup)
    {
        // The cast is unchecked and holds only while the bar uses an explorer bar view, such as
        // view 8 in these tests.
        return static_cast<TqxNavBarExplorerBarGroupViewInfo *>(
            Layout()->GetGroupViewInfoByGroup(AGroup));
    }
};

TEST_F(GroupControlTest, UseControlMakesANamedControlOnTheBarAndFreesItAgain)
{
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Favorites"));
    // The group is named first because the control's name is made from it when it is created:
    // "FavGroup" plus "Control".
    group->SetName(QStringLiteral("FavGroup"));
    group->SetUseControl(true);
    ASSERT_NE(group->Control(), nullptr);
    EXPECT_EQ(group->Control()->Name(), QStringLiteral("FavGroupControl"));
    EXPECT_EQ(group->Control()->Parent(), Bar);
    EXPECT_TRUE(group->ShowControl());
    group->SetUseControl(false);
    EXPECT_EQ(group->Control(), nullptr);
    EXPECT_FALSE(group->ShowControl());
    // Showing a control makes one too.
    group->SetShowControl(true);
    EXPECT_NE(group->Control(), nullptr);
    EXPECT_TRUE(group->UseControl());
}

TEST_F(GroupControlTest, FreeingTheControlSwitchesTheGroupOff)
{
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Quick"), 60);
    // The control is destroyed behind the group's back. The group must notice and drop its
    // pointer, or Control() would return freed memory.
    delete group->Control();
    EXPECT_EQ(group->Control(), nullptr);
    EXPECT_FALSE(group->UseControl());
}

TEST_F(GroupControlTest, ShownControlFillsTheActiveGroupsClientAreaAtItsOriginalHeight)
{
    Bar->SetView(8);
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Quick"), 93);
    TqxNavBarGroupControl *control = group->Control();
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfoByGroup(group);
    ASSERT_NE(info, nullptr);
    // The control takes the place of the links, so the group reports none to lay out.
    EXPECT_EQ(info->GetLinkCount(), 0);
    EXPECT_TRUE(control->Visible());
    EXPECT_EQ(control->BoundsRect(), info->GetControlRect());
    EXPECT_EQ(control->Height(), 93);
    // The items area is one pixel higher than the control, 94 against 93, and GetControlRect
    // leaves that border out.
    EXPECT_EQ(info->ItemsBounds.Height(), 93 + 1); // the explorer group's bottom border
    EXPECT_EQ(control->OriginalHeight(), 93);
}

TEST_F(GroupControlTest, AControlGivenNoHeightShowsAtThePanelsOwnHeight)
{
    Bar->SetView(8);
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Quick"));
    group->SetUseControl(true);
    TqxNavBarGroupControl *control = group->Control();
    // No height was set, so 41 is the panel's own, and being shown must not change the recorded
    // value.
    EXPECT_EQ(control->OriginalHeight(), 41);
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfoByGroup(group);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(control->Height(), 41);
    EXPECT_EQ(info->ItemsBounds.Height(), 41 + 1); // the explorer group's bottom border
    EXPECT_EQ(control->OriginalHeight(), 41);
}

TEST_F(GroupControlTest, HeightOfAHiddenControlIsRecordedAndUsedWhenShown)
{
    Bar->SetView(8);
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Quick"), 50);
    // Collapsing the group hides its control once the layout has run.
    group->SetExpanded(false);
    Layout();
    TqxNavBarGroupControl *control = group->Control();
    ASSERT_FALSE(control->Visible());
    const TRect before = control->BoundsRect();
    // While hidden, a new height is only noted: the bounds stay as they are and OriginalHeight
    // goes from 50 to 120. Expanding the group then applies it.
    control->SetHeight(120);
    EXPECT_EQ(control->BoundsRect(), before);
    EXPECT_EQ(control->OriginalHeight(), 120);
    group->SetExpanded(true);
    Layout();
    EXPECT_TRUE(control->Visible());
    EXPECT_EQ(control->Height(), 120);
}

TEST_F(GroupControlTest, ProgramResizeRelaysOutTheBarButTheLayoutsOwnMoveDoesNot)
{
    Bar->SetView(8);
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Quick"), 50);
    TqxNavBarGroup *below = AddGroup(QStringLiteral("Below"));
    Layout();
    TqxNavBarGroupControl *control = group->Control();
    // The layout places controls through AdjustControl, first here with unchanged bounds and then
    // 4 pixels lower. Neither may request a new layout, or each layout would cause the next, and
    // neither may alter the recorded height of 50.
    control->AdjustControl(control->BoundsRect(), true);
    control->AdjustControl(RectOffsetXY(control->BoundsRect(), 0, 4), true);
    EXPECT_FALSE(LayoutPending());
    EXPECT_EQ(control->OriginalHeight(), 50);

    // Taken before the resize. The control grows from 50 to 80, so the group below has to move
    // down by 30.
    const Integer belowTop = Layout()->GetGroupViewInfoByGroup(below)->Bounds.Top;
    control->SetHeight(80);
    EXPECT_TRUE(LayoutPending());
    EXPECT_EQ(Layout()->GetGroupViewInfoByGroup(below)->Bounds.Top, belowTop + 30);
}

TEST_F(GroupControlTest, AGroupTakesOnlyAControlThatSitsOnItsBar)
{
    TqxNavBarGroup *first = AddControlGroup(QStringLiteral("A"), 40);
    TqxNavBarGroup *second = AddGroup(QStringLiteral("B"));
    TqxNavBarGroupControl *own = first->Control();
    // This control has no parent and the group after it has no bar, which gives one refusal for
    // each side of the binding.
    auto *loose = new TqxNavBarGroupControl(Form.get());
    auto *outside = new TqxNavBarGroup(Form.get());
    struct TCase
    {
        const char *Name;
        TqxNavBarGroup *Group;
        TqxNavBarGroupControl *Control;
        TqxNavBarGroupControl *Expected; // the group's control afterwards
    };
    // The order matters: the first two cases expect the control to belong still to the first
    // group, and the last one moves it to the second.
    const TCase cases[] = {
        {"a control on no bar is refused and the group keeps its own", first, loose, own},
        {"a group on no bar takes nothing", outside, own, nullptr},
        {"a control on the group's bar is taken", second, own, own},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Group->AcceptGroupControl(c.Control);
        EXPECT_EQ(c.Group->Control(), c.Expected);
    }
    EXPECT_EQ(loose->Group(), nullptr);
    EXPECT_EQ(own->Group(), second);
    // The loose control was never bound, so no group has to give it up before it is deleted.
    delete loose;
}

TEST_F(GroupControlTest, HidingAGroupHidesItsControlAtOnce)
{
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("A"), 40);
    AddGroup(QStringLiteral("B"));
    for (const bool visible : {false, true}) {
        // No Layout() call stands between the change and the check, so the group itself has to
        // pass its visibility on to the control.
        group->SetVisible(visible);
        EXPECT_EQ(group->Control()->Visible(), visible);
    }
}

TEST_F(GroupControlTest, BindingErrorsNameTheInvalidParentOrGroup)
{
    AddGroup(QStringLiteral("A"));
    AddGroup(QStringLiteral("B"));
    // The groups have indices 0, 1 and 2, and only index 2 is already occupied. The table below
    // relies on this order.
    TqxNavBarGroup *withControl = AddControlGroup(QStringLiteral("C"), 40);
    TqxNavBar *otherBar = new TqxNavBar(Form.get());
    otherBar->SetParent(Form.get());
    const QString message = QStringLiteral("Invalid the TqxNavBarGroupControl parent or group.");

    struct TCase
    {
        const char *Name;
        Integer GroupIndex;
        bool ReadIntoBar;
    };
    const TCase cases[] = {
        {"index beyond the groups", 5, true},
        {"negative index", -1, true},
        {"group that has a control", 2, true},
        {"parent that is no bar", 0, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *control = new TqxNavBarGroupControl(Form.get());
        // ReadState does the binding from this index, so it has to be set first. In the last case
        // index 0 is free, which leaves the parent as the only cause of the error.
        control->SetGroupIndex(c.GroupIndex);
        try {
            control->ReadState(c.ReadIntoBar ? static_cast<TWinControl *>(Bar) : Form.get());
            // A non-fatal failure, so the unbound control is still checked and deleted when no
            // error comes.
            ADD_FAILURE() << "no error";
        } catch (const EqxException &e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_EQ(control->Group(), nullptr);
        delete control;
    }
    // The attempt to bind a second control to index 2 must not have displaced the one already
    // there.
    EXPECT_NE(withControl->Control(), nullptr);

    // At run time only the bound group's bar may hold the control.
    try {
        withControl->Control()->SetParent(otherBar);
        ADD_FAILURE() << "no error";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(), message);
    }
    // The refused move leaves the control on its old bar instead of halfway between the two.
    EXPECT_EQ(withControl->Control()->Parent(), Bar);
}

TEST_F(GroupControlTest, ControlReadWithAFormBindsToItsGroup)
{
    // The groups and controls are put together between BeginLoad and EndLoad, as when a form is
    // read. The group's UseControl and ShowControl are therefore checked only after EndLoad.
    Bar->BeginLoad();
    TqxNavBarGroup *favorites = AddGroup(QStringLiteral("Favorites"));
    TqxNavBarGroup *quickEdit = AddGroup(QStringLiteral("Quick Edit"));
    TqxNavBarGroup *other = AddGroup(QStringLiteral("Other"));
    // The reader puts the control on the bar it reads it into, whether or not it sat there.
    const struct
    {
        TqxNavBarGroup *Group;
        bool ParentedBefore;
    } cases[] = {{favorites, true}, {quickEdit, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ParentedBefore);
        c.Group->Loading();
        auto *control = new TqxNavBarGroupControl(Form.get());
        control->Loading();
        if (c.ParentedBefore) {
            control->SetParent(Bar);
        }
        // Index and height are in place before ReadState, which binds the control to the group
        // with that index and puts it on the bar.
        control->SetGroupIndex(c.Group->GetIndex());
        control->SetOriginalHeight(93);
        control->ReadState(Bar);
        control->Loaded();
        EXPECT_EQ(control->Parent(), Bar);
        EXPECT_EQ(control->Group(), c.Group);
        EXPECT_EQ(c.Group->Control(), control);
    }
    Bar->EndLoad();
    for (TqxNavBarGroup *group : {favorites, quickEdit}) {
        EXPECT_TRUE(group->UseControl());
        EXPECT_TRUE(group->ShowControl());
    }
    // Loading two controls must not switch on a group that got none.
    EXPECT_FALSE(other->UseControl());
}

class ExplorerGroupControlTest : public GroupControlTest
{
protected:
    // Sets the explorer bar view before the test body runs, which makes the cast in Explorer()
    // valid for all tests of this class.
    ExplorerGroupControlTest() { Bar->SetView(8); }
};

TEST_F(ExplorerGroupControlTest, RestSpaceGroupTakesTheFreeHeightAndHasNoSplitter)
{
    TqxNavBarGroup *top = AddControlGroup(QStringLiteral("Top"), 40);
    TqxNavBarGroup *rest = AddControlGroup(QStringLiteral("Rest"), 40);
    TqxNavBarGroup *last = AddGroupWithLinks(QStringLiteral("Last"), {"One"});
    for (TqxNavBarGroup *group : {top, rest}) {
        group->OptionsGroupControl()->SetAllowControlResizing(true);
    }
    // Both groups may be resized, but the one taking the rest of the height gets no splitter, as
    // its height follows from the free space and not from a drag.
    rest->SetUseRestSpace(true);
    TqxNavBarViewInfo *info = Layout();
    const Integer clientHeight = info->GetClientHeight();
    EXPECT_FALSE(Explorer(top)->SplitterRect.IsEmpty());
    EXPECT_TRUE(Explorer(rest)->SplitterRect.IsEmpty());
    EXPECT_TRUE(Explorer(rest)->UsesRestSpace);
    EXPECT_TRUE(Explorer(last)->PlacedAtBottom);
    // Group bounds are relative to the groups' origin, so the origin is added before comparing
    // with the client height. The last group then ends exactly at the bottom edge.
    EXPECT_EQ(Explorer(last)->Bounds.Bottom + info->GetGroupsOrigin().Y, clientHeight);
    EXPECT_GT(rest->Control()->Height(), 40);
    // The stretched height is the layout's doing, so the height given by the program stays at 40.
    EXPECT_EQ(rest->Control()->OriginalHeight(), 40);
}

TEST_F(ExplorerGroupControlTest, SplitterPushesTheNextGroupOnlyWhenTheGapIsNarrower)
{
    struct TCase
    {
        Integer Space;
        Integer Push;
    };
    // The splitter is 3 pixels high and lies in the gap below the group. A gap of 1 needs a push
    // of 2, so the next group starts at 1 + 2 = 3 pixels below, just clear of it. Gaps of 3 and 10
    // have room enough and get no push.
    for (const TCase c : {TCase{1, 2}, TCase{3, 0}, TCase{10, 0}}) {
        SCOPED_TRACE(c.Space);
        // Each case starts with an empty bar, so that groups of the case before do not shift the
        // positions.
        Bar->Groups()->Clear();
        Bar->OptionsView()->SetSpaceBetweenGroups(c.Space);
        TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Sized"), 30);
        group->OptionsGroupControl()->SetAllowControlResizing(true);
        TqxNavBarGroup *next = AddGroup(QStringLiteral("Next"));
        const TqxNavBarExplorerBarGroupViewInfo *info = Explorer(group);
        EXPECT_EQ(info->SplitterRect,
                  (TRect{info->Bounds.Left,
                         info->Bounds.Bottom,
                         info->Bounds.Right,
                         info->Bounds.Bottom + 3}));
        EXPECT_EQ(Explorer(next)->Bounds.Top, info->Bounds.Bottom + c.Space + c.Push);
    }
}

TEST_F(ExplorerGroupControlTest, DraggingTheSplitterResizesTheControl)
{
    Show();
    TqxNavBarGroup *top = AddControlGroup(QStringLiteral("Top"), 40);
    top->OptionsGroupControl()->SetAllowControlResizing(true);
    TqxNavBarGroup *bottom = AddControlGroup(QStringLiteral("Bottom"), 40);
    bottom->OptionsGroupControl()->SetAllowControlResizing(true);
    bottom->SetAlign(vaBottomAligned);

    // Read after both groups are set up, since adding and aligning them moves the splitters.
    TPoint start = Center(Explorer(top)->SplitterRect);
    Mouse(WM_MOUSEMOVE, start);
    // The resize cursor shows that the pointer is recognised as being over the splitter before the
    // button goes down.
    EXPECT_EQ(Bar->Controller()->GetCursor(), crSizeNS);
    Mouse(WM_LBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y + 25});
    Mouse(WM_LBUTTONUP, {start.X, start.Y + 25});
    // Dragging down by 25 makes a group aligned to the top higher: 40 + 25 = 65.
    EXPECT_EQ(top->Control()->OriginalHeight(), 65);

    // A bottom group grows upwards; a drag beyond its whole height does nothing.
    start = Center(Explorer(bottom)->SplitterRect);
    Mouse(WM_MOUSEMOVE, start);
    Mouse(WM_LBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y - 20});
    // For the bottom group the sign is reversed: 20 pixels up give 40 + 20 = 60.
    EXPECT_EQ(bottom->Control()->OriginalHeight(), 60);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y + 60});
    // Going on to 60 below the start asks for 40 - 60 = -20. Such a move is ignored, not cut to 0,
    // so the height stays at 60.
    EXPECT_EQ(bottom->Control()->OriginalHeight(), 60);
    Mouse(WM_LBUTTONUP, {start.X, start.Y + 60});
}

TEST_F(ExplorerGroupControlTest, ABottomGroupGrowingUpwardsKeepsItsPlaceWhileTheBarScrolls)
{
    Show();
    // Twenty links make the content higher than the bar, so the scroll bar appears; without it
    // there would be no position to follow.
    AddGroupWithManyLinks(QStringLiteral("Long"), 20);
    TqxNavBarGroup *bottom = AddControlGroup(QStringLiteral("Bottom"), 40);
    bottom->OptionsGroupControl()->SetAllowControlResizing(true);
    bottom->SetAlign(vaBottomAligned);
    Layout();
    TqxNavBarScrollBar *scroll = Bar->ScrollBar();
    ASSERT_TRUE(scroll->Visible());
    Integer end = 0;
    scroll->Scroll(scBottom, end);
    // Position, foot and splitter are all read after scrolling to the end, because scrolling moves
    // the groups' bounds.
    const Integer before = scroll->Position();
    const Integer foot = Explorer(bottom)->Bounds.Bottom;
    const TPoint start = Center(Explorer(bottom)->SplitterRect);
    Mouse(WM_MOUSEMOVE, start);
    Mouse(WM_LBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, {start.X, start.Y - 20});
    Mouse(WM_LBUTTONUP, {start.X, start.Y - 20});
    EXPECT_EQ(bottom->Control()->OriginalHeight(), 60);
    // The bar scrolled by what the control grew, so the group's foot stays where it was.
    EXPECT_EQ(scroll->Position(), before + 20);
    EXPECT_EQ(Explorer(bottom)->Bounds.Bottom, foot);
}

TEST_F(GroupControlTest, AControlWithTheBarsStyleIsPaintedInItsGroupsControlStyle)
{
    Bar->SetView(8);
    TqxNavBarGroup *group = AddControlGroup(QStringLiteral("Quick"), 60);
    TqxNavBarStyleItem *style = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    // Both background colours are the same, so a gradient between them is plain red and any inner
    // pixel will do for the check.
    style->Style()->SetBackColor(clRed);
    style->Style()->SetBackColor2(clRed);
    group->CustomStyles()->SetStyle(ngcsControl, style);
    TqxNavBarGroupControl *control = group->Control();
    // Lime differs from the style's red, so a single pixel tells which of the two painted the
    // control.
    control->SetColor(clLime);
    // Paints the bar, then the control, and reads one pixel from the control's own back buffer.
    // The mask removes alpha, so the result can be compared with the plain RGB value from RgbOf.
    auto painted = [&] {
        Paint();
        control->Repaint();
        return framework_bridge::WindowBackBuffer(control->WindowHandle()).pixel(5, 5) & 0xFFFFFF;
    };
    control->SetUseStyle(true);
    EXPECT_EQ(painted(), testing_support::RgbOf(clRed));
    // Without the bar's style the panel paints itself in its own colour.
    control->SetUseStyle(false);
    EXPECT_EQ(painted(), testing_support::RgbOf(clLime));
}

} // namespace
