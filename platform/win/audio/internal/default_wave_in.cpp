/*
 * Captures sound through PortAudio and decides which wave-input system serves the program by
 * default. DefaultWaveInSystem returns one shared object that settles on a scripted or a
 * sound-card system at the first call made on it, then forwards to that system. A sound-card
 * device must be opened before it is started, because Open fills in the stream parameters that
 * Start hands to PortAudio. Captured bytes then go from PortAudio's callback straight into the
 * deliver function given to Start, until Stop closes the stream.
 */
#include "platform/win/audio/internal/default_wave_in.h"

#include "platform/win/audio/scripted_wave_in.h"

#include <mutex>
#include <portaudio.h>

namespace {

// Answers 0 for a depth it cannot map, which Open turns into WAVERR_BADFORMAT. The tag is looked
// at first because 32 bits can mean either floats or integers.
PaSampleFormat SampleFormatOf(const WAVEFORMATEX &format)
{
    if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        return format.wBitsPerSample == 32 ? paFloat32 : 0;
    }
    switch (format.wBitsPerSample) {
    case 8:
        return paUInt8;
    case 16:
        return paInt16;
    case 24:
        return paInt24;
    case 32:
        return paInt32;
    default:
        return 0;
    }
}

/// The sound card's default input through PortAudio. Each device holds one PortAudio set-up
/// (PortAudio counts them), so the engine's own use of PortAudio is not disturbed.
class TPortAudioWaveIn : public TWaveInDevice
{
public:
    ~TPortAudioWaveIn() override
    {
        // The stream must end before this device gives up its PortAudio set-up, and before the
        // members its callback uses are destroyed.
        Stop();
        if (FInitialised) {
            Pa_Terminate();
        }
    }

    MMRESULT Open(const WAVEFORMATEX &format) override
    {
        // A second Open reuses the set-up already held, so the single Pa_Terminate in the
        // destructor still balances it. A failed Pa_Initialize leaves the flag false: it must not
        // be paired with Pa_Terminate, and the next Open tries again.
        if (!FInitialised) {
            FInitialised = Pa_Initialize() == paNoError;
            if (!FInitialised) {
                return MMSYSERR_NODRIVER;
            }
        }
        const PaDeviceIndex device = Pa_GetDefaultInputDevice();
        if (device == paNoDevice) {
            return MMSYSERR_BADDEVICEID;
        }
        FParameters.device = device;
        FParameters.channelCount = format.nChannels;
        FParameters.sampleFormat = SampleFormatOf(format);
        FParameters.suggestedLatency = Pa_GetDeviceInfo(device)->defaultLowInputLatency;
        FParameters.hostApiSpecificStreamInfo = nullptr;
        FRate = format.nSamplesPerSec;
        FBlockAlign = format.nBlockAlign;
        // The 0 of an unmapped depth is caught before PortAudio is asked about the rate and
        // channels. No stream exists yet after this check; Start opens it.
        if (FParameters.sampleFormat == 0
            || Pa_IsFormatSupported(&FParameters, nullptr, FRate) != paFormatIsSupported) {
            return WAVERR_BADFORMAT;
        }
        return MMSYSERR_NOERROR;
    }

    MMRESULT Start(TDeliver deliver) override
    {
        // A stream still running could call FDeliver on its own thread while it is being replaced,
        // so it is ended first.
        Stop();
        FDeliver = std::move(deliver);
        // The frame count per callback is left to PortAudio and may vary, so the receiver must
        // accept blocks of any length.
        if (Pa_OpenStream(&FStream,
                          &FParameters,
                          nullptr,
                          FRate,
                          paFramesPerBufferUnspecified,
                          paNoFlag,
                          &TPortAudioWaveIn::Callback,
                          this)
            != paNoError) {
            // A non-null FStream means there is a stream to close, so a failed open has to leave
            // it null for Stop.
            FStream = nullptr;
            return MMSYSERR_ALLOCATED;
        }
        if (Pa_StartStream(FStream) != paNoError) {
            Pa_CloseStream(FStream);
            FStream = nullptr;
            return MMSYSERR_ALLOCATED;
        }
        return MMSYSERR_NOERROR;
    }

    void Stop() override
    {
        if (FStream != nullptr) {
            // Pa_StopStream returns only after the pending buffers are finished, which is what
            // keeps the promise that nothing is delivered after Stop. Clearing FStream makes a
            // repeated Stop do nothing.
            Pa_StopStream(FStream);
            Pa_CloseStream(FStream);
            FStream = nullptr;
        }
    }

private:
    // PortAudio takes a plain function pointer, so the device comes back through the user-data
    // argument that Start passed as `this`.
    static int Callback(const void *input,
                        void *,
                        unsigned long frames,
                        const PaStreamCallbackTimeInfo *,
                        PaStreamCallbackFlags,
                        void *self)
    {
        auto *device = static_cast<TPortAudioWaveIn *>(self);
        if (input != nullptr && device->FDeliver) {
            // PortAudio counts frames while the deliver function counts bytes: 256 frames of
            // 16-bit stereo, with a block align of 4, make 1024 bytes.
            device->FDeliver(static_cast<const Byte *>(input), frames * device->FBlockAlign);
        }
        return paContinue;
    }

    bool FInitialised = false;
    PaStreamParameters FParameters{};
    double FRate = 0;
    std::size_t FBlockAlign = 0;
    PaStream *FStream = nullptr;
    TDeliver FDeliver;
};

class TSoundCardWaveInSystem : public TWaveInSystem
{
public:
    UINT DeviceCount() override { return 1; }
    QString DeviceName(UINT) override { return QStringLiteral("Default input"); }
    std::unique_ptr<TWaveInDevice> MakeDevice(UINT device) override
    {
        // Number 0 and WAVE_MAPPER both lead to the same default input, in line with the
        // DeviceCount of 1.
        if (device != 0 && device != WAVE_MAPPER) {
            return nullptr;
        }
        return std::make_unique<TPortAudioWaveIn>();
    }
};

// Takes and returns a PortAudio set-up of its own, so the probe leaves PortAudio's count as it
// was. A failed Pa_Initialize counts as no input and needs no Pa_Terminate.
bool HasSoundInput()
{
    if (Pa_Initialize() != paNoError) {
        return false;
    }
    const bool has = Pa_GetDefaultInputDevice() != paNoDevice;
    Pa_Terminate();
    return has;
}

/// Chooses once, at its first use: the scripted device named by QUILLON_AUDIO_INPUT, else the
/// sound card, else a silent device on the program's clock.
class TDefaultWaveInSystem : public TWaveInSystem
{
public:
    UINT DeviceCount() override { return Chosen().DeviceCount(); }
    QString DeviceName(UINT device) override { return Chosen().DeviceName(device); }
    std::unique_ptr<TWaveInDevice> MakeDevice(UINT device) override
    {
        return Chosen().MakeDevice(device);
    }

private:
    TWaveInSystem &Chosen()
    {
        // Threads that arrive together wait here until one of them has made the choice, so FSystem
        // is set before it is dereferenced. Later changes to the variable have no effect.
        std::call_once(FOnce, [this] {
            const QString choice = qEnvironmentVariable("QUILLON_AUDIO_INPUT");
            if (choice == QStringLiteral("tone")) {
                FSystem = std::make_unique<TScriptedWaveInSystem>(
                    std::vector{TWaveInScriptStep::Tone(20000, 14000)});
            } else if (choice == QStringLiteral("none")) {
                // With a device count of 0 even WAVE_MAPPER gets no device, so waveInOpen answers
                // MMSYSERR_BADDEVICEID.
                FSystem
                    = std::make_unique<TScriptedWaveInSystem>(std::vector<TWaveInScriptStep>{}, 0);
            } else if (choice == QStringLiteral("fail")) {
                auto failing = std::make_unique<TScriptedWaveInSystem>();
                failing->SetOpenResult(MMSYSERR_ALLOCATED);
                FSystem = std::move(failing);
            } else if (choice != QStringLiteral("silence") && HasSoundInput()) {
                // An unset or unrecognised choice also comes here when there is an input. The
                // "silence" test stands before HasSoundInput, so that choice does not start
                // PortAudio at all.
                FSystem = std::make_unique<TSoundCardWaveInSystem>();
            } else {
                FSystem = std::make_unique<TScriptedWaveInSystem>(
                    std::vector{TWaveInScriptStep::Silence()});
            }
        });
        return *FSystem;
    }

    std::once_flag FOnce;
    std::unique_ptr<TWaveInSystem> FSystem;
};

} // namespace

namespace platform_internal {

TWaveInSystem &DefaultWaveInSystem()
{
    static TDefaultWaveInSystem system;
    return system;
}

} // namespace platform_internal
