#pragma once

// The base of the image library's graphic classes: a framework bitmap that reads one file format
// into its own pixels through a colour manager. Readers write through a TRasterSink that puts
// their format, colour table and rows straight into the bitmap.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/types.h"
#include "ui/graphics/image_limits.h"
#include "ui/graphics/imagelib/color_manager.h"
#include "ui/graphics/imagelib/raster_sink.h"

#include <QString>

#include <functional>
#include <memory>

class TStream;

enum TProgressStage : Byte { psStarting, psRunning, psEnding };

/// Bits of TImageProperties::Flags.
inline constexpr Byte ipHeaderRead = 2;
inline constexpr Byte ipGammaApplied = 16;

/// What a reader learned about an image before decoding it.
struct TImageProperties
{
    Byte Flags = 0;
    Cardinal ImageWidth = 0;
    Cardinal ImageHeight = 0;
    TSampleLayout Layout = slUnknown;
    Byte SampleBits = 0;
    Byte SampleCount = 0;
    Byte PixelBits = 0;
    /// 9 for deflate, 0 for any other scheme.
    Byte CompressionKind = 0;
    float GammaValue = 1.0F;
    bool IsInterlaced = false;
    bool AlphaPresent = false;
    Byte FilterMethod = 0;
};

class TImageLibGraphic : public TBitmap
{
    FW_CLASS(TImageLibGraphic, TBitmap)

public:
    using TProgressEvent = std::function<void(TImageLibGraphic &Sender,
                                              TProgressStage Stage,
                                              Byte PercentDone,
                                              bool RedrawNow,
                                              const TRect &R,
                                              const QString &Msg)>;

    TImageLibGraphic();
    ~TImageLibGraphic() override;

    /// Copies the picture; from another image-library graphic also its image information.
    void Assign(TPersistent *Source) override;

    /// Whether the class can read the stream; the base reads none. Class operation.
    static bool CanLoadStream(TStream *Stream);
    /// Resets the image information; readers fill it from the stream's header.
    virtual bool ReadImageInfo(TStream *Stream, Integer ImageIndex);
    /// Each format class reads its own files (LoadFromFile is the bitmap's: it reads the file
    /// and hands it here).
    void LoadFromStream(TStream *Stream) override = 0;

    TColorManager &ColorManager() { return FConverter; }
    const TImageProperties &ImageProperties() const { return FInfo; }

    TProgressEvent OnProgress;
    TImageLimits Limits;

protected:
    /// Opens a file read-only and asks `canLoadStream` about it (the class's CanLoadFile).
    static bool CanLoadFileWith(const QString &FileName, bool (*canLoadStream)(TStream *));
    /// Where the reader writes its pixels: this bitmap.
    TRasterSink &Target() { return *FTarget; }
    void Progress(TProgressStage Stage, Byte PercentDone, bool RedrawNow, const QString &Msg);

    TColorManager FConverter;
    TImageProperties FInfo;
    Int64 FStartPosition = 0;
    TStream *FSource = nullptr;
    TRect FProgressArea;

private:
    std::unique_ptr<TRasterSink> FTarget;
};
