#pragma once

// The virtual drive table: the machine's file systems and CD drives as the drive letters the
// program lists and inspects. C: is the root file system; the CD drives follow from D: in
// device order (sr0, sr1, ...), whether or not a disc is in them; the other mounted file
// systems follow in mount order, up to Z:. Kernel and system mounts (/proc, /sys, /dev, /run
// except /run/media, /boot, snap images) get no letter.
//
// The program asks through IDriveTable so that tests install a table of their own.

#include "platform/win/types.h"

#include <QList>
#include <QString>
#include <QStringList>

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

struct TDriveInfo
{
    char Letter = 0;
    UINT Type = DRIVE_UNKNOWN;
    /// Where the drive's files are; empty for a CD drive whose disc is not mounted.
    QString MountPoint;
    QString Device;
    /// The file system's type ("ext4", "iso9660"; "CDFS" for an audio disc).
    QString FileSystem;
    QString Label;
    DWORD SerialNumber = 0;
    bool ReadOnly = false;
    /// False for a CD drive without a disc.
    bool MediaPresent = true;
    friend bool operator==(const TDriveInfo &, const TDriveInfo &) = default;
};

struct TDiskSpace
{
    UInt64 FreeBytesAvailable = 0; // to this user
    UInt64 TotalBytes = 0;
    UInt64 TotalFreeBytes = 0;
    friend bool operator==(const TDiskSpace &, const TDiskSpace &) = default;
};

class IDriveTable
{
public:
    virtual ~IDriveTable() = default;
    /// The drives in letter order.
    virtual QList<TDriveInfo> Drives() const = 0;
    /// The space of the file system that holds Path (which need not exist yet: its nearest
    /// existing folder is measured); false when it cannot be measured.
    virtual bool DiskSpace(const QString &Path, TDiskSpace &Space) const = 0;
};

/// The table of this machine, read from the kernel's files each time it is asked. The paths
/// are parameters so that tests can give it prepared files.
class TSystemDriveTable : public IDriveTable
{
public:
    explicit TSystemDriveTable(QString MountsPath = QStringLiteral("/proc/self/mounts"),
                               QString CdromInfoPath = QStringLiteral("/proc/sys/dev/cdrom/info"),
                               QString SysBlockPath = QStringLiteral("/sys/block"),
                               QString DevPath = QStringLiteral("/dev"));

    QList<TDriveInfo> Drives() const override;
    bool DiskSpace(const QString &Path, TDiskSpace &Space) const override;

    struct TMount
    {
        QString Device;
        QString MountPoint;
        QString FileSystem;
        bool ReadOnly = false;
    };
    /// The lines of a mounts file (octal escapes decoded); malformed lines are skipped.
    static QList<TMount> ParseMounts(const QByteArray &Text);
    /// The type a mount would get, or DRIVE_UNKNOWN when it gets no letter.
    static UINT MountType(const TMount &Mount, bool RemovableDevice);

private:
    bool IsRemovable(const QString &Device) const;
    QString LabelOf(const QString &Device) const;

    QString FMountsPath;
    QString FCdromInfoPath;
    QString FSysBlockPath;
    QString FDevPath;
};

/// The names of the machine's CD devices ("sr0", ...) in drive-letter order: from the kernel's
/// CD-ROM information file, or the sr devices of the block-device folder when it names none.
QStringList CdDeviceNames(const QString &CdromInfoPath = QStringLiteral("/proc/sys/dev/cdrom/info"),
                          const QString &SysBlockPath = QStringLiteral("/sys/block"));

/// The installed table.
IDriveTable &DriveTable();
/// Installs a table (not owned) and returns the previous one; null reinstalls the system's.
IDriveTable *SetDriveTable(IDriveTable *Table);

/// Measures a path with statvfs (its nearest existing folder when it does not exist).
bool StatDiskSpace(const QString &Path, TDiskSpace &Space);
