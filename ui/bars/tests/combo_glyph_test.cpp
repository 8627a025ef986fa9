/*
 * Checks the pictures PaintComboGlyph draws for combo items, comparing bitmaps as flat lists of
 * pixel colours. The first test paints each listed kind directly and looks at size, transparency,
 * amount of ink and difference from the other kinds. The second paints a reference picture per
 * kind and expects a newly added item of the matching class to carry the same pixels.
 */
#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/model/color_combo.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/font_name_combo.h"
#include "ui/bars/model/image_combo.h"
#include "ui/bars/model/tree_view_combo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads row by row from the top left. The list holds no dimensions, so a 2x8 and a 4x4 bitmap
// could compare equal; callers check the size separately.
std::vector<TColor> PixelsOf(TBitmap &ABitmap)
{
    std::vector<TColor> pixels;
    for (Integer y = 0; y < ABitmap.Height(); ++y) {
        for (Integer x = 0; x < ABitmap.Width(); ++x) {
            pixels.push_back(ABitmap.Canvas()->Pixels(x, y));
        }
    }
    return pixels;
}

TEST(ComboGlyphs, EachKindIsADistinctPictureOnATransparentGround)
{
    const TqxComboGlyph kinds[] = {TqxComboGlyph::Color,
                                   TqxComboGlyph::FontName,
                                   TqxComboGlyph::TreeView,
                                   TqxComboGlyph::Image,
                                   TqxComboGlyph::Date};
    std::vector<std::vector<TColor>> pictures;
    for (const TqxComboGlyph kind : kinds) {
        TBitmap glyph;
        PaintComboGlyph(&glyph, kind);
        ASSERT_EQ(glyph.Width(), qxComboGlyphSize);
        ASSERT_EQ(glyph.Height(), qxComboGlyphSize);
        EXPECT_TRUE(glyph.Transparent());
        EXPECT_EQ(glyph.TransparentColor(), clWhite);
        const std::vector<TColor> pixels = PixelsOf(glyph);
        Integer inked = 0;
        for (const TColor pixel : pixels) {
            inked += pixel != clWhite ? 1 : 0;
        }
        // Something to see, and ground left for the bar behind it.
        EXPECT_GT(inked, 20) << int(kind);
        EXPECT_LT(inked, qxComboGlyphSize * qxComboGlyphSize) << int(kind);
        // Comparing with the pictures kept so far covers every pair once: 0+1+2+3+4 = 10
        // comparisons for five kinds.
        for (const auto &earlier : pictures) {
            EXPECT_NE(earlier, pixels) << int(kind);
        }
        pictures.push_back(pixels);
    }
    // A null bitmap must be tolerated; the call passes by returning.
    PaintComboGlyph(nullptr, TqxComboGlyph::Color);
}

using ComboItemGlyphs = TBarFixture;

TEST_F(ComboItemGlyphs, NewComboItemsComeWithTheirPictures)
{
    auto check = [](TqxBarItem *AItem, TqxComboGlyph AKind) {
        TBitmap want;
        PaintComboGlyph(&want, AKind);
        // A failure here leaves only the lambda, so the remaining items are still checked.
        ASSERT_EQ(AItem->Glyph()->Width(), qxComboGlyphSize);
        EXPECT_EQ(PixelsOf(*AItem->Glyph()), PixelsOf(want)) << int(AKind);
    };
    check(AddItem<TqxBarColorCombo>(QStringLiteral("Colour")), TqxComboGlyph::Color);
    check(AddItem<TqxBarFontNameCombo>(QStringLiteral("Font")), TqxComboGlyph::FontName);
    check(AddItem<TqxBarTreeViewCombo>(QStringLiteral("Tree")), TqxComboGlyph::TreeView);
    check(AddItem<TqxBarImageCombo>(QStringLiteral("Images")), TqxComboGlyph::Image);
    check(AddItem<TqxBarDateCombo>(QStringLiteral("Date")), TqxComboGlyph::Date);
}

} // namespace
