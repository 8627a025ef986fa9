#pragma once

// The small pictures the combo items show as their glyphs: drawn here in code, 16 pixels
// square, on a transparent white ground.

class TBitmap;

enum class TqxComboGlyph {
    Color,
    FontName,
    TreeView,
    Image,
    Date,
};

constexpr int qxComboGlyphSize = 16;

/// Replaces AGlyph's picture with the one for AKind.
void PaintComboGlyph(TBitmap *AGlyph, TqxComboGlyph AKind);
