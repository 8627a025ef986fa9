#pragma once

// The drive functions of the desktop platform over the installed drive table (drive_table.h).
// A root is given as a drive ("D", "D:", "D:\" or "D:/", any letter case) or as a path, which
// stands for the drive whose mount point holds it; an empty root is the current folder's.

#include "platform/win/shell/drive_table.h"

#include <QString>

/// ERROR_NOT_READY: a CD drive without a disc.
constexpr DWORD ERROR_DRIVE_NOT_READY = 21;

/// Bit n set for each drive letter 'A' + n in the table.
DWORD GetLogicalDrives();

/// The drive's DRIVE_* type; DRIVE_NO_ROOT_DIR for a letter without a drive.
UINT GetDriveType(const QString &RootPathName);

/// The free space for this user, the size and the free space of the drive holding the path;
/// any pointer may be null. False with the last error set when the drive is unknown
/// (ERROR_PATH_NOT_FOUND), has no disc (ERROR_DRIVE_NOT_READY) or cannot be measured.
BOOL GetDiskFreeSpaceEx(const QString &DirectoryName,
                        UInt64 *FreeBytesAvailable,
                        UInt64 *TotalNumberOfBytes,
                        UInt64 *TotalNumberOfFreeBytes);

/// Volume file-system flags reported by GetVolumeInformation.
constexpr DWORD FILE_CASE_SENSITIVE_SEARCH = 0x00000001;
constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x00000002;
constexpr DWORD FILE_UNICODE_ON_DISK = 0x00000004;
constexpr DWORD FILE_READ_ONLY_VOLUME = 0x00080000;

/// The label ("Audio CD" for a disc of audio tracks), serial number, longest name, flags and
/// file-system name of a drive; any pointer may be null. False (ERROR_PATH_NOT_FOUND or
/// ERROR_DRIVE_NOT_READY) for an unknown drive or a CD drive without a disc.
BOOL GetVolumeInformation(const QString &RootPathName,
                          QString *VolumeName,
                          DWORD *VolumeSerialNumber,
                          DWORD *MaximumComponentLength,
                          DWORD *FileSystemFlags,
                          QString *FileSystemName);

/// The drive a root names (see the file comment); false when there is none.
bool FindDrive(const QString &RootPathName, TDriveInfo &Drive);

/// The folder for the program's temporary files, named after Name: "<cache>/<Name>/temp" or
/// "<system temp>/<Name>-<user id>", on whichever file system has more free space (the cache
/// folder on a tie). A base folder that is a file-system root or the home folder itself is not
/// used, so nothing is ever made directly there. The folder is created private to the user
/// (and one found that is not, or is a link, is not used); empty when no candidate works.
QString TemporaryFolder(const QString &Name);
