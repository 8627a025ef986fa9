/*
 * Turns export format indexes into editor codes and builds the path for each region, remembering
 * the paths it gave out.
 */
#include "app/markers/region_export.h"

#include "program/shared/file_names.h"

Integer ExportFormatCode(Integer Index)
{
    static constexpr Integer codes[] = {1, 2, 6, 11};
    return Index >= 0 && Index < 4 ? codes[Index] : 0;
}

QString
TRegionExportNames::Next(const QString &Folder, const QString &Name, const QString &Extension)
{
    // The extension is added after the replacing, so only the region's name is altered.
    const QString path
        = MakeUniqueFileName(SanitizeFileName(Name, QStringLiteral("_")) + Extension,
                             Folder,
                             [this](const QString &Path) { return FTaken.contains(Path); });
    FTaken.insert(path);
    return path;
}
