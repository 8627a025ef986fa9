/*
 * Checks the rectangles, counts, captions and state colours that the navigation pane works out for
 * its layout, without ever showing the form. The tests start from the fixture's bar of 150 by 300
 * in view 13, add groups, set options or bounds, and then read the results through the pane.
 * Expected positions are written as sums of borders, margins and image sizes, so a changed metric
 * shows up as a changed term. Hover and held states are written straight into the bar's fields
 * instead of being produced by mouse events, and have to be put back before a later check relies
 * on the plain state.
 */
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/views/view_registry.h"

#include <algorithm>
#include <cstdlib>

namespace {

using navbar_test::NavPaneFixture;

class NavPaneLayout : public NavPaneFixture
{};

TEST_F(NavPaneLayout, IsRegisteredUnderItsName)
{
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    // The view's ID and its place in the registry are different numbers. The ID 13 is looked up
    // first, and the assertion stops the test before a -1 could be used as an index for the name.
    const Integer index = registry->IndexOfID(13);
    ASSERT_NE(index, -1);
    EXPECT_EQ(registry->GetName(index), QStringLiteral("Office11NavigationPaneView"));
    EXPECT_EQ(Bar->View(), 13);
}

TEST_F(NavPaneLayout, TheMainWindowSettingsGiveContentFromTheTopFrameAndButtonsAtTheBottom)
{
    Bar->OptionsView()->SetShowHeader(false);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    AddGroups(2);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const Integer w = pane->GetClientWidth();
    const Integer h = pane->GetClientHeight();
    ASSERT_TRUE(pane->HasContentArea());
    ASSERT_EQ(pane->ButtonCount(), 2);
    const TRect content = pane->ContentArea()->Bounds;
    // One pixel stays free at the left and at the right for the frame. The bottom equals the first
    // button's top, since right and bottom edges lie just outside a rectangle and neighbours
    // therefore share a coordinate.
    EXPECT_EQ(content, (TRect{1, 0, w - 1, pane->Button(0)->Bounds.Top}));
    EXPECT_EQ(pane->Button(0)->Bounds.Bottom, pane->Button(1)->Bounds.Top);
    EXPECT_EQ(pane->Button(1)->Bounds.Bottom, h);
    EXPECT_EQ(pane->Button(1)->Bounds.Left, 1);
    EXPECT_EQ(pane->Button(1)->Bounds.Right, w - 1);
    EXPECT_TRUE(pane->SplitterRect.IsEmpty());
    EXPECT_TRUE(pane->OverflowPanel()->Rect.IsEmpty());
    EXPECT_EQ(pane->HeaderRect.Height(), 0);
    // The hosted control starts below the top frame line.
    EXPECT_EQ(pane->GetGroupBorderOffsets().Top, 1);
    EXPECT_EQ(pane->GetGroupBorderOffsets().Bottom, 0);
    // Buttons show their caption only; the content area has no caption.
    EXPECT_FALSE(pane->ContentArea()->IsCaptionVisible());
    // Both groups own two links, yet a button reports none: links count only in the content area,
    // which shows those of the active group.
    EXPECT_EQ(pane->Button(0)->GetLinkCount(), 0);
    EXPECT_EQ(pane->ContentArea()->GetLinkCount(), 2);
}

TEST_F(NavPaneLayout, TheHeaderTakesTheFontOrSignHeightAndACollapsibleHeaderItsSign)
{
    AddGroups(2);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const Integer w = pane->GetClientWidth();
    const Integer height = pane->GetHeaderHeight();
    // The 16-pixel sign plus 8 of margin gives at least 24. This is a lower bound and not an
    // equality because a tall caption font can make the header higher.
    EXPECT_GE(height, 8 + 16);
    EXPECT_EQ(pane->HeaderRect, (TRect{1, 0, w - 1, height}));
    EXPECT_TRUE(pane->HeaderSignRect.IsEmpty());
    EXPECT_EQ(pane->ContentArea()->Bounds.Top, height);
    EXPECT_EQ(pane->GetGroupBorderOffsets().Top, 0);

    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    // The layout is asked for again after the option changes, so the rectangles below belong to
    // the collapsible pane.
    pane = Pane();
    const TRect sign = pane->HeaderSignRect;
    // With a client width of 150 the sign spans 129 to 145, and the header text has to end at 125,
    // 4 pixels before it.
    EXPECT_EQ(sign.Right, w - 1 - 4);
    EXPECT_EQ(sign.Width(), 16);
    EXPECT_EQ(sign.Height(), 16);
    // The sign is centred, but an odd remainder cannot be halved: a header of 25 leaves 9 pixels,
    // split 4 and 5. Hence the tolerance of one.
    EXPECT_LE(std::abs((sign.Top - pane->HeaderRect.Top) - (pane->HeaderRect.Bottom - sign.Bottom)),
              1);
    EXPECT_EQ(pane->HeaderTextRect.Right, sign.Left - 4);
}

TEST_F(NavPaneLayout, ButtonsMoveToTheOverflowPanelByLimitOrByHeightOnlyWhileItShows)
{
    // Buttons and overflowed groups add up to five in every row. A limit of -1 means none, and a
    // limit of 2 moves three groups out only while the overflow panel shows; the fourth row has
    // the same limit without the panel and keeps all five.
    const struct
    {
        bool Overflow;
        Integer MaxVisible;
        Integer Height;
        Integer Buttons;
        Integer Overflowed;
    } cases[] = {
        {true, -1, 600, 5, 0},
        {true, 2, 600, 2, 3},
        {true, 0, 600, 0, 5},
        {false, 2, 600, 5, 0},
        // Too short: buttons leave from the end until the content keeps its minimum height.
        {true, -1, 200, 3, 2},
        {false, -1, 120, 5, 0},
    };
    AddGroups(5);
    // The groups are shared by all rows and settings carry over from one to the next, so each row
    // sets all three values itself.
    for (const auto &c : cases) {
        Bar->OptionsView()->SetShowOverflowPanel(c.Overflow);
        Bar->OptionsView()->SetMaxVisibleGroups(c.MaxVisible);
        Bar->SetBounds(0, 0, 150, c.Height);
        TqxNavBarNavigationPaneViewInfo *pane = Pane();
        const auto label = testing::Message()
                           << c.Overflow << " " << c.MaxVisible << " " << c.Height;
        EXPECT_EQ(pane->ButtonCount(), c.Buttons) << label;
        EXPECT_EQ(pane->OverflowPanel()->Count(), c.Overflowed) << label;
        // The overflow panel keeps the group order: the last groups, first to last.
        for (Integer i = 0; i < pane->OverflowPanel()->Count(); ++i) {
            // With two buttons left, overflow item 0 is group 2 and item 2 is group 4.
            EXPECT_EQ(pane->OverflowPanel()->Items(i).Group->GetIndex(), c.Buttons + i) << label;
        }
        if (c.Overflow) {
            EXPECT_EQ(pane->OverflowPanel()->Rect.Bottom, pane->GetClientHeight()) << label;
            EXPECT_EQ(pane->SplitterRect.Height(), 7) << label;
            // The content keeps its minimum, and no further button would have fitted.
            const Integer minimum = pane->GetActiveGroupMinHeight();
            EXPECT_GE(pane->ContentArea()->Bounds.Height(), minimum) << label;
            // Only this row loses buttons to lack of height. In the 600-pixel rows the limit may
            // leave plenty of spare room, and with a limit of 0 there is no first button to
            // measure.
            if (c.Height == 200) {
                EXPECT_LT(pane->ContentArea()->Bounds.Height() - minimum,
                          pane->Button(0)->Bounds.Height());
            }
        } else if (c.Height == 120) {
            // Nothing can go: the content shrinks to its minimum and the buttons run past the end.
            EXPECT_EQ(pane->ContentArea()->Bounds.Height(), pane->GetActiveGroupMinHeight());
            EXPECT_GT(pane->Button(4)->Bounds.Bottom, pane->GetClientHeight());
        }
    }
}

TEST_F(NavPaneLayout, WithoutGroupCaptionsTheOverflowPanelTakesTheGroups)
{
    AddGroups(4);
    // No limit on visible groups is set here, so hiding the captions alone has to empty the button
    // area, just as a limit of 0 does.
    Bar->OptionsView()->SetShowGroupCaptions(false);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    EXPECT_TRUE(pane->HasContentArea());
    EXPECT_EQ(pane->ButtonCount(), 0);
    EXPECT_EQ(pane->OverflowPanel()->Count(), 4);
    // With no buttons the panel follows the splitter.
    EXPECT_EQ(pane->OverflowPanel()->Rect.Top, pane->SplitterRect.Bottom);
}

TEST_F(NavPaneLayout, TheOverflowPanelRightAlignsTheButtonsThatFitBeforeItsSign)
{
    AddGroups(3);
    // All three groups go to the panel, which leaves its width as the one thing that decides how
    // many are visible.
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    const struct
    {
        Integer Width;
        Integer Visible;
    } cases[] = {{150, 3}, {2 + 18 + 2 * 22 + 10, 2}, {2 + 18 + 5, 0}};
    for (const auto &c : cases) {
        Bar->SetBounds(0, 0, c.Width, 300);
        TqxNavBarOverflowPanelViewInfo *panel = Pane()->OverflowPanel();
        const Integer w = Pane()->GetClientWidth();
        EXPECT_EQ(panel->GetHeight(), 8 + 16) << c.Width;
        EXPECT_EQ(panel->SignRect,
                  (TRect{w - 1 - 18, panel->Rect.Top + 1, w - 1, panel->Rect.Bottom - 1}))
            << c.Width;
        EXPECT_EQ(panel->VisibleItemCount, c.Visible) << c.Width;
        for (Integer i = 0; i < panel->Count(); ++i) {
            const TRect &button = panel->Items(i).ButtonRect;
            // Items are dropped from the end: the first ones keep their place in the row, and the
            // rest get an empty rectangle instead of being removed.
            if (i >= c.Visible) {
                EXPECT_TRUE(button.IsEmpty()) << c.Width;
                continue;
            }
            // The last visible button touches the sign and earlier ones step left by 22. For a
            // client width of 150 the sign starts at 131, so the three right edges are 87, 109 and
            // 131.
            EXPECT_EQ(button.Right, panel->SignRect.Left - 22 * (c.Visible - 1 - i)) << c.Width;
            EXPECT_EQ(button.Width(), 22) << c.Width;
            // The 16-pixel image has 3 pixels on either side, which makes up the button width of
            // 22.
            EXPECT_EQ(panel->Items(i).ImageRect.Left, button.Left + 3) << c.Width;
            EXPECT_EQ(panel->Items(i).ImageRect.Height(), 16) << c.Width;
            EXPECT_EQ(panel->GetItemAtPos(Center(button)), i) << c.Width;
        }
        // The sign belongs to the panel but is no item, so hit testing gives -1 there and callers
        // must test the sign separately.
        EXPECT_EQ(panel->GetItemAtPos(Center(panel->SignRect)), -1) << c.Width;
    }
}

TEST_F(NavPaneLayout, TheCollapsedWidthCountsImagesSignsAndTheOverflowSign)
{
    AddGroups(2);
    // Made up as 2 + 8 + 16 for small images. The least expanded width on the next line is twice
    // this.
    EXPECT_EQ(Pane()->GetNavigationPaneCollapsedWidth(), 26);
    EXPECT_EQ(Pane()->GetNavigationPaneMinExpandedWidth(), 52);
    // Settings that hide the header or the overflow panel do not narrow it.
    Bar->OptionsView()->SetShowHeader(false);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    EXPECT_EQ(Pane()->GetNavigationPaneCollapsedWidth(), 26);
    // A group with 32-pixel images: 2 + 8 + 32.
    Bar->Groups()->Items(1)->SetUseSmallImages(false);
    // The recreate is requested before the width is read again. Only the second group has large
    // images now, so 42 shows that the widest group decides.
    Bar->InvalidateAll(doRecreate);
    EXPECT_EQ(Pane()->GetNavigationPaneCollapsedWidth(), 42);
}

TEST_F(NavPaneLayout, ACollapsedPaneKeepsOnlyTheEntriesThatFitBelowItsCollapseBar)
{
    // Six links are more than the strip can hold at the fixture's height of 300, which is what
    // makes the panel drop some.
    AddGroupWithLinks(QStringLiteral("G"), {"one", "two", "three", "four", "five", "six"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    TqxNavBarItemPanelViewInfo *panel = pane->ItemPanel();
    EXPECT_FALSE(pane->HasContentArea());
    // Guards the first and last item lookups below, which need at least one entry.
    ASSERT_GT(panel->Count(), 0);
    EXPECT_LT(panel->Count(), 6);
    // The entries stack to the strip's end; the collapse bar holds the rest above them.
    EXPECT_EQ(panel->CollapseBarRect.Top, panel->Rect.Top);
    EXPECT_EQ(panel->CollapseBarRect.Bottom, panel->Items(0).ItemRect.Top);
    EXPECT_EQ(panel->Items(panel->Count() - 1).ItemRect.Bottom, panel->Rect.Bottom);
    // Entries give way to the collapse bar: one is left out when keeping it would squeeze the bar
    // below its minimum height.
    EXPECT_GE(panel->CollapseBarRect.Height(), panel->GetMinHeight());
    for (Integer i = 1; i < panel->Count(); ++i) {
        EXPECT_EQ(panel->Items(i).ItemRect.Top, panel->Items(i - 1).ItemRect.Bottom);
    }
    EXPECT_EQ(panel->GetItemAtPos(Center(panel->Items(0).ItemRect)), 0);
    EXPECT_EQ(panel->GetItemAtPos(Center(panel->CollapseBarRect)), -1);
    EXPECT_EQ(panel->GetCollapseBarCaption(), QStringLiteral("Navigation Pane"));
    // The same panel is asked again without fetching the layout, so the caption has to follow the
    // option at the time of the call.
    Bar->OptionsView()->SetShowActiveGroupCaptionWhenCollapsed(true);
    EXPECT_EQ(panel->GetCollapseBarCaption(), QStringLiteral("G"));
}

TEST_F(NavPaneLayout, DefaultStylesLeaveButtonColoursToTheSchemeByState)
{
    AddGroups(2);
    TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
    // No colour in the style is what lets the scheme choose by state; the background style, in
    // contrast, names its own.
    EXPECT_EQ(styles->GetStyle(nbsGroupHeader)->BackColor(), clNone);
    EXPECT_EQ(styles->GetStyle(nbsBackground)->BackColor(), clWindow);
    EXPECT_EQ(styles->GetStyle(nbsNavigationPaneHeader)->Font()->Size(), 11);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const TqxNavPaneColors colors = NavPaneColors();
    // Hovering changes the pair differently for the two groups: the checked button goes to the
    // pressed colours, the plain one to the hot colours.
    const struct
    {
        Integer Group;
        bool Hot;
        TColor Color1, Color2;
    } cases[] = {
        {0, false, colors.Checked1, colors.Checked2},
        {0, true, colors.Pressed1, colors.Pressed2},
        {1, false, colors.Button1, colors.Button2},
        {1, true, colors.Hot1, colors.Hot2},
    };
    for (const auto &c : cases) {
        Bar->HotGroup = c.Hot ? Bar->Groups()->Items(c.Group) : nullptr;
        const TqxNavBarStyleValues values = pane->Button(c.Group)->GetCaptionValues();
        EXPECT_EQ(values.Color, c.Color1) << c.Group << c.Hot;
        EXPECT_EQ(values.Color2, c.Color2) << c.Group << c.Hot;
        EXPECT_EQ(values.GradientMode, gmVertical);
    }
    // Cleared so that the border is read from a button that is not hot.
    Bar->HotGroup = nullptr;
    EXPECT_EQ(pane->Button(1)->GetBorderColor(), colors.Border);
}

TEST_F(NavPaneLayout, ScrollButtonsWithoutColoursOfTheirOwnTakeTheSchemeByState)
{
    QStringList links;
    // Forty links overflow the 300-pixel bar, so a scroll-down button exists. The assertion below
    // checks this first, because an empty rectangle has no point inside to hover over.
    for (Integer i = 0; i < 40; ++i) {
        links << QStringLiteral("L%1").arg(i);
    }
    AddGroupWithLinks(QStringLiteral("Long"), links);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    ASSERT_FALSE(pane->ScrollDownBounds.IsEmpty());
    const TqxNavPaneColors colors = NavPaneColors();
    const TPoint inside{(pane->ScrollDownBounds.Left + pane->ScrollDownBounds.Right) / 2,
                        (pane->ScrollDownBounds.Top + pane->ScrollDownBounds.Bottom) / 2};
    const struct
    {
        bool Hot, Held;
        TColor Color1, Color2;
    } cases[] = {
        {false, false, colors.Button1, colors.Button2},
        {true, false, colors.Hot1, colors.Hot2},
        {true, true, colors.Checked1, colors.Checked2},
    };
    for (const auto &c : cases) {
        // The point -1, -1 lies outside the pane and so stands for no hover. Held together with
        // hover gives the checked pair, unlike a hot checked group button, which takes the pressed
        // one.
        Bar->TargetPoint = c.Hot ? inside : TPoint{-1, -1};
        Bar->ScrollDownHeld = c.Held;
        const TqxNavBarStyleValues values = pane->GetScrollButtonValues(false);
        EXPECT_EQ(values.Color, c.Color1) << c.Hot << c.Held;
        EXPECT_EQ(values.Color2, c.Color2) << c.Hot << c.Held;
        EXPECT_EQ(values.GradientMode, gmVertical);
    }
    // Back to the plain state, so the red found below can only come from the style and not from
    // hovering or holding.
    Bar->TargetPoint = {-1, -1};
    Bar->ScrollDownHeld = false;
    // A colour given to the button style is the application's choice and stays.
    Bar->GetDefaultStyles()->GetStyle(nbsButton)->SetBackColor(clRed);
    Bar->GetDefaultStyles()->GetStyle(nbsButton)->SetBackColor2(clLime);
    EXPECT_EQ(pane->GetScrollButtonValues(false).Color, clRed);
}

} // namespace
