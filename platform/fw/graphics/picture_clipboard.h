#pragma once

// Copying pictures to the clipboard and pasting them from it. The clipboard holds a bitmap: a
// picture goes there through its SaveToClipboardFormat, by default drawn on a bitmap of its
// size, and a pasted bitmap becomes the target picture through its LoadFromClipboardFormat, by
// default its own assignment from a bitmap. By default a picture that lets the background
// through keeps its alpha: a 32-bit bitmap's fourth byte, or what another see-through picture
// shows of the background, goes along as straight alpha and comes back as the fourth byte of
// the pasted 32-bit bitmap. Classes that flatten their picture onto white override the saving.

class TGraphic;

/// Puts the picture on the clipboard in place of what it held; an empty picture clears it.
void CopyGraphicToClipboard(TGraphic *AGraphic);
/// Reads the clipboard's picture into the graphic; false, with the graphic untouched, when the
/// clipboard holds no picture.
bool PasteGraphicFromClipboard(TGraphic *AGraphic);
