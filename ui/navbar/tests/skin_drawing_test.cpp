/*
 * Draws one skin element into a 20 x 10 bitmap and compares single pixels with the colours
 * expected there. The fixture gives each test a fresh skin with one group and one element, and a
 * target filled with white. A test sets values on the element or its parts, draws through the
 * handle of the target's canvas and reads the result back with Pixel. Rectangles include their
 * left and top edges but not their right and bottom ones, which decides many of the coordinates
 * checked.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/navbar/skins/skin.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/tests/skin_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using navbar_test::MakePicture;

class SkinDrawing : public ::testing::Test
{
protected:
    SkinDrawing()
    {
        navbar_test::EnsureLibrary();
        // The brush keeps this white after the constructor, and later tests rely on it when they
        // clear the target with a bare FillRect.
        Target.Canvas()->Brush()->SetColor(clWhite);
        Target.Canvas()->FillRect(TRect{0, 0, 20, 10});
        Element = Skin.AddGroup(QStringLiteral("G"))->AddElement(QStringLiteral("E"));
    }

    TColor Pixel(Integer X, Integer Y) { return Target.Canvas()->Pixels(X, Y); }

    TqxSkin Skin;
    TqxSkinElement *Element;
    TBitmap Target{20, 10, pf24bit};
};

// Parts are numbered down the columns: 0 to 2 on the left, 3 to 5 in the middle, 6 to 8 on the
// right. So 0 and 8 are opposite corners, 4 is the centre, and part 7 has the width of the right
// column.
TEST_F(SkinDrawing, MarginsThatDoNotFitShrinkInProportionAndStretchTheirCorners)
{
    TqxSkinImage *image = Element->Image();
    image->SetMargins(TRect{6, 2, 4, 2});
    struct
    {
        Integer Width;
        Integer LeftColumn;
        Integer RightColumn;
        bool CornersStretched;
        bool CentreDrawn;
    } const cases[] = {{20, 6, 4, false, true}, {10, 6, 4, false, false}, {5, 3, 2, true, false}};
    // Margins of 6 and 4 fit into 20 and leave a centre 10 wide. At 10 they fit exactly: the
    // centre is empty and switched off, but the corners keep their size. At 5, half of what they
    // need, they shrink to 3 and 2 and the corners are stretched.
    for (const auto &c : cases) {
        TqxSkinImageParts parts;
        // CalculateParts also records in the image which parts are stretched, so PartStretched
        // answers for the latest call and must be asked before the next one.
        image->CalculateParts(TRect{0, 0, c.Width, 10}, parts, true);
        EXPECT_EQ(parts.Rects[0], (TRect{0, 0, c.LeftColumn, 2})) << c.Width;
        EXPECT_EQ(parts.Rects[7].Width(), c.RightColumn) << c.Width;
        EXPECT_EQ(image->PartStretched(0), c.CornersStretched) << c.Width;
        EXPECT_EQ(image->PartStretched(8), c.CornersStretched) << c.Width;
        EXPECT_TRUE(image->PartStretched(4)) << c.Width;
        EXPECT_EQ(parts.Enabled[4], c.CentreDrawn) << c.Width;
    }
    // The source frame is split without shrinking.
    TqxSkinImageParts source;
    // The left margin of 6 is cut to the 5 pixels there are instead of shrinking to 3, and the
    // corner flag left true by the last case goes back to false.
    image->CalculateParts(TRect{0, 0, 5, 10}, source, false);
    EXPECT_EQ(source.Rects[0], (TRect{0, 0, 5, 2}));
    EXPECT_FALSE(image->PartStretched(0));
}

TEST_F(SkinDrawing, ValuesOfAnySizeFromSkinDataStayInsideTheTarget)
{
    // Two margins of this size overflow when added as Integer, so the split cannot simply sum
    // them.
    const Integer huge = std::numeric_limits<Integer>::max();
    Element->SetColor(clLime);
    Element->Image()->SetMargins(TRect{huge, -huge, huge, 3});
    Element->Image()->SetGradientBeginColor(clRed);
    Element->Borders()->Right()->SetColor(clRed);
    Element->Borders()->Right()->SetThin(huge);
    Element->SetContentOffset(TRect{-huge, -huge, -huge, -huge});
    Element->Glyph()->SetTexture(MakePicture(2, 2, clBlue).get());
    TqxSkinImageParts parts;
    Element->Image()->CalculateParts(TRect{0, 0, 20, 10}, parts, true);
    EXPECT_EQ(parts.Rects[0].Width() + parts.Rects[6].Width(), 20);
    EXPECT_EQ(parts.Rects[0].Top, 0);
    Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
    // The right border is far thicker than the element is wide, so its band reaches the left edge
    // and hides the lime background at both ends.
    EXPECT_EQ(Pixel(0, 0), clRed);
    EXPECT_EQ(Pixel(19, 9), clRed);
}

TEST_F(SkinDrawing, ElementDrawsBackgroundPictureBordersAndGlyph)
{
    // Without an assigned colour an opaque stretched picture covers everything.
    Element->Image()->SetTexture(MakePicture(4, 4, clBlue).get());
    Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
    EXPECT_EQ(Pixel(0, 0), clBlue);
    EXPECT_EQ(Pixel(19, 9), clBlue);
    EXPECT_EQ(Pixel(10, 5), clBlue);

    // A colour without a picture fills; border bands lie along their edges; the glyph sits
    // inside the content offsets.
    Element->Image()->SetTexture(nullptr);
    Element->SetColor(clLime);
    Element->Borders()->Left()->SetColor(clRed);
    Element->Borders()->Left()->SetThin(2);
    Element->Borders()->Bottom()->SetColor(clNavy);
    Element->SetContentOffset(TRect{8, 2, 8, 4});
    Element->Glyph()->SetStretch(smNoResize);
    // The temporary picture is destroyed at the end of this statement, so the draw below needs
    // SetTexture not to depend on the pointer it was given.
    Element->Glyph()->SetTexture(MakePicture(2, 2, clYellow).get());
    Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
    EXPECT_EQ(Pixel(0, 4), clRed);
    EXPECT_EQ(Pixel(1, 4), clRed);
    EXPECT_EQ(Pixel(2, 4), clLime);
    EXPECT_EQ(Pixel(10, 9), clNavy);
    EXPECT_EQ(Pixel(10, 8), clLime);
    // Content (8, 2)-(12, 6): the 2 x 2 glyph is centred at (9, 3)-(11, 5).
    EXPECT_EQ(Pixel(9, 3), clYellow);
    EXPECT_EQ(Pixel(10, 4), clYellow);
    EXPECT_EQ(Pixel(11, 4), clLime);
}

TEST_F(SkinDrawing, ATiledPictureRepeatsFromTheTopLeftAndIsCutAtTheFarEdges)
{
    // Each pixel of the 4 x 4 picture tells its column and row.
    auto shade = [](Integer X, Integer Y) { return TColor(RGB(10 + 60 * X, 10 + 60 * Y, 200)); };
    // Columns 0 to 3 give red values of 10, 70, 130 and 190, and rows the same for green, so the
    // sixteen colours differ from each other and from white.
    TBitmap bitmap(4, 4, pf24bit);
    for (Integer y = 0; y < 4; ++y) {
        for (Integer x = 0; x < 4; ++x) {
            bitmap.Canvas()->SetPixels(x, y, shade(x, y));
        }
    }
    TqxPNGImage picture;
    picture.SetHandle(TqxGPImage::CreateFromBitmap(&bitmap));
    Element->Image()->SetTexture(&picture);
    Element->Image()->SetStretch(smTile);
    // 10 x 6 at (3, 2): two whole columns and half a third, one whole row and half a second.
    const TRect target{3, 2, 13, 8};
    Element->Draw(Target.Canvas()->Handle(), target);
    for (Integer y = 0; y < 10; ++y) {
        for (Integer x = 0; x < 20; ++x) {
            const bool inside
                = x >= target.Left && x < target.Right && y >= target.Top && y < target.Bottom;
            // The pattern starts at the corner of the rectangle, not of the target. Pixel (12, 2)
            // is 9 columns in, and 9 % 4 = 1, so it shows column 1, row 0 of the picture.
            const TColor expected
                = inside ? shade((x - target.Left) % 4, (y - target.Top) % 4) : clWhite;
            EXPECT_EQ(Pixel(x, y), expected) << x << ", " << y;
        }
    }
}

// The begin colour alone gives a plain red middle. With 3 columns kept free on either side it
// covers columns 3 to 16, as 20 - 3 = 17 is the first column past it.
TEST_F(SkinDrawing, PictureWithoutPixelsDrawsItsGradientInsideTheMargins)
{
    Element->Image()->SetMargins(TRect{3, 0, 3, 0});
    Element->Image()->SetGradientBeginColor(clRed);
    Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
    EXPECT_EQ(Pixel(2, 5), clWhite);
    EXPECT_EQ(Pixel(3, 5), clRed);
    EXPECT_EQ(Pixel(16, 5), clRed);
    EXPECT_EQ(Pixel(17, 5), clWhite);
}

TEST_F(SkinDrawing, GradientsRunTheirWayAndATranslucentColourLetsTheBackgroundThrough)
{
    // How much redder than blue a pixel is: the gradient runs from red to blue.
    auto redness = [this](Integer X, Integer Y) {
        const COLORREF c = ColorToRGB(Pixel(X, Y));
        return Integer(GetRValue(c)) - Integer(GetBValue(c));
    };
    const struct
    {
        TqxSkinGradientMode Mode;
        const char *Name;
        TPoint Reddest;
        TPoint Bluest;
        TPoint SameA; // two corners the gradient gives one colour, or -1 for none
        TPoint SameB;
    } cases[] = {
        {gmHorizontal, "horizontal", {0, 0}, {19, 9}, {0, 0}, {0, 9}},
        {gmVertical, "vertical", {0, 0}, {19, 9}, {0, 0}, {19, 0}},
        {gmForwardDiagonal, "forward diagonal", {0, 0}, {19, 9}, {-1, -1}, {-1, -1}},
        {gmBackwardDiagonal, "backward diagonal", {19, 0}, {0, 9}, {-1, -1}, {-1, -1}},
    };
    Element->Image()->SetGradientBeginColor(clRed);
    Element->Image()->SetGradientEndColor(clBlue);
    const TPoint corners[] = {{0, 0}, {19, 0}, {0, 9}, {19, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Element->Image()->SetGradient(c.Mode);
        Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
        for (const TPoint &corner : corners) {
            // Equality is allowed because the extreme corner is also compared with itself, and
            // because horizontal and vertical gradients give two corners the same colour.
            EXPECT_GE(redness(c.Reddest.X, c.Reddest.Y), redness(corner.X, corner.Y));
            EXPECT_LE(redness(c.Bluest.X, c.Bluest.Y), redness(corner.X, corner.Y));
        }
        // A plain fill would pass the comparisons above; these limits demand one clearly red end
        // and one clearly blue end.
        EXPECT_GT(redness(c.Reddest.X, c.Reddest.Y), 100);
        EXPECT_LT(redness(c.Bluest.X, c.Bluest.Y), -100);
        if (c.SameA.X >= 0) {
            EXPECT_EQ(Pixel(c.SameA.X, c.SameA.Y), Pixel(c.SameB.X, c.SameB.Y));
        }
    }

    // A colour below full opacity is laid over what is there.
    Element->Image()->SetGradientBeginColor(clNone);
    Element->SetColor(clBlack);
    Element->SetAlpha(128);
    Target.Canvas()->FillRect(TRect{0, 0, 20, 10});
    Element->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10});
    const COLORREF blended = ColorToRGB(Pixel(10, 5));
    // Black at 128 of 255 over white leaves 255 - 128 = 127, with 2 allowed for rounding. Equal
    // channels also show that the end colour, still blue, paints nothing once the begin colour is
    // clNone.
    EXPECT_NEAR(GetRValue(blended), 127, 2);
    EXPECT_EQ(GetRValue(blended), GetGValue(blended));
    EXPECT_EQ(GetRValue(blended), GetBValue(blended));
}

TEST_F(SkinDrawing, PicturesAndBordersDrawOnTheirOwn)
{
    HDC dc = Target.Canvas()->Handle();
    TqxSkinImage *image = Element->Image();
    // Drawn on its own, a picture needs frames: its gradient alone is drawn only as part of an
    // element.
    image->SetGradientBeginColor(clRed);
    image->Draw(dc, TRect{0, 0, 20, 10}, esNormal, 0);
    EXPECT_EQ(Pixel(10, 5), clWhite);
    image->SetTexture(MakePicture(4, 4, clBlue).get());
    // The picture has a frame for the normal state alone, and the hot state drawn below falls back
    // to it.
    image->SetStates(SkinStateBit(esNormal));
    image->SetGradientBeginColor(clNone);
    image->Draw(dc, TRect{0, 0, 20, 10}, esHot, 0);
    EXPECT_EQ(Pixel(10, 5), clBlue);

    Element->Borders()->Top()->SetColor(clLime);
    Element->Borders()->Top()->SetThin(2);
    Element->Borders()->Right()->SetColor(clRed);
    Element->Borders()->Draw(dc, TRect{0, 0, 20, 10});
    EXPECT_EQ(Pixel(5, 1), clLime);
    EXPECT_EQ(Pixel(5, 2), clBlue);
    EXPECT_EQ(Pixel(19, 5), clRed);
    EXPECT_EQ(Pixel(18, 5), clBlue);
}

TEST_F(SkinDrawing, NoPictureOrAnEmptyOneTakesThePlaceOfTheOneBefore)
{
    TqxSkinImage *image = Element->Image();
    image->SetStates(SkinStateBit(esNormal));
    TqxPNGImage empty;
    // The cast gives both entries the same type; with a bare nullptr beside a TqxPNGImage pointer
    // the type of the list could not be deduced.
    for (TqxPNGImage *replacement : {static_cast<TqxPNGImage *>(nullptr), &empty}) {
        SCOPED_TRACE(replacement == nullptr ? "no picture" : "empty picture");
        Target.Canvas()->FillRect(TRect{0, 0, 20, 10});
        image->SetTexture(MakePicture(4, 4, clBlue).get());
        ASSERT_FALSE(image->Empty());
        image->SetTexture(replacement);
        EXPECT_TRUE(image->Empty());
        image->Draw(Target.Canvas()->Handle(), TRect{0, 0, 20, 10}, esNormal, 0);
        EXPECT_EQ(Pixel(10, 5), clWhite);
    }
}

TEST_F(SkinDrawing, TheStandInForAMissingElementIsAWhiteBoxInARedFrame)
{
    TqxSkinEmptyElement *missing = SkinEmptyElement();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(SkinEmptyElement(), missing);
    TqxSkinElement *drawn = missing;
    Target.Canvas()->Brush()->SetColor(clBlue);
    Target.Canvas()->FillRect(TRect{0, 0, 20, 10});
    drawn->Draw(Target.Canvas()->Handle(), TRect{2, 2, 12, 8});
    struct
    {
        Integer X;
        Integer Y;
        TColor Color;
    } const pixels[] = {{2, 2, clRed},
                        {11, 7, clRed},
                        {6, 7, clRed},
                        {3, 3, clWhite},
                        {10, 6, clWhite},
                        {12, 5, clBlue},
                        {1, 5, clBlue}};
    // The rectangle ends before column 12 and row 8, so the frame's last pixels lie at 11 and 7,
    // and (12, 5) is already background.
    for (const auto &p : pixels) {
        EXPECT_EQ(Pixel(p.X, p.Y), p.Color) << p.X << ", " << p.Y;
    }
}

} // namespace
