/*
 * Tests the GDI+ binding and the PNG picture class on top of it: colour and rectangle conversion,
 * gradient fills, the loader that runs a unit's end procedure, and TqxPNGImage from storing to
 * drawing. The picture tests build their input from a pixel function through Image and Pixels,
 * give it to a TqxPNGImage with SetHandle and read back pixels, sizes or flags. The registration
 * test also takes the picture down again, since the format and class tables it changes are shared
 * by the whole program.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/common/gdiplus/gdiplus_unit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fills the list row by row from the top, so pixel (x, y) ends up at index y * W + x. Pixel is a
// plain function pointer, so the lambdas passed in cannot capture anything.
std::shared_ptr<TqxRGBColors> Pixels(Integer W, Integer H, std::uint32_t (*Pixel)(Integer, Integer))
{
    auto pixels = std::make_shared<TqxRGBColors>();
    for (Integer y = 0; y < H; ++y) {
        for (Integer x = 0; x < W; ++x) {
            pixels->push_back(Pixel(x, y));
        }
    }
    return pixels;
}

std::unique_ptr<TqxGPImage>
Image(Integer W, Integer H, std::uint32_t (*Pixel)(Integer, Integer), bool Alpha = true)
{
    return TqxGPImage::CreateFromPixels(W, H, Pixels(W, H, Pixel), Alpha);
}

TEST(GdiPlusBinding, Conversions)
{
    // clNone gives 0, fully transparent, even when the alpha asked for is 255.
    EXPECT_EQ(ColorToGpColor(clNone, 255), 0u);
    EXPECT_EQ(ColorToGpColor(clNone, 0), 0u);
    // TColor keeps red in its low byte and the GDI+ colour keeps it in the third, so red and blue
    // change places and alpha goes on top.
    EXPECT_EQ(ColorToGpColor(clRed, 0x80), 0x80FF0000u);
    EXPECT_EQ(ColorToGpColor(clBlue), 0xFF0000FFu);
    // TRect holds edges and GpRect holds a size: 30 - 10 = 20 wide and 50 - 20 = 30 high.
    const GpRect r = RectToGpRect(TRect{10, 20, 30, 50});
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Y, 20);
    EXPECT_EQ(r.Width, 20);
    EXPECT_EQ(r.Height, 30);
    EXPECT_TRUE(IsGdiPlusAvailable());
    CLSID png;
    // The MIME type is matched without regard to case. The result is 0 when an encoder is found
    // and 1 when none is.
    EXPECT_EQ(GetGpEncoderClsid(QStringLiteral("IMAGE/PNG"), png), 0);
    EXPECT_EQ(GetGpEncoderClsid(QStringLiteral("image/x-none"), png), 1);
}

TEST(GdiPlusBinding, GradientFillsRunFromTheFirstColourToTheSecondInsideTheRectangle)
{
    for (LinearGradientMode mode : {LinearGradientModeHorizontal, LinearGradientModeVertical}) {
        SCOPED_TRACE(int(mode));
        TBitmap bitmap(10, 10, pf32bit);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect{0, 0, 10, 10});
        {
            // The graphics object lives only in this block, so it is gone before the canvas is
            // asked for pixels.
            TqxGPGraphics graphics(bitmap.Canvas()->Handle());
            EXPECT_TRUE(FillGradientRectGp(
                graphics.Handle(), TRect{1, 1, 9, 9}, 0xFFFF0000u, 0xFF0000FFu, mode));
        }
        const bool across = mode == LinearGradientModeHorizontal;
        // Step runs along the gradient and other across it, which lets the same checks serve both
        // modes.
        auto at = [&](Integer step, Integer other) {
            return ColorToRGB(across ? bitmap.Canvas()->Pixels(step, other)
                                     : bitmap.Canvas()->Pixels(other, step));
        };
        // Red fades into blue along the gradient and stays the same across it.
        for (Integer step = 1; step < 8; ++step) {
            EXPECT_GT(GetRValue(at(step, 4)), GetRValue(at(step + 1, 4))) << step;
            EXPECT_LT(GetBValue(at(step, 4)), GetBValue(at(step + 1, 4))) << step;
            EXPECT_EQ(at(step, 2), at(step, 7)) << step;
        }
        EXPECT_GT(GetRValue(at(1, 4)), 200);
        EXPECT_GT(GetBValue(at(8, 4)), 200);
        EXPECT_EQ(at(0, 4), TColor(clWhite)); // outside the rectangle
        EXPECT_EQ(at(9, 4), TColor(clWhite));
    }
}

// Lives at namespace scope so that lambdas without captures can count in it.
Integer gFinalized = 0;

TEST(GdiPlusBinding, AnUnregisteredUnitEndsOnceAtItsUnregistration)
{
    TqxUnitsLoader loader;
    gFinalized = 0;
    loader.RegisterUnit(nullptr, [] { ++gFinalized; });
    // The body is the same, but this is a different lambda and so a different procedure, which
    // matches no registration.
    loader.UnregisterUnit([] { ++gFinalized; }); // another procedure: nothing
    EXPECT_EQ(gFinalized, 0);
    // Kept in a variable so that registering and unregistering pass the very same procedure.
    TqxUnitProc proc = [] { ++gFinalized; };
    loader.RegisterUnit(nullptr, proc);
    loader.UnregisterUnit(proc);
    // One and not two: the procedure registered first is still in the loader and must not run
    // here.
    EXPECT_EQ(gFinalized, 1);
    // The first call used up the registration, so a repeat finds nothing to run.
    loader.UnregisterUnit(proc);
    EXPECT_EQ(gFinalized, 1);
}

// Extension, description and class must match in the same entry, so a PNG format backed by another
// class does not count.
bool PngPictureRegistered()
{
    const auto formats = TPicture::FileFormats();
    return std::ranges::any_of(formats, [](const TPicture::TFileFormat &AFormat) {
        return AFormat.Extension == QStringLiteral("png")
               && AFormat.Description == QStringLiteral("PNG graphics from Velmarion")
               && AFormat.GraphicClass.Class() == TqxPNGImage::StaticClass();
    });
}

TEST(PNGImage, TheUnitRegistersThePictureUntilTheLoaderEndsIt)
{
    InitializeGdiPlusUnit();
    InitializePNGImageUnit();
    EXPECT_TRUE(PngPictureRegistered());
    EXPECT_EQ(GetClass(u"TqxPNGImage"), TqxPNGImage::StaticClass());

    // A ".png" file now reads into the library's picture.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dot.png"));
    {
        TqxPNGImage image;
        image.SetHandle(Image(3, 2, [](Integer, Integer) { return 0xFF204060u; }));
        image.SaveToFile(file);
    }
    TPicture picture;
    picture.LoadFromFile(file);
    // The picture chooses its graphic class by the file's extension, so this cast shows that the
    // registered class was the one picked.
    EXPECT_NE(dynamic_cast<TqxPNGImage *>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);

    // The binding's end runs the loader's end procedures: the picture goes with it.
    FinalizeGdiPlusUnit();
    EXPECT_FALSE(PngPictureRegistered());
    EXPECT_EQ(GetClass(u"TqxPNGImage"), nullptr);
    FinalizePNGImageUnit(); // nothing left to undo
    EXPECT_FALSE(PngPictureRegistered());
}

TEST(GpImage, BlendMixesEveryByte)
{
    auto black = Image(2, 1, [](Integer, Integer) { return 0xFF000000u; });
    auto white = Image(2, 1, [](Integer, Integer) { return 0xFFFFFFFFu; });
    // Alpha is the weight of the image passed in: 0 keeps black, 255 gives white and 64 gives 0x40
    // in each colour byte. The top byte stays 0xFF because both images are opaque.
    struct TCase
    {
        Byte Alpha;
        std::uint32_t Expected;
    };
    for (const TCase &c : {TCase{0, 0xFF000000u},
                           TCase{255, 0xFFFFFFFFu},
                           TCase{64, 0xFF404040u},
                           TCase{128, 0xFF808080u}}) {
        auto blended = black->Blend(white.get(), c.Alpha);
        ASSERT_NE(blended, nullptr);
        EXPECT_EQ(blended->Pixels()->at(1), c.Expected) << int(c.Alpha);
    }
    // A width of 3 against 2: images of different sizes give null instead of a blend.
    auto other = Image(3, 1, [](Integer, Integer) { return 0u; });
    EXPECT_EQ(black->Blend(other.get(), 10), nullptr);
}

TEST(PNGImage, SavedImagesLoadEqual)
{
    TqxPNGImage source;
    // Column 0 is half transparent so that alpha has to survive the round trip. Elsewhere the low
    // byte is x * 40 + y, at most 4 * 40 + 2 = 162, which fits a byte and makes the pixels differ.
    source.SetHandle(Image(5, 3, [](Integer x, Integer y) -> std::uint32_t {
        return x == 0 ? 0x80400000u : 0xFF000000u | static_cast<std::uint32_t>(x * 40 + y);
    }));
    TMemoryStream stream;
    source.SaveToStream(&stream);
    ASSERT_GT(stream.Size(), 8);
    // A PNG signature is eight bytes long and carries these letters after its first byte.
    EXPECT_EQ(stream.Bytes().mid(1, 3), QByteArray("PNG"));
    // Saving leaves the position at the end, and loading reads from the current position.
    stream.SetPosition(0);
    TqxPNGImage loaded;
    loaded.LoadFromStream(&stream);
    EXPECT_EQ(loaded.Width(), 5);
    EXPECT_TRUE(loaded.IsEqual(&source));
    EXPECT_TRUE(loaded.GetIsAlphaUsed());

    // An empty stream empties the image.
    TMemoryStream empty;
    loaded.LoadFromStream(&empty);
    EXPECT_TRUE(loaded.Empty());
}

TEST(PNGImage, BitmapStreamsGoThroughABitmap)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(4, 2, pf24bit));
    bitmap->Canvas()->Brush()->SetColor(clGreen);
    bitmap->Canvas()->FillRect(TRect{0, 0, 4, 2});
    TMemoryStream stream;
    bitmap->SaveToStream(&stream);
    stream.SetPosition(0);
    TqxPNGImage image;
    // The stream holds a bitmap and not a PNG, and the image has to accept it. The 24-bit source
    // carries no alpha, so none may be reported afterwards.
    image.LoadFromStream(&stream);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_FALSE(image.GetIsAlphaUsed());
    TOwnedPtr<TBitmap> back = image.GetAsBitmap();
    EXPECT_EQ(back->Canvas()->Pixels(3, 1), clGreen);
}

TEST(PNGImage, AlphaUseIsRecomputedAfterAChange)
{
    TqxPNGImage image;
    image.SetHandle(Image(2, 2, [](Integer, Integer) { return 0xFF102030u; }));
    // Asked before the second SetHandle, so that an answer kept from the first picture would show
    // up as wrong below.
    EXPECT_FALSE(image.GetIsAlphaUsed());
    image.SetHandle(Image(2, 2, [](Integer x, Integer) { return x == 0 ? 0u : 0xFF102030u; }));
    EXPECT_TRUE(image.GetIsAlphaUsed());
}

TEST(PNGImage, AssigningCopiesThePictureAndAnEmptyOneEmptiesTheTarget)
{
    TqxPNGImage source;
    source.SetHandle(Image(3, 2, [](Integer x, Integer) { return 0xFF000000u | Cardinal(x); }));
    TqxPNGImage target;
    target.Assign(&source);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_TRUE(target.IsEqual(&source));

    TqxPNGImage empty;
    // Assigning an empty image must drop the 3 by 2 picture the target already holds.
    target.Assign(&empty);
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(target.Width(), 0);
    EXPECT_TRUE(target.IsEqual(&empty));
}

TEST(PNGImage, Equality)
{
    TqxPNGImage a;
    TqxPNGImage b;
    // Two images without a picture count as equal.
    EXPECT_TRUE(a.IsEqual(&b));
    a.SetHandle(Image(2, 2, [](Integer, Integer) { return 0xFF000000u; }));
    b.SetHandle(Image(3, 2, [](Integer, Integer) { return 0xFF000000u; }));
    EXPECT_FALSE(a.IsEqual(&b));
    // Same size as the other image, with column 1 differing by a single bit of blue, so the
    // comparison has to look at pixels.
    b.SetHandle(Image(2, 2, [](Integer x, Integer) { return x == 1 ? 0xFF000001u : 0xFF000000u; }));
    EXPECT_FALSE(a.IsEqual(&b));
}

TEST(PNGImage, StretchingLeavesOutTheLastSourceRowAndColumn)
{
    // Red, with a blue last column and row.
    TqxPNGImage image;
    image.SetHandle(Image(16, 16, [](Integer x, Integer y) {
        return x == 15 || y == 15 ? 0xFF0000FFu : 0xFFFF0000u;
    }));
    struct TCase
    {
        Integer Size;
        bool BlueSeen;
    };
    // At 32 the image is stretched and the blue edge is left out, so the corner is red. At 16 it
    // is drawn at its own size and the corner stays blue.
    for (const TCase &c : {TCase{32, false}, TCase{16, true}}) {
        TOwnedPtr<TBitmap> target(new TBitmap(c.Size, c.Size, pf32bit));
        image.Draw(target->Canvas(), TRect{0, 0, c.Size, c.Size});
        const TColor corner = target->Canvas()->Pixels(c.Size - 1, c.Size - 1);
        // Compares blue with red instead of testing for an exact colour, so a corner mixed by
        // smoothing is still sorted by its stronger part.
        const bool blue = ((corner >> 16) & 0xFF) > (corner & 0xFF);
        EXPECT_EQ(blue, c.BlueSeen) << c.Size;
        EXPECT_EQ(target->Canvas()->Pixels(0, 0), clRed);
    }
}

} // namespace
