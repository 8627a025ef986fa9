#pragma once

// Sound output devices. A device pulls interleaved 32-bit float frames from a render function on
// its own thread. The choice of device:
// - the sound card through PortAudio;
// - a silent device driven by the clock when there is no sound card (or QUILLON_AUDIO_OUTPUT is
//   "silent"), so that playback, positions and end events behave as with a card;
// - a device that fails to start (QUILLON_AUDIO_OUTPUT "fail"), to see the failure paths;
// - whatever a test installs with SetOutputDeviceFactory (the capturing device).

#include <functional>
#include <memory>

class TAudioOutput
{
public:
    /// Fills `frames` interleaved frames into `out`; called on the device's thread.
    using TRender = std::function<void(float *out, int frames)>;

    virtual ~TAudioOutput() = default;

    /// Opens the device for the format and starts pulling. Returns 0 when it runs, otherwise a
    /// non-zero error code (nothing is pulled then).
    virtual int Start(int sampleRate, int channels, TRender render) = 0;

    /// Stops pulling; once it returns the render function is no longer running and will not be
    /// called again. Harmless when stopped.
    virtual void Stop() = 0;
};

/// Error codes of the devices of our own (the sound card's are PortAudio's negative codes).
namespace audio_output_error {
constexpr int BadFormat = 1;   // rate or channel count no device can take
constexpr int Unavailable = 2; // the device refuses to start
} // namespace audio_output_error

/// Makes the devices of one player or playback (a function given to its constructor).
using TAudioOutputFactory = std::function<std::unique_ptr<TAudioOutput>()>;

/// Makes the devices of the players and playbacks that were given no function of their own.
class TOutputDeviceFactory
{
public:
    virtual ~TOutputDeviceFactory() = default;
    virtual std::unique_ptr<TAudioOutput> Make() = 0;
};

/// The device choice: the system's (above) until another factory is installed (tests). The slot
/// follows the contract of TReplaceableService: SetOutputDeviceFactory installs (not owned;
/// nullptr brings the system's choice back) and returns the factory that answered before.
TOutputDeviceFactory &OutputDeviceFactory();
TOutputDeviceFactory *SetOutputDeviceFactory(TOutputDeviceFactory *factory);

/// Whether a device can take the format (1000..768000 Hz, 1..8 channels).
bool IsValidOutputFormat(int sampleRate, int channels);

/// A new device of the current choice.
std::unique_ptr<TAudioOutput> MakeAudioOutput();

/// The level the meters show for a peak: 92 + the peak in dBFS, rounded, within 0..92 (92 is
/// full scale, 0 is silence or anything 92 dB or more below it).
int MeterLevel(float peak);
