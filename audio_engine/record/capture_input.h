#pragma once

// Sound input devices and their mixers. A capture system lists the input devices, makes an
// input for one of them and opens the mixer of its card. The choice of system:
// - the sound card through PortAudio, its lines through the ALSA mixer's capture elements;
// - stand-ins (QUILLON_AUDIO_INPUT): "tone" a generated tone, "file:<path>" a sound file, both
//   running on the program's clock; "none" a system without input devices; "fail" a device
//   whose start fails. A machine without any input device gets the "none" stand-in.
// - whatever a test installs with SetCaptureSystem.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TAudioInput
{
public:
    /// Takes `frames` interleaved frames of full-scale floats holding 16-bit values; called on
    /// the device's thread or, for devices on the program's clock, inside Poll.
    using TDeliver = std::function<void(const float *samples, int frames)>;

    virtual ~TAudioInput() = default;

    /// Opens the device for the format and starts capturing. Returns 0 when it runs, otherwise
    /// a non-zero error code (nothing is delivered then).
    virtual int Start(int sampleRate, int channels, TDeliver deliver) = 0;

    /// Stops capturing; once it returns nothing more is delivered. Harmless when stopped.
    virtual void Stop() = 0;

    /// Devices that run on the program's clock deliver here what the time passed since the
    /// last call holds; the recorder calls it before it takes what arrived.
    virtual void Poll() {}
};

/// Error codes of our own (the sound card's are PortAudio's negative codes).
namespace audio_input_error {
constexpr int BadFormat = 1;   // rate or channel count no device can take
constexpr int Unavailable = 2; // the device refuses to start
constexpr int NoDevice = 3;    // there is no input device at all
} // namespace audio_input_error

/// The capture lines of one device (numbered from 0 here). Volumes are 0..65535.
class TCaptureMixer
{
public:
    virtual ~TCaptureMixer() = default;
    virtual int LineCount() = 0;
    virtual QString LineName(int line) = 0;
    virtual bool LineSelected(int line) = 0;
    virtual void SelectLine(int line) = 0;
    virtual bool LineHasVolume(int line) = 0;
    virtual int LineVolume(int line) = 0;
    virtual void SetLineVolume(int line, int volume) = 0;
};

struct TCaptureDeviceInfo
{
    QString Name;
    bool CanRecord = false;
};

class TCaptureSystem
{
public:
    virtual ~TCaptureSystem() = default;
    /// The devices, in the order the recorder numbers them.
    virtual std::vector<TCaptureDeviceInfo> Devices() = 0;
    /// The name of the device that index -1 (the default device) means.
    virtual QString DefaultDeviceName() = 0;
    /// An input on device `index` (0-based), or on the default device for -1.
    virtual std::unique_ptr<TAudioInput> MakeInput(int index) = 0;
    /// The mixer of the device's card; null when it has none.
    virtual std::unique_ptr<TCaptureMixer> MakeMixer(int index) = 0;
};

/// The installed capture system: the system's choice (above) until another one is installed.
/// The slot follows the contract of TReplaceableService: SetCaptureSystem installs (not owned;
/// nullptr brings the system's choice back) and returns the system that answered before.
TCaptureSystem &CaptureSystem();
TCaptureSystem *SetCaptureSystem(TCaptureSystem *system);

/// Rounds a full-scale float to the nearest 16-bit value and back, as a 16-bit device delivers.
float QuantizeTo16Bit(float value);
