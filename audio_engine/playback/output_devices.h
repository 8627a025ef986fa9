#pragma once

// The devices behind TAudioOutput: the sound card, the silent clock-driven device and a device
// that fails. The capturing device that tests drive by hand is in fakes/capture_output.h.

#include "audio_engine/playback/audio_output.h"
#include "audio_engine/playback/portaudio_session.h"

#include <atomic>
#include <thread>
#include <vector>

class TPortAudioOutput : public TAudioOutput
{
public:
    TPortAudioOutput();
    ~TPortAudioOutput() override;
    int Start(int sampleRate, int channels, TRender render) override;
    void Stop() override;

    /// Whether the system has a sound output at all (looked up once per run).
    static bool HasOutputDevice();

    /// The device thread's call into the render function.
    void RenderInto(float *out, int frames) { FRender(out, frames); }

private:
    TPortAudioStream FStream;
    TRender FRender;
};

/// Pulls in real time, as a card would, and drops the sound.
class TSilentOutput : public TAudioOutput
{
public:
    ~TSilentOutput() override;
    int Start(int sampleRate, int channels, TRender render) override;
    void Stop() override;

private:
    std::thread FThread;
    std::atomic<bool> FRunning{false};
};

class TFailingOutput : public TAudioOutput
{
public:
    explicit TFailingOutput(int code = audio_output_error::Unavailable)
        : FCode(code)
    {}
    int Start(int, int, TRender) override { return FCode; }
    void Stop() override {}

private:
    int FCode;
};
