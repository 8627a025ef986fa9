#pragma once

// The device calls behind the pass-through and control-call routes. The drive code talks to a
// drive only through these interfaces, so that tests can put a fake drive in its place.

#include "cd/drive/cd_toc.h"
#include "cd/drive/cd_types.h"

#include <QString>

#include <memory>

/// One SCSI command sent through the pass-through call, data flowing from the device.
struct TScsiPassThroughRequest
{
    Byte Cdb[16] = {};
    Byte CdbLength = 0;
    Byte *Data = nullptr;
    DWORD DataLength = 0;
    Byte *Sense = nullptr;
    Byte SenseLength = 0;
    DWORD TimeoutSeconds = 0;
};

/// Where the device sits: host adapter (port), bus (path), target id and logical unit.
struct TScsiAddress
{
    DWORD Length = 0;
    Byte PortNumber = 0;
    Byte PathId = 0;
    Byte TargetId = 0;
    Byte Lun = 0;
};

/// Header of the table of contents as the CD-ROM control call reports it.
struct TCDTocHeader
{
    Byte FirstTrack = 0;
    Byte LastTrack = 0;
};

/// Track number that asks the control call for the lead-out.
constexpr Byte CDLeadOutTrack = 0xAA;

/// An open drive device; closing happens when the object is destroyed. Every call returns 0 on
/// success or an error number with the platform's original value (CD_ERROR_*).
class ICdDeviceHandle
{
public:
    virtual ~ICdDeviceHandle() = default;
    virtual DWORD ScsiPassThrough(TScsiPassThroughRequest &request) = 0;
    virtual DWORD GetScsiAddress(TScsiAddress &address) = 0;
    virtual DWORD ReadTocHeader(TCDTocHeader &header) = 0;
    /// `track` is a track number or CDLeadOutTrack; the position comes back in MSF form.
    virtual DWORD ReadTocEntry(Byte track, TCDTocDescriptor &entry) = 0;
};

/// Opens drive devices by name.
class ICdDeviceIo
{
public:
    virtual ~ICdDeviceIo() = default;
    /// Null when the device cannot be opened; `error` then holds the reason.
    virtual std::unique_ptr<ICdDeviceHandle>
    Open(const QString &deviceName, bool writeAccess, DWORD &error) = 0;
};
