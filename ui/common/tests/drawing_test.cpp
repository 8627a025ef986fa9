/*
 * Runs the drawing and text helpers on small test surfaces and compares the pixels or measured
 * sizes they leave behind. The DrawImageOrGlyph tests go through DrawGlyph, which fixes the
 * arguments they have in common, and take their expected colours from formulas written out here,
 * from BlendPixel or from the system colours. Tests that need a canvas lend the surface's DC to a
 * TCanvas, put a TqcCanvas on top of it, and take the DC back with SetHandle(nullptr) before the
 * surface goes.
 */
#include "ui/common/graphics/drawing.h"

#include "platform/fw/controls/custom_control.h"
#include "platform/win/arithmetic.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"

#include <gtest/gtest.h>

namespace {

// Differs from every glyph colour, so a pixel that was left alone cannot be mistaken for a drawn
// one.
constexpr COLORREF Background = RGB(0, 128, 0);

/// A 3 x 2 glyph: red, blue, magenta (the transparent colour) / black, white, magenta.
std::unique_ptr<TBitmap> MakeGlyph()
{
    auto glyph = std::make_unique<TBitmap>(3, 2, pf24bit);
    // Rows come first, hence pixels[y][x] below. The magenta column on the right leaves a 2 x 2
    // opaque block on the left.
    const TColor pixels[2][3] = {{clRed, clBlue, clFuchsia}, {clBlack, clWhite, clFuchsia}};
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 3; ++x) {
            glyph->Canvas()->SetPixels(x, y, pixels[y][x]);
        }
    }
    return glyph;
}

// Gets the expected colour from BlendPixel itself with both inputs at alpha 255, so a test using
// it checks which colours and which alpha a mode blends, not the blend arithmetic.
COLORREF Blend(COLORREF Source, COLORREF Dest, Byte Alpha)
{
    const Cardinal p
        = BlendPixel(ColorToPixel(TColor(Source), 255), ColorToPixel(TColor(Dest), 255), Alpha);
    // The pixel has red in bits 16 to 23 and blue in the low byte, while a COLORREF has red
    // lowest, so the channels are taken out singly and put together again.
    return RGB(Byte(p >> 16), Byte(p >> 8), Byte(p));
}

COLORREF Grey(COLORREF C, float R, float G, float B)
{
    // Rounds to nearest instead of cutting off: with the weights 0.299, 0.587 and 0.114, red gives
    // 76.245 and so 76, blue 29.07 and so 29.
    const auto v = Byte(std::nearbyint(R * GetRValue(C) + G * GetGValue(C) + B * GetBValue(C)));
    return RGB(v, v, v);
}

/// Draws a glyph (magenta transparent) or a list image without a background brush.
void DrawGlyph(HDC DC,
               const TRect &Image,
               const TRect &Draw,
               Integer Mode,
               TBitmap *Glyph,
               HBRUSH Brush = nullptr,
               TCustomImageList *List = nullptr,
               Integer Index = -1)
{
    // With a glyph, magenta is the transparent colour; without one, clNone is passed and Index
    // picks the image from List.
    DrawImageOrGlyph(DC,
                     Image,
                     Draw,
                     false,
                     Glyph != nullptr ? clFuchsia : clNone,
                     Brush,
                     false,
                     Mode,
                     Index,
                     List,
                     Glyph);
}

TEST(DrawImageOrGlyph, ModesOverTheCopiedBackground)
{
    const std::unique_ptr<TBitmap> glyph = MakeGlyph();
    struct TCase
    {
        Integer Mode;
        std::vector<COLORREF> Expected; // the four opaque pixels: red, blue, black, white
    };
    // Fading weighs the channels into a grey first and then blends that grey over the surface, so
    // the expected colours depend on the background.
    auto fade = [](COLORREF c) { return Blend(Grey(c, 0.299f, 0.587f, 0.114f), Background, 64); };
    // Grey scale uses the plain mean with integer division, not the weights of the faded mode: red
    // and blue both become 255 / 3 = 85.
    auto grey = [](COLORREF c) {
        const Byte v = Byte((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
        return RGB(v, v, v);
    };
    auto light = [](COLORREF c) {
        // Moves a channel three tenths of the way to 255. MulDiv rounds to nearest, so 0 becomes
        // 77 (from 76.5) and 255 stays: red turns into (255, 77, 77).
        auto up = [](Integer v) { return Byte(v + MulDiv(255 - v, 3, 10)); };
        return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
    };
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF black = 0;
    const COLORREF white = 0xFFFFFF;
    const TCase cases[] = {
        {idmNormal, {red, blue, black, white}},
        {idmFaded, {fade(red), fade(blue), fade(black), fade(white)}},
        {idmGrayScale, {grey(red), grey(blue), grey(black), grey(white)}},
        {idmLight, {light(red), light(blue), light(black), light(white)}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        // Each mode needs a fresh surface, because the faded mode blends with what is already
        // there and would pick up the previous picture.
        TTestSurface surface(7, 5, Background);
        // The image rectangle has the glyph's own size, so glyph pixel (x, y) lands unscaled on (2
        // + x, 1 + y). The draw rectangle is larger: (1, 0) lies inside it but outside the image,
        // and (6, 4) is just past its exclusive right and bottom edges.
        DrawGlyph(surface.Dc(), {2, 1, 5, 3}, {1, 0, 6, 4}, c.Mode, glyph.get());
        EXPECT_EQ(surface.Color(2, 1), c.Expected[0]);
        EXPECT_EQ(surface.Color(3, 1), c.Expected[1]);
        EXPECT_EQ(surface.Color(2, 2), c.Expected[2]);
        EXPECT_EQ(surface.Color(3, 2), c.Expected[3]);
        // Transparent pixels and everything around the image keep the background.
        EXPECT_EQ(surface.Color(4, 1), Background);
        EXPECT_EQ(surface.Color(4, 2), Background);
        EXPECT_EQ(surface.Color(1, 0), Background);
        EXPECT_EQ(surface.Color(6, 4), Background);
    }
}

// Covers the two modes that change the shape of the picture, then two variations of the normal
// mode: a background brush and a glyph with its own transparent flag.
TEST(DrawImageOrGlyph, DisabledEmbossesAndShadowedGrows)
{
    const std::unique_ptr<TBitmap> glyph = MakeGlyph();
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    TTestSurface disabled(7, 5, Background);
    DrawGlyph(disabled.Dc(), {2, 1, 5, 3}, {1, 0, 6, 4}, idmDisabled, glyph.get());
    // The emboss: one pixel right of the image's last opaque column in the highlight colour.
    EXPECT_EQ(disabled.Color(4, 2), highlight);
    EXPECT_NE(disabled.Color(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(disabled.Color(5, 1), Background);

    TTestSurface shadowed(8, 6, Background);
    // Red goes from (2, 1) to (1, 0) and its shadow falls on (3, 2). The draw rectangle starts at
    // (0, 0), so the row that moves up still lies inside it.
    DrawGlyph(shadowed.Dc(), {2, 1, 5, 3}, {0, 0, 8, 6}, idmShadowed, glyph.get());
    // The image moves up-left by one and a shadow two pixels off appears below and right of it.
    EXPECT_TRUE(shadowed.Matches({0, 0, 6, 4},
                                 {{Background, '.'},
                                  {RGB(255, 0, 0), 'R'},
                                  {RGB(0, 0, 255), 'B'},
                                  {RGB(0, 0, 0), 'K'},
                                  {RGB(255, 255, 255), 'W'},
                                  {shadow, 's'}},
                                 {".RB...", ".KW...", "...ss.", "...ss."}));

    // With a background brush the image is composed over that brush, not the surface.
    TTestSurface brushed(5, 3, Background);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    // Pixel (2, 0) is transparent in the glyph and must take the brush colour; (4, 0) is beyond
    // the draw rectangle, where the brush must not reach.
    DrawGlyph(brushed.Dc(), {0, 0, 3, 2}, {0, 0, 4, 3}, idmNormal, glyph.get(), brush);
    // The drawing call only borrows the brush, so the test deletes it once the picture is done.
    DeleteObject(brush);
    EXPECT_EQ(brushed.Color(2, 0), RGB(0, 0, 200));
    EXPECT_EQ(brushed.Color(4, 0), Background);

    // A glyph marked transparent gives the same picture: its own pixels are used.
    glyph->SetTransparent(true);
    TTestSurface marked(4, 3, Background);
    DrawGlyph(marked.Dc(), {0, 0, 3, 2}, {0, 0, 4, 3}, idmNormal, glyph.get());
    EXPECT_TRUE(marked.Matches({0, 0, 3, 2},
                               {{Background, '.'},
                                {RGB(255, 0, 0), 'R'},
                                {RGB(0, 0, 255), 'B'},
                                {RGB(0, 0, 0), 'K'},
                                {RGB(255, 255, 255), 'W'}},
                               {"RB.", "KW."}));
}

TEST(DrawImageOrGlyph, ImageListImagesWithTheirMasks)
{
    TImageList list(3, 2, nullptr);
    const std::unique_ptr<TBitmap> glyph = MakeGlyph();
    // The draw below relies on the new image getting index 0. Magenta becomes the image's mask
    // here, which is why DrawGlyph needs no transparent colour for list images.
    ASSERT_EQ(list.AddMasked(glyph.get(), clFuchsia), 0);
    TTestSurface surface(4, 3, Background);
    DrawGlyph(surface.Dc(), {0, 0, 3, 2}, {0, 0, 4, 3}, idmNormal, nullptr, nullptr, &list, 0);
    EXPECT_EQ(surface.Color(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.Color(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(2, 0), Background);
    // An index outside the list draws nothing.
    TTestSurface untouched(4, 3, Background);
    DrawGlyph(untouched.Dc(), {0, 0, 3, 2}, {0, 0, 4, 3}, idmNormal, nullptr, nullptr, &list, 5);
    EXPECT_EQ(untouched.InkBounds(Background), TRect{});
    // The list holds one image, so index 1, equal to the count, is already outside.
    EXPECT_FALSE(IsImageIndexValid(&list, 1));
    EXPECT_TRUE(IsImageIndexValid(&list, 0));
}

// --- text ---

class TextRoutines : public testing::Test
{
protected:
    TextRoutines() { Frame.SetHandle(Surface.Dc()); }
    // Detaches the DC before the members are destroyed. Surface is declared first and so goes
    // last, after the Frame and Canvas that draw on it.
    ~TextRoutines() override { Frame.SetHandle(nullptr); }
    TTestSurface Surface{200, 100};
    TCanvas Frame;
    TqcCanvas Canvas{&Frame};
};

TEST_F(TextRoutines, WrapKeepsAWideFirstWordAloneWithoutAnEmptyLine)
{
    // Measured rather than fixed, so that half of it is too narrow for the first word in whatever
    // font is selected.
    const Integer wide = Canvas.GetTextWidth(QStringLiteral("Extraordinarily"));
    TStringList lines;
    WrapTextToLines(
        QStringLiteral("Extraordinarily long words wrap"), &Canvas, {0, 0, wide / 2, 50}, &lines);
    ASSERT_GE(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(0), QStringLiteral("Extraordinarily"));
    for (Integer i = 0; i < lines.Count(); ++i) {
        EXPECT_FALSE(lines.Strings(i).isEmpty());
    }

    // Whatever fits stays one line, the spaces round the words included.
    for (const QString &text :
         {QStringLiteral("a b c"), QStringLiteral(" a b "), QStringLiteral(" ")}) {
        TStringList fit;
        WrapTextToLines(text, &Canvas, {0, 0, 200, 50}, &fit);
        EXPECT_EQ(fit.ToStringList(), QStringList{text});
    }
    // Empty text gives no line at all, unlike the single space above, which gives one.
    TStringList none;
    WrapTextToLines(QString(), &Canvas, {0, 0, 200, 50}, &none);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(TextRoutines, LineLimitFindsTheNarrowestWidth)
{
    HDC dc = Frame.DrawingHandle();
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog again");
    TSize lineSize;
    GetTextExtentOnDC(dc, QStringLiteral("Wg"), lineSize);
    TRect two;
    CalcTextRectForLines(dc, sentence, 2, false, two);
    EXPECT_LE(two.Height(), 2 * lineSize.cy);
    // Shows that the width found is the smallest possible: one pixel less must force a third line.
    // DT_CALCRECT makes DrawText measure without drawing and write the needed height back into the
    // rectangle.
    TRect narrower{0, 0, two.Width() - 1, 0};
    DrawText(dc, sentence, -1, &narrower, DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK);
    EXPECT_GT(narrower.Height(), 2 * lineSize.cy);

    TRect one;
    // With a limit of one line nothing may wrap, so the result has to equal the plain size of the
    // text.
    CalcTextRectForLines(dc, sentence, 1, false, one);
    TSize single;
    TextSizeOnDC(dc, sentence, single);
    EXPECT_EQ(single, (TSize{one.Right, one.Bottom}));
    TRect withBottom;
    // With true the bottom must be exactly three line heights, whereas the two-line call with
    // false is only held to at most two.
    CalcTextRectForLines(dc, sentence, 3, true, withBottom);
    EXPECT_EQ(withBottom.Bottom, 3 * lineSize.cy);
}

TEST_F(TextRoutines, EllipsisShortensAndAZeroWidthGivesNothing)
{
    // A null DC is enough here, since zero width and empty text have to be answered without
    // measuring.
    EXPECT_EQ(EllipsizeText(nullptr, nullptr, QStringLiteral("anything"), 0, ekEnd), QString());
    EXPECT_EQ(EllipsizeText(nullptr, nullptr, QString(), 50, ekEnd), QString());
    HDC dc = Frame.DrawingHandle();
    const QString text = QStringLiteral("A rather long caption for a narrow place");
    const QString shown = EllipsizeText(dc, nullptr, text, 60, ekEnd);
    EXPECT_LT(shown.size(), text.size());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    TSize size;
    // The dots count towards the width, so the shortened text has to fit the 60 pixels with them
    // included.
    GetTextExtentOnDC(dc, shown, size);
    EXPECT_LE(size.cx, 60);
    EXPECT_EQ(EllipsizeText(dc, nullptr, QStringLiteral("ok"), 100, ekPath), QStringLiteral("ok"));
}

// The lookup ignores case but not spelling: lightgrey is found and lightgray is not. Names such as
// threedface give system colour constants instead of fixed RGB values.
TEST(NamedColors, TableLookupWithoutCase)
{
    EXPECT_EQ(NamedColorCount(), 168);
    struct TCase
    {
        const char *Name;
        bool Found;
        TColor Color;
    };
    const TCase cases[] = {
        {"WindowText", true, clWindowText},
        {"lightgrey", true, TColor(RGB(0xD3, 0xD3, 0xD3))},
        {"lightgray", false, 0},
        {"DarkSlateGray", true, TColor(RGB(0x2F, 0x4F, 0x4F))},
        {"grey", false, 0},
        {"aliceblue", true, TColor(RGB(0xF0, 0xF8, 0xFF))},
        {"threedface", true, clBtnFace},
        {"infobackground", true, clInfoBk},
        {"nocolour", false, 0},
    };
    for (const TCase &c : cases) {
        TColor color = 12345;
        EXPECT_EQ(FindNamedColor(QString::fromLatin1(c.Name), color), c.Found) << c.Name;
        if (c.Found) {
            EXPECT_EQ(color, c.Color) << c.Name;
        }
    }
}

TEST(SmallRoutines, DeflateDayNamesAndDefaultFont)
{
    TRect r{0, 0, 10, 10};
    // Each side moves inwards by its own amount: left 0 + 1, top 0 + 2, right 10 - 3 = 7, bottom
    // 10 - 4 = 6.
    DeflateRectInPlace(r, {1, 2, 3, 4});
    EXPECT_EQ(r, (TRect{1, 2, 7, 6}));
    EXPECT_FALSE(IsGlyphNonEmpty(nullptr));
    EXPECT_TRUE(PrefersLastCharOfDayName(134, QStringLiteral("\u661F\u671F\u4E00")));
    // Charset and text both have to qualify: a Latin name fails under the same charset, and the
    // next line fails on DEFAULT_CHARSET.
    EXPECT_FALSE(PrefersLastCharOfDayName(134, QStringLiteral("Monday")));
    EXPECT_FALSE(PrefersLastCharOfDayName(DEFAULT_CHARSET, QStringLiteral("\u661F")));
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-20);
    font.SetStyle({fsBold});
    ResetFontToDefault(&font);
    EXPECT_EQ(font.Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.Height(), -11);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(GetScreenPixelsPerInch(0), 96);
    TFont measured;
    EXPECT_GT(MeasureFontTextWidth(&measured, QStringLiteral("Hello")), 0);
    EXPECT_GT(MeasureFontTextHeight(&measured, QStringLiteral("Hello"), 20),
              MeasureFontTextHeight(&measured, QStringLiteral("Hello")));
}

TEST(HatchedMark, FillsFramesAndExcludesItself)
{
    TTestSurface surface(8, 8);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    {
        TqcCanvas canvas(&frame);
        // The mark reaches one pixel past its rectangle: the frame starts at (1, 1), but the
        // shadow lies on (6, 6), beyond the exclusive edges at 6.
        DrawHatchedMarkRect(&canvas, {1, 1, 6, 6}, 0);
        // Covers the whole surface on purpose. The mark has been excluded from clipping, so only
        // the pixels around it may turn black.
        canvas.FillRectWithColor({0, 0, 8, 8}, clBlack); // guarded by the exclusions
    }
    // The TqcCanvas has ended with the inner block, while frame still had its DC; only now is the
    // DC taken back.
    frame.SetHandle(nullptr);
    const COLORREF frameColor = COLORREF(ColorToRGB(MixWithBlack(RGB(0xA0, 0xFF, 0xA0), 50)));
    EXPECT_EQ(surface.Color(1, 1), frameColor);
    EXPECT_EQ(surface.Color(6, 6), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface.Color(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(surface.Color(7, 7), RGB(0, 0, 0));
}

// --- parent background ---

/// A control that fills itself with one colour.
class TSwatch : public TCustomControl
{
public:
    TSwatch(TComponent *AOwner, TColor AColor)
        : TCustomControl(AOwner)
        , FColor(AColor)
    {}

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(FColor);
        Canvas()->FillRect({0, 0, Width(), Height()});
    }

private:
    TColor FColor;
};

TEST(ParentBackground, PaintsOnlyTheChildrenBeforeTheControl)
{
    TSwatch parent(nullptr, clYellow);
    parent.SetBounds(0, 0, 30, 10);
    // The parent is passed as the owner and frees the children, so the test does not delete them.
    auto *first = new TSwatch(&parent, clRed);
    auto *second = new TSwatch(&parent, clBlue);
    auto *third = new TSwatch(&parent, clLime);
    // The order of these calls sets the order of the siblings, which decides who counts as lying
    // before the second control.
    for (TSwatch *child : {first, second, third}) {
        child->SetParent(&parent);
    }
    first->SetBounds(0, 0, 10, 10);
    second->SetBounds(5, 0, 10, 10); // overlaps the first
    third->SetBounds(10, 0, 10, 10); // overlaps the second
    TTestSurface surface(10, 10);
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    {
        TqcCanvas canvas(&frame);
        // The surface stands for the second control's area, so its x = 0 is x = 5 in the parent.
        // Columns 0 to 4 show the first child (parent 5 to 9) and columns 5 to 9 the parent (10 to
        // 14), although the third child covers that range.
        DrawParentBackground(second, &canvas, {0, 0, 10, 10});
    }
    frame.SetHandle(nullptr);
    // The second control's area: the first control's right half, then the parent; never the
    // second itself or the third.
    EXPECT_TRUE(surface.Matches(
        {0, 0, 10, 1}, {{RGB(255, 0, 0), 'R'}, {RGB(255, 255, 0), 'Y'}}, {"RRRRRYYYYY"}));
}

} // namespace
