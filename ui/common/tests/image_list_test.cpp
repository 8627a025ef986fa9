/*
 * Tests TqcImageList, which keeps a record of each added image, with its mask and mask colour,
 * beside the platform list's cells. The tests add generated bitmaps, then check the two counts,
 * change notifications, packed and plain storage, and what drawing leaves on a white target. The
 * QcImageListDrawing tests share one list of two images, one with alpha and one with a mask
 * colour. Some of them put a copied or reloaded list in its place, so that the same Draw helper
 * judges the copy.
 */
#include "ui/common/imagelists/image_list.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

/// A 32-bit bitmap whose pixel (x, y) is given by the function (0xAARRGGBB, premultiplied).
template<class F>
TOwnedPtr<TBitmap> MakeBitmap(Integer W, Integer H, F Pixel)
{
    // At 32 bits a pixel is exactly one std::uint32_t, so the rows can be written directly and the
    // alpha byte is set along with the colour.
    TOwnedPtr<TBitmap> bitmap(new TBitmap(W, H, pf32bit));
    for (Integer y = 0; y < H; ++y) {
        // The address is asked for row by row, so the code does not depend on the order in which
        // rows lie in memory.
        auto *row = static_cast<std::uint32_t *>(bitmap->ScanLine(y));
        for (Integer x = 0; x < W; ++x) {
            row[x] = Pixel(x, y);
        }
    }
    return bitmap;
}

// The result is a TColor, with red in the low byte and no alpha, so it compares directly with
// constants such as clRed.
TColor PixelAt(TBitmap *ABitmap, Integer X, Integer Y)
{
    return ABitmap->Canvas()->Pixels(X, Y);
}

TEST(QcImageList, StripsAreCutIntoCellsLeftFirst)
{
    TOwnedPtr<TqcImageList> list(new TqcImageList(32, 32, nullptr));
    auto strip
        = MakeBitmap(64, 32, [](Integer x, Integer) { return x < 32 ? 0xFFFF0000u : 0xFF0000FFu; });
    // 64 / 32 gives two cells. The result is the index of the first of them, not the number added.
    EXPECT_EQ(list->AddBitmap(strip.get(), nullptr), 0);
    EXPECT_EQ(list->Count(), 2);
    ASSERT_EQ(list->ImageInfo()->Count(), 2);

    TOwnedPtr<TBitmap> image(new TBitmap);
    list->GetImage(0, image.get(), nullptr);
    EXPECT_EQ(image->Width(), 32);
    EXPECT_EQ(PixelAt(image.get(), 5, 5), clRed);
    list->GetImage(1, image.get(), nullptr);
    EXPECT_EQ(PixelAt(image.get(), 5, 5), clBlue);

    // An image that is not a whole number of cells is recorded whole.
    auto odd = MakeBitmap(40, 32, [](Integer, Integer) { return 0xFF00FF00u; });
    list->AddBitmap(odd.get(), nullptr);
    ASSERT_EQ(list->ImageInfo()->Count(), 3);
    // 40 is not a multiple of 32, so the bitmap makes a single record and keeps its width of 40.
    EXPECT_EQ(list->ImageInfo()->Item(2)->Info()->Image()->Width(), 40);

    // Invalid indexes give nothing.
    TOwnedPtr<TqcImageInfo> info(new TqcImageInfo);
    // Only indexes 0 to 2 exist here. The call does not throw; it leaves an empty image and
    // clNone.
    list->GetStoredImageInfo(7, info.get());
    EXPECT_TRUE(info->Image()->Empty());
    EXPECT_EQ(info->MaskColor(), clNone);

    // Removes the record along with the image, which takes the records from 3 to 2.
    list->DeleteImage(0);
    EXPECT_EQ(list->ImageInfo()->Count(), 2);
    list->ClearImages();
    EXPECT_EQ(list->ImageInfo()->Count(), 0);
    EXPECT_EQ(list->Count(), 0);
}

TEST(QcImageList, EachChangeNotifiesOnceAndAnUnmatchedEndUpdateNothing)
{
    TOwnedPtr<TqcImageList> list(new TqcImageList(4, 4, nullptr));
    Integer changes = 0;
    list->OnChange = [&changes](TObject *) { ++changes; };
    // There is no BeginUpdate to match, so this must neither notify nor upset the lock that
    // follows.
    list->EndUpdate();
    EXPECT_EQ(changes, 0);
    list->BeginUpdate();
    auto image = MakeBitmap(4, 4, [](Integer, Integer) { return 0xFF000000u; });
    // Inside the lock the change is only remembered; EndUpdate reports it once.
    list->AddBitmap(image.get(), nullptr);
    EXPECT_EQ(changes, 0);
    list->EndUpdate();
    EXPECT_EQ(changes, 1);

    // Outside a lock each addition tells the listeners once, whichever way it is added.
    changes = 0;
    list->AddBitmap(image.get(), nullptr);
    EXPECT_EQ(changes, 1);
    list->AddMaskedBitmap(image.get(), clBlack);
    EXPECT_EQ(changes, 2);
    // clNone means no mask colour. This way of adding must also raise the count by just one, from
    // 2 to 3.
    list->AddMaskedBitmap(image.get(), clNone);
    EXPECT_EQ(changes, 3);
}

TEST(QcImageList, CompressedListsStoreTheirImagesPackedAndReadThemBack)
{
    TOwnedPtr<TqcImageList> list(new TqcImageList(16, 16, nullptr));
    auto flat = MakeBitmap(16, 16, [](Integer, Integer) { return 0xFF336699u; });
    list->AddBitmap(flat.get(), nullptr);

    // The setting reaches the items there are and those added later.
    list->SetCompressData(true);
    EXPECT_TRUE(list->ImageInfo()->Item(0)->CompressData());
    auto stripes
        = MakeBitmap(16, 16, [](Integer x, Integer) { return x < 8 ? 0xFF000000u : 0xFFFFFFFFu; });
    list->AddBitmap(stripes.get(), nullptr);
    EXPECT_TRUE(list->ImageInfo()->Item(1)->CompressData());
    // The item's setting reaches both of its bitmaps, the image and the mask.
    list->ImageInfo()->Item(1)->SetCompressData(false);
    EXPECT_FALSE(list->ImageInfo()->Item(1)->Info()->Image()->CompressData());
    EXPECT_FALSE(list->ImageInfo()->Item(1)->Info()->Mask()->CompressData());
    // Switched back on so that both items are packed in the bytes saved next.
    list->ImageInfo()->Item(1)->SetCompressData(true);

    const QByteArray packed = list->SaveToBytes();
    list->SetCompressData(false);
    const QByteArray plain = list->SaveToBytes();
    EXPECT_TRUE(packed.contains("XDBM"));
    EXPECT_FALSE(plain.contains("XDBM"));
    // A 16 by 16 image at 32 bits takes 1024 bytes unpacked. One flat colour and two plain stripes
    // shrink far below a quarter of that.
    EXPECT_LT(packed.size(), plain.size() / 4);

    // A list reads either form back, whatever its own setting.
    TOwnedPtr<TqcImageList> copy(new TqcImageList(nullptr));
    copy->LoadFromBytes(packed);
    ASSERT_EQ(copy->Count(), 2);
    TOwnedPtr<TBitmap> image(new TBitmap);
    copy->GetImage(0, image.get(), nullptr);
    // 0xFF336699 has red 0x33, green 0x66 and blue 0x99, and RGB takes them in that order.
    EXPECT_EQ(PixelAt(image.get(), 7, 7), TColor(RGB(0x33, 0x66, 0x99)));
    copy->GetImage(1, image.get(), nullptr);
    // Column 3 lies left of the change at 8 and is black; column 12 lies right of it and is white.
    EXPECT_EQ(PixelAt(image.get(), 3, 3), clBlack);
    EXPECT_EQ(PixelAt(image.get(), 12, 3), clWhite);

    // The setting comes back with the list: what it stores next is packed again.
    EXPECT_TRUE(copy->CompressData());
    EXPECT_TRUE(copy->ImageInfo()->Item(1)->CompressData());
    EXPECT_TRUE(copy->SaveToBytes().contains("XDBM"));
    // Loading again replaces the compression setting as well as the images.
    copy->LoadFromBytes(plain);
    EXPECT_FALSE(copy->CompressData());
}

// Holds a 4 by 4 list with one image of each transparent kind: image 0 relies on its alpha, image
// 1 on a mask colour. Tests may replace List, since Draw uses whatever list it holds at that
// moment.
class QcImageListDrawing : public ::testing::Test
{
protected:
    QcImageListDrawing()
    {
        // Image 0: opaque red above, transparent below (an image with alpha).
        auto alpha = MakeBitmap(4, 4, [](Integer, Integer y) { return y < 2 ? 0xFFFF0000u : 0u; });
        List->AddBitmap(alpha.get(), nullptr);
        // Image 1: no alpha, blue with a green left column as its mask colour.
        TOwnedPtr<TBitmap> masked(new TBitmap(4, 4, pf24bit));
        masked->Canvas()->Brush()->SetColor(clBlue);
        masked->Canvas()->FillRect(TRect{0, 0, 4, 4});
        // Lime covers column 0 only, because the right edge of the rectangle is exclusive.
        masked->Canvas()->Brush()->SetColor(clLime);
        masked->Canvas()->FillRect(TRect{0, 0, 1, 4});
        List->AddMaskedBitmap(masked.get(), clLime);
    }

    // Draws at (1, 1) on a white 6 by 6 bitmap, so image pixel (x, y) lands on (x + 1, y + 1) and
    // a white frame one pixel wide remains around it. White inside the image area therefore means
    // transparent.
    TOwnedPtr<TBitmap> Draw(Integer Index, bool Enabled)
    {
        TOwnedPtr<TBitmap> target(new TBitmap(6, 6, pf32bit));
        target->Canvas()->Brush()->SetColor(clWhite);
        target->Canvas()->FillRect(TRect{0, 0, 6, 6});
        List->Draw(target->Canvas(), 1, 1, Index, Enabled);
        return target;
    }

    // Initialised before the constructor body runs, which is why the body can already add images.
    TOwnedPtr<TqcImageList> List{new TqcImageList(4, 4, nullptr)};
};

TEST_F(QcImageListDrawing, EnabledImagesKeepTheirAlpha)
{
    auto target = Draw(0, true);
    // Target (1, 1) and (4, 2) are image pixels (0, 0) and (3, 1) in the red half; (1, 3) is (0,
    // 2) in the transparent half.
    EXPECT_EQ(PixelAt(target.get(), 1, 1), clRed);
    EXPECT_EQ(PixelAt(target.get(), 4, 2), clRed);
    EXPECT_EQ(PixelAt(target.get(), 1, 3), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 0, 0), clWhite);
}

TEST_F(QcImageListDrawing, DisabledAlphaImagesAreGreyedAndBlended)
{
    auto target = Draw(0, false);
    const TColor c = PixelAt(target.get(), 2, 1);
    const Integer r = c & 0xFF;
    const Integer g = (c >> 8) & 0xFF;
    const Integer b = (c >> 16) & 0xFF;
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    // The exact value further down is 19 * 151 / 255 + 255 * 104 / 255, about 11.25 + 104, which
    // gives 115.
    EXPECT_GT(r, 0);
    EXPECT_LT(r, 255);
    // Opaque red greys to 19, which at constant alpha 151 over white gives 115.
    EXPECT_EQ(r, 115);
    // This is image pixel (1, 2) in the transparent half, which greying must not make visible.
    EXPECT_EQ(PixelAt(target.get(), 2, 3), clWhite);
}

TEST_F(QcImageListDrawing, TheMaskColourIsTransparent)
{
    auto target = Draw(1, true);
    // Target column 1 is image column 0, the lime one, so the white background shows through.
    EXPECT_EQ(PixelAt(target.get(), 1, 2), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 2, 2), clBlue);
    EXPECT_EQ(PixelAt(target.get(), 4, 4), clBlue);
}

TEST_F(QcImageListDrawing, AssignedListsBringTheirImagesMasksAndMaskColours)
{
    // Starts with another cell size and a green image, so Assign has to replace both and not add
    // to them.
    TOwnedPtr<TqcImageList> copy(new TqcImageList(8, 8, nullptr));
    auto old = MakeBitmap(8, 8, [](Integer, Integer) { return 0xFF00FF00u; });
    copy->AddBitmap(old.get(), nullptr);
    Integer changes = 0;
    copy->OnChange = [&changes](TObject *) { ++changes; };
    copy->Assign(List.get());
    // Size, images and mask colours all change, yet listeners hear of it once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy->Width(), 4);
    ASSERT_EQ(copy->Count(), 2);
    ASSERT_EQ(copy->ImageInfo()->Count(), 2);
    EXPECT_EQ(copy->ImageInfo()->Item(1)->Info()->MaskColor(), clLime);
    // Draw works on List, so the copy moves in there. The original list is destroyed by this,
    // which means the copy has to draw from images of its own.
    List.reset(copy.release());
    auto target = Draw(0, true);
    EXPECT_EQ(PixelAt(target.get(), 1, 1), clRed);
    EXPECT_EQ(PixelAt(target.get(), 1, 3), clWhite);
    target = Draw(1, true);
    EXPECT_EQ(PixelAt(target.get(), 1, 2), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 2, 2), clBlue);

    // From a list of the framework's own, the images come out of its platform list with their
    // masks.
    TOwnedPtr<TImageList> plain(new TImageList(4, 4, nullptr));
    TOwnedPtr<TBitmap> masked(new TBitmap(4, 4, pf24bit));
    masked->Canvas()->Brush()->SetColor(clBlue);
    masked->Canvas()->FillRect(TRect{0, 0, 4, 4});
    masked->Canvas()->Brush()->SetColor(clLime);
    // Here the lime part is the top row instead of the left column, so a result left over from the
    // earlier list would not pass.
    masked->Canvas()->FillRect(TRect{0, 0, 4, 1});
    plain->AddMasked(masked.get(), clLime);
    changes = 0;
    List->OnChange = [&changes](TObject *) { ++changes; };
    List->Assign(plain.get());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(List->Count(), 1);
    ASSERT_EQ(List->ImageInfo()->Count(), 1);
    target = Draw(0, true);
    // Target (2, 1) is image pixel (1, 0) in the lime row; (2, 2) is (1, 1) below it.
    EXPECT_EQ(PixelAt(target.get(), 2, 1), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 2, 2), clBlue);
}

TEST_F(QcImageListDrawing, ImagesComeBackFromThePlatformListAndRebuildAtCellSize)
{
    // The masked image has no alpha, so its copy is read out of the platform list.
    TOwnedPtr<TBitmap> image(new TBitmap);
    TOwnedPtr<TBitmap> mask(new TBitmap);
    List->GetImage(1, image.get(), mask.get());
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(PixelAt(image.get(), 2, 2), clBlue);
    // In a mask, white marks the transparent pixels and black those that are drawn. Column 0 was
    // lime, so it is white.
    EXPECT_EQ(PixelAt(mask.get(), 0, 2), clWhite);
    EXPECT_EQ(PixelAt(mask.get(), 2, 2), clBlack);

    List->RebuildImageInfo();
    ASSERT_EQ(List->ImageInfo()->Count(), 2);
    for (Integer i = 0; i < 2; ++i) {
        TqcImageInfo *info = List->ImageInfo()->Item(i)->Info();
        EXPECT_EQ(info->Image()->Width(), 4);
        EXPECT_EQ(info->Image()->Height(), 4);
        // After the rebuild the transparency is held in the mask bitmap, so no mask colour
        // remains, not even for image 1.
        EXPECT_EQ(info->MaskColor(), clNone);
    }
    TqcImageInfo *rebuilt = List->ImageInfo()->Item(1)->Info();
    EXPECT_EQ(PixelAt(rebuilt->Image(), 2, 2), clBlue);
    EXPECT_EQ(PixelAt(rebuilt->Mask(), 0, 2), clWhite);
    EXPECT_EQ(PixelAt(rebuilt->Mask(), 2, 2), clBlack);
}

TEST_F(QcImageListDrawing, StretchedImagesFillTheRectangle)
{
    TOwnedPtr<TBitmap> target(new TBitmap(10, 10, pf32bit));
    target->Canvas()->Brush()->SetColor(clWhite);
    target->Canvas()->FillRect(TRect{0, 0, 10, 10});
    // The 4 by 4 image fills an 8 by 8 area, two pixels for one: rows 1 to 4 are red and rows 5 to
    // 8 transparent. Row and column 9 lie outside.
    List->DrawImage(0, target->Canvas(), TRect{1, 1, 9, 9}, true, false, true);
    EXPECT_EQ(PixelAt(target.get(), 1, 1), clRed);
    EXPECT_EQ(PixelAt(target.get(), 8, 4), clRed);
    EXPECT_EQ(PixelAt(target.get(), 8, 6), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 0, 0), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 9, 4), clWhite);
    // Not stretched, the image sits in the middle at its own size.
    target->Canvas()->FillRect(TRect{0, 0, 10, 10});
    // Only the first flag differs from the call above. The margin is (8 - 4) / 2 = 2, so the image
    // covers 3 to 6 both ways.
    List->DrawImage(0, target->Canvas(), TRect{1, 1, 9, 9}, false, false, true);
    EXPECT_EQ(PixelAt(target.get(), 2, 2), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 3, 3), clRed);
    EXPECT_EQ(PixelAt(target.get(), 6, 4), clRed);
    EXPECT_EQ(PixelAt(target.get(), 7, 4), clWhite);
}

TEST_F(QcImageListDrawing, StoredListsComeBackWithMasksAndMaskColours)
{
    List->SetBkColor(clYellow);
    List->SetBlendColor(clNavy);
    List->SetDrawingStyle(dsTransparent);
    List->SetImageType(itMask);
    List->SetShareImages(true);
    const QByteArray stored = List->SaveToBytes();
    // Built without a cell size, so the width of 4 checked below comes from the stored bytes.
    TOwnedPtr<TqcImageList> copy(new TqcImageList(nullptr));
    copy->LoadFromBytes(stored);
    EXPECT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->FormatVersion(), 1);
    EXPECT_EQ(copy->BkColor(), clYellow);
    EXPECT_EQ(copy->BlendColor(), clNavy);
    EXPECT_EQ(copy->DrawingStyle(), dsTransparent);
    EXPECT_EQ(copy->ImageType(), itMask);
    EXPECT_TRUE(copy->ShareImages());
    EXPECT_FALSE(copy->CompressData());
    ASSERT_EQ(copy->ImageInfo()->Count(), 2);
    EXPECT_EQ(copy->ImageInfo()->Item(1)->Info()->MaskColor(), clLime);

    List.reset(copy.release());
    auto target = Draw(1, true);
    EXPECT_EQ(PixelAt(target.get(), 1, 2), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 2, 2), clBlue);
    target = Draw(0, true);
    EXPECT_EQ(PixelAt(target.get(), 1, 3), clWhite);
    EXPECT_EQ(PixelAt(target.get(), 1, 1), clRed);
}

TEST_F(QcImageListDrawing, DamagedStoredDataIsRefusedAndChangesNothing)
{
    const QByteArray stored = List->SaveToBytes();
    // In turn: no data, a wrong start, three bytes missing, one byte too many, and two fields
    // overwritten in place. Stored low byte first, the field at 16 becomes 0x7FFFFFFF and the one
    // at 28 becomes 9. The length 4 is given because a literal with zero bytes would otherwise end
    // at the first of them.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("XXXX") + stored.mid(4),
        stored.left(stored.size() - 3),
        stored + QByteArray(1, 'x'),
        stored.left(16) + QByteArray("\xFF\xFF\xFF\x7F", 4) + stored.mid(20),
        stored.left(28) + QByteArray("\x09\x00\x00\x00", 4) + stored.mid(32), // drawing style
    };
    for (const QByteArray &data : cases) {
        EXPECT_THROW(List->LoadFromBytes(data), EReadError) << data.size();
        // All cases load into the same list, so one that failed halfway and left changes behind
        // would be noticed here.
        EXPECT_EQ(List->Count(), 2);
        EXPECT_EQ(List->ImageInfo()->Count(), 2);
    }
}

} // namespace
