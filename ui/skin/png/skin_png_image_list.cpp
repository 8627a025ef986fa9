/*
 * Keeps a platform image list in step with a collection of PNG items and draws the items in place
 * of the list's own pictures. An item adds a blank placeholder when it is constructed and removes
 * one when it is destroyed, reaching the list through its collection, so the items have to go
 * while the list still exists. Drawing an index passes from DoDraw to DrawSkinPng, which draws an
 * enabled image directly and a disabled one from a faded copy.
 */
#include "ui/skin/png/skin_png_image_list.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"

#include <algorithm>

// --- TqsPngImageItem ---

TqsPngImageItem::TqsPngImageItem(TCollection *Collection)
    : TCollectionItem(Collection)
    , FPngImage(std::make_unique<TqsPngImage>())
{
    Name = QStringLiteral("PngImage%1").arg(Index());
    if (TqsPngImageList *list = List()) {
        list->InsertPlaceholderImage();
    }
}

TqsPngImageItem::~TqsPngImageItem()
{
    FPngImage.reset();
    TqsPngImageList *list = List();
    // The platform list may already hold fewer images than there are items, for example after a
    // size change emptied it, so an index past its count deletes nothing.
    if (list != nullptr && Index() >= 0 && Index() < list->Count()) {
        list->DeletePlaceholderImage(Index());
    }
}

TqsPngImageList *TqsPngImageItem::List() const
{
    // Null for an item outside a TqsPngImageItems collection; such an item has no placeholder to
    // add or remove.
    auto *items = dynamic_cast<TqsPngImageItems *>(Collection());
    return items == nullptr ? nullptr : items->List();
}

void TqsPngImageItem::Assign(TPersistent *Source)
{
    if (auto *other = dynamic_cast<TqsPngImageItem *>(Source)) {
        FPngImage->Assign(other->FPngImage.get());
        Name = other->Name;
        return;
    }
    TCollectionItem::Assign(Source);
}

void TqsPngImageItem::SetPngImage(TqsPngImage *Value)
{
    FPngImage->Assign(Value);
    Changed(true);
}

QString TqsPngImageItem::GetDisplayName() const
{
    return Name.isEmpty() ? TCollectionItem::GetDisplayName() : Name;
}

// --- TqsPngImageItems ---

TqsPngImageItems::TqsPngImageItems(TqsPngImageList *AOwner)
    : TOwnedCollection(AOwner, TqsPngImageItem::StaticClass())
    , FList(AOwner)
{}

TqsPngImageItem *TqsPngImageItems::ItemAt(Integer Index) const
{
    return static_cast<TqsPngImageItem *>(Items(Index));
}

// --- TqsPngImageList ---

TqsPngImageList::TqsPngImageList(TComponent *AOwner)
    : TCustomImageList(AOwner)
    , FPngImages(std::make_unique<TqsPngImageItems>(this))
{}

TqsPngImageList::~TqsPngImageList()
{
    // The item destructors call back into Count() and Delete(), so the items are freed here,
    // before the base class is torn down.
    FPngImages.reset();
}

void TqsPngImageList::SetPngImages(TqsPngImageItems *Value)
{
    FPngImages->Assign(Value);
}

void TqsPngImageList::SetPngWidth(Integer Value)
{
    if (Value == Width()) {
        return;
    }
    SetWidth(Value);
    // Items hold pictures made for the old size. While loading they stay, so that setting the size
    // does not discard them.
    if (!IsLoading()) {
        FPngImages->Clear();
    }
}

void TqsPngImageList::SetPngHeight(Integer Value)
{
    if (Value == Height()) {
        return;
    }
    SetHeight(Value);
    if (!IsLoading()) {
        FPngImages->Clear();
    }
}

void TqsPngImageList::InsertPlaceholderImage()
{
    // The placeholders are all alike, so adding at the end keeps the count and the indexes.
    TBitmap blank(Width(), Height(), pf1bit);
    Add(&blank, nullptr);
}

void TqsPngImageList::DeletePlaceholderImage(Integer Index)
{
    Delete(Index);
}

void TqsPngImageList::DoDraw(
    Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT, bool Enabled)
{
    TqsPngImageItem *item = FPngImages->ItemAt(Index);
    DrawSkinPng(*item->PngImage(), Canvas, TRect{X, Y, X + Width(), Y + Height()}, Enabled);
}

// --- fading ---

void FadeSkinPngAlpha(TqsPngImage &Image, Byte Amount)
{
    TqsPngLayerIHDR *h = Image.HeaderLayer();
    if (h == nullptr || h->PixelBits == nullptr) {
        return;
    }
    // Both are taken before the conversions below, which change the colour type and with it the
    // kind of transparency.
    const bool keyed = Image.TransparencyKind() == tkColorKey;
    const COLORREF key = keyed ? Image.KeyColor() & 0xFFFFFF : 0;
    const Integer w = Image.Width();
    const Integer ht = Image.Height();
    // These formats have no alpha row to scale, so the image is rebuilt as RGBA and copied back
    // into the caller's object.
    if (h->ColorType == 0 || h->ColorType == 3) {
        TqsPngImage faded;
        faded.CreateBlank(w, ht, 6);
        for (Integer y = 0; y < ht; ++y) {
            Byte *alpha = faded.AlphaRowData(y);
            for (Integer x = 0; x < w; ++x) {
                const TColor c = Image.ReadPixelColor(x, y);
                faded.WritePixelColor(x, y, c);
                alpha[x] = keyed && COLORREF(c) == key ? 0 : Amount;
            }
        }
        Image.CopyPng(&faded);
        return;
    }
    if (h->ColorType == 2) {
        Image.AddAlphaChannel();
    }
    for (Integer y = 0; y < ht; ++y) {
        Byte *alpha = Image.AlphaRowData(y);
        for (Integer x = 0; x < w && alpha != nullptr; ++x) {
            if (keyed && COLORREF(Image.ReadPixelColor(x, y)) == key) {
                alpha[x] = 0;
            } else {
                // Amount 255 gives a factor of 1 and changes nothing. With 127 the factor is a
                // half: alpha 100 becomes 50, and 255 gives 127.5, rounded to the even 128.
                alpha[x] = Byte(RoundBankers(alpha[x] / 256.0 * (Amount + 1)));
            }
        }
    }
}

void DrawSkinPng(TqsPngImage &Image, TCanvas *Canvas, const TRect &Rect, bool Enabled)
{
    if (Enabled) {
        Image.Draw(Canvas, Rect);
        return;
    }
    // Fading rewrites the alpha in place, so it works on a copy and the caller's image stays as it
    // was.
    TqsPngImage faded;
    faded.Assign(&Image);
    FadeSkinPngAlpha(faded, 127);
    faded.Draw(Canvas, Rect);
}
