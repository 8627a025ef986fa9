#pragma once

// The capturing sound device that tests drive by hand, and the device choice that plays every
// device the engine makes into one of them.

#include "audio_engine/playback/audio_output.h"

#include <memory>
#include <vector>

/// Keeps everything it pulls. Nothing is pulled by itself: Pump pulls on the calling thread, so
/// tests decide exactly when and how much is played.
class TCaptureOutput : public TAudioOutput
{
public:
    int Start(int sampleRate, int channels, TRender render) override;
    void Stop() override;

    /// A device that plays into this one, for a playback to own while the test keeps this one
    /// (and what it captured) beyond the playback's device; it must not outlive this one.
    std::unique_ptr<TAudioOutput> Connect();

    /// Pulls `frames` frames (nothing while stopped); returns whether the device was running.
    bool Pump(int frames);

    bool Running() const { return static_cast<bool>(FRender); }
    int SampleRate() const { return FRate; }
    int Channels() const { return FChannels; }
    int Starts() const { return FStarts; }
    /// Everything pulled so far, interleaved.
    const std::vector<float> &Played() const { return FPlayed; }
    void ClearPlayed() { FPlayed.clear(); }

private:
    TRender FRender;
    int FRate = 0;
    int FChannels = 0;
    int FStarts = 0;
    std::vector<float> FPlayed;
};

/// While it lives, every device the engine makes of its device choice (players and playbacks
/// given no function of their own) plays into `target`; the choice before it comes back after.
class TCaptureOutputScope : public TOutputDeviceFactory
{
public:
    explicit TCaptureOutputScope(TCaptureOutput &target);
    ~TCaptureOutputScope() override;
    TCaptureOutputScope(const TCaptureOutputScope &) = delete;
    TCaptureOutputScope &operator=(const TCaptureOutputScope &) = delete;

    std::unique_ptr<TAudioOutput> Make() override { return FTarget.Connect(); }

private:
    TCaptureOutput &FTarget;
    TOutputDeviceFactory *FPrevious = nullptr;
};
