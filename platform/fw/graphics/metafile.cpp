#include "platform/fw/graphics/metafile.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/internal/metafile_records.h"
#include "platform/fw/streams.h"

using graphics_internal::TMetaPicture;

TMetafile::TMetafile()
{
    SetTransparent(true);
    SetModified(false);
}

TMetafile::~TMetafile() = default;

bool TMetafile::Enhanced() const
{
    return FPicture != nullptr && FPicture->Enhanced;
}

void TMetafile::SetWidth(Integer Value)
{
    if (Value != FWidth) {
        FWidth = Value;
        Changed(this);
    }
}

void TMetafile::SetHeight(Integer Value)
{
    if (Value != FHeight) {
        FHeight = Value;
        Changed(this);
    }
}

void TMetafile::Assign(TPersistent *Source)
{
    if (auto *metafile = dynamic_cast<TMetafile *>(Source)) {
        if (metafile != this) {
            FData = metafile->FData;
            FPicture = metafile->FPicture; // the decoded records are never changed
            FWidth = metafile->FWidth;
            FHeight = metafile->FHeight;
            Changed(this);
        }
        return;
    }
    inherited::Assign(Source);
}

void TMetafile::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    if (FPicture != nullptr && ACanvas != nullptr) {
        graphics_internal::PlayMetafile(ACanvas->Handle(), *FPicture, Rect);
    }
}

void TMetafile::LoadFromStream(TStream *Stream)
{
    const Int64 left = Stream->Size() - Stream->Position();
    if (left <= 0 || left > graphics_internal::MetafileMaxBytes) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidMetafile));
    }
    QByteArray data(qsizetype(left), Qt::Uninitialized);
    Stream->ReadBuffer(data.data(), Integer(left));
    auto picture = std::make_shared<const TMetaPicture>(graphics_internal::DecodeMetafile(data));
    FData = std::move(data);
    FWidth = picture->Width;
    FHeight = picture->Height;
    FPicture = std::move(picture);
    Changed(this);
}

void TMetafile::SaveToStream(TStream *Stream)
{
    if (!FData.isEmpty()) {
        Stream->WriteBuffer(FData.constData(), Integer(FData.size()));
    }
}
