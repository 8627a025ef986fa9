#pragma once

// Fake drives for the CD tests: a drive with an identification, an optional disc (whose audio
// sectors hold known samples) and injectable errors, reachable through the pass-through and control-call interfaces and through
// a fake SCSI manager library.

#include "cd/drive/aspi.h"
#include "cd/drive/cd_device.h"
#include "cd/drive/cd_device_enumerator.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TFakeTrack
{
    Byte Control = 0; // 0 audio, 4 data
    Byte Minute = 0;
    Byte Second = 0;
    Byte Frame = 0;
};

struct TFakeDisc
{
    Byte FirstTrack = 1;
    std::vector<TFakeTrack> Tracks;
    TFakeTrack LeadOut;
};

/// A command the fake drive received through pass-through.
struct TFakeCommand
{
    QByteArray Cdb;
    DWORD DataLength = 0;
    DWORD TimeoutSeconds = 0;
    Byte SenseLength = 0;
};

class TFakeCdDrive
{
public:
    TFakeCdDrive();

    /// Writes the INQUIRY reply's identification fields (bytes 8-15, 16-31, 32-35, 36-55).
    void SetIdentity(const QByteArray &vendor,
                     const QByteArray &product,
                     const QByteArray &revision,
                     const QByteArray &vendorSpecific = {});
    /// The READ TOC reply for the disc (empty without a disc).
    QByteArray TocReply() const;

    QByteArray Inquiry;
    std::optional<TFakeDisc> Disc;
    /// When set, returned for READ TOC instead of the reply built from the disc.
    std::optional<QByteArray> RawTocReply;
    TScsiAddress Address;

    DWORD OpenError = 0;      // refuses every open
    DWORD WriteOpenError = 0; // refuses opens with write access
    DWORD InquiryError = 0;
    DWORD ReadTocError = 0; // pass-through READ TOC only
    DWORD AddressError = 0;
    DWORD IoctlError = 0;  // the control calls
    DWORD ReadCdError = 0; // READ CD of audio sectors

    int Opens = 0;
    int WriteOpens = 0;
    int IoctlHeaderReads = 0;
    std::vector<TFakeCommand> Commands;
};

class TFakeCdDeviceIo : public ICdDeviceIo
{
public:
    std::unique_ptr<ICdDeviceHandle>
    Open(const QString &deviceName, bool writeAccess, DWORD &error) override;
    QMap<QString, TFakeCdDrive *> Drives;
};

class TFakeCdDeviceEnumerator : public ICdDeviceEnumerator
{
public:
    QList<TCdDevice> CdDevices() const override { return Devices; }
    QList<TCdDevice> Devices;
};

class TFakeAspiLibrary : public IAspiLibrary
{
public:
    struct TDevice
    {
        Byte HaId = 0;
        Byte Target = 0;
        Byte Lun = 0;
        Byte DeviceType = CDDeviceTypeCdrom;
        TFakeCdDrive *Drive = nullptr;
    };

    DWORD GetASPI32SupportInfo() override;
    DWORD SendASPI32Command(TAspiRequest &request) override;
    void WaitForCompletion(TAspiRequest &request) override;

    /// Support status reported in byte 1 of the support information (1 = success).
    Byte SupportStatus = SS_COMP;
    /// Byte 3 of each adapter's adapter-specific area (its number of targets, 0 = default).
    std::vector<Byte> AdapterTargets;
    std::vector<TDevice> Devices;
    /// Requests complete only when waited for.
    bool CompleteLater = false;

    int Waits = 0;
    int DeviceTypeRequests = 0;
    std::vector<TAspiRequest> Executed;

private:
    void Complete(TAspiRequest &request);
};

class TFakeLegacyScsiRegistry : public ILegacyScsiRegistry
{
public:
    QList<TLegacyScsiInstance> Instances() const override { return Items; }
    QList<TLegacyScsiInstance> Items;
};

/// The sample a fake disc holds for a channel (0 left, 1 right) of a stereo frame, counted from
/// the start of logical block 0 (588 frames per block).
std::int16_t FakeDiscSample(Int64 frame, int channel);

/// An all-audio disc with tracks starting at the given frame offsets and its lead-out.
TFakeDisc AudioDisc(const std::vector<int> &trackOffsets, int leadOutOffset);
