#include "ui/graphics/imagelib/file_format_list.h"

#include "platform/fw/graphics/graphic.h"

TFileFormatList::TFileFormatList(TPictureFormatRegistry *Pictures)
    : FPictures(Pictures)
{}

TFileFormatList::~TFileFormatList()
{
    Clear();
}

Integer TFileFormatList::FindExtension(const QString &Extension) const
{
    if (Extension.isEmpty()) {
        return -1;
    }
    for (std::size_t i = 0; i < FExtensionEntries.size(); ++i) {
        if (FExtensionEntries[i]->ExtensionText.compare(Extension, Qt::CaseInsensitive) == 0) {
            return Integer(i);
        }
    }
    return -1;
}

Integer TFileFormatList::FindClassEntry(TClass GraphicClass) const
{
    for (std::size_t i = 0; i < FClassEntries.size(); ++i) {
        if (FClassEntries[i]->EntryClass == GraphicClass) {
            return Integer(i);
        }
    }
    return -1;
}

TClassEntry *TFileFormatList::AttachToClass(TClass GraphicClass, const QString &Common)
{
    const Integer index = FindClassEntry(GraphicClass);
    TClassEntry *entry = nullptr;
    if (index >= 0) {
        entry = FClassEntries[index].get();
    } else {
        FClassEntries.push_back(std::make_unique<TClassEntry>());
        entry = FClassEntries.back().get();
        entry->EntryClass = GraphicClass;
    }
    if (!Common.isEmpty()) {
        entry->ClassDescription = Common;
    }
    ++entry->UseCount;
    return entry;
}

void TFileFormatList::AddFormat(const QString &Extension,
                                const QString &Common,
                                const QString &Individual,
                                Byte FormatKinds,
                                bool Replace,
                                TClass GraphicClass)
{
    if (Extension.isEmpty()) {
        return;
    }
    const Integer index = FindExtension(Extension);
    TExtensionEntry *extension = nullptr;
    if (index < 0) {
        FExtensionEntries.push_back(std::make_unique<TExtensionEntry>());
        extension = FExtensionEntries.back().get();
        extension->ExtensionText = Extension;
        extension->ExtensionDescription = Individual;
        extension->FormatKinds = FormatKinds;
        extension->OwnerEntry = AttachToClass(GraphicClass, Common);
    } else {
        extension = FExtensionEntries[index].get();
        if (!Replace) {
            throw EInvalidGraphic(QStringLiteral("Attempt to register %1 twice.").arg(Extension));
        }
        TClassEntry *old = extension->OwnerEntry;
        if (old->EntryClass != GraphicClass) {
            extension->OwnerEntry = AttachToClass(GraphicClass, Common);
            if (--old->UseCount == 0) {
                DeleteClassEntry(FindClassEntry(old->EntryClass));
            }
        }
    }
    // The description of this registration: a replacing one brings its own.
    const QString description
        = Individual.isEmpty() ? extension->OwnerEntry->ClassDescription : Individual;
    if (FPictures != nullptr) {
        FPictures->RegisterFileFormat(Extension, description, GraphicClass);
    }
}

void TFileFormatList::DeleteClassEntry(Integer Index)
{
    FClassEntries.erase(FClassEntries.begin() + Index);
}

void TFileFormatList::RemoveFormat(const QString &Extension, TClass GraphicClass)
{
    if (!Extension.isEmpty()) {
        const Integer index = FindExtension(Extension);
        if (index < 0) {
            return;
        }
        TClassEntry *owner = FExtensionEntries[index]->OwnerEntry;
        if (--owner->UseCount == 0) {
            if (FPictures != nullptr) {
                FPictures->UnregisterGraphicClass(owner->EntryClass);
            }
            DeleteClassEntry(FindClassEntry(owner->EntryClass));
        }
        FExtensionEntries.erase(FExtensionEntries.begin() + index);
        return;
    }

    const Integer classIndex = FindClassEntry(GraphicClass);
    if (classIndex < 0) {
        return; // nothing was registered for the class
    }
    TClassEntry *owner = FClassEntries[classIndex].get();
    for (Integer i = ExtensionCount() - 1; i >= 0 && owner->UseCount > 0; --i) {
        if (FExtensionEntries[i]->OwnerEntry == owner) {
            --owner->UseCount;
            FExtensionEntries.erase(FExtensionEntries.begin() + i);
        }
    }
    DeleteClassEntry(classIndex);
    if (FPictures != nullptr) {
        FPictures->UnregisterGraphicClass(GraphicClass);
    }
}

void TFileFormatList::Clear()
{
    for (const auto &entry : FClassEntries) {
        if (FPictures != nullptr) {
            FPictures->UnregisterGraphicClass(entry->EntryClass);
        }
    }
    FClassEntries.clear();
    FExtensionEntries.clear();
}

void TPictureClassRegistry::RegisterFileFormat(const QString &Extension,
                                               const QString &Description,
                                               TClass GraphicClass)
{
    TPicture::RegisterFileFormat(Extension, Description, TGraphicClass(GraphicClass));
}

void TPictureClassRegistry::UnregisterGraphicClass(TClass GraphicClass)
{
    TPicture::UnregisterGraphicClass(TGraphicClass(GraphicClass));
}

void RegisterImageLibFormats(TFileFormatList &List, const TImageLibClasses &Classes)
{
    struct TFormat
    {
        const char16_t *Extension;
        const char16_t *Common;
        const char16_t *Individual;
        Byte Kinds;
        TClass GraphicClass;
    };
    const TFormat formats[] = {
        {u"bmp", u"Windows bitmaps", u"", fkRaster, Classes.Bitmap},
        {u"ico", u"Windows icons", u"", fkRaster, Classes.Icon},
        {u"wmf", u"Windows metafiles", u"", fkMetafile, Classes.Metafile},
        {u"emf",
         u"Windows metafiles",
         u"Windows enhanced meta files",
         fkMetafile,
         Classes.Metafile},
        {u"jfif", u"JPG images", u"JFIF images", fkRaster, Classes.JPEGImage},
        {u"jpg", u"", u"JPG images", fkRaster, Classes.JPEGImage},
        {u"jpe", u"", u"JPE images", fkRaster, Classes.JPEGImage},
        {u"jpeg", u"", u"JPEG images", fkRaster, Classes.JPEGImage},
        {u"rle",
         u"Windows bitmaps",
         u"Run length encoded Windows bitmaps",
         fkRaster,
         Classes.Bitmap},
        {u"dib", u"", u"Device independant Windows bitmaps", fkRaster, Classes.Bitmap},
        {u"png", u"Portable network graphic images", u"", fkRaster, Classes.PNGGraphic},
    };
    for (const TFormat &format : formats) {
        List.AddFormat(QString::fromUtf16(format.Extension),
                       QString::fromUtf16(format.Common),
                       QString::fromUtf16(format.Individual),
                       format.Kinds,
                       false,
                       format.GraphicClass);
    }
}

void UnregisterImageLibFormats(TFileFormatList &List, const TImageLibClasses &Classes)
{
    List.RemoveFormat(QStringLiteral("rle"), Classes.Bitmap);
    List.RemoveFormat(QStringLiteral("dib"), Classes.Bitmap);
    List.RemoveFormat(QString(), Classes.PNGGraphic);
    List.Clear();
}
