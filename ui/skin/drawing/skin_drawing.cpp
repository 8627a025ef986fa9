/*
 * Resizes skin pictures, lays out and paints captions with their glyphs, copies what lies behind a
 * control and turns mask pictures into window regions. The Build functions size the target bitmap,
 * then cut the source into fixed ends and a middle, and their copying ends in CopyPart, directly
 * or through Tile. Both caption painters reduce their glyph to a size and a drawing callback,
 * which PaintGlyphAndText combines with the positions from LayoutGlyphAndText. SizedMaskRegion
 * cuts a mask in the same way, building its four edges as strips that MaskToRegionData scans into
 * rectangles and Unite joins. No state is kept between calls.
 */
#include "ui/skin/drawing/skin_drawing.h"

#include "platform/fw/controls/control.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/text.h"
#include "platform/win/messages.h"
#include "ui/common/core/geometry.h"
#include "ui/skin/effects/effect_bitmap.h"

#include <algorithm>

namespace {

// Copies one piece, scaling it when the two rectangles differ in size. Callers rely on the empty
// check: they pass borders and middles of no extent without testing them first.
void CopyPart(TBitmap *B, const TRect &Dest, TBitmap *Picture, const TRect &Source)
{
    if (Dest.IsEmpty() || Source.IsEmpty()) {
        return;
    }
    B->Canvas()->CopyRect(Dest, Picture->Canvas(), Source);
}

/// Fills Dest with pieces of Source from its top-left: along a tiled axis each piece keeps the
/// source's extent and the last is cut; along the other axis a piece spans Dest.
void Tile(
    TBitmap *B, const TRect &Dest, TBitmap *Picture, const TRect &Source, bool TileX, bool TileY)
{
    // A source without extent has to stop here, because a tiled axis advances by that extent and a
    // step of 0 would never reach the far edge.
    const Integer sw = Source.Width();
    const Integer sh = Source.Height();
    if (Dest.IsEmpty() || sw <= 0 || sh <= 0) {
        return;
    }
    // An axis that is not tiled steps by the whole of Dest, so its loop runs once and the full
    // source extent is scaled into that single piece.
    const Integer stepY = TileY ? sh : Dest.Height();
    const Integer stepX = TileX ? sw : Dest.Width();
    for (Integer y = Dest.Top; y < Dest.Bottom; y += stepY) {
        const Integer h = std::min(stepY, Dest.Bottom - y);
        const Integer srcH = TileY ? h : sh;
        for (Integer x = Dest.Left; x < Dest.Right; x += stepX) {
            // The last piece shrinks on both sides of the copy, which keeps it unscaled: a source
            // 10 wide in a Dest 25 wide gives pieces of 10, 10 and 5, the last taken from the
            // source's first 5 columns.
            const Integer w = std::min(stepX, Dest.Right - x);
            const Integer srcW = TileX ? w : sw;
            CopyPart(B,
                     TRect{x, y, x + w, y + h},
                     Picture,
                     TRect{Source.Left, Source.Top, Source.Left + srcW, Source.Top + srcH});
        }
    }
}

// AlongX names the axis that is tiled when Stretch is off; the source is still fitted to Dest
// across the other axis.
void StretchOrTile(
    TBitmap *B, const TRect &Dest, TBitmap *Picture, const TRect &Source, bool Stretch, bool AlongX)
{
    if (Stretch) {
        CopyPart(B, Dest, Picture, Source);
    } else {
        Tile(B, Dest, Picture, Source, AlongX, !AlongX);
    }
}

// LineTo leaves out the end point, so a horizontal line from X1 to X2 covers X2 - X1 pixels.
void Line(TCanvas *Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
}

// Marks the item under its glyph if it has one, else under its caption, and with neither fills an
// inset block of Rect. At already includes the pressed shift, so Shift matters only to the block,
// which is placed from Rect itself.
void PaintUnderline(TCanvas *Canvas,
                    bool HasGlyph,
                    const TqsGlyphTextLayout &At,
                    Integer UnderWidth,
                    Integer GH,
                    Integer TW,
                    Integer TH,
                    const TRect &Rect,
                    TColor Color,
                    bool Shift)
{
    Canvas->Pen()->SetColor(Color);
    if (HasGlyph) {
        // Three rows, the last just below the glyph: a glyph 16 high at Y 10 gets rows 24, 25 and
        // 26.
        for (Integer y = At.Glyph.Y + GH - 2; y <= At.Glyph.Y + GH; ++y) {
            Line(Canvas, At.Glyph.X, y, At.Glyph.X + UnderWidth, y);
        }
    } else if (TW > 0) {
        const Integer bottom = At.Text.Y + TH;
        for (Integer y = bottom - 1; y <= bottom + 1; ++y) {
            Line(Canvas, At.Text.X, y, At.Text.X + TW, y);
        }
    } else {
        Canvas->Brush()->SetColor(Color);
        Canvas->FillRect(TRect{Rect.Left + 4,
                               Rect.Top + (Shift ? 5 : 4),
                               Rect.Right - 2,
                               Rect.Bottom - (Shift ? 3 : 4)});
    }
}

// DT_CALCRECT draws nothing and resizes r to the wrapped text. Width sets where lines break, while
// the height may grow past the one passed in. A glyph larger than the rectangle would give a
// negative extent, hence the clamp to 0.
TSize MeasureCaption(TCanvas *Canvas, const QString &Caption, Integer Width, Integer Height)
{
    if (Caption.isEmpty()) {
        return TSize{0, 0};
    }
    TRect r{0, 0, std::max(Width, 0), std::max(Height, 0)};
    DrawText(Canvas->DrawingHandle(), Caption, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return TSize{r.Width(), r.Height()};
}

// Shared body of the two public painters. A GW or GH of 0 means no glyph: the callback is then not
// called, and the underline falls back to the caption or the block. The text is measured before
// the layout because its size decides both positions.
void PaintGlyphAndText(TCanvas *Canvas,
                       const TRect &Rect,
                       Integer Margin,
                       TColor UnderlineColor,
                       bool Underline,
                       bool Shift,
                       Integer GW,
                       Integer GH,
                       Integer UnderWidth,
                       const QString &Caption,
                       TButtonLayout Layout,
                       Integer Spacing,
                       const std::function<void(TPoint)> &DrawGlyph)
{
    // A glyph beside the caption takes away from the width available for wrapping; one above or
    // below takes away from the height.
    const bool sideways = Layout == blGlyphLeft || Layout == blGlyphRight;
    const TSize text = MeasureCaption(
        Canvas, Caption, Rect.Width() - (sideways ? GW : 0), Rect.Height() - (sideways ? 0 : GH));
    // Without a clear brush the text output would fill its own background over the skin picture
    // already on the canvas.
    Canvas->Brush()->SetStyle(bsClear);
    TqsGlyphTextLayout at
        = LayoutGlyphAndText(Layout, Rect, GW, GH, text.cx, text.cy, Margin, Spacing);
    // The pressed look moves glyph and caption together by one pixel right and down, so the gap
    // between them stays the same.
    if (Shift) {
        at.Glyph = TPoint{at.Glyph.X + 1, at.Glyph.Y + 1};
        at.Text = TPoint{at.Text.X + 1, at.Text.Y + 1};
    }
    if (!Caption.isEmpty()) {
        // The two extra columns give the text slack beyond its measured width, so that it does not
        // wrap differently from the way it was measured.
        TRect r{at.Text.X, at.Text.Y, at.Text.X + text.cx + 2, at.Text.Y + text.cy};
        DrawText(Canvas->DrawingHandle(),
                 Caption,
                 -1,
                 &r,
                 DT_WORDBREAK | DT_EXPANDTABS | DT_CENTER | DT_VCENTER);
    }
    if (GW > 0 && GH > 0) {
        DrawGlyph(at.Glyph);
    }
    // Painted last, since its upper rows overlap the bottom of the glyph or of the text.
    if (Underline) {
        PaintUnderline(Canvas,
                       GW > 0 && GH > 0,
                       at,
                       UnderWidth,
                       GH,
                       text.cx,
                       text.cy,
                       Rect,
                       UnderlineColor,
                       Shift);
    }
}

} // namespace

// With R spanning columns 10 to 40, L and P of 5 and W of 100, source columns 10-15 go to 0-5,
// 35-40 go to 95-100, and the middle 15-35 fills 5-95, when tiled as four pieces of 20 and one of
// 10. R is in picture coordinates, the destination starts at 0.
void BuildHorzSkinImage(
    Integer L, Integer P, TBitmap *B, bool Stretch, Integer W, const TRect &R, TBitmap *Picture)
{
    const Integer h = R.Height();
    // Sized before the checks, so the caller gets a bitmap of the requested size even when there
    // is no picture to draw.
    B->SetSize(W, h);
    if (Picture == nullptr || Picture->Empty() || R.IsEmpty()) {
        return;
    }
    if (L != 0) {
        CopyPart(B, TRect{0, 0, L, h}, Picture, TRect{R.Left, R.Top, R.Left + L, R.Bottom});
    }
    if (P != 0) {
        CopyPart(B, TRect{W - P, 0, W, h}, Picture, TRect{R.Right - P, R.Top, R.Right, R.Bottom});
    }
    // If the two ends use up the whole width of R, this middle is empty and the space between them
    // is not painted.
    const TRect middle{R.Left + L, R.Top, R.Right - P, R.Bottom};
    StretchOrTile(B, TRect{L, 0, W - P, h}, Picture, middle, Stretch, true);
}

// Row counterpart of BuildHorzSkinImage: the width stays that of R, so only the middle rows can be
// scaled, and tiling runs downwards.
void BuildVertSkinImage(
    Integer T, Integer P, TBitmap *B, bool Stretch, Integer H, const TRect &R, TBitmap *Picture)
{
    const Integer w = R.Width();
    B->SetSize(w, H);
    if (Picture == nullptr || Picture->Empty() || R.IsEmpty()) {
        return;
    }
    if (T != 0) {
        CopyPart(B, TRect{0, 0, w, T}, Picture, TRect{R.Left, R.Top, R.Right, R.Top + T});
    }
    if (P != 0) {
        CopyPart(B, TRect{0, H - P, w, H}, Picture, TRect{R.Left, R.Bottom - P, R.Right, R.Bottom});
    }
    const TRect middle{R.Left, R.Top + T, R.Right, R.Bottom - P};
    StretchOrTile(B, TRect{0, T, w, H - P}, Picture, middle, Stretch, false);
}

// Source points are relative to R, Sized points to B. The corner points may lie further along an
// edge than the client corner, which makes a corner L-shaped; it is then copied as two rectangles.
// Corners keep their scale only if Sized has the same distances to the outer edges as Source.
void BuildNineSliceImage(const TqsSliceFrame &Source,
                         const TqsSliceFrame &Sized,
                         const TqsSliceFlags &Flags,
                         Integer H,
                         Integer W,
                         const TRect &R,
                         TBitmap *Picture,
                         TBitmap *B)
{
    B->SetSize(W, H);
    // Equal corner coordinates are taken as a frame that was not defined; B has its new size by
    // then but gets no picture.
    if (Source.RB.X == Source.LT.X || Source.RB.Y == Source.LT.Y || Picture == nullptr
        || Picture->Empty()) {
        return;
    }
    const TRect &c = Source.Client;
    const TRect &nc = Sized.Client;
    const Integer rw = R.Width();
    const Integer rh = R.Height();
    // Moves a rectangle from skin-relative to picture coordinates: with R at Left 100, a piece
    // from 0 to 8 is read from columns 100 to 108.
    auto src = [&](Integer l, Integer t, Integer r, Integer b) {
        return RectOffsetXY(TRect{l, t, r, b}, R.Left, R.Top);
    };
    // Edges: a piece of no length is left out rather than tiled forever.
    StretchOrTile(B,
                  TRect{Sized.LT.X, 0, Sized.RT.X, nc.Top},
                  Picture,
                  src(Source.LT.X, 0, Source.RT.X, c.Top),
                  Flags.TopStretch,
                  true);
    StretchOrTile(B,
                  TRect{Sized.LB.X, nc.Bottom, Sized.RB.X, H},
                  Picture,
                  src(Source.LB.X, c.Bottom, Source.RB.X, rh),
                  Flags.BottomStretch,
                  true);
    StretchOrTile(B,
                  TRect{0, Sized.LT.Y, nc.Left, Sized.LB.Y},
                  Picture,
                  src(0, Source.LT.Y, c.Left, Source.LB.Y),
                  Flags.LeftStretch,
                  false);
    StretchOrTile(B,
                  TRect{nc.Right, Sized.RT.Y, W, Sized.RB.Y},
                  Picture,
                  src(c.Right, Source.RT.Y, rw, Source.RB.Y),
                  Flags.RightStretch,
                  false);
    // The eight corner pieces.
    CopyPart(B, TRect{0, 0, Sized.LT.X, nc.Top}, Picture, src(0, 0, Source.LT.X, c.Top));
    // The lower arm of the top-left corner, from the client top down to LT.Y. It is empty, and so
    // skipped, when LT coincides with the client corner.
    CopyPart(B, TRect{0, nc.Top, nc.Left, Sized.LT.Y}, Picture, src(0, c.Top, c.Left, Source.LT.Y));
    CopyPart(B, TRect{Sized.RT.X, 0, W, nc.Top}, Picture, src(Source.RT.X, 0, rw, c.Top));
    CopyPart(
        B, TRect{nc.Right, nc.Top, W, Sized.RT.Y}, Picture, src(c.Right, c.Top, rw, Source.RT.Y));
    // The bottom-left corner is split by columns: this part runs from LB.Y to the bottom edge left
    // of the client, and the next one covers the columns from there to LB.X.
    CopyPart(B, TRect{0, Sized.LB.Y, nc.Left, H}, Picture, src(0, Source.LB.Y, c.Left, rh));
    CopyPart(B,
             TRect{nc.Left, nc.Bottom, Sized.LB.X, H},
             Picture,
             src(c.Left, c.Bottom, Source.LB.X, rh));
    CopyPart(B, TRect{Sized.RB.X, nc.Bottom, W, H}, Picture, src(Source.RB.X, c.Bottom, rw, rh));
    CopyPart(B,
             TRect{nc.Right, Sized.RB.Y, W, nc.Bottom},
             Picture,
             src(c.Right, Source.RB.Y, rw, c.Bottom));
    // The client area.
    if (!Flags.DrawClient || IsEmptySkinRect(nc)) {
        return;
    }
    const TRect client = src(c.Left, c.Top, c.Right, c.Bottom);
    // Without ClientStretch the client is tiled both ways. With it, stHorz tiles across and
    // stretches down, stVert does the opposite, and other values scale one copy to the whole area.
    if (!Flags.ClientStretch) {
        Tile(B, nc, Picture, client, true, true);
    } else if (Flags.StretchType == stHorz) {
        Tile(B, nc, Picture, client, true, false);
    } else if (Flags.StretchType == stVert) {
        Tile(B, nc, Picture, client, false, true);
    } else {
        CopyPart(B, nc, Picture, client);
    }
}

// B must have its final size before the call, since the sized frame is computed from it. The
// corner points are the corners of C itself, so the second rectangle of an L-shaped corner comes
// out empty.
void BuildButtonFaceImage(
    TBitmap *B, TBitmap *Picture, const TRect &R, bool DrawClient, const TRect &C)
{
    auto corners = [](const TRect &Client) {
        return TqsSliceFrame{TPoint{Client.Left, Client.Top},
                             TPoint{Client.Right, Client.Top},
                             TPoint{Client.Left, Client.Bottom},
                             TPoint{Client.Right, Client.Bottom},
                             Client};
    };
    // Only the right and bottom edges move, which keeps the border widths: with R 20 x 20, C from
    // 4,4 to 16,16 and B 50 x 30, the client becomes 4,4 to 46,26, still 4 from the far edges.
    const TRect sizedClient{
        C.Left, C.Top, C.Right + B->Width() - R.Width(), C.Bottom + B->Height() - R.Height()};
    TqsSliceFlags flags;
    flags.LeftStretch = flags.TopStretch = flags.RightStretch = flags.BottomStretch = true;
    flags.ClientStretch = true;
    flags.StretchType = stFull;
    flags.DrawClient = DrawClient;
    BuildNineSliceImage(
        corners(C), corners(sizedClient), flags, B->Height(), B->Width(), R, Picture, B);
}

// Along the layout axis, glyph, gap and caption are placed as one block, centred or set Margin
// away from the glyph's side; across it each is centred on its own. Offsets are not limited to
// Rect, so content larger than it gets positions outside.
TqsGlyphTextLayout LayoutGlyphAndText(TButtonLayout Layout,
                                      const TRect &Rect,
                                      Integer GW,
                                      Integer GH,
                                      Integer TW,
                                      Integer TH,
                                      Integer Margin,
                                      Integer Spacing)
{
    const Integer cx = Rect.Left + Rect.Width() / 2;
    const Integer cy = Rect.Top + Rect.Height() / 2;
    // Without a glyph there is no gap, so a caption alone is centred exactly. The width is tested
    // for the vertical layouts too.
    const Integer s = GW == 0 ? 0 : Spacing;
    TqsGlyphTextLayout at;
    if (Layout == blGlyphLeft || Layout == blGlyphRight) {
        // In a Rect 100 wide with a glyph of 16, text of 40 and a gap of 4, half is 30: the glyph
        // starts at 20 and the text at 40. An odd total loses its half pixel, and the gap becomes
        // one pixel narrower.
        const Integer half = (TW + GW + s) / 2;
        if (Layout == blGlyphLeft) {
            at.Glyph.X = Margin == -1 ? cx - half : Rect.Left + Margin;
            at.Text.X = Margin == -1 ? cx + half - TW : at.Glyph.X + GW + s;
        } else {
            // The 0 is a placeholder: with a margin the glyph is placed from the right edge first
            // and the text is then measured back from it. For Right 100, Margin 5, glyph 16, gap 4
            // and text 40, the glyph lands at 79 and the text at 35.
            at.Text.X = Margin == -1 ? cx - half : 0;
            at.Glyph.X = Margin == -1 ? cx + half - GW : Rect.Right - GW - Margin;
            if (Margin != -1) {
                at.Text.X = at.Glyph.X - s - TW;
            }
        }
        at.Glyph.Y = cy - GH / 2;
        at.Text.Y = cy - TH / 2;
    } else {
        // The same arithmetic on heights; any layout other than left, right or top is treated as
        // glyph at the bottom.
        const Integer half = (TH + GH + s) / 2;
        if (Layout == blGlyphTop) {
            at.Glyph.Y = Margin == -1 ? cy - half : Rect.Top + Margin;
            at.Text.Y = Margin == -1 ? cy + half - TH : at.Glyph.Y + GH + s;
        } else {
            at.Text.Y = Margin == -1 ? cy - half : 0;
            at.Glyph.Y = Margin == -1 ? cy + half - GH : Rect.Bottom - GH - Margin;
            if (Margin != -1) {
                at.Text.Y = at.Glyph.Y - s - TH;
            }
        }
        at.Glyph.X = cx - GW / 2;
        at.Text.X = cx - TW / 2;
    }
    return at;
}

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
                           Integer Spacing)
{
    // A missing list or an index outside it gives a size of 0, which keeps PaintGlyphAndText from
    // calling the lambda that dereferences Images.
    const bool hasGlyph = Images != nullptr && ImageIndex >= 0 && ImageIndex < Images->Count();
    const Integer gw = hasGlyph ? Images->Width() : 0;
    const Integer gh = hasGlyph ? Images->Height() : 0;
    PaintGlyphAndText(Canvas,
                      Rect,
                      Margin,
                      UnderlineColor,
                      Underline,
                      Shift,
                      gw,
                      gh,
                      gw,
                      Caption,
                      Layout,
                      Spacing,
                      [&](TPoint At) { Images->Draw(Canvas, At.X, At.Y, ImageIndex, Enabled); });
}

// GlyphNumber counts from 1. A number outside the strip still reserves the space of a cell in the
// layout, but DrawGlyphCell then draws nothing.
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
                             Integer Spacing)
{
    const bool hasGlyph = Glyph != nullptr && !Glyph->Empty() && NumGlyphs > 0;
    // Division drops a remainder: a bitmap 50 wide with 4 glyphs has cells of 12, and its last 2
    // columns are not used. DrawGlyphCell divides in the same way, and the two must agree.
    const Integer gw = hasGlyph ? Glyph->Width() / NumGlyphs : 0;
    const Integer gh = hasGlyph ? Glyph->Height() : 0;
    PaintGlyphAndText(
        Canvas,
        Rect,
        Margin,
        UnderlineColor,
        Underline,
        Shift,
        gw,
        gh,
        hasGlyph ? Glyph->Width() : 0,
        Caption,
        Layout,
        Spacing,
        [&](TPoint At) { DrawGlyphCell(Canvas, At.X, At.Y, GlyphNumber, NumGlyphs, Glyph); });
}

void DrawGlyphCell(
    TCanvas *Canvas, Integer X, Integer Y, Integer N, Integer NumGlyphs, TBitmap *Bitmap)
{
    if (Bitmap == nullptr || Bitmap->Empty() || NumGlyphs < 1 || N < 1 || N > NumGlyphs) {
        return;
    }
    const Integer w = Bitmap->Width() / NumGlyphs;
    const Integer h = Bitmap->Height();
    // More glyphs than pixel columns would give cells of width 0.
    if (w < 1) {
        return;
    }
    // The cell goes through a bitmap of its own so that the automatic transparent colour comes
    // from this cell and not from the whole strip. Cell 3 of width 16 is taken from columns 32 to
    // 48.
    TBitmap cell;
    cell.SetSize(w, h);
    cell.Canvas()->CopyRect(TRect{0, 0, w, h}, Bitmap->Canvas(), TRect{(N - 1) * w, 0, N * w, h});
    cell.SetTransparentMode(tmAuto);
    cell.SetTransparent(true);
    Canvas->Draw(X, Y, &cell);
}

// Has the parent and the siblings paint themselves into the canvas through messages, with the
// device context's origin moved so that the control's top-left falls on the canvas origin. Without
// a parent the canvas stays as it was.
void PaintParentBackground(TControl *Control, TCanvas *Canvas)
{
    TWinControl *parent = Control == nullptr ? nullptr : Control->Parent();
    if (parent == nullptr) {
        return;
    }
    HDC dc = Canvas->Handle();
    // Sets or clears csPaintCopy, which tells a control that it is being painted into someone
    // else's canvas. It is on only around the messages sent here.
    auto mark = [](TControl *C, bool On) {
        TControlState state = C->ControlState();
        if (On) {
            state.Include(csPaintCopy);
        } else {
            state.Exclude(csPaintCopy);
        }
        C->SetControlState(state);
    };
    mark(parent, true);
    // The origin and clip set below belong to this pass; RestoreDC has to undo both before the
    // siblings set their own.
    const Integer saved = SaveDC(dc);
    // Switches to the parent's coordinates: for a control at 30,20 the parent's point 30,20 is
    // drawn at 0,0. The clip call that follows takes logical coordinates, so it must come after
    // this.
    SetWindowOrgEx(dc, Control->Left(), Control->Top(), nullptr);
    const TRect client = parent->ClientRect();
    IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    auto *form = dynamic_cast<TCustomForm *>(parent);
    if (TMDIClient *mdi = form != nullptr ? MDIClientOf(form) : nullptr) {
        // An MDI frame's background is its client window's, which erases in its own client
        // coordinates.
        const TPoint origin = mdi->HandleAllocated() && parent->HandleAllocated()
                                  ? parent->ScreenToClient(mdi->ClientToScreen(TPoint{0, 0}))
                                  : TPoint{mdi->Left(), mdi->Top()};
        // For a control at 30 and a client window starting at 10, the origin becomes 20. The clip
        // set earlier does not move with it, because a device context keeps its clip region in
        // device units.
        SetWindowOrgEx(dc, Control->Left() - origin.X, Control->Top() - origin.Y, nullptr);
        mdi->Perform(WM_ERASEBKGND, WPARAM(dc), 0);
    } else {
        parent->Perform(WM_ERASEBKGND, WPARAM(dc), 0);
        // A parent that is not a form also gets WM_PAINT, so that what it draws over its erased
        // background shows too; for a form, erasing is enough.
        if (form == nullptr) {
            parent->Perform(WM_PAINT, WPARAM(dc), 0);
        }
    }
    RestoreDC(dc, saved);

    // Graphic controls lie under every windowed one, whatever their creation order: a windowed
    // control's background holds every graphic sibling, a graphic control's those before it.
    const bool windowed = dynamic_cast<TWinControl *>(Control) != nullptr;
    const TRect bounds = Control->BoundsRect();
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        TControl *sibling = parent->Controls(i);
        if (sibling == Control) {
            if (!windowed) {
                break;
            }
            continue;
        }
        // Windowed siblings paint in windows of their own and do not belong to the background.
        if (dynamic_cast<TWinControl *>(sibling) != nullptr || !sibling->Visible()) {
            continue;
        }
        const TRect b = sibling->BoundsRect();
        // Rectangles that only share an edge do not overlap: a sibling ending at column 30 is
        // skipped for a control that starts there.
        if (b.Right <= bounds.Left || b.Left >= bounds.Right || b.Bottom <= bounds.Top
            || b.Top >= bounds.Bottom) {
            continue;
        }
        mark(sibling, true);
        const Integer s = SaveDC(dc);
        // The sibling paints from its own 0,0: for a control at 30 and a sibling at 10, the
        // sibling's column 20 falls on canvas column 0. The clip keeps it within its own bounds.
        SetWindowOrgEx(dc, Control->Left() - b.Left, Control->Top() - b.Top, nullptr);
        IntersectClipRect(dc, 0, 0, b.Width(), b.Height());
        sibling->Perform(WM_PAINT, WPARAM(dc), 0);
        RestoreDC(dc, s);
        mark(sibling, false);
    }
    mark(parent, false);
}

// Uses the font, text colour and brush already set on the canvas. DT_VCENTER takes effect only
// together with DT_SINGLELINE, and text that does not fit is clipped to Rect.
void PaintSingleLineText(TCanvas *Canvas, const QString &Text, const TRect &Rect)
{
    if (Text.isEmpty()) {
        return;
    }
    TRect r = Rect;
    DrawText(Canvas->DrawingHandle(), Text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// The right and bottom edges are exclusive, so the dot fills a 6 x 6 square from X, Y. Pen and
// brush share the colour, which leaves no visible border.
void PaintRadioDot(TCanvas *Canvas, Integer X, Integer Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Rectangle(X, Y, X + 6, Y + 6);
}

// Strokes the same tick three times, each one pixel higher, for a mark three pixels thick. Since
// end points are left out, it covers columns X to X + 6 and rows Y + 1 to Y + 7.
void PaintCheckMark(TCanvas *Canvas, Integer X, Integer Y, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    for (Integer i = 0; i < 3; ++i) {
        Canvas->MoveTo(X, Y + 5 - i);
        Canvas->LineTo(X + 2, Y + 7 - i);
        Canvas->LineTo(X + 7, Y + 2 - i);
    }
}

// Scans row by row and turns each unbroken run of pixels of value 0 into a rectangle one row high;
// runs in neighbouring rows are not merged. Bounds is the whole mask, not just its black part, and
// stays empty for a mask without size.
TqsMaskRegionData MaskToRegionData(TBitmap *Mask, Integer DX, Integer DY)
{
    TqsMaskRegionData data;
    const TqsEffectBmp scan = TqsEffectBmp::CreateFromBitmap(Mask);
    if (scan.Width() == 0 || scan.Height() == 0) {
        return data;
    }
    data.Bounds = TRect{DX, DY, DX + scan.Width(), DY + scan.Height()};
    for (Integer y = 0; y < scan.Height(); ++y) {
        Integer x = 0;
        while (x < scan.Width()) {
            if (scan.Pixel(x, y) != 0) {
                ++x;
                continue;
            }
            const Integer x0 = x;
            while (x < scan.Width() && scan.Pixel(x, y) == 0) {
                ++x;
            }
            // Right and bottom are exclusive, as regions expect: black columns 3 to 5 in row 2
            // with DX 10 and DY 0 give 13,2 to 16,3.
            data.Rects.push_back(TRect{x0 + DX, y + DY, x + DX, y + DY + 1});
        }
    }
    return data;
}

namespace {

/// Adds the rectangles to Region (made when null); the region.
HRGN Unite(HRGN Region, const std::vector<TRect> &Rects)
{
    for (const TRect &r : Rects) {
        HRGN piece = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        if (Region == nullptr) {
            Region = piece;
            continue;
        }
        CombineRgn(Region, Region, piece, RGN_OR);
        DeleteObject(piece);
    }
    return Region;
}

// White pixels yield no rectangles in MaskToRegionData, so whatever the later copies do not cover
// stays outside the region. Negative sizes become 0 and leave the strip empty.
TBitmap *WhiteStrip(TBitmap &Strip, Integer W, Integer H)
{
    Strip.SetSize(std::max(W, 0), std::max(H, 0));
    if (!Strip.Empty()) {
        Strip.Canvas()->Brush()->SetColor(0xFFFFFF);
        Strip.Canvas()->FillRect(TRect{0, 0, W, H});
    }
    return &Strip;
}

} // namespace

// The region handle passes to the caller, who has to delete it or hand it on.
HRGN RegionFromMask(TBitmap *Mask)
{
    const TqsMaskRegionData data = MaskToRegionData(Mask, 0, 0);
    return data.Rects.empty() ? nullptr : Unite(nullptr, data.Rects);
}

// Builds the top and bottom edges across the full width and the left and right edges over the
// client height, then offsets them to their places. Mask coordinates start at 0,0, so Source must
// be relative to the mask's own corner. The caller owns the result, which is also null when the
// client is empty and the edges hold no black pixel.
HRGN SizedMaskRegion(const TqsSliceFrame &Source,
                     const TqsSliceFrame &Sized,
                     TBitmap *Mask,
                     Integer W,
                     Integer /*H*/)
{
    if (Mask == nullptr || Mask->Empty() || Sized.RT.X < Sized.LT.X || Sized.LB.Y < Sized.LT.Y) {
        return nullptr;
    }
    const Integer mw = Mask->Width();
    const Integer mh = Mask->Height();
    const TRect &c = Source.Client;
    const TRect &nc = Sized.Client;
    const Integer clientH = nc.Height();

    TBitmap top, bottom, left, right;
    // The strip is as high as the mask's own top edge, so the tiled pieces keep their scale. The
    // corners are copied after the tiles, at their original width.
    WhiteStrip(top, W, c.Top);
    Tile(&top,
         TRect{Sized.LT.X, 0, Sized.RT.X, c.Top},
         Mask,
         TRect{Source.LT.X, 0, Source.RT.X, c.Top},
         true,
         false);
    CopyPart(&top, TRect{0, 0, Source.LT.X, c.Top}, Mask, TRect{0, 0, Source.LT.X, c.Top});
    // Anchored at the sized corner point: with a mask 30 wide, Source.RT.X 24 and Sized.RT.X 94,
    // columns 24-30 go to 94-100.
    CopyPart(&top,
             TRect{Sized.RT.X, 0, Sized.RT.X + mw - Source.RT.X, c.Top},
             Mask,
             TRect{Source.RT.X, 0, mw, c.Top});

    const Integer bh = mh - c.Bottom;
    WhiteStrip(bottom, W, bh);
    Tile(&bottom,
         TRect{Sized.LB.X, 0, Sized.RB.X, bh},
         Mask,
         TRect{Source.LB.X, c.Bottom, Source.RB.X, mh},
         true,
         false);
    CopyPart(&bottom, TRect{0, 0, Source.LB.X, bh}, Mask, TRect{0, c.Bottom, Source.LB.X, mh});
    CopyPart(&bottom,
             TRect{Sized.RB.X, 0, Sized.RB.X + mw - Source.RB.X, bh},
             Mask,
             TRect{Source.RB.X, c.Bottom, mw, mh});

    // Row 0 of a side strip is the top of the client. With a client from 4 to 26, corner points at
    // 8 and 20 and a new height of 60, head is 4 and tail 6, and the 12 source rows between are
    // repeated over rows 4 to 54.
    auto side = [&](TBitmap &Strip, Integer X0, Integer X1, Integer TopY, Integer BottomY) {
        const Integer sw = X1 - X0;
        WhiteStrip(Strip, sw, clientH);
        const Integer head = TopY - c.Top;
        const Integer tail = c.Bottom - BottomY;
        CopyPart(&Strip, TRect{0, 0, sw, head}, Mask, TRect{X0, c.Top, X1, TopY});
        Tile(&Strip,
             TRect{0, head, sw, clientH - tail},
             Mask,
             TRect{X0, TopY, X1, BottomY},
             false,
             true);
        CopyPart(
            &Strip, TRect{0, clientH - tail, sw, clientH}, Mask, TRect{X0, BottomY, X1, c.Bottom});
    };
    side(left, 0, c.Left, Source.LT.Y, Source.LB.Y);
    side(right, c.Right, mw, Source.RT.Y, Source.RB.Y);

    HRGN region = nullptr;
    // The client goes in as one full rectangle, so the mask's pixels inside its client area have
    // no influence on the region.
    if (!IsEmptySkinRect(nc)) {
        region = Unite(region, {nc});
    }
    // The offsets turn strip coordinates into those of the resized element: the side strips start
    // at the client top, the bottom strip at the client bottom.
    region = Unite(region, MaskToRegionData(&top, 0, 0).Rects);
    region = Unite(region, MaskToRegionData(&bottom, 0, nc.Bottom).Rects);
    region = Unite(region, MaskToRegionData(&left, 0, nc.Top).Rects);
    region = Unite(region, MaskToRegionData(&right, nc.Right, nc.Top).Rects);
    return region;
}
