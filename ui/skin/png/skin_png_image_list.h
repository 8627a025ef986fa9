#pragma once

// An image list whose images are PNG pictures with alpha. The platform list underneath holds one
// blank placeholder per item, so that its count and valid indexes match the items; drawing an
// index draws the item's PNG blended over the canvas, faded to about half opacity when disabled.

#include "platform/fw/collection.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/skin/png/skin_png_image.h"

#include <memory>

class TqsPngImageList;

class TqsPngImageItem : public TCollectionItem
{
    FW_CLASS(TqsPngImageItem, TCollectionItem)

public:
    explicit TqsPngImageItem(TCollection *Collection);
    ~TqsPngImageItem() override;

    void Assign(TPersistent *Source) override;

    QString Name;
    TqsPngImage *PngImage() const { return FPngImage.get(); }
    /// Copies the image and reports the change to the whole collection.
    void SetPngImage(TqsPngImage *Value);

protected:
    QString GetDisplayName() const override;

private:
    TqsPngImageList *List() const;

    std::unique_ptr<TqsPngImage> FPngImage;
};

class TqsPngImageItems : public TOwnedCollection
{
    FW_CLASS(TqsPngImageItems, TOwnedCollection)

public:
    explicit TqsPngImageItems(TqsPngImageList *AOwner);

    /// The item at Index; EListError outside the collection.
    TqsPngImageItem *ItemAt(Integer Index) const;
    TqsPngImageList *List() const { return FList; }

private:
    TqsPngImageList *FList;
};

class TqsPngImageList : public TCustomImageList
{
    FW_CLASS(TqsPngImageList, TCustomImageList)

public:
    explicit TqsPngImageList(TComponent *AOwner);
    ~TqsPngImageList() override;

    TqsPngImageItems *PngImages() const { return FPngImages.get(); }
    void SetPngImages(TqsPngImageItems *Value);
    Integer PngWidth() const { return Width(); }
    Integer PngHeight() const { return Height(); }
    /// A new size empties the platform list and, outside form loading, the items.
    void SetPngWidth(Integer Value);
    void SetPngHeight(Integer Value);

protected:
    void
    DoDraw(Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled) override;

private:
    friend class TqsPngImageItem;
    void InsertPlaceholderImage();
    void DeletePlaceholderImage(Integer Index);

    std::unique_ptr<TqsPngImageItems> FPngImages;
};

/// Fades the image's alpha by (Amount + 1) / 256; grey and palette images become RGBA with
/// alpha Amount, RGB images get an alpha channel first; key-coloured pixels of a colour-keyed
/// image become fully transparent.
void FadeSkinPngAlpha(TqsPngImage &Image, Byte Amount);
/// Draws the image into the rectangle, faded (amount 127) when not enabled.
void DrawSkinPng(TqsPngImage &Image, TCanvas *Canvas, const TRect &Rect, bool Enabled);
