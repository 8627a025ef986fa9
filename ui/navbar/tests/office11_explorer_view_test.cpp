/*
 * Checks what view 16 of the navigation bar lays out, hit-tests and paints. The fixture selects
 * that view before each test body; a test then adds groups, asks for a layout and compares
 * rectangles or style values, or paints the bar and reads pixels back. Anything set on the bar is
 * followed by a new layout before results are read. The last test needs no bar: it draws an expand
 * sign straight onto a bitmap.
 */
#include "ui/navbar/views/office11_explorer_view.h"

#include "platform/fw/graphics/image_list.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/view_registry.h"

#include <cstdlib>

namespace {

using navbar_test::NavBarFixture;
using testing_support::RgbOf;

class Office11ExplorerView : public NavBarFixture
{
protected:
    Office11ExplorerView() { Bar->SetView(16); }
    // Masks off the alpha byte that QImage::pixel returns, so 0xFF102030 becomes 0x102030 and can
    // be compared with RgbOf. P must lie inside the image.
    QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
};

TEST_F(Office11ExplorerView, IsRegisteredAfterTheExplorerViews)
{
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const Integer index = registry->IndexOfID(16);
    // An assertion, not an expectation: with -1 the name lookup below would get an invalid index.
    ASSERT_NE(index, -1);
    EXPECT_EQ(registry->GetName(index), QStringLiteral("Office11ExplorerBarView"));
    EXPECT_EQ(Bar->View(), 16);
}

TEST_F(Office11ExplorerView, GroupsTouchUnlessTheBarAsksForSpace)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroupWithLinks(QStringLiteral("B"), {"b"});
    // A negative space counts as none: -3 must give the same gap as 0, not an overlap of three
    // pixels, while 5 is taken as it stands.
    const struct
    {
        Integer Space;
        Integer Gap;
    } cases[] = {{0, 0}, {-3, 0}, {5, 5}};
    for (const auto &c : cases) {
        Bar->OptionsView()->SetSpaceBetweenGroups(c.Space);
        // Laid out on each pass, after the space is set, and the group pointers are fetched again
        // from that result.
        TqxNavBarViewInfo *info = Layout();
        const TqxNavBarGroupViewInfo *a = info->GetGroupViewInfo(0);
        const TqxNavBarGroupViewInfo *b = info->GetGroupViewInfo(1);
        EXPECT_EQ((TPoint{a->Bounds.Left, a->Bounds.Top}), (TPoint{0, 0})) << c.Space;
        EXPECT_EQ(a->Bounds.Right, info->GetClientWidth()) << c.Space;
        EXPECT_EQ(b->Bounds.Top - a->Bounds.Bottom, c.Gap) << c.Space;
    }
}

// The caption is the height of "Wg" in its font and an addition of the view; its picture sits
// in from the caption's left edge by the view's indent.
TEST_F(Office11ExplorerView, CaptionsAddSixPixelsToTheTextAndIndentTheirPicturesByTwo)
{
    auto *images = new TCustomImageList(16, 16, Form.get());
    TBitmap picture(16, 16, pf24bit);
    images->Add(&picture, nullptr);
    Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, images);
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("A"), {"a"});
    group->SetSmallImageIndex(0);
    const struct
    {
        Integer View;
        Integer Addition;
        Integer Indent;
    } cases[] = {{16, 6, 2}, {8, 12, 0}};
    // View 8 is the contrast: for text 13 pixels high, view 16 gives a caption of 19 and view 8
    // one of 25. The text is measured on each pass with the font of the view just set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.View);
        Bar->SetView(c.View);
        TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfo(0);
        TqcScreenCanvas *screen = GetScreenCanvas();
        screen->SetFont(info->GetCaptionFont());
        const Integer textHeight = screen->GetTextHeight(QStringLiteral("Wg"));
        screen->ReleaseHandle();
        EXPECT_EQ(info->CaptionBounds.Height(), textHeight + c.Addition);
        EXPECT_EQ(info->ImageBounds.Left - info->CaptionBounds.Left, c.Indent);
    }
}

TEST_F(Office11ExplorerView, ALinkAnswersAnywhereOnItsRow)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
    TqxNavBarViewInfo *info = Layout();
    TqxNavBarLinkViewInfo *link = info->GetGroupViewInfo(0)->GetLink(1);
    // Right and Bottom are exclusive, so -2 is one pixel in from the last one, mirroring the +1 at
    // the opposite corner. The second link is used so that the row's offset from the first
    // matters.
    const TPoint points[] = {{link->Bounds.Left + 1, link->Bounds.Top + 1},
                             {link->Bounds.Right - 2, link->Bounds.Bottom - 2},
                             Center(link->CaptionBounds)};
    for (const TPoint &p : points) {
        EXPECT_EQ(info->GetLinkAtSelectedPos(p), link->Link()) << p.X << "," << p.Y;
    }
}

TEST_F(Office11ExplorerView, CaptionsWithoutColoursTakeTheSchemeGradient)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const TqxOffice11ColorSet &scheme = Office11Colors();
    TqxNavBarDefaultStyle *header = Bar->GetDefaultStyles()->GetStyle(nbsGroupHeader);
    // The caption style starts without a back colour, which is what lets the scheme's gradient
    // apply by default.
    EXPECT_EQ(header->BackColor(), clNone);
    EXPECT_TRUE(header->Font()->Style().Contains(fsBold));
    const struct
    {
        TColor Color1, Color2;
        TColor Expected1, Expected2;
        TqxBarStyleGradientMode Mode;
    } cases[] = {
        {clNone, clNone, scheme.Office11NavPaneColor2, scheme.Office11NavPaneColor3, gmVertical},
        // One assigned colour is not enough: both come from the scheme.
        {clRed, clNone, scheme.Office11NavPaneColor2, scheme.Office11NavPaneColor3, gmVertical},
        {clRed, clBlue, clRed, clBlue, gmHorizontal},
    };
    for (const auto &c : cases) {
        // Both colours are set on every pass, so no case inherits one from the case before.
        header->SetBackColor(c.Color1);
        header->SetBackColor2(c.Color2);
        const TqxNavBarStyleValues values = Layout()->GetGroupViewInfo(0)->GetCaptionValues();
        EXPECT_EQ(values.Color, c.Expected1) << c.Color1 << "/" << c.Color2;
        EXPECT_EQ(values.Color2, c.Expected2) << c.Color1 << "/" << c.Color2;
        EXPECT_EQ(values.GradientMode, c.Mode) << c.Color1 << "/" << c.Color2;
    }
}

TEST_F(Office11ExplorerView, CaptionIsAVerticalGradientAndTheGroupHasNoFrame)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    const QImage image = Paint();
    const TqxNavBarGroupViewInfo *group = Bar->ViewInfo()->GetGroupViewInfo(0);
    const TRect caption = group->CaptionBounds;
    const TqxOffice11ColorSet &scheme = Office11Colors();
    const QRgb top = RgbOf(scheme.Office11NavPaneColor2);
    const QRgb bottom = RgbOf(scheme.Office11NavPaneColor3);
    // Sums the channel differences: 0x102030 and 0x112233 are 1 + 2 + 3 = 6 apart. The checks ask
    // only which end colour is nearer, so the edge rows need not match exactly, but the two scheme
    // colours must differ.
    auto distance = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B))
               + std::abs(qBlue(A) - qBlue(B));
    };
    const QRgb first = At(image, {caption.Left + 30, caption.Top});
    const QRgb last = At(image, {caption.Left + 30, caption.Bottom - 1});
    // Top to bottom from the first button colour to the second, the same along each row.
    EXPECT_LT(distance(first, top), distance(first, bottom));
    EXPECT_LT(distance(last, bottom), distance(last, top));
    // Same row, far side: a gradient running sideways would give another colour here.
    EXPECT_EQ(At(image, {caption.Right - 30, caption.Top}), first);
    // No frame: the items area's edge pixels are the background.
    const TRect items = group->ItemsBounds;
    EXPECT_EQ(At(image, {items.Left, items.Top + 3}), RgbOf(clWindow));
    EXPECT_EQ(At(image, {items.Left + 3, items.Bottom - 1}), RgbOf(clWindow));
}

// Makes DoDrawSign public so that the test can call it directly.
class Office11SignProbe : public TqxNavBarOffice11ExplorerBarSignPainter
{
public:
    using TqxNavBarOffice11ExplorerBarSignPainter::DoDrawSign;
};

TEST(Office11ExplorerSign, AHotSignHasNoEdge)
{
    TBitmap bitmap;
    bitmap.SetSize(18, 18);
    TqcCanvas canvas(bitmap.Canvas());
    // Lime marks every pixel the painter leaves alone.
    canvas.FillRectWithColor({0, 0, 18, 18}, clLime);
    Office11SignProbe().DoDrawSign(
        &canvas, {0, 0, 18, 18}, clBlack, clNone, clNone, TqxNavBarObjectStates(sHot | sExpanded));
    // Columns 0 and 17 are the outermost of the 18, sampled at mid-height, where an edge would
    // replace the lime.
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 9), ColorToRGB(clLime));
    EXPECT_EQ(bitmap.Canvas()->Pixels(17, 9), ColorToRGB(clLime));
    EXPECT_EQ(bitmap.Canvas()->Pixels(8, 5), clBlack); // the chevrons are still drawn
}

} // namespace
