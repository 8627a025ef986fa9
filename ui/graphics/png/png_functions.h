#pragma once

// Image effects of the PNG picture (fading its alpha, turning it grey), drawing with them, taking
// an image-list entry as a PNG, and placing a PNG glyph on a button.

#include "platform/fw/controls/control_types.h"
#include "platform/fw/sets.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "ui/graphics/png/png_picture.h"

class TCanvas;
class TCustomImageList;

enum TPngOption { pngBlendOnDisabled, pngGrayscaleOnDisabled };
using TPngOptions = TSet<TPngOption>;

/// Draws the image into the rectangle; with options, a faded (alpha x 128/256) and/or grey copy.
/// An image without a header draws nothing.
void DrawPngWithEffects(TPNGPicture &Image,
                        TCanvas *Canvas,
                        const TRect &Rect,
                        TPngOptions Options);
/// Scales the image's alpha by (Amount + 1) / 256, giving grey, palette and RGB images an alpha
/// channel first (grey and palette images become RGBA with alpha Amount); key-coloured pixels of
/// a colour-keyed image become fully transparent.
void FadePngAlpha(TPNGPicture &Image, Byte Amount);
/// Moves every colour toward its grey by Amount / 255 (grey images stay as they are).
void ConvertPngToGrey(TPNGPicture &Image, Byte Amount);
/// One colour moved toward its grey (0.30 red + 0.59 green + 0.11 blue).
void BlendTowardGrey(Byte &Red, Byte &Green, Byte &Blue, Byte Amount);
/// Makes the image an RGBA copy of an image-list entry, opaque where the entry's mask is black;
/// an entry that cannot be read leaves the image as it was.
void LoadPngFromImageList(TPNGPicture &Image, TCustomImageList *Images, Integer Index);

/// Where a glyph of the image goes on a button's client rectangle (with the caption laid out
/// along `Layout`); pressed or down buttons move it one pixel right and down.
TPoint PlacePngGlyph(TCanvas *Canvas,
                     TPNGPicture *Image,
                     const TRect &Client,
                     UINT TextFlags,
                     Integer Spacing,
                     Integer Margin,
                     TButtonLayout Layout,
                     const QString &Caption,
                     bool Down,
                     bool Pressed);
