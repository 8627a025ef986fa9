/*
 * Tests view 12 on a fixture's bar in three ways: by its layout, by the colours it resolves and by
 * the pixels it paints. Tests add groups, set default styles, then read view infos through Group()
 * or an image through Paint(). Expected colours come from the shared Office 11 colour set, or
 * stand as literals for the blue scheme. The visual-style switch reaches beyond one bar, so
 * Styles() rebuilds the colours and resources after a change and the destructor switches it back
 * on. The last test recolours a plain list of sign pixels without a bar.
 */
#include "ui/navbar/views/task_pane_view.h"

#include "platform/win/gdi/stand_ins.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/painters/graphics_helpers.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class TaskPaneView : public NavBarFixture
{
protected:
    TaskPaneView() { Bar->SetView(12); }
    // Runs before the base fixture is torn down, and puts visual styles back on so that a test
    // which switched them off does not change the colours the next test sees.
    ~TaskPaneView() override { Styles(true); }
    // Drops the alpha byte so that a pixel compares equal to the colours RgbOf gives.
    static QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
    /// Gradients land within a few steps of their end colours.
    static bool Near(QRgb APixel, TColor AColor)
    {
        // A TColor keeps red in its low byte and a QRgb keeps blue there, so the colour is
        // converted before the channels are compared. 0xFADAC4 means red 0xC4 (196), green 0xDA
        // and blue 0xFA, and a red from 192 to 200 passes.
        const QRgb expected = RgbOf(AColor);
        return std::abs(qRed(APixel) - qRed(expected)) <= 4
               && std::abs(qGreen(APixel) - qGreen(expected)) <= 4
               && std::abs(qBlue(APixel) - qBlue(expected)) <= 4;
    }
    TqxNavBarGroupViewInfo *Group(Integer AIndex) { return Layout()->GetGroupViewInfo(AIndex); }
    TqxNavBarDefaultStyle *Style(Integer AIndex)
    {
        return Bar->GetDefaultStyles()->GetStyle(AIndex);
    }
    // Sets the switch first, then reloads the colours and last refreshes the resources, so that
    // each step can build on the one before.
    void Styles(bool AEnabled)
    {
        SetVisualStylesEnabled(AEnabled);
        SetVisualStylesLibrary(nullptr);
        ReloadOffice11Colors();
        RefreshOffice11Resources();
    }
};

TEST_F(TaskPaneView, KeepsPlainPixelMetricsAndHoldsTheColourSet)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    AddGroupWithLinks(QStringLiteral("B"), {"c"});
    TqxNavBarViewInfo *info = Layout();
    // A lower bound, because the count is shared and other holders may add to it.
    EXPECT_GE(NavBarOffice11ResourcesRefCount(), 1);
    EXPECT_EQ(info->GetGroupsOrigin(), (TPoint{10, 4}));
    EXPECT_EQ(info->GetLinkEdges(), (TRect{4, 4, 4, 4}));
    EXPECT_EQ(info->GetGroupCaptionSignSize(), (TSize{18, 18}));
    const TRect first = Group(0)->Bounds;
    EXPECT_EQ(first.Left, 10);
    EXPECT_EQ(first.Top, 4);
    EXPECT_EQ(Group(1)->Bounds.Top, first.Bottom + 4);
    EXPECT_EQ(Style(nbsGroupHeader)->Font()->Size(), 10);
    EXPECT_TRUE(Style(nbsGroupHeaderActive)->Font()->Style().Contains(fsBold));
    EXPECT_EQ(Style(nbsItemDisabled)->Font()->Color(), clGrayText);
}

TEST_F(TaskPaneView, OneUnassignedCaptionColourGivesTheTaskPaneColours)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const TqxNavBarOffice11Colors &set = NavBarOffice11Colors();
    // The middle row is the telling one: with one of the two colours clNone, the assigned red is
    // ignored and both caption colours come from the set. With both assigned, the frame takes the
    // second, lime.
    const struct
    {
        TColor Color1;
        TColor Color2;
        TColor Caption1;
        TColor Caption2;
        TColor Frame;
    } cases[] = {
        {clNone, clNone, set.CaptionColor1, set.CaptionColor2, set.GroupBorderColor},
        {clRed, clNone, set.CaptionColor1, set.CaptionColor2, set.GroupBorderColor},
        {clRed, clLime, clRed, clLime, clLime},
    };
    for (const auto &c : cases) {
        Style(nbsGroupHeader)->SetBackColor(c.Color1);
        Style(nbsGroupHeader)->SetBackColor2(c.Color2);
        // Fetched again in each round, after the styles changed, so that the values belong to the
        // new colours.
        TqxNavBarGroupViewInfo *group = Group(0);
        EXPECT_EQ(group->GetCaptionValues().Color, c.Caption1) << c.Color1;
        EXPECT_EQ(group->GetCaptionValues().Color2, c.Caption2) << c.Color1;
        EXPECT_EQ(group->GetBorderColor(), c.Frame) << c.Color1;
    }
    // Assigned font colours win over the set; the set fills in for clNone.
    EXPECT_EQ(Group(0)->GetCaptionFontColor(), set.CaptionTextColor);
    EXPECT_EQ(Group(0)->GetLink(0)->GetCaptionFontColor(), set.LinkTextColor);
    Style(nbsGroupHeader)->Font()->SetColor(clMaroon);
    Style(nbsItem)->Font()->SetColor(clTeal);
    EXPECT_EQ(Group(0)->GetCaptionFontColor(), clMaroon);
    EXPECT_EQ(Group(0)->GetLink(0)->GetCaptionFontColor(), clTeal);
}

TEST_F(TaskPaneView, WithoutVisualStylesCaptionsAreBlackAndLinksBlue)
{
    Styles(false);
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const TqxNavBarOffice11Colors &set = NavBarOffice11Colors();
    EXPECT_EQ(Group(0)->GetCaptionFontColor(), TColor(0));
    EXPECT_EQ(Group(0)->GetLink(0)->GetCaptionFontColor(), TColor(0xFF0000));
    EXPECT_EQ(set.BackgroundColor1, MixColors(clBtnFace, clWindow, 50));
    // The number is the share of the first colour, so this is 15 % button face and 85 % window.
    EXPECT_EQ(Group(0)->GetBackgroundValues().Color, MixColors(clBtnFace, clWindow, 15));
}

TEST_F(TaskPaneView, PaintsTheBlueSchemeGradientsFrameAndSign)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const QImage image = Paint();
    TqxNavBarGroupViewInfo *group = Group(0);
    const TRect caption = group->CaptionBounds;
    // The bar runs from its first colour at the top; the caption from colour 1 at its left.
    EXPECT_TRUE(Near(At(image, {2, 0}), 0xFADAC4));
    // Column 2 lies left of the groups, which start at 10, so the bar's own background is read
    // here.
    EXPECT_TRUE(Near(At(image, {2, image.height() - 1}), 0xC97A4A));
    EXPECT_TRUE(Near(At(image, {caption.Left + 3, caption.Bottom - 2}), 0xF9DBC4));
    EXPECT_TRUE(Near(At(image, {caption.Right - 2, caption.Bottom - 2}), 0xE08F65));
    // Cut corner: the bar's background shows through.
    EXPECT_EQ(At(image, {caption.Left, caption.Top}), At(image, {caption.Left - 1, caption.Top}));
    // The expanded group is framed in white.
    const TRect items = group->ItemsBounds;
    EXPECT_EQ(At(image, {items.Left, (items.Top + items.Bottom) / 2}), RgbOf(clWhite));
    // The sign's chevrons stay black; its lightest grey takes the caption's first colour.
    const TRect sign = group->SignBounds;
    TBitmap *bitmap = NavBarOffice11Sign(false);
    ASSERT_NE(bitmap, nullptr);
    bool black = false;
    for (Integer y = 0; y < bitmap->Height(); ++y) {
        for (Integer x = 0; x < bitmap->Width(); ++x) {
            // Black pixels of the bitmap mark where the painted sign must be black. The sign is
            // drawn at its own size, so adding the corner of SignBounds is enough to find the same
            // pixel in the image.
            if ((bitmap->Canvas()->Pixels(x, y) & 0xFFFFFF) == 0) {
                EXPECT_EQ(At(image, {sign.Left + x, sign.Top + y}), 0u);
                black = true;
            }
        }
    }
    // Without this, a bitmap with no black pixel would pass the loop unchecked.
    EXPECT_TRUE(black);

    // Assigned caption colours shade the sign too: its lightest grey takes the first colour,
    // its darkest the second.
    Style(nbsGroupHeader)->SetBackColor(clRed);
    Style(nbsGroupHeader)->SetBackColor2(clLime);
    const QImage assigned = Paint();
    TPoint lightest{-1, -1};
    TPoint darkest{-1, -1};
    // Both limits start outside 0 to 255, so the first grey found sets the lightest and the
    // darkest alike.
    Integer maxRed = -1;
    Integer minRed = 256;
    for (Integer y = 0; y < bitmap->Height(); ++y) {
        for (Integer x = 0; x < bitmap->Width(); ++x) {
            const TColor pixel = bitmap->Canvas()->Pixels(x, y) & 0xFFFFFF;
            // Black and the key colour, read from the top left pixel, are not shaded, so they must
            // not count as the darkest or lightest grey.
            if (pixel == 0 || pixel == (bitmap->Canvas()->Pixels(0, 0) & 0xFFFFFF)) {
                continue;
            }
            // One channel is enough to order greys, whose three channels are equal.
            const Integer red = Integer(pixel & 0xFF);
            if (red > maxRed) {
                maxRed = red;
                lightest = {x, y};
            }
            if (red < minRed) {
                minRed = red;
                darkest = {x, y};
            }
        }
    }
    const TRect signNow = Group(0)->SignBounds;
    EXPECT_EQ(At(assigned, {signNow.Left + lightest.X, signNow.Top + lightest.Y}),
              RgbOf(GetNearestScreenColor(clRed)));
    EXPECT_EQ(At(assigned, {signNow.Left + darkest.X, signNow.Top + darkest.Y}),
              RgbOf(GetNearestScreenColor(clLime)));
}

TEST(TaskPaneSign, GreysSpreadBetweenTheCaptionColoursKeyAndBlackStay)
{
    const TColor key = 0xFF00FF;
    // The greys run from 0xA6 to 0xED. 0xED lies 100 % towards colour 1 and 0xA6 0 %, so these two
    // become exactly the caption colours.
    std::vector<TColor> pixels{key, 0xEDEDED, 0xA6A6A6, 0x000000, 0xCACACA};
    BuildOffice11SignPixels(pixels, clWhite, clBlack);
    EXPECT_EQ(pixels[0], key);
    EXPECT_EQ(pixels[1], GetNearestScreenColor(clWhite));
    EXPECT_EQ(pixels[2], GetNearestScreenColor(clBlack));
    EXPECT_EQ(pixels[3], TColor(0));
    // Red 0xCA lies (0xCA - 0xA6) * 100 / (0xED - 0xA6) = 50.7 -> 51 % towards colour 1.
    EXPECT_EQ(pixels[4], GetNearestScreenColor(MixColors(clWhite, clBlack, 51)));

    // One grey only has no range: it takes colour 2 instead of a mix from a failed division.
    std::vector<TColor> flat{key, 0x808080, 0x808080};
    BuildOffice11SignPixels(flat, clRed, clBlue);
    EXPECT_EQ(flat[1], GetNearestScreenColor(ColorToRGB(clBlue)));
}

} // namespace
