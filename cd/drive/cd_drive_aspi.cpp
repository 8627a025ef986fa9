// The SCSI manager (ASPI) route of the drive access. Linux has no such library, so this route
// runs only against a test library; it is kept so that the route choice behaves as designed.

#include "cd/drive/cd_drive_access.h"

#include <algorithm>

namespace {

constexpr Byte AspiExecFlags = SRB_DIR_IN | SRB_EVENT_NOTIFY;
constexpr int AspiLunsPerTarget = 65;
constexpr Byte AspiDefaultTargets = 7;

/// Bytes [from, to] of a reply as text, cut at the first zero byte.
QString ReplyField(const Byte *reply, int from, int to)
{
    const auto begin = reinterpret_cast<const char *>(reply + from);
    const auto end = std::find(begin, begin + (to - from + 1), '\0');
    return QString::fromLatin1(begin, end - begin);
}

template<size_t N>
void PrepareExec(TAspiRequest &request,
                 const TCDDriveInfo &drive,
                 const std::array<Byte, N> &cdb,
                 Byte *buffer,
                 DWORD length)
{
    static_assert(N <= std::tuple_size_v<decltype(TAspiRequest::Cdb)>);
    std::copy(cdb.begin(), cdb.end(), request.Cdb.begin());
    request.CdbLength = Byte(N);
    request.Command = SC_EXEC_SCSI_CMD;
    request.HaId = drive.HaId;
    request.Target = drive.Target;
    request.Lun = drive.Lun;
    request.Flags = AspiExecFlags;
    request.Buffer = buffer;
    request.BufferLength = length;
    request.SenseLength = AspiSenseLength;
}

} // namespace

Byte TCdDriveAccess::SendAspiCommand(TAspiRequest &request)
{
    request.Status = Byte(FAspi->SendASPI32Command(request));
    if (request.Status == SS_PENDING) {
        FAspi->WaitForCompletion(request);
    }
    return request.Status;
}

bool TCdDriveAccess::AspiScanDrives(TCDDriveTable &drives, TCDInterface cdInterface)
{
    bool result = true;
    drives.Count = 0;
    const Integer adapters = AspiHostAdapterCount();
    if (adapters == -1) {
        return result;
    }
    for (Integer ha = 0; ha < adapters; ++ha) {
        TAspiRequest adapter;
        adapter.Command = SC_HA_INQUIRY;
        adapter.HaId = Byte(ha);
        if (SendAspiCommand(adapter) != SS_COMP) {
            continue;
        }
        const int targets = adapter.HaUnique[3] != 0 ? adapter.HaUnique[3] : AspiDefaultTargets;
        for (int target = 0; target < targets; ++target) {
            for (int lun = 0; lun < AspiLunsPerTarget; ++lun) {
                TAspiRequest device;
                device.Command = SC_GET_DEV_TYPE;
                device.HaId = Byte(ha);
                device.Target = Byte(target);
                device.Lun = Byte(lun);
                if (SendAspiCommand(device) != SS_COMP || device.DeviceType != CDDeviceTypeCdrom) {
                    continue;
                }
                if (drives.Count >= CDMaxDrives) {
                    return result;
                }
                const Byte index = drives.Count;
                TCDDriveInfo &drive = drives.Drives[index];
                drive.HaId = Byte(ha);
                drive.Target = Byte(target);
                drive.Lun = Byte(lun);
                // Once one inquiry has failed, later drives are listed without one.
                if (result) {
                    result = InquireDrive(index, drives, cdInterface);
                }
                const QChar letter = QChar::fromLatin1(FindAspiDriveLetter(
                    drive.Vendor + QLatin1Char(';') + drive.ProductId, cdInterface));
                drive.DriveLetter = letter.toUpper().toLatin1();
                ++drives.Count;
            }
        }
    }
    return result;
}

bool TCdDriveAccess::AspiInquireDrive(TCDDriveInfo &drive)
{
    std::array<Byte, CDInquiryBufferSize> reply{};
    TAspiRequest request;
    PrepareExec(request, drive, CDInquiryCdb, reply.data(), CDInquiryBufferSize);
    SendAspiCommand(request);

    drive.Vendor = ReplyField(reply.data(), 8, 15);
    drive.ProductId = ReplyField(reply.data(), 16, 31);
    drive.Revision = ReplyField(reply.data(), 32, 35);
    drive.VendorSpecific = ReplyField(reply.data(), 36, 55);
    drive.Name = drive.Vendor + drive.ProductId + drive.Revision;
    return SenseAreaClear(request.SenseArea);
}

bool TCdDriveAccess::AspiReadDiscTOC(const TCDDriveInfo &drive, TCDToc &toc)
{
    TCDTocBuffer buffer{};
    TAspiRequest request;
    PrepareExec(request, drive, CDReadTocCdb, buffer.data(), CDTocBufferSize);
    SendAspiCommand(request);

    // This route counts the last track number alone; it is limited like the other route so
    // that a corrupt reply cannot reach past the buffer.
    toc = TCDToc{};
    toc.TrackCount = std::min<Byte>(buffer[3], CDMaxTocTracks);
    for (int i = 0; i < toc.TrackCount; ++i) {
        toc.Tracks[i] = TocDescriptorPos(buffer, i);
    }
    toc.LeadOut = TocDescriptorPos(buffer, toc.TrackCount);
    toc.LeadOut.IsAudio = false;
    return !SenseAreaClear(request.SenseArea);
}

char TCdDriveAccess::AspiFindDriveLetter(const QString &text) const
{
    char letter = 0;
    if (FPlatform.ScsiRegistry == nullptr) {
        return letter;
    }
    const QList<TLegacyScsiInstance> instances = FPlatform.ScsiRegistry->Instances();
    for (const TLegacyScsiInstance &instance : instances) {
        if (instance.DeviceType.isEmpty() || Byte(instance.DeviceType.at(0)) != CDDeviceTypeCdrom) {
            continue;
        }
        if (!instance.StringsReadable) {
            letter = 0;
            continue;
        }
        const QString manufacturer = instance.Manufacturer.trimmed();
        const QString productId = instance.ProductId.trimmed();
        const QString assignment = instance.CurrentDriveLetterAssignment.trimmed();
        // An empty name occurs in no text, as the original substring search has it.
        if (!manufacturer.isEmpty() && !productId.isEmpty() && text.contains(manufacturer)
            && text.contains(productId)) {
            letter = assignment.isEmpty() ? 0 : assignment.at(0).toLatin1();
        }
    }
    return letter;
}
