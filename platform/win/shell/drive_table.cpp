#include "platform/win/shell/drive_table.h"

#include "platform/win/replaceable_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The kernel's files are small; a larger one is not what we expect to read.
constexpr qint64 kMaxKernelFileSize = 1024 * 1024;
constexpr int kMaxDeviceNameLength = 32;

QByteArray ReadSmallFile(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.read(kMaxKernelFileSize);
}

// Mount files write blanks, tabs, newlines and backslashes in paths as "\ooo".
QString DecodeMountField(const QByteArray &Field)
{
    QByteArray out;
    out.reserve(Field.size());
    for (qsizetype i = 0; i < Field.size(); ++i) {
        if (Field[i] == '\\' && i + 3 < Field.size()) {
            const QByteArray digits = Field.mid(i + 1, 3);
            bool ok = false;
            const int value = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3 && value < 256) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(Field[i]);
    }
    return QString::fromUtf8(out);
}

bool HasPathPrefix(const QString &Path, const QString &Prefix)
{
    return Path == Prefix || Path.startsWith(Prefix + u'/');
}

bool IsPlainDeviceName(const QString &Name)
{
    if (Name.isEmpty() || Name.size() > kMaxDeviceNameLength) {
        return false;
    }
    return std::all_of(Name.begin(), Name.end(), [](QChar c) {
        return c.unicode() < 0x80 && c.isLetterOrNumber();
    });
}

// sr2 before sr10: the letters first, then the number that ends the name.
bool DeviceNameLess(const QString &A, const QString &B)
{
    auto split = [](const QString &name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit()) {
            --digits;
        }
        return std::pair{name.left(digits), name.mid(digits)};
    };
    const auto [prefixA, numberA] = split(A);
    const auto [prefixB, numberB] = split(B);
    if (prefixA != prefixB) {
        return prefixA < prefixB;
    }
    if (numberA.size() != numberB.size()) {
        return numberA.size() < numberB.size();
    }
    return numberA < numberB;
}

// "\x20" and friends in the names of /dev/disk/by-label.
QString DecodeLabel(const QString &Name)
{
    QByteArray out;
    const QByteArray bytes = Name.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 3 < bytes.size() && bytes[i + 1] == 'x') {
            bool ok = false;
            const int value = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(bytes[i]);
    }
    return QString::fromUtf8(out);
}

// The device file a name stands for (links resolved), or the name itself.
QString CanonicalDevice(const QString &Device)
{
    const QString canonical = QFileInfo(Device).canonicalFilePath();
    return canonical.isEmpty() ? Device : canonical;
}

struct TCdStatus
{
    bool MediaPresent = false;
    bool Audio = false;
};

// Asks the drive whether a disc is in it and whether it holds audio tracks. Opening without
// blocking does not wait for the disc to spin up; a drive we may not open counts as empty.
TCdStatus ProbeCd(const QString &DevicePath)
{
    TCdStatus status;
    const int fd = ::open(QFile::encodeName(DevicePath).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return status;
    }
    if (::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_DISC_OK) {
        status.MediaPresent = true;
        const int disc = ::ioctl(fd, CDROM_DISC_STATUS, 0);
        status.Audio = disc == CDS_AUDIO || disc == CDS_MIXED;
    }
    ::close(fd);
    return status;
}

const char *const kRemoteTypes[] = {"nfs",
                                    "nfs4",
                                    "cifs",
                                    "smb3",
                                    "smbfs",
                                    "9p",
                                    "afs",
                                    "ceph",
                                    "glusterfs",
                                    "fuse.sshfs",
                                    "fuse.rclone",
                                    "davfs",
                                    "fuse.davfs2",
                                    "fuse.glusterfs",
                                    "fuse.s3fs"};
const char *const kPseudoTypes[]
    = {"proc",        "sysfs",          "devtmpfs",   "devpts",    "cgroup",
       "cgroup2",     "securityfs",     "pstore",     "debugfs",   "tracefs",
       "configfs",    "fusectl",        "mqueue",     "hugetlbfs", "bpf",
       "binfmt_misc", "autofs",         "rpc_pipefs", "nsfs",      "efivarfs",
       "squashfs",    "overlay",        "selinuxfs",  "nfsd",      "fuse.lxcfs",
       "fuse.portal", "fuse.gvfsd-fuse"};
// Mount points of the system itself, never shown as drives.
const char *const kSystemPrefixes[] = {"/proc",
                                       "/sys",
                                       "/dev",
                                       "/run",
                                       "/boot",
                                       "/snap",
                                       "/etc",
                                       "/var/lib/docker",
                                       "/var/lib/containers"};

template<std::size_t N>
bool IsOneOf(const QString &Value, const char *const (&List)[N])
{
    return std::any_of(std::begin(List), std::end(List), [&](const char *item) {
        return Value == QLatin1String(item);
    });
}

} // namespace

TSystemDriveTable::TSystemDriveTable(QString MountsPath,
                                     QString CdromInfoPath,
                                     QString SysBlockPath,
                                     QString DevPath)
    : FMountsPath(std::move(MountsPath))
    , FCdromInfoPath(std::move(CdromInfoPath))
    , FSysBlockPath(std::move(SysBlockPath))
    , FDevPath(std::move(DevPath))
{}

QList<TSystemDriveTable::TMount> TSystemDriveTable::ParseMounts(const QByteArray &Text)
{
    QList<TMount> mounts;
    for (const QByteArray &line : Text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4) {
            continue;
        }
        TMount mount;
        mount.Device = DecodeMountField(fields[0]);
        mount.MountPoint = DecodeMountField(fields[1]);
        mount.FileSystem = QString::fromLatin1(fields[2]);
        if (!mount.MountPoint.startsWith(u'/')) {
            continue;
        }
        mount.MountPoint = QDir::cleanPath(mount.MountPoint);
        mount.ReadOnly = fields[3].split(',').contains("ro");
        mounts << mount;
    }
    return mounts;
}

UINT TSystemDriveTable::MountType(const TMount &Mount, bool RemovableDevice)
{
    const QString &point = Mount.MountPoint;
    const QString &type = Mount.FileSystem;
    if (point == QStringLiteral("/")) {
        return DRIVE_FIXED;
    }
    const bool userMedia = HasPathPrefix(point, QStringLiteral("/media"))
                           || HasPathPrefix(point, QStringLiteral("/run/media"));
    if (!userMedia) {
        for (const char *prefix : kSystemPrefixes) {
            if (HasPathPrefix(point, QLatin1String(prefix))) {
                return DRIVE_UNKNOWN;
            }
        }
    }
    if (IsOneOf(type, kPseudoTypes)) {
        return DRIVE_UNKNOWN;
    }
    if (type == QStringLiteral("iso9660") || type == QStringLiteral("udf")) {
        return DRIVE_CDROM;
    }
    if (type == QStringLiteral("tmpfs") || type == QStringLiteral("ramfs")) {
        return DRIVE_RAMDISK;
    }
    if (IsOneOf(type, kRemoteTypes) || Mount.Device.startsWith(QStringLiteral("//"))) {
        return DRIVE_REMOTE;
    }
    if (RemovableDevice || userMedia) {
        return DRIVE_REMOVABLE;
    }
    return DRIVE_FIXED;
}

bool TSystemDriveTable::IsRemovable(const QString &Device) const
{
    if (!Device.startsWith(FDevPath + u'/')) {
        return false;
    }
    QString name = QFileInfo(QFileInfo(Device).canonicalFilePath()).fileName();
    if (name.isEmpty()) {
        name = QFileInfo(Device).fileName();
    }
    // A partition's flag is its disk's: sdb1 -> sdb, nvme0n1p2 -> nvme0n1, mmcblk0p1 -> mmcblk0.
    for (int attempt = 0; attempt < 2 && IsPlainDeviceName(name); ++attempt) {
        const QByteArray flag
            = ReadSmallFile(FSysBlockPath + u'/' + name + QStringLiteral("/removable"));
        if (!flag.isEmpty()) {
            return flag.trimmed() == "1";
        }
        qsizetype end = name.size();
        while (end > 0 && name.at(end - 1).isDigit()) {
            --end;
        }
        if (end > 1 && name.at(end - 1) == u'p' && name.at(end - 2).isDigit()) {
            --end;
        }
        name = name.left(end);
    }
    return false;
}

QString TSystemDriveTable::LabelOf(const QString &Device) const
{
    const QString target = QFileInfo(Device).canonicalFilePath();
    if (target.isEmpty()) {
        return QString();
    }
    const QDir labels(FDevPath + QStringLiteral("/disk/by-label"));
    for (const QFileInfo &entry :
         labels.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.canonicalFilePath() == target) {
            return DecodeLabel(entry.fileName());
        }
    }
    return QString();
}

QList<TDriveInfo> TSystemDriveTable::Drives() const
{
    // The last mount on a point hides the earlier ones.
    QList<TMount> mounts;
    for (const TMount &mount : ParseMounts(ReadSmallFile(FMountsPath))) {
        const auto same = std::find_if(mounts.begin(), mounts.end(), [&](const TMount &m) {
            return m.MountPoint == mount.MountPoint;
        });
        if (same != mounts.end()) {
            *same = mount;
        } else {
            mounts << mount;
        }
    }

    auto info = [this](const TMount &mount, UINT type) {
        TDriveInfo drive;
        drive.Type = type;
        drive.MountPoint = mount.MountPoint;
        drive.Device = mount.Device;
        drive.FileSystem = mount.FileSystem;
        drive.ReadOnly = mount.ReadOnly;
        drive.Label = mount.Device.startsWith(u'/') ? LabelOf(mount.Device) : QString();
        struct statvfs fs
        {};
        if (::statvfs(QFile::encodeName(mount.MountPoint).constData(), &fs) == 0) {
            drive.SerialNumber = static_cast<DWORD>(fs.f_fsid);
        }
        return drive;
    };

    QList<TDriveInfo> drives;
    char letter = 'C';
    TDriveInfo root;
    root.Type = DRIVE_FIXED;
    root.MountPoint = QStringLiteral("/");
    for (const TMount &mount : mounts) {
        if (mount.MountPoint == QStringLiteral("/")) {
            root = info(mount, DRIVE_FIXED);
        }
    }
    root.Letter = letter++;
    drives << root;

    QStringList cdDevices;
    for (const QString &name : CdDeviceNames(FCdromInfoPath, FSysBlockPath)) {
        if (letter > 'Z') {
            break;
        }
        const QString device = FDevPath + u'/' + name;
        cdDevices << CanonicalDevice(device);
        TDriveInfo drive;
        drive.Letter = letter++;
        drive.Type = DRIVE_CDROM;
        drive.Device = device;
        drive.ReadOnly = true;
        const TCdStatus status = ProbeCd(device);
        drive.MediaPresent = status.MediaPresent;
        if (status.Audio) {
            drive.Label = QStringLiteral("Audio CD");
            drive.FileSystem = QStringLiteral("CDFS");
        }
        for (const TMount &mount : mounts) {
            if (CanonicalDevice(mount.Device) == cdDevices.last()) {
                const char kept = drive.Letter;
                drive = info(mount, DRIVE_CDROM);
                drive.Letter = kept;
                drive.MediaPresent = true;
            }
        }
        drives << drive;
    }

    for (const TMount &mount : mounts) {
        if (letter > 'Z') {
            break;
        }
        if (mount.MountPoint == QStringLiteral("/")
            || cdDevices.contains(CanonicalDevice(mount.Device))) {
            continue;
        }
        const UINT type = MountType(mount, IsRemovable(mount.Device));
        if (type == DRIVE_UNKNOWN || !QFileInfo(mount.MountPoint).isDir()) {
            continue;
        }
        TDriveInfo drive = info(mount, type);
        drive.Letter = letter++;
        drives << drive;
    }
    return drives;
}

bool TSystemDriveTable::DiskSpace(const QString &Path, TDiskSpace &Space) const
{
    return StatDiskSpace(Path, Space);
}

QStringList CdDeviceNames(const QString &CdromInfoPath, const QString &SysBlockPath)
{
    QStringList names;
    const QList<QByteArray> lines = ReadSmallFile(CdromInfoPath).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("drive name:")) {
            continue;
        }
        for (const QByteArray &field : line.mid(11).simplified().split(' ')) {
            const QString name = QString::fromLatin1(field);
            if (IsPlainDeviceName(name) && !names.contains(name)) {
                names << name;
            }
        }
    }
    if (names.isEmpty()) {
        const QStringList entries
            = QDir(SysBlockPath)
                  .entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System);
        for (const QString &name : entries) {
            if (IsPlainDeviceName(name)) {
                names << name;
            }
        }
    }
    std::sort(names.begin(), names.end(), DeviceNameLess);
    return names;
}

bool StatDiskSpace(const QString &Path, TDiskSpace &Space)
{
    if (Path.isEmpty()) {
        return false;
    }
    QString probe = QDir::cleanPath(QDir::current().absoluteFilePath(Path));
    while (!QFileInfo::exists(probe) && probe != QStringLiteral("/")) {
        probe = QFileInfo(probe).absolutePath();
    }
    struct statvfs fs
    {};
    if (::statvfs(QFile::encodeName(probe).constData(), &fs) != 0) {
        return false;
    }
    const UInt64 unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    Space.FreeBytesAvailable = static_cast<UInt64>(fs.f_bavail) * unit;
    Space.TotalBytes = static_cast<UInt64>(fs.f_blocks) * unit;
    Space.TotalFreeBytes = static_cast<UInt64>(fs.f_bfree) * unit;
    return true;
}

namespace {
TSystemDriveTable g_systemTable;
constinit TReplaceableService<IDriveTable> g_table(g_systemTable);
} // namespace

IDriveTable &DriveTable()
{
    return g_table.Get();
}

IDriveTable *SetDriveTable(IDriveTable *Table)
{
    return g_table.Set(Table);
}
