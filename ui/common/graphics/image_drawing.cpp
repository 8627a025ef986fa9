// Image drawing with effects, bitmap output and hatches.

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"

#include <memory>

namespace {

// Scratch bitmaps kept between calls of DrawImageOrGlyph. A hook that called that function again
// would clear the composition it is still drawing on, so drawing must not nest.
struct TWorkBitmaps
{
    std::unique_ptr<TqcAlphaBitmap> Composition;
    std::unique_ptr<TqcAlphaBitmap> Image;
    std::unique_ptr<TqcAlphaBitmap> Mask;
    TqcImageDrawHook Hook = nullptr;
};

TWorkBitmaps &Work()
{
    static TWorkBitmaps work;
    return work;
}

/// A shared work bitmap of the size, cleared (with an empty transparent list and colour 0).
TqcAlphaBitmap *WorkBitmap(std::unique_ptr<TqcAlphaBitmap> &Slot, Integer W, Integer H)
{
    if (!Slot) {
        Slot = std::make_unique<TqcAlphaBitmap>();
    }
    // The mask collects transparent colours while an image is drawn, so a reused bitmap must drop
    // them before its next picture.
    Slot->SetTransparentBkColor(0);
    Slot->ResizeAndClear(W, H);
    return Slot.get();
}

/// Copies a rectangle of a platform bitmap into the bitmap at (0, 0).
void CopyFromHandle(TBitmap *ADest, HBITMAP ASource, const TRect &ASourceRect)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ASource);
    BitBlt(ADest->Canvas()->Handle(),
           0,
           0,
           ASourceRect.Width(),
           ASourceRect.Height(),
           dc,
           ASourceRect.Left,
           ASourceRect.Top,
           SRCCOPY);
    // The previous object goes back before the context is deleted, which leaves the caller's
    // bitmap unselected and still owned by the caller.
    SelectObject(dc, old);
    DeleteDC(dc);
    ADest->SetModified(true);
}

// With a white source pixel the destination becomes 0, with a black one it stays: 0x336699 and not
// 0xFFFFFF gives 0, and not 0x000000 gives 0x336699. This is why the mask must be white where the
// image is transparent.
constexpr DWORD SrcErase = 0x00220326; // destination and not source

} // namespace

void AssignImageList(TCustomImageList *ANewList,
                     TCustomImageList *&AField,
                     TChangeLink *AChangeLink,
                     TComponent *AOwner)
{
    if (ANewList == AField) {
        return;
    }
    // The old list has to be detached while AField still points to it; otherwise it would go on
    // notifying this link and owner.
    if (AField != nullptr) {
        if (AOwner != nullptr) {
            AField->RemoveFreeNotification(AOwner);
        }
        if (AChangeLink != nullptr) {
            AField->UnRegisterChanges(AChangeLink);
        }
    }
    AField = ANewList;
    if (AField != nullptr) {
        if (AChangeLink != nullptr) {
            AField->RegisterChanges(AChangeLink);
        }
        if (AOwner != nullptr) {
            AField->FreeNotification(AOwner);
        }
    }
    // Signalled after the field is set, so a handler that reads it finds the new list. Clearing
    // the field to null signals too.
    if (AChangeLink != nullptr) {
        AChangeLink->Change();
    }
}

// The margins are four distances, not a rectangle: {0, 0, 100, 50} with margins {1, 2, 3, 4}
// becomes {1, 2, 97, 46}. Margins larger than the rectangle leave it inverted, as nothing is
// clamped.
void DeflateRectInPlace(TRect &R, const TRect &AMargins)
{
    R.Left += AMargins.Left;
    R.Top += AMargins.Top;
    R.Right -= AMargins.Right;
    R.Bottom -= AMargins.Bottom;
}

bool IsGlyphNonEmpty(TBitmap *AGlyph)
{
    return AGlyph != nullptr && !AGlyph->Empty();
}

bool IsImageIndexValid(TCustomImageList *AImageList, Integer AIndex)
{
    return AImageList != nullptr && AIndex >= 0 && AIndex < AImageList->Count();
}

void BlitRect(
    HDC ADestDC, HDC ASourceDC, const TRect &ADestRect, const TPoint &ASourcePoint, DWORD ARop)
{
    BitBlt(ADestDC,
           ADestRect.Left,
           ADestRect.Top,
           ADestRect.Width(),
           ADestRect.Height(),
           ASourceDC,
           ASourcePoint.X,
           ASourcePoint.Y,
           ARop);
}

void DrawBitmapToDC(
    HDC ADestDC, TBitmap *ASource, const TRect &ADestRect, const TPoint &ASourcePoint, DWORD ARop)
{
    if (ASource == nullptr || ASource->Empty()) {
        return;
    }
    // On Windows 9x a source of lower colour depth goes to a 32-bit target through a 32-bit copy,
    // so that the alpha bytes can be cleared before the pixels arrive.
    if (GetVersionFlags().OSIsWindows9x && GetDeviceCaps(ADestDC, BITSPIXEL) == 32
        && GetBitmapBitsPerPixel(ASource) < 32) {
        TqcAlphaBitmap copy(ADestRect.Width(), ADestRect.Height());
        BlitRect(copy.Canvas()->Handle(),
                 ASource->Canvas()->Handle(),
                 copy.GetClientRect(),
                 ASourcePoint);
        copy.ApplyPixelOperation(poClearAlpha);
        // The copy already starts at ASourcePoint, so reading begins at (0, 0), and ARop is
        // applied only in this last step, against the real destination.
        BlitRect(ADestDC, copy.Canvas()->Handle(), ADestRect, {0, 0}, ARop);
        return;
    }
    BlitRect(ADestDC, ASource->Canvas()->Handle(), ADestRect, ASourcePoint, ARop);
}

// The picture is composed off screen in coordinates relative to ADrawRect, and the context is
// written once at the end. A glyph that is not empty takes precedence over the image list.
void DrawImageOrGlyph(HDC DC,
                      const TRect &AImageRect,
                      const TRect &ADrawRect,
                      bool AUseGlyphTransparentColor,
                      TColor ATransparentColor,
                      HBRUSH ABackgroundBrush,
                      bool ASmooth,
                      Integer ADrawMode,
                      Integer AImageIndex,
                      TCustomImageList *AImageList,
                      TBitmap *AGlyph)
{
    const bool hasGlyph = IsGlyphNonEmpty(AGlyph);
    if ((!hasGlyph && !IsImageIndexValid(AImageList, AImageIndex)) || ADrawRect.IsEmpty()) {
        return;
    }
    TWorkBitmaps &work = Work();
    // 1. The background the image is composed over.
    TqcAlphaBitmap *composition
        = WorkBitmap(work.Composition, ADrawRect.Width(), ADrawRect.Height());
    HDC compositionDC = composition->Canvas()->Handle();
    if (ABackgroundBrush != nullptr) {
        const TRect all = composition->GetClientRect();
        FillRect(compositionDC, &all, ABackgroundBrush);
    } else {
        BlitRect(compositionDC, DC, composition->GetClientRect(), ADrawRect.TopLeft());
    }
    // Shift from context to composition coordinates: an image at (12, 8)-(28, 24) in a draw
    // rectangle starting at (10, 5) lands at (2, 3)-(18, 19).
    TRect imageRect{AImageRect.Left - ADrawRect.Left,
                    AImageRect.Top - ADrawRect.Top,
                    AImageRect.Right - ADrawRect.Left,
                    AImageRect.Bottom - ADrawRect.Top};
    Byte constantAlpha = 255;

    // 2. A hook may draw the image itself.
    bool drawn
        = work.Hook != nullptr
          && work.Hook(
              composition->CanvasWrapper(), AImageList, AImageIndex, ADrawMode, imageRect, AGlyph);
    TqcAlphaBitmap *image = nullptr;
    if (!drawn) {
        // 3. The image itself.
        const Integer w = hasGlyph ? AGlyph->Width() : AImageList->Width();
        const Integer h = hasGlyph ? AGlyph->Height() : AImageList->Height();
        image = WorkBitmap(work.Image, w, h);
        bool isAlpha = false;
        IMAGEINFO info;
        bool haveInfo = false;
        if (hasGlyph) {
            // The glyph's own pixels, whatever its transparency setting would draw.
            isAlpha = GetBitmapBitsPerPixel(AGlyph) == 32;
            if (isAlpha) {
                TRGBColors pixels;
                GetBitmapPixels(AGlyph, true, pixels);
                SetBitmapPixels(image, pixels, true);
            } else {
                BlitRect(image->Canvas()->Handle(),
                         AGlyph->Canvas()->Handle(),
                         image->GetClientRect(),
                         {0, 0});
                image->SetModified(true);
            }
        } else {
            haveInfo = ImageList_GetImageInfo(AImageList->Handle(), AImageIndex, &info) != 0;
            if (haveInfo) {
                CopyFromHandle(image, info.hbmImage, info.rcImage);
                BITMAP bm;
                isAlpha = GetObject(info.hbmImage, &bm) != 0 && bm.bmBitsPixel == 32;
            }
        }
        // A depth of 32 bits alone does not prove an alpha channel, so the bitmap is checked too.
        // Pictures that fail are made opaque, because plain GDI copies leave no usable alpha.
        isAlpha = isAlpha && image->HasAlpha();
        if (!isAlpha) {
            image->ApplyPixelOperation(poOpaque);
        }

        // 4. The mask: white where transparent, black elsewhere.
        TqcAlphaBitmap *mask = WorkBitmap(work.Mask, w, h);
        mask->CopyBitmap(image);
        if (!isAlpha) {
            if (!hasGlyph && haveInfo && info.hbmMask != nullptr) {
                TqcAlphaBitmap listMask(w, h);
                CopyFromHandle(&listMask, info.hbmMask, info.rcImage);
                listMask.ApplyPixelOperation(poRestoreAlpha);
                // White in the list's mask marks transparent pixels, and the erase turns those
                // into 0 in the copy of the image.
                mask->CopyBitmap(&listMask, SrcErase);
            }
            if (ATransparentColor != clNone) {
                mask->AddTransparentColor(ATransparentColor);
            }
            if (AUseGlyphTransparentColor && hasGlyph) {
                // The high byte of a TColor can carry flags, so only the three channel bytes are
                // kept.
                mask->AddTransparentColor(AGlyph->TransparentColor() & 0x00FFFFFF);
            }
        }
        mask->SetTransparentBkColor(0);
        mask->ApplyPixelOperation(poMask);

        // 5. Transparent pixels of the image become 0.
        image->CopyBitmap(mask, SrcErase);

        // 6. The effect of the mode.
        switch (ADrawMode) {
        case idmDisabled:
            // An alpha image is drawn grey at opacity 151 of 255, about 59 percent, so the
            // background shows through; one without alpha gets a highlight edge instead.
            if (isAlpha) {
                image->ApplyPixelOperation(poGrey);
                constantAlpha = 151;
            } else {
                image->ApplyPixelOperation(poDisable);
                AddBitmapShadow(image, mask, 1, clBtnHighlight, false);
            }
            break;
        case idmFaded:
            image->ApplyPixelOperation(poFade);
            constantAlpha = 64;
            break;
        case idmGrayScale:
            image->ApplyPixelOperation(poGreyscale);
            break;
        case idmLight:
            image->ApplyPixelOperation(poLighten);
            break;
        case idmShadowed:
            AddBitmapShadow(image, mask, 2, clBtnShadow, true);
            imageRect = {
                imageRect.Left - 1, imageRect.Top - 1, imageRect.Right + 1, imageRect.Bottom + 1};
            break;
        default:
            break;
        }
        // 7. Blend the image over the background.
        AlphaBlendBitmapTo(image, composition, imageRect, ASmooth, constantAlpha);
    }
    // 8. Put the result on the context.
    DrawBitmapToDC(DC, composition, ADrawRect, {0, 0}, SRCCOPY);
}

void DrawAlphaHatch(
    HDC DC, const TRect &R, TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1, Byte AAlpha2)
{
    if (R.IsEmpty()) {
        return;
    }
    TqcAlphaBitmap bitmap(R.Width(), R.Height());
    // The hatch is blended, not painted opaquely, so the pixels already on the context must be in
    // the bitmap before SetHatchData.
    BlitRect(bitmap.Canvas()->Handle(), DC, bitmap.GetClientRect(), R.TopLeft());
    bitmap.SetHatchData(AColor1, AColor2, AStep, AAlpha1, AAlpha2);
    BlitRect(DC, bitmap.Canvas()->Handle(), R, {0, 0});
}

void DrawHatchedMarkRect(TqcCanvas *ACanvas, const TRect &R, Integer AMarkIndex)
{
    if (ACanvas == nullptr || R.IsEmpty()) {
        return;
    }
    const TColor color = AMarkIndex == 0 ? static_cast<TColor>(RGB(0xA0, 0xFF, 0xA0))
                                         : static_cast<TColor>(RGB(0xFF, 0x90, 0x90));
    ACanvas->PushState();
    ACanvas->IntersectClip(R);
    ACanvas->FillRectWithColor(R, color);
    // Keeps 75 percent of each channel: green (160, 255, 160) gives lines of (120, 191, 120).
    ACanvas->GetPen()->SetColor(MixWithBlack(color, 75));
    const Integer lines = MulDiv(R.Right, 3, 2);
    // Each line runs at 45 degrees from the top edge to the right edge, three pixels beyond the
    // one before: (Right - 3, Top) to (Right, Top + 3), then (Right - 6, Top) to (Right, Top + 6).
    // The clip cuts off what leaves the rectangle.
    for (Integer i = 1; i <= lines; ++i) {
        ACanvas->MovePenTo(R.Right - 3 * i, R.Top);
        ACanvas->DrawLineTo(R.Right, R.Top + 3 * i);
    }
    ACanvas->DrawBorderStrips(R, MixWithBlack(color, 50), 1);
    ACanvas->PopState();
    // Done after PopState, since restoring the state would undo the exclusion. Whatever the caller
    // paints next leaves the mark intact.
    ACanvas->ExcludeFromClip(R);
    const TRect shadow{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
    ACanvas->DrawBorderStrips(shadow, clBtnShadow, 1, qcBorderRight | qcBorderBottom, true);
}
