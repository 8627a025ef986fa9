/*
 * Wraps GDI+ brushes, graphics and images in owning classes and builds on them a PNG graphic that
 * the picture classes can load, draw, copy and save. Images come either from a pixel array, which
 * they keep beside the GDI+ bitmap, or from encoded data, which leaves only the handle; blending
 * needs the pixels, drawing needs the handle. Without GDI+ a null image stands in, which can hold
 * pixels but gets no bitmap from them. The unit procedures at the end register the PNG class
 * through the units loader.
 */
#include "ui/common/gdiplus/gdiplus_classes.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "platform/win/shell/clipboard.h"
#include "ui/common/graphics/bitmaps.h"

#include <QByteArray>

namespace {

// CreateFromStream needs at least this many bytes to tell a bitmap file from other formats.
constexpr Integer BitmapFileHeaderSize = 14;
bool gPngRegistered = false;

QByteArray RestOfStream(TStream *AStream)
{
    const Int64 count = AStream->Size() - AStream->Position();
    QByteArray bytes;
    // Nothing left, or more than an Integer can count, gives an empty array. The second resize
    // trims the array to what Read really delivered.
    if (count > 0 && count < std::numeric_limits<Integer>::max()) {
        bytes.resize(static_cast<qsizetype>(count));
        bytes.resize(AStream->Read(bytes.data(), static_cast<Integer>(count)));
    }
    return bytes;
}

/// (1 - a/255) x + a/255 y to the nearest integer (never exactly half way: 255 is odd).
std::uint32_t BlendByte(std::uint32_t X, std::uint32_t Y, std::uint32_t A)
{
    // Adding 127 before the division rounds to nearest. X = 100, Y = 200, A = 64 gives 31900, then
    // 32027 / 255 = 125. At A = 0 the result is exactly X, at A = 255 exactly Y.
    const std::uint32_t n = (255 - A) * X + A * Y;
    return (n + 127) / 255;
}

} // namespace

bool GPImageClassIsNull()
{
    return !IsGdiPlusAvailable();
}

// Brushes and graphics

TqxGPBrush::~TqxGPBrush()
{
    if (FHandle != nullptr) {
        GdipDeleteBrush(FHandle);
    }
}

std::unique_ptr<TqxGPBrush> TqxGPBrush::Clone() const
{
    GpBrush *clone = nullptr;
    // The copy gets a GDI+ brush of its own, so both objects can delete theirs; null when cloning
    // fails.
    if (GdipCloneBrush(FHandle, &clone) != Ok || clone == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TqxGPBrush> result(new TqxGPBrush);
    result->FHandle = clone;
    return result;
}

TqxGPLinearGradientBrush::TqxGPLinearGradientBrush(const GpRect &R,
                                                   ARGB AColor1,
                                                   ARGB AColor2,
                                                   LinearGradientMode AMode)
{
    FLastStatus = GdipCreateLineBrushFromRectI(&R, AColor1, AColor2, AMode, WrapModeTile, &FHandle);
}

TqxGPGraphics::TqxGPGraphics(HDC DC)
{
    FLastStatus = GdipCreateFromHDC(DC, &FHandle);
}

TqxGPGraphics::~TqxGPGraphics()
{
    if (FHandle != nullptr) {
        GdipDeleteGraphics(FHandle);
    }
}

void TqxGPGraphics::FillRectangle(
    TqxGPLinearGradientBrush *ABrush, Integer X, Integer Y, Integer AWidth, Integer AHeight)
{
    const GpStatus status = GdipFillRectangleI(FHandle, ABrush->Handle(), X, Y, AWidth, AHeight);
    // Only failures are stored, so an earlier error is not wiped out by a later fill that works.
    if (status != Ok) {
        FLastStatus = status;
    }
}

// Images

TqxGPImage::~TqxGPImage()
{
    // A bitmap made by CreateFromPixels uses the memory of FPixels directly. This body runs before
    // the members are destroyed, so the bitmap goes before its pixels.
    if (FHandle != nullptr) {
        GdipDisposeImage(FHandle);
    }
}

std::unique_ptr<TqxGPImage> TqxGPImage::CreateFromEncodedStream(TStream *AStream)
{
    if (GPImageClassIsNull()) {
        return std::make_unique<TqxGPNullImage>();
    }
    std::unique_ptr<TqxGPImage> image(new TqxGPImage);
    // The status is not looked at: the caller gets an image object even when the data cannot be
    // decoded.
    GdipCreateBitmapFromStream(RestOfStream(AStream), &image->FHandle);
    return image;
}

std::unique_ptr<TqxGPImage> TqxGPImage::CreateFromBitmap(TBitmap *ABitmap)
{
    InitPngEncoderClsid();
    auto pixels = std::make_shared<TqxRGBColors>();
    TRGBColors read;
    GetBitmapPixels(ABitmap, true, read);
    pixels->assign(read.begin(), read.end());
    // Only a 32-bit bitmap keeps its alpha; for other formats CreateFromPixels makes each pixel
    // opaque.
    return CreateFromPixels(
        ABitmap->Width(), ABitmap->Height(), pixels, ABitmap->PixelFormat() == pf32bit);
}

std::unique_ptr<TqxGPImage> TqxGPImage::CreateFromPixels(Integer AWidth,
                                                         Integer AHeight,
                                                         std::shared_ptr<TqxRGBColors> APixels,
                                                         bool AHasAlphaChannel)
{
    std::unique_ptr<TqxGPImage> image(GPImageClassIsNull() ? new TqxGPNullImage : new TqxGPImage);
    // Bad sizes or too few pixels give an image without content, not null. A 10 x 10 image needs
    // at least 100 entries; extra ones are accepted.
    if (APixels == nullptr || AWidth <= 0 || AHeight <= 0
        || APixels->size() < static_cast<std::size_t>(AWidth) * static_cast<std::size_t>(AHeight)) {
        return image;
    }
    if (!AHasAlphaChannel) {
        // Changes the caller's array in place, as it is shared and not copied.
        for (std::uint32_t &pixel : *APixels) {
            pixel |= 0xFF000000u;
        }
    }
    // Stored before the bitmap is made, because GDI+ does not copy this memory but keeps reading
    // it. The array must not be resized while the handle lives. Each pixel takes 4 bytes, hence
    // the stride, and the format takes colours as already multiplied by their alpha.
    image->FPixels = std::move(APixels);
    image->FPixelWidth = AWidth;
    image->FPixelHeight = AHeight;
    if (dynamic_cast<TqxGPNullImage *>(image.get()) == nullptr) {
        GdipCreateBitmapFromScan0(AWidth,
                                  AHeight,
                                  AWidth * 4,
                                  PixelFormat32bppPARGB,
                                  reinterpret_cast<Byte *>(image->FPixels->data()),
                                  &image->FHandle);
    }
    return image;
}

std::unique_ptr<TqxGPImage> TqxGPImage::CreateFromStream(TStream *AStream)
{
    // Returns null when GDI+ is absent or fewer than 14 bytes are left, unlike
    // CreateFromEncodedStream, which then still gives an image object.
    if (!IsGdiPlusAvailable() || AStream->Size() - AStream->Position() < BitmapFileHeaderSize) {
        return nullptr;
    }
    char header[BitmapFileHeaderSize];
    const Int64 start = AStream->Position();
    AStream->ReadBuffer(header, BitmapFileHeaderSize);
    // Back to the start, since both loaders below need the header they are about to parse.
    AStream->SetPosition(start);
    if (header[0] == 'B' && header[1] == 'M') {
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->LoadFromStream(AStream);
        return CreateFromBitmap(bitmap.get());
    }
    return CreateFromEncodedStream(AStream);
}

std::unique_ptr<TqxGPImage> TqxGPImage::Clone() const
{
    if (FPixels != nullptr) {
        // Shares the pixel array with the original and only makes a new bitmap over it, so neither
        // image may write to it afterwards. Passing true for alpha skips the loop that would make
        // the pixels opaque.
        return CreateFromPixels(FPixelWidth, FPixelHeight, FPixels, true);
    }
    std::unique_ptr<TqxGPImage> image(GPImageClassIsNull() ? new TqxGPNullImage : new TqxGPImage);
    if (FHandle != nullptr) {
        GdipCloneImage(FHandle, &image->FHandle);
    }
    return image;
}

void TqxGPImage::SaveToStream(TMemoryStream *AStream) const
{
    if (FHandle == nullptr) {
        return;
    }
    // Has to precede the save, which needs the encoder id. When there is no handle or encoding
    // fails, the stream is left untouched.
    InitPngEncoderClsid();
    QByteArray bytes;
    if (GdipSaveImageToStream(FHandle, &bytes, &PngEncoderClsid(), nullptr) == Ok) {
        AStream->WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
    }
}

std::unique_ptr<TqxGPImage> TqxGPImage::Blend(const TqxGPImage *AImage, Byte AAlpha) const
{
    // Images decoded from a stream have no pixel array and cannot be blended, nor can pictures of
    // different sizes; callers must expect null.
    if (FPixels == nullptr || AImage == nullptr || AImage->FPixels == nullptr
        || AImage->FPixelWidth != FPixelWidth || AImage->FPixelHeight != FPixelHeight) {
        return nullptr;
    }
    auto blended = std::make_shared<TqxRGBColors>(FPixels->size());
    const TqxRGBColors &a = *FPixels;
    const TqxRGBColors &b = *AImage->FPixels;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint32_t pixel = 0;
        // All four bytes are mixed alike, alpha included, which suits premultiplied colours. At
        // alpha 128, 0xFF000000 and 0xFFFFFFFF give 0xFF808080. AAlpha is the weight of AImage, so
        // 0 returns this picture's pixels.
        for (Integer shift = 0; shift < 32; shift += 8) {
            pixel |= BlendByte((a[i] >> shift) & 0xFF, (b[i] >> shift) & 0xFF, AAlpha) << shift;
        }
        (*blended)[i] = pixel;
    }
    return CreateFromPixels(FPixelWidth, FPixelHeight, blended, true);
}

void TqxGPImage::DrawToDC(HDC DC, const TRect &R) const
{
    if (FHandle == nullptr) {
        return;
    }
    GpGraphics *graphics = nullptr;
    if (GdipCreateFromHDC(DC, &graphics) != Ok) {
        return;
    }
    // Stretches the whole image over R, whatever its proportions.
    GdipDrawImageRectRectI(graphics,
                           FHandle,
                           R.Left,
                           R.Top,
                           R.Width(),
                           R.Height(),
                           0,
                           0,
                           GetWidth(),
                           GetHeight(),
                           UnitPixel);
    GdipDeleteGraphics(graphics);
}

Integer TqxGPImage::GetWidth() const
{
    UINT width = 0;
    if (FHandle != nullptr) {
        GdipGetImageWidth(FHandle, &width);
    }
    return static_cast<Integer>(width);
}

Integer TqxGPImage::GetHeight() const
{
    UINT height = 0;
    if (FHandle != nullptr) {
        GdipGetImageHeight(FHandle, &height);
    }
    return static_cast<Integer>(height);
}

TqxRGBColors TqxGPImage::ReadPixels() const
{
    // The array already holds what the bitmap shows, so locking is needed only for images known by
    // their handle alone.
    if (FPixels != nullptr) {
        return *FPixels;
    }
    TqxRGBColors pixels;
    const Integer w = GetWidth();
    const Integer h = GetHeight();
    if (FHandle == nullptr || w <= 0 || h <= 0) {
        return pixels;
    }
    const GpRect all = MakeGpRect(0, 0, w, h);
    BitmapData data;
    if (GdipBitmapLockBits(FHandle, &all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok) {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (Integer y = 0; y < h; ++y) {
        // Stride counts bytes and may include padding, so it is turned into pixels: with a stride
        // of 40, row 3 starts 30 pixels in. Copying only w pixels leaves the padding out.
        const auto *row = static_cast<const std::uint32_t *>(data.Scan0)
                          + static_cast<std::ptrdiff_t>(y) * data.Stride / 4;
        std::copy(row, row + w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    GdipBitmapUnlockBits(FHandle, &data);
    return pixels;
}

// TqxPNGImage

TqxPNGImage::TqxPNGImage() = default;

TqxPNGImage::~TqxPNGImage() = default;

void TqxPNGImage::SetHandle(std::unique_ptr<TqxGPImage> AImage)
{
    // Being given the image already held, the parameter must let go, or it would delete what
    // FImage still owns. Null over null also ends here, without a change notice.
    if (AImage.get() == FImage.get()) {
        AImage.release();
        return;
    }
    FImage = std::move(AImage);
    Changed(this);
}

void TqxPNGImage::Changed(TObject *Sender)
{
    // Dropped before the notice goes out, so a listener that asks for the alpha state gets it from
    // the new picture.
    FIsAlphaUsedCalculated = false;
    TGraphic::Changed(Sender);
}

bool TqxPNGImage::GetIsAlphaUsed()
{
    if (!FIsAlphaUsedCalculated) {
        FIsAlphaUsed = false;
        if (FImage != nullptr) {
            for (std::uint32_t pixel : FImage->ReadPixels()) {
                // One pixel that is not fully opaque settles it. The answer is kept until Changed,
                // since reading all pixels is costly; a missing image counts as not using alpha.
                if ((pixel >> 24) != 0xFF) {
                    FIsAlphaUsed = true;
                    break;
                }
            }
        }
        FIsAlphaUsedCalculated = true;
    }
    return FIsAlphaUsed;
}

bool TqxPNGImage::IsEqual(TqxPNGImage *AImage)
{
    if (AImage == nullptr || Width() != AImage->Width() || Height() != AImage->Height()) {
        return false;
    }
    // Also guards the line below: a picture that is not empty has an image, so FImage can be used
    // on both sides.
    if (Empty() || AImage->Empty()) {
        return true;
    }
    return FImage->ReadPixels() == AImage->FImage->ReadPixels();
}

TOwnedPtr<TBitmap> TqxPNGImage::GetAsBitmap() const
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap);
    HBITMAP handle = nullptr;
    // Without an image, or when the conversion fails, the result is a bitmap with no picture in
    // it, not null.
    if (FImage != nullptr && FImage->Handle() != nullptr
        && GdipCreateHBITMAPFromBitmap(FImage->Handle(), &handle, 0) == Ok) {
        bitmap->SetHandle(handle);
    }
    bitmap->SetPixelFormat(pf32bit);
    return bitmap;
}

void TqxPNGImage::AssignFromGraphic(TPersistent *ASource)
{
    // Any other kind of source is ignored and the present picture stays.
    if (auto *bitmap = dynamic_cast<TBitmap *>(ASource)) {
        SetHandle(TqxGPImage::CreateFromBitmap(bitmap));
    }
}

void TqxPNGImage::DrawToDC(HDC DC, const TRect &ADest)
{
    DrawRectToDC(DC, ADest, TRect{0, 0, Width(), Height()});
}

void TqxPNGImage::DrawRectToDC(HDC DC, const TRect &ADest, const TRect &ASource)
{
    if (FImage == nullptr) {
        return;
    }
    TqxGPGraphics graphics(DC);
    if (graphics.Handle() != nullptr) {
        DrawPart(graphics.Handle(), ADest, ASource);
    }
}

void TqxPNGImage::DrawPart(GpGraphics *AGraphics, const TRect &ADest, const TRect &ASource)
{
    if (FImage == nullptr || FImage->Handle() == nullptr) {
        return;
    }
    auto sourceWidth = static_cast<float>(ASource.Width());
    auto sourceHeight = static_cast<float>(ASource.Height());
    const Integer destWidth = ADest.Width();
    const Integer destHeight = ADest.Height();
    if (sourceWidth < 1 || sourceHeight < 1 || destWidth < 1 || destHeight < 1) {
        return;
    }
    // When enlarging, smoothing would reach past the last source pixel and blur the far edge, so
    // the source is taken one pixel smaller: 16 drawn to 32 reads 15. At equal or smaller size it
    // stays 16, and a source of 1 is kept, as it would otherwise vanish. Width and height are
    // decided separately.
    if (static_cast<float>(destWidth) > sourceWidth && sourceWidth > 1) {
        sourceWidth -= 1;
    }
    if (static_cast<float>(destHeight) > sourceHeight && sourceHeight > 1) {
        sourceHeight -= 1;
    }
    GdipDrawImageRectRect(AGraphics,
                          FImage->Handle(),
                          static_cast<float>(ADest.Left),
                          static_cast<float>(ADest.Top),
                          static_cast<float>(destWidth),
                          static_cast<float>(destHeight),
                          static_cast<float>(ASource.Left),
                          static_cast<float>(ASource.Top),
                          sourceWidth,
                          sourceHeight,
                          UnitPixel);
}

void TqxPNGImage::Assign(TPersistent *Source)
{
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        AssignFromGraphic(bitmap);
        return;
    }
    if (auto *png = dynamic_cast<TqxPNGImage *>(Source)) {
        // A copy of an empty picture is empty.
        SetHandle(png->FImage != nullptr ? png->FImage->Clone() : nullptr);
        return;
    }
    TGraphic::Assign(Source);
}

void TqxPNGImage::AssignTo(TPersistent *Dest)
{
    if (auto *png = dynamic_cast<TqxPNGImage *>(Dest)) {
        // Assign copies another PNG picture itself and does not come back to AssignTo, so the two
        // cannot call each other forever.
        png->Assign(this);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Dest)) {
        TOwnedPtr<TBitmap> own = GetAsBitmap();
        bitmap->Assign(own.get());
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TqxPNGImage::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    DrawRectToDC(ACanvas->Handle(), Rect, TRect{0, 0, Width(), Height()});
}

void TqxPNGImage::SaveToClipboardFormat()
{
    if (Empty()) {
        Clipboard()->Clear();
        return;
    }
    const TRect r{0, 0, Width(), Height()};
    // A 24-bit bitmap has no alpha, so the picture is drawn over white and its transparent parts
    // arrive white on the clipboard.
    TBitmap drawn(r.Right, r.Bottom, pf24bit);
    drawn.Canvas()->Brush()->SetColor(clWhite);
    drawn.Canvas()->FillRect(r);
    Draw(drawn.Canvas(), r);
    drawn.SaveToClipboardFormat();
}

bool TqxPNGImage::Empty() const
{
    return Width() < 1 || Height() < 1;
}

Integer TqxPNGImage::Width() const
{
    float width = 0;
    float height = 0;
    // A missing image or a failed query counts as size 0, which is what makes Empty true.
    if (FImage == nullptr || FImage->Handle() == nullptr
        || GdipGetImageDimension(FImage->Handle(), &width, &height) != Ok) {
        return 0;
    }
    return qRound(width);
}

Integer TqxPNGImage::Height() const
{
    float width = 0;
    float height = 0;
    if (FImage == nullptr || FImage->Handle() == nullptr
        || GdipGetImageDimension(FImage->Handle(), &width, &height) != Ok) {
        return 0;
    }
    return qRound(height);
}

void TqxPNGImage::LoadFromStream(TStream *Stream)
{
    if (Stream->Size() - Stream->Position() <= 0) {
        SetHandle(nullptr);
        return;
    }
    // A null result, from a stream that is too short or without GDI+, clears the picture just as
    // an empty stream does.
    SetHandle(TqxGPImage::CreateFromStream(Stream));
}

void TqxPNGImage::SaveToStream(TStream *Stream)
{
    if (FImage == nullptr) {
        return;
    }
    TMemoryStream encoded;
    FImage->SaveToStream(&encoded);
    // Encoding leaves the position at the end, and CopyFrom reads from the current position.
    encoded.SetPosition(0);
    Stream->CopyFrom(&encoded, encoded.Size());
}

namespace {

void RegisterPNGImage()
{
    // Without GDI+ nothing is registered and the flag stays false, so a later call may try again
    // and UnregisterPNGImage has nothing to undo.
    if (gPngRegistered || !IsGdiPlusAvailable()) {
        return;
    }
    InitPngEncoderClsid();
    RegisterClass(TqxPNGImage::StaticClass());
    TPicture::RegisterFileFormat(QStringLiteral("PNG"),
                                 QStringLiteral("PNG graphics from Velmarion"),
                                 TGraphicClass::Of<TqxPNGImage>());
    gPngRegistered = true;
}

void UnregisterPNGImage()
{
    if (gPngRegistered) {
        TPicture::UnregisterGraphicClass(TGraphicClass::Of<TqxPNGImage>());
        UnRegisterClass(TqxPNGImage::StaticClass());
        gPngRegistered = false;
    }
}

} // namespace

void InitializePNGImageUnit()
{
    // Registration happens during this call and may start GDI+. Call InitializeGdiPlusUnit first,
    // so that in the reverse order of ending the library is shut down after this class is
    // unregistered.
    GetUnitsLoader()->RegisterUnit(&RegisterPNGImage, &UnregisterPNGImage);
}

void FinalizePNGImageUnit()
{
    // Runs UnregisterPNGImage now and takes it off the loader's list. It belongs before
    // FinalizeGdiPlusUnit, after which GetUnitsLoader would make a new loader with an empty list.
    GetUnitsLoader()->UnregisterUnit(&UnregisterPNGImage);
}
