#pragma once

// The editor's playback of its document on an output device: the range (once or round and
// round), pause and resume, and the position, meter and end reports on the thread that started
// it.

#include "audio_engine/document_playback.h"
#include "audio_engine/playback/playback_stream.h"

class TDevicePlayback : public TDocumentPlayback
{
public:
    /// `outputs` makes the device (the current choice of MakeAudioOutput when empty).
    explicit TDevicePlayback(TAudioOutputFactory outputs = {});
    ~TDevicePlayback() override;

    bool Start(const TPlaybackRequest &request, TDocumentPlaybackEvents &events) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

    /// Reports the progress since the last call: position and meter, then the end once the
    /// range has been played. The ticker calls it while playing; tests call it directly.
    void Poll();

    /// The error code of the last Start that failed (0 after one that worked).
    int LastError() const { return FLastError; }

private:
    TPlaybackDevice FDevice;
    TPlaybackTicker FTicker;
    std::shared_ptr<TPlaybackStream> FStream;
    TDocumentPlaybackEvents *FEvents = nullptr;
    std::int64_t FLastPosition = -1;
    int FLastError = 0;
};
