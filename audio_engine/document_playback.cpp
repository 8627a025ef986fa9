/*
 * Hands out playbacks through a replaceable factory, which makes a TDevicePlayback unless
 * SetDocumentPlaybackFactory has put another one in its place.
 */
#include "audio_engine/document_playback.h"

#include "audio_engine/playback/device_playback.h"
#include "platform/win/replaceable_service.h"

namespace {

class TDevicePlaybackFactory : public TDocumentPlaybackFactory
{
public:
    std::unique_ptr<TDocumentPlayback> Make() override
    {
        return std::make_unique<TDevicePlayback>();
    }
};

// Defined before InstalledPlaybacks, which is constructed from it: objects of one source file are
// initialised in order of definition.
TDevicePlaybackFactory DevicePlaybacks;
TReplaceableService<TDocumentPlaybackFactory> InstalledPlaybacks(DevicePlaybacks);

} // namespace

TDocumentPlaybackFactory &DocumentPlaybackFactory()
{
    return InstalledPlaybacks.Get();
}

TDocumentPlaybackFactory *SetDocumentPlaybackFactory(TDocumentPlaybackFactory *factory)
{
    return InstalledPlaybacks.Set(factory);
}

std::unique_ptr<TDocumentPlayback> MakeDocumentPlayback()
{
    return DocumentPlaybackFactory().Make();
}
