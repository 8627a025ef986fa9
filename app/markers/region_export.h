#pragma once

// Where exported regions go: one file per region in the export folder, named after the region
// with the characters a file name may not hold replaced by "_". Within one export, a name that
// comes out the same as an earlier region's gets the first free "name(i)" instead, so no region
// of the export overwrites another; a file left there by anything else is replaced as before.

#include "platform/win/types.h"

#include <QSet>
#include <QString>

/// The editor's format code for export format Index (0 WAV 1, 1 MP3 2, 2 OGG 6, 3 WMA 11), or 0
/// for an index that names no format.
Integer ExportFormatCode(Integer Index);

class TRegionExportNames
{
public:
    /// The path for the region Name in Folder with Extension; the path is taken from then on.
    QString Next(const QString &Folder, const QString &Name, const QString &Extension);

private:
    QSet<QString> FTaken;
};
