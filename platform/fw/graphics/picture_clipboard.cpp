#include "platform/fw/graphics/picture_clipboard.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/shell/clipboard.h"

#include <algorithm>
#include <cstdint>

namespace {

/// A 32-bit bitmap whose pixels carry alpha: some pixel's fourth byte is set (painting on a
/// plain bitmap leaves it 0).
bool CarriesAlpha(TBitmap *ABitmap)
{
    if (ABitmap->PixelFormat() != pf32bit) {
        return false;
    }
    for (Integer y = 0; y < ABitmap->Height(); ++y) {
        const auto *row = static_cast<const std::uint32_t *>(ABitmap->ScanLine(y));
        for (Integer x = 0; x < ABitmap->Width(); ++x) {
            if ((row[x] >> 24) != 0) {
                return true;
            }
        }
    }
    return false;
}

TOwnedPtr<TBitmap> DrawnOn(TGraphic *AGraphic, TColor ABackground)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(AGraphic->Width(), AGraphic->Height(), pf32bit));
    bitmap->Canvas()->Brush()->SetColor(ABackground);
    bitmap->Canvas()->FillRect(TRect{0, 0, AGraphic->Width(), AGraphic->Height()});
    bitmap->Canvas()->Draw(0, 0, AGraphic);
    return bitmap;
}

/// A see-through picture drawn once on black and once on white: where the two differ the
/// background shows through, which gives each pixel's alpha; the black one gives its colour.
TOwnedPtr<TBitmap> WithAlpha(TGraphic *AGraphic)
{
    TOwnedPtr<TBitmap> onBlack = DrawnOn(AGraphic, clBlack);
    TOwnedPtr<TBitmap> onWhite = DrawnOn(AGraphic, clWhite);
    for (Integer y = 0; y < onBlack->Height(); ++y) {
        auto *black = static_cast<Byte *>(onBlack->ScanLine(y));
        const auto *white = static_cast<const Byte *>(onWhite->ScanLine(y));
        for (Integer x = 0; x < onBlack->Width(); ++x, black += 4, white += 4) {
            Integer through = 0;
            for (Integer c = 0; c < 3; ++c) {
                through += Integer(white[c]) - Integer(black[c]);
            }
            const Integer alpha = std::clamp(255 - (through + 1) / 3, 0, 255);
            for (Integer c = 0; c < 3; ++c) {
                black[c]
                    = alpha == 0 ? 0 : Byte(std::min(255, (black[c] * 255 + alpha / 2) / alpha));
            }
            black[3] = Byte(alpha);
        }
    }
    return onBlack;
}

} // namespace

void TGraphic::SaveToClipboardFormat()
{
    if (Empty()) {
        Clipboard()->Clear();
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(this)) {
        Clipboard()->SetAsBitmap(bitmap->Handle(), CarriesAlpha(bitmap));
        return;
    }
    if (Transparent()) {
        TOwnedPtr<TBitmap> drawn = WithAlpha(this);
        Clipboard()->SetAsBitmap(drawn->Handle(), true);
        return;
    }
    // Any other picture goes drawn on a bitmap of its size.
    TBitmap drawn;
    drawn.Assign(this);
    Clipboard()->SetAsBitmap(drawn.Handle());
}

void TGraphic::LoadFromClipboardFormat(TBitmap *ABitmap)
{
    Assign(ABitmap);
}

void CopyGraphicToClipboard(TGraphic *AGraphic)
{
    if (AGraphic == nullptr) {
        Clipboard()->Clear();
        return;
    }
    AGraphic->SaveToClipboardFormat();
}

bool PasteGraphicFromClipboard(TGraphic *AGraphic)
{
    if (AGraphic == nullptr || !Clipboard()->HasFormat(CF_BITMAP)) {
        return false;
    }
    bool alpha = false;
    HBITMAP data = Clipboard()->GetAsBitmap(&alpha);
    if (data == nullptr) {
        return false;
    }
    TBitmap pasted;
    pasted.SetHandle(data); // the bitmap owns the handle from here on
    AGraphic->LoadFromClipboardFormat(&pasted);
    return true;
}
