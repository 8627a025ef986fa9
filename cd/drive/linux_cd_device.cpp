#include "cd/drive/linux_cd_device.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <scsi/scsi.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

class TLinuxCdDeviceHandle : public ICdDeviceHandle
{
public:
    explicit TLinuxCdDeviceHandle(int fd)
        : FFd(fd)
    {}
    ~TLinuxCdDeviceHandle() override { ::close(FFd); }
    TLinuxCdDeviceHandle(const TLinuxCdDeviceHandle &) = delete;
    TLinuxCdDeviceHandle &operator=(const TLinuxCdDeviceHandle &) = delete;

    DWORD ScsiPassThrough(TScsiPassThroughRequest &request) override
    {
        sg_io_hdr_t io;
        std::memset(&io, 0, sizeof io);
        io.interface_id = 'S';
        io.dxfer_direction = request.DataLength > 0 ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
        io.cmd_len = request.CdbLength;
        io.cmdp = request.Cdb;
        io.dxfer_len = request.DataLength;
        io.dxferp = request.Data;
        io.mx_sb_len = request.Sense != nullptr ? request.SenseLength : 0;
        io.sbp = request.Sense;
        io.timeout = request.TimeoutSeconds * 1000;
        if (::ioctl(FFd, SG_IO, &io) < 0) {
            return CdErrorFromErrno(errno);
        }
        // The transport worked but the command did not (no disc, unit attention, ...): the
        // pass-through call of the original platform reports such a command as a device error.
        if ((io.info & SG_INFO_OK_MASK) != SG_INFO_OK) {
            constexpr unsigned short HostTimedOut = 0x03;
            constexpr unsigned short DriverTimedOut = 0x06;
            if (io.host_status == HostTimedOut || (io.driver_status & 0x0F) == DriverTimedOut) {
                return CD_ERROR_SEM_TIMEOUT;
            }
            return CD_ERROR_IO_DEVICE;
        }
        return CD_ERROR_SUCCESS;
    }

    DWORD GetScsiAddress(TScsiAddress &address) override
    {
        struct
        {
            int DevId;
            int HostUniqueId;
        } idLun{};
        if (::ioctl(FFd, SCSI_IOCTL_GET_IDLUN, &idLun) < 0) {
            return CdErrorFromErrno(errno);
        }
        address.TargetId = Byte(idLun.DevId);
        address.Lun = Byte(idLun.DevId >> 8);
        address.PathId = Byte(idLun.DevId >> 16);
        address.PortNumber = Byte(idLun.DevId >> 24);
        return CD_ERROR_SUCCESS;
    }

    DWORD ReadTocHeader(TCDTocHeader &header) override
    {
        cdrom_tochdr raw{};
        if (::ioctl(FFd, CDROMREADTOCHDR, &raw) < 0) {
            return CdErrorFromErrno(errno);
        }
        header.FirstTrack = raw.cdth_trk0;
        header.LastTrack = raw.cdth_trk1;
        return CD_ERROR_SUCCESS;
    }

    DWORD ReadTocEntry(Byte track, TCDTocDescriptor &entry) override
    {
        cdrom_tocentry raw{};
        raw.cdte_track = track;
        raw.cdte_format = CDROM_MSF;
        if (::ioctl(FFd, CDROMREADTOCENTRY, &raw) < 0) {
            return CdErrorFromErrno(errno);
        }
        entry.AdrControl = Byte(((raw.cdte_adr & 0x0F) << 4) | (raw.cdte_ctrl & 0x0F));
        entry.TrackNumber = track;
        entry.Minute = raw.cdte_addr.msf.minute;
        entry.Second = raw.cdte_addr.msf.second;
        entry.Frame = raw.cdte_addr.msf.frame;
        return CD_ERROR_SUCCESS;
    }

private:
    int FFd;
};

} // namespace

DWORD CdErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return CD_ERROR_SUCCESS;
    case EACCES:
    case EPERM:
    case EROFS:
        return CD_ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return CD_ERROR_FILE_NOT_FOUND;
    case EIO:
    case ENOMEDIUM:
        return CD_ERROR_IO_DEVICE;
    case ENOMEM:
        return CD_ERROR_NO_SYSTEM_RESOURCES;
    case ETIMEDOUT:
        return CD_ERROR_SEM_TIMEOUT;
    case EBUSY:
        return CD_ERROR_BUSY;
    case EINVAL:
    case ENOTTY:
    case ENOSYS:
        return CD_ERROR_INVALID_FUNCTION;
    default:
        return CD_ERROR_GEN_FAILURE;
    }
}

std::unique_ptr<ICdDeviceHandle>
TLinuxCdDeviceIo::Open(const QString &deviceName, bool writeAccess, DWORD &error)
{
    if (deviceName.isEmpty()) {
        error = CD_ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    // Non-blocking, so that opening a drive without a disc does not wait for the tray.
    const int flags = (writeAccess ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    const QByteArray path = QFile::encodeName(deviceName);
    const int fd = ::open(path.constData(), flags);
    if (fd < 0) {
        error = CdErrorFromErrno(errno);
        return nullptr;
    }
    error = CD_ERROR_SUCCESS;
    return std::make_unique<TLinuxCdDeviceHandle>(fd);
}
