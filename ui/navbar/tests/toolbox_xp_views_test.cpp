/*
 * Tests the layout, tips and painting of view 5, the looks of views 6, 7 and 11, and the names
 * under which these and view 12 are registered. The tool box tests compare caption, button and tip
 * rectangles with values worked out from neighbouring bounds. The tests without theme parts expect
 * views 7 and 11 to paint the same pixels as plainer views. Setting a new view writes its default
 * styles, so a test must choose the view before it assigns colours. Selection colours and alpha
 * blending are checked on plain values, without a bar.
 */
#include "platform/win/gdi/stand_ins.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/toolbox_view.h"
#include "ui/navbar/views/view_registry.h"
#include "ui/navbar/views/xp_explorer_view.h"
#include "ui/navbar/views/xp_views.h"

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class ToolBoxView : public NavBarFixture
{
protected:
    ToolBoxView() { Bar->SetView(5); }
    TqxNavBarGroupViewInfo *Group(Integer AIndex) { return Layout()->GetGroupViewInfo(AIndex); }
    TqxNavBarVSToolBoxController *Tips()
    {
        // The cast is unchecked and holds while view 5 is set, as the constructor sees to; a test
        // that changes the view must not call this.
        return static_cast<TqxNavBarVSToolBoxController *>(Bar->Painter()->Controller());
    }
};

TEST(MoreViews, AreRegisteredUnderTheirNames)
{
    // A plain TEST has no fixture to set the library up, so the test asks for it before it reads
    // the registry.
    navbar_test::EnsureLibrary();
    const struct
    {
        Integer ID;
        const char *Name;
    } cases[] = {{5, "VSToolBoxView"},
                 {6, "XP1View"},
                 {7, "XP2View"},
                 {11, "XPExplorerBarView"},
                 {12, "Office11TaskPaneView"}};
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    for (const auto &c : cases) {
        const Integer index = registry->IndexOfID(c.ID);
        // Stops the test here, since -1 must not go on to GetName as an index.
        ASSERT_NE(index, -1) << c.ID;
        EXPECT_EQ(registry->GetName(index), QString::fromUtf8(c.Name));
    }
}

TEST_F(ToolBoxView, CaptionsAreShortenedForTheScrollButtonsAndLinksUseSmallImages)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    AddGroupWithLinks(QStringLiteral("B"), {"c"});
    AddGroupWithLinks(QStringLiteral("C"), {"d"});
    TqxNavBarViewInfo *info = Layout();
    EXPECT_FALSE(info->AllowsLargeLinkImages());
    EXPECT_TRUE(info->IsWholeLinkHitArea());
    EXPECT_EQ(info->GetGroupLinksIndent(), 2);
    const Integer width = info->GetClientWidth();
    // The active group and the one after it make room for a square button; the third does not.
    const struct
    {
        // The button is as wide as the caption is high, with a gap of 2. In a client width of 150,
        // a caption 20 high would end at 128.
        Integer Group;
        Integer Right;
    } cases[] = {{0, width - Group(0)->CaptionBounds.Height() - 2},
                 {1, width - Group(1)->CaptionBounds.Height() - 2},
                 {2, width}};
    for (const auto &c : cases) {
        EXPECT_EQ(Group(c.Group)->CaptionBounds.Right, c.Right) << c.Group;
    }
    EXPECT_EQ(Group(1)->CaptionBounds.Top, Group(0)->Bounds.Bottom + 1);
    EXPECT_FALSE(Group(0)->GetLink(0)->UseLargeImages());
    // A link's selection spans its row.
    TqxNavBarLinkViewInfo *link = Group(0)->GetLink(0);
    // The selection is the link's bounds drawn in by one pixel on each side.
    EXPECT_EQ(link->GetSelectionRect(), RectInflated(link->Bounds, -1, -1));
}

TEST_F(ToolBoxView, ScrollButtonsSitInTheCaptions)
{
    // The down button has two possible places, so the active group is tried both with a group
    // after it and as the last one.
    for (const bool activeLast : {false, true}) {
        // The second round must start from an empty bar, or the groups of the first would shift
        // the indexes used below.
        Bar->Groups()->Clear();
        Bar->Items()->Clear();
        QStringList many;
        // Far more links than the bar has room for, so that there is something to scroll down to.
        for (Integer i = 0; i < 30; ++i) {
            many << QStringLiteral("link %1").arg(i);
        }
        AddGroupWithLinks(QStringLiteral("A"), {"x"});
        TqxNavBarGroup *active = AddGroupWithLinks(QStringLiteral("B"), many);
        if (!activeLast) {
            AddGroupWithLinks(QStringLiteral("C"), {"y"});
        }
        Bar->SetActiveGroup(active);
        // With the first link scrolled out of sight there is something to scroll up to as well.
        active->SetTopVisibleLinkIndex(1);
        auto *info = static_cast<TqxNavBarVSToolBoxViewInfo *>(Layout());
        const TRect caption = Group(1)->CaptionBounds;
        const Integer h = caption.Height();
        // A square of the caption's height, 2 pixels to the right of it. This fills the room by
        // which the caption was shortened.
        const TRect top{caption.Right + 2, caption.Top, caption.Right + 2 + h, caption.Bottom};
        EXPECT_EQ(info->ScrollUpBounds, top) << activeLast;
        // With no caption below to hold the button, it is the upper square moved down by the
        // height of the items area. Otherwise it stands beside the next group's caption, placed by
        // the same rule as the upper one.
        const TRect bottom
            = activeLast
                  ? RectOffsetXY(top, 0, Group(1)->ItemsBounds.Height())
                  : TRect{Group(2)->CaptionBounds.Right + 2,
                          Group(2)->CaptionBounds.Top,
                          Group(2)->CaptionBounds.Right + 2 + Group(2)->CaptionBounds.Height(),
                          Group(2)->CaptionBounds.Bottom};
        EXPECT_EQ(info->ScrollDownBounds, bottom) << activeLast;
    }
}

TEST_F(ToolBoxView, CaptionTipsShowTheCaptionAndWidenOnlyWhenItIsCut)
{
    // Narrow enough to cut the long caption while "ab" still fits.
    Bar->SetBounds(0, 0, 90, 300);
    TqxNavBarGroup *group
        = AddGroupWithLinks(QStringLiteral("A"), {"ab", "a very long caption that is cut off"});
    Layout();
    TqxNavBarItemLink *fits = group->Links()->Link(0);
    TqxNavBarItemLink *cut = group->Links()->Link(1);
    EXPECT_EQ(Tips()->GetLinkHintText(fits), QStringLiteral("ab"));
    fits->Item()->SetHint(QStringLiteral("hint"));
    EXPECT_EQ(Tips()->GetLinkHintText(fits), QStringLiteral("hint"));
    // The hint is cleared again so that the rectangles below are those of caption tips.
    fits->Item()->SetHint(QString());

    TqxNavBarLinkViewInfo *fitsInfo = Group(0)->GetLink(0);
    EXPECT_EQ(Tips()->GetLinkHintRect(fits), fitsInfo->GetSelectionRect());
    TqxNavBarLinkViewInfo *cutInfo = Group(0)->GetLink(1);
    // The tip covers the link's selection from the same top left corner and grows to the right
    // alone, so the text seems to continue in place.
    const TRect tip = Tips()->GetLinkHintRect(cut);
    EXPECT_GT(tip.Right, cutInfo->GetSelectionRect().Right);
    EXPECT_EQ(tip.Left, cutInfo->GetSelectionRect().Left);
    EXPECT_EQ(tip.Top, cutInfo->GetSelectionRect().Top);
}

TEST_F(ToolBoxView, PaintsFlatFramedCaptionsOnTheButtonFace)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroupWithLinks(QStringLiteral("B"), {"b"});
    const QImage image = Paint();
    const TRect caption = Group(1)->CaptionBounds;
    const TColor face = ColorToRGB(clBtnFace);
    // Drops the alpha byte, as the colours from RgbOf carry none.
    auto at = [&image](Integer X, Integer Y) { return image.pixel(X, Y) & 0xFFFFFF; };
    EXPECT_EQ(at(caption.Left, caption.Top + 2), RgbOf(MixWithWhite(face, 20)));
    // The outer frame is lighter than the face at the left and darker at the bottom right, which
    // makes the caption look raised.
    EXPECT_EQ(at(caption.Right - 1, caption.Bottom - 1), RgbOf(MixWithBlack(face, 20)));
    // The inner frame has only its light top and left lines.
    EXPECT_EQ(at(caption.Right - 3, caption.Top + 1), RgbOf(MixWithWhite(face, 70)));
    // One pixel inside the outer frame, where a right inner line would run: the plain face shows
    // that none is drawn.
    EXPECT_EQ(at(caption.Right - 2, caption.Bottom - 3), RgbOf(face));
}

TEST(ToolBoxSelection, PressedOrSelectedSinksAndHotRaises)
{
    // The using declaration makes the painter's colour choice callable from the test, so no canvas
    // is needed.
    struct TProbe : TqxNavBarVSToolBoxSelectionPainter
    {
        using TqxNavBarVSToolBoxSelectionPainter::GetSelectionColors;
    } painter;
    // A middle grey leaves room on both sides, so lighter and darker mixes cannot be confused.
    const TColor c = 0x808080;
    const struct
    {
        // A dark top left edge reads as sunken, a light one as raised. The inner line belongs to
        // the hot state alone.
        TqxNavBarObjectStates State;
        TColor OuterLeftTop, OuterRightBottom, InnerLeftTop;
    } cases[] = {
        {sPressed, MixWithBlack(c, 70), MixWithWhite(c, 70), clNone},
        {sSelected, MixWithBlack(c, 70), MixWithWhite(c, 70), clNone},
        {sHot, MixWithWhite(c, 20), MixWithBlack(c, 20), MixWithWhite(c, 70)},
    };
    for (const auto &k : cases) {
        const auto colors = painter.GetSelectionColors(k.State, c);
        EXPECT_EQ(colors.OuterLeftTop, k.OuterLeftTop) << k.State;
        EXPECT_EQ(colors.OuterRightBottom, k.OuterRightBottom) << k.State;
        EXPECT_EQ(colors.InnerLeftTop, k.InnerLeftTop) << k.State;
        EXPECT_EQ(colors.InnerRightBottom, clNone) << k.State;
    }
}

// --- the visual-style views on a desktop whose stand-in opens no theme parts ---

class XPViews : public NavBarFixture
{
protected:
    // Leaves the bar on the view it painted, so a later Layout() describes that view.
    QImage PaintView(Integer AView)
    {
        Bar->SetView(AView);
        return Paint();
    }
    void Fill()
    {
        AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
        AddGroupWithLinks(QStringLiteral("B"), {"c"});
    }
};

TEST_F(XPViews, WithoutThemePartsViewsSevenAndElevenDrawAsTheirParents)
{
    Fill();
    const struct
    {
        Integer View;
        Integer Parent;
    } cases[] = {{7, 2}, {11, 8}};
    for (const auto &c : cases) {
        EXPECT_EQ(PaintView(c.View), PaintView(c.Parent)) << c.View;
    }
    // Set again because the comparisons above leave the bar on whichever view was painted last.
    Bar->SetView(11);
    EXPECT_FALSE(IsXPExplorerBarThemed());
    EXPECT_EQ(Layout()->GetGroupCaptionSignSize(), (TSize{18, 18}));
    EXPECT_GE(NavBarShellStyleResourcesRefCount(), 1);
    EXPECT_EQ(NavBarShellStyleResources().GroupBorderColor, clNone);
}

/// A small picture of plain lime: a lime pixel in a painted area can only be the picture.
void FillLimeTile(TBitmap &ATile)
{
    ATile.SetSize(4, 4);
    ATile.Canvas()->Brush()->SetColor(clLime);
    ATile.Canvas()->FillRect({0, 0, 4, 4});
}

/// The two ways view 7's group area could show what it must not: a second colour over an
/// opaque first, or a picture under clear colours.
struct TSecondColourHidingCase
{
    const char *Name;
    // Used for both colours at once: 255 makes them opaque, 0 fully clear.
    Byte Alpha;
    bool Picture;
};
constexpr TSecondColourHidingCase SecondColourHidingCases[] = {
    {"two opaque colours", 255, false},
    {"a picture under clear colours", 0, true},
};

TEST_F(XPViews, WithoutThemePartsViewSevensGroupAreaIsItsFirstColourAlone)
{
    Fill();
    Bar->SetView(7); // before the styles: a new view writes its own defaults
    TqxNavBarDefaultStyle *background = Bar->GetDefaultStyles()->GetStyle(nbsGroupBackground);
    TBitmap tile;
    FillLimeTile(tile);
    for (const auto &c : SecondColourHidingCases) {
        SCOPED_TRACE(c.Name);
        background->SetBackColor(clRed);
        background->SetBackColor2(clBlue);
        background->SetAlphaBlending(c.Alpha);
        background->SetAlphaBlending2(c.Alpha);
        // The null graphic matters too: it keeps the round with two opaque colours free of a
        // picture.
        background->Image()->SetGraphic(c.Picture ? &tile : nullptr);
        const QImage image = Paint();
        const TRect items = Layout()->GetGroupViewInfo(0)->ItemsBounds;
        // An empty area would put the sampled corner outside the group, and the checks would say
        // nothing about it.
        ASSERT_FALSE(items.IsEmpty());
        // The far corner from the group's links: blue there would be the second colour, lime
        // the picture.
        const QRgb corner = image.pixel(items.Right - 2, items.Bottom - 2) & 0xFFFFFF;
        EXPECT_NE(corner, RgbOf(clLime));
        EXPECT_NE(corner, RgbOf(clBlue));
        // Clear colours let what lies beneath show, so the exact colour is checked for the opaque
        // round alone.
        if (c.Alpha == 255) {
            EXPECT_EQ(corner, RgbOf(clRed));
        }
    }
}

// A hosted control painted in the bar's style belongs to its group's area, and looks like it.
TEST_F(XPViews, WithoutThemePartsViewSevensHostedControlIsItsFirstColourAlone)
{
    Bar->SetView(7); // before the styles: a new view writes its own defaults
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Quick"));
    group->SetUseControl(true);
    group->Control()->SetOriginalHeight(60);
    TqxNavBarGroupControl *control = group->Control();
    // Makes the control paint itself from the nbsGroupControl style that is changed below.
    control->SetUseStyle(true);
    TqxNavBarDefaultStyle *style = Bar->GetDefaultStyles()->GetStyle(nbsGroupControl);
    TBitmap tile;
    FillLimeTile(tile);
    for (const auto &c : SecondColourHidingCases) {
        SCOPED_TRACE(c.Name);
        style->SetBackColor(clRed);
        style->SetBackColor2(clBlue);
        style->SetAlphaBlending(c.Alpha);
        style->SetAlphaBlending2(c.Alpha);
        style->Image()->SetGraphic(c.Picture ? &tile : nullptr);
        // The bar is painted first so that the control gets its place and size; then the control
        // repaints with the new style, and its own window buffer is read.
        Paint();
        control->Repaint();
        const QImage image = framework_bridge::WindowBackBuffer(control->WindowHandle());
        // Guards the sample below, which lies 2 pixels in from the far edges.
        ASSERT_GT(image.width(), 4);
        // The far corner: blue there would be the second colour, lime the picture.
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2) & 0xFFFFFF;
        EXPECT_NE(corner, RgbOf(clLime));
        EXPECT_NE(corner, RgbOf(clBlue));
        if (c.Alpha == 255) {
            EXPECT_EQ(corner, RgbOf(clRed));
        }
    }
}

TEST_F(XPViews, ViewSixIsTheBaseViewInItsCaptionColours)
{
    Fill();
    const QImage image = PaintView(6);
    TqxNavBarGroupViewInfo *group = Layout()->GetGroupViewInfo(1);
    EXPECT_EQ(group->GetCaptionValues().Color, clActiveCaption);
    EXPECT_EQ(group->GetCaptionValues().Color2, MixWithBlack(clActiveCaption, 60));
    EXPECT_EQ(Layout()->GetGroupViewInfo(0)->GetBackgroundValues().Color2, clInactiveCaption);
    // The caption runs from 40 % lighter at its left to the caption colour at its right.
    const TRect caption = group->CaptionBounds;
    // Both samples stay a few pixels inside the caption and near its bottom, off the edges and
    // below the middle where text would run.
    const QRgb left = image.pixel(caption.Left + 2, caption.Bottom - 3) & 0xFFFFFF;
    const QRgb right = image.pixel(caption.Right - 3, caption.Bottom - 3) & 0xFFFFFF;
    const QRgb light = RgbOf(MixWithWhite(ColorToRGB(clActiveCaption), 40));
    const QRgb full = RgbOf(ColorToRGB(clActiveCaption));
    // Blue stands for the whole colour here, with 4 steps allowed because a gradient does not hit
    // its end colour exactly at the sampled column.
    EXPECT_LE(std::abs(qBlue(left) - qBlue(light)), 4);
    EXPECT_LE(std::abs(qBlue(right) - qBlue(full)), 4);
    // Guards against the caption colours being lost, which would leave view 6 looking just like
    // view 1.
    EXPECT_NE(PaintView(6), PaintView(1));
}

TEST(XPAlphaBlend, EveryChannelIsShiftedAndRaisedByOne)
{
    const struct
    {
        // Pixels with alpha in the top byte, which the result takes from the source unchanged. In
        // the last row green is 0 on both sides and still becomes 1, because the one is added to
        // every colour channel.
        Cardinal Source, Dest, Expected;
    } cases[] = {
        {0xFF000000, 0x00FFFFFF, 0xFF010101}, // opaque black: 0 becomes 1
        {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF}, // opaque white stays 255
        {0x00FFFFFF, 0x00808080, 0x00808080}, // transparent: ((255 * 128) >> 8) + 1 = 128
        {0x80FF0000, 0x000000FF, 0x8080017F}, // half: (128 * 255 >> 8) + 1, (127 * 255 >> 8) + 1
    };
    for (const auto &c : cases) {
        // The blend writes its result over the destination, so each row gets a fresh list of one
        // pixel.
        std::vector<Cardinal> dest{c.Dest};
        AlphaBlendPixels({c.Source}, dest);
        EXPECT_EQ(dest[0], c.Expected) << std::hex << c.Source;
    }
}

} // namespace
