// The SCSI manager route, which only a test library can reach on Linux.

#include "cd/drive/cd_drive_access.h"
#include "cd/fakes/fake_cd_drive.h"

#include <gtest/gtest.h>

namespace {

TLegacyScsiInstance
CdInstance(const QString &manufacturer, const QString &product, const QString &letter)
{
    TLegacyScsiInstance instance;
    instance.DeviceType = QByteArray(1, char(CDDeviceTypeCdrom));
    instance.Manufacturer = manufacturer;
    instance.ProductId = product;
    instance.CurrentDriveLetterAssignment = letter;
    return instance;
}

class CdDriveAspiTest : public ::testing::Test
{
protected:
    TCdDriveAccess &MakeAccess()
    {
        TCdPlatform platform;
        platform.OsVersion = {CdPlatformWin32Windows, 4, 10};
        platform.ScsiRegistry = &Registry;
        platform.LoadAspiLibrary = [this] {
            auto library = std::make_unique<TFakeAspiLibrary>();
            Aspi = library.get();
            return std::unique_ptr<IAspiLibrary>(std::move(library));
        };
        Access = std::make_unique<TCdDriveAccess>(platform);
        Access->LoadAspi();
        return *Access;
    }

    TFakeLegacyScsiRegistry Registry;
    TFakeAspiLibrary *Aspi = nullptr;
    std::unique_ptr<TCdDriveAccess> Access;
};

TEST_F(CdDriveAspiTest, AdapterCountNeedsALoadedLibraryThatReportsSuccess)
{
    TCdPlatform none;
    EXPECT_EQ(TCdDriveAccess(none).AspiHostAdapterCount(), -1);

    TCdDriveAccess &access = MakeAccess();
    EXPECT_TRUE(access.AspiLoaded());
    Aspi->AdapterTargets = {0, 0, 0};
    EXPECT_EQ(access.AspiHostAdapterCount(), 3);
    Aspi->SupportStatus = 0xE8;
    EXPECT_EQ(access.AspiHostAdapterCount(), -1);
    access.UnloadAspi();
    EXPECT_FALSE(access.AspiLoaded());
    EXPECT_EQ(access.AspiHostAdapterCount(), -1);
}

TEST_F(CdDriveAspiTest, ScanWalksAdaptersTargetsAndUnits)
{
    TFakeCdDrive first;
    first.SetIdentity(QByteArray("AB\0CDEFG", 8), "FAST DRIVE", "1.2", "extra");
    TFakeCdDrive second;
    second.SetIdentity("MAKER", "SLOW DRIVE", "3.4");
    TCdDriveAccess &access = MakeAccess();
    // Adapter 0 reports no target count, so 7 targets are probed: target 7 is never reached.
    Aspi->AdapterTargets = {0, 2};
    Aspi->Devices = {
        {0, 6, 0, CDDeviceTypeCdrom, &first},
        {0, 7, 0, CDDeviceTypeCdrom, &second},
        {1, 0, 3, 0 /* disk */, &second},
        {1, 1, 64, CDDeviceTypeCdrom, &second},
    };
    Registry.Items
        = {CdInstance(QStringLiteral(" MAKER "), QStringLiteral("SLOW"), QStringLiteral("f"))};

    TCDDriveTable drives;
    EXPECT_TRUE(access.ScanCDDrives(drives, cdiAutoDetect));
    ASSERT_EQ(drives.Count, 2);
    EXPECT_EQ(Aspi->DeviceTypeRequests, 7 * 65 + 2 * 65);

    const TCDDriveInfo &a = drives.Drives[0];
    EXPECT_EQ((std::array{a.HaId, a.Target, a.Lun}), (std::array<Byte, 3>{0, 6, 0}));
    // Each field is cut at its own first zero byte.
    EXPECT_EQ(a.Vendor, QStringLiteral("AB"));
    EXPECT_EQ(a.ProductId, QStringLiteral("FAST DRIVE      "));
    EXPECT_EQ(a.VendorSpecific, QStringLiteral("extra               "));
    EXPECT_EQ(a.Name, QStringLiteral("ABFAST DRIVE      1.2 "));
    EXPECT_EQ(a.DriveLetter, 0);

    const TCDDriveInfo &b = drives.Drives[1];
    EXPECT_EQ((std::array{b.HaId, b.Target, b.Lun}), (std::array<Byte, 3>{1, 1, 64}));
    EXPECT_EQ(b.DriveLetter, 'F');

    ASSERT_FALSE(Aspi->Executed.empty());
    const TAspiRequest &inquiry = Aspi->Executed.front();
    EXPECT_EQ(inquiry.Flags, 0x48);
    EXPECT_EQ(inquiry.BufferLength, 100u);
    EXPECT_EQ(inquiry.SenseLength, 14);
    EXPECT_EQ(inquiry.CdbLength, 6);
    EXPECT_EQ((std::array{inquiry.Cdb[0], inquiry.Cdb[4]}), (std::array<Byte, 2>{0x12, 0x64}));
}

TEST_F(CdDriveAspiTest, AFailedInquiryStopsLaterInquiriesAndTheTableHoldsTwentySix)
{
    TFakeCdDrive drive;
    drive.SetIdentity("V", "P", "R");
    TCdDriveAccess &access = MakeAccess();
    Aspi->AdapterTargets = {30};
    // The first device answers no inquiry (its reply carries sense data).
    Aspi->Devices.push_back({0, 0, 0, CDDeviceTypeCdrom, nullptr});
    for (Byte target = 1; target < 30; ++target) {
        Aspi->Devices.push_back({0, target, 0, CDDeviceTypeCdrom, &drive});
    }
    TCDDriveTable drives;
    EXPECT_FALSE(access.ScanCDDrives(drives, cdiASPI));
    EXPECT_EQ(drives.Count, CDMaxDrives);
    EXPECT_EQ(drives.Drives[25].Target, 25);
    EXPECT_EQ(Aspi->Executed.size(), 1u);
    EXPECT_TRUE(drives.Drives[1].Name.isEmpty());
}

TEST_F(CdDriveAspiTest, ReadsTheTocCountingTheLastTrackNumber)
{
    TFakeCdDrive drive;
    TFakeDisc disc = AudioDisc({150, 15000}, 21000);
    disc.FirstTrack = 2;
    disc.Tracks.push_back({0x04, 5, 0, 0});
    drive.Disc = disc;
    TCdDriveAccess &access = MakeAccess();
    Aspi->AdapterTargets = {1};
    Aspi->Devices = {{0, 0, 0, CDDeviceTypeCdrom, &drive}};
    Aspi->CompleteLater = true;
    TCDDriveTable drives;
    drives.Count = 1;

    TCDToc toc;
    EXPECT_FALSE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
    EXPECT_EQ(Aspi->Waits, 1);
    // Tracks 2 to 4: this route counts 4, reading the lead-out descriptor as a fourth track.
    EXPECT_EQ(toc.TrackCount, 4);
    EXPECT_EQ(toc.Tracks[1], (TCDTrackPos{3, 20, 0, true}));
    EXPECT_EQ(toc.Tracks[2], (TCDTrackPos{5, 0, 0, false}));
    EXPECT_EQ(toc.Tracks[3], (TCDTrackPos{4, 40, 0, true}));
    EXPECT_EQ(toc.LeadOut, (TCDTrackPos{0, 0, 0, false}));
    const TAspiRequest &read = Aspi->Executed.back();
    EXPECT_EQ(read.BufferLength, 804u);
    EXPECT_EQ(read.CdbLength, 10);
    EXPECT_EQ((std::array{read.Cdb[0], read.Cdb[1], read.Cdb[7], read.Cdb[8]}),
              (std::array<Byte, 4>{0x43, 0x02, 0x03, 0x24}));

    drive.Disc.reset();
    EXPECT_TRUE(access.ReadDiscTOC(drives, 0, toc, cdiAutoDetect));
    EXPECT_EQ(toc.TrackCount, 0);
}

TEST_F(CdDriveAspiTest, DriveLetterComesFromTheLastMatchingRegistryInstance)
{
    TLegacyScsiInstance disk
        = CdInstance(QStringLiteral("ACME"), QStringLiteral("CD1"), QStringLiteral("X"));
    disk.DeviceType = QByteArray(1, '\0');
    TLegacyScsiInstance unreadable;
    unreadable.DeviceType = QByteArray(1, char(CDDeviceTypeCdrom));
    unreadable.StringsReadable = false;
    const struct
    {
        const char *Name;
        QList<TLegacyScsiInstance> Items;
        char Letter;
    } cases[] = {
        {"no list", {}, 0},
        {"match",
         {CdInstance(QStringLiteral("ACME"), QStringLiteral("CD1"), QStringLiteral("g"))},
         'g'},
        {"not a CD device", {disk}, 0},
        {"product missing from the text",
         {CdInstance(QStringLiteral("ACME"), QStringLiteral("CD9"), QStringLiteral("G"))},
         0},
        {"empty manufacturer never matches",
         {CdInstance(QString(), QStringLiteral("CD1"), QStringLiteral("G"))},
         0},
        {"last match wins",
         {CdInstance(QStringLiteral("ACME"), QStringLiteral("CD1"), QStringLiteral("G")),
          CdInstance(QStringLiteral("AC"), QStringLiteral("CD"), QStringLiteral("H"))},
         'H'},
        {"unreadable strings reset the letter",
         {CdInstance(QStringLiteral("ACME"), QStringLiteral("CD1"), QStringLiteral("G")),
          unreadable},
         0},
        {"empty assignment",
         {CdInstance(QStringLiteral("ACME"), QStringLiteral("CD1"), QString())},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TCdDriveAccess &access = MakeAccess();
        Aspi->AdapterTargets = {1};
        Registry.Items = c.Items;
        EXPECT_EQ(access.FindAspiDriveLetter(QStringLiteral("ACME;CD1"), cdiASPI), c.Letter);
    }
}

TEST(CdSenseArea, ClearWhenTheFirstFifteenBytesAreZero)
{
    TAspiSenseArea sense{};
    EXPECT_TRUE(SenseAreaClear(sense));
    sense[15] = 0xFF;
    EXPECT_TRUE(SenseAreaClear(sense));
    sense[14] = 1;
    EXPECT_FALSE(SenseAreaClear(sense));
}

} // namespace
