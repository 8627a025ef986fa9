#pragma once

// Wave-input devices that play a script in step with the program's clock, so that a test's fake
// clock drives them and a machine without a sound card still has an input: each step lasts a
// number of milliseconds (the last one for ever) and gives a tone, silence, a constant sample
// value or nothing at all (a stalled device). A system of such devices can also refuse to open.

#include "platform/win/audio/wave_in.h"

#include <vector>

struct TWaveInScriptStep
{
    enum class TKind { Tone, Constant, Stall };
    TKind Kind = TKind::Tone;
    /// How long the step lasts; 0 (or the last step) for ever.
    Int64 Ms = 0;
    /// Peak (Tone) or value (Constant) of the left and right channels, in 16-bit units; further
    /// channels take the left one's.
    Integer Left = 0;
    Integer Right = 0;
    double Hz = 440.0;

    static TWaveInScriptStep Tone(Integer Left, Integer Right, Int64 Ms = 0, double Hz = 440.0)
    {
        return {TKind::Tone, Ms, Left, Right, Hz};
    }
    static TWaveInScriptStep Constant(Integer Left, Integer Right, Int64 Ms = 0)
    {
        return {TKind::Constant, Ms, Left, Right, 0.0};
    }
    static TWaveInScriptStep Silence(Int64 Ms = 0) { return Constant(0, 0, Ms); }
    static TWaveInScriptStep Stall(Int64 Ms = 0) { return {TKind::Stall, Ms, 0, 0, 0.0}; }
};

/// Devices that play the script from its start each time one starts. Samples are written in
/// the opened format (8, 16, 24 or 32 bits, or 32-bit floats).
class TScriptedWaveInSystem : public TWaveInSystem
{
public:
    explicit TScriptedWaveInSystem(std::vector<TWaveInScriptStep> script = {},
                                   UINT deviceCount = 1);

    /// What opening a device answers (MMSYSERR_NOERROR by default).
    void SetOpenResult(MMRESULT result) { FOpenResult = result; }
    void SetScript(std::vector<TWaveInScriptStep> script) { FScript = std::move(script); }
    /// How many devices were opened so far.
    Integer OpenCount() const { return FOpenCount; }

    UINT DeviceCount() override { return FDeviceCount; }
    QString DeviceName(UINT device) override;
    std::unique_ptr<TWaveInDevice> MakeDevice(UINT device) override;

private:
    friend class TScriptedWaveInDevice;
    std::vector<TWaveInScriptStep> FScript;
    UINT FDeviceCount;
    MMRESULT FOpenResult = MMSYSERR_NOERROR;
    Integer FOpenCount = 0;
};
