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
    Detach();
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

void TAudioPlayer::BeginStream(Integer sampleRate, Integer channels)
{
    Detach();
    FLastError = FDevice.Open(sampleRate, channels);
    if (FLastError != 0) {
        return;
    }
    FGrowing = std::make_shared<TGrowingSource>(channels);
    FStream = std::make_shared<TPlaybackStream>(FGrowing, channels, 0, INT64_MAX, false);
    FDevice.SetStream(FStream);
    FTicker.Start();
}

void TAudioPlayer::AppendStream(std::vector<float> samples)
{
    if (FGrowing) {
        FGrowing->Append(std::move(samples));
    }
}

void TAudioPlayer::CloseStream()
{
    if (FGrowing) {
        FGrowing->Close();
    }
}

void TAudioPlayer::Detach()
{
    FTicker.Stop();
    FDevice.SetStream(nullptr);
    FStream.reset();
    FGrowing.reset();
    FEndPending = false;
}

// The device is given back when nothing plays, so that the editor's own playback can have it.
void TAudioPlayer::Stop()
{
    Detach();
    FDevice.Close();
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
