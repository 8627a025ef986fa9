// The scroll bar of the Office-style explorer bar: made again whenever the view's scroll-bar
// class (or the painter it draws for) changes, its parts drawn from the skin's scroll-part
// elements, and without a skin nothing but the background.

#include "ui/navbar/views/office12_scroll_bar.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdiplus.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/painters/painter.h"
#include "ui/navbar/skins/nav_bar_skin.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/office12_views.h"

namespace {

using testing_support::RgbOf;

/// Switches the second graphics library off for the scope (and back after it).
class TNoGdiPlus
{
public:
    TNoGdiPlus()
    {
        SetGdiPlusAvailable(false);
        FinalizeGdiPlus();
    }
    ~TNoGdiPlus()
    {
        SetGdiPlusAvailable(FWas);
        FinalizeGdiPlus();
    }
    TNoGdiPlus(const TNoGdiPlus &) = delete;
    TNoGdiPlus &operator=(const TNoGdiPlus &) = delete;

private:
    bool FWas = GdiPlusAvailable();
};

class Office12ScrollBar : public navbar_test::NavBarFixture
{
protected:
    /// One group with enough links to need the scroll bar.
    void AddManyLinks()
    {
        QStringList links;
        for (Integer i = 0; i < 30; ++i) {
            links << QStringLiteral("Link %1").arg(i);
        }
        AddGroupWithLinks(QStringLiteral("Files"), links);
    }
    TqxNavBarqcOffice12ScrollBar *SkinnedBar() const
    {
        return dynamic_cast<TqxNavBarqcOffice12ScrollBar *>(Bar->VScrollBar());
    }
    /// View 18 with more links than fit: its skinned scroll bar when that shows (else null),
    /// with the bar's picture.
    TqxNavBarqcOffice12ScrollBar *ShowView18(QImage &AImage)
    {
        AddManyLinks();
        Bar->SetView(18);
        AImage = PaintScrollBar();
        TqxNavBarqcOffice12ScrollBar *bar = SkinnedBar();
        return bar != nullptr && bar->Visible() ? bar : nullptr;
    }
    /// The shown scroll bar's own picture after a paint of the bar.
    QImage PaintScrollBar()
    {
        Paint();
        TqcControlScrollBar *bar = Bar->VScrollBar();
        bar->Repaint();
        return framework_bridge::WindowBackBuffer(bar->WindowHandle());
    }
    /// Every pixel of the part's rectangle equals the element drawn alone over that rectangle.
    static ::testing::AssertionResult PartIsElement(const QImage &AImage,
                                                    const TRect &R,
                                                    const TqxSkinScrollInfo *AInfo,
                                                    TqxSkinElementState AState)
    {
        if (R.IsEmpty()) {
            return ::testing::AssertionFailure() << "the part is empty";
        }
        TBitmap alone;
        alone.SetSize(R.Right, R.Bottom);
        alone.Canvas()->Brush()->SetColor(clWhite);
        alone.Canvas()->FillRect(TRect{0, 0, R.Right, R.Bottom});
        AInfo->Element->Draw(alone.Canvas()->Handle(), R, AState, AInfo->ImageIndex);
        for (Integer y = R.Top; y < R.Bottom; ++y) {
            for (Integer x = R.Left; x < R.Right; ++x) {
                const std::uint32_t expected = RgbOf(alone.Canvas()->Pixels(x, y));
                const std::uint32_t shown = AImage.pixel(x, y) & 0xFFFFFF;
                if (shown != expected) {
                    return ::testing::AssertionFailure()
                           << "at " << x << "," << y << ": " << std::hex << shown << " instead of "
                           << expected;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST(BuiltInSkinScrollParts, TheOfficeSkinsCarryThemAndTheDesktopSkinHasNone)
{
    const struct
    {
        const char *Element;
        Integer ImageCount;
        Integer Frames;
        TSize FrameSize;
    } elements[] = {{"ScrollButton", 4, 4, {17, 17}},
                    {"ScrollThumbVert", 1, 3, {17, 16}},
                    {"ScrollThumbHorz", 1, 3, {16, 17}},
                    {"ScrollContentVert", 1, 4, {17, 8}},
                    {"ScrollContentHorz", 1, 4, {8, 17}}};
    for (const char *name : {"Office12_Blue", "Office12_Black", "Office12_Silver"}) {
        TqxNavBarSkin skin(QString::fromLatin1(name), true);
        TqxSkinControlGroup *common = skin.GetGroupByName(QStringLiteral("Common"));
        ASSERT_NE(common, nullptr) << name;
        EXPECT_EQ(common->Count(), 5) << name;
        for (const auto &e : elements) {
            TqxSkinElement *element = common->GetElementByName(QString::fromLatin1(e.Element));
            ASSERT_NE(element, nullptr) << name << " " << e.Element;
            EXPECT_EQ(element->ImageCount(), e.ImageCount) << name << " " << e.Element;
            EXPECT_EQ(element->Image()->FrameCount(), e.Frames) << name << " " << e.Element;
            EXPECT_EQ(element->Image()->FrameSize(), e.FrameSize) << name << " " << e.Element;
        }
        // The arrows: one glyph per button image, normal and disabled.
        TqxSkinElement *button = common->GetElementByName(QStringLiteral("ScrollButton"));
        EXPECT_EQ(button->Glyph()->FrameCount(), 2) << name;
    }
    TqxNavBarSkin vista(QStringLiteral("Vista"), true);
    EXPECT_EQ(vista.GetGroupByName(QStringLiteral("Common")), nullptr);
}

TEST_F(Office12ScrollBar, IsMadeAgainWhenTheViewsScrollBarClassOrPainterChanges)
{
    AddManyLinks();
    Bar->SetView(17);
    TqcControlScrollBar *plain = Bar->VScrollBar();
    EXPECT_EQ(plain->ClassType(), TqcControlScrollBar::StaticClass());

    Bar->SetView(18);
    TqxNavBarqcOffice12ScrollBar *skinned = SkinnedBar();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->NavBarPainter(), Bar->Painter());
    // The new bar is the bar's own: it scrolls the bar's content and shows at its right edge.
    Paint();
    ASSERT_TRUE(skinned->Visible());
    EXPECT_EQ(skinned->Parent(), Bar);
    EXPECT_EQ(skinned->Left(), Bar->ClientRect().Right);
    TqxNavBarScrollBar *state = Bar->ScrollBar();
    skinned->ScrollByCode(scPageDown);
    EXPECT_EQ(state->Position(), state->GetPageSize());

    // Another painter of the same view: a bar drawing for the freed one is never kept.
    Bar->SetViewStyle(std::make_unique<TqxNavBarOffice12ExplorerBarPainter>(Bar));
    ASSERT_NE(SkinnedBar(), nullptr);
    EXPECT_EQ(SkinnedBar()->NavBarPainter(), Bar->Painter());
    Paint();
    EXPECT_TRUE(SkinnedBar()->Visible());

    Bar->SetView(13);
    EXPECT_EQ(Bar->VScrollBar()->ClassType(), TqcControlScrollBar::StaticClass());
    EXPECT_EQ(Bar->VScrollBar()->LookAndFeel()->GetKind(), lfOffice11);
}

TEST_F(Office12ScrollBar, EachScrollMovesTheContentAtOnceAndANewBarStartsAtTheTop)
{
    AddManyLinks();
    for (Integer view : {16, 18}) {
        Bar->SetView(view);
        Paint();
        // Switching from the plain bar to the skinned one starts the new bar at the top.
        EXPECT_EQ(Layout()->GetGroupViewInfo(0)->CaptionBounds.Top, 0) << view;
        Bar->VScrollBar()->ScrollByCode(scPageDown);
        const Integer page = Bar->ScrollBar()->GetPageSize();
        ASSERT_GT(page, 0);
        EXPECT_EQ(Bar->ScrollBar()->Position(), page) << view;
        EXPECT_EQ(Layout()->GetGroupViewInfo(0)->CaptionBounds.Top, -page) << view;
    }
}

TEST_F(Office12ScrollBar, AScrollBarWhosePainterWentDrawsAsAPlainOne)
{
    auto painter = std::make_unique<TqxNavBarOffice12ExplorerBarPainter>(Bar);
    TOwnedPtr<TqxNavBarqcOffice12ScrollBar> bar(
        static_cast<TqxNavBarqcOffice12ScrollBar *>(painter->CreateScrollBar()));
    EXPECT_EQ(bar->NavBarPainter(), painter.get());
    painter.reset();
    EXPECT_EQ(bar->NavBarPainter(), nullptr);
    // Its next layout takes the look and feel's smallest thumb.
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->ViewInfo()->MinThumbSize(), bar->Painter()->GetScrollBarMinThumbSize(true));
}

TEST_F(Office12ScrollBar, PartsAreTheSkinsScrollElementsInTheirStates)
{
    QImage image;
    TqxNavBarqcOffice12ScrollBar *bar = ShowView18(image);
    ASSERT_NE(bar, nullptr);
    TqxNavBarSkinBasedPainterHelper *helper = bar->NavBarPainter()->PainterHelper();
    TqcScrollBarViewInfo *info = bar->ViewInfo();
    const struct
    {
        TqcScrollBarPart Part;
        TRect R;
        Integer ImageIndex;
    } parts[] = {{sbpLineUp, info->TopLeftArrowRect, 0},
                 {sbpLineDown, info->BottomRightArrowRect, 1},
                 {sbpThumbnail, info->ThumbRect, 0},
                 {sbpPageDown, info->PageDownRect, 0}};
    for (const auto &p : parts) {
        const TqxSkinScrollInfo *part = helper->ScrollBarPart(sbkVertical, p.Part);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->Element, nullptr);
        EXPECT_EQ(part->ImageIndex, p.ImageIndex) << p.Part;
        EXPECT_TRUE(PartIsElement(image, p.R, part, esNormal)) << p.Part;
    }
    // The thumb is never shorter than the skin's thumb picture.
    const Integer thumbFrame
        = helper->ScrollBarPart(sbkVertical, sbpThumbnail)->Element->Image()->FrameSize().cy;
    EXPECT_GT(thumbFrame, 0);
    EXPECT_EQ(info->MinThumbSize(), thumbFrame);

    // The part under the mouse is drawn hot, and pressed while the button holds it.
    const TRect down = info->BottomRightArrowRect;
    const TPoint overDown{down.Left + down.Width() / 2, down.Top + down.Height() / 2};
    SimulateMouse(bar->WindowHandle(), WM_MOUSEMOVE, overDown);
    ASSERT_EQ(bar->HotPart(), sbpLineDown);
    bar->Repaint();
    EXPECT_TRUE(PartIsElement(framework_bridge::WindowBackBuffer(bar->WindowHandle()),
                              down,
                              helper->ScrollBarPart(sbkVertical, sbpLineDown),
                              esHot));
    SimulateMouse(bar->WindowHandle(), WM_LBUTTONDOWN, overDown, MK_LBUTTON);
    bar->Repaint();
    EXPECT_TRUE(PartIsElement(framework_bridge::WindowBackBuffer(bar->WindowHandle()),
                              down,
                              helper->ScrollBarPart(sbkVertical, sbpLineDown),
                              esPressed));
    SimulateMouse(bar->WindowHandle(), WM_LBUTTONUP, overDown);
}

TEST_F(Office12ScrollBar, AnotherSchemeSetsTheThumbsSmallestLengthAgain)
{
    QImage image;
    TqxNavBarqcOffice12ScrollBar *bar = ShowView18(image);
    ASSERT_NE(bar, nullptr);
    const Integer skinned = bar->ViewInfo()->MinThumbSize();
    ASSERT_GT(skinned, 0);
    // A chosen scheme becomes every later bar's: the other tests start from the blue one.
    struct TRestoreScheme
    {
        TqxNavBarOffice12ExplorerBarPainter *Painter;
        ~TRestoreScheme() { Painter->SetColorSchemeName(QStringLiteral("Blue")); }
    } restore{bar->NavBarPainter()};
    // A scheme without a skin: nothing to measure the thumb by.
    bar->NavBarPainter()->SetColorSchemeName(QStringLiteral("Purple"));
    EXPECT_EQ(bar->ViewInfo()->MinThumbSize(), 0);
    bar->NavBarPainter()->SetColorSchemeName(QStringLiteral("Black"));
    EXPECT_EQ(bar->ViewInfo()->MinThumbSize(), skinned);
    EXPECT_EQ(SkinnedBar(), bar);
}

TEST_F(Office12ScrollBar, PartStatesMapToSkinStates)
{
    const struct
    {
        TqcElementState State;
        TqxSkinElementState Expected;
    } cases[] = {{cesDefault, esNormal},
                 {cesNormal, esNormal},
                 {cesHot, esHot},
                 {cesPressed, esPressed},
                 {cesDisabled, esDisabled}};
    for (const auto &c : cases) {
        EXPECT_EQ(TqxNavBarqcOffice12ScrollBar::PartStateToSkinState(c.State), c.Expected)
            << int(c.State);
    }
}

TEST_F(Office12ScrollBar, WithoutASkinOnlyTheBackgroundIsPaintedAndTheThumbHasNoMinimum)
{
    TNoGdiPlus off;
    QImage image;
    TqxNavBarqcOffice12ScrollBar *bar = ShowView18(image);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ViewInfo()->MinThumbSize(), 0);
    EXPECT_FALSE(bar->ViewInfo()->ThumbRect.IsEmpty());

    // The bar's picture is its background alone.
    TBitmap background;
    background.SetSize(bar->Width(), bar->Height());
    TqcCanvas canvas(background.Canvas());
    bar->Painter()->PaintScrollBarBackground(&canvas, bar->ClientRect(), false);
    for (Integer y = 0; y < bar->Height(); ++y) {
        for (Integer x = 0; x < bar->Width(); ++x) {
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, RgbOf(background.Canvas()->Pixels(x, y)))
                << x << "," << y;
        }
    }
}

} // namespace
