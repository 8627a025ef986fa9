#include "ui/graphics/imagelib/image_lib_graphic.h"

#include "platform/fw/streams.h"
#include "ui/graphics/imagelib/internal/bitmap_raster_sink.h"

TImageLibGraphic::TImageLibGraphic()
    : FTarget(std::make_unique<TBitmapRasterSink>(*this))
{}

TImageLibGraphic::~TImageLibGraphic() = default;

void TImageLibGraphic::Assign(TPersistent *Source)
{
    inherited::Assign(Source);
    if (auto *graphic = dynamic_cast<TImageLibGraphic *>(Source); graphic != nullptr) {
        FInfo = graphic->FInfo;
    }
}

bool TImageLibGraphic::CanLoadStream(TStream *)
{
    return false;
}

bool TImageLibGraphic::ReadImageInfo(TStream *, Integer)
{
    FInfo = TImageProperties{};
    return false;
}

bool TImageLibGraphic::CanLoadFileWith(const QString &FileName, bool (*canLoadStream)(TStream *))
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    return canLoadStream(&stream);
}

void TImageLibGraphic::Progress(TProgressStage Stage,
                                Byte PercentDone,
                                bool RedrawNow,
                                const QString &Msg)
{
    if (OnProgress) {
        OnProgress(*this, Stage, PercentDone, RedrawNow, FProgressArea, Msg);
    }
}
