/*
 * Generates wave input from a script instead of hardware. A system hands its script and open
 * result to each device it makes; a started device sets a timer on a window of its own, and each
 * tick works out from the clock how many frames are due, looks up the step for each frame and
 * writes its samples in the opened format. The finished block goes to the deliver function in one
 * call. Open must come before Start, since the stored format gives the rate and sample layout.
 */
#include "platform/win/audio/scripted_wave_in.h"

#include "platform/win/clock.h"
#include "platform/win/timers.h"
#include "platform/win/window_core.h"

#include <cmath>
#include <numbers>

namespace {

/// How often a running device hands over what its time holds.
constexpr UINT DeliveryIntervalMs = 10;

// Appends one sample, given in 16-bit units, in little-endian order. Values beyond the 16-bit
// range are clamped, so a script with too high a level flattens out instead of wrapping round.
void PutSample(std::vector<Byte> &out, const WAVEFORMATEX &format, double value16)
{
    const double clamped = std::clamp(value16, -32768.0, 32767.0);
    const auto whole = static_cast<std::int32_t>(std::lround(clamped));
    if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        // Dividing by 32768 maps the range to -1.0 up to just below 1.0.
        const float f = static_cast<float>(clamped / 32768.0);
        const auto *bytes = reinterpret_cast<const Byte *>(&f);
        out.insert(out.end(), bytes, bytes + sizeof f);
        return;
    }
    switch (format.wBitsPerSample) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: -32768 gives 0, 0 gives 128 and 32767
        // gives 255.
        out.push_back(static_cast<Byte>((whole >> 8) + 128));
        break;
    case 16:
        out.push_back(static_cast<Byte>(whole & 0xFF));
        out.push_back(static_cast<Byte>((whole >> 8) & 0xFF));
        break;
    default: {
        // Wider samples carry the 16-bit value in their high bytes.
        const Integer extra = format.wBitsPerSample / 8 - 2;
        // One zero byte goes first for 24 bits and two for 32, so the value is scaled up by 256 or
        // 65536.
        for (Integer i = 0; i < extra; ++i) {
            out.push_back(0);
        }
        out.push_back(static_cast<Byte>(whole & 0xFF));
        out.push_back(static_cast<Byte>((whole >> 8) & 0xFF));
        break;
    }
    }
}

} // namespace

// Copies the script and the open result when it is made, so later changes to the system reach only
// devices made afterwards. The open count is a reference into the system, which must therefore
// still exist when Open is called.
class TScriptedWaveInDevice : public TWaveInDevice
{
public:
    explicit TScriptedWaveInDevice(TScriptedWaveInSystem &system)
        : FScript(system.FScript)
        , FOpenResult(system.FOpenResult)
        , FOpenCount(system.FOpenCount)
    {}
    ~TScriptedWaveInDevice() override { Stop(); }

    MMRESULT Open(const WAVEFORMATEX &format) override
    {
        // The scripted refusal comes before the format checks and is not counted as an opening.
        if (FOpenResult != MMSYSERR_NOERROR) {
            return FOpenResult;
        }
        if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT && format.wBitsPerSample != 32) {
            return WAVERR_BADFORMAT;
        }
        if (format.wBitsPerSample > 32) {
            return WAVERR_BADFORMAT;
        }
        FFormat = format;
        ++FOpenCount;
        return MMSYSERR_NOERROR;
    }

    MMRESULT Start(TDeliver deliver) override
    {
        // Removes an earlier window and timer, so a restart does not leave two timers pumping the
        // same device.
        Stop();
        FDeliver = std::move(deliver);
        // Tick and frame count are reset together because Pump compares one with the other; this
        // also starts the script over.
        FStartTick = Clock().TickCount64();
        FFrames = 0;
        FWindow = AllocateHWnd([this](TMessage &message) {
            if (message.Msg == WM_TIMER) {
                Pump();
            }
        });
        SetTimer(FWindow, 1, DeliveryIntervalMs, nullptr);
        return MMSYSERR_NOERROR;
    }

    void Stop() override
    {
        if (FWindow != nullptr) {
            // The timer goes before the window it posts to, and clearing FWindow makes a second
            // Stop harmless.
            KillTimer(FWindow, 1);
            DeallocateHWnd(FWindow);
            FWindow = nullptr;
        }
        FDeliver = nullptr;
    }

private:
    /// Hands over the frames of the time passed since the last call.
    void Pump()
    {
        const Int64 elapsedMs = Clock().TickCount64() - FStartTick;
        // The total is counted from the start, not from the last tick, so rounding does not add
        // up. At 22050 Hz, 10 ms gives 220 frames and 20 ms gives 441, so the second call hands
        // over 221.
        const Int64 due = elapsedMs * FFormat.nSamplesPerSec / 1000;
        std::vector<Byte> bytes;
        for (; FFrames < due; ++FFrames) {
            const TWaveInScriptStep *step = StepAt(FFrames * 1000 / FFormat.nSamplesPerSec);
            // Stalled frames still advance FFrames, so the time of a stall is lost and not made up
            // when the next step begins.
            if (step == nullptr || step->Kind == TWaveInScriptStep::TKind::Stall) {
                continue;
            }
            for (Integer channel = 0; channel < FFormat.nChannels; ++channel) {
                const double level = channel == 1 ? step->Right : step->Left;
                double value = level;
                if (step->Kind == TWaveInScriptStep::TKind::Tone) {
                    // The phase follows the frame number since the start, so a tone continues
                    // smoothly from one block to the next.
                    value = level
                            * std::sin(2.0 * std::numbers::pi * step->Hz * double(FFrames)
                                       / double(FFormat.nSamplesPerSec));
                }
                PutSample(bytes, FFormat, value);
            }
        }
        // Nothing is sent when no whole frame was due or the device stalled throughout.
        if (!bytes.empty() && FDeliver) {
            FDeliver(bytes.data(), bytes.size());
        }
    }

    // Walks the steps, taking off the length of each one that has passed. With steps of 100 ms, 50
    // ms and a last one, 120 ms leaves 20 and falls in the second. Null comes back only for an
    // empty script.
    const TWaveInScriptStep *StepAt(Int64 ms) const
    {
        for (std::size_t i = 0; i < FScript.size(); ++i) {
            const TWaveInScriptStep &step = FScript[i];
            if (step.Ms <= 0 || i + 1 == FScript.size() || ms < step.Ms) {
                return &step;
            }
            ms -= step.Ms;
        }
        return nullptr;
    }

    std::vector<TWaveInScriptStep> FScript;
    MMRESULT FOpenResult;
    Integer &FOpenCount;
    WAVEFORMATEX FFormat;
    TDeliver FDeliver;
    HWND FWindow = nullptr;
    Int64 FStartTick = 0;
    Int64 FFrames = 0;
};

TScriptedWaveInSystem::TScriptedWaveInSystem(std::vector<TWaveInScriptStep> script,
                                             UINT deviceCount)
    : FScript(std::move(script))
    , FDeviceCount(deviceCount)
{}

QString TScriptedWaveInSystem::DeviceName(UINT device)
{
    return QStringLiteral("Scripted input %1").arg(device + 1);
}

std::unique_ptr<TWaveInDevice> TScriptedWaveInSystem::MakeDevice(UINT device)
{
    if (device != WAVE_MAPPER && device >= FDeviceCount) {
        return nullptr;
    }
    // The mapper passes the range check above, so a system without devices has to refuse it
    // separately.
    if (device == WAVE_MAPPER && FDeviceCount == 0) {
        return nullptr;
    }
    return std::make_unique<TScriptedWaveInDevice>(*this);
}
