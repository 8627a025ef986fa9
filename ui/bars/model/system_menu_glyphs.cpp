/*
 * Turns small character pictures into 16 x 16 bitmaps for the standard entries of a system menu.
 * LoadSystemMenuGlyph picks a picture by the menu's bitmap handle, and Paint draws it on a scratch
 * bitmap that is then assigned to the caller's glyph.
 */
#include "ui/bars/model/system_menu_glyphs.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/menus/system_menu.h"

#include <initializer_list>

namespace {

constexpr Integer GlyphSize = 16;

// '#' is a black pixel; the picture is centred in the glyph.
constexpr std::initializer_list<const char *> ClosePicture = {
    "##....##",
    ".##..##.",
    "..####..",
    "...##...",
    "..####..",
    ".##..##.",
    "##....##",
};
constexpr std::initializer_list<const char *> MinimizePicture = {
    "......",
    "......",
    "......",
    "......",
    "......",
    "######",
    "######",
};
constexpr std::initializer_list<const char *> MaximizePicture = {
    "#########",
    "#########",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#########",
};
constexpr std::initializer_list<const char *> RestorePicture = {
    "...######",
    "...######",
    "...#....#",
    "######..#",
    "######..#",
    "#....####",
    "#....#...",
    "#....#...",
    "######...",
};

void Paint(TBitmap *AGlyph, std::initializer_list<const char *> APicture)
{
    TBitmap glyph(GlyphSize, GlyphSize, pf24bit);
    // A picture must stay smaller than the glyph, so that the lower-left pixel keeps this colour.
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect({0, 0, GlyphSize, GlyphSize});
    const Integer height = Integer(APicture.size());
    // The first row alone gives the width, so the rows of a picture must be equally long; a
    // shorter one would be read past its end.
    const Integer width = Integer(std::char_traits<char>::length(*APicture.begin()));
    // Integer division leaves an odd spare pixel on the right or at the bottom: the 8 x 7 close
    // picture starts at left (16 - 8) / 2 = 4 and top (16 - 7) / 2 = 4, with five rows free below
    // it.
    const Integer left = (GlyphSize - width) / 2;
    const Integer top = (GlyphSize - height) / 2;
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            if (APicture.begin()[y][x] == '#') {
                glyph.Canvas()->SetPixels(left + x, top + y, clBlack);
            }
        }
    }
    AGlyph->Assign(&glyph);
    // The background (the colour of the lower-left pixel) is left out when drawn.
    AGlyph->SetTransparent(true);
}

} // namespace

bool LoadSystemMenuGlyph(UINT_PTR AMenuBitmap, TBitmap *AGlyph)
{
    switch (AMenuBitmap) {
    case HBMMENU_POPUP_CLOSE:
        Paint(AGlyph, ClosePicture);
        return true;
    case HBMMENU_POPUP_RESTORE:
        Paint(AGlyph, RestorePicture);
        return true;
    case HBMMENU_POPUP_MAXIMIZE:
        Paint(AGlyph, MaximizePicture);
        return true;
    case HBMMENU_POPUP_MINIMIZE:
        Paint(AGlyph, MinimizePicture);
        return true;
    default:
        return false;
    }
}
