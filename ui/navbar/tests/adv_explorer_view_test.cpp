/*
 * Checks the bar view with ID 10, first through the colours its layout reports and then through
 * the pixels it paints. The fixture's constructor selects that view, and the colour and pixel
 * tests add a group with a link and read its view info back through the layout. Expected colours
 * are read from the shared colour set or mixed from the system highlight while the test runs, so
 * few of them are fixed numbers. The state colour function is tested by itself, without a bar.
 */
#include "ui/navbar/views/adv_explorer_view.h"

#include "testing/support/pixel_matcher.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/view_registry.h"

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class AdvExplorerView : public NavBarFixture
{
protected:
    // SetView takes a view ID, not a position in the registry; the first test looks the same ID up
    // to get the position.
    AdvExplorerView() { Bar->SetView(10); }
    // The mask drops the alpha byte, so two pixels compare by red, green and blue alone.
    static QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
    // Goes through Layout() on each call. The tests call it again after a style or option change
    // instead of reading on from an older pointer.
    TqxNavBarGroupViewInfo *Group(Integer AIndex) { return Layout()->GetGroupViewInfo(AIndex); }
};

TEST_F(AdvExplorerView, IsRegisteredBetweenTheExplorerViewsAndTakesTheColourSet)
{
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const Integer index = registry->IndexOfID(10);
    // IndexOfID reports an unknown ID as -1, so the test stops here before the position is used
    // for lookups.
    ASSERT_NE(index, -1);
    EXPECT_EQ(registry->GetName(index), QStringLiteral("AdvExplorerBarView"));
    EXPECT_EQ(registry->GetID(index - 1), 9);
    EXPECT_EQ(Layout()->GetGroupCaptionSignSize(), (TSize{22, 22}));
    EXPECT_GE(NavBarAdvExplorerBarResourcesRefCount(), 1);
    EXPECT_NE(NavBarAdvExplorerBarSign(true), nullptr);
}

TEST_F(AdvExplorerView, DefaultColouredElementsTakeTheSetAndAssignedColoursWin)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const TqxNavBarAdvExplorerBarColors &set = NavBarAdvExplorerBarColors();
    TqxNavBarGroupViewInfo *group = Group(0);
    EXPECT_EQ(group->GetCaptionValues().Color, set.CaptionColor1);
    EXPECT_EQ(group->GetCaptionValues().Color2, set.CaptionColor2);
    EXPECT_EQ(group->GetCaptionValues().GradientMode, gmHorizontal);
    EXPECT_EQ(group->GetBackgroundValues().Color, set.GroupBackgroundColor);
    EXPECT_EQ(group->GetCaptionFontColor(), set.CaptionTextColor);
    EXPECT_EQ(group->GetCaptionSignColor(), set.SignColor);
    EXPECT_EQ(group->GetLink(0)->GetCaptionFontColor(), set.LinkTextColor);
    // GetAdvBackgroundValues belongs to this view's own info class; the cast holds only because
    // the fixture selected view 10.
    auto *info = static_cast<TqxNavBarAdvExplorerBarViewInfo *>(Layout());
    EXPECT_EQ(info->GetAdvBackgroundValues().Color, set.BackgroundColor1);
    EXPECT_EQ(info->GetAdvBackgroundValues().GradientMode, gmVertical);

    // The special group takes the special pairs.
    Bar->OptionsView()->SetShowSpecialGroup(true);
    // Index 0 is the special group while the option is on, so the same group now reports the other
    // set of colours.
    group = Group(0);
    EXPECT_EQ(group->GetCaptionValues().Color, set.SpecialCaptionColor1);
    EXPECT_EQ(group->GetCaptionFontColor(), set.SpecialCaptionTextColor);
    EXPECT_EQ(group->GetCaptionSignColor(), set.SpecialSignColor);
    Bar->OptionsView()->SetShowSpecialGroup(false);

    // An assigned caption font colour wins over the set, also for the sign.
    TqxNavBarDefaultStyle *header = Bar->GetDefaultStyles()->GetStyle(nbsGroupHeader);
    header->Font()->SetColor(clRed);
    group = Group(0);
    EXPECT_EQ(group->GetCaptionFontColor(), clRed);
    EXPECT_EQ(group->GetCaptionSignColor(), clRed);
}

TEST_F(AdvExplorerView, TheGroupFrameIsWhiteOrLightHighlightOnAWhiteGroup)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    TqxNavBarDefaultStyle *background = Bar->GetDefaultStyles()->GetStyle(nbsGroupBackground);
    // Each background goes into both gradient colours. With clNone the colour set decides, so the
    // first expected frame depends on whether the set's own group background is white.
    const struct
    {
        TColor Background;
        TColor Frame;
    } cases[] = {
        {clNone,
         NavBarAdvExplorerBarColors().GroupBackgroundColor == TColor(0xFFFFFF)
             ? MixWithWhite(ColorToRGB(clHighlight), 40)
             : clWhite},
        {clWhite, MixWithWhite(ColorToRGB(clHighlight), 40)},
        {clYellow, clWhite},
    };
    for (const auto &c : cases) {
        background->SetBackColor(c.Background);
        background->SetBackColor2(c.Background);
        EXPECT_EQ(Group(0)->GetBorderColor(), c.Frame) << c.Background;
    }
    // Assigned caption colours give the base frame: the caption's second colour.
    TqxNavBarDefaultStyle *header = Bar->GetDefaultStyles()->GetStyle(nbsGroupHeader);
    // The group background is still yellow from the last row, so the base frame shows here instead
    // of the highlight mix of a white group.
    header->SetBackColor(clRed);
    header->SetBackColor2(clBlue);
    EXPECT_EQ(Group(0)->GetBorderColor(), clBlue);
}

TEST(AdvExplorerStateColor, DisabledLightensHotPressedAndSelectedTakeTheHotColour)
{
    // Disabled outranks hot: with both flags set the result is mixed from navy, the normal colour,
    // and red plays no part. Expanded alone changes nothing.
    const struct
    {
        TqxNavBarObjectStates State;
        TColor Expected;
    } cases[] = {
        {0, clNavy},
        {sExpanded, clNavy},
        {sHot, clRed},
        {sPressed, clRed},
        {sSelected, clRed},
        {TqxNavBarObjectStates(sDisabled | sHot), MixWithWhite(clNavy, 40)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetStateColor(clNavy, clRed, c.State), c.Expected) << c.State;
    }
}

TEST_F(AdvExplorerView, CaptionsHaveRoundedTopCornersAndRecolouredSigns)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const QImage image = Paint();
    TqxNavBarGroupViewInfo *group = Group(0);
    const TRect caption = group->CaptionBounds;
    // The reference is taken two pixels left of the caption on its top row, where only the
    // background is painted.
    const QRgb outside = At(image, {caption.Left - 2, caption.Top});
    // The corner pixel and its two neighbours keep what was under them.
    EXPECT_EQ(At(image, {caption.Left, caption.Top}), outside);
    EXPECT_EQ(At(image, {caption.Left + 1, caption.Top}), outside);
    EXPECT_EQ(At(image, {caption.Left, caption.Top + 1}), outside);
    EXPECT_NE(At(image, {caption.Left + 2, caption.Top}), outside);
    // Right is exclusive, so Right - 1 is the caption's last column and Right + 1 already lies
    // outside it.
    EXPECT_EQ(At(image, {caption.Right - 1, caption.Top}),
              At(image, {caption.Right + 1, caption.Top}));

    // The sign's pure blue pixels turn into the sign colour; the key leaves the caption alone.
    TBitmap *sign = NavBarAdvExplorerBarSign(false);
    // The sign is drawn unscaled from the top left of these bounds, so bitmap pixel (x, y) appears
    // at (Left + x, Top + y).
    const TRect r = group->SignBounds;
    const TColor key = sign->Canvas()->Pixels(0, 0);
    Integer blue = 0;
    for (Integer y = 0; y < sign->Height(); ++y) {
        for (Integer x = 0; x < sign->Width(); ++x) {
            const TColor pixel = sign->Canvas()->Pixels(x, y);
            // TColor keeps blue in the high byte, so 0xFF0000 is blue here, while the same number
            // in a QRgb would be red. RgbOf brings the expected colour into the image's order.
            if (pixel == TColor(0xFF0000)) {
                ++blue;
                EXPECT_EQ(At(image, {r.Left + x, r.Top + y}), RgbOf(group->GetCaptionSignColor()));
            } else if (pixel == key && x == 0 && y == 0) {
                EXPECT_NE(At(image, {r.Left, r.Top}), RgbOf(group->GetCaptionSignColor()));
            }
        }
    }
    // Without this check a sign with no blue pixel would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(blue, 0);
}

} // namespace
