#pragma once

// A drive table for tests: the drives and the free space of each are what the test says. A path
// is measured on the drive whose mount point holds it (the longest such mount point). Installed
// for its lifetime.

#include "platform/win/replaceable_service.h"
#include "platform/win/shell/drive_table.h"

#include <map>

namespace testing_support {

class TFakeDriveTable final : public IDriveTable
{
public:
    TFakeDriveTable();
    TFakeDriveTable(const TFakeDriveTable &) = delete;
    TFakeDriveTable &operator=(const TFakeDriveTable &) = delete;

    /// Adds a drive with the space its mount point reports; drives are kept in letter order.
    void AddDrive(const TDriveInfo &Drive, const TDiskSpace &Space = {});
    /// A drive of a type at a mount point with that many free bytes (also its size).
    void AddDrive(char Letter, UINT Type, const QString &MountPoint, UInt64 FreeBytes);
    void Clear();

    QList<TDriveInfo> Drives() const override { return FDrives; }
    bool DiskSpace(const QString &Path, TDiskSpace &Space) const override;

private:
    QList<TDriveInfo> FDrives;
    std::map<QString, TDiskSpace> FSpaces; // by mount point
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IDriveTable> FInstalled;
};

} // namespace testing_support
