/*
 * Checks the geometry worked out for a navigation bar: where captions, links, icons and scroll
 * buttons lie, and what a point in the bar refers to. The tests build groups on the fixture's bar,
 * ask for the layout and compare rectangles or hit-test results. After a change to the bar they
 * fetch the layout again before reading positions from it. Most expected values are relative to
 * other rectangles of the same layout, so they do not depend on font heights.
 */
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/base_views.h"

namespace {

using navbar_test::NavBarFixture;

class NavBarLayout : public NavBarFixture
{};

// With no image list to ask, the sizes fall back to 16 by 16 for small and 32 by 32 for large
// images.
TEST_F(NavBarLayout, LinksWithoutImageListsTakeTheDefaultImageSizes)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a"});
    TqxNavBarLinkViewInfo *link = Layout()->GetGroupViewInfo(0)->GetLink(0);
    EXPECT_EQ(link->ImageBounds.Width(), 16);
    EXPECT_EQ(link->ImageBounds.Height(), 16);
    group->SetLinksUseSmallImages(false);
    link = Layout()->GetGroupViewInfo(0)->GetLink(0);
    EXPECT_EQ(link->ImageBounds.Width(), 32);
    EXPECT_EQ(link->ImageBounds.Height(), 32);
}

TEST_F(NavBarLayout, AGroupWithoutLinksIsTwoIndentsTallerThanItsCaption)
{
    // The plain layout model, without the side-bar views' stretching of the open group.
    Bar->SetViewStyle(std::make_unique<TqxNavBarPainter>(Bar));
    AddGroup(QStringLiteral("Empty"));
    TqxNavBarGroupViewInfo *group = Layout()->GetGroupViewInfo(0);
    // The indent of 8 pixels is counted above and below the links even when there are none, so the
    // group is 16 pixels taller than its caption.
    EXPECT_EQ(group->Bounds.Height(), group->CaptionBounds.Height() + 2 * 8);
}

TEST_F(NavBarLayout, TheProgramMayChangeTheHeightOfAnOpenGroupsLinks)
{
    Bar->SetViewStyle(std::make_unique<TqxNavBarPainter>(Bar));
    AddGroupWithLinks(QStringLiteral("Open"), {"a", "b"});
    TqxNavBarGroup *shut = AddGroupWithLinks(QStringLiteral("Shut"), {"c"});
    shut->SetExpanded(false);
    std::vector<Integer> offered;
    // The height is passed by reference, so what the handler adds goes into the layout. If the
    // links took 60 pixels, the group would become its caption plus 100.
    Bar->OnCalcGroupClientHeight = [&](TObject *, TqxNavBarGroupViewInfo *, Integer &AHeight) {
        offered.push_back(AHeight);
        AHeight += 40;
    };
    TqxNavBarGroupViewInfo *group = Layout()->GetGroupViewInfo(0);
    // Only the open group is asked, with the height its links take.
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(group->Bounds.Height(), group->CaptionBounds.Height() + offered.front() + 40);
    // The added pixels belong to the items area, which still reaches down to the group's end.
    EXPECT_EQ(group->ItemsBounds.Bottom, group->Bounds.Bottom);
    // The next group follows the grown one.
    EXPECT_GE(Layout()->GetGroupViewInfo(1)->Bounds.Top, group->Bounds.Bottom);
}

TEST_F(NavBarLayout, ALongCaptionIsCutAtTheRowsEnd)
{
    AddGroupWithLinks(QStringLiteral("G"),
                      {QStringLiteral("A caption far too long for a bar of this width")});
    TqxNavBarLinkViewInfo *link = Layout()->GetGroupViewInfo(0)->GetLink(0);
    // The caption stops one pixel short of the client width: in a client area 150 pixels wide its
    // right edge would be 149.
    EXPECT_EQ(link->CaptionBounds.Right, Bar->ClientRect().Width() - 0 - 1);
}

TEST_F(NavBarLayout, TheFirstIconOfARowNeverWraps)
{
    // Two icons need 48 pixels, more than the 30 there are, so the second starts a new row at the
    // left edge, directly below the first.
    Bar->SetBounds(0, 0, 30, 300);
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b"});
    group->SetShowAsIconView(true);
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfo(0);
    // 24 pixels wide icons (16 + edges) in a 30 pixel bar: the first stays, the second wraps.
    EXPECT_EQ(info->GetLink(0)->Bounds.Left, 0);
    EXPECT_EQ(info->GetLink(1)->Bounds.Left, 0);
    EXPECT_EQ(info->GetLink(1)->Bounds.Top, info->GetLink(0)->Bounds.Bottom);
}

TEST_F(NavBarLayout, WithoutCaptionsOnlyTheActiveGroupIsLaidOut)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    TqxNavBarGroup *b = AddGroupWithLinks(QStringLiteral("B"), {"b"});
    Bar->SetActiveGroup(b);
    Bar->OptionsView()->SetShowGroupCaptions(false);
    TqxNavBarViewInfo *info = Layout();
    // Positions in the layout are not positions in the bar's group list here: B is the second
    // group of the bar but entry 0 of the layout.
    ASSERT_EQ(info->GetGroupViewInfoCount(), 1);
    EXPECT_EQ(info->GetGroupViewInfo(0)->Group(), b);
    EXPECT_FALSE(info->GetGroupViewInfo(0)->IsCaptionVisible());
}

TEST_F(NavBarLayout, TheOpenGroupKeepsAMinimumHeightInAShortBar)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroup(QStringLiteral("B"));
    AddGroup(QStringLiteral("C"));
    Bar->SetBounds(0, 0, 150, 40);
    TqxNavBarViewInfo *info = Layout();
    const TqxNavBarGroupViewInfo *open = info->GetGroupViewInfo(0);
    // The links' area keeps 50 pixels although the whole bar is 40 high. The groups after it are
    // pushed past the bar's lower edge instead of overlapping it.
    EXPECT_EQ(open->ItemsBounds.Height(), 50);
    EXPECT_EQ(info->GetGroupViewInfo(1)->Bounds.Top, open->Bounds.Bottom);

    // In a tall bar it takes the free height and the others sit at the bottom.
    Bar->SetBounds(0, 0, 150, 300);
    info = Layout();
    EXPECT_EQ(info->GetGroupViewInfo(2)->Bounds.Bottom, 300);
}

TEST_F(NavBarLayout, ScrollButtonsShowOnlyWhereTheLinksCanMove)
{
    QStringList captions;
    for (int i = 0; i < 20; ++i) {
        captions << QStringLiteral("Link %1").arg(i);
    }
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), captions);
    Bar->SetBounds(0, 0, 150, 120);
    TqxNavBarViewInfo *info = Layout();
    EXPECT_FALSE(info->IsTopScrollButtonVisible());
    EXPECT_TRUE(info->IsBottomScrollButtonVisible());
    // The button is a 16 pixel square, 6 pixels in from the right and bottom edges. For an items
    // area ending at 150, 120 it would span 128 to 144 across and 98 to 114 down.
    const TRect items = info->GetGroupViewInfo(0)->ItemsBounds;
    EXPECT_EQ(
        info->ScrollDownBounds,
        (TRect{items.Right - 6 - 16, items.Bottom - 6 - 16, items.Right - 6, items.Bottom - 6}));

    // The last link is now the top one: there are links above to go back to and none below. It
    // sits 8 pixels under the area's top, the same indent as for an unscrolled group.
    group->SetTopVisibleLinkIndex(19);
    info = Layout();
    EXPECT_TRUE(info->IsTopScrollButtonVisible());
    EXPECT_FALSE(info->IsBottomScrollButtonVisible());
    EXPECT_EQ(info->GetGroupViewInfo(0)->GetLink(19)->Bounds.Top,
              info->GetGroupViewInfo(0)->ItemsBounds.Top + 8);
}

TEST_F(NavBarLayout, MakingALinkVisibleOpensItsGroupAndScrollsItIntoView)
{
    // This group comes first, so the group with the links is not the active one and has to be
    // opened by the call.
    AddGroup(QStringLiteral("Other"));
    QStringList captions;
    for (int i = 0; i < 20; ++i) {
        captions << QStringLiteral("Link %1").arg(i);
    }
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), captions);
    Bar->SetBounds(0, 0, 150, 160);
    TqxNavBarViewInfo *info = Layout();
    info->MakeLinkVisible(group->Link(15));
    EXPECT_EQ(Bar->GetActiveGroup(), group);
    info = Layout();
    const TqxNavBarGroupViewInfo *g = info->GetGroupViewInfoByGroup(group);
    const TRect link = g->GetLink(15)->Bounds;
    EXPECT_GT(group->TopVisibleLinkIndex(), 0);
    EXPECT_LE(link.Bottom, g->ItemsBounds.Bottom);
    EXPECT_GE(link.Top, g->ItemsBounds.Top);

    // With true the link is placed at the top itself, so the index is exactly 2. The call before
    // it is merely required to bring the link inside the items area.
    info->MakeLinkVisible(group->Link(2), true);
    EXPECT_EQ(group->TopVisibleLinkIndex(), 2);
}

// The index is the place where a dropped link would be inserted. Three links give 0 to 3, with 3
// meaning after the last, and -1 means that the point hits no group.
TEST_F(NavBarLayout, DropIndexes)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b", "c"});
    (void)group;
    TqxNavBarViewInfo *info = Layout();
    TqxNavBarGroupViewInfo *g = info->GetGroupViewInfo(0);
    const TRect first = g->GetLink(0)->Bounds;
    const TRect last = g->GetLink(2)->Bounds;
    struct
    {
        TPoint Point;
        Integer Index;
    } const cases[] = {
        {{10, first.Top + 1}, 0},                 // upper half of the first link
        {{10, last.Bottom - 1}, 3},               // lower half of the last link: append
        {{10, g->GetLink(1)->Bounds.Top + 1}, 1}, // upper half of the middle link
        {{10, last.Bottom + 5}, 3},               // below the links
        {{10, first.Top - 2}, 0},                 // above the first link
        {{10, g->CaptionBounds.Top + 2}, 0},      // the caption
        {{-5, -5}, -1},                           // outside every group
    };
    for (const auto &c : cases) {
        EXPECT_EQ(info->GetDropTargetInfo(c.Point).Index, c.Index) << c.Point.X << "," << c.Point.Y;
    }
}

TEST_F(NavBarLayout, DropIndexesInAnIconViewFollowTheRows)
{
    // 24 pixel icons in an 80 pixel bar: rows of three, links 0-2 and 3-4.
    Bar->SetBounds(0, 0, 80, 300);
    // Three icons take 72 of the 80 pixels and a fourth would need 96, hence the rows of three.
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b", "c", "d", "e"});
    group->SetShowAsIconView(true);
    TqxNavBarViewInfo *info = Layout();
    TqxNavBarGroupViewInfo *g = info->GetGroupViewInfo(0);
    const auto link = [g](Integer I) { return g->GetLink(I)->Bounds; };
    // These conditions guard the table below: the rows must break where it assumes, and a point
    // two pixels above the first row must still lie in the items area.
    ASSERT_EQ(link(2).Top, link(0).Top);
    ASSERT_GT(link(3).Top, link(2).Top);
    ASSERT_LT(g->ItemsBounds.Top, link(0).Top - 2);
    const Integer row1 = Center(link(0)).Y;
    const Integer row2 = Center(link(3)).Y;
    // In an icon view the left or right half of an icon decides, not the upper or lower one. The
    // gap after a full row gives 3, the same place as before the first icon of the next row.
    struct
    {
        const char *Where;
        TPoint Point;
        Integer Index;
    } const cases[] = {
        {"left half of an icon", {link(1).Left + 2, row1}, 1},
        {"right half of an icon", {link(1).Right - 2, row1}, 2},
        {"right of a full row's last icon", {link(2).Right + 2, row1}, 3},
        {"right of the last row's last icon", {link(4).Right + 2, row2}, 5},
        {"below the last row", {10, link(4).Bottom + 3}, 5},
        {"above the first row", {10, link(0).Top - 2}, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(info->GetDropTargetInfo(c.Point).Index, c.Index) << c.Where;
    }
}

TEST_F(NavBarLayout, HitTestsFindCaptionsAndLinkTexts)
{
    // The ampersand marks the accelerator: F for the group and O for the first link.
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("&Files"), {"&Open", "Save"});
    group->Link(1)->Item()->SetEnabled(false);
    TqxNavBarViewInfo *info = Layout();
    TqxNavBarGroupViewInfo *g = info->GetGroupViewInfo(0);
    EXPECT_EQ(info->GetGroupAtCaptionPos(Center(g->CaptionBounds)), group);
    EXPECT_EQ(info->GetLinkAtSelectedPos(Center(g->GetLink(0)->CaptionBounds)), group->Link(0));
    // The empty right part of a row and a disabled link are no hits.
    EXPECT_EQ(info->GetLinkAtSelectedPos(
                  {g->GetLink(0)->Bounds.Right - 1, Center(g->GetLink(0)->Bounds).Y}),
              nullptr);
    EXPECT_EQ(info->GetLinkAtSelectedPos(Center(g->GetLink(1)->CaptionBounds)), nullptr);
    // A lower-case f finds the capital F, so the lookup ignores case.
    EXPECT_EQ(info->GetGroupByAccel(QLatin1Char('f')), group);
    EXPECT_EQ(info->GetLinkByAccel(QLatin1Char('O')), group->Link(0));
    // A doubled ampersand stands for a literal one, so the b after it is no accelerator.
    EXPECT_FALSE(IsAccelChar(QLatin1Char('b'), QStringLiteral("A&&b")));
}

// The points come as the tip, then the left and the right end of the base. The base runs from 4 to
// 10, which is 7 pixels, with the tip at 7 in the middle and 3 pixels away from it. It is a plain
// TEST because the function needs no bar.
TEST(NavBarScrollButtonTriangle, SixteenPixelButtonsGetASevenPixelArrow)
{
    const auto down = ScrollButtonTriangle({0, 0, 16, 16}, false);
    EXPECT_EQ(down[0], (TPoint{7, 9}));
    EXPECT_EQ(down[1], (TPoint{4, 6}));
    EXPECT_EQ(down[2], (TPoint{10, 6}));
    // Pointing up, the tip lies above the base, and the arrow covers rows 5 to 8 rather than 6 to
    // 9.
    const auto up = ScrollButtonTriangle({0, 0, 16, 16}, true);
    EXPECT_EQ(up[0], (TPoint{7, 5}));
    EXPECT_EQ(up[1], (TPoint{4, 8}));
    EXPECT_EQ(up[2], (TPoint{10, 8}));
}

} // namespace
