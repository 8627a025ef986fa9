#pragma once

// The array player: keeps an output device open and plays copies of the arrays it is given.

#include "audio_engine/playback/playback_stream.h"
#include "vendor_audio/audio_devices.h"

class TAudioPlayer
    : public IAudioPlayer2
    , public IStreamingPlayer
{
public:
    explicit TAudioPlayer(TAudioOutputFactory outputs = {});
    ~TAudioPlayer() override;

    void SetEvents(IAudioPlayer2Events *sink) override { FEvents = sink; }
    void SetFormat(Integer sampleRate, Integer channels) override;
    /// Opens the output device in the format set; GetLastError then tells whether it runs.
    void Open() override;
    Integer GetLastError() override { return FLastError; }
    /// Plays a copy of the array in its own layout when it carries one (the device is reopened
    /// if that differs), otherwise in the format set. A device failure shows in GetLastError. An
    /// empty array ends at once: OnEndPlay follows at the next poll.
    void PlayArray(const TSampleArray &samples) override;
    void BeginStream(Integer sampleRate, Integer channels) override;
    /// Ignored when no stream was begun (or it was stopped).
    void AppendStream(std::vector<float> samples) override;
    void CloseStream() override;
    /// Stops playing and closes the device; harmless when idle.
    void Stop() override;

    /// Raises OnEndPlay once the array has been played. The ticker calls it while playing;
    /// tests call it directly.
    void Poll();

private:
    /// Leaves the device open with nothing to play and forgets the stream.
    void Detach();

    TPlaybackDevice FDevice;
    TPlaybackTicker FTicker;
    std::shared_ptr<TPlaybackStream> FStream;
    std::shared_ptr<TGrowingSource> FGrowing; // the source of a stream begun and not yet stopped
    IAudioPlayer2Events *FEvents = nullptr;
    Integer FRate = 44100;
    Integer FChannels = 2;
    Integer FLastError = 0;
    bool FEndPending = false; // an empty array was given: its end is due at the next poll
};
