/*
 * Switches the bar between views and checks caption and link geometry, hit areas, default style
 * colours and the colours painters use. The fixture tests add groups, call SetView, then read
 * either the view info that Layout returns or the bar's default styles, so each check depends on
 * the view set last. The painter tests need no bar: small probe classes make a painter method
 * callable, and the test compares pixels read back from a bitmap or the colour set it returns.
 */
#include "ui/navbar/views/office_views.h"

#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/view_element_painters.h"
#include "ui/navbar/views/view_registry.h"

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class OfficeViews : public NavBarFixture
{};

TEST_F(OfficeViews, AreRegisteredUnderTheirNames)
{
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const struct
    {
        Integer ID;
        const char *Name;
    } cases[] = {{2, "Office1View"},
                 {3, "Office2View"},
                 {4, "Office3View"},
                 {8, "ExplorerBarView"},
                 {9, "UltraFlatExplorerBarView"}};
    for (const auto &c : cases) {
        const Integer index = registry->IndexOfID(c.ID);
        // An unknown ID gives -1; the assertion stops the test before that index reaches GetName.
        ASSERT_NE(index, -1) << c.ID;
        EXPECT_EQ(registry->GetName(index), QString::fromUtf8(c.Name));
    }
}

TEST_F(OfficeViews, CaptionsAreTwoPixelsTallerAndOnePixelApart)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroup(QStringLiteral("B"));
    AddGroup(QStringLiteral("C"));
    Layout();
    // Measured before any call to SetView, so it belongs to the view the bar starts in. If it were
    // 20, views 2, 3 and 4 would each have to give 22.
    const Integer baseHeight = Bar->ViewInfo()->GetGroupViewInfo(1)->CaptionBounds.Height();
    for (Integer view : {2, 3, 4}) {
        Bar->SetView(view);
        // The view info and the group pointers are fetched again after every SetView, so no pass
        // measures with pointers from the view before.
        TqxNavBarViewInfo *info = Layout();
        ASSERT_EQ(info->GetGroupViewInfoCount(), 3);
        TqxNavBarGroupViewInfo *b = info->GetGroupViewInfo(1);
        TqxNavBarGroupViewInfo *c = info->GetGroupViewInfo(2);
        EXPECT_EQ(b->CaptionBounds.Height(), baseHeight + 2) << view;
        // Bottom is exclusive: if B ends at 60, row 60 is the gap and C's caption starts at 61.
        EXPECT_EQ(c->CaptionBounds.Top - b->Bounds.Bottom, 1) << view;
        // The open group still takes the free height: the last caption ends at the bottom.
        EXPECT_EQ(c->Bounds.Bottom, info->GetClientHeight()) << view;
    }
}

TEST_F(OfficeViews, OnlyView4AnswersClicksOnTheWholeLinkRow)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    const struct
    {
        Integer View;
        bool FarRightHits;
    } cases[] = {{2, false}, {3, false}, {4, true}};
    for (const auto &c : cases) {
        Bar->SetView(c.View);
        TqxNavBarViewInfo *info = Layout();
        TqxNavBarLinkViewInfo *link = info->GetGroupViewInfo(0)->GetLink(1);
        // Two pixels inside the right and top edges of the row, so the point belongs to the link's
        // bounds but not to its picture or text.
        const TPoint farRight{link->Bounds.Right - 2, link->Bounds.Top + 2};
        // Without this the point could fall on the caption, and a hit there would say nothing
        // about the rest of the row.
        ASSERT_GE(farRight.X, link->CaptionBounds.Right) << c.View;
        EXPECT_EQ(info->GetLinkAtSelectedPos(farRight) == link->Link(), c.FarRightHits) << c.View;
        // The image always answers.
        EXPECT_EQ(info->GetLinkAtSelectedPos(Center(link->ImageBounds)), link->Link()) << c.View;
        // The selection rectangle differs in the same way as the hit area. A row of {0, 40, 150,
        // 80} gives {1, 41, 149, 79} in view 4; in views 2 and 3 the rectangle is the image grown
        // by 2 on each side.
        const TRect selection = link->GetSelectionRect();
        if (c.FarRightHits) {
            EXPECT_EQ(selection, RectInflated(link->Bounds, -1, -1));
        } else {
            EXPECT_EQ(selection, RectInflated(link->ImageBounds, 2, 2));
        }
    }
}

TEST_F(OfficeViews, DefaultStylesLieOnTheButtonFace)
{
    Bar->SetView(4);
    // This pointer is used again after the switch back to view 0, so the styles object has to
    // outlive a change of view and deliver the new view's values.
    TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
    // The styles hold system colour constants, not RGB values, so they are compared without
    // ColorToRGB.
    EXPECT_EQ(styles->GetStyle(nbsBackground)->BackColor(), clBtnFace);
    EXPECT_EQ(styles->GetStyle(nbsGroupBackground)->BackColor2(), clBtnFace);
    EXPECT_EQ(styles->GetStyle(nbsGroupHeader)->Font()->Color(), clBtnText);
    EXPECT_EQ(styles->GetStyle(nbsGroupHeader)->HAlignment(), haCenter);
    EXPECT_EQ(styles->GetStyle(nbsItem)->Font()->Color(), clBtnText);
    EXPECT_EQ(styles->GetStyle(nbsItemDisabled)->Font()->Color(), clBtnShadow);
    EXPECT_EQ(styles->GetStyle(nbsItemDisabled)->HAlignment(), haCenter);
    // This scheme's button face is not white, so hot and pressed links keep the item colour.
    ASSERT_FALSE(IsButtonFaceWhite());
    EXPECT_EQ(styles->GetStyle(nbsItemHotTracked)->Font()->Color(), clBtnText);
    EXPECT_EQ(styles->GetStyle(nbsItemPressed)->Font()->Color(), clBtnText);
    // Back to the base view: its own defaults return.
    Bar->SetView(0);
    EXPECT_EQ(styles->GetStyle(nbsBackground)->BackColor(), clAppWorkSpace);
}

/// The legend letters of the pixels from (X, Y) going right (ADown false) or down; '?' for
/// colours outside the legend.
std::string Pixels(TCanvas *ACanvas,
                   const testing_support::TPixelLegend &ALegend,
                   int X,
                   int Y,
                   int ACount,
                   bool ADown = false)
{
    std::string result;
    for (int i = 0; i < ACount; ++i) {
        // Going right from (0, 3) with a count of 3 reads (0, 3), (1, 3) and (2, 3); going down
        // from (4, 10) with a count of 2 reads (4, 10) and (4, 11).
        const std::uint32_t rgb = RgbOf(ACanvas->Pixels(ADown ? X : X + i, ADown ? Y + i : Y));
        char letter = '?';
        // The first entry with the pixel's colour wins, so a legend needs different colours for
        // its letters to tell anything apart.
        for (const auto &[key, value] : ALegend) {
            if (value == rgb) {
                letter = key;
                break;
            }
        }
        result += letter;
    }
    return result;
}

// The using declaration makes DoDrawButton public here, so a test can draw one button in a state
// of its choice without a bar.
class OfficeButtonProbe : public TqxNavBarOfficeButtonPainter
{
public:
    using TqxNavBarOfficeButtonPainter::DoDrawButton;
};

TEST_F(OfficeViews, OnAWhiteButtonFaceHotAndPressedLinksTakeTheHighlightTextColour)
{
    TEditedSystemColorTable white{{COLOR_BTNFACE, RGB(255, 255, 255)}};
    // View 4 and the navigation pane built on it.
    for (const Integer view : {4, 13}) {
        for (const bool whiteFace : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "view " << view << (whiteFace ? " white" : " classic"));
            // The table is in place before SetView, because the view's default colours depend on
            // whether the button face is white. Each pass has its own scope, so the white table
            // and the current one do not mix.
            TServiceScope<ISystemColorTable> scope(SetSystemColorTable,
                                                   whiteFace ? white : SystemColorTable());
            Bar->SetView(view);
            TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
            const TColor item = styles->GetStyle(nbsItem)->Font()->Color();
            const TColor expected = whiteFace ? clHighlightText : item;
            EXPECT_EQ(styles->GetStyle(nbsItemHotTracked)->Font()->Color(), expected);
            EXPECT_EQ(styles->GetStyle(nbsItemPressed)->Font()->Color(), expected);
            // If the item colour were the highlight text colour too, the white and classic passes
            // would expect the same value and prove nothing.
            EXPECT_NE(item, clHighlightText);
            // Leaving the view makes the next SetView a real change of view again, carried out
            // under the next pass's table.
            Bar->SetView(0);
        }
    }
}

TEST(OfficeButton, FramesFollowTheState)
{
    // A colour between black and white leaves room for mixing in both directions, which keeps the
    // legend's colours apart.
    const TColor c = RGB(100, 150, 200);
    const testing_support::TPixelLegend legend{{'W', RgbOf(MixWithWhite(c, 20))},
                                               {'w', RgbOf(MixWithWhite(c, 70))},
                                               {'B', RgbOf(MixWithBlack(c, 20))},
                                               {'b', RgbOf(MixWithBlack(c, 70))},
                                               {'C', RgbOf(c)},
                                               {'K', 0x000000}};
    const struct
    {
        TqxNavBarObjectStates State;
        const char *Name;
        // Row 3 from the left edge, then the last two rows (inner, outer) at x = 4.
        const char *Left;
        const char *Bottom1;
        const char *Bottom2;
    } cases[] = {
        {0, "normal", "WCC", "C", "B"},
        {sHot, "hot", "WwC", "b", "B"},
        // Pressed: dark top-left, light bottom-right and no inner bottom line.
        {sPressed, "pressed", "BbC", "C", "W"},
        {sActive, "active", "WCC", "C", "K"},
    };
    for (const auto &t : cases) {
        TBitmap bitmap;
        bitmap.SetSize(20, 12);
        TqcCanvas canvas(bitmap.Canvas());
        TqxNavBarStyleValues values;
        // Equal colours make the fill plain, so the inside reads as 'C'; a gradient would give
        // pixels outside the legend, shown as '?'.
        values.Color = c;
        values.Color2 = c;
        OfficeButtonProbe().DoDrawButton(&canvas, {0, 0, 20, 12}, values, clNone, t.State);
        EXPECT_EQ(Pixels(bitmap.Canvas(), legend, 0, 3, 3), t.Left) << t.Name;
        // The bitmap is 12 high, so rows 10 and 11 are the inner and outer bottom lines. For the
        // hot case they must read "b" and "B", joined to "bB".
        EXPECT_EQ(Pixels(bitmap.Canvas(), legend, 4, 10, 2, true),
                  std::string(t.Bottom1) + t.Bottom2)
            << t.Name;
    }
}

class UltraFlatProbe : public TqxNavBarUltraFlatSelectionPainter
{
public:
    using TqxNavBarUltraFlatSelectionPainter::GetSelectionColors;
};

TEST(UltraFlatSelection, SelectedIsLighterThanPressedAndFramedInHighlight)
{
    UltraFlatProbe probe;
    const TColor light = GetNearestScreenColor(BlendSystemColors(-2, 30, 72));
    const TColor dark = GetNearestScreenColor(BlendSystemColors(14, 44, 40));
    // The last case sets two state bits at once: selected outranks pressed, so the fill is the
    // light one.
    const struct
    {
        TqxNavBarObjectStates State;
        TColor Fill;
    } cases[] = {{sHot, light},
                 {sSelected, light},
                 {sPressed, dark},
                 {TqxNavBarObjectStates(sPressed | sSelected), light}};
    for (const auto &c : cases) {
        const auto colors = probe.GetSelectionColors(c.State, clWhite);
        EXPECT_EQ(colors.Fill, c.Fill) << int(c.State);
        // The painter returns resolved RGB values here, so the system colour goes through
        // ColorToRGB before the comparison.
        EXPECT_EQ(colors.OuterLeftTop, ColorToRGB(clHighlight));
        EXPECT_EQ(colors.OuterRightBottom, ColorToRGB(clHighlight));
        EXPECT_EQ(colors.InnerLeftTop, clNone);
    }
}

} // namespace
