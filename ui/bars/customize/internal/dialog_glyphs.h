#pragma once

// The pictures of the Customize dialog's list commands.

class TBitmap;
class TCustomImageList;

/// The pictures of the list commands, 16 by 16 on a transparent corner colour: add, delete, move
/// up, move down, and the commands list's own add and delete (a command's box with a plus or a
/// cross). In this order they are the dialog's image list.
enum TGroupGlyph { ggAdd, ggDelete, ggUp, ggDown, ggAddItem, ggDeleteItem };

/// A new picture of the command; the caller owns it.
TBitmap *MakeGlyph(TGroupGlyph AGlyph);

/// Appends every picture above to AImages, in the order of TGroupGlyph.
void AddGroupGlyphs(TCustomImageList *AImages);
