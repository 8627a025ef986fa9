#include "platform/fw/graphics/graphic.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"

#include <QFileInfo>

#include <algorithm>

// TGraphic

void TGraphic::SetTransparent(bool Value)
{
    if (FTransparent != Value) {
        FTransparent = Value;
        Changed(this);
    }
}

void TGraphic::SetModified(bool Value)
{
    if (Value) {
        Changed(this);
    } else {
        FModified = false;
    }
}

void TGraphic::Changed(TObject *)
{
    FModified = true;
    OnChange(this);
}

void TGraphic::LoadFromFile(const QString &FileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(FileName);
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const QString &FileName)
{
    TMemoryStream stream;
    SaveToStream(&stream);
    stream.SaveToFile(FileName);
}

// The picture-format registry

namespace {

std::vector<TPicture::TFileFormat> &Formats()
{
    static std::vector<TPicture::TFileFormat> formats{
        {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), TGraphicClass::Of<TBitmap>()},
    };
    return formats;
}

QString NormalExtension(const QString &Extension)
{
    QString e = Extension.startsWith(QLatin1Char('.')) ? Extension.mid(1) : Extension;
    return e.toLower();
}

} // namespace

void TPicture::RegisterFileFormat(const QString &Extension,
                                  const QString &Description,
                                  TGraphicClass AGraphicClass)
{
    if (!AGraphicClass || Extension.isEmpty()) {
        return;
    }
    Formats().insert(Formats().begin(),
                     TFileFormat{NormalExtension(Extension), Description, AGraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass AClass)
{
    auto &formats = Formats();
    formats.erase(std::remove_if(formats.begin(),
                                 formats.end(),
                                 [&](const TFileFormat &f) {
                                     return f.GraphicClass.Class() == AClass.Class();
                                 }),
                  formats.end());
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats()
{
    return Formats();
}

TGraphicClass TPicture::GraphicClassFor(const QString &Extension)
{
    const QString ext = NormalExtension(Extension);
    for (const TFileFormat &f : Formats()) {
        if (f.Extension == ext) {
            return f.GraphicClass;
        }
    }
    return nullptr;
}

// TPicture

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed(TObject *)
{
    OnChange(this);
}

void TPicture::Adopt(TGraphic *Graphic)
{
    FGraphic.reset(Graphic);
    if (Graphic != nullptr) {
        Graphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
    }
    Changed(this);
}

void TPicture::SetGraphic(TGraphic *Value)
{
    if (Value == FGraphic.get()) {
        return;
    }
    TGraphic *copy = nullptr;
    if (Value != nullptr) {
        copy = TGraphicClass(Value->ClassType())->Create<TGraphic>();
        try {
            copy->Assign(Value);
        } catch (...) {
            copy->Free();
            throw;
        }
    }
    Adopt(copy);
}

TBitmap *TPicture::Bitmap()
{
    if (auto *bitmap = dynamic_cast<TBitmap *>(FGraphic.get())) {
        return bitmap;
    }
    Adopt(new TBitmap());
    return static_cast<TBitmap *>(FGraphic.get());
}

Integer TPicture::Width() const
{
    return FGraphic ? FGraphic->Width() : 0;
}

Integer TPicture::Height() const
{
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::LoadFromFile(const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix();
    const TGraphicClass graphicClass = GraphicClassFor(ext);
    if (!graphicClass) {
        throw CreateFmt<EInvalidGraphic>(SUnknownExtension, {ext});
    }
    TOwnedPtr<TGraphic> graphic(graphicClass->Create<TGraphic>());
    graphic->LoadFromFile(FileName);
    Adopt(graphic.release());
}

void TPicture::SaveToFile(const QString &FileName)
{
    if (FGraphic) {
        FGraphic->SaveToFile(FileName);
    }
}

void TPicture::Assign(TPersistent *Source)
{
    if (Source == nullptr) {
        SetGraphic(nullptr);
    } else if (auto *picture = dynamic_cast<TPicture *>(Source)) {
        SetGraphic(picture->Graphic());
    } else if (auto *graphic = dynamic_cast<TGraphic *>(Source)) {
        SetGraphic(graphic);
    } else {
        inherited::Assign(Source);
    }
}

void TPicture::AssignTo(TPersistent *Dest)
{
    if (auto *graphic = dynamic_cast<TGraphic *>(Dest); graphic != nullptr && FGraphic) {
        graphic->Assign(FGraphic.get());
        return;
    }
    inherited::AssignTo(Dest);
}
