#pragma once

// Finds the CD-ROM drives, identifies them and reads a disc's table of contents through one of
// three routes: the optional SCSI manager library (ASPI), SCSI pass-through on the drive device,
// and the CD-ROM control call as the last fallback. The route is chosen at every call from the
// caller's TCDInterface and what the machine offers.

#include "cd/drive/aspi.h"
#include "cd/drive/cd_device.h"
#include "cd/drive/cd_device_enumerator.h"
#include "cd/drive/cd_types.h"

#include <functional>
#include <memory>

/// The operating-system version the route choice looks at.
struct TCdOsVersion
{
    DWORD PlatformId = 0;
    DWORD MajorVersion = 0;
    DWORD MinorVersion = 0;
};

constexpr DWORD CdPlatformWin32Windows = 1;
constexpr DWORD CdPlatformWin32NT = 2;

/// What the drive code needs from the machine. The pointers are not owned and must outlive the
/// TCdDriveAccess that uses them; a missing one behaves as "nothing there".
struct TCdPlatform
{
    /// This program answers as a 64-bit NT 6.1 desktop.
    TCdOsVersion OsVersion{CdPlatformWin32NT, 6, 1};
    /// Loads the SCSI manager library; null (or an empty function) when it is not installed.
    std::function<std::unique_ptr<IAspiLibrary>()> LoadAspiLibrary;
    const ICdDeviceEnumerator *Devices = nullptr;
    ICdDeviceIo *DeviceIo = nullptr;
    const ILegacyScsiRegistry *ScsiRegistry = nullptr;
};

/// Exception texts raised when no route fits the request.
QString NoUsableInterfaceOrSelectedText();
QString NoUsableInterfaceText();

class TCdDriveAccess
{
public:
    explicit TCdDriveAccess(TCdPlatform platform);
    ~TCdDriveAccess();
    TCdDriveAccess(const TCdDriveAccess &) = delete;
    TCdDriveAccess &operator=(const TCdDriveAccess &) = delete;

    void LoadAspi();
    void UnloadAspi();
    bool AspiLoaded() const { return FAspi != nullptr; }
    bool SptiAvailable() const { return FSptiAvailable; }

    /// 0/1: the 95 family (first release / later), 2 to 5: the NT family by version, -1 other.
    Integer GetOSClass() const;
    bool CDInterfaceUsable();
    /// Number of host adapters, -1 when the library is missing or failed.
    Integer AspiHostAdapterCount();

    bool ScanCDDrives(TCDDriveTable &drives, TCDInterface cdInterface);
    bool InquireDrive(Byte index, TCDDriveTable &drives, TCDInterface cdInterface);
    /// True when no TOC was read (no disc, error); `toc` is filled in every case.
    bool
    ReadDiscTOC(const TCDDriveTable &drives, Byte index, TCDToc &toc, TCDInterface cdInterface);
    /// `text` is vendor, ";" and product id; character 0 when no letter was found.
    char FindAspiDriveLetter(const QString &text, TCDInterface cdInterface);

    Byte SptiListCDDrives(TCDDriveTable &drives);
    bool SptiInquiry(Byte index, TCDDriveTable &drives);
    /// 0 on success, -1 on failure.
    Integer SptiReadTOC(const TCDDriveTable &drives, Byte index, TCDTocBuffer &buffer);
    Integer IoctlReadTOC(const TCDDriveTable &drives, Byte index, TCDTocBuffer &buffer);

    /// Opens the drive with the given letter for reading audio sectors; null with `error` set
    /// when there is no such drive or it cannot be opened.
    std::unique_ptr<ICdDeviceHandle> OpenAudioDevice(char driveLetter, DWORD &error);

private:
    enum class TRoute { Aspi, PassThrough };
    TRoute ChooseRoute(TCDInterface cdInterface, const QString &failureText);

    std::unique_ptr<ICdDeviceHandle>
    OpenDrive(const TCDDriveTable &drives, Byte index, bool passThrough);

    Byte SendAspiCommand(TAspiRequest &request);
    bool AspiScanDrives(TCDDriveTable &drives, TCDInterface cdInterface);
    bool AspiInquireDrive(TCDDriveInfo &drive);
    bool AspiReadDiscTOC(const TCDDriveInfo &drive, TCDToc &toc);
    char AspiFindDriveLetter(const QString &text) const;

    TCdPlatform FPlatform;
    std::unique_ptr<IAspiLibrary> FAspi;
    bool FSptiAvailable = false;
};

/// The drive access of this process: the machine's own devices (the SCSI manager library is
/// never present on Linux) unless another was installed.
TCdDriveAccess &CdDriveAccess();
/// Installs a drive access (not owned; null: the machine's own again) and returns the previous
/// one.
TCdDriveAccess *SetCdDriveAccess(TCdDriveAccess *Access);
