#include "audio_engine/playback/audio_player.h"

TAudioPlayer::TAudioPlayer(TAudioOutputFactory outputs)
    : FDevice(std::move(outputs))
    , FTicker([this] { Poll(); })
{}

TAudioPlayer::~TAudioPlayer()
{
    Stop();
}

void TAudioPlayer::SetFormat(Integer sampleRate, Integer channels)
{
    FRate = sampleRate;
    FChannels = channels;
}

void TAudioPlayer::Open()
{
    FLastError = FDevice.Open(FRate, FChannels);
}

void TAudioPlayer::PlayArray(const TSampleArray &samples)
{
    FTicker.Stop();
    FDevice.SetStream(nullptr);
    FStream.reset();
    FEndPending = false;
    const Integer rate = samples.SampleRate() > 0 ? samples.SampleRate() : FRate;
    const Integer channels = samples.Channels() > 0 ? samples.Channels() : FChannels;
    FLastError = FDevice.Open(rate, channels);
    if (FLastError != 0) {
        return;
    }
    if (samples.IsEmpty()) {
        // Nothing to play has still ended: the end is raised from the ticker, as for any array,
        // so the caller never sees it inside its own PlayArray call.
        FEndPending = true;
        FTicker.Start();
        return;
    }
    auto source = std::make_shared<TArraySource>(samples.Values(), channels);
    FStream = std::make_shared<TPlaybackStream>(source, channels, 0, source->Frames(), false);
    FDevice.SetStream(FStream);
    FTicker.Start();
}

// The device is given back when nothing plays, so that the editor's own playback can have it.
void TAudioPlayer::Stop()
{
    FTicker.Stop();
    FDevice.SetStream(nullptr);
    FDevice.Close();
    FStream.reset();
    FEndPending = false;
}

void TAudioPlayer::Poll()
{
    const bool ended = FEndPending || (FStream && FStream->TakeStatus().Ended);
    if (!ended) {
        return;
    }
    Stop();
    if (FEvents != nullptr) {
        FEvents->OnEndPlay();
    }
}
