#pragma once

// Capture from the sound card: PortAudio's input devices, and the capture elements of the ALSA
// mixer of the device's card as its lines.

#include "audio_engine/playback/portaudio_session.h"
#include "audio_engine/record/capture_input.h"

class TPortAudioInput : public TAudioInput
{
public:
    /// `device`: PortAudio's device index, or -1 for the default input.
    explicit TPortAudioInput(int device)
        : FDevice(device)
    {}
    ~TPortAudioInput() override;
    int Start(int sampleRate, int channels, TDeliver deliver) override;
    void Stop() override;

    /// The device thread's hand-over of 16-bit frames.
    void Deliver(const short *samples, int frames);

private:
    int FDevice;
    TPortAudioStream FStream;
    TDeliver FDeliver;
    int FChannels = 0;       // asked for
    int FDeviceChannels = 0; // opened with (a mono device is spread over the channels asked for)
    std::vector<float> FBuffer;
};

class TSoundCardCapture : public TCaptureSystem
{
public:
    std::vector<TCaptureDeviceInfo> Devices() override;
    QString DefaultDeviceName() override;
    std::unique_ptr<TAudioInput> MakeInput(int index) override;
    std::unique_ptr<TCaptureMixer> MakeMixer(int index) override;

    /// Whether the system has a sound input at all (looked up once per run).
    static bool HasInputDevice();

private:
    /// PortAudio's index of our device `index` (-1 stays the default).
    int PortAudioIndex(int index);
    std::vector<int> FIndexes; // PortAudio's index of each device listed
};

/// The capture elements of an ALSA mixer ("hw:0", "default"); an element with a capture volume
/// or switch is a line, and a line is selected while its capture switch is on.
class TAlsaCaptureMixer : public TCaptureMixer
{
public:
    /// Null when the mixer cannot be opened or has no capture element.
    static std::unique_ptr<TAlsaCaptureMixer> Open(const QString &card);
    ~TAlsaCaptureMixer() override;

    int LineCount() override;
    QString LineName(int line) override;
    bool LineSelected(int line) override;
    void SelectLine(int line) override;
    bool LineHasVolume(int line) override;
    int LineVolume(int line) override;
    void SetLineVolume(int line, int volume) override;

private:
    struct TImpl;
    explicit TAlsaCaptureMixer(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> F;
};

/// The ALSA mixer that belongs to a PortAudio device name: "hw:N" for a name that holds
/// "(hw:N,M)", otherwise "default".
QString AlsaMixerForDevice(const QString &deviceName);
