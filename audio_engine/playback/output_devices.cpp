#include "audio_engine/playback/output_devices.h"

#include "audio_engine/playback/portaudio_session.h"
#include "platform/win/replaceable_service.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <portaudio.h>

namespace {

int PortAudioCallback(const void *,
                      void *output,
                      unsigned long frames,
                      const PaStreamCallbackTimeInfo *,
                      PaStreamCallbackFlags,
                      void *user)
{
    static_cast<TPortAudioOutput *>(user)->RenderInto(static_cast<float *>(output),
                                                      static_cast<int>(frames));
    return paContinue;
}

/// The device of the system: the sound card, or the silent device without one.
class TSystemOutputFactory : public TOutputDeviceFactory
{
public:
    std::unique_ptr<TAudioOutput> Make() override;
};

TSystemOutputFactory SystemOutputs;
TReplaceableService<TOutputDeviceFactory> InstalledOutputs(SystemOutputs);

} // namespace

std::unique_ptr<TAudioOutput> TSystemOutputFactory::Make()
{
    const QByteArray choice = qgetenv("QUILLON_AUDIO_OUTPUT");
    if (choice == "silent") {
        return std::make_unique<TSilentOutput>();
    }
    if (choice == "fail") {
        return std::make_unique<TFailingOutput>();
    }
    if (!TPortAudioOutput::HasOutputDevice()) {
        return std::make_unique<TSilentOutput>();
    }
    return std::make_unique<TPortAudioOutput>();
}

bool IsValidOutputFormat(int sampleRate, int channels)
{
    return sampleRate >= 1000 && sampleRate <= 768000 && channels >= 1 && channels <= 8;
}

TOutputDeviceFactory &OutputDeviceFactory()
{
    return InstalledOutputs.Get();
}

TOutputDeviceFactory *SetOutputDeviceFactory(TOutputDeviceFactory *factory)
{
    return InstalledOutputs.Set(factory);
}

std::unique_ptr<TAudioOutput> MakeAudioOutput()
{
    return OutputDeviceFactory().Make();
}

int MeterLevel(float peak)
{
    if (!(peak > 0.0f)) {
        return 0;
    }
    const double level = std::round(92.0 + 20.0 * std::log10(static_cast<double>(peak)));
    return static_cast<int>(std::clamp(level, 0.0, 92.0));
}

TPortAudioOutput::TPortAudioOutput() = default;

TPortAudioOutput::~TPortAudioOutput()
{
    Stop();
}

bool TPortAudioOutput::HasOutputDevice()
{
    // Looking costs a scan of the sound system (and its complaints on a machine without one),
    // so it is done once.
    static const bool found = [] {
        if (!AcquirePortAudio()) {
            return false;
        }
        const bool any = Pa_GetDefaultOutputDevice() != paNoDevice;
        ReleasePortAudio();
        return any;
    }();
    return found;
}

int TPortAudioOutput::Start(int sampleRate, int channels, TRender render)
{
    Stop();
    if (!IsValidOutputFormat(sampleRate, channels) || !render) {
        return audio_output_error::BadFormat;
    }
    FRender = std::move(render);
    const int error = FStream.Start(
        [&](PaStream **stream) {
            return Pa_OpenDefaultStream(stream,
                                        0,
                                        channels,
                                        paFloat32,
                                        sampleRate,
                                        paFramesPerBufferUnspecified,
                                        PortAudioCallback,
                                        this);
        },
        audio_output_error::Unavailable);
    if (error != 0) {
        FRender = nullptr;
    }
    return error;
}

void TPortAudioOutput::Stop()
{
    FStream.Close();
    FRender = nullptr;
}

TSilentOutput::~TSilentOutput()
{
    Stop();
}

int TSilentOutput::Start(int sampleRate, int channels, TRender render)
{
    Stop();
    if (!IsValidOutputFormat(sampleRate, channels) || !render) {
        return audio_output_error::BadFormat;
    }
    FRunning = true;
    FThread = std::thread([this, sampleRate, channels, render = std::move(render)] {
        // Ten milliseconds a period, paced against the start so that rounding never drifts.
        const int frames = std::max(1, sampleRate / 100);
        std::vector<float> buffer(static_cast<std::size_t>(frames) * channels);
        const auto start = std::chrono::steady_clock::now();
        for (long long period = 1; FRunning; ++period) {
            render(buffer.data(), frames);
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * period));
        }
    });
    return 0;
}

void TSilentOutput::Stop()
{
    FRunning = false;
    if (FThread.joinable()) {
        FThread.join();
    }
}
