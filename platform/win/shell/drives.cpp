#include "platform/win/shell/drives.h"

#include "platform/win/errors.h"
#include "platform/win/shell/shell_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "D", "D:", "D:\" or "D:/" -> 'D'; 0 for anything else.
char LetterOf(const QString &Root)
{
    if (Root.isEmpty() || Root.size() > 3) {
        return 0;
    }
    const QChar c = Root.at(0).toUpper();
    if (c < u'A' || c > u'Z') {
        return 0;
    }
    if (Root.size() >= 2 && Root.at(1) != u':') {
        return 0;
    }
    if (Root.size() == 3 && Root.at(2) != u'\\' && Root.at(2) != u'/') {
        return 0;
    }
    return static_cast<char>(c.unicode());
}

bool Holds(const QString &MountPoint, const QString &Path)
{
    if (MountPoint.isEmpty()) {
        return false;
    }
    return MountPoint == QStringLiteral("/") || Path == MountPoint
           || Path.startsWith(MountPoint + u'/');
}

// Creates the folder for this user alone, or checks that an existing one is a real folder
// that belongs to this user and that no one else may enter.
bool EnsurePrivateFolder(const QString &Folder)
{
    if (!QDir().mkpath(QFileInfo(Folder).absolutePath())) {
        return false;
    }
    const QByteArray path = QFile::encodeName(Folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st
    {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return false;
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        return false;
    }
    return true;
}

bool UsableBase(const QString &Base)
{
    const QString clean = QDir::cleanPath(Base);
    return QDir::isAbsolutePath(clean) && clean != QStringLiteral("/")
           && clean != QDir::cleanPath(QDir::homePath());
}

} // namespace

bool FindDrive(const QString &RootPathName, TDriveInfo &Drive)
{
    const QList<TDriveInfo> drives = DriveTable().Drives();
    if (const char letter = LetterOf(RootPathName); letter != 0) {
        for (const TDriveInfo &drive : drives) {
            if (drive.Letter == letter) {
                Drive = drive;
                return true;
            }
        }
        return false;
    }
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(RootPathName));
    const TDriveInfo *best = nullptr;
    for (const TDriveInfo &drive : drives) {
        if (Holds(drive.MountPoint, path)
            && (best == nullptr || drive.MountPoint.size() > best->MountPoint.size())) {
            best = &drive;
        }
    }
    if (best == nullptr) {
        return false;
    }
    Drive = *best;
    return true;
}

namespace {

// The drive of a root that holds a disc; otherwise false with the last error set.
bool FindReadyDrive(const QString &RootPathName, TDriveInfo &Drive)
{
    if (!FindDrive(RootPathName, Drive)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (!Drive.MediaPresent) {
        SetLastError(ERROR_DRIVE_NOT_READY);
        return false;
    }
    return true;
}

} // namespace

DWORD GetLogicalDrives()
{
    DWORD mask = 0;
    for (const TDriveInfo &drive : DriveTable().Drives()) {
        if (drive.Letter >= 'A' && drive.Letter <= 'Z') {
            mask |= DWORD{1} << (drive.Letter - 'A');
        }
    }
    return mask;
}

UINT GetDriveType(const QString &RootPathName)
{
    TDriveInfo drive;
    return FindDrive(RootPathName, drive) ? drive.Type : DRIVE_NO_ROOT_DIR;
}

BOOL GetDiskFreeSpaceEx(const QString &DirectoryName,
                        UInt64 *FreeBytesAvailable,
                        UInt64 *TotalNumberOfBytes,
                        UInt64 *TotalNumberOfFreeBytes)
{
    TDriveInfo drive;
    if (!FindReadyDrive(DirectoryName, drive)) {
        return 0;
    }
    // A path is measured where it is, a drive at its mount point.
    const QString where = LetterOf(DirectoryName) != 0 ? drive.MountPoint : DirectoryName;
    TDiskSpace space;
    // A disc of audio tracks has no file system to measure: it has no room to give.
    if (!drive.MountPoint.isEmpty() && !DriveTable().DiskSpace(where, space)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    if (FreeBytesAvailable != nullptr) {
        *FreeBytesAvailable = space.FreeBytesAvailable;
    }
    if (TotalNumberOfBytes != nullptr) {
        *TotalNumberOfBytes = space.TotalBytes;
    }
    if (TotalNumberOfFreeBytes != nullptr) {
        *TotalNumberOfFreeBytes = space.TotalFreeBytes;
    }
    return 1;
}

BOOL GetVolumeInformation(const QString &RootPathName,
                          QString *VolumeName,
                          DWORD *VolumeSerialNumber,
                          DWORD *MaximumComponentLength,
                          DWORD *FileSystemFlags,
                          QString *FileSystemName)
{
    TDriveInfo drive;
    if (!FindReadyDrive(RootPathName, drive)) {
        return 0;
    }
    if (VolumeName != nullptr) {
        *VolumeName = drive.Label;
    }
    if (VolumeSerialNumber != nullptr) {
        *VolumeSerialNumber = drive.SerialNumber;
    }
    if (MaximumComponentLength != nullptr) {
        *MaximumComponentLength = 255;
    }
    if (FileSystemFlags != nullptr) {
        DWORD flags = FILE_CASE_SENSITIVE_SEARCH | FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
        if (drive.ReadOnly) {
            flags |= FILE_READ_ONLY_VOLUME;
        }
        *FileSystemFlags = flags;
    }
    if (FileSystemName != nullptr) {
        *FileSystemName = drive.FileSystem;
    }
    return 1;
}

QString TemporaryFolder(const QString &Name)
{
    struct TCandidate
    {
        QString Base;
        QString Folder;
        UInt64 Free = 0;
    };
    const QString user = QString::number(::getuid());
    QList<TCandidate> candidates;
    const QString cache = ShellFolderPath(TShellFolder::Cache);
    if (UsableBase(cache)) {
        candidates << TCandidate{cache, cache + u'/' + Name + QStringLiteral("/temp")};
    }
    const QString temp = ShellFolderPath(TShellFolder::Temp);
    if (UsableBase(temp)) {
        candidates << TCandidate{temp, temp + u'/' + Name + u'-' + user};
    }
    for (TCandidate &candidate : candidates) {
        TDiskSpace space;
        if (DriveTable().DiskSpace(candidate.Base, space)) {
            candidate.Free = space.FreeBytesAvailable;
        }
    }
    std::stable_sort(candidates.begin(),
                     candidates.end(),
                     [](const TCandidate &a, const TCandidate &b) { return a.Free > b.Free; });
    for (const TCandidate &candidate : candidates) {
        if (EnsurePrivateFolder(candidate.Folder)) {
            return candidate.Folder;
        }
    }
    return QString();
}
