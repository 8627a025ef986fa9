#include "audio_engine/playback/device_playback.h"

#include "vendor_audio/audio_error.h"

#include <QDebug>

namespace {

/// A document snapshot as a playback source; the blocks are shared, never copied.
class TBlockListSource : public TPlaybackSource
{
public:
    explicit TBlockListSource(TBlockList audio)
        : FAudio(std::move(audio))
    {}
    std::int64_t Read(std::int64_t first, std::int64_t count, float *out) const override
    {
        // Runs on the device's thread, where nothing may throw: frames that cannot be read (a
        // file decoded again on demand that fails) play as silence.
        try {
            return FAudio.Read(first, count, out);
        } catch (const EAudioError &e) {
            qWarning("Playback could not read its frames: %s", qPrintable(e.Message()));
            return 0;
        }
    }

private:
    TBlockList FAudio;
};

} // namespace

TDevicePlayback::TDevicePlayback(TAudioOutputFactory outputs)
    : FDevice(std::move(outputs))
    , FTicker([this] { Poll(); })
{}

TDevicePlayback::~TDevicePlayback()
{
    Stop();
}

bool TDevicePlayback::Start(const TPlaybackRequest &request, TDocumentPlaybackEvents &events)
{
    Stop();
    const std::int64_t length = request.Audio.Frames();
    const std::int64_t first = std::clamp<std::int64_t>(request.First, 0, length);
    const std::int64_t last = std::clamp<std::int64_t>(request.Last, first, length);
    FLastError = FDevice.Open(request.SampleRate, request.Channels);
    if (FLastError != 0) {
        return false;
    }
    FStream = std::make_shared<TPlaybackStream>(std::make_shared<TBlockListSource>(request.Audio),
                                                request.Channels,
                                                first,
                                                last,
                                                request.Loop);
    FEvents = &events;
    FLastPosition = -1;
    FDevice.SetStream(FStream);
    FTicker.Start();
    return true;
}

void TDevicePlayback::Stop()
{
    FTicker.Stop();
    FDevice.SetStream(nullptr);
    FDevice.Close();
    FStream.reset();
    FEvents = nullptr;
}

void TDevicePlayback::Pause()
{
    if (FStream) {
        FStream->SetPaused(true);
    }
}

void TDevicePlayback::Resume()
{
    if (FStream) {
        FStream->SetPaused(false);
    }
}

void TDevicePlayback::Poll()
{
    if (!FStream || FEvents == nullptr) {
        return;
    }
    // Handlers may stop this playback (or start another): keep what this call works on.
    const std::shared_ptr<TPlaybackStream> stream = FStream;
    TDocumentPlaybackEvents *events = FEvents;
    const TPlaybackStatus status = stream->TakeStatus();
    if (status.Position != FLastPosition) {
        FLastPosition = status.Position;
        events->PlaybackPosition(status.Position);
        if (FStream != stream) {
            return;
        }
    }
    events->PlaybackMeter(status.LevelLeft, status.LevelRight);
    if (FStream != stream || !status.Ended) {
        return;
    }
    Stop();
    events->PlaybackEnded();
}
