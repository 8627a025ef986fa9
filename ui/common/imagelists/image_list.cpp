/*
 * Keeps, beside the platform's image list, a collection with the original bitmap, mask and mask
 * colour of the added images, so that they can be copied, saved and added again without loss.
 * Additions and deletions go to the platform list first and are then repeated in the collection,
 * whose indexes are meant to match. SynchronizeImages refills the platform list from the
 * collection, and RebuildImageInfo does the reverse. Changes run between BeginUpdate and
 * EndUpdate, so nested steps give one notification. The stored form is written from the
 * collection, and loading replaces the collection and then synchronizes.
 */
#include "ui/common/imagelists/image_list.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/image_lists.h"
#include "ui/common/graphics/drawing.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The stored form: magic, version, cell size, count, the list's settings (background and blend
// colours, drawing style, image type, shared images, compressed data), then per image its mask
// colour and the image and mask as bitmap files (a length of 0: no mask).
constexpr char Magic[4] = {'Q', 'C', 'I', 'L'};
constexpr Integer StoredFormatVersion = 1;
// This limit and the next are inclusive; LoadFromBytes checks them before it builds anything from
// the values.
constexpr Integer MaxStoredImages = 65536;
constexpr Integer MaxCellSize = 4096;
constexpr char16_t SInvalidImageListData[] = u"Invalid image list data";

// Four bytes, lowest first, whatever the machine's byte order: 16 becomes 10 00 00 00 in hex.
// Negative values cast to unsigned come back unchanged when LoadFromBytes casts them again.
void AppendInt(QByteArray &AData, std::uint32_t AValue)
{
    char bytes[4];
    qToLittleEndian(AValue, bytes);
    AData.append(bytes, 4);
}

/// The bitmap's persisted data: compressed when the bitmap says so.
QByteArray BitmapBytes(TqcBitmap *ABitmap)
{
    // No bytes stand for no bitmap; SaveToBytes then writes a length of 0, which the loader takes
    // as a missing mask.
    if (ABitmap == nullptr || ABitmap->Empty()) {
        return {};
    }
    TMemoryStream stream;
    ABitmap->WriteData(&stream);
    return stream.Bytes();
}

[[noreturn]] void InvalidData()
{
    throw EReadError(QString::fromUtf16(SInvalidImageListData));
}

/// Reads the stored form without trusting any length in it.
class TStoredReader
{
public:
    explicit TStoredReader(const QByteArray &AData)
        : FData(AData)
    {}

    std::uint32_t Int()
    {
        // FPos never passes the end, so the difference is the number of bytes left and cannot be
        // negative.
        if (FData.size() - FPos < 4) {
            InvalidData();
        }
        const auto value = qFromLittleEndian<std::uint32_t>(FData.constData() + FPos);
        FPos += 4;
        return value;
    }
    QByteArray Bytes(std::uint32_t ACount)
    {
        // Compared as 64-bit unsigned, so a stored length such as 0xFFFFFFFF stays a large number
        // and is refused before anything is copied.
        if (static_cast<std::uint64_t>(FData.size() - FPos) < ACount) {
            InvalidData();
        }
        QByteArray result = FData.mid(FPos, static_cast<qsizetype>(ACount));
        FPos += static_cast<qsizetype>(ACount);
        return result;
    }
    bool AtEnd() const { return FPos == FData.size(); }

private:
    // A reference, so the array must outlive the reader.
    const QByteArray &FData;
    qsizetype FPos = 0;
};

/// Reads persisted data in either form.
void LoadBitmap(TqcBitmap *ABitmap, const QByteArray &ABytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(ABytes.constData(), static_cast<Integer>(ABytes.size()));
    // Writing leaves the position at the end; ReadData has to start at the first byte.
    stream.SetPosition(0);
    // Whatever framework exception the bitmap raises, callers see the same read error as for a bad
    // length.
    try {
        ABitmap->ReadData(&stream);
    } catch (const Exception &) {
        InvalidData();
    }
}

/// A copy of part of a strip bitmap.
void CopyStripPart(HBITMAP AStrip, const TRect &APart, TBitmap *ATarget, bool AMonochrome)
{
    ATarget->SetPixelFormat(AMonochrome ? pf1bit : pf32bit);
    ATarget->SetSize(APart.Width(), APart.Height());
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, AStrip);
    BitBlt(ATarget->Canvas()->Handle(),
           0,
           0,
           APart.Width(),
           APart.Height(),
           source,
           APart.Left,
           APart.Top,
           SRCCOPY);
    // The strip belongs to the image list, so it is taken out of the temporary context before that
    // is deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

// TqcImageInfo

TqcImageInfo::TqcImageInfo()
    : FImage(new TqcBitmap)
    , FMask(new TqcBitmap)
{}

TqcImageInfo::~TqcImageInfo() = default;

void TqcImageInfo::Assign(TPersistent *Source)
{
    if (auto *info = dynamic_cast<TqcImageInfo *>(Source)) {
        SetImage(info->Image());
        SetMask(info->Mask());
        FMaskColor = info->MaskColor();
        return;
    }
    TPersistent::Assign(Source);
}

// Null is a permitted value: GetStoredImageInfo passes it to empty the image. SetMask is used the
// same way by AddItem when there is no mask.
void TqcImageInfo::SetImage(TBitmap *Value)
{
    FImage->Assign(Value);
    FImage->Handle();
}

void TqcImageInfo::SetMask(TBitmap *Value)
{
    FMask->Assign(Value);
    FMask->Handle();
}

// TqcImageInfoItem and TqcImageInfoCollection

TqcImageInfoItem::TqcImageInfoItem(TCollection *Collection)
    : TCollectionItem(Collection)
    , FInfo(new TqcImageInfo)
{
    // A new item takes its collection's setting (the collection cannot set it while the item
    // is still being made).
    if (auto *images = dynamic_cast<TqcImageInfoCollection *>(Collection)) {
        SetCompressData(images->CompressData());
    }
}

TqcImageInfoItem::~TqcImageInfoItem() = default;

void TqcImageInfoItem::Assign(TPersistent *Source)
{
    if (auto *item = dynamic_cast<TqcImageInfoItem *>(Source)) {
        FInfo->Assign(item->Info());
        return;
    }
    TCollectionItem::Assign(Source);
}

// True only if both bitmaps are set to compress; SetCompressData sets the two together.
bool TqcImageInfoItem::CompressData() const
{
    return FInfo->Image()->CompressData() && FInfo->Mask()->CompressData();
}

void TqcImageInfoItem::SetCompressData(bool Value)
{
    FInfo->Image()->SetCompressData(Value);
    FInfo->Mask()->SetCompressData(Value);
}

TqcImageInfoCollection::TqcImageInfoCollection(TPersistent *AOwner)
    : TCollection(TqcImageInfoItem::StaticClass())
    , FOwner(AOwner)
{}

// The item gets its contents by Assign, so the caller keeps its own bitmaps and may free them
// afterwards, as RecordImage does. AMask may be null.
TqcImageInfoItem *
TqcImageInfoCollection::AddItem(TBitmap *AImage, TBitmap *AMask, TColor AMaskColor)
{
    auto *item = static_cast<TqcImageInfoItem *>(Add());
    item->Info()->SetImage(AImage);
    item->Info()->SetMask(AMask);
    item->Info()->SetMaskColor(AMaskColor);
    return item;
}

// Existing items are brought in line here; items made later take the setting in their constructor.
void TqcImageInfoCollection::SetCompressData(bool Value)
{
    if (Value == FCompressData) {
        return;
    }
    FCompressData = Value;
    for (Integer i = 0; i < Count(); ++i) {
        Item(i)->SetCompressData(Value);
    }
}

// TqcImageList

TqcImageList::TqcImageList(TComponent *AOwner)
    : TqcImageList(16, 16, AOwner)
{}

TqcImageList::TqcImageList(Integer AWidth, Integer AHeight, TComponent *AOwner)
    : TDragImageList(AWidth, AHeight, AOwner)
    , FImageInfo(new TqcImageInfoCollection(this))
    , FAlphaBlending(true)
{}

TqcImageList::~TqcImageList() = default;

void TqcImageList::Initialize()
{
    TDragImageList::Initialize();
    FImageInfo.reset(new TqcImageInfoCollection(this));
    FAlphaBlending = true;
}

// A change during an update is dropped, not remembered; the notification comes from the EndUpdate
// that brings the count to 0.
void TqcImageList::Change()
{
    if (FLockCount == 0) {
        TDragImageList::Change();
    }
}

void TqcImageList::BeginUpdate()
{
    ++FLockCount;
}

// A call without a matching BeginUpdate is ignored. Only the outermost call reaches the listeners:
// when AddMaskedBitmap passes on to AddBitmap the count goes 1, 2, 1, 0, and Change gets through
// only at 0. Failure paths pass false, so they unlock without notifying.
void TqcImageList::EndUpdate(bool ANotify)
{
    if (FLockCount <= 0) {
        return;
    }
    --FLockCount;
    if (ANotify) {
        Change();
    }
}

Integer TqcImageList::AddBitmap(TBitmap *AImage, TBitmap *AMask)
{
    // The framework's addition notifies on its own; the listeners hear of it once, below.
    BeginUpdate();
    Integer index;
    {
        // The guard releases the lock if the block is left by an exception. It lives in an inner
        // block so that it is gone before the normal EndUpdate; otherwise an exception from a
        // listener would release the lock twice.
        TFailureScope undo([&] { EndUpdate(false); });
        index = Add(AImage, AMask);
        // An image the platform list refused (-1) is not recorded, which would shift the indexes.
        // During SynchronizeImages the collection is the source and must not grow.
        if (!FSynchronizing && index != -1) {
            RecordImage(AImage, AMask, clNone);
        }
    }
    EndUpdate();
    return index;
}

Integer TqcImageList::AddMaskedBitmap(TBitmap *AImage, TColor AMaskColor)
{
    BeginUpdate();
    Integer index;
    {
        TFailureScope undo([&] { EndUpdate(false); });
        // Without a mask colour AddBitmap does the work and the recording, so nothing is recorded
        // here.
        if (AMaskColor == clNone) {
            index = AddBitmap(AImage, nullptr);
        } else {
            // The platform list works on a copy, so the bitmap recorded below is still the
            // caller's original.
            TOwnedPtr<TBitmap> copy(new TBitmap);
            copy->Assign(AImage);
            index = AddMasked(copy.get(), AMaskColor);
            if (!FSynchronizing && index != -1) {
                RecordImage(AImage, nullptr, AMaskColor);
            }
        }
    }
    EndUpdate();
    return index;
}

// Makes one item per cell, row by row. In a 16 by 16 list a 48 by 32 bitmap gives six items: three
// from the top row, then three from the second. The mask is cut at the same offsets, so it must be
// laid out like the image.
void TqcImageList::RecordImage(TBitmap *AImage, TBitmap *AMask, TColor AMaskColor)
{
    const Integer w = Width();
    const Integer h = Height();
    const bool hasMask = AMask != nullptr && !AMask->Empty();
    // A bitmap of exactly one cell, or one whose size is not a multiple of the cell, is recorded
    // whole as a single item. In a 16 by 16 list that applies to 16 by 16 and to 20 by 16.
    const bool cells = AImage->Width() % w == 0 && AImage->Height() % h == 0
                       && (AImage->Width() > w || AImage->Height() > h);
    if (!cells) {
        FImageInfo->AddItem(AImage, hasMask ? AMask : nullptr, AMaskColor)
            ->Info()
            ->Image()
            ->Dormant();
        return;
    }
    for (Integer top = 0; top < AImage->Height(); top += h) {
        for (Integer left = 0; left < AImage->Width(); left += w) {
            TOwnedPtr<TqcBitmap> image(new TqcBitmap(w, h, AImage->PixelFormat()));
            image->CopyFrom(AImage, TRect{0, 0, w, h}, TPoint{left, top});
            TOwnedPtr<TqcBitmap> mask;
            if (hasMask) {
                mask.reset(new TqcBitmap(w, h, AMask->PixelFormat()));
                mask->CopyFrom(AMask, TRect{0, 0, w, h}, TPoint{left, top});
            }
            FImageInfo->AddItem(image.get(), mask.get(), AMaskColor)->Info()->Image()->Dormant();
        }
    }
}

void TqcImageList::DeleteImage(Integer AIndex)
{
    BeginUpdate();
    {
        TFailureScope undo([&] { EndUpdate(false); });
        Delete(AIndex);
        if (!FSynchronizing) {
            // -1 means all images, for the platform list as well as for the collection.
            if (AIndex == -1) {
                FImageInfo->Clear();
            } else if (AIndex >= 0 && AIndex < FImageInfo->Count()) {
                FImageInfo->Delete(AIndex);
            }
        }
    }
    EndUpdate();
}

// A 32-bit image comes from the recorded original, other formats from the platform list's own
// bitmaps. Either target may be null, and an index outside the collection leaves both untouched.
void TqcImageList::GetImage(Integer AIndex, TBitmap *AImage, TBitmap *AMask)
{
    if (AIndex < 0 || AIndex >= FImageInfo->Count()) {
        return;
    }
    TqcImageInfo *info = FImageInfo->Item(AIndex)->Info();
    if (info->Image()->PixelFormat() == pf32bit) {
        if (AImage != nullptr) {
            AImage->Assign(info->Image());
        }
        if (AMask != nullptr) {
            AMask->Assign(info->Mask());
        }
    } else {
        ReadPlatformImage(Handle(), AIndex, AImage, AMask);
    }
    info->Image()->Dormant();
}

void TqcImageList::GetStoredImageInfo(Integer AIndex, TqcImageInfo *AImageInfo)
{
    if (AIndex >= 0 && AIndex < FImageInfo->Count()) {
        AImageInfo->Assign(FImageInfo->Item(AIndex)->Info());
        return;
    }
    // Unlike GetImage, an unknown index empties the target, so a reused info object does not keep
    // the previous image.
    AImageInfo->SetImage(nullptr);
    AImageInfo->SetMask(nullptr);
    AImageInfo->SetMaskColor(clNone);
}

// A stored mask wins over the mask colour. With neither, the colour is clNone and AddMaskedBitmap
// adds the image without a mask.
Integer TqcImageList::AddFromImageInfo(TqcImageInfo *AImageInfo)
{
    if (!AImageInfo->Mask()->Empty()) {
        return AddBitmap(AImageInfo->Image(), AImageInfo->Mask());
    }
    return AddMaskedBitmap(AImageInfo->Image(), AImageInfo->MaskColor());
}

void TqcImageList::ReadPlatformImage(HIMAGELIST AHandle,
                                     Integer AIndex,
                                     TBitmap *AImage,
                                     TBitmap *AMask)
{
    IMAGEINFO info;
    // An index of -1 asks for the whole strips, but the platform needs a real image to report
    // them, so image 0 is queried. In an empty list this fails and the targets stay as they are.
    if (!ImageList_GetImageInfo(AHandle, std::max(AIndex, 0), &info)) {
        return;
    }
    for (auto [target, strip, monochrome] :
         {std::tuple{AImage, info.hbmImage, false}, std::tuple{AMask, info.hbmMask, true}}) {
        // A list without a mask reports no mask strip; that target is then left alone.
        if (target == nullptr || strip == nullptr) {
            continue;
        }
        TRect part = info.rcImage;
        if (AIndex == -1) {
            BITMAP bm{};
            GetObject(strip, &bm);
            part = TRect{0, 0, bm.bmWidth, bm.bmHeight};
        }
        CopyStripPart(strip, part, target, monochrome);
    }
}

// Gives 0 for a list without images, since the depth is read from the bitmap that holds image 0.
Integer TqcImageList::GetBitsPerPixelOfHandle(HIMAGELIST AHandle)
{
    IMAGEINFO info;
    BITMAP bm{};
    if (!ImageList_GetImageInfo(AHandle, 0, &info) || GetObject(info.hbmImage, &bm) == 0) {
        return 0;
    }
    return bm.bmBitsPixel;
}

// Takes the platform list as the source. The original formats and mask colours cannot be recovered
// from it, so each item gets a 32-bit image, a 1-bit mask and clNone.
void TqcImageList::RebuildImageInfo()
{
    FImageInfo->BeginUpdate();
    FImageInfo->Clear();
    const Integer count = Count();
    for (Integer i = 0; i < count; ++i) {
        TOwnedPtr<TBitmap> image(new TBitmap(Width(), Height(), pf32bit));
        TOwnedPtr<TBitmap> mask(new TBitmap(Width(), Height(), pf1bit));
        ReadPlatformImage(Handle(), i, image.get(), mask.get());
        FImageInfo->AddItem(image.get(), mask.get(), clNone);
    }
    FImageInfo->EndUpdate();
}

void TqcImageList::SynchronizeImages()
{
    BeginUpdate();
    // Keeps the additions below from being recorded. Otherwise each pass would append an item to
    // the collection it is walking through, and the loop would not end.
    FSynchronizing = true;
    {
        TFailureScope undo([&] {
            FSynchronizing = false;
            EndUpdate(false);
        });
        Delete(-1);
        for (Integer i = 0; i < FImageInfo->Count(); ++i) {
            TqcImageInfo *info = FImageInfo->Item(i)->Info();
            AddFromImageInfo(info);
            info->Image()->Dormant();
        }
    }
    // Cleared before the notification, so that images added by a listener are recorded again.
    FSynchronizing = false;
    EndUpdate();
}

// After the base class has copied its part, the images are added one by one, so that the
// collection is filled too. A list of this class hands over its stored originals with their mask
// colours; any other image list is read through its handle.
void TqcImageList::Assign(TPersistent *Source)
{
    auto *list = dynamic_cast<TCustomImageList *>(Source);
    if (list == nullptr) {
        TDragImageList::Assign(Source);
        return;
    }
    BeginUpdate();
    {
        TFailureScope undo([&] { EndUpdate(false); });
        TDragImageList::Assign(Source);
        ClearImages();
        if (auto *own = dynamic_cast<TqcImageList *>(list)) {
            TOwnedPtr<TqcImageInfo> info(new TqcImageInfo);
            for (Integer i = 0; i < own->ImageInfo()->Count(); ++i) {
                own->GetStoredImageInfo(i, info.get());
                AddFromImageInfo(info.get());
            }
        } else {
            for (Integer i = 0; i < list->Count(); ++i) {
                TOwnedPtr<TBitmap> image(new TBitmap(Width(), Height(), pf32bit));
                TOwnedPtr<TBitmap> mask(new TBitmap(Width(), Height(), pf1bit));
                ReadPlatformImage(list->Handle(), i, image.get(), mask.get());
                AddBitmap(image.get(), mask.get());
            }
        }
    }
    EndUpdate();
}

// The rectangle has exactly the cell size, so the image is neither moved nor stretched. The style
// argument is not used.
void TqcImageList::DoDraw(Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT, bool Enabled)
{
    DrawImage(Index, Canvas, Bounds(X, Y, Width(), Height()), false, false, Enabled);
}

void TqcImageList::DrawImage(
    Integer AIndex, TCanvas *ACanvas, const TRect &R, bool AStretch, bool ASmooth, bool AEnabled)
{
    // Stretching into a rectangle of the cell's own size counts as no stretching, so the direct
    // path below stays open to it.
    const bool stretch = AStretch && !(R.Width() == Width() && R.Height() == Height());
    TRect target = R;
    if (!stretch) {
        // Centres the image: with R from 10 to 30 and a width of 16, left is 10 + 4 / 2 = 12. In a
        // smaller rectangle the difference is negative and the image extends past both sides.
        const Integer left = R.Left + (R.Width() - Width()) / 2;
        const Integer top = R.Top + (R.Height() - Height()) / 2;
        target = Bounds(left, top, Width(), Height());
    }
    if (!FAlphaBlending && !stretch) {
        TDragImageList::DoDraw(AIndex, ACanvas, target.Left, target.Top, ILD_NORMAL, AEnabled);
        return;
    }
    // Without alpha blending a stretched image is first drawn the framework's way at its size.
    TOwnedPtr<TBitmap> glyph;
    if (!FAlphaBlending) {
        glyph.reset(new TBitmap(Width(), Height()));
        TDragImageList::DoDraw(AIndex, glyph->Canvas(), 0, 0, ILD_NORMAL, AEnabled);
    }
    // With alpha blending glyph is null and the image is identified by this list and its index;
    // otherwise the bitmap drawn above is passed along.
    DrawImageOrGlyph(ACanvas->Handle(),
                     target,
                     R,
                     true,
                     clNone,
                     nullptr,
                     ASmooth,
                     AEnabled ? idmNormal : idmDisabled,
                     AIndex,
                     this,
                     glyph.get());
}

// The stored form

QByteArray TqcImageList::SaveToBytes()
{
    // The order of the fields is the format: LoadFromBytes reads them in the same sequence. The
    // header takes 4 bytes and ten numbers, 44 bytes in all, which is the whole result for an
    // empty list.
    QByteArray data(Magic, 4);
    FFormatVersion = StoredFormatVersion;
    AppendInt(data, static_cast<std::uint32_t>(FFormatVersion));
    AppendInt(data, static_cast<std::uint32_t>(Width()));
    AppendInt(data, static_cast<std::uint32_t>(Height()));
    AppendInt(data, static_cast<std::uint32_t>(FImageInfo->Count()));
    AppendInt(data, static_cast<std::uint32_t>(BkColor()));
    AppendInt(data, static_cast<std::uint32_t>(BlendColor()));
    AppendInt(data, static_cast<std::uint32_t>(DrawingStyle()));
    AppendInt(data, static_cast<std::uint32_t>(ImageType()));
    AppendInt(data, ShareImages() ? 1 : 0);
    AppendInt(data, CompressData() ? 1 : 0);
    for (Integer i = 0; i < FImageInfo->Count(); ++i) {
        TqcImageInfo *info = FImageInfo->Item(i)->Info();
        AppendInt(data, static_cast<std::uint32_t>(info->MaskColor()));
        for (TqcBitmap *bitmap : {info->Image(), info->Mask()}) {
            const QByteArray bytes = BitmapBytes(bitmap);
            AppendInt(data, static_cast<std::uint32_t>(bytes.size()));
            data.append(bytes);
        }
    }
    return data;
}

void TqcImageList::LoadFromBytes(const QByteArray &AData)
{
    TStoredReader reader(AData);
    if (reader.Bytes(4) != QByteArray(Magic, 4)) {
        InvalidData();
    }
    const auto version = static_cast<Integer>(reader.Int());
    const std::uint32_t width = reader.Int();
    const std::uint32_t height = reader.Int();
    const std::uint32_t count = reader.Int();
    // Checked while still unsigned, so the casts to Integer below cannot produce a negative size.
    if (width == 0 || height == 0 || width > MaxCellSize || height > MaxCellSize
        || count > MaxStoredImages) {
        InvalidData();
    }
    const auto bkColor = static_cast<TColor>(reader.Int());
    const auto blendColor = static_cast<TColor>(reader.Int());
    const std::uint32_t drawingStyle = reader.Int();
    const std::uint32_t imageType = reader.Int();
    const std::uint32_t shareImages = reader.Int();
    const std::uint32_t compressData = reader.Int();
    // Each number is held against the highest value allowed for its setting, because the casts to
    // the enum types further down check nothing.
    if (drawingStyle > dsTransparent || imageType > itMask || shareImages > 1 || compressData > 1) {
        InvalidData();
    }
    // Everything is read first, so that bad data leaves the list as it was.
    TOwnedPtr<TqcImageInfoCollection> items(new TqcImageInfoCollection(this));
    // Read images keep the form they were stored in until the list is stored again.
    items->SetCompressData(compressData != 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto maskColor = static_cast<TColor>(reader.Int());
        TOwnedPtr<TqcBitmap> image(new TqcBitmap);
        TOwnedPtr<TqcBitmap> mask(new TqcBitmap);
        LoadBitmap(image.get(), reader.Bytes(reader.Int()));
        if (const QByteArray maskBytes = reader.Bytes(reader.Int()); !maskBytes.isEmpty()) {
            LoadBitmap(mask.get(), maskBytes);
        }
        // A mask may be missing, an image may not: an item without one would have nothing to add
        // to the platform list.
        if (image->Empty()) {
            InvalidData();
        }
        items->AddItem(image.get(), mask->Empty() ? nullptr : mask.get(), maskColor);
    }
    // Bytes left over mean that the count or a length does not fit the data.
    if (!reader.AtEnd()) {
        InvalidData();
    }
    BeginUpdate();
    // The size is set before the images are added, because they are added as cells of that size.
    // SynchronizeImages then fills the platform list from the new collection; its own EndUpdate is
    // nested, so the listeners hear of the load once, at the end.
    SetSize(static_cast<Integer>(width), static_cast<Integer>(height));
    Handle();
    SetBkColor(bkColor);
    SetBlendColor(blendColor);
    SetDrawingStyle(static_cast<TDrawingStyle>(drawingStyle));
    SetImageType(static_cast<TImageType>(imageType));
    SetShareImages(shareImages != 0);
    FImageInfo = std::move(items);
    // Holds the version that was read until SaveToBytes sets it to the current one.
    FFormatVersion = version;
    SynchronizeImages();
    EndUpdate();
}
