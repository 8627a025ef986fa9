/*
 * Checks how TCdDriveAccess chooses between the ASPI library, SCSI pass-through and the plain
 * control call, and what scans, inquiries and table-of-contents reads return on each route. The
 * fixture wires two fake drives into a platform description, and MakeAccess builds the access for
 * a given Windows version and adapter count. Tests set discs or errors on the fakes, make a call,
 * then judge the route by the commands, opens and message boxes recorded. Errors on a fake drive
 * may be set before or after MakeAccess, since the fakes are shared by pointer.
 */
#include "cd/drive/cd_drive_access.h"

#include "cd/fakes/fake_cd_drive.h"
#include "platform/fw/base_exception.h"
#include "testing/support/recording_message_box.h"

#include <gtest/gtest.h>

namespace {

const TCdOsVersion Nt61{CdPlatformWin32NT, 6, 1};
const TCdOsVersion Nt40{CdPlatformWin32NT, 4, 0};
const TCdOsVersion Win98{CdPlatformWin32Windows, 4, 10};
// Platform id 0 is neither the NT nor the Windows 9x family, so this serves as the unknown system.
const TCdOsVersion Win32s{0, 3, 10};

// Builds a command block from plain integers, for comparing byte by byte with what a fake drive
// recorded.
QByteArray Cdb(std::initializer_list<int> bytes)
{
    QByteArray cdb;
    for (int b : bytes) {
        cdb += char(b);
    }
    return cdb;
}

// Owns the fakes as well as the access built on them. The access is declared last and so destroyed
// first, while the fakes it points to still exist.
class CdDriveAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DriveD.SetIdentity("VENDOR-D", "CD-ROM DRIVE ONE", "1.00");
        // Adapter, target and unit are the second, fourth and fifth values. The two drives differ
        // in each, so a mix-up of drives shows in the scan results.
        DriveD.Address = {0, 1, 0, 3, 0};
        DriveE.SetIdentity("VENDOR-E", "CD-ROM DRIVE TWO", "2.00");
        DriveE.Address = {0, 2, 0, 5, 1};
        Devices.Devices = {{'D', QStringLiteral("/dev/sr0")}, {'E', QStringLiteral("/dev/sr1")}};
        // The paths must match those of the enumerator above, as they link a letter to its fake
        // drive.
        Io.Drives = {{QStringLiteral("/dev/sr0"), &DriveD}, {QStringLiteral("/dev/sr1"), &DriveE}};
    }

    /// Builds the access; `aspiAdapters` < 0 means no library is installed.
    TCdDriveAccess &MakeAccess(TCdOsVersion os = Nt61, int aspiAdapters = -1)
    {
        TCdPlatform platform;
        platform.OsVersion = os;
        platform.Devices = &Devices;
        platform.DeviceIo = &Io;
        platform.ScsiRegistry = &Registry;
        // Zero adapters still installs a library, which is a different case from having none.
        if (aspiAdapters >= 0) {
            platform.LoadAspiLibrary = [this, aspiAdapters] {
                auto library = std::make_unique<TFakeAspiLibrary>();
                library->AdapterTargets.assign(size_t(aspiAdapters), 1);
                for (int ha = 0; ha < aspiAdapters; ++ha) {
                    // Each adapter carries one CD-ROM device, and all of them lead to the same
                    // fake drive D.
                    library->Devices.push_back({Byte(ha), 0, 0, CDDeviceTypeCdrom, &DriveD});
                }
                // Keeps a plain pointer for the tests to look at before ownership is handed over.
                // It is valid only as long as the library's new owner keeps it.
                Aspi = library.get();
                return std::unique_ptr<IAspiLibrary>(std::move(library));
            };
        }
        // Replaces the access of an earlier call, so a reference returned before must no longer be
        // used.
        Access = std::make_unique<TCdDriveAccess>(platform);
        Access->LoadAspi();
        return *Access;
    }

    TFakeCdDrive DriveD;
    TFakeCdDrive DriveE;
    TFakeCdDeviceIo Io;
    TFakeCdDeviceEnumerator Devices;
    TFakeLegacyScsiRegistry Registry;
    TFakeAspiLibrary *Aspi = nullptr;
    testing_support::TRecordingMessageBoxService Boxes;
    std::unique_ptr<TCdDriveAccess> Access;
};

TEST_F(CdDriveAccessTest, OsClassFollowsTheVersion)
{
    const struct
    {
        TCdOsVersion Os;
        Integer Class;
    } cases[] = {
        {{CdPlatformWin32Windows, 4, 0}, 0},
        {Win98, 1},
        {{CdPlatformWin32NT, 3, 50}, 5},
        {{CdPlatformWin32NT, 3, 51}, 2},
        {Nt40, 3},
        {{CdPlatformWin32NT, 5, 0}, 4},
        {{CdPlatformWin32NT, 5, 1}, 5},
        {Nt61, 5},
        {Win32s, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Os.PlatformId << ' ' << c.Os.MajorVersion << '.' << c.Os.MinorVersion);
        EXPECT_EQ(MakeAccess(c.Os).GetOSClass(), c.Class);
    }
}

// On NT with adapters present, automatic choice takes the library until CDInterfaceUsable has been
// called, and pass-through afterwards. A forced interface is not replaced by another when it is
// unavailable: the scan raises instead. Windows 98 has only the library route.
TEST_F(CdDriveAccessTest, RouteChoice)
{
    enum TExpect { ViaAspi, ViaPassThrough, Refused };
    const struct
    {
        const char *Name;
        TCdOsVersion Os;
        int Adapters;
        bool UsableCheckedFirst;
        TCDInterface Interface;
        TExpect Expect;
    } cases[] = {
        {"NT auto without library", Nt61, -1, false, cdiAutoDetect, ViaPassThrough},
        {"NT auto prefers pass-through over adapters",
         Nt61,
         1,
         true,
         cdiAutoDetect,
         ViaPassThrough},
        {"NT auto before the first usability check", Nt61, 1, false, cdiAutoDetect, ViaAspi},
        {"NT forced library", Nt61, 1, true, cdiASPI, ViaAspi},
        {"NT forced library, none installed", Nt61, -1, true, cdiASPI, Refused},
        {"NT forced library, no adapters", Nt61, 0, true, cdiASPI, Refused},
        {"NT forced pass-through with adapters", Nt61, 1, true, cdiNTSCSI, ViaPassThrough},
        {"98 auto without library", Win98, -1, true, cdiAutoDetect, Refused},
        {"98 auto with library", Win98, 1, true, cdiAutoDetect, ViaAspi},
        {"98 forced pass-through", Win98, 1, true, cdiNTSCSI, Refused},
        {"unknown system", Win32s, -1, true, cdiAutoDetect, Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TCdDriveAccess &access = MakeAccess(c.Os, c.Adapters);
        if (c.UsableCheckedFirst) {
            // Called for its effect on the later route choice; the answer itself is not needed.
            access.CDInterfaceUsable();
        }
        // Building the access or checking usability may already have opened the drive, so only
        // opens made by the scan are counted.
        DriveD.Opens = 0;
        TCDDriveTable drives;
        try {
            access.ScanCDDrives(drives, c.Interface);
            ASSERT_NE(c.Expect, Refused);
            // Each route leaves its own trace: device type requests in the library, or opens of
            // drive D. Comparing both ways also shows that the other route was not used.
            EXPECT_EQ(c.Expect == ViaAspi, Aspi != nullptr && Aspi->DeviceTypeRequests > 0);
            EXPECT_EQ(c.Expect == ViaPassThrough, DriveD.Opens > 0);
        } catch (const Exception &e) {
            EXPECT_EQ(c.Expect, Refused);
            EXPECT_EQ(e.Message(), NoUsableInterfaceOrSelectedText());
        }
        // The next MakeAccess destroys this library, and a case without one would not set the
        // pointer again.
        Aspi = nullptr;
    }
}

TEST_F(CdDriveAccessTest, EachOperationRaisesItsOwnNoInterfaceText)
{
    // Windows 98 without a library has no route at all, so every call below must raise.
    TCdDriveAccess &access = MakeAccess(Win98);
    TCDDriveTable drives;
    TCDToc toc;
    auto message = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.Message();
        }
        // Returned as text so that a missing exception fails the comparison with a readable
        // message.
        return QStringLiteral("no exception");
    };
    EXPECT_EQ(message([&] { access.ScanCDDrives(drives, cdiAutoDetect); }),
              QStringLiteral("No usable interface available or selected interface not available"));
    EXPECT_EQ(message([&] { access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect); }),
              NoUsableInterfaceOrSelectedText());
    EXPECT_EQ(message([&] { access.FindAspiDriveLetter(QStringLiteral("A;B"), cdiAutoDetect); }),
              NoUsableInterfaceOrSelectedText());
    // An inquiry has a shorter text than the other three operations.
    EXPECT_EQ(message([&] { access.InquireDrive(0, drives, cdiAutoDetect); }),
              QStringLiteral("No usable interface available"));
}

// Letters come from the enumerator, the identification from each drive's inquiry data, and the
// adapter, target and unit from its address.
TEST_F(CdDriveAccessTest, PassThroughScanListsAndIdentifiesEveryDrive)
{
    TCdDriveAccess &access = MakeAccess();
    TCDDriveTable drives;
    ASSERT_TRUE(access.ScanCDDrives(drives, cdiAutoDetect));
    ASSERT_EQ(drives.Count, 2);

    const TCDDriveInfo &d = drives.Drives[0];
    EXPECT_EQ(d.DriveLetter, 'D');
    EXPECT_EQ(d.Vendor, QStringLiteral("VENDOR-D"));
    EXPECT_EQ(d.ProductId, QStringLiteral("CD-ROM DRIVE ONE"));
    EXPECT_EQ(d.Revision, QStringLiteral("1.00"));
    EXPECT_EQ(d.VendorSpecific, QString(20, QLatin1Char(' ')));
    // The name is the vendor, product and revision joined without separators. It reads this way
    // because the vendor and product texts fill their 8 and 16 characters exactly.
    EXPECT_EQ(d.Name, QStringLiteral("VENDOR-DCD-ROM DRIVE ONE1.00"));
    EXPECT_EQ(d.HaId, 1);
    EXPECT_EQ(d.Target, 3);
    EXPECT_EQ(d.Lun, 0);
    const TCDDriveInfo &e = drives.Drives[1];
    EXPECT_EQ(e.DriveLetter, 'E');
    EXPECT_EQ(e.Name, QStringLiteral("VENDOR-ECD-ROM DRIVE TWO2.00"));
    EXPECT_EQ(e.HaId, 2);
    EXPECT_EQ(e.Target, 5);
    EXPECT_EQ(e.Lun, 1);

    ASSERT_FALSE(DriveD.Commands.empty());
    const TFakeCommand &inquiry = DriveD.Commands.front();
    // An INQUIRY command whose allocation length 0x64 is 100, the same as the data length checked
    // next.
    EXPECT_EQ(inquiry.Cdb, Cdb({0x12, 0, 0, 0, 0x64, 0}));
    EXPECT_EQ(inquiry.DataLength, 100u);
    EXPECT_EQ(inquiry.SenseLength, 24);
    EXPECT_EQ(inquiry.TimeoutSeconds, 2u);
    // NT 6.1 opens the device for pass-through with write access as well.
    EXPECT_EQ(DriveD.WriteOpens, DriveD.Opens);
}

TEST_F(CdDriveAccessTest, OlderNtOpensReadOnlyAndNoDriveMeansNoScan)
{
    TCdDriveAccess &access = MakeAccess(Nt40);
    TCDDriveTable drives;
    ASSERT_TRUE(access.ScanCDDrives(drives, cdiNTSCSI));
    EXPECT_GT(DriveD.Opens, 0);
    EXPECT_EQ(DriveD.WriteOpens, 0);

    // The table still holds two drives from the first scan, so a count of 0 shows that a failed
    // scan resets it.
    Devices.Devices.clear();
    EXPECT_FALSE(access.ScanCDDrives(drives, cdiNTSCSI));
    EXPECT_EQ(drives.Count, 0);
}

TEST_F(CdDriveAccessTest, PassThroughInquiryReadsTheIdentificationAsOneText)
{
    // The explicit length keeps the zero byte inside the vendor field, where a plain C string
    // would end.
    DriveD.SetIdentity(QByteArray("VEN\0DORX", 8), "PRODUCT", "1.0");
    TCdDriveAccess &access = MakeAccess();
    TCDDriveTable drives;
    access.SptiListCDDrives(drives);
    ASSERT_TRUE(access.SptiInquiry(0, drives));
    EXPECT_EQ(drives.Drives[0].Vendor, QStringLiteral("VEN"));
    // The product is empty although the drive reports one: the text ends at the first zero byte,
    // and the fields are cut from what is left.
    EXPECT_EQ(drives.Drives[0].ProductId, QString());
    EXPECT_EQ(drives.Drives[0].Name, QStringLiteral("VEN"));
}

TEST_F(CdDriveAccessTest, FailedInquiryNamesTheDrivesByLetter)
{
    // Only drive D fails, and its failure names the whole table by letter. Drive E gets its
    // product name back when its own inquiry succeeds.
    DriveD.InquiryError = CD_ERROR_IO_DEVICE;
    TCdDriveAccess &access = MakeAccess();
    TCDDriveTable drives;
    EXPECT_TRUE(access.ScanCDDrives(drives, cdiAutoDetect));
    EXPECT_EQ(drives.Drives[0].Name, QStringLiteral("D:\\"));
    // The second drive was renamed too, then identified again on its own turn.
    EXPECT_EQ(drives.Drives[1].Name, QStringLiteral("VENDOR-ECD-ROM DRIVE TWO2.00"));

    // The inquiry of drive E still works, but without an address it too is named by its letter.
    // The call returns true all the same.
    DriveE.AddressError = CD_ERROR_INVALID_FUNCTION;
    EXPECT_TRUE(access.InquireDrive(1, drives, cdiAutoDetect));
    EXPECT_EQ(drives.Drives[0].Name, QStringLiteral("D:\\"));
    EXPECT_EQ(drives.Drives[1].Name, QStringLiteral("E:\\"));
    // An index just past the table's last entry is refused.
    EXPECT_FALSE(access.InquireDrive(CDMaxDrives, drives, cdiAutoDetect));
}

// Positions are frames at 75 per second: 15000 is 200 seconds, or 3:20, and the lead-out at 21000
// is 4:40. Control 4 marks the second track as data.
TEST_F(CdDriveAccessTest, ReadsAMixedDiscThroughPassThrough)
{
    TFakeDisc disc = AudioDisc({150, 15000}, 21000);
    disc.Tracks[1].Control = 0x04;
    DriveD.Disc = disc;
    TCdDriveAccess &access = MakeAccess();
    TCDDriveTable drives;
    access.ScanCDDrives(drives, cdiAutoDetect);
    // Drops the inquiries made by the scan, so that only commands of the table-of-contents read
    // are counted.
    DriveD.Commands.clear();

    TCDToc toc;
    // False means that a table of contents was read; true stands for none.
    EXPECT_FALSE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
    EXPECT_EQ(toc.TrackCount, 2);
    EXPECT_EQ(toc.Tracks[0], (TCDTrackPos{0, 2, 0, true}));
    EXPECT_EQ(toc.Tracks[1], (TCDTrackPos{3, 20, 0, false}));
    EXPECT_EQ(toc.LeadOut, (TCDTrackPos{4, 40, 0, false}));
    EXPECT_EQ(DriveD.IoctlHeaderReads, 0);
    ASSERT_EQ(DriveD.Commands.size(), 1u);
    // READ TOC with minute-second-frame addresses. The length 0x0324 is 804: a 4-byte header and
    // 100 descriptors of 8 bytes.
    EXPECT_EQ(DriveD.Commands[0].Cdb, Cdb({0x43, 0x02, 0, 0, 0, 0, 0, 0x03, 0x24, 0}));
    EXPECT_EQ(DriveD.Commands[0].DataLength, 804u);
    EXPECT_EQ(DriveD.Commands[0].TimeoutSeconds, 5u);
}

// Whatever stops pass-through, the control call must deliver the table of contents. Only the
// reporting differs: access denied on the command and other errors show a box, while a lack of
// system resources and a refused open for writing stay silent.
TEST_F(CdDriveAccessTest, PassThroughFailuresFallBackToTheControlCall)
{
    const QString adminText = QStringLiteral(
        "You must have Administor privileges to use SPTI under Win2000/XP; falling back to IOCTL. "
        "This may cause erroneous results if a Mixed-Mode CD is in the drive.");
    const struct
    {
        const char *Name;
        DWORD ReadTocError;
        DWORD WriteOpenError;
        QString BoxText;
        UINT BoxFlags;
    } cases[] = {
        {"access denied", CD_ERROR_ACCESS_DENIED, 0, adminText, MB_OK | MB_ICONERROR},
        {"no system resources", CD_ERROR_NO_SYSTEM_RESOURCES, 0, {}, 0},
        {"other error", CD_ERROR_GEN_FAILURE, 0, QStringLiteral("IO Error: 31\n\r"), MB_OK},
        {"device not opened for writing", 0, CD_ERROR_ACCESS_DENIED, {}, 0},
    };
    TFakeDisc disc = AudioDisc({150, 15000}, 21000);
    // Numbering from 2 makes the last track 3, so taking the last number as the count would give 3
    // instead of 2.
    disc.FirstTrack = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        DriveD.Disc = disc;
        DriveD.ReadTocError = c.ReadTocError;
        DriveD.WriteOpenError = c.WriteOpenError;
        DriveD.IoctlHeaderReads = 0;
        // A recorder per case, so that boxes from an earlier case are not counted.
        testing_support::TRecordingMessageBoxService boxes;
        TCdDriveAccess &access = MakeAccess();
        TCDDriveTable drives;
        access.SptiListCDDrives(drives);

        TCDToc toc;
        EXPECT_FALSE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
        // Proves that the control call was used, and only once.
        EXPECT_EQ(DriveD.IoctlHeaderReads, 1);
        // The control call fills the same layout: first track 2 still counts last - first + 1.
        EXPECT_EQ(toc.TrackCount, 2);
        EXPECT_EQ(toc.Tracks[1], (TCDTrackPos{3, 20, 0, true}));
        EXPECT_EQ(toc.LeadOut, (TCDTrackPos{4, 40, 0, false}));
        if (c.BoxText.isEmpty()) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            ASSERT_EQ(boxes.Calls().size(), 1U);
            EXPECT_EQ(boxes.Last().Text, c.BoxText);
            EXPECT_EQ(boxes.Last().Caption, QStringLiteral("Error"));
            EXPECT_EQ(boxes.Last().Flags, c.BoxFlags);
        }
    }
}

// A missing disc, a refused open and an unknown letter look alike to the caller: true, one zeroed
// track and no message box.
TEST_F(CdDriveAccessTest, NoDiscOrNoDeviceGivesAnEmptyTocAndTrue)
{
    const struct
    {
        const char *Name;
        DWORD OpenError;
        char Letter;
    } cases[] = {
        {"drive without a disc", 0, 'D'},
        {"device that cannot be opened", CD_ERROR_ACCESS_DENIED, 'D'},
        {"letter without a device", 0, 'Q'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        DriveD.Disc.reset();
        DriveD.OpenError = c.OpenError;
        TCdDriveAccess &access = MakeAccess();
        TCDDriveTable drives;
        // The table is filled by hand because a scan would not list the letter Q.
        drives.Count = 1;
        drives.Drives[0].DriveLetter = c.Letter;
        TCDToc toc;
        // Leftover values from an earlier read must be cleared, not kept.
        toc.Tracks[0] = {9, 9, 9, true};
        EXPECT_TRUE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
        // Zero first and last track numbers still count as 0 - 0 + 1 = 1, and zero control bits
        // read as audio.
        EXPECT_EQ(toc.TrackCount, 1);
        EXPECT_EQ(toc.Tracks[0], (TCDTrackPos{0, 0, 0, true}));
        EXPECT_EQ(toc.LeadOut, (TCDTrackPos{0, 0, 0, false}));
        EXPECT_TRUE(Boxes.Calls().empty());
    }
}

TEST_F(CdDriveAccessTest, ControlCallPacksAtMostTheTracksTheLayoutHolds)
{
    TFakeDisc disc;
    // 120 tracks are more than the layout can hold. Their start times stay below one hour, ahead
    // of the lead-out at minute 70.
    for (int i = 0; i < 120; ++i) {
        disc.Tracks.push_back({0, Byte(i / 2), Byte(i % 60), 0});
    }
    disc.LeadOut = {0, 70, 0, 0};
    disc.FirstTrack = 1;
    DriveD.Disc = disc;
    TCdDriveAccess &access = MakeAccess();
    TCDDriveTable drives;
    access.SptiListCDDrives(drives);
    TCDTocBuffer buffer{};
    ASSERT_EQ(access.IoctlReadTOC(drives, 0, buffer), 0);
    EXPECT_EQ(buffer[2], 1);
    // The header keeps the disc's own last track number, even though fewer descriptors follow.
    EXPECT_EQ(buffer[3], 120);
    // Descriptors 0 to 98 hold the tracks, so the lead-out takes the hundredth at 4 + 792 = 796
    // and ends exactly at byte 804.
    const int lastDescriptor = 4 + 99 * 8;
    EXPECT_EQ(buffer[lastDescriptor + 2], CDLeadOutTrack);
    EXPECT_EQ(buffer[lastDescriptor + 5], 70);

    TCDToc toc;
    ConvertCdromToc(buffer, toc);
    // The conversion limits the header's 120 to 99 tracks and still finds the lead-out behind
    // them.
    EXPECT_EQ(toc.TrackCount, 99);
    EXPECT_EQ(toc.LeadOut.Minute, 70);
}

// On this route the text is not matched against vendor and product: "Vendor;Product" simply gives
// 'V', and an empty text gives 0.
TEST_F(CdDriveAccessTest, PassThroughDriveLetterIsTheTextsFirstCharacter)
{
    TCdDriveAccess &access = MakeAccess();
    EXPECT_EQ(access.FindAspiDriveLetter(QStringLiteral("Vendor;Product"), cdiNTSCSI), 'V');
    EXPECT_EQ(access.FindAspiDriveLetter(QString(), cdiNTSCSI), 0);
}

} // namespace
