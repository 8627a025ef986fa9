/*
 * Checks the explorer-bar views by their geometry, scrolling, default styles and painted pixels.
 * Most tests fill a bar with groups, have it laid out or painted, and then read the rectangles of
 * the group view infos, by themselves or as places to probe in the painted image. A change to a
 * group or to the bar shows up in those rectangles after the next layout, so Layout or Paint has
 * to come between a change and the reading. The tests at the end need no bar: they draw the expand
 * sign straight onto a small bitmap.
 */
#include "ui/navbar/views/explorer_views.h"

#include "platform/fw/stdctrls/control_styles.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

#include <cmath>

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class ExplorerViews : public NavBarFixture
{
protected:
    ExplorerViews() { Bar->SetView(8); }
    // The index follows the layout, not the collection: hidden groups are left out and
    // bottom-aligned ones come last. The cast is unchecked and holds only while the bar has an
    // explorer-bar view. Ask again after each layout and don't keep the pointer.
    TqxNavBarExplorerBarGroupViewInfo *Group(Integer AIndex)
    {
        return static_cast<TqxNavBarExplorerBarGroupViewInfo *>(
            Bar->ViewInfo()->GetGroupViewInfo(AIndex));
    }
    // Cuts off the alpha byte, so that the result can be compared with RgbOf.
    QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
};

TEST_F(ExplorerViews, PanelsStackFromTheOriginAndBottomGroupsSitAtTheBottom)
{
    // Added first but expected last, so the order checked below can't come from the collection
    // alone.
    TqxNavBarGroup *bottom = AddGroupWithLinks(QStringLiteral("Bottom"), {"x"});
    bottom->SetAlign(vaBottomAligned);
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    TqxNavBarGroup *collapsed = AddGroupWithLinks(QStringLiteral("C"), {"c"});
    collapsed->SetExpanded(false);
    TqxNavBarViewInfo *info = Layout();
    ASSERT_EQ(info->GetGroupViewInfoCount(), 3);
    // Top-aligned groups first, in collection order, then the bottom-aligned one.
    EXPECT_EQ(Group(0)->Group()->Caption(), QStringLiteral("A"));
    EXPECT_EQ(Group(1)->Group(), collapsed);
    EXPECT_EQ(Group(2)->Group(), bottom);
    EXPECT_EQ((TPoint{Group(0)->Bounds.Left, Group(0)->Bounds.Top}), (TPoint{12, 12}));
    // The same margin of 12 at the right as at the left; the width is that of the client area,
    // which a visible scroll bar makes narrower.
    EXPECT_EQ(Group(0)->Bounds.Right, info->GetClientWidth() - 12);
    // Bottom is the first row after a panel, so the difference is the bare gap between two panels:
    // 15 rows.
    EXPECT_EQ(Group(1)->Bounds.Top - Group(0)->Bounds.Bottom, 15);
    EXPECT_EQ(Group(0)->GetLinkCount(), 2);
    // A collapsed panel is its caption alone.
    EXPECT_EQ(Group(1)->GetLinkCount(), 0);
    EXPECT_EQ(Group(1)->Bounds, Group(1)->CaptionBounds);
    EXPECT_FALSE(Group(0)->PlacedAtBottom);
    EXPECT_TRUE(Group(2)->PlacedAtBottom);
    // The bottom panel keeps the origin's margin below it.
    EXPECT_EQ(Group(2)->Bounds.Bottom, info->GetClientHeight() - 12);
    // The sign sits in the caption's right square, the image at its left.
    EXPECT_EQ(Group(0)->SignBounds.Width(), 18);
    EXPECT_TRUE(Group(0)->IsCaptionSignVisible());
    EXPECT_EQ(Group(0)->ImageBounds.Left, Group(0)->CaptionBounds.Left);
    EXPECT_FALSE(Bar->ScrollBar()->Visible());
}

// Opening or closing one group leaves the others alone, and a group that is not expandable ignores
// the toggle.
TEST_F(ExplorerViews, GroupsExpandAndCollapseOneByOne)
{
    TqxNavBarGroup *a = AddGroupWithLinks(QStringLiteral("A"), {"a"});
    TqxNavBarGroup *b = AddGroupWithLinks(QStringLiteral("B"), {"b"});
    TqxNavBarGroup *fixed = AddGroupWithLinks(QStringLiteral("F"), {"f"});
    fixed->SetExpandable(false);
    Show();
    TqxNavBarViewInfo *info = Layout();
    Click(Center(Group(0)->CaptionBounds));
    EXPECT_FALSE(a->Expanded());
    EXPECT_TRUE(b->Expanded()); // the others stay as they were
    // The click changes the group at once, but the number of links in its view info is read from a
    // new layout.
    info = Layout();
    EXPECT_EQ(Group(0)->GetLinkCount(), 0);
    info->ToggleGroupExpanded(a);
    EXPECT_TRUE(a->Expanded());
    info->ToggleGroupExpanded(fixed);
    EXPECT_TRUE(fixed->Expanded());
}

TEST_F(ExplorerViews, ScrollBarShowsOnlyWhenTheContentIsTaller)
{
    // No groups: no scroll bar.
    Layout();
    EXPECT_FALSE(Bar->ScrollBar()->Visible());
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b", "c"});
    AddGroupWithLinks(QStringLiteral("B"), {"d", "e"});
    Layout();
    // The last panel's bottom plus the margin of 12 below it; a client area of this height just
    // holds everything.
    const Integer content = 12 + Group(1)->Bounds.Bottom;
    // What the bar's height has beyond its client area. Adding it to a wanted client height gives
    // the height to set.
    const Integer frame = Bar->Height() - Bar->ViewInfo()->GetClientHeight();
    // Exactly as high as the client area: hidden.
    Bar->SetBounds(0, 0, 150, content + frame);
    Layout();
    EXPECT_FALSE(Bar->ScrollBar()->Visible());
    // One pixel short: shown, with the page in proportion.
    Bar->SetBounds(0, 0, 150, content + frame - 1);
    TqxNavBarViewInfo *info = Layout();
    ASSERT_TRUE(Bar->ScrollBar()->Visible());
    const Integer client = info->GetClientHeight();
    // Measured again, because the scroll bar has narrowed the client area and the panels were laid
    // out anew.
    const Integer shown = 12 + Group(1)->Bounds.Bottom;
    // The page is to the client height as the client height is to the content. With 199 rows for a
    // content of 200 that is 199 * 199 / 200 = 198.005, rounded to 198.
    EXPECT_EQ(Bar->ScrollBar()->GetPageSize(),
              Integer(std::lround(double(client) * client / shown)));
    EXPECT_EQ(Bar->ScrollBar()->SmallChange(), 18);
    // The narrower client area was laid out again.
    EXPECT_EQ(Group(0)->Bounds.Right, info->GetClientWidth() - 12);
}

TEST_F(ExplorerViews, WithoutCaptionsEveryVisibleGroupStillHasItsPanel)
{
    TqxNavBarGroup *bottom = AddGroupWithLinks(QStringLiteral("Bottom"), {"x"});
    bottom->SetAlign(vaBottomAligned);
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    // The bar now has four groups but three panels, since an invisible group gets no view info.
    AddGroupWithLinks(QStringLiteral("Hidden"), {"h"})->SetVisible(false);
    AddGroupWithLinks(QStringLiteral("C"), {"c"});
    Bar->OptionsView()->SetShowGroupCaptions(false);
    TqxNavBarViewInfo *info = Layout();
    ASSERT_EQ(info->GetGroupViewInfoCount(), 3);
    const char *const order[] = {"A", "C", "Bottom"};
    for (Integer i = 0; i < 3; ++i) {
        EXPECT_EQ(Group(i)->Group()->Caption(), QString::fromLatin1(order[i]));
        EXPECT_FALSE(Group(i)->IsCaptionVisible());
        // The caption keeps a rectangle, but one without height, and the group still shows all its
        // links.
        EXPECT_EQ(Group(i)->CaptionBounds.Height(), 0);
        EXPECT_EQ(Group(i)->GetLinkCount(), Group(i)->Group()->LinkCount());
    }
}

TEST_F(ExplorerViews, ScrollMessagesToTheBarScrollItAndANewWindowStartsAtTheTop)
{
    AddGroupWithManyLinks(QStringLiteral("A"), 20);
    Show();
    Layout();
    TqxNavBarScrollBar *state = Bar->ScrollBar();
    ASSERT_TRUE(state->Visible());
    // The panel's top while the position is still 0; later tops are measured from it.
    const Integer top = Group(0)->Bounds.Top;
    // The steps build on one another: each starts at the position the step before has left, so
    // their order matters.
    const struct
    {
        const char *Name;
        WPARAM WParam;
        Integer Position;
    } steps[] = {
        {"a line down", MAKEWPARAM(SB_LINEDOWN, 0), 18},
        {"to a thumb position", MAKEWPARAM(SB_THUMBPOSITION, 40), 40},
        {"the end of that scroll", MAKEWPARAM(SB_ENDSCROLL, 0), 40},
        {"a page up from there", MAKEWPARAM(SB_PAGEUP, 0), 40 - state->GetPageSize()},
        {"to the bottom", MAKEWPARAM(SB_BOTTOM, 0), state->GetMax() - state->GetPageSize()},
    };
    for (const auto &step : steps) {
        Bar->Perform(WM_VSCROLL, step.WParam, 0);
        // A page up from 40 may aim above the start: with a page of 100 it would be -60, and the
        // position stops at 0.
        EXPECT_EQ(state->Position(), std::max(step.Position, 0)) << step.Name;
        // The content moves against the position: at position 40 the panel's top lies 40 higher,
        // above the client area if need be.
        EXPECT_EQ(Layout()->GetGroupViewInfo(0)->Bounds.Top, top - state->Position()) << step.Name;
    }
    // The window made again (a new border) shows the content from the top.
    ASSERT_GT(state->Position(), 0);
    Bar->SetBorderStyle(bsSingle);
    EXPECT_EQ(state->Position(), 0);
    Layout();
    EXPECT_TRUE(state->Visible());
    EXPECT_EQ(Group(0)->Bounds.Top, top);
}

TEST_F(ExplorerViews, ScrollingMovesThePanelsAndALinkCanBeBroughtIntoView)
{
    QStringList links;
    for (int i = 0; i < 20; ++i) {
        links << QStringLiteral("Link %1").arg(i);
    }
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("A"), links);
    Layout();
    ASSERT_TRUE(Bar->ScrollBar()->Visible());
    const Integer top = Group(0)->Bounds.Top;
    TqxNavBarItemLink *last = group->Link(19);
    Bar->ViewInfo()->MakeLinkVisible(last);
    // The call sets the scroll position; the panels stand at their new places in the layout that
    // follows.
    TqxNavBarViewInfo *info = Layout();
    EXPECT_GT(Bar->ScrollBar()->Position(), 0);
    EXPECT_EQ(Group(0)->Bounds.Top, top - Bar->ScrollBar()->Position());
    // The client height is the first row below the visible area, so a bottom equal to it still
    // shows the whole link.
    EXPECT_LE(info->GetLinkViewInfoByLink(last)->Bounds.Bottom, info->GetClientHeight());
    // A collapsed group is opened to show its link.
    group->SetExpanded(false);
    Layout()->MakeLinkVisible(group->Link(0), true);
    EXPECT_TRUE(group->Expanded());
}

TEST_F(ExplorerViews, DefaultStylesAndTheSpecialGroup)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroupWithLinks(QStringLiteral("B"), {"b"});
    TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
    EXPECT_EQ(styles->GetStyle(nbsBackground)->BackColor(), clWindow);
    EXPECT_TRUE(styles->GetStyle(nbsGroupHeader)->Font()->Style().Contains(fsBold));
    EXPECT_EQ(styles->GetStyle(nbsItemDisabled)->Font()->Color(), clGrayText);
    EXPECT_TRUE(styles->GetStyle(nbsItemHotTracked)->Font()->Style().Contains(fsUnderline));
    EXPECT_FALSE(styles->GetStyle(nbsItem)->Font()->Style().Contains(fsUnderline));
    // The special look goes to the first group alone: its caption changes colour with the option,
    // while the second keeps clBtnFace in both cases.
    const struct
    {
        bool Special;
        TColor ActiveCaption;
    } cases[] = {{false, clBtnFace}, {true, clActiveCaption}};
    for (const auto &c : cases) {
        Bar->OptionsView()->SetShowSpecialGroup(c.Special);
        const QImage image = Paint();
        const TRect active = Group(0)->CaptionBounds;
        const TRect other = Group(1)->CaptionBounds;
        EXPECT_EQ(At(image, {active.Left + 30, active.Top + 3}), RgbOf(c.ActiveCaption))
            << c.Special;
        EXPECT_EQ(At(image, {other.Left + 30, other.Top + 3}), RgbOf(clBtnFace)) << c.Special;
    }
}

TEST_F(ExplorerViews, ExpandedPanelsAreFramedBelowTheirCaption)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroupWithLinks(QStringLiteral("B"), {"b"})->SetExpanded(false);
    const QImage image = Paint();
    // The area below the caption. Its right and bottom are exclusive, so the frame's last column
    // is Right - 1 and its last row Bottom - 1.
    const TRect items = Group(0)->ItemsBounds;
    const QRgb border = RgbOf(Group(0)->GetBorderColor());
    const QRgb back = RgbOf(clWindow);
    // Left, right and bottom lines; none along the top under the caption.
    EXPECT_EQ(At(image, {items.Left, items.Top + 5}), border);
    EXPECT_EQ(At(image, {items.Right - 1, items.Top + 5}), border);
    EXPECT_EQ(At(image, {items.Left + 5, items.Bottom - 1}), border);
    EXPECT_EQ(At(image, {items.Left + 1, items.Top + 1}), back);
    // Between the panels: the background.
    EXPECT_EQ(At(image, {items.Left + 5, items.Bottom + 3}), back);
}

TEST_F(ExplorerViews, AGroupWithoutAnExpandButtonShowsNoSign)
{
    // Every explorer-bar view and its variants: 8 to 12 and 16.
    for (Integer view : {8, 9, 10, 11, 12, 16}) {
        SCOPED_TRACE(view);
        // Removes the group of the previous view, so that Group(0) is the one added below.
        Bar->Groups()->Clear();
        Bar->SetView(view);
        TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("A"), {"a"});
        // Paints afresh on each call and cuts out the sign's square, so pictures taken before and
        // after a change can be compared whole.
        auto signArea = [&] {
            const QImage image = Paint();
            const TRect r = Group(0)->SignBounds;
            return image.copy(r.Left, r.Top, r.Width(), r.Height());
        };
        const QImage shown = signArea();
        ASSERT_FALSE(shown.isNull());
        group->SetShowExpandButton(false);
        const QImage hidden = signArea();
        EXPECT_NE(hidden, shown) << "the sign is still drawn";
        // With the button on again the sign comes back as it was.
        group->SetShowExpandButton(true);
        EXPECT_EQ(signArea(), shown);
    }
    // View 8 draws its sign in the sign colour: none of it is left without the button.
    Bar->SetView(8);
    // The group left from the loop's last view, whose button was switched on again there.
    Bar->Groups()->Items(0)->SetShowExpandButton(false);
    const QImage image = Paint();
    const TRect r = Group(0)->SignBounds;
    // Looks at every pixel of the square, as a single probe could miss thin strokes; the ASSERT
    // stops at the first one found.
    for (Integer y = r.Top; y < r.Bottom; ++y) {
        for (Integer x = r.Left; x < r.Right; ++x) {
            ASSERT_NE(At(image, {x, y}), RgbOf(Group(0)->GetCaptionSignColor())) << x << "," << y;
        }
    }
}

// Makes the painter's DoDrawSign callable from the tests, so a sign can be drawn without a bar or
// a layout.
class SignProbe : public TqxNavBarExplorerBarSignPainter
{
public:
    using TqxNavBarExplorerBarSignPainter::DoDrawSign;
};

/// The column through the chevrons' tips, top to bottom, as '#' (sign colour) and '.'.
std::string SignColumn(TqxNavBarObjectStates AState)
{
    // The square is 18 by 18, the same width as the sign's place in a caption.
    TBitmap bitmap;
    bitmap.SetSize(18, 18);
    TqcCanvas canvas(bitmap.Canvas());
    canvas.FillRectWithColor({0, 0, 18, 18}, clWhite);
    SignProbe().DoDrawSign(&canvas, {0, 0, 18, 18}, clBlack, clNone, clNone, AState);
    std::string column;
    for (int y = 0; y < 18; ++y) {
        // Anything but pure black becomes a dot, so the string shows the rows where the sign's
        // strokes cross column 8.
        column += bitmap.Canvas()->Pixels(8, y) == clBlack ? '#' : '.';
    }
    return column;
}

TEST(ExplorerBarSign, ChevronsPointUpWhenExpandedAndDownWhenCollapsed)
{
    // Centre (9, 9); the tips lie on column 8: two-pixel strokes, the second chevron 4 apart.
    EXPECT_EQ(SignColumn(sExpanded), ".....##..##.......");
    EXPECT_EQ(SignColumn(0), "........##..##....");
    // The points run from the left end over the tip to the right end. From the tip at (8, 5) the
    // left arm goes 3 across and 3 down to (5, 8), the right arm 4 and 4 to (12, 9).
    const std::array<TPoint, 3> up = ExplorerBarChevron({0, 0, 18, 18}, true);
    EXPECT_EQ(up[1], (TPoint{8, 5}));
    EXPECT_EQ(up[0], (TPoint{5, 8}));
    EXPECT_EQ(up[2], (TPoint{12, 9}));
}

TEST(ExplorerBarSign, AHotSignStandsOnARaisedEdge)
{
    TBitmap bitmap;
    bitmap.SetSize(18, 18);
    TqcCanvas canvas(bitmap.Canvas());
    // Lime is none of the colours passed to the painter, so a pixel at the border that is no
    // longer lime was drawn over.
    canvas.FillRectWithColor({0, 0, 18, 18}, clLime);
    SignProbe().DoDrawSign(&canvas, {0, 0, 18, 18}, clBlack, clNone, clNone, sHot);
    // Columns 0 and 17 are the outermost of the square, away from the chevrons in the middle.
    EXPECT_NE(bitmap.Canvas()->Pixels(0, 9), ColorToRGB(clLime));
    EXPECT_NE(bitmap.Canvas()->Pixels(17, 9), ColorToRGB(clLime));
    // Wipes out the hot sign, so the second drawing is judged by itself: without sHot the left
    // border stays untouched.
    canvas.FillRectWithColor({0, 0, 18, 18}, clLime);
    SignProbe().DoDrawSign(&canvas, {0, 0, 18, 18}, clBlack, clNone, clNone, 0);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 9), ColorToRGB(clLime));
}

} // namespace
