#pragma once

// Audio CD tracks as files: a disc's audio tracks are listed as "Track01.cda", "Track02.cda", ...
// on its drive, and such a name is read as the track's samples, straight from the drive's
// sectors with the SCSI READ CD command.

#include "cd/drive/cd_types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class ICdDeviceHandle;
class TCdDriveAccess;

/// The track file names of a disc, one per audio track, numbered by the track's place on the
/// disc ("Track01.cda" for the first track).
QStringList CdaTrackFileNames(const TCDToc &Toc);

/// Reads a track file name: a drive letter, ":", a delimiter ("/" or "\"), then "Track", two
/// digits and ".cda" (any letter case). False for anything else.
bool ParseCdaFileName(const QString &FileName, char &DriveLetter, int &Track);

/// True when the name is a track file name and its drive holds a disc on which that track is an
/// audio track: the track "file" exists.
bool CdaTrackPresent(TCdDriveAccess &Access, const QString &FileName);

/// The samples of one audio track: 44100 Hz, stereo, 16-bit. Every failure raises Exception
/// with a message for the user.
class TCdAudioTrackReader
{
public:
    /// Bytes of one CD-DA sector and the stereo frames it holds.
    static constexpr int SectorBytes = 2352;
    static constexpr int SectorFrames = 588;
    /// Sectors asked for with one command (under 64 KiB, which every drive accepts).
    static constexpr int SectorsPerRead = 26;

    /// Opens the track a file name names: the drive must hold a disc on which that track is an
    /// audio track.
    TCdAudioTrackReader(TCdDriveAccess &Access, const QString &FileName);
    ~TCdAudioTrackReader();
    TCdAudioTrackReader(const TCdAudioTrackReader &) = delete;
    TCdAudioTrackReader &operator=(const TCdAudioTrackReader &) = delete;

    /// Frames in the track.
    std::int64_t Frames() const { return std::int64_t(FEndSector - FFirstSector) * SectorFrames; }
    /// Reads up to MaxFrames interleaved frames into Out; 0 at the end of the track.
    int Read(std::int16_t *Out, int MaxFrames);
    /// 0..1 through the track.
    double Progress() const;

private:
    void Fill();

    QString FFileName;
    std::unique_ptr<ICdDeviceHandle> FDevice;
    std::int64_t FFirstSector = 0;
    std::int64_t FEndSector = 0;  // exclusive
    std::int64_t FNextSector = 0; // the next one to read from the drive
    std::vector<Byte> FBuffer;
    std::size_t FBufferPos = 0;
};
