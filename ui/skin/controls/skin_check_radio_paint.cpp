// The check box's looks: the flat look over the parent's background, the skinned face of the
// other look with its morph, the built-in look without a skin, and the check pictures by state.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/data/skin_strings.h"
#include "ui/skin/effects/effect_bitmap.h"

#include <algorithm>

// The index is checked against the list's current count on each call, so a list that has shrunk or
// gone gives no image instead of a draw with an index out of range.
bool TqsSkinCheckRadioBox::HasImage()
{
    return FImages != nullptr && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

// Works on a copy of rectangle R, because whitening and transparency must not touch the skin's own
// picture, which other painting reads. A missing picture or an empty rectangle draws nothing, so a
// skin may leave out a state.
void TqsSkinCheckRadioBox::PaintCheckImage(
    TCanvas *C, Integer X, Integer Y, const TRect &R, bool Whiten)
{
    if (FSkinPicture == nullptr || FSkinPicture->Empty() || R.IsEmpty()) {
        return;
    }
    TBitmap b(R.Width(), R.Height(), pf24bit);
    b.Canvas()->CopyRect(TRect{0, 0, R.Width(), R.Height()}, FSkinPicture->Canvas(), R);
    if (Whiten) {
        // The effect bitmap is separate from b, so the whitened pixels have to be painted back
        // into b before b is drawn.
        TqsEffectBmp e = TqsEffectBmp::CreateFromBitmap(&b);
        e.ApplyWhiten(0.5);
        e.PaintToDC(b.Canvas()->Handle(), 0, 0);
    }
    b.SetTransparentMode(tmAuto);
    b.SetTransparent(true);
    C->Draw(X, Y, &b);
}

// First picks a pair of rectangles by condition, then one of the pair by state. Disabled is tested
// before hot, so a disabled box under the mouse keeps its disabled pictures.
void TqsSkinCheckRadioBox::PaintStateCheckImage(TCanvas *C, Integer X, Integer Y)
{
    // The mouse alone makes the check picture the active one; the focus shows as the face and
    // the focus rectangle.
    const bool hot = FMouseIn;
    TRect check = FCheckImageRect;
    TRect uncheck = FUnCheckImageRect;
    if (!Enabled()) {
        check = FUnEnabledCheckImageRect;
        uncheck = FUnEnabledUnCheckImageRect;
    } else if (hot) {
        check = FActiveCheckImageRect;
        uncheck = FActiveUnCheckImageRect;
    }
    // The grayed state falls back step by step: the active grayed picture, the plain grayed one,
    // and last the checked picture of the current condition, whitened to tell it from a real
    // check. A disabled box with a grayed picture uses the plain one.
    if (FState == cbGrayed) {
        if (hot && Enabled() && !FActiveGrayedCheckImageRect.IsEmpty()) {
            PaintCheckImage(C, X, Y, FActiveGrayedCheckImageRect, false);
        } else if (!FGrayedCheckImageRect.IsEmpty()) {
            PaintCheckImage(C, X, Y, FGrayedCheckImageRect, false);
        } else {
            PaintCheckImage(C, X, Y, check, true);
        }
    } else {
        PaintCheckImage(C, X, Y, FChecked ? check : uncheck, false);
    }
}

void TqsSkinCheckRadioBox::Paint()
{
    if (Width() < 1 || Height() < 1) {
        return;
    }
    // The flat look already stands on the parent's background and goes straight to the canvas,
    // past DrawComposed, so AlphaBlend plays no part in it.
    if (FFlat) {
        LoadSkinDescriptor();
        TBitmap b(Width(), Height(), pf24bit);
        PaintParentBackground(this, b.Canvas());
        PaintFlat(&b);
        Canvas()->Draw(0, 0, &b);
        return;
    }
    LoadSkinDescriptor();
    if (FDescriptorIndex == -1) {
        inherited::Paint();
        return;
    }
    Integer w = Width();
    Integer h = Height();
    // Called for the sized points it leaves in the fields, which BuildSkinImage reads when it
    // slices the face. The fitted w and h are not used afterwards.
    AdjustSkinSize(w, h);
    TBitmap b(Width(), Height(), pf24bit);
    // Only a factor strictly between the ends needs both faces. At exactly 0 or 1, or without
    // morphing, the mouse and the focus choose one face below.
    if (MorphEnabled() && FMorphFactor != 0 && FMorphFactor != 1) {
        PaintMorphFrame(&b, [this](TBitmap *Face, bool Active) {
            PaintCheckFace(Face, Active ? FActiveSkinRect : FSkinRect, Active);
        });
    } else if (FMouseIn || FocusedForInput()) {
        PaintCheckFace(&b, FActiveSkinRect, true);
    } else {
        PaintCheckFace(&b, FSkinRect, false);
    }
    DrawComposed(&b, Canvas());
}

void TqsSkinCheckRadioBox::PaintCheckFace(TBitmap *B, const TRect &Face, bool Active)
{
    BuildSkinImage(B, FSkinPicture, Face);
    TCanvas *c = B->Canvas();
    const Integer ch = FCheckImageRect.Height();
    // Centred by the height of the normal checked picture, whichever picture is drawn, so the mark
    // does not jump between states. With a check area at top 4, 20 high, and a picture 13 high,
    // the mark starts at 4 + 10 - 6 = 8.
    PaintStateCheckImage(
        c, FSizedCheckRect.Left, FSizedCheckRect.Top + FSizedCheckRect.Height() / 2 - ch / 2);
    const TColor color = !Enabled() ? FSkinUnEnabledFontColor
                         : Active   ? FSkinActiveFontColor
                                    : FSkinFont.FontColor;
    SelectSkinFont(c, FSkinFont.FontName, FSkinFont.FontHeight, FSkinFont.FontStyle, color);
    c->Brush()->SetStyle(bsClear);
    PaintSingleLineText(c, Caption(), FSizedTextRect);
}

// Measures the caption as one line on a scratch bitmap, so it needs no window canvas. The font
// must match the one used for painting; the black passed here has no effect on the width.
Integer TqsSkinCheckRadioBox::LeastWidthForContent()
{
    LoadSkinDescriptor();
    TBitmap scratch(1, 1, pf24bit);
    TCanvas *c = scratch.Canvas();
    const bool skinned = FDescriptorIndex != -1;
    if (skinned) {
        SelectSkinFont(c, FSkinFont.FontName, FSkinFont.FontHeight, FSkinFont.FontStyle, clBlack);
    } else {
        c->Font()->Assign(DefaultFont());
    }
    const Integer textWidth = Caption().isEmpty() ? 0 : c->TextExtent(Caption()).cx;
    if (FFlat || !skinned) {
        // The flat look's columns, as PaintFlat places them, and its 2 pixels at the edge.
        const Integer textLeft = skinned ? FCheckImageRect.Width() + 7 : 22;
        const Integer image = HasImage() ? FImages->Width() + (skinned ? 8 : 5) : 0;
        // With a skin, a check picture 13 wide, an image 16 wide and a caption of 50, this gives
        // 20 + 24 + 50 + 2 = 96.
        return textLeft + image + textWidth + 2;
    }
    // The skin's text area keeps its distances to the face's edges as the box grows.
    return FSkinRect.Width() - FTextArea.Width() + textWidth;
}

// Expects B to hold the parent's background already and draws on top of it. The column widths here
// must stay equal to those in LeastWidthForContent, or a box sized by that method cuts its
// caption.
void TqsSkinCheckRadioBox::PaintFlat(TBitmap *B)
{
    TCanvas *c = B->Canvas();
    const bool skinned = FDescriptorIndex != -1;
    const Integer boxWidth = skinned ? FCheckImageRect.Width() : 14;
    const Integer textLeft = skinned ? boxWidth + 7 : 22;
    const Integer imageGap = skinned ? 8 : 5;
    const bool image = HasImage();
    if (skinned) {
        FCheckImagePos = TPoint{3, Height() / 2 - FCheckImageRect.Height() / 2};
        SelectSkinFont(c,
                       FSkinFont.FontName,
                       FSkinFont.FontHeight,
                       FSkinFont.FontStyle,
                       Enabled() ? FSkinFrameFontColor : FSkinUnEnabledFontColor);
        if (!FUseSkinFontColor) {
            c->Font()->SetColor(DefaultFont()->Color());
        }
    } else {
        // Half of the 14 pixel box, so the box is centred: a height of 21 puts its top at 10 - 7 =
        // 3.
        FCheckImagePos = TPoint{3, Height() / 2 - 7};
        c->Font()->Assign(DefaultFont());
        if (!Enabled()) {
            c->Font()->SetColor(clBtnShadow);
        }
    }
    // The caption's rectangle, from the left of the text column.
    TRect r;
    if (FWordWrap) {
        // Wrapped over the room the caption is drawn in, from its left (past the image and its
        // gap) to two pixels short of the edge: a wider measure keeps too few lines and the
        // last words fall below the rectangle, unseen.
        const Integer captionLeft = textLeft + (image ? FImages->Width() + imageGap : 0);
        r = TRect{0, 0, std::max(0, Width() - 2 - captionLeft), Height()};
        DrawText(c->DrawingHandle(), Caption(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    } else {
        const TSize size = c->TextExtent(Caption());
        r = TRect{0, 0, size.cx, size.cy};
    }
    // A caption taller than the box starts at the top instead of above it: height 10 and text 30
    // would give -10, which becomes 0.
    const Integer dy = std::max(0, Height() / 2 - r.Height() / 2);
    r = TRect{r.Left + textLeft, r.Top + dy, r.Right + textLeft, r.Bottom + dy};
    r.Right = std::min(r.Right, Width() - 2);
    TRect imageRect;
    if (image) {
        const Integer iy = Height() / 2 - FImages->Height() / 2;
        imageRect = TRect{r.Left, iy, r.Left + FImages->Width(), iy + FImages->Height()};
        FImages->Draw(c, r.Left, iy, FImageIndex, Enabled());
        r.Left += FImages->Width() + imageGap;
        r.Right += FImages->Width() + imageGap;
        // The shift past the image can push the right side over the edge again, so it is limited a
        // second time. In a box 100 wide, a caption from 20 to 80 moves by 24 to 44 and 104, and
        // its right side is cut to 98.
        r.Right = std::min(r.Right, Width() - 2);
    }
    FCaptionRect = r;
    c->Brush()->SetStyle(bsClear);
    if (!Caption().isEmpty()) {
        // DrawText takes the rectangle by pointer, so it gets a copy; r is still needed unchanged
        // for the focus rectangle.
        TRect t = r;
        DrawText(c->DrawingHandle(),
                 Caption(),
                 -1,
                 &t,
                 FWordWrap ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE | DT_VCENTER);
    }
    if (skinned) {
        PaintStateCheckImage(c, FCheckImagePos.X, FCheckImagePos.Y);
    } else {
        PaintBuiltInBox(c, Height() / 2 - 7, true);
    }
    if (FocusedForInput()) {
        // The brush was cleared for the caption and has to be solid again here. The focus
        // rectangle goes round the caption, or round the image when there is no caption; with
        // neither, none is drawn.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(skinned && SkinData() != nullptr ? SkinData()->SkinColors.cBtnFace
                                                              : clBtnFace);
        if (!Caption().isEmpty()) {
            c->DrawFocusRect(TRect{r.Left - 2, r.Top - 1, r.Right + 3, r.Bottom + 1});
        } else if (image) {
            c->DrawFocusRect(TRect{
                imageRect.Left - 1, imageRect.Top - 1, imageRect.Right + 1, imageRect.Bottom + 1});
        }
    }
}

// Top places only the frame, while the marks are placed from the middle of the control. Both agree
// because the callers pass Height() / 2 - 7; another Top would part the mark from its box. Without
// Flat the caller has to draw the frame.
void TqsSkinCheckRadioBox::PaintBuiltInBox(TCanvas *C, Integer Top, bool Flat)
{
    const TRect box{3, Top, 17, Top + 14};
    if (Flat) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FMouseIn ? TColor(0x800000) : clBtnShadow);
        C->FrameRect(box);
    }
    const Integer mid = Height() / 2;
    // A radio button has no grayed mark: in that state it falls through to the test of FChecked.
    if (FState == cbGrayed && !FRadio) {
        PaintCheckMark(C, 7, mid - 4, clGrayText);
    } else if (FChecked) {
        const TColor color = Enabled() ? clBlack : clBtnShadow;
        if (FRadio) {
            PaintRadioDot(C, 7, mid - 3, color);
        } else {
            PaintCheckMark(C, 7, mid - 4, color);
        }
    }
}

void TqsSkinCheckRadioBox::PaintWithoutSkin(TBitmap *B)
{
    // The other look without a skin: a button face, framed while hot or focused.
    TCanvas *c = B->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(ClientRect());
    if (FMouseIn || FocusedForInput()) {
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(ClientRect());
    }
    // The box is framed as in the flat look: navy only under the mouse.
    c->Brush()->SetColor(FMouseIn ? TColor(0x800000) : clBtnShadow);
    c->FrameRect(TRect{3, Height() / 2 - 7, 17, Height() / 2 + 7});
    PaintBuiltInBox(c, Height() / 2 - 7, false);
    c->Font()->Assign(DefaultFont());
    if (!Enabled()) {
        c->Font()->SetColor(clBtnShadow);
    }
    // The brush still has the frame's colour; cleared, it leaves no filled patch behind the
    // caption. The text starts at 19, two pixels past the box.
    c->Brush()->SetStyle(bsClear);
    PaintSingleLineText(c, Caption(), TRect{19, 0, Width(), Height()});
}
