// The parts of the skin-based navigation pane and explorer bar that are drawn on every paint:
// each takes its skin element in the state and picture the part is in, and the texts over them
// take the elements' text colours.

#include "platform/fw/framework_messages.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/tests/skin_view_fixture.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"
#include "ui/navbar/views/skin_based_explorer_bar.h"
#include "ui/navbar/views/skin_based_nav_pane.h"

namespace {

using navbar_test::At;
using navbar_test::ElementPixel;
using navbar_test::SkinBasedView;
using testing_support::RgbOf;

class SkinBasedPane : public SkinBasedView
{
protected:
    SkinBasedPane()
    {
        Form->SetBounds(0, 0, 400, 360);
        Bar->SetView(17);
        Bar->SetBounds(0, 0, 150, 340);
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
        Bar->SetOriginalWidth(150);
        Bar->OptionsView()->SetMaxVisibleGroups(1);
    }
    TqxNavBarNavigationPaneController *PaneController()
    {
        return static_cast<TqxNavBarNavigationPaneController *>(Bar->Controller());
    }
    TqxNavBarNavigationPaneViewInfo *Pane()
    {
        return static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    }
    /// A point of R where the element's two pictures (or two states) differ; (-1, -1) if none.
    static TPoint Differing(const std::function<QRgb(TPoint)> &A,
                            const std::function<QRgb(TPoint)> &B,
                            const TRect &R)
    {
        for (Integer y = R.Top; y < R.Bottom; ++y) {
            for (Integer x = R.Left; x < R.Right; ++x) {
                if (A({x, y}) != B({x, y})) {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }
};

// The splitter is 8 pixels high with a skin and shows the skin's second picture, the first one
// on a collapsed pane; the collapsed strip is the collapsed group client in the entry's state.
TEST_F(SkinBasedPane, SplitterAndCollapsedStripTakeTheirSkinPictureAndState)
{
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    TqxSkinElement *splitter = Helper()->NavPaneSplitter();
    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(collapsed);
        Paint(); // the width changes with the first paint
        const QImage image = Paint();
        const TRect r = Pane()->SplitterRect;
        ASSERT_FALSE(r.IsEmpty());
        EXPECT_EQ(r.Height(), 8);
        const Integer index = collapsed ? 0 : 1;
        const TPoint p
            = Differing([&](TPoint P) { return ElementPixel(splitter, r, P, esNormal, index); },
                        [&](TPoint P) { return ElementPixel(splitter, r, P, esNormal, 1 - index); },
                        {r.Left + 1, r.Top, r.Right - 1, r.Bottom}); // inside the bar's border
        ASSERT_GE(p.X, 0);
        EXPECT_EQ(At(image, p), ElementPixel(splitter, r, p, esNormal, index));
    }

    // Collapsed: the strip's entries, normal and under the pointer. The built-in skins give the
    // strip's element no picture; one of a normal and a hot frame shows the state drawn.
    TqxSkinElement *client = Helper()->NavPaneCollapsedGroupClient();
    ASSERT_NE(client, nullptr);
    const TColor normal = TColor(0x204060);
    const TColor hot = TColor(0x60A0E0);
    TBitmap frames(8, 16, pf24bit);
    frames.Canvas()->Brush()->SetColor(normal);
    frames.Canvas()->FillRect(TRect{0, 0, 8, 8});
    frames.Canvas()->Brush()->SetColor(hot);
    frames.Canvas()->FillRect(TRect{0, 8, 8, 16});
    TqxPNGImage picture;
    picture.SetHandle(TqxGPImage::CreateFromBitmap(&frames));
    client->Image()->SetImageLayout(ilVertical);
    client->Image()->SetStates(SkinStateBit(esNormal) | SkinStateBit(esHot));
    client->Image()->SetStretch(smStretch);
    client->Image()->SetTexture(&picture);
    const TRect entry = Pane()->ItemPanel()->Items(0).ItemRect;
    const TPoint p{entry.Left + 2, entry.Top + 2};
    EXPECT_EQ(At(Paint(), p), RgbOf(normal));
    Mouse(WM_MOUSEMOVE, p);
    ASSERT_EQ(PaneController()->GetPartState({nppItemPanelItem, 0}), nppsHot);
    EXPECT_EQ(At(Paint(), p), RgbOf(hot));
    SimulateMouseLeave(Bar->Handle());
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
}

// A group whose links do not fit shows the skin's scroll buttons, the down one first and the up
// one once scrolled, each in the state of the button.
TEST_F(SkinBasedPane, ScrollButtonsComeFromTheSkin)
{
    TqxNavBarGroup *files = Bar->Groups()->Items(0);
    for (Integer i = 0; i < 20; ++i) {
        files->CreateLink(AddItem(QStringLiteral("More %1").arg(i)));
    }
    Bar->SetActiveGroupIndex(0);
    Show();
    const QImage first = Paint();
    TqxNavBarViewInfo *info = Layout();
    ASSERT_FALSE(info->ScrollDownBounds.IsEmpty());
    ASSERT_TRUE(info->ScrollUpBounds.IsEmpty());
    const TRect down = info->ScrollDownBounds;
    const TPoint p = Center(down);
    EXPECT_EQ(At(first, p), ElementPixel(Helper()->NavPaneScrollButton(1), down, p));
    Mouse(WM_MOUSEMOVE, p);
    EXPECT_EQ(At(Paint(), p), ElementPixel(Helper()->NavPaneScrollButton(1), down, p, esHot));
    Mouse(WM_LBUTTONDOWN, p);
    Mouse(WM_LBUTTONUP, p);
    const QImage scrolled = Paint();
    const TRect up = Layout()->ScrollUpBounds;
    ASSERT_FALSE(up.IsEmpty());
    const TPoint q = Center(up);
    EXPECT_EQ(At(scrolled, q), ElementPixel(Helper()->NavPaneScrollButton(0), up, q));
}

TEST_F(SkinBasedPane, TextsOverTheSkinTakeTheirElementsTextColour)
{
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    ASSERT_EQ(pane->ButtonCount(), 1);
    TqxSkinElement *strip = Helper()->NavPaneCollapsedGroupClient();
    TqxSkinElement *button = Helper()->NavPaneGroupButton(0);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(button, nullptr);
    const struct
    {
        const char *Name;
        TColor Actual;
        TColor Skin;
    } cases[] = {
        {"collapse bar", pane->GetCollapseBarFontColor(), strip->TextColor()},
        {"group button", pane->Button(0)->GetCaptionFontColor(), button->TextColor()},
    };
    // The parent view's colours, which the skin's replace (the view's painter and its skin go).
    Bar->SetView(13);
    auto *plain = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    const TColor parents[]
        = {plain->GetCollapseBarFontColor(), plain->Button(0)->GetCaptionFontColor()};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(c.Actual, c.Skin) << c.Name;
        EXPECT_NE(RgbOf(c.Actual), RgbOf(parents[i])) << c.Name;
    }
}

// A link's separator takes the skin's separator over the link in both skin-based painters; the
// explorer bar's group-control splitter the pane's splitter grown by its offsets.
TEST_F(SkinBasedView, SeparatorsAndTheGroupControlSplitterComeFromTheSkin)
{
    for (const Integer view : {17, 18}) {
        SCOPED_TRACE(view);
        Bar->SetView(view);
        Bar->OptionsView()->SetShowOverflowPanel(false);
        Paint();
        TqxSkinElement *separator = Helper()->NavBarSeparator();
        ASSERT_NE(separator, nullptr);
        TqxNavBarLinkViewInfo *link = Group(0)->GetLink(1);
        const TRect r = link->Bounds;
        const TPoint p = Center(r);
        Bar->Painter()->DrawSeparator(link);
        TCanvas *canvas = Bar->Painter()->GetqcCanvas()->Canvas();
        EXPECT_EQ(RgbOf(canvas->Pixels(p.X, p.Y)), ElementPixel(separator, r, p));
    }
    // Bar is on view 18 now.
    auto *group = static_cast<TqxNavBarExplorerBarGroupViewInfo *>(Group(0));
    group->SplitterRect = {10, 20, 60, 28};
    auto *painter = static_cast<TqxNavBarSkinBasedExplorerBarPainter *>(Bar->Painter());
    painter->DrawGroupControlSplitter(group);
    TqxSkinElement *splitter = Helper()->NavPaneSplitter();
    const TRect offsets = SkinElementOffsets(splitter);
    const TRect grown{10 - offsets.Left, 20 - offsets.Top, 60 + offsets.Right, 28 + offsets.Bottom};
    TCanvas *canvas = painter->GetqcCanvas()->Canvas();
    for (const TPoint p : {TPoint{30, 20}, TPoint{30, 24}, TPoint{11, 27}}) {
        EXPECT_EQ(RgbOf(canvas->Pixels(p.X, p.Y)), ElementPixel(splitter, grown, p))
            << p.X << "," << p.Y;
    }
}

// The skin's group header starts its content further right: the caption's image and text move
// right by the header's left content offset.
TEST_F(SkinBasedView, ExplorerBarCaptionImageAndTextMoveByTheHeadersOffset)
{
    const TColor color = TColor(0x305070);
    Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small,
                                   navbar_test::SolidImages(Form.get(), 16, {color}));
    Bar->Groups()->Items(1)->SetSmallImageIndex(0);
    Bar->SetView(18);
    TqxSkinElement *header = Helper()->NavBarGroupHeader();
    ASSERT_NE(header, nullptr);
    const Integer shift = header->ContentOffset().Left;
    ASSERT_NE(shift, 0);
    const auto at = [this] {
        TqxNavBarGroupViewInfo *group = Group(1);
        return TPoint{group->ImageBounds.Left - group->CaptionBounds.Left,
                      group->CaptionTextBounds.Left - group->CaptionBounds.Left};
    };
    const TPoint skinned = at();
    const QImage image = Paint();
    EXPECT_EQ(At(image, Center(Group(1)->ImageBounds)), RgbOf(color));
    TPoint plain;
    {
        // Without the second graphics library the view lays its captions out as its parent.
        navbar_test::TWithoutGdiPlus off;
        Bar->SetView(0);
        Bar->SetView(18);
        ASSERT_EQ(Helper()->NavBarGroupHeader(), nullptr);
        plain = at();
    }
    EXPECT_EQ(skinned.X, plain.X + shift);
    EXPECT_EQ(skinned.Y, plain.Y + shift);
}

// A checked item of the skin's customize menu shows the selected band over its image column; a
// disabled one writes its caption in the grey text colour.
TEST_F(SkinBasedView, CheckedAndDisabledCustomizeMenuItems)
{
    Bar->SetView(17);
    Layout();
    auto *painter = static_cast<TqxNavBarSkinBasedNavPanePainter *>(Bar->Painter());
    TqxSkinElement *selected = Helper()->PopupMenuLinkSelected();
    ASSERT_NE(selected, nullptr);
    const Integer w = 120;
    const Integer h = 22;
    const Integer c = 16 + 2 * 3;
    const auto draw = [&](Integer AFlags, TBitmap &ABitmap) {
        ABitmap.SetSize(w, h);
        painter->DrawCustomizeMenuItem(
            ABitmap.Canvas(), {0, 0, w, h}, AFlags, QStringLiteral("MMMMM"), -1, nullptr);
    };
    const auto count = [&](TBitmap &ABitmap, TColor AColor) {
        Integer n = 0;
        for (Integer y = 0; y < h; ++y) {
            for (Integer x = c + 4; x < w; ++x) {
                n += RgbOf(ABitmap.Canvas()->Pixels(x, y)) == RgbOf(AColor) ? 1 : 0;
            }
        }
        return n;
    };
    TBitmap plain;
    draw(0, plain);
    TBitmap checked;
    draw(nmiChecked, checked);
    const TPoint inColumn{c / 2, 3};
    EXPECT_EQ(RgbOf(checked.Canvas()->Pixels(inColumn.X, inColumn.Y)),
              ElementPixel(selected, {0, 0, c, h}, inColumn));
    EXPECT_NE(RgbOf(plain.Canvas()->Pixels(inColumn.X, inColumn.Y)),
              RgbOf(checked.Canvas()->Pixels(inColumn.X, inColumn.Y)));
    // Past the column a checked item is drawn as a plain one.
    EXPECT_EQ(RgbOf(checked.Canvas()->Pixels(w - 4, h / 2)),
              RgbOf(plain.Canvas()->Pixels(w - 4, h / 2)));
    TBitmap disabled;
    draw(nmiDisabled, disabled);
    EXPECT_GT(count(plain, clMenuText), 5);
    EXPECT_EQ(count(plain, clGrayText), 0);
    EXPECT_GT(count(disabled, clGrayText), 5);
    EXPECT_EQ(count(disabled, clMenuText), 0);
}

} // namespace
