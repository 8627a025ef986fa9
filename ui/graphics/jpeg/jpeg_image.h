#pragma once

// The JPEG picture class: a JPEG file image decoded with libjpeg into a 24-bit bitmap for
// drawing, and written back either as the bytes it was read from (nothing is lost by saving an
// unchanged picture) or, for a picture assigned from a bitmap, compressed at CompressionQuality.

#include "platform/fw/graphics/bitmap.h"
#include "ui/graphics/image_limits.h"

#include <QByteArray>

class TJPEGImage : public TGraphic
{
    FW_CLASS(TJPEGImage, TGraphic)

public:
    TJPEGImage();
    ~TJPEGImage() override;

    /// Takes a bitmap's pixels (which a save compresses) or another JPEG picture whole.
    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return FBitmap->Empty(); }
    Integer Width() const override { return FBitmap->Width(); }
    Integer Height() const override { return FBitmap->Height(); }
    /// A JPEG picture's size is that of its image: setting it raises EInvalidGraphicOperation.
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;

    /// Reads a JPEG file image from the stream's position to its end. Data libjpeg cannot
    /// decode raise EInvalidGraphic ("JPEG error #<code>") and leave the picture as it was.
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;

    /// 1 to 100; used when pixels from a bitmap are compressed. Values outside are clamped.
    Integer CompressionQuality() const { return FCompressionQuality; }
    void SetCompressionQuality(Integer Value);
    /// The decoded pixels (24 bits per pixel).
    TBitmap *Bitmap() const { return FBitmap.get(); }

protected:
    void AssignTo(TPersistent *Dest) override;

private:
    void Compress();

    TOwnedPtr<TBitmap> FBitmap;
    QByteArray FData;
    Integer FCompressionQuality = 90;
};

/// Decodes JPEG bytes into a 24-bit bitmap; raises EInvalidGraphic for data libjpeg refuses and,
/// from the header alone, for a declared size beyond ALimits.
void DecodeJpeg(const QByteArray &AData, TBitmap *ABitmap, const TImageLimits &ALimits = {});
/// Compresses a bitmap's pixels (any format; converted to 24 bits) at a quality of 1 to 100.
QByteArray EncodeJpeg(TBitmap *ABitmap, Integer AQuality);
