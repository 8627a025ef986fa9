#include "platform/win/errors.h"
#include "platform/win/shell/drives.h"
#include "testing/support/env_override.h"
#include "testing/support/fake_drive_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testing_support::TEnvOverride;
using testing_support::TFakeDriveTable;

constexpr UInt64 GB = UInt64{1} << 30;

TEST(ServicesDrives, RealTableListsTheRootFileSystemWithItsFreeSpace)
{
    TSystemDriveTable table;
    const QList<TDriveInfo> drives = table.Drives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().Letter, 'C');
    EXPECT_EQ(drives.first().Type, DRIVE_FIXED);
    EXPECT_EQ(drives.first().MountPoint, QStringLiteral("/"));
    EXPECT_NE(GetLogicalDrives() & (1u << 2), 0u);
    EXPECT_EQ(GetDriveType(QStringLiteral("C:\\")), DRIVE_FIXED);
    UInt64 available = 0;
    UInt64 total = 0;
    UInt64 totalFree = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(QStringLiteral("C:\\"), &available, &total, &totalFree));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, totalFree);
    EXPECT_LE(totalFree, total);
}

TEST(ServicesDrives, MountTypesAndTheMountsThatGetNoLetter)
{
    using TMount = TSystemDriveTable::TMount;
    const struct
    {
        TMount Mount;
        bool Removable;
        UINT Type;
    } cases[] = {
        {{QStringLiteral("overlay"), QStringLiteral("/"), QStringLiteral("overlay")},
         false,
         DRIVE_FIXED},
        {{QStringLiteral("/dev/sda2"), QStringLiteral("/home"), QStringLiteral("ext4")},
         false,
         DRIVE_FIXED},
        {{QStringLiteral("/dev/sdb1"), QStringLiteral("/data"), QStringLiteral("ext4")},
         true,
         DRIVE_REMOVABLE},
        {{QStringLiteral("/dev/sdc1"), QStringLiteral("/media/me/STICK"), QStringLiteral("vfat")},
         false,
         DRIVE_REMOVABLE},
        {{QStringLiteral("/dev/sdc1"),
          QStringLiteral("/run/media/me/STICK"),
          QStringLiteral("vfat")},
         false,
         DRIVE_REMOVABLE},
        {{QStringLiteral("/dev/sr0"), QStringLiteral("/media/me/DISC"), QStringLiteral("iso9660")},
         true,
         DRIVE_CDROM},
        {{QStringLiteral("server:/export"), QStringLiteral("/mnt/nfs"), QStringLiteral("nfs4")},
         false,
         DRIVE_REMOTE},
        {{QStringLiteral("//server/share"), QStringLiteral("/mnt/share"), QStringLiteral("cifs")},
         false,
         DRIVE_REMOTE},
        {{QStringLiteral("tmpfs"), QStringLiteral("/tmp"), QStringLiteral("tmpfs")},
         false,
         DRIVE_RAMDISK},
        {{QStringLiteral("proc"), QStringLiteral("/proc"), QStringLiteral("proc")},
         false,
         DRIVE_UNKNOWN},
        {{QStringLiteral("tmpfs"), QStringLiteral("/run/user/1000"), QStringLiteral("tmpfs")},
         false,
         DRIVE_UNKNOWN},
        {{QStringLiteral("/dev/sda1"), QStringLiteral("/boot/efi"), QStringLiteral("vfat")},
         false,
         DRIVE_UNKNOWN},
        {{QStringLiteral("/dev/sda2"), QStringLiteral("/etc/hosts"), QStringLiteral("ext4")},
         false,
         DRIVE_UNKNOWN},
        {{QStringLiteral("/dev/loop3"), QStringLiteral("/opt/image"), QStringLiteral("squashfs")},
         false,
         DRIVE_UNKNOWN},
        {{QStringLiteral("cgroup2"), QStringLiteral("/sys/fs/cgroup"), QStringLiteral("cgroup2")},
         false,
         DRIVE_UNKNOWN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TSystemDriveTable::MountType(c.Mount, c.Removable), c.Type)
            << qPrintable(c.Mount.MountPoint);
    }
}

TEST(ServicesDrives, SystemTableGivesLettersToRootCdDrivesThenMounts)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char *sub : {"/dev", "/sys/block/sda/sda1", "/data", "/ram", "/over", "/my disc"}) {
        QDir().mkpath(root + QLatin1String(sub));
    }
    auto write = [&](const QString &path, const QByteArray &text) {
        QFile file(root + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("/sys/block/sda/removable"), "0\n");
    write(QStringLiteral("/cdrom-info"),
          "CD-ROM information, Id: cdrom.c 3.20\n\ndrive name:\t\tsr1\tsr0\n");
    const QByteArray r = QFile::encodeName(root);
    write(QStringLiteral("/mounts"),
          "overlay / overlay rw,relatime 0 0\n"
          "proc /proc proc rw 0 0\n"
              + r + "/dev/sda1 " + r + "/data ext4 rw 0 0\n" + "tmpfs " + r + "/ram tmpfs rw 0 0\n"
              + "garbage line\n" + r + "/dev/sda1 " + r + "/over ext4 rw 0 0\n" + "tmpfs " + r
              + "/over tmpfs ro 0 0\n" // hides the earlier mount there
              + r + "/dev/sr0 " + r + "/my\\040disc iso9660 ro 0 0\n" + r + "/dev/sda1 " + r
              + "/missing ext4 rw 0 0\n");
    TSystemDriveTable table(root + QStringLiteral("/mounts"),
                            root + QStringLiteral("/cdrom-info"),
                            root + QStringLiteral("/sys/block"),
                            root + QStringLiteral("/dev"));
    const QList<TDriveInfo> drives = table.Drives();
    ASSERT_EQ(drives.size(), 6);
    const struct
    {
        char Letter;
        UINT Type;
        QString MountPoint;
    } expected[] = {
        {'C', DRIVE_FIXED, QStringLiteral("/")},
        {'D', DRIVE_CDROM, root + QStringLiteral("/my disc")}, // sr0, mounted
        {'E', DRIVE_CDROM, QString()},                         // sr1, nothing mounted
        {'F', DRIVE_FIXED, root + QStringLiteral("/data")},
        {'G', DRIVE_RAMDISK, root + QStringLiteral("/ram")},
        {'H', DRIVE_RAMDISK, root + QStringLiteral("/over")},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(drives[i].Letter, expected[i].Letter);
        EXPECT_EQ(drives[i].Type, expected[i].Type) << i;
        EXPECT_EQ(drives[i].MountPoint, expected[i].MountPoint) << i;
    }
    EXPECT_TRUE(drives[1].MediaPresent);
    EXPECT_TRUE(drives[1].ReadOnly);
    EXPECT_FALSE(drives[2].MediaPresent); // no such device to ask
    EXPECT_TRUE(drives[5].ReadOnly);
}

class ServicesDriveFunctionsTest : public ::testing::Test
{
protected:
    ServicesDriveFunctionsTest()
    {
        Table.AddDrive('C', DRIVE_FIXED, QStringLiteral("/"), 20 * GB);
        TDriveInfo audio;
        audio.Letter = 'D';
        audio.Type = DRIVE_CDROM;
        audio.Label = QStringLiteral("Audio CD");
        audio.FileSystem = QStringLiteral("CDFS");
        audio.ReadOnly = true;
        Table.AddDrive(audio);
        Table.AddDrive('E', DRIVE_CDROM, QString(), 0); // empty drive
        Table.AddDrive('F', DRIVE_FIXED, QStringLiteral("/data"), 50 * GB);
        Table.AddDrive('G', DRIVE_REMOTE, QStringLiteral("/mnt/share"), 5 * GB);
    }

    TFakeDriveTable Table;
};

TEST_F(ServicesDriveFunctionsTest, LettersTypesAndRootForms)
{
    EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6));
    EXPECT_EQ(GetDriveType(QStringLiteral("d:")), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType(QStringLiteral("F:\\")), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(QStringLiteral("G:/")), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType(QStringLiteral("Q:\\")), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveType(QStringLiteral("/data/music/take.wav")), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(QStringLiteral("/mnt/share")), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType(QStringLiteral("/mnt/shared")), DRIVE_FIXED); // on the root
    EXPECT_EQ(GetDriveType(QStringLiteral("C:x")), DRIVE_FIXED);         // a relative path
}

TEST_F(ServicesDriveFunctionsTest, FreeSpaceAndVolumeOfDrivesAndPaths)
{
    UInt64 available = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(QStringLiteral("F:"), &available, nullptr, nullptr));
    EXPECT_EQ(available, 50 * GB);
    ASSERT_TRUE(
        GetDiskFreeSpaceEx(QStringLiteral("/data/deep/folder"), &available, nullptr, nullptr));
    EXPECT_EQ(available, 50 * GB);

    SetLastError(0);
    EXPECT_FALSE(GetDiskFreeSpaceEx(QStringLiteral("E:\\"), &available, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DRIVE_NOT_READY);
    EXPECT_FALSE(GetDiskFreeSpaceEx(QStringLiteral("Z:\\"), &available, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // A disc of audio tracks is there but has no room.
    available = 1;
    ASSERT_TRUE(GetDiskFreeSpaceEx(QStringLiteral("D:"), &available, nullptr, nullptr));
    EXPECT_EQ(available, 0u);

    QString label;
    QString fileSystem;
    DWORD flags = 0;
    ASSERT_TRUE(GetVolumeInformation(
        QStringLiteral("D:\\"), &label, nullptr, nullptr, &flags, &fileSystem));
    EXPECT_EQ(label, QStringLiteral("Audio CD"));
    EXPECT_EQ(fileSystem, QStringLiteral("CDFS"));
    EXPECT_NE(flags & FILE_READ_ONLY_VOLUME, 0u);
    EXPECT_FALSE(
        GetVolumeInformation(QStringLiteral("E:\\"), &label, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DRIVE_NOT_READY);
}

class ServicesTemporaryFolderTest : public ::testing::Test
{
protected:
    ServicesTemporaryFolderTest()
        : Cache(Dir.path() + QStringLiteral("/cache"))
        , SystemTemp(Dir.path() + QStringLiteral("/systmp"))
        , CacheVar("XDG_CACHE_HOME", QFile::encodeName(Cache))
        , TempVar("TMPDIR", QFile::encodeName(SystemTemp))
    {
        QDir().mkpath(SystemTemp);
    }

    void Drives(UInt64 rootFree, UInt64 cacheFree, UInt64 tempFree)
    {
        Table.Clear();
        Table.AddDrive('C', DRIVE_FIXED, QStringLiteral("/"), rootFree);
        Table.AddDrive('F', DRIVE_FIXED, Cache, cacheFree);
        Table.AddDrive('G', DRIVE_FIXED, SystemTemp, tempFree);
    }

    QString InCache() const { return Cache + QStringLiteral("/quillon/temp"); }
    QString InTemp() const
    {
        return SystemTemp + QStringLiteral("/quillon-") + QString::number(::getuid());
    }

    QTemporaryDir Dir;
    QString Cache;
    QString SystemTemp;
    TEnvOverride CacheVar;
    TEnvOverride TempVar;
    TFakeDriveTable Table;
};

TEST_F(ServicesTemporaryFolderTest, TheFileSystemWithMoreRoomWinsAndTheCacheOnATie)
{
    Drives(100 * GB, 5 * GB, 9 * GB);
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InTemp());
    EXPECT_EQ(QFileInfo(InTemp()).permissions() & 0x0077, 0); // nobody else may look in

    Drives(100 * GB, 9 * GB, 5 * GB);
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InCache());
    EXPECT_TRUE(QFileInfo(InCache()).isDir());

    Drives(100 * GB, 7 * GB, 7 * GB);
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InCache());
}

TEST_F(ServicesTemporaryFolderTest, NeverAtAFileSystemRootOrDirectlyInTheHomeFolder)
{
    // The root has by far the most room, but no folder is made there.
    TEnvOverride rootTemp("TMPDIR", "/");
    Drives(900 * GB, 1 * GB, 1 * GB);
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InCache());

    TEnvOverride homeCache("XDG_CACHE_HOME", QFile::encodeName(QDir::homePath()));
    TEnvOverride realTemp("TMPDIR", QFile::encodeName(SystemTemp));
    Drives(900 * GB, 9 * GB, 1 * GB);
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InTemp());
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/quillon")));
}

TEST_F(ServicesTemporaryFolderTest, AFolderThatIsALinkIsNotUsed)
{
    Drives(1 * GB, 1 * GB, 9 * GB);
    QDir().mkpath(Dir.path() + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(QFile::link(Dir.path() + QStringLiteral("/elsewhere"), InTemp()));
    EXPECT_EQ(TemporaryFolder(QStringLiteral("quillon")), InCache());
}

} // namespace
