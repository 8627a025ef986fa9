#pragma once

// The pictures of the Customize dialog's list commands.

class TBitmap;

/// The pictures of the four list commands, 16 by 16 on a transparent corner colour: add, delete,
/// move up, move down.
enum TGroupGlyph { ggAdd, ggDelete, ggUp, ggDown };

/// A new picture of the command; the caller owns it.
TBitmap *MakeGlyph(TGroupGlyph AGlyph);
