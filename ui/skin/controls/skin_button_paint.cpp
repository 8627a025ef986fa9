// The skinned button's faces: which face a state shows, the morph between the normal and the
// hot face, the face at the button's own size, and the glyph with the caption.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/text.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/data/skin_strings.h"
#include "ui/skin/effects/effect_bitmap.h"

#include <algorithm>

// Picks the cell of a glyph strip from the state and the number of cells it has. A strip too short
// for a state falls through to the next test and finally to cell 1: with three cells a pressed
// face takes 3, but a hot one takes 1 because cell 4 does not exist. The active tests come before
// the disabled one, so cell 2 is reached only by a disabled button whose face is painted as not
// active, or whose strip has too few cells for the active state.
Integer TqsSkinButton::GlyphNumber(bool Active, bool ADown) const
{
    if (Active && ADown && FNumGlyphs > 2) {
        return 3;
    }
    if (Active && FNumGlyphs > 3) {
        return 4;
    }
    if (!Enabled() && FNumGlyphs > 1) {
        return 2;
    }
    return 1;
}

TColor TqsSkinButton::FaceFontColor(bool Active, bool ADown) const
{
    // The user's own font colour applies to enabled buttons only; a disabled one takes the skin's
    // disabled colour whatever FUseSkinFontColor says.
    if (Enabled() && !FUseSkinFontColor) {
        return DefaultFont()->Color();
    }
    if (!Enabled()) {
        return FSkinDisabledFontColor;
    }
    if (Active && ADown) {
        return FSkinDownFontColor;
    }
    return Active ? FSkinActiveFontColor : FSkinFont.FontColor;
}

// Adds up the parts that PaintContent places side by side, then adds the widest border of the
// faces. With a 16 pixel glyph, spacing 4, margin -1 and a 60 pixel caption, a left glyph needs 0
// + 16 + 4 + 60 + 2 + 1 = 83; with the glyph above the caption it is max(16, 62) + 1 = 63.
Integer TqsSkinButton::LeastWidthForContent()
{
    LoadSkinDescriptor();
    // The one-pixel bitmap only supplies a canvas to select the font into. DT_CALCRECT measures
    // without drawing, so neither its size nor the black font colour matters.
    TBitmap scratch(1, 1, pf24bit);
    TCanvas *c = scratch.Canvas();
    if (FDescriptorIndex == -1) {
        c->Font()->Assign(DefaultFont());
    } else {
        SelectSkinFont(c, FSkinFont.FontName, FSkinFont.FontHeight, FSkinFont.FontStyle, clBlack);
    }
    Integer textWidth = 0;
    if (!Caption().isEmpty()) {
        TRect r{0, 0, 0, 0};
        DrawText(
            c->DrawingHandle(), Caption(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        textWidth = r.Width();
    }
    Integer glyphWidth = 0;
    // The same choice as in PaintContent: a valid index into the image list wins over the bitmap
    // glyph. The two must agree, or the measured width belongs to a picture that is not drawn.
    if (FImageList != nullptr && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
        glyphWidth = FImageList->Width();
    } else if (FGlyph != nullptr && !FGlyph->Empty() && FNumGlyphs > 0) {
        // The bitmap holds its cells side by side, so a 64 pixel strip with four cells gives a
        // glyph width of 16. The test for FNumGlyphs > 0 keeps the division valid.
        glyphWidth = FGlyph->Width() / FNumGlyphs;
    }
    // Spacing separates the glyph from the caption and counts for nothing without a glyph. A
    // margin of -1 sets no distance and counts as 0.
    const Integer spacing = glyphWidth == 0 ? 0 : FSpacing;
    const Integer margin = std::max(FMargin, 0);
    // The caption is drawn in a box 2 pixels wider than its text, and a pressed face moves the
    // glyph and the caption a pixel right and down.
    const Integer pressShift = 1;
    const Integer content = FLayout == blGlyphLeft || FLayout == blGlyphRight
                                ? margin + glyphWidth + spacing + textWidth + 2 + pressShift
                                : std::max(glyphWidth, textWidth + 2) + pressShift;
    if (FDescriptorIndex == -1) {
        return content;
    }
    // A face's client area keeps its distances to the face's edges as the button grows, so the
    // widest face decides.
    Integer border = 0;
    for (const TRect &face :
         {FSkinRect, FActiveSkinRect, FDownSkinRect, FDisabledSkinRect, FFocusedSkinRect}) {
        // Empty rectangles are faces the skin does not have; they must not take part. A face 40
        // wide with a client area 30 wide gives a border of 10, turning a content width of 83 into
        // 93.
        if (!face.IsEmpty()) {
            border = std::max(border, face.Width() - FSkinClientRect.Width());
        }
    }
    return content + border;
}

// Chooses one face and composes it in an off-screen bitmap that reaches the canvas in a single
// step at the end. The order of the tests is the priority of the states: a running morph,
// disabled, down, focused, hot, normal.
void TqsSkinButton::Paint()
{
    if (Width() < 1 || Height() < 1) {
        return;
    }
    LoadSkinDescriptor();
    if (FDescriptorIndex == -1) {
        inherited::Paint();
        return;
    }
    Integer w = Width();
    Integer h = Height();
    // The adjusted w and h are not read again; the bitmap keeps the control's real size. The call
    // is made for the layout it leaves in the members, which the face painting below relies on.
    AdjustSkinSize(w, h);
    TBitmap b(Width(), Height(), pf24bit);
    const bool focused = FocusedForInput();
    // Only a factor strictly between the two ends needs blending. At 0 or 1 the plain faces below
    // are used, and a disabled button is not blended at all.
    if (MorphEnabled() && FMorphFactor != 0 && FMorphFactor != 1 && Enabled()) {
        PaintMorphFrame(&b, [this](TBitmap *Face, bool Active) {
            PaintButtonFace(Face, Active ? FActiveSkinRect : FSkinRect, Active, false);
        });
    } else if (!Enabled() && !FDisabledSkinRect.IsEmpty()) {
        PaintButtonFace(&b, FDisabledSkinRect, false, false);
    } else if (FDown && (FGroupIndex != 0 || FMouseIn || (focused && !FMouseDown))) {
        PaintButtonFace(&b, FDownSkinRect, true, true);
    } else if (focused && !FFocusedSkinRect.IsEmpty() && !AnimationRunning()) {
        PaintButtonFace(&b, FFocusedSkinRect, true, false);
    } else if (focused || FMouseIn || (MorphEnabled() && FMorphFactor == 1)) {
        PaintButtonFace(&b, FActiveSkinRect, true, false);
    } else {
        PaintButtonFace(&b, FSkinRect, false, false);
    }
    DrawComposed(&b, Canvas());
}

// Draws the face, then the content over it, so the order matters. A button at its own size that
// does not stretch both ways takes the free-size path; the others are built by BuildSkinImage and
// use the client rectangle already sized for them.
void TqsSkinButton::PaintButtonFace(TBitmap *B, const TRect &R, bool Active, bool ADown)
{
    if (!FUseSkinSize && FResizeKind != rkSkinBoth) {
        PaintFreeSizeFace(B, R);
        // The face's own client area grows with the button: a face narrower or lower than the
        // skin rectangle (a pressed face, say) keeps its right and bottom edges at its own
        // width from the button's edges, and the glyph and caption stay inside them.
        TRect content = FSkinClientRect;
        // For example, with a client right edge of 36 and a button 100 wide, a face 40 wide gives
        // 36 + 60 = 96, 4 pixels from the edge, and a face 38 wide gives 36 + 62 = 98, 2 pixels
        // from it, just as in the skin.
        content.Right += Width() - R.Width();
        content.Bottom += Height() - R.Height();
        PaintContent(B, content, Active, ADown);
        return;
    }
    BuildSkinImage(B, FSkinPicture, R);
    PaintContent(B, FSizedClientRect, Active, ADown);
}

// Fills the button's whole area from one face. Without a picture it leaves the bitmap as it is,
// and the caller still draws the content.
void TqsSkinButton::PaintFreeSizeFace(TBitmap *B, const TRect &R)
{
    if (FSkinPicture == nullptr || FSkinPicture->Empty()) {
        return;
    }
    if (FResizeKind == rkSkinFixed) {
        // A fixed face has no stretchable parts, so the whole of it is scaled to the button.
        B->Canvas()->CopyRect(TRect{0, 0, Width(), Height()}, FSkinPicture->Canvas(), R);
    } else if (FResizeKind == rkSkinHorizontal || FResizeKind == rkSkinVertical) {
        BuildButtonFaceImage(B, FSkinPicture, R, true, FSkinClientRect);
    }
}

void TqsSkinButton::PaintContent(TBitmap *B, const TRect &Content, bool Active, bool ADown)
{
    TCanvas *c = B->Canvas();
    // The font is selected before OnPaint runs, so a handler that draws its own caption finds the
    // face's font and colour on the canvas.
    SelectSkinFont(c,
                   FSkinFont.FontName,
                   FSkinFont.FontHeight,
                   FSkinFont.FontStyle,
                   FaceFontColor(Active, ADown));
    if (FShowFocus && Focused()) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(SkinData() != nullptr ? SkinData()->SkinColors.cBtnFace : clBtnFace);
        c->DrawFocusRect(Content);
        c->Brush()->SetStyle(bsClear);
    }
    bool drawDefault = true;
    if (OnPaint) {
        OnPaint(c, FSizedClientRect, ADown, Active, drawDefault);
        // A handler that clears drawDefault replaces the glyph and caption only; the face and the
        // focus rectangle are already in the bitmap.
        if (!drawDefault) {
            return;
        }
    }
    const bool shift = Active && ADown;
    // An index outside the list, including the default -1, falls back to the bitmap glyph.
    if (FImageList != nullptr && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
        PaintListGlyphAndText(c,
                              Content,
                              FMargin,
                              c->Font()->Color(),
                              false,
                              Enabled(),
                              shift,
                              FImageList,
                              FImageIndex,
                              Caption(),
                              FLayout,
                              FSpacing);
    } else {
        PaintBitmapGlyphAndText(c,
                                Content,
                                FMargin,
                                c->Font()->Color(),
                                false,
                                shift,
                                GlyphNumber(Active, ADown),
                                FNumGlyphs,
                                FGlyph.get(),
                                Caption(),
                                FLayout,
                                FSpacing);
    }
}

// The built-in look for a button without a skin element: a filled, framed rectangle with the same
// content choice as PaintContent.
void TqsSkinButton::PaintWithoutSkin(TBitmap *B)
{
    TCanvas *c = B->Canvas();
    const TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    c->Font()->Assign(DefaultFont());
    // The character set and the disabled colour must follow the Assign above, which overwrites the
    // whole font.
    if (SkinData() != nullptr && SkinData()->ResourceStrData() != nullptr) {
        c->Font()->SetCharset(SkinData()->ResourceStrData()->CharSet());
    }
    if (!Enabled()) {
        c->Font()->SetColor(clBtnShadow);
    }
    const bool focused = FocusedForInput();
    // The same rule as for the down face in Paint, so a button behaves alike with and without a
    // skin.
    const bool pressed = FDown && (FGroupIndex != 0 || FMouseIn || (focused && !FMouseDown));
    TColor frame = clBtnShadow;
    TColor fill = clBtnFace;
    if (pressed) {
        frame = TColor(0x800000);
        fill = RGB(133, 146, 181);
    } else if (FMouseIn || focused) {
        frame = TColor(0x800000);
        fill = RGB(182, 189, 210);
    }
    c->Brush()->SetColor(fill);
    c->FillRect(r);
    // The frame is drawn after the fill, which covers the whole rectangle and would otherwise
    // paint over it.
    c->Brush()->SetColor(frame);
    c->FrameRect(r);
    bool drawDefault = true;
    if (OnPaint) {
        OnPaint(c, r, FDown, FMouseIn, drawDefault);
        if (!drawDefault) {
            return;
        }
    }
    if (FImageList != nullptr && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
        PaintListGlyphAndText(c,
                              r,
                              FMargin,
                              c->Font()->Color(),
                              false,
                              Enabled(),
                              FDown && FMouseIn,
                              FImageList,
                              FImageIndex,
                              Caption(),
                              FLayout,
                              FSpacing);
    } else {
        PaintBitmapGlyphAndText(c,
                                r,
                                FMargin,
                                c->Font()->Color(),
                                false,
                                pressed,
                                GlyphNumber(FDown, FMouseIn),
                                FNumGlyphs,
                                FGlyph.get(),
                                Caption(),
                                FLayout,
                                FSpacing);
    }
}
