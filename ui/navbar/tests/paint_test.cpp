/*
 * Paints the whole bar, or runs one painter on a small bitmap, and reads pixels back to check
 * frames, fills, focus dots, images, gradients, tiles and hints. The fixture tests set up groups
 * and links, call Paint for an image and mostly take their sample points from the view info's
 * rectangles. An image is a snapshot, so a change of state needs another Paint before it can be
 * checked. The tests that switch GDI+ off change a setting shared by the whole process and put the
 * old value back at their end. The drop mark test at the end paints nothing and checks calculated
 * points.
 */
#include "platform/win/gdi/gdiplus.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/base_views.h"

#include <algorithm>

namespace {

using navbar_test::NavBarFixture;
using testing_support::PixelsMatch;
using testing_support::RgbOf;

class NavBarPaint : public NavBarFixture
{
protected:
    // QImage::pixel returns the alpha in the top byte. Masking it turns an opaque red 0xFFFF0000
    // into 0xFF0000, the form the RgbOf values have.
    QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
    /// The bar painted with the keyboard focus on the link.
    QImage PaintFocused(TqxNavBarItemLink *ALink)
    {
        // The order matters: a window that is not visible cannot take the keyboard focus, so Show
        // comes before SetFocus. Only then is the link named as the focused object inside the bar,
        // and the image is taken last.
        Show();
        Bar->SetTabStop(true);
        Bar->SetFocus();
        Bar->SetFocusedAccessibleObject(ALink->GetAccessibilityHelper());
        return Paint();
    }
};

TEST_F(NavBarPaint, BaseViewCaptionsAreRaisedButtonsAndTheOpenOneHasABlackLine)
{
    AddGroupWithLinks(QStringLiteral("A"), {"a"});
    AddGroup(QStringLiteral("B"));
    const QImage image = Paint();
    TqxNavBarViewInfo *info = Bar->ViewInfo();
    const TRect open = info->GetGroupViewInfo(0)->CaptionBounds;
    const TRect closed = info->GetGroupViewInfo(1)->CaptionBounds;
    const TColor face = clBtnFace;
    // Each pattern string is one row of pixels: "LlF" reads three pixels across, while {"d", "D"}
    // reads one pixel in each of two rows. The samples start 4 pixels along an edge to keep clear
    // of the corners, where light and dark lines meet.
    const testing_support::TPixelLegend legend{{'L', RgbOf(LightenBy20(face))},
                                               {'l', RgbOf(LightenBy70(face))},
                                               {'D', RgbOf(DarkenBy20(face))},
                                               {'d', RgbOf(DarkenBy70(face))},
                                               {'F', RgbOf(face)},
                                               {'K', 0x000000}};
    // Left column of the closed caption: outer light, inner lighter, then the face.
    EXPECT_TRUE(PixelsMatch(image, closed.Left, closed.Top + 4, {"LlF"}, legend));
    // Bottom rows of the closed caption: inner dark over outer dark.
    EXPECT_TRUE(PixelsMatch(image, closed.Left + 4, closed.Bottom - 2, {"d", "D"}, legend));
    // The open caption's last row is black.
    EXPECT_TRUE(PixelsMatch(image, open.Left + 4, open.Bottom - 2, {"d", "K"}, legend));
    // The background and the open group's items area.
    EXPECT_EQ(At(image, {2, info->GetGroupViewInfo(0)->ItemsBounds.Bottom - 2}),
              RgbOf(clAppWorkSpace));
}

TEST_F(NavBarPaint, FlatCaptionsHaveOnlyTheOuterEdge)
{
    Bar->SetView(1);
    AddGroup(QStringLiteral("A"));
    AddGroup(QStringLiteral("B"));
    const QImage image = Paint();
    const TRect closed = Bar->ViewInfo()->GetGroupViewInfo(1)->CaptionBounds;
    const TColor face = clBtnFace;
    const testing_support::TPixelLegend legend{
        {'L', RgbOf(LightenBy20(face))}, {'d', RgbOf(DarkenBy70(face))}, {'F', RgbOf(face)}};
    // Only the outermost pixel differs from the face. At the bottom that line has the shade 'd',
    // which the base view uses for its inner bottom line.
    EXPECT_TRUE(PixelsMatch(image, closed.Left, closed.Top + 4, {"LFF"}, legend));
    EXPECT_TRUE(PixelsMatch(image, closed.Left + 4, closed.Bottom - 2, {"F", "d"}, legend));
}

// View 1's caption under the pointer gets a dark inner line at the bottom right; a pressed one
// turns its edges round and gets a dark inner line at the top left.
TEST_F(NavBarPaint, FlatCaptionFramesFollowThePointer)
{
    Bar->SetView(1);
    AddGroup(QStringLiteral("A"));
    TqxNavBarGroup *closed = AddGroup(QStringLiteral("B"));
    const TColor face = clBtnFace;
    const testing_support::TPixelLegend legend{{'L', RgbOf(LightenBy20(face))},
                                               {'D', RgbOf(DarkenBy20(face))},
                                               {'d', RgbOf(DarkenBy70(face))},
                                               {'F', RgbOf(face)}};
    enum TPointer { Away, Over, Pressed };
    // Pressed has to stay last: the loop never releases the button, so a case after it would be
    // painted with the button still down.
    const struct
    {
        TPointer Pointer;
        const char *LeftColumn; // from the caption's left edge inwards
        const char *InnerBottom;
        const char *OuterBottom;
    } cases[] = {{Away, "LFF", "F", "d"}, {Over, "LFF", "d", "D"}, {Pressed, "DdF", "F", "L"}};
    Paint();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.LeftColumn);
        // The layout is asked again in each pass, so the pointer and the samples use the caption's
        // current rectangle.
        const TRect caption = Layout()->GetGroupViewInfoByGroup(closed)->CaptionBounds;
        Mouse(WM_MOUSEMOVE, c.Pointer == Away ? TPoint{2, 100} : Center(caption));
        if (c.Pointer == Pressed) {
            Mouse(WM_LBUTTONDOWN, Center(caption));
        }
        const QImage image = Paint();
        EXPECT_TRUE(PixelsMatch(image, caption.Left, caption.Top + 4, {c.LeftColumn}, legend));
        EXPECT_TRUE(PixelsMatch(
            image, caption.Left + 4, caption.Bottom - 2, {c.InnerBottom, c.OuterBottom}, legend));
    }
    // The button is released away from the caption, so the press does not end on group B.
    Mouse(WM_LBUTTONUP, {2, 100});
}

// View 0 frames the link under the pointer raised, and sunken while it is pressed.
TEST_F(NavBarPaint, BaseViewLinkFramesAreRaisedWhileHotAndSunkenWhilePressed)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b"});
    Paint();
    TqxNavBarLinkViewInfo *link = Layout()->GetLinkViewInfoByLink(group->Link(1));
    // The link's frame is shaded from the group's background colour, not from the button face as
    // the captions are.
    const TColor back = link->GroupInfo()->GetBackgroundValues().Color;
    const struct
    {
        bool Pressed;
        TColor TopLeft, BottomRight;
    } cases[] = {{false, LightenBy20(back), DarkenBy20(back)},
                 {true, DarkenBy20(back), LightenBy20(back)}};
    // The pressed case follows the hot one, so the button goes down on a link the pointer is
    // already on. Pressing swaps the two shades: the corner that was light turns dark and the
    // other way round.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pressed ? "pressed" : "under the pointer");
        const TPoint on = Center(Layout()->GetLinkViewInfoByLink(group->Link(1))->CaptionBounds);
        Mouse(WM_MOUSEMOVE, on);
        if (c.Pressed) {
            Mouse(WM_LBUTTONDOWN, on);
        }
        const QImage image = Paint();
        const TRect frame = Layout()->GetLinkViewInfoByLink(group->Link(1))->GetSelectionRect();
        // The corners of an empty rectangle would be arbitrary pixels.
        ASSERT_FALSE(frame.IsEmpty());
        EXPECT_EQ(At(image, {frame.Left, frame.Top}), RgbOf(c.TopLeft));
        // Right and Bottom are exclusive, so the last pixel of the frame is at Right - 1, Bottom -
        // 1.
        EXPECT_EQ(At(image, {frame.Right - 1, frame.Bottom - 1}), RgbOf(c.BottomRight));
    }
    Mouse(WM_LBUTTONUP, {2, Bar->Height() - 2});
}

TEST_F(NavBarPaint, HandledBackgroundStillDrawsTheGroups)
{
    AddGroup(QStringLiteral("A"));
    Bar->OnCustomDraw()->Background
        = [](TObject *, TqcCanvas *ACanvas, TqxNavBarViewInfo *, bool &AHandled) {
              // The handler turns the whole bar red. The samples below must have lost that red,
              // which shows that the groups are painted after the background and in spite of
              // AHandled.
              ACanvas->FillRectWithColor({0, 0, 150, 300}, clRed);
              AHandled = true;
          };
    const QImage image = Paint();
    const TRect caption = Bar->ViewInfo()->GetGroupViewInfo(0)->CaptionBounds;
    EXPECT_EQ(At(image, {caption.Left + 4, caption.Top + 4}), RgbOf(clBtnFace));
    EXPECT_EQ(At(image, {5, 290}), RgbOf(clAppWorkSpace)); // the open group's area
}

TEST_F(NavBarPaint, HeldScrollButtonIsDrawnPressedAndADisabledArrowIsGray)
{
    AddGroupWithManyLinks(QStringLiteral("G"), 20);
    // Twenty links do not fit into a height of 120, which is what brings up the button for
    // scrolling down.
    Bar->SetBounds(0, 0, 150, 120);
    Paint();
    const TRect button = Bar->ViewInfo()->ScrollDownBounds;
    // The held state is set directly instead of through a mouse press; InvalidateAll then has the
    // bar redrawn with it before the image is taken.
    Bar->ScrollDownHeld = true;
    Bar->InvalidateAll(doRedraw);
    const QImage image = Paint();
    const testing_support::TPixelLegend legend{
        {'D', RgbOf(DarkenBy20(clBtnFace))}, {'d', RgbOf(DarkenBy70(clBtnFace))}, {'K', 0x000000}};
    // The two rows are the button's top left corner: the outer dark line runs along the top and
    // down the left side, and the inner line begins at the fourth pixel. Dark at the top left
    // means pressed.
    EXPECT_TRUE(PixelsMatch(image, button.Left, button.Top, {"DD", "Dd"}, legend));
    // The arrow's tip.
    EXPECT_TRUE(PixelsMatch(image, button.Left + 7, button.Top + 9, {"K"}, legend));

    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    TqcCanvas canvas(bitmap.Canvas());
    TqxNavBarBaseScrollButtonsPainter painter;
    TqxNavBarBaseButtonPainter button_painter;
    TqxNavBarStyleValues values;
    values.Color = clBtnFace;
    values.Color2 = clBtnFace;
    // The arrow painter gets the button painter as an argument, so both can be tried without a
    // bar. In the disabled state, the arrow pixel at (7, 5) must have the gray text colour.
    painter.DrawTopButton(&canvas, {0, 0, 16, 16}, button_painter, values, clNone, sDisabled);
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 5), ColorToRGB(clGrayText));
}

TEST_F(NavBarPaint, ScrollButtonsTakeTheButtonStylesColoursButNotItsPicture)
{
    AddGroupWithManyLinks(QStringLiteral("G"), 20);
    Bar->SetBounds(0, 0, 150, 120);
    // The style's picture is lime, a colour that stands out from the button's own, so a lime pixel
    // inside the button would mean the picture had been drawn.
    Bar->OptionsStyle()->CustomStyles()->SetStyle(nbcsButton, AddPictureOnlyStyle(clLime));
    const QImage image = Paint();
    const TRect button = Bar->ViewInfo()->ScrollDownBounds;
    // An empty rectangle would move the sample to some other place, where "not lime" would hold
    // for the wrong reason.
    ASSERT_FALSE(button.IsEmpty());
    // Inside the frame, left of the arrow.
    EXPECT_NE(At(image, {button.Left + 3, button.Top + 3}), RgbOf(clLime));
}

TEST_F(NavBarPaint, ASelectedLinkIsFramedOnlyWhileItsItemIsEnabled)
{
    // Selecting links is allowed first, so that the selection of link 1 below is permitted when it
    // is made.
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b"});
    group->SetSelectedLinkIndex(1);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        group->Link(1)->Item()->SetEnabled(enabled);
        const QImage image = Paint();
        TqxNavBarLinkViewInfo *link = Layout()->GetLinkViewInfoByLink(group->Link(1));
        const TRect frame = link->GetSelectionRect();
        const TColor sunken = DarkenBy20(link->GroupInfo()->GetBackgroundValues().Color);
        // One check serves both passes: the corner must have the sunken shade while the item is
        // enabled and must not have it while it is disabled.
        EXPECT_EQ(At(image, {frame.Left, frame.Top}) == RgbOf(sunken), enabled);
    }
}

TEST_F(NavBarPaint, DottedFrameSetsOnlyOddPixels)
{
    AddGroup(QStringLiteral("A"));
    // The bar is painted once before its painter is used directly; the test then draws through the
    // painter's canvas and reads the result from the bar's buffer.
    Paint();
    TqxNavBarPainter *painter = Bar->Painter();
    painter->GetqcCanvas()->FillRectWithColor({0, 0, 10, 10}, clWhite);
    painter->DrawDottedFrame({0, 0, 10, 10}, clBlack);
    TCanvas *canvas = Bar->Buffer()->Canvas();
    // The frame runs one pixel inside the rectangle and sets a pixel only where x + y is odd: (2,
    // 1) gives 3 and is black, while (1, 1) gives 2 and keeps the white. (0, 0) lies outside the
    // frame.
    EXPECT_EQ(canvas->Pixels(2, 1), clBlack);
    EXPECT_EQ(canvas->Pixels(1, 1), ColorToRGB(clWhite));
    EXPECT_EQ(canvas->Pixels(0, 0), ColorToRGB(clWhite));
}

TEST(NavBarGradient, CellGradientChannels)
{
    struct
    {
        // The results fit A + (B - A) * I / (N - 1). For {0, 100, 1, 3} that is 0 + 100 * 1 / 2 =
        // 50, and the last cell, I = N - 1, reaches B exactly.
        Integer A, B, I, N, Expected;
    } const cases[] = {
        {0, 255, 0, 256, 0},
        {0, 255, 255, 256, 255},
        {0, 100, 1, 3, 50},
        {40, 200, 0, 1, 40}, // one cell across: the first colour, no division by zero
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GradientChannel(c.A, c.B, c.I, c.N), c.Expected) << c.I << "/" << c.N;
    }
}

TEST(NavBarGradient, WithoutAlphaBlendingTheCellsRunFromColourToColour)
{
    const bool gdiPlus = GdiPlusAvailable();
    // With GDI+ off the gradient is drawn in cells, which is the way of drawing under test.
    SetGdiPlusAvailable(false);
    TBitmap bitmap;
    bitmap.SetSize(1, 4);
    TqcCanvas canvas(bitmap.Canvas());
    TqxNavBarStyleValues values;
    values.Color = clBlack;
    values.Color2 = clWhite;
    values.GradientMode = gmHorizontal;
    // A horizontal gradient over a width of 1 has a single cell, so the whole column, down to row
    // 3, takes the first colour.
    FillNavBarGradient(&canvas, {0, 0, 1, 4}, values); // a one-pixel-wide column
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 3), clBlack);
    values.GradientMode = gmVertical;
    // Over four rows the first cell is exactly Color and the last exactly Color2.
    FillNavBarGradient(&canvas, {0, 0, 1, 4}, values);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 3), ColorToRGB(clWhite));
    // Both colours fully transparent: nothing is drawn.
    values.Color = clRed;
    values.Color2 = clBlue;
    values.Alpha = 0;
    values.Alpha2 = 0;
    // The column still holds the black to white run from the call before, so white in row 3 shows
    // that neither red nor blue was drawn over it.
    FillNavBarGradient(&canvas, {0, 0, 1, 4}, values);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 3), ColorToRGB(clWhite));
    // The setting would otherwise carry over into later tests. The checks above are all EXPECT,
    // which goes on after a failure; an ASSERT would return before this line.
    SetGdiPlusAvailable(gdiPlus);
}

TEST_F(NavBarPaint, AGroupShowingItsControlDrawsItsClientBackgroundButNoForeground)
{
    TqxNavBarGroup *hosting = AddGroupWithLinks(QStringLiteral("A"), {"a"});
    hosting->SetUseControl(true);
    AddGroupWithLinks(QStringLiteral("B"), {"b"});
    Bar->SetView(8);
    // The handlers append to these lists through references, so each Paint adds to what is already
    // there.
    QList<TqxNavBarGroup *> background, foreground;
    Bar->OnCustomDraw()->GroupClientBackground
        = [&](TObject *, TqcCanvas *, TqxNavBarGroupViewInfo *AInfo, bool &) {
              background << AInfo->Group();
          };
    Bar->OnCustomDraw()->GroupClientForeground
        = [&](TObject *, TqcCanvas *, TqxNavBarGroupViewInfo *AInfo, bool &) {
              foreground << AInfo->Group();
          };
    Paint();
    // The whole lists are compared, so the order and the number of calls count too: one Paint
    // reports each group's background once, and the foreground only for the group without a
    // control.
    EXPECT_EQ(background, (QList<TqxNavBarGroup *>{hosting, Bar->Groups()->Items(1)}));
    EXPECT_EQ(foreground, (QList<TqxNavBarGroup *>{Bar->Groups()->Items(1)}));
    // Switching the control off gives the group its links back, and the event with them.
    hosting->SetShowControl(false);
    // The entries of the first paint go, so hosting can only come from the second one.
    foreground.clear();
    Paint();
    EXPECT_TRUE(foreground.contains(hosting));
}

TEST_F(NavBarPaint, AHandledLinkDrawsNothingButItsFocusFrame)
{
    // Eight wide letters would leave plenty of ink in the link if the caption were drawn in spite
    // of the handler.
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"WWWWWWWW"});
    Bar->OnCustomDraw()->Link
        = [](TObject *, TqcCanvas *, TqxNavBarLinkViewInfo *, bool &AHandled) { AHandled = true; };
    const QImage image = PaintFocused(group->Link(0));
    TqxNavBarLinkViewInfo *link = Bar->ViewInfo()->GetGroupViewInfo(0)->GetLink(0);
    const TRect f = link->FocusBounds;
    ASSERT_FALSE(f.IsEmpty());
    // The focus frame and the caption share this colour, so one value serves to find the dots and
    // to count stray caption pixels.
    const QRgb ink = RgbOf(link->GetCaptionFontColor());
    // The frame's top edge (inside the focus rectangle by 1): dots where x + y is odd.
    const TPoint dot{f.Left + 1 + ((f.Left + 1 + f.Top + 1) % 2 == 0 ? 1 : 0), f.Top + 1};
    // For f at (10, 20) the frame's corner is (11, 21); the sum 32 is even, so the dot is one
    // further at x = 12. For f at (10, 21) the corner (11, 22) already gives 33 and is a dot
    // itself.
    EXPECT_EQ(At(image, dot), ink);
    // No caption inside the frame.
    Integer inked = 0;
    // Starting 3 pixels in on each side keeps the count clear of the frame, which runs 1 pixel in.
    for (Integer y = f.Top + 3; y < f.Bottom - 3; ++y) {
        for (Integer x = f.Left + 3; x < f.Right - 3; ++x) {
            inked += At(image, {x, y}) == ink ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0);
}

/// A 16 x 16 image list holding one red square.
TCustomImageList *RedImages(TComponent *AOwner)
{
    // The list is handed to AOwner as its component, so the callers do not delete it.
    auto *list = new TCustomImageList(16, 16, AOwner);
    TBitmap picture(16, 16, pf24bit);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, 16, 16});
    list->Add(&picture, nullptr);
    return list;
}

TEST_F(NavBarPaint, AFocusedIconViewLinkFramesItsImage)
{
    Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, RedImages(Form.get()));
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a"});
    group->Link(0)->Item()->SetSmallImageIndex(0);
    // An icon view link has no caption, which leaves the image as the place for the focus frame.
    group->SetShowAsIconView(true);
    const QImage image = PaintFocused(group->Link(0));
    TqxNavBarLinkViewInfo *link = Bar->ViewInfo()->GetGroupViewInfo(0)->GetLink(0);
    ASSERT_TRUE(link->CaptionBounds.IsEmpty());
    const TRect r = link->ImageBounds;
    const QRgb frame = RgbOf(link->GetCaptionFontColor());
    // The frame runs on the image's own edge: dots where x + y is odd, the image between.
    const TPoint odd{r.Left + ((r.Left + r.Top) % 2 == 0 ? 1 : 2), r.Top};
    // An image at (10, 20) has an even corner sum, so the dot is at x = 11; at (11, 20) the corner
    // itself is odd and the test takes the next dot, x = 13. The pixel to the right of either has
    // an even sum and keeps the image's red.
    EXPECT_EQ(At(image, odd), frame);
    EXPECT_EQ(At(image, {odd.X + 1, odd.Y}), RgbOf(clRed));
    EXPECT_EQ(At(image, Center(r)), RgbOf(clRed));
    // Without the focus the image is whole.
    Bar->SetFocusedAccessibleObject(nullptr);
    // The same pixel is read from a new image, so the red there shows that the dot came from the
    // focus alone.
    EXPECT_EQ(At(Paint(), odd), RgbOf(clRed));
}

TEST_F(NavBarPaint, ADisabledLinkShowsItsDisabledImageAsItStands)
{
    TqxNavBarImageOptions *images = Bar->OptionsImage();
    images->SetImages(TqxNavBarImageOptions::Small, RedImages(Form.get()));
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a"});
    TqxNavBarItem *item = group->Link(0)->Item();
    item->SetSmallImageIndex(0);
    item->SetEnabled(false);
    // Without a disabled list the normal picture is greyed.
    QImage image = Paint();
    // The rectangle found here is used for the second image too; the list added later has pictures
    // of the same 16 x 16 size.
    const TRect r = Bar->ViewInfo()->GetGroupViewInfo(0)->GetLink(0)->ImageBounds;
    EXPECT_NE(At(image, Center(r)), RgbOf(clRed));
    // The disabled list's picture is the disabled look already.
    images->SetImages(TqxNavBarImageOptions::DisabledSmall, RedImages(Form.get()));
    // Both lists hold the same red square, so the colour at its centre tells whether the picture
    // was greyed or drawn unchanged.
    image = Paint();
    EXPECT_EQ(At(image, Center(r)), RgbOf(clRed));
}

} // namespace

namespace {

TEST(NavBarBackground, ThePictureIsTiledInsideTheRectangleUnderTheColours)
{
    const bool gdiPlus = GdiPlusAvailable();
    SetGdiPlusAvailable(false);
    TBitmap bitmap;
    bitmap.SetSize(12, 10);
    TqcCanvas canvas(bitmap.Canvas());
    // Lime is used for nothing else here, so a lime pixel is one the painter left alone.
    canvas.FillRectWithColor({0, 0, 12, 10}, clLime);
    TBitmap tile;
    tile.SetSize(3, 2);
    tile.Canvas()->Brush()->SetColor(clRed);
    tile.Canvas()->FillRect({0, 0, 3, 2});
    // One blue corner on a red tile shows where each copy begins.
    tile.Canvas()->SetPixels(0, 0, clBlue);
    TPicture picture;
    picture.SetGraphic(&tile);
    TqxNavBarStyleValues values;
    values.Color = clRed;
    values.Color2 = clBlue;
    values.Alpha = 0; // a transparent gradient leaves the picture alone
    values.Alpha2 = 0;
    values.Image = &picture;
    // The rectangle is 7 wide and 5 high, so the 3 x 2 tiles start at x = 1, 4, 7 and y = 1, 3, 5.
    // Of the last tile only the pixel (7, 5) is left; uncut it would reach x = 9 and y = 6.
    const TRect r{1, 1, 8, 6};
    TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(&canvas, r, true, clWhite, values);
    TCanvas *pixels = bitmap.Canvas();
    // Tile corners repeat every 3 x 2 pixels from the rectangle's top left; the last ones are cut.
    for (const TPoint p : {TPoint{1, 1}, TPoint{4, 3}, TPoint{7, 5}}) {
        EXPECT_EQ(pixels->Pixels(p.X, p.Y), ColorToRGB(clBlue)) << p.X << "," << p.Y;
    }
    EXPECT_EQ(pixels->Pixels(2, 1), ColorToRGB(clRed));
    // These two points are the first ones past the right and the bottom edge, where an uncut last
    // tile would have painted.
    EXPECT_EQ(pixels->Pixels(8, 5), ColorToRGB(clLime));
    EXPECT_EQ(pixels->Pixels(7, 6), ColorToRGB(clLime));
    EXPECT_EQ(pixels->Pixels(0, 0), ColorToRGB(clLime));

    // Equal opaque colours cover the picture; an empty picture erases instead.
    values.Color = clYellow;
    values.Color2 = clYellow;
    values.Alpha = 255;
    values.Alpha2 = 255;
    TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(&canvas, r, true, clWhite, values);
    EXPECT_EQ(pixels->Pixels(1, 1), ColorToRGB(clYellow));
    TPicture empty;
    values.Image = &empty;
    values.Alpha = 0;
    values.Alpha2 = 0;
    values.Color2 = clBlue;
    TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(&canvas, r, true, clWhite, values);
    // The yellow of the call before is gone: with no picture to tile and both alphas 0, what
    // remains is the erase colour, white.
    EXPECT_EQ(pixels->Pixels(1, 1), ColorToRGB(clWhite));
    SetGdiPlusAvailable(gdiPlus);
}

/// A 3 x 2 picture that paints only its top left pixel, blue.
class TDotGraphic : public TGraphic
{
    FW_CLASS(TDotGraphic, TGraphic)

public:
    TDotGraphic() = default;
    void Assign(TPersistent *) override {}
    void Draw(TCanvas *ACanvas, const TRect &Rect) override
    {
        // Everything but the top left pixel of Rect keeps what was on the canvas before, which
        // lets the test see what a tile's unpainted pixels turn into.
        ACanvas->SetPixels(Rect.Left, Rect.Top, clBlue);
    }
    // It has to count as filled: for an empty picture the background painter erases instead of
    // tiling.
    bool Empty() const override { return false; }
    Integer Width() const override { return 3; }
    void SetWidth(Integer) override {}
    Integer Height() const override { return 2; }
    void SetHeight(Integer) override {}
    void LoadFromStream(TStream *) override {}
    void SaveToStream(TStream *) override {}
};

TEST(NavBarBackground, TilesAreCopiedOpaqueSoNothingUnderThemShowsThrough)
{
    const bool gdiPlus = GdiPlusAvailable();
    SetGdiPlusAvailable(false);
    TBitmap transparentTile;
    transparentTile.SetSize(3, 2);
    transparentTile.Canvas()->Brush()->SetColor(clRed);
    transparentTile.Canvas()->FillRect({0, 0, 3, 2});
    transparentTile.Canvas()->SetPixels(0, 0, clBlue);
    // Red becomes the transparent colour, so a tile drawn with transparency would let the lime
    // show everywhere but at its blue corner.
    transparentTile.SetTransparentColor(clRed);
    transparentTile.SetTransparent(true);
    TDotGraphic dot;
    const std::pair<const char *, TGraphic *> cases[] = {
        {"a bitmap that would let its red through", &transparentTile},
        {"a picture that paints one pixel", &dot},
    };
    for (const auto &[name, graphic] : cases) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        bitmap.SetSize(12, 10);
        TqcCanvas canvas(bitmap.Canvas());
        canvas.FillRectWithColor({0, 0, 12, 10}, clLime);
        TPicture picture;
        picture.SetGraphic(graphic);
        TqxNavBarStyleValues values;
        values.Color = clRed;
        values.Color2 = clBlue;
        values.Alpha = 0; // a transparent gradient leaves the tiles as they are
        values.Alpha2 = 0;
        values.Image = &picture;
        // No erase colour is given, so the tiles themselves have to cover the lime.
        TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(
            &canvas, {1, 1, 8, 6}, false, clNone, values);
        TCanvas *pixels = bitmap.Canvas();
        EXPECT_EQ(pixels->Pixels(4, 3), ColorToRGB(clBlue));
        // (2, 1) and (5, 4) lie next to a tile's corner, where TDotGraphic paints nothing. The
        // check only asks that the lime is gone, not which colour replaces it.
        for (const TPoint p : {TPoint{2, 1}, TPoint{5, 4}, TPoint{7, 5}}) {
            EXPECT_NE(pixels->Pixels(p.X, p.Y), ColorToRGB(clLime)) << p.X << "," << p.Y;
        }
        EXPECT_EQ(pixels->Pixels(8, 5), ColorToRGB(clLime));
    }
    SetGdiPlusAvailable(gdiPlus);
}

// Which edges of the outer (0..9) and inner (1..8) frame a colour set draws; clNone sides stay.
TEST(NavBarTwoLevelFrame, SidesInClNoneAreSkipped)
{
    struct Case
    {
        TColor OuterLeftTop, OuterRightBottom, InnerLeftTop, InnerRightBottom;
        // Left stands for the outer top edge as well and Right for the outer bottom edge, because
        // each pair is drawn in one colour.
        bool Left, Right, InnerTop, InnerBottom;
    };
    const Case cases[] = {
        {clNone, clNone, clNone, clNone, false, false, false, false},
        {clRed, clNone, clNone, clNone, true, false, false, false},
        {clNone, clRed, clNone, clRed, false, true, false, true},
        {clRed, clRed, clRed, clNone, true, true, true, false},
    };
    for (const Case &c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(10, 10);
        TqcCanvas canvas(bitmap.Canvas());
        canvas.FillRectWithColor({0, 0, 10, 10}, clLime);
        DrawTwoLevelFrame(&canvas,
                          {0, 0, 10, 10},
                          c.OuterLeftTop,
                          c.OuterRightBottom,
                          c.InnerLeftTop,
                          c.InnerRightBottom);
        TCanvas *pixels = bitmap.Canvas();
        // The samples sit at 5, the middle of a side, away from the corners where two sides meet.
        // The centre (5, 5) belongs to neither frame and must never turn red.
        auto red = [&](Integer X, Integer Y) { return pixels->Pixels(X, Y) == ColorToRGB(clRed); };
        EXPECT_EQ(red(0, 5), c.Left);
        EXPECT_EQ(red(5, 0), c.Left);
        EXPECT_EQ(red(9, 5), c.Right);
        EXPECT_EQ(red(5, 9), c.Right);
        EXPECT_EQ(red(5, 1), c.InnerTop);
        EXPECT_EQ(red(5, 8), c.InnerBottom);
        EXPECT_FALSE(red(5, 5));
    }
}

TEST(NavBarHint, AnEmptyTextDrawsNothing)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    TqcCanvas canvas(bitmap.Canvas());
    canvas.FillRectWithColor({0, 0, 40, 20}, clLime);
    TqxNavBarStyleValues values;
    values.Color = clInfoBk;
    values.Color2 = clInfoBk;
    TFont font;
    TqxNavBarCustomHintPainter::Instance().DrawHint(
        &canvas, {0, 0, 40, 20}, QString(), values, &font);
    // Not even the hint's background is filled for an empty text.
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 10), ColorToRGB(clLime));
    TqxNavBarCustomHintPainter::Instance().DrawHint(
        &canvas, {0, 0, 40, 20}, QStringLiteral("x"), values, &font);
    // The point lies well to the right of the single letter, so it shows the fill and not the
    // text.
    EXPECT_EQ(bitmap.Canvas()->Pixels(30, 15), ColorToRGB(clInfoBk));
}

/// A hint drawn by the bar's hint painter on a lime bitmap of the given size, filling it.
class NavBarHintPicture
{
public:
    // All the drawing happens here; afterwards At and Ink only read FBitmap. The lime underneath
    // differs from the hint's fill, so a part the painter missed counts as ink.
    NavBarHintPicture(Integer AWidth, Integer AHeight, const QString &AText)
        : FWidth(AWidth)
        , FHeight(AHeight)
    {
        FBitmap.SetSize(AWidth, AHeight);
        TqcCanvas canvas(FBitmap.Canvas());
        canvas.FillRectWithColor({0, 0, AWidth, AHeight}, clLime);
        TqxNavBarStyleValues values;
        values.Color = clInfoBk;
        values.Color2 = clInfoBk;
        TFont font;
        SetHintFont(&font);
        TqxNavBarCustomHintPainter::Instance().DrawHint(
            &canvas, {0, 0, AWidth, AHeight}, AText, values, &font);
    }
    TColor At(Integer X, Integer Y) { return FBitmap.Canvas()->Pixels(X, Y); }
    /// The smallest rectangle holding every pixel inside the edge that is not the background.
    TRect Ink()
    {
        // The rectangle starts inside out, so the first pixel found sets all four sides: (5, 4)
        // alone gives {5, 4, 6, 5}, with Right and Bottom exclusive. If nothing is found it stays
        // inside out and counts as empty. The outermost rows and columns are skipped because the
        // hint's edge is drawn there.
        TRect ink{FWidth, FHeight, 0, 0};
        for (Integer y = 1; y < FHeight - 1; ++y) {
            for (Integer x = 1; x < FWidth - 1; ++x) {
                if (At(x, y) != ColorToRGB(clInfoBk)) {
                    ink = {std::min(ink.Left, x),
                           std::min(ink.Top, y),
                           std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
                }
            }
        }
        return ink;
    }
    static void SetHintFont(TFont *AFont)
    {
        // A negative height asks Windows for the character height without internal leading. The
        // hint and LineInk both take their font from here, so their ink can be compared pixel by
        // pixel.
        AFont->SetHeight(-11);
        AFont->SetColor(clBlack);
    }
    /// The ink of one line of text written at the top left of a bitmap in the hint's font.
    static TRect LineInk(const QString &AText)
    {
        TBitmap bitmap;
        // The text has to fit into 200 x 30 pixels, as TextOut neither wraps nor shrinks it.
        bitmap.SetSize(200, 30);
        TCanvas *canvas = bitmap.Canvas();
        canvas->Brush()->SetColor(clInfoBk);
        canvas->FillRect({0, 0, 200, 30});
        TFont font;
        SetHintFont(&font);
        canvas->Font()->Assign(&font);
        // TextOut draws "&" like any other character, which makes this a fit reference for the
        // ampersand test as well.
        canvas->TextOut(0, 0, AText);
        // No edge is drawn on this bitmap, so the search covers every pixel, unlike the one in
        // Ink.
        TRect ink{200, 30, 0, 0};
        for (Integer y = 0; y < 30; ++y) {
            for (Integer x = 0; x < 200; ++x) {
                if (canvas->Pixels(x, y) != ColorToRGB(clInfoBk)) {
                    ink = {std::min(ink.Left, x),
                           std::min(ink.Top, y),
                           std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
                }
            }
        }
        return ink;
    }

private:
    TBitmap FBitmap;
    Integer FWidth;
    Integer FHeight;
};

TEST(NavBarHint, ARaisedEdgeFramesTheTextWhichStartsThreePixelsInAndWraps)
{
    NavBarHintPicture hint(120, 40, QStringLiteral("Wide"));
    const TColor light = ColorToRGB(cl3DLight);
    const TColor dark = ColorToRGB(cl3DDkShadow);
    // If the scheme gave both edges the same colour, the table below could not tell a raised edge
    // from a plain one.
    ASSERT_NE(light, dark);
    // The top and left edges are light; the right and bottom ones, corners included, dark.
    const struct
    {
        Integer X, Y;
        TColor Color;
    } edge[] = {{0, 0, light},
                {60, 0, light},
                {0, 20, light},
                {119, 0, dark},
                {119, 20, dark},
                {0, 39, dark},
                {60, 39, dark},
                {119, 39, dark},
                {1, 1, ColorToRGB(clInfoBk)},
                {118, 38, ColorToRGB(clInfoBk)}};
    for (const auto &e : edge) {
        EXPECT_EQ(hint.At(e.X, e.Y), e.Color) << e.X << "," << e.Y;
    }
    // The text sits where one line of it written at (3, 3) would.
    const TRect line = NavBarHintPicture::LineInk(QStringLiteral("Wide"));
    // An empty result would mean that no text was drawn, and the comparison below would be
    // worthless.
    ASSERT_FALSE(line.IsEmpty());
    EXPECT_EQ(hint.Ink(), RectOffsetXY(line, 3, 3));

    // A text wider than the hint breaks at a space onto further lines.
    const QString words = QStringLiteral("Wide Wide Wide Wide Wide Wide");
    // A hint 60 wide leaves 60 - 1 - 3 = 56 pixels for the text, too few for six words, and ink
    // more than twice as high as that of one line cannot come from a single line.
    EXPECT_GT(NavBarHintPicture(60, 80, words).Ink().Height(), 2 * line.Height());

    // What does not fit is cut at the inner rectangle {3, 3, W - 1, H - 1}: the right and bottom
    // edges stay whole under a word too long for a line and under lines that run out of room.
    const struct
    {
        // For 60 x 30 the inner rectangle is {3, 3, 59, 29}: the last column text may touch is 58,
        // and column 59 is the edge.
        Integer Width, Height;
        const char *Text;
    } cut[] = {{60, 30, "WideWideWideWideWide"}, {60, 20, "Wide Wide Wide Wide Wide Wide"}};
    for (const auto &c : cut) {
        SCOPED_TRACE(c.Text);
        NavBarHintPicture picture(c.Width, c.Height, QString::fromLatin1(c.Text));
        const TRect ink = picture.Ink();
        EXPECT_GE(ink.Left, 3);
        EXPECT_GE(ink.Top, 3);
        EXPECT_LE(ink.Right, c.Width - 1);
        EXPECT_LE(ink.Bottom, c.Height - 1);
        // Ink leaves the edge out, so text that ran over it would go unnoticed there; the bottom
        // row and the right column are therefore checked pixel by pixel.
        for (Integer x = 1; x < c.Width; ++x) {
            EXPECT_EQ(picture.At(x, c.Height - 1), dark) << x;
        }
        for (Integer y = 1; y < c.Height; ++y) {
            EXPECT_EQ(picture.At(c.Width - 1, y), dark) << y;
        }
    }
}

// "&" is text, not the mark of an underlined key: "A&B" is as wide as it reads.
TEST(NavBarHint, AnAmpersandIsDrawnAsItIs)
{
    const TRect ampersand = NavBarHintPicture(120, 30, QStringLiteral("A&B")).Ink();
    // Taken as a key mark, the "&" would vanish and underline the B, leaving the text as narrow as
    // "AB". Equal width with TextOut and greater width than "AB" both rule that out.
    EXPECT_EQ(ampersand.Width(), NavBarHintPicture::LineInk(QStringLiteral("A&B")).Width());
    EXPECT_GT(ampersand.Width(), NavBarHintPicture(120, 30, QStringLiteral("AB")).Ink().Width());
}

class NavBarDropMark : public navbar_test::NavBarFixture
{};

TEST_F(NavBarDropMark, IsDrawnOnlyWhenBothEndsLieInTheItemsArea)
{
    AddGroupWithLinks(QStringLiteral("G"), {"a", "b"});
    TqxNavBarGroupViewInfo *group = Layout()->GetGroupViewInfo(0);
    TqxNavBarDropMarkPoints points;
    ASSERT_TRUE(CalcDropTargetLinkMark(group, group->GetLink(0), group->GetLink(1), points));
    // The mark belongs to the boundary under link 0. Its first three points form an arrowhead with
    // the tip 6 pixels to the right of the link's left edge and the base reaching 4 pixels above
    // and below the boundary.
    const TPoint p{group->GetLink(0)->Bounds.Left, group->GetLink(0)->Bounds.Bottom};
    EXPECT_EQ(points[0], (TPoint{p.X + 6, p.Y}));
    EXPECT_EQ(points[1], (TPoint{p.X, p.Y - 4}));
    EXPECT_EQ(points[2], (TPoint{p.X, p.Y + 4}));
    // With a group 150 wide and p.X = 0 this is 150 + 0 + 6 - 12 - 1 = 143.
    EXPECT_EQ(points[4].X, group->Bounds.Width() + p.X + 6 - 12 - 1);

    // A link scrolled above the items area gives no mark.
    group->GetLink(0)->OffsetBy(0, -200);
    // Moving the link up by 200 takes its bottom edge, and the mark with it, out of the items
    // area. The nullptr says that no link follows.
    EXPECT_FALSE(CalcDropTargetLinkMark(group, group->GetLink(0), nullptr, points));
}

} // namespace
