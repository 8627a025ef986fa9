#include "cd/drive/cd_drive_access.h"

#include "cd/drive/linux_cd_device.h"
#include "platform/fw/base_exception.h"

QString NoUsableInterfaceOrSelectedText()
{
    return QStringLiteral("No usable interface available or selected interface not available");
}

QString NoUsableInterfaceText()
{
    return QStringLiteral("No usable interface available");
}

TCdDriveAccess::TCdDriveAccess(TCdPlatform platform)
    : FPlatform(std::move(platform))
{}

TCdDriveAccess::~TCdDriveAccess()
{
    UnloadAspi();
}

void TCdDriveAccess::LoadAspi()
{
    FAspi = FPlatform.LoadAspiLibrary ? FPlatform.LoadAspiLibrary() : nullptr;
}

void TCdDriveAccess::UnloadAspi()
{
    FAspi.reset();
}

Integer TCdDriveAccess::GetOSClass() const
{
    const TCdOsVersion &v = FPlatform.OsVersion;
    if (v.PlatformId == CdPlatformWin32NT) {
        if (v.MajorVersion == 3 && v.MinorVersion >= 51) {
            return 2;
        }
        if (v.MajorVersion == 4) {
            return 3;
        }
        if (v.MajorVersion == 5 && v.MinorVersion == 0) {
            return 4;
        }
        return 5;
    }
    if (v.PlatformId == CdPlatformWin32Windows) {
        return v.MinorVersion == 0 ? 0 : 1;
    }
    return -1;
}

bool TCdDriveAccess::CDInterfaceUsable()
{
    const Integer osClass = GetOSClass();
    if (osClass == 0 || osClass == 1) {
        return AspiHostAdapterCount() != -1;
    }
    if (osClass >= 2 && osClass <= 5) {
        FSptiAvailable = true;
        return true;
    }
    return false;
}

Integer TCdDriveAccess::AspiHostAdapterCount()
{
    if (!FAspi) {
        return -1;
    }
    const DWORD info = FAspi->GetASPI32SupportInfo();
    if (((info >> 8) & 0xFF) == SS_COMP) {
        return Integer(info & 0xFF);
    }
    return -1;
}

TCdDriveAccess::TRoute TCdDriveAccess::ChooseRoute(TCDInterface cdInterface,
                                                   const QString &failureText)
{
    if (AspiHostAdapterCount() >= 1
        && (cdInterface == cdiASPI || (cdInterface == cdiAutoDetect && !FSptiAvailable))) {
        return TRoute::Aspi;
    }
    if (CDInterfaceUsable() && FSptiAvailable
        && (cdInterface == cdiNTSCSI || cdInterface == cdiAutoDetect)) {
        return TRoute::PassThrough;
    }
    throw Exception(failureText);
}

bool TCdDriveAccess::ScanCDDrives(TCDDriveTable &drives, TCDInterface cdInterface)
{
    if (ChooseRoute(cdInterface, NoUsableInterfaceOrSelectedText()) == TRoute::Aspi) {
        return AspiScanDrives(drives, cdInterface);
    }
    const Byte count = SptiListCDDrives(drives);
    if (count == 0) {
        return false;
    }
    for (Byte i = 0; i < count; ++i) {
        SptiInquiry(i, drives);
        InquireDrive(i, drives, cdInterface);
    }
    return true;
}

bool TCdDriveAccess::InquireDrive(Byte index, TCDDriveTable &drives, TCDInterface cdInterface)
{
    const TRoute route = ChooseRoute(cdInterface, NoUsableInterfaceText());
    if (index >= CDMaxDrives) {
        return false;
    }
    if (route == TRoute::Aspi) {
        return AspiInquireDrive(drives.Drives[index]);
    }
    if (SptiListCDDrives(drives) == 0) {
        return false;
    }
    if (!SptiInquiry(index, drives)) {
        for (int i = 0; i < drives.Count; ++i) {
            TCDDriveInfo &drive = drives.Drives[i];
            drive.Name = QString(QLatin1Char(drive.DriveLetter)) + QStringLiteral(":\\");
        }
    }
    return true;
}

bool TCdDriveAccess::ReadDiscTOC(const TCDDriveTable &drives,
                                 Byte index,
                                 TCDToc &toc,
                                 TCDInterface cdInterface)
{
    const TRoute route = ChooseRoute(cdInterface, NoUsableInterfaceOrSelectedText());
    if (route == TRoute::Aspi) {
        static const TCDDriveInfo noDrive;
        return AspiReadDiscTOC(index < CDMaxDrives ? drives.Drives[index] : noDrive, toc);
    }
    TCDTocBuffer buffer{};
    if (SptiReadTOC(drives, index, buffer) == -1) {
        IoctlReadTOC(drives, index, buffer);
    }
    const bool noToc = buffer[2] == 0 && buffer[3] == 0;
    ConvertCdromToc(buffer, toc);
    return noToc;
}

char TCdDriveAccess::FindAspiDriveLetter(const QString &text, TCDInterface cdInterface)
{
    if (ChooseRoute(cdInterface, NoUsableInterfaceOrSelectedText()) == TRoute::Aspi) {
        return AspiFindDriveLetter(text);
    }
    return text.isEmpty() ? 0 : text.at(0).toLatin1();
}

namespace {

TCdDriveAccess &SystemCdDriveAccess()
{
    static TLinuxCdDeviceEnumerator devices;
    static TLinuxCdDeviceIo deviceIo;
    static TCdDriveAccess access{[] {
        TCdPlatform platform;
        platform.Devices = &devices;
        platform.DeviceIo = &deviceIo;
        return platform;
    }()};
    // The library is looked for once, when the drive code is first used.
    static const bool aspiLookedFor = [] {
        access.LoadAspi();
        return true;
    }();
    Q_UNUSED(aspiLookedFor);
    return access;
}

TCdDriveAccess *InstalledAccess = nullptr;

} // namespace

TCdDriveAccess &CdDriveAccess()
{
    return InstalledAccess != nullptr ? *InstalledAccess : SystemCdDriveAccess();
}

TCdDriveAccess *SetCdDriveAccess(TCdDriveAccess *Access)
{
    TCdDriveAccess *previous
        = InstalledAccess != nullptr ? InstalledAccess : &SystemCdDriveAccess();
    InstalledAccess = Access == &SystemCdDriveAccess() ? nullptr : Access;
    return previous;
}
