#pragma once

// The library's image list: the platform list (32-bit colour with a mask) and, beside it, the
// images as they were added, cut into cells, with their masks or mask colours, so that images
// come back out with their alpha. Images are drawn through DrawImageOrGlyph (disabled ones
// greyed with alpha). Lists are stored in a small format of our own: the format version, the
// cell size, the list's settings and the added images as bitmaps.

#include "platform/fw/collection.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/common/graphics/bitmaps.h"

#include <QByteArray>

class TStream;

/// One added image: the picture, its mask (empty when none) and its mask colour.
class TqcImageInfo : public TPersistent
{
    FW_CLASS(TqcImageInfo, TPersistent)

public:
    TqcImageInfo();
    ~TqcImageInfo() override;

    void Assign(TPersistent *Source) override;
    TqcBitmap *Image() const { return FImage.get(); }
    TqcBitmap *Mask() const { return FMask.get(); }
    TColor MaskColor() const { return FMaskColor; }
    void SetMaskColor(TColor Value) { FMaskColor = Value; }
    /// Copies the bitmap into the owned one (null empties it).
    virtual void SetImage(TBitmap *Value);
    virtual void SetMask(TBitmap *Value);

private:
    TOwnedPtr<TqcBitmap> FImage;
    TOwnedPtr<TqcBitmap> FMask;
    TColor FMaskColor = clNone;
};

class TqcImageInfoItem : public TCollectionItem
{
    FW_CLASS(TqcImageInfoItem, TCollectionItem)

public:
    explicit TqcImageInfoItem(TCollection *Collection);
    ~TqcImageInfoItem() override;

    void Assign(TPersistent *Source) override;
    TqcImageInfo *Info() const { return FInfo.get(); }
    /// Whether both the image and the mask are stored in the compressed form.
    bool CompressData() const;
    void SetCompressData(bool Value);

private:
    TOwnedPtr<TqcImageInfo> FInfo;
};

class TqcImageInfoCollection : public TCollection
{
    FW_CLASS(TqcImageInfoCollection, TCollection)

public:
    explicit TqcImageInfoCollection(TPersistent *AOwner);
    TqcImageInfoItem *Item(Integer Index) const
    {
        return static_cast<TqcImageInfoItem *>(Items(Index));
    }
    TqcImageInfoItem *AddItem(TBitmap *AImage, TBitmap *AMask, TColor AMaskColor);
    bool CompressData() const { return FCompressData; }
    /// Applied to every item, and to each item added later.
    void SetCompressData(bool Value);

protected:
    TPersistent *GetOwner() const override { return FOwner; }

private:
    TPersistent *FOwner;
    bool FCompressData = false;
};

class TqcImageList : public TDragImageList
{
    FW_CLASS(TqcImageList, TDragImageList)

public:
    explicit TqcImageList(TComponent *AOwner);
    TqcImageList(Integer AWidth, Integer AHeight, TComponent *AOwner);
    ~TqcImageList() override;

    void Assign(TPersistent *Source) override;

    /// Adds an image (a strip of cells or one image) with its mask (null: opaque); the first new
    /// index, or -1 when nothing was added.
    Integer AddBitmap(TBitmap *AImage, TBitmap *AMask);
    /// Adds with the pixels of a colour transparent (clNone: as AddBitmap without mask).
    Integer AddMaskedBitmap(TBitmap *AImage, TColor AMaskColor);
    /// Deletes one image, or all for -1.
    void DeleteImage(Integer AIndex);
    void ClearImages() { DeleteImage(-1); }
    void BeginUpdate();
    void EndUpdate(bool ANotify = true);
    /// Copies of the image and mask as they were added; nothing for an invalid index.
    void GetImage(Integer AIndex, TBitmap *AImage, TBitmap *AMask);
    /// The stored item; an empty info for an invalid index.
    void GetStoredImageInfo(Integer AIndex, TqcImageInfo *AImageInfo);
    Integer AddFromImageInfo(TqcImageInfo *AImageInfo);
    /// Makes the recorded images anew from the platform list.
    void RebuildImageInfo();
    TqcImageInfoCollection *ImageInfo() const { return FImageInfo.get(); }
    bool AlphaBlending() const { return FAlphaBlending; }
    /// Whether the stored form keeps the images compressed (reading takes either form).
    bool CompressData() const { return FImageInfo->CompressData(); }
    void SetCompressData(bool Value) { FImageInfo->SetCompressData(Value); }
    Integer FormatVersion() const { return FFormatVersion; }

    /// Draws an image into a rectangle (stretched when asked, else centred).
    void DrawImage(Integer AIndex,
                   TCanvas *ACanvas,
                   const TRect &R,
                   bool AStretch,
                   bool ASmooth,
                   bool AEnabled);

    /// The image or mask (AIndex -1: the whole strip) of a platform list.
    static void
    ReadPlatformImage(HIMAGELIST AHandle, Integer AIndex, TBitmap *AImage, TBitmap *AMask);
    static Integer GetBitsPerPixelOfHandle(HIMAGELIST AHandle);

    /// Our stored form: the format version, the cell size, the settings (background and blend
    /// colours, drawing style, image type, shared images, compressed data) and the images.
    QByteArray SaveToBytes();
    /// Replaces the images by those stored; EReadError for data that is not a stored list.
    void LoadFromBytes(const QByteArray &AData);

protected:
    void Initialize() override;
    void
    DoDraw(Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled) override;
    void Change() override;

private:
    void RecordImage(TBitmap *AImage, TBitmap *AMask, TColor AMaskColor);
    /// Rebuilds the platform list from the recorded images.
    void SynchronizeImages();

    TOwnedPtr<TqcImageInfoCollection> FImageInfo;
    Integer FFormatVersion = 0;
    bool FAlphaBlending = false;
    Integer FLockCount = 0;
    bool FSynchronizing = false;
};
