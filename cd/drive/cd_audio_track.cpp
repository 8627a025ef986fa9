#include "cd/drive/cd_audio_track.h"

#include "cd/drive/cd_device.h"
#include "cd/drive/cd_drive_access.h"
#include "platform/fw/base_exception.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD ReadCdTimeoutSeconds = 10;
/// A disc with a data session after its audio (an enhanced CD) has this many sectors between
/// the last audio track and the data track (lead-out, lead-in and pre-gap of the second
/// session); they hold no audio.
constexpr std::int64_t SessionGapSectors = 11400;

std::int64_t Sector(const TCDTrackPos &Pos)
{
    return (std::int64_t(Pos.Minute) * 60 + Pos.Second) * 75 + Pos.Frame - 150;
}

[[noreturn]] void Fail(const QString &Text)
{
    throw Exception(Text);
}

enum class TTrackLookup { BadName, NoDisc, NoTrack, Found };

/// Reads the table of contents of the drive a track name names and finds the track on it.
TTrackLookup
LookUpTrack(TCdDriveAccess &Access, const QString &FileName, char &Letter, int &Track, TCDToc &Toc)
{
    if (!ParseCdaFileName(FileName, Letter, Track)) {
        return TTrackLookup::BadName;
    }
    TCDDriveTable drives;
    drives.Count = 1;
    drives.Drives[0].DriveLetter = Letter;
    if (Access.ReadDiscTOC(drives, 0, Toc, cdiAutoDetect)) {
        return TTrackLookup::NoDisc;
    }
    const int index = Track - 1;
    if (index < 0 || index >= Toc.TrackCount || index >= CDMaxTracks
        || !Toc.Tracks[index].IsAudio) {
        return TTrackLookup::NoTrack;
    }
    return TTrackLookup::Found;
}

} // namespace

QStringList CdaTrackFileNames(const TCDToc &Toc)
{
    QStringList names;
    const int count = std::min<int>(Toc.TrackCount, CDMaxTracks);
    for (int i = 0; i < count; ++i) {
        if (Toc.Tracks[i].IsAudio) {
            names << QStringLiteral("Track%1.cda").arg(i + 1, 2, 10, QLatin1Char('0'));
        }
    }
    return names;
}

bool ParseCdaFileName(const QString &FileName, char &DriveLetter, int &Track)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z]):[/\\\\]track(\\d\\d)\\.cda$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(FileName);
    if (!match.hasMatch()) {
        return false;
    }
    DriveLetter = match.captured(1).toUpper().at(0).toLatin1();
    Track = match.captured(2).toInt();
    return true;
}

bool CdaTrackPresent(TCdDriveAccess &Access, const QString &FileName)
{
    char letter = 0;
    int track = 0;
    TCDToc toc;
    return LookUpTrack(Access, FileName, letter, track, toc) == TTrackLookup::Found;
}

TCdAudioTrackReader::TCdAudioTrackReader(TCdDriveAccess &Access, const QString &FileName)
    : FFileName(FileName)
{
    char letter = 0;
    int track = 0;
    TCDToc toc;
    switch (LookUpTrack(Access, FileName, letter, track, toc)) {
    case TTrackLookup::BadName:
        Fail(QStringLiteral("\"%1\" does not name an audio CD track.").arg(FileName));
    case TTrackLookup::NoDisc:
        Fail(QStringLiteral("There is no disc in drive %1:.").arg(QLatin1Char(letter)));
    case TTrackLookup::NoTrack:
        Fail(QStringLiteral("The disc in drive %1: has no audio track %2.")
                 .arg(QLatin1Char(letter))
                 .arg(track));
    case TTrackLookup::Found:
        break;
    }
    const int index = track - 1;
    FFirstSector = Sector(toc.Tracks[index]);
    const bool last = index + 1 >= toc.TrackCount || index + 1 >= CDMaxTracks;
    FEndSector = last ? Sector(toc.LeadOut) : Sector(toc.Tracks[index + 1]);
    if (!last && !toc.Tracks[index + 1].IsAudio && FEndSector - SessionGapSectors > FFirstSector) {
        FEndSector -= SessionGapSectors;
    }
    if (FFirstSector < 0 || FEndSector <= FFirstSector) {
        Fail(QStringLiteral("The table of contents of the disc in drive %1: is damaged.")
                 .arg(QLatin1Char(letter)));
    }
    FNextSector = FFirstSector;
    DWORD error = CD_ERROR_SUCCESS;
    FDevice = Access.OpenAudioDevice(letter, error);
    if (!FDevice) {
        Fail(QStringLiteral("Drive %1: cannot be opened (error %2).")
                 .arg(QLatin1Char(letter))
                 .arg(error));
    }
}

TCdAudioTrackReader::~TCdAudioTrackReader() = default;

void TCdAudioTrackReader::Fill()
{
    const int sectors = int(std::min<std::int64_t>(SectorsPerRead, FEndSector - FNextSector));
    FBuffer.assign(std::size_t(sectors) * SectorBytes, 0);
    FBufferPos = 0;
    TScsiPassThroughRequest request;
    const auto lba = std::uint32_t(FNextSector);
    // READ CD: expected sector type CD-DA, the user data (2352 bytes) of each sector.
    const Byte cdb[12] = {0xBE,
                          0x04,
                          Byte(lba >> 24),
                          Byte(lba >> 16),
                          Byte(lba >> 8),
                          Byte(lba),
                          Byte(sectors >> 16),
                          Byte(sectors >> 8),
                          Byte(sectors),
                          0x10,
                          0,
                          0};
    std::memcpy(request.Cdb, cdb, sizeof cdb);
    request.CdbLength = sizeof cdb;
    request.Data = FBuffer.data();
    request.DataLength = DWORD(FBuffer.size());
    request.TimeoutSeconds = ReadCdTimeoutSeconds;
    const DWORD error = FDevice->ScsiPassThrough(request);
    if (error != CD_ERROR_SUCCESS) {
        FBuffer.clear();
        Fail(QStringLiteral("The audio of \"%1\" could not be read at sector %2 (error %3).")
                 .arg(FFileName)
                 .arg(FNextSector)
                 .arg(error));
    }
    FNextSector += sectors;
}

int TCdAudioTrackReader::Read(std::int16_t *Out, int MaxFrames)
{
    int done = 0;
    while (done < MaxFrames) {
        if (FBufferPos == FBuffer.size()) {
            if (FNextSector >= FEndSector) {
                break;
            }
            Fill();
        }
        const std::size_t frames = std::min<std::size_t>((FBuffer.size() - FBufferPos) / 4,
                                                         std::size_t(MaxFrames - done));
        // CD-DA samples are little-endian, left before right.
        const Byte *from = FBuffer.data() + FBufferPos;
        for (std::size_t i = 0; i < frames * 2; ++i) {
            Out[std::size_t(done) * 2 + i]
                = std::int16_t(std::uint16_t(from[2 * i] | (std::uint16_t(from[2 * i + 1]) << 8)));
        }
        FBufferPos += frames * 4;
        done += int(frames);
    }
    return done;
}

double TCdAudioTrackReader::Progress() const
{
    const std::int64_t total = FEndSector - FFirstSector;
    return total > 0 ? double(FNextSector - FFirstSector) / double(total) : 1.0;
}
