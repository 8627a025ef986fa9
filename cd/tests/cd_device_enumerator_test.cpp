/*
 * Checks how Linux CD drives are found and given letters, how errno values become platform error
 * numbers, and how drive access behaves on top of them. The enumerator tests describe the drives
 * through an information file and a block directory in a temporary folder, so results do not
 * depend on the machine's own drives. The last test joins the real device I/O to a fake enumerator
 * that passes off a plain file as drive D.
 */
#include "cd/drive/cd_device_enumerator.h"

#include "cd/drive/cd_drive_access.h"
#include "cd/drive/linux_cd_device.h"
#include "cd/fakes/fake_cd_drive.h"
#include "cd/tests/test_files.h"
#include "platform/win/shell/drive_table.h"
#include "testing/support/recording_message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The folder starts empty, so neither the information file nor the block directory exists until a
// test creates it. It is removed with the fixture.
class LinuxCdDeviceEnumeratorTest : public ::testing::Test
{
protected:
    QString InfoPath() const { return Folder.filePath(QStringLiteral("info")); }
    QString BlockPath() const { return Folder.filePath(QStringLiteral("block")); }

    QTemporaryDir Folder;
};

// The file lists the drives in reverse, yet sr0 gets the first letter, so letters depend on the
// device names and not on the order in the file.
TEST_F(LinuxCdDeviceEnumeratorTest, LettersFollowTheFixedDrivesInDeviceOrder)
{
    WriteTestFile(InfoPath(),
                  "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                  "drive name:\t\tsr10\tsr1\tsr0\n"
                  "drive speed:\t\t24\t24\t24\n");
    TLinuxCdDeviceEnumerator enumerator('D', InfoPath(), BlockPath(), QStringLiteral("/dev"));
    const QList<TCdDevice> expected = {{'D', QStringLiteral("/dev/sr0")},
                                       {'E', QStringLiteral("/dev/sr1")},
                                       {'F', QStringLiteral("/dev/sr10")}};
    EXPECT_EQ(enumerator.CdDevices(), expected);
    EXPECT_EQ(enumerator.DevicePathOf('E'), QStringLiteral("/dev/sr1"));
    // A letter beyond the last drive, or no letter at all, gives an empty path.
    EXPECT_TRUE(enumerator.DevicePathOf('G').isEmpty());
    EXPECT_TRUE(enumerator.DevicePathOf(0).isEmpty());
}

// Starting at Y leaves two letters. The name that contains a path and the repeated sr0 use up
// none, so sr1 gets Z and sr2 is left out.
TEST_F(LinuxCdDeviceEnumeratorTest, LettersStopAtZAndOddNamesAreSkipped)
{
    WriteTestFile(InfoPath(), "drive name:\tsr0\t../../etc/passwd\tsr1\tsr2\tsr0\n");
    TLinuxCdDeviceEnumerator enumerator('Y', InfoPath(), BlockPath(), QStringLiteral("/dev"));
    const QList<TCdDevice> expected
        = {{'Y', QStringLiteral("/dev/sr0")}, {'Z', QStringLiteral("/dev/sr1")}};
    EXPECT_EQ(enumerator.CdDevices(), expected);
}

// With no information file the block directory is used instead: sda is passed over, and sr0 comes
// before sr2 although it was created second.
TEST_F(LinuxCdDeviceEnumeratorTest, FallsBackToTheBlockDevices)
{
    QDir(Folder.path()).mkpath(QStringLiteral("block/sr2"));
    QDir(Folder.path()).mkpath(QStringLiteral("block/sr0"));
    QDir(Folder.path()).mkpath(QStringLiteral("block/sda"));
    TLinuxCdDeviceEnumerator enumerator('D', InfoPath(), BlockPath(), QStringLiteral("/dev"));
    const QList<TCdDevice> expected
        = {{'D', QStringLiteral("/dev/sr0")}, {'E', QStringLiteral("/dev/sr2")}};
    EXPECT_EQ(enumerator.CdDevices(), expected);
    // An information file that names no drive counts as missing, as it does for the drive
    // table, so both give the same letters.
    WriteTestFile(InfoPath(), "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\ndrive name:\n");
    EXPECT_EQ(enumerator.CdDevices(), expected);
    EXPECT_EQ(CdDeviceNames(InfoPath(), BlockPath()),
              QStringList({QStringLiteral("sr0"), QStringLiteral("sr2")}));

    // The information file still names no drive and this block directory does not exist, so both
    // sources come up empty.
    TLinuxCdDeviceEnumerator nothing('D', InfoPath(), Folder.filePath(QStringLiteral("none")));
    EXPECT_TRUE(nothing.CdDevices().isEmpty());
}

// Several errno values share one number: EACCES and EPERM both give 5 (access denied), EIO and
// ENOMEDIUM both give 1117 (I/O device error). EXDEV ends up as 31, the general failure.
TEST(LinuxCdDevice, ErrnoValuesMapToThePlatformErrorNumbers)
{
    const struct
    {
        int Errno;
        DWORD Error;
    } cases[] = {
        {0, 0},
        {EACCES, 5},
        {EPERM, 5},
        {ENOENT, 2},
        {EIO, 1117},
        {ENOMEDIUM, 1117},
        {ENOMEM, 1450},
        {ETIMEDOUT, 121},
        {EBUSY, 170},
        {ENOTTY, 1},
        {EXDEV, 31},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Errno);
        EXPECT_EQ(CdErrorFromErrno(c.Errno), c.Error);
    }
}

TEST(LinuxCdDevice, TheProcessAccessAnswersAsAnNtDesktopWithoutTheScsiManager)
{
    TCdDriveAccess &access = CdDriveAccess();
    // Each call must return the same object, because the process shares one access.
    EXPECT_EQ(&access, &CdDriveAccess());
    EXPECT_FALSE(access.AspiLoaded());
    // With no ASPI library loaded the adapter count is -1, which differs from a loaded library
    // that finds 0 adapters.
    EXPECT_EQ(access.AspiHostAdapterCount(), -1);
    EXPECT_EQ(access.GetOSClass(), 5);
    EXPECT_TRUE(access.CDInterfaceUsable());
    EXPECT_TRUE(access.SptiAvailable());
}

// The file opens like a device but refuses device calls, so each step has to cope with a failure
// after a successful open.
TEST(LinuxCdDevice, AFileThatIsNotADriveFailsEveryRouteCleanly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sr0"));
    WriteTestFile(path, QByteArray(16, 'x'));

    TLinuxCdDeviceIo io;
    DWORD error = 0;
    EXPECT_EQ(io.Open(folder.filePath(QStringLiteral("missing")), false, error), nullptr);
    EXPECT_EQ(error, CD_ERROR_FILE_NOT_FOUND);

    TFakeCdDeviceEnumerator devices;
    devices.Devices = {{'D', path}};
    TCdPlatform platform;
    platform.Devices = &devices;
    platform.DeviceIo = &io;
    TCdDriveAccess access(platform);
    // Must exist before the calls below, so that their message boxes are recorded instead of
    // shown.
    testing_support::TRecordingMessageBoxService boxes;

    TCDDriveTable drives;
    EXPECT_TRUE(access.ScanCDDrives(drives, cdiAutoDetect));
    // The drive stays listed although it cannot be identified, under its letter instead of its
    // product name.
    EXPECT_EQ(drives.Drives[0].Name, QStringLiteral("D:\\"));
    TCDToc toc;
    // True means that no table of contents was read. The count is still 1, because it is computed
    // as last - first + 1 and both are zero.
    EXPECT_TRUE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
    EXPECT_EQ(toc.TrackCount, 1);
    // The pass-through call is refused by a plain file: that is reported, then the control
    // call is tried and fails too.
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_TRUE(boxes.Last().Text.startsWith(QStringLiteral("IO Error: ")));
}

} // namespace
