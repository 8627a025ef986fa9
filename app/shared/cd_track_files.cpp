#include "app/shared/cd_track_files.h"

#include "cd/drive/cd_audio_track.h"
#include "cd/drive/cd_drive_access.h"

namespace {

class TCdDriveTrackStream : public ICdTrackStream
{
public:
    explicit TCdDriveTrackStream(const QString &FileName)
        : FReader(CdDriveAccess(), FileName)
    {}
    std::int64_t Frames() const override { return FReader.Frames(); }
    int Read(std::int16_t *Out, int MaxFrames) override { return FReader.Read(Out, MaxFrames); }
    double Progress() const override { return FReader.Progress(); }

private:
    TCdAudioTrackReader FReader;
};

} // namespace

std::unique_ptr<ICdTrackStream> TCdDriveTrackSource::Open(const QString &FileName)
{
    return std::make_unique<TCdDriveTrackStream>(FileName);
}
