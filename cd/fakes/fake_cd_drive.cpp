#include "cd/fakes/fake_cd_drive.h"

#include <algorithm>
#include <cstring>

namespace {

TFakeTrack TrackAt(int offset, Byte control = 0)
{
    return {control, Byte(offset / 4500), Byte(offset / 75 % 60), Byte(offset % 75)};
}

class TFakeHandle : public ICdDeviceHandle
{
public:
    explicit TFakeHandle(TFakeCdDrive &drive)
        : FDrive(drive)
    {}

    DWORD ScsiPassThrough(TScsiPassThroughRequest &request) override
    {
        FDrive.Commands.push_back(
            {QByteArray(reinterpret_cast<const char *>(request.Cdb), request.CdbLength),
             request.DataLength,
             request.TimeoutSeconds,
             request.SenseLength});
        QByteArray reply;
        if (request.Cdb[0] == 0x12) {
            if (FDrive.InquiryError != 0) {
                return FDrive.InquiryError;
            }
            reply = FDrive.Inquiry;
        } else if (request.Cdb[0] == 0x43) {
            if (FDrive.ReadTocError != 0) {
                return FDrive.ReadTocError;
            }
            if (!FDrive.Disc && !FDrive.RawTocReply) {
                return CD_ERROR_IO_DEVICE;
            }
            reply = FDrive.TocReply();
        } else if (request.Cdb[0] == 0xBE) {
            return ReadCd(request);
        } else {
            return CD_ERROR_INVALID_FUNCTION;
        }
        std::memcpy(request.Data,
                    reply.constData(),
                    std::min<size_t>(size_t(reply.size()), request.DataLength));
        return CD_ERROR_SUCCESS;
    }

    DWORD GetScsiAddress(TScsiAddress &address) override
    {
        if (FDrive.AddressError != 0) {
            return FDrive.AddressError;
        }
        const DWORD length = address.Length;
        address = FDrive.Address;
        address.Length = length;
        return CD_ERROR_SUCCESS;
    }

    DWORD ReadTocHeader(TCDTocHeader &header) override
    {
        ++FDrive.IoctlHeaderReads;
        if (FDrive.IoctlError != 0) {
            return FDrive.IoctlError;
        }
        if (!FDrive.Disc) {
            return CD_ERROR_IO_DEVICE;
        }
        header.FirstTrack = FDrive.Disc->FirstTrack;
        header.LastTrack = Byte(FDrive.Disc->FirstTrack + FDrive.Disc->Tracks.size() - 1);
        return CD_ERROR_SUCCESS;
    }

    DWORD ReadTocEntry(Byte track, TCDTocDescriptor &entry) override
    {
        if (FDrive.IoctlError != 0 || !FDrive.Disc) {
            return CD_ERROR_IO_DEVICE;
        }
        const TFakeDisc &disc = *FDrive.Disc;
        TFakeTrack t;
        if (track == CDLeadOutTrack) {
            t = disc.LeadOut;
        } else if (track >= disc.FirstTrack && track - disc.FirstTrack < int(disc.Tracks.size())) {
            t = disc.Tracks[track - disc.FirstTrack];
        } else {
            return CD_ERROR_INVALID_FUNCTION;
        }
        entry = {Byte(0x10 | t.Control), track, t.Minute, t.Second, t.Frame};
        return CD_ERROR_SUCCESS;
    }

private:
    // READ CD of CD-DA sectors: each sector holds 588 stereo frames of FakeDiscSample values.
    DWORD ReadCd(TScsiPassThroughRequest &request)
    {
        if (FDrive.ReadCdError != 0) {
            return FDrive.ReadCdError;
        }
        if (!FDrive.Disc) {
            return CD_ERROR_IO_DEVICE;
        }
        const Int64 lba = Int64(request.Cdb[2]) << 24 | Int64(request.Cdb[3]) << 16
                          | Int64(request.Cdb[4]) << 8 | request.Cdb[5];
        const Int64 count
            = Int64(request.Cdb[6]) << 16 | Int64(request.Cdb[7]) << 8 | request.Cdb[8];
        if (request.DataLength < count * FakeSectorBytes) {
            return CD_ERROR_INVALID_FUNCTION;
        }
        const TFakeTrack &end = FDrive.Disc->LeadOut;
        const Int64 leadOut = (Int64(end.Minute) * 60 + end.Second) * 75 + end.Frame - 150;
        if (lba < 0 || lba + count > leadOut) {
            return CD_ERROR_IO_DEVICE;
        }
        Byte *out = request.Data;
        for (Int64 frame = lba * 588; frame < (lba + count) * 588; ++frame) {
            for (int channel = 0; channel < 2; ++channel) {
                const auto value = static_cast<std::uint16_t>(FakeDiscSample(frame, channel));
                *out++ = Byte(value & 0xFF);
                *out++ = Byte(value >> 8);
            }
        }
        return CD_ERROR_SUCCESS;
    }

    static constexpr Int64 FakeSectorBytes = 2352;

    TFakeCdDrive &FDrive;
};

} // namespace

std::int16_t FakeDiscSample(Int64 frame, int channel)
{
    // A different ramp per channel, so that swapped channels or shifted frames show.
    const Int64 value = channel == 0 ? frame * 7 : -frame * 3 - 1;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

TFakeDisc AudioDisc(const std::vector<int> &trackOffsets, int leadOutOffset)
{
    TFakeDisc disc;
    for (int offset : trackOffsets) {
        disc.Tracks.push_back(TrackAt(offset));
    }
    disc.LeadOut = TrackAt(leadOutOffset, 0);
    return disc;
}

TFakeCdDrive::TFakeCdDrive()
    : Inquiry(CDInquiryBufferSize, '\0')
{
    Inquiry[0] = char(CDDeviceTypeCdrom);
}

void TFakeCdDrive::SetIdentity(const QByteArray &vendor,
                               const QByteArray &product,
                               const QByteArray &revision,
                               const QByteArray &vendorSpecific)
{
    auto put = [this](int from, int length, const QByteArray &text) {
        for (int i = 0; i < length; ++i) {
            Inquiry[from + i] = i < text.size() ? text.at(i) : ' ';
        }
    };
    put(8, 8, vendor);
    put(16, 16, product);
    put(32, 4, revision);
    put(36, 20, vendorSpecific);
}

QByteArray TFakeCdDrive::TocReply() const
{
    if (RawTocReply) {
        return *RawTocReply;
    }
    if (!Disc) {
        return {};
    }
    const int count = int(Disc->Tracks.size()) + 1;
    QByteArray reply(4 + 8 * count, '\0');
    const int dataLength = 2 + 8 * count;
    reply[0] = char(dataLength >> 8);
    reply[1] = char(dataLength);
    reply[2] = char(Disc->FirstTrack);
    reply[3] = char(Disc->FirstTrack + Disc->Tracks.size() - 1);
    for (int i = 0; i < count; ++i) {
        const bool leadOut = i == count - 1;
        const TFakeTrack &t = leadOut ? Disc->LeadOut : Disc->Tracks[i];
        char *d = reply.data() + 4 + 8 * i;
        d[1] = char(0x10 | t.Control);
        d[2] = char(leadOut ? CDLeadOutTrack : Disc->FirstTrack + i);
        d[5] = char(t.Minute);
        d[6] = char(t.Second);
        d[7] = char(t.Frame);
    }
    return reply;
}

std::unique_ptr<ICdDeviceHandle>
TFakeCdDeviceIo::Open(const QString &deviceName, bool writeAccess, DWORD &error)
{
    TFakeCdDrive *drive = Drives.value(deviceName);
    if (drive == nullptr) {
        error = CD_ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    ++drive->Opens;
    if (writeAccess) {
        ++drive->WriteOpens;
    }
    error = drive->OpenError != 0 ? drive->OpenError
                                  : (writeAccess ? drive->WriteOpenError : CD_ERROR_SUCCESS);
    if (error != CD_ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<TFakeHandle>(*drive);
}

DWORD TFakeAspiLibrary::GetASPI32SupportInfo()
{
    return (DWORD(SupportStatus) << 8) | DWORD(AdapterTargets.size() & 0xFF);
}

DWORD TFakeAspiLibrary::SendASPI32Command(TAspiRequest &request)
{
    if (request.Command == SC_GET_DEV_TYPE) {
        ++DeviceTypeRequests;
    }
    if (CompleteLater && request.Command == SC_EXEC_SCSI_CMD) {
        request.Status = SS_PENDING;
        return SS_PENDING;
    }
    Complete(request);
    return request.Status;
}

void TFakeAspiLibrary::WaitForCompletion(TAspiRequest &request)
{
    ++Waits;
    Complete(request);
}

void TFakeAspiLibrary::Complete(TAspiRequest &request)
{
    constexpr Byte SS_ERR = 4;
    constexpr Byte SS_NO_DEVICE = 0x82;
    if (request.Command == SC_HA_INQUIRY) {
        if (request.HaId >= AdapterTargets.size()) {
            request.Status = SS_ERR;
            return;
        }
        request.HaUnique[3] = AdapterTargets[request.HaId];
        request.Status = SS_COMP;
        return;
    }
    const auto device = std::find_if(Devices.begin(), Devices.end(), [&](const TDevice &d) {
        return d.HaId == request.HaId && d.Target == request.Target && d.Lun == request.Lun;
    });
    if (device == Devices.end()) {
        request.Status = SS_NO_DEVICE;
        return;
    }
    if (request.Command == SC_GET_DEV_TYPE) {
        request.DeviceType = device->DeviceType;
        request.Status = SS_COMP;
        return;
    }
    Executed.push_back(request);
    TFakeCdDrive *drive = device->Drive;
    QByteArray reply;
    if (request.Cdb[0] == 0x12 && drive != nullptr) {
        reply = drive->Inquiry;
    } else if (request.Cdb[0] == 0x43 && drive != nullptr) {
        reply = drive->TocReply();
    }
    if (reply.isEmpty()) {
        // Not ready, medium not present.
        request.SenseArea[0] = 0x70;
        request.SenseArea[2] = 0x02;
        request.SenseArea[12] = 0x3A;
        request.Status = SS_ERR;
        return;
    }
    std::memcpy(request.Buffer,
                reply.constData(),
                std::min<size_t>(size_t(reply.size()), request.BufferLength));
    request.Status = SS_COMP;
}
