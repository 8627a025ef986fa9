// The pass-through and control-call routes of the drive access.

#include "cd/drive/cd_drive_access.h"
#include "platform/fw/message_box.h"

#include <algorithm>

namespace {

constexpr DWORD InquiryTimeoutSeconds = 2;
constexpr DWORD ReadTocTimeoutSeconds = 5;
constexpr Byte PassThroughSenseLength = 24;

QString AccessDeniedText()
{
    return QStringLiteral(
        "You must have Administor privileges to use SPTI under Win2000/XP; falling back to IOCTL. "
        "This may cause erroneous results if a Mixed-Mode CD is in the drive.");
}

template<size_t N>
TScsiPassThroughRequest
DataInRequest(const std::array<Byte, N> &cdb, Byte *data, DWORD length, DWORD timeoutSeconds)
{
    static_assert(N <= sizeof TScsiPassThroughRequest::Cdb);
    TScsiPassThroughRequest request;
    std::copy(cdb.begin(), cdb.end(), request.Cdb);
    request.CdbLength = Byte(N);
    request.Data = data;
    request.DataLength = length;
    request.TimeoutSeconds = timeoutSeconds;
    return request;
}

} // namespace

std::unique_ptr<ICdDeviceHandle>
TCdDriveAccess::OpenDrive(const TCDDriveTable &drives, Byte index, bool passThrough)
{
    if (FPlatform.DeviceIo == nullptr || FPlatform.Devices == nullptr || index >= CDMaxDrives) {
        return nullptr;
    }
    const QString deviceName = FPlatform.Devices->DevicePathOf(drives.Drives[index].DriveLetter);
    if (deviceName.isEmpty()) {
        return nullptr;
    }
    // Pass-through asks for write access too on the systems that require it for SCSI commands.
    const bool writeAccess = passThrough && GetOSClass() >= 4;
    DWORD error = CD_ERROR_SUCCESS;
    return FPlatform.DeviceIo->Open(deviceName, writeAccess, error);
}

Byte TCdDriveAccess::SptiListCDDrives(TCDDriveTable &drives)
{
    drives.Count = 0;
    if (FPlatform.Devices == nullptr) {
        return 0;
    }
    const QList<TCdDevice> devices = FPlatform.Devices->CdDevices();
    for (const TCdDevice &device : devices) {
        if (drives.Count >= CDMaxDrives) {
            break;
        }
        drives.Drives[drives.Count].DriveLetter = device.DriveLetter;
        ++drives.Count;
    }
    return drives.Count;
}

bool TCdDriveAccess::SptiInquiry(Byte index, TCDDriveTable &drives)
{
    std::unique_ptr<ICdDeviceHandle> device = OpenDrive(drives, index, true);
    if (!device) {
        return false;
    }
    std::array<Byte, CDInquiryBufferSize> reply{};
    std::array<Byte, PassThroughSenseLength> sense{};
    TScsiPassThroughRequest request
        = DataInRequest(CDInquiryCdb, reply.data(), CDInquiryBufferSize, InquiryTimeoutSeconds);
    request.Sense = sense.data();
    request.SenseLength = PassThroughSenseLength;
    if (device->ScsiPassThrough(request) != CD_ERROR_SUCCESS) {
        return false;
    }

    // The identification is read as one text from byte 8 on, so a zero byte ends every field
    // after it too.
    const auto textBegin = reinterpret_cast<const char *>(reply.data() + 8);
    const auto textEnd = std::find(textBegin, textBegin + (CDInquiryBufferSize - 8), '\0');
    const QString text = QString::fromLatin1(textBegin, textEnd - textBegin);
    TCDDriveInfo &drive = drives.Drives[index];
    drive.Vendor = text.mid(0, 8);
    drive.ProductId = text.mid(8, 16);
    drive.Revision = text.mid(24, 4);
    drive.VendorSpecific = text.mid(28, 20);
    drive.Name = drive.Vendor + drive.ProductId + drive.Revision;

    TScsiAddress address;
    address.Length = sizeof(TScsiAddress);
    if (device->GetScsiAddress(address) != CD_ERROR_SUCCESS) {
        return false;
    }
    drive.HaId = address.PortNumber;
    drive.Target = address.TargetId;
    drive.Lun = address.Lun;
    return true;
}

Integer TCdDriveAccess::SptiReadTOC(const TCDDriveTable &drives, Byte index, TCDTocBuffer &buffer)
{
    std::unique_ptr<ICdDeviceHandle> device = OpenDrive(drives, index, true);
    if (!device) {
        return -1;
    }
    buffer.fill(0);
    TScsiPassThroughRequest request
        = DataInRequest(CDReadTocCdb, buffer.data(), CDTocBufferSize, ReadTocTimeoutSeconds);
    const DWORD error = device->ScsiPassThrough(request);
    switch (error) {
    case CD_ERROR_SUCCESS:
    case CD_ERROR_NO_SYSTEM_RESOURCES:
        break;
    case CD_ERROR_ACCESS_DENIED:
        MessageBox(nullptr, AccessDeniedText(), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
        break;
    case CD_ERROR_IO_DEVICE:
        // No disc: whatever the drive wrote is not a table of contents.
        buffer.fill(0);
        break;
    default:
        MessageBox(
            nullptr, QStringLiteral("IO Error: %1\n\r").arg(error), QStringLiteral("Error"), MB_OK);
        break;
    }
    return error == CD_ERROR_SUCCESS ? 0 : -1;
}

Integer TCdDriveAccess::IoctlReadTOC(const TCDDriveTable &drives, Byte index, TCDTocBuffer &buffer)
{
    std::unique_ptr<ICdDeviceHandle> device = OpenDrive(drives, index, false);
    if (!device) {
        return -1;
    }
    buffer.fill(0);
    TCDTocHeader header;
    if (device->ReadTocHeader(header) != CD_ERROR_SUCCESS) {
        return -1;
    }
    // The control calls give one entry at a time; they are packed into the READ TOC layout. A
    // header that claims more tracks than the layout holds is cut to what fits.
    std::array<TCDTocDescriptor, CDMaxTocTracks + 1> entries{};
    int count = 0;
    if (header.LastTrack >= header.FirstTrack) {
        const int tracks
            = std::min(int(header.LastTrack) - int(header.FirstTrack) + 1, CDMaxTocTracks);
        for (int i = 0; i < tracks; ++i) {
            if (device->ReadTocEntry(Byte(header.FirstTrack + i), entries[count])
                != CD_ERROR_SUCCESS) {
                return -1;
            }
            ++count;
        }
    }
    if (device->ReadTocEntry(CDLeadOutTrack, entries[count]) != CD_ERROR_SUCCESS) {
        return -1;
    }
    ++count;
    PackTocBuffer(buffer, header.FirstTrack, header.LastTrack, entries.data(), count);
    return 0;
}

std::unique_ptr<ICdDeviceHandle> TCdDriveAccess::OpenAudioDevice(char driveLetter, DWORD &error)
{
    error = CD_ERROR_FILE_NOT_FOUND;
    if (FPlatform.DeviceIo == nullptr || FPlatform.Devices == nullptr) {
        return nullptr;
    }
    const QString deviceName = FPlatform.Devices->DevicePathOf(driveLetter);
    if (deviceName.isEmpty()) {
        return nullptr;
    }
    return FPlatform.DeviceIo->Open(deviceName, GetOSClass() >= 4, error);
}
