#pragma once

// The image library's record of which file extensions belong to which graphic class. Every
// registration is mirrored into the framework's picture class, so that loading a picture by its
// extension finds the class.

#include "platform/fw/object.h"
#include "platform/win/types.h"

#include <QString>

#include <memory>
#include <vector>

/// Kind flags of a format.
inline constexpr Byte fkRaster = 8;
inline constexpr Byte fkMetafile = 16;

struct TClassEntry
{
    TClass EntryClass = nullptr;
    QString ClassDescription;
    /// How many extension entries point at this class.
    Integer UseCount = 0;
};

struct TExtensionEntry
{
    QString ExtensionText;
    QString ExtensionDescription;
    Byte FormatKinds = 0;
    TClassEntry *OwnerEntry = nullptr;
};

/// Where the list mirrors its registrations: the framework picture class's format registry.
class TPictureFormatRegistry
{
public:
    virtual ~TPictureFormatRegistry() = default;
    virtual void
    RegisterFileFormat(const QString &Extension, const QString &Description, TClass GraphicClass)
        = 0;
    virtual void UnregisterGraphicClass(TClass GraphicClass) = 0;
};

class TFileFormatList : public TObject
{
    FW_CLASS(TFileFormatList, TObject)

public:
    /// `Pictures` receives every registration; it must outlive the list.
    explicit TFileFormatList(TPictureFormatRegistry *Pictures = nullptr);
    ~TFileFormatList() override;

    /// The entry index of an extension (without dot, any letter case); -1 for an empty or unknown
    /// extension.
    Integer FindExtension(const QString &Extension) const;
    /// The class entry index of a graphic class, or -1.
    Integer FindClassEntry(TClass GraphicClass) const;
    /// Registers an extension for a class. A second registration of an extension raises
    /// EInvalidGraphic ("Attempt to register %s twice.") unless `Replace` is set.
    void AddFormat(const QString &Extension,
                   const QString &Common,
                   const QString &Individual,
                   Byte FormatKinds,
                   bool Replace,
                   TClass GraphicClass);
    /// Removes one extension, or with an empty extension every extension of the class.
    void RemoveFormat(const QString &Extension, TClass GraphicClass);
    void Clear();

    Integer ExtensionCount() const { return Integer(FExtensionEntries.size()); }
    const TExtensionEntry &ExtensionEntry(Integer Index) const { return *FExtensionEntries[Index]; }
    Integer ClassCount() const { return Integer(FClassEntries.size()); }
    const TClassEntry &ClassEntry(Integer Index) const { return *FClassEntries[Index]; }

private:
    TClassEntry *AttachToClass(TClass GraphicClass, const QString &Common);
    void DeleteClassEntry(Integer Index);

    std::vector<std::unique_ptr<TClassEntry>> FClassEntries;
    std::vector<std::unique_ptr<TExtensionEntry>> FExtensionEntries;
    TPictureFormatRegistry *FPictures;
};

/// The framework picture class's own registry as the list's mirror. Class references must name
/// graphic classes.
class TPictureClassRegistry final : public TPictureFormatRegistry
{
public:
    void RegisterFileFormat(const QString &Extension,
                            const QString &Description,
                            TClass GraphicClass) override;
    void UnregisterGraphicClass(TClass GraphicClass) override;
};

/// The graphic classes the image library registers formats for.
struct TImageLibClasses
{
    TClass Bitmap = nullptr;
    TClass Icon = nullptr;
    TClass Metafile = nullptr;
    TClass JPEGImage = nullptr;
    TClass PNGGraphic = nullptr;
};

/// The eleven start-up registrations, in their order: bitmaps, icons, metafiles, JPEG images,
/// run-length and device-independent bitmaps, and PNG images last.
void RegisterImageLibFormats(TFileFormatList &List, const TImageLibClasses &Classes);
/// The shutdown order: the two extra bitmap extensions, every PNG extension, then the rest.
void UnregisterImageLibFormats(TFileFormatList &List, const TImageLibClasses &Classes);
