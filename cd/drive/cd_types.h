#pragma once

// The records of the CD drive code: which hardware route to use, the drive table and a disc's
// table of contents, plus the sizes of the device replies they are filled from.

#include "platform/win/types.h"

#include <QString>

#include <array>

/// The hardware route a caller asks for; the values are stored in settings, so they stay fixed.
enum TCDInterface : Byte {
    cdiAutoDetect = 0,
    cdiASPI = 1,
    cdiNTSCSI = 2,
};

/// An absolute disc address as the drive reports it in MSF form (frames are 1/75 s).
struct TCDTrackPos
{
    Byte Minute = 0;
    Byte Second = 0;
    Byte Frame = 0;
    bool IsAudio = false;
    friend bool operator==(const TCDTrackPos &, const TCDTrackPos &) = default;
};

constexpr int CDMaxTracks = 100;

/// A disc's table of contents; Tracks[0] is the first track on the disc.
struct TCDToc
{
    Byte TrackCount = 0;
    TCDTrackPos LeadOut;
    std::array<TCDTrackPos, CDMaxTracks> Tracks{};
    friend bool operator==(const TCDToc &, const TCDToc &) = default;
};

/// One CD-ROM drive: its SCSI address, its identification and its drive letter (0 when none).
struct TCDDriveInfo
{
    Byte HaId = 0;
    Byte Target = 0;
    Byte Lun = 0;
    QString Vendor;
    QString ProductId;
    QString Revision;
    QString VendorSpecific;
    QString Name;
    char DriveLetter = 0;
};

constexpr int CDMaxDrives = 26;

struct TCDDriveTable
{
    Byte CurrentDrive = 0;
    Byte Count = 0;
    std::array<TCDDriveInfo, CDMaxDrives> Drives{};
};

/// Reply of READ TOC (format 0, MSF): a 4-byte header and up to 100 descriptors of 8 bytes.
constexpr int CDTocBufferSize = 804;
using TCDTocBuffer = std::array<Byte, CDTocBufferSize>;
constexpr int CDTocHeaderSize = 4;
constexpr int CDTocDescriptorSize = 8;
/// 99 tracks plus the lead-out descriptor fill the buffer exactly.
constexpr int CDMaxTocTracks = 99;

/// Reply of INQUIRY as requested by the drive code (allocation length 100).
constexpr int CDInquiryBufferSize = 100;

/// The two SCSI commands every route sends: INQUIRY, and READ TOC with MSF addresses, format 0,
/// from track 0.
constexpr std::array<Byte, 6> CDInquiryCdb{0x12, 0, 0, 0, CDInquiryBufferSize, 0};
constexpr std::array<Byte, 10> CDReadTocCdb{
    0x43, 0x02, 0, 0, 0, 0, 0, Byte(CDTocBufferSize >> 8), Byte(CDTocBufferSize & 0xFF), 0};

/// Error numbers reported by the device calls, with the platform's original values.
enum : DWORD {
    CD_ERROR_SUCCESS = 0,
    CD_ERROR_INVALID_FUNCTION = 1,
    CD_ERROR_FILE_NOT_FOUND = 2,
    CD_ERROR_ACCESS_DENIED = 5,
    CD_ERROR_NOT_READY = 21,
    CD_ERROR_GEN_FAILURE = 31,
    CD_ERROR_SEM_TIMEOUT = 121,
    CD_ERROR_BUSY = 170,
    CD_ERROR_IO_DEVICE = 1117,
    CD_ERROR_NO_SYSTEM_RESOURCES = 1450,
};

/// SCSI peripheral device type of a CD-ROM drive, and the platform's drive type of a CD drive.
constexpr Byte CDDeviceTypeCdrom = 5;
