#include "ui/graphics/imagelib/image_lib_graphic.h"

#include "platform/fw/streams.h"

TImageLibGraphic::TImageLibGraphic() = default;

TImageLibGraphic::~TImageLibGraphic() = default;

void TImageLibGraphic::Assign(const TImageLibGraphic &Source)
{
    if (&Source == this) {
        return;
    }
    FRaster = Source.FRaster;
    FInfo = Source.FInfo;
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

void TImageLibGraphic::LoadFromFile(const QString &FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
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
