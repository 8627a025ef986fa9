#pragma once

// The optional SCSI manager library of older desktops and its request blocks, reduced to the
// fields the drive code uses. No such library exists on Linux; the route stays so that the
// route choice keeps its meaning, and tests drive it through a fake library.

#include "cd/drive/cd_types.h"

#include <QList>
#include <QString>

#include <array>

enum : Byte {
    SC_HA_INQUIRY = 0,
    SC_GET_DEV_TYPE = 1,
    SC_EXEC_SCSI_CMD = 2,
};

enum : Byte {
    SS_PENDING = 0,
    SS_COMP = 1,
};

enum : Byte {
    SRB_DIR_IN = 0x08,
    SRB_EVENT_NOTIFY = 0x40,
};

/// Sense bytes a request asks for; the sense area holds two more.
constexpr Byte AspiSenseLength = 14;
using TAspiSenseArea = std::array<Byte, AspiSenseLength + 2>;

struct TAspiRequest
{
    Byte Command = 0;
    Byte Status = SS_PENDING;
    Byte HaId = 0;
    Byte Flags = 0;
    Byte Target = 0;
    Byte Lun = 0;
    /// Host-adapter inquiry: adapter-specific bytes (byte 3 = number of targets).
    std::array<Byte, 16> HaUnique{};
    /// Get-device-type: the peripheral device type.
    Byte DeviceType = 0;
    /// Execute-command fields.
    DWORD BufferLength = 0;
    Byte *Buffer = nullptr;
    Byte SenseLength = 0;
    Byte CdbLength = 0;
    std::array<Byte, 16> Cdb{};
    TAspiSenseArea SenseArea{};
};

class IAspiLibrary
{
public:
    virtual ~IAspiLibrary() = default;
    /// Byte 1: status (1 = success); byte 0: number of host adapters.
    virtual DWORD GetASPI32SupportInfo() = 0;
    /// Returns the request's status; SS_PENDING means completion is signalled later.
    virtual DWORD SendASPI32Command(TAspiRequest &request) = 0;
    /// Blocks until a pending request has completed (no time limit).
    virtual void WaitForCompletion(TAspiRequest &request) = 0;
};

/// True when the first 15 bytes of the sense area are all zero.
bool SenseAreaClear(const TAspiSenseArea &senseArea);

/// One device instance of the older desktops' SCSI device list in the registry.
struct TLegacyScsiInstance
{
    /// Raw "DeviceType" value; empty when the instance has none.
    QByteArray DeviceType;
    /// False when reading the instance's strings fails.
    bool StringsReadable = true;
    QString Manufacturer;
    QString ProductId;
    QString CurrentDriveLetterAssignment;
};

class ILegacyScsiRegistry
{
public:
    virtual ~ILegacyScsiRegistry() = default;
    /// Every instance of every device key, in key order; empty when the list is missing.
    virtual QList<TLegacyScsiInstance> Instances() const = 0;
};
