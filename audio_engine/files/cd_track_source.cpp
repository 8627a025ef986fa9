#include "audio_engine/files/cd_track_source.h"

#include "platform/win/replaceable_service.h"
#include "vendor_audio/audio_error.h"

namespace {

class TNoCdTrackSource : public ICdTrackSource
{
public:
    std::unique_ptr<ICdTrackStream> Open(const QString &FileName) override
    {
        throw EAudioFileError(
            audio_result::FileFormat,
            QStringLiteral("Audio CD tracks cannot be opened here (\"%1\").").arg(FileName));
    }
};

TNoCdTrackSource NoSource;
constinit TReplaceableService<ICdTrackSource> InstalledSource(NoSource);

} // namespace

ICdTrackSource &CdTrackSource()
{
    return InstalledSource.Get();
}

ICdTrackSource *SetCdTrackSource(ICdTrackSource *Source)
{
    return InstalledSource.Set(Source);
}
