#include "ui/graphics/imagelib/image_lib_graphic.h"

#include "ui/graphics/imagelib/image_errors.h"

#include <QFile>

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

bool TImageLibGraphic::CanLoadStream(QIODevice &)
{
    return false;
}

bool TImageLibGraphic::ReadImageInfo(QIODevice &, Integer)
{
    FInfo = TImageProperties{};
    return false;
}

void TImageLibGraphic::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    }
    LoadFromStream(file);
}

bool TImageLibGraphic::CanLoadFileWith(const QString &FileName, bool (*canLoadStream)(QIODevice &))
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    }
    return canLoadStream(file);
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
