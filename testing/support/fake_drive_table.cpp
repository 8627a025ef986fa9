#include "testing/support/fake_drive_table.h"

#include <QDir>

#include <algorithm>

namespace testing_support {

TFakeDriveTable::TFakeDriveTable()
    : FInstalled(&SetDriveTable, *this)
{}

void TFakeDriveTable::AddDrive(const TDriveInfo &Drive, const TDiskSpace &Space)
{
    FDrives << Drive;
    std::stable_sort(FDrives.begin(), FDrives.end(), [](const TDriveInfo &a, const TDriveInfo &b) {
        return a.Letter < b.Letter;
    });
    if (!Drive.MountPoint.isEmpty()) {
        FSpaces[QDir::cleanPath(Drive.MountPoint)] = Space;
    }
}

void TFakeDriveTable::AddDrive(char Letter, UINT Type, const QString &MountPoint, UInt64 FreeBytes)
{
    TDriveInfo drive;
    drive.Letter = Letter;
    drive.Type = Type;
    drive.MountPoint = MountPoint;
    drive.MediaPresent = Type != DRIVE_CDROM || !MountPoint.isEmpty();
    AddDrive(drive, TDiskSpace{FreeBytes, FreeBytes, FreeBytes});
}

void TFakeDriveTable::Clear()
{
    FDrives.clear();
    FSpaces.clear();
}

bool TFakeDriveTable::DiskSpace(const QString &Path, TDiskSpace &Space) const
{
    const QString path = QDir::cleanPath(Path);
    const TDiskSpace *best = nullptr;
    qsizetype bestLength = -1;
    for (const auto &[mountPoint, space] : FSpaces) {
        const bool holds = mountPoint == QStringLiteral("/") || path == mountPoint
                           || path.startsWith(mountPoint + u'/');
        if (holds && mountPoint.size() > bestLength) {
            best = &space;
            bestLength = mountPoint.size();
        }
    }
    if (best == nullptr) {
        return false;
    }
    Space = *best;
    return true;
}

} // namespace testing_support
