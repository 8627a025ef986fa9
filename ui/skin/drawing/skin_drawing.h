#pragma once

// Drawing skin pictures at any size: fixed ends with stretched or tiled middles, nine-slice
// images and button faces; the glyph-and-caption layout of skinned buttons; the built-in check
// mark and radio dot; a parent's background behind a control; and window regions from
// black-and-white mask pictures. Tiles are cut at the far edge, never stretched.

#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"
#include "ui/skin/data/skin_values.h"

#include <QString>

#include <vector>

class TBitmap;
class TCanvas;
class TControl;
class TCustomImageList;

inline TRect ClearRect()
{
    return TRect{};
}
inline bool PointHasZero(TPoint P)
{
    return P.X == 0 || P.Y == 0;
}

/// B becomes W x height(R): L columns of R's left and P of its right unscaled, the middle of R
/// stretched or tiled between them.
void BuildHorzSkinImage(
    Integer L, Integer P, TBitmap *B, bool Stretch, Integer W, const TRect &R, TBitmap *Picture);
/// B becomes width(R) x H, the same along the rows (T rows at the top, P at the bottom).
void BuildVertSkinImage(
    Integer T, Integer P, TBitmap *B, bool Stretch, Integer H, const TRect &R, TBitmap *Picture);

/// The frame of a nine-slice element: corner points and client rectangle, relative to the
/// skin rectangle (or, sized, to the destination).
struct TqsSliceFrame
{
    TPoint LT, RT, LB, RB;
    TRect Client;
};

struct TqsSliceFlags
{
    bool LeftStretch = false;
    bool TopStretch = false;
    bool RightStretch = false;
    bool BottomStretch = false;
    bool ClientStretch = false;
    TqsStretchType StretchType = stFull;
    bool DrawClient = true;
};

/// B becomes W x H drawn in nine parts from R of the picture.
void BuildNineSliceImage(const TqsSliceFrame &Source,
                         const TqsSliceFrame &Sized,
                         const TqsSliceFlags &Flags,
                         Integer H,
                         Integer W,
                         const TRect &R,
                         TBitmap *Picture,
                         TBitmap *B);
/// R drawn at B's current size in nine parts cut at C, everything stretched.
void BuildButtonFaceImage(
    TBitmap *B, TBitmap *Picture, const TRect &R, bool DrawClient, const TRect &C);

struct TqsGlyphTextLayout
{
    TPoint Glyph;
    TPoint Text;
};
/// Positions of a glyph and a caption in the rectangle; Margin -1 centres them.
TqsGlyphTextLayout LayoutGlyphAndText(TButtonLayout Layout,
                                      const TRect &Rect,
                                      Integer GlyphWidth,
                                      Integer GlyphHeight,
                                      Integer TextWidth,
                                      Integer TextHeight,
                                      Integer Margin,
                                      Integer Spacing);

void PaintListGlyphAndText(TCanvas *Canvas,
                           const TRect &Rect,
                           Integer Margin,
                           TColor UnderlineColor,
                           bool Underline,
                           bool Enabled,
                           bool Shift,
                           TCustomImageList *Images,
                           Integer ImageIndex,
                           const QString &Caption,
                           TButtonLayout Layout,
                           Integer Spacing);
void PaintBitmapGlyphAndText(TCanvas *Canvas,
                             const TRect &Rect,
                             Integer Margin,
                             TColor UnderlineColor,
                             bool Underline,
                             bool Shift,
                             Integer GlyphNumber,
                             Integer NumGlyphs,
                             TBitmap *Glyph,
                             const QString &Caption,
                             TButtonLayout Layout,
                             Integer Spacing);
/// Cell N (from 1) of a bitmap of NumGlyphs equal cells side by side, its bottom-left pixel
/// transparent.
void DrawGlyphCell(
    TCanvas *Canvas, Integer X, Integer Y, Integer N, Integer NumGlyphs, TBitmap *Bitmap);

/// The part of the control's parent under the control drawn into the canvas: the parent's
/// background (an MDI frame's client window's), with the visible graphic (windowless) siblings
/// beneath the control: all of them under a windowed control, those before it under a graphic one.
void PaintParentBackground(TControl *Control, TCanvas *Canvas);
void PaintSingleLineText(TCanvas *Canvas, const QString &Text, const TRect &Rect);
void PaintRadioDot(TCanvas *Canvas, Integer X, Integer Y, TColor Color);
void PaintCheckMark(TCanvas *Canvas, Integer X, Integer Y, TColor Color);

/// The black pixels of a mask as one-row rectangles, offset by DX, DY; the store grows as the
/// mask needs, so any number of runs is kept.
struct TqsMaskRegionData
{
    TRect Bounds;
    std::vector<TRect> Rects;
    /// The size of the platform's region data: a 32-byte header and 16 bytes per rectangle;
    /// 0 for an empty mask.
    Integer ByteSize() const { return Bounds.IsEmpty() ? 0 : 32 + 16 * Integer(Rects.size()); }
};
TqsMaskRegionData MaskToRegionData(TBitmap *Mask, Integer DX, Integer DY);
/// The region of the mask's black pixels at the origin; null for an empty mask.
HRGN RegionFromMask(TBitmap *Mask);
/// The region of an element resized from its skin: the sized client rectangle and the mask's
/// edges built at the new size by unscaled copies. Null when the sized points cross.
HRGN SizedMaskRegion(
    const TqsSliceFrame &Source, const TqsSliceFrame &Sized, TBitmap *Mask, Integer W, Integer H);
