#pragma once

// The recorder: captures 16-bit PCM from an input device of the capture system, cuts it into
// blocks of the array size (after recording without silence, when set) and raises
// OnEndArrayRecord for each block on the thread that started it.
//
// Device 0 (or an index out of range) is the default device; GetDevice answers it by its number
// in the list, as any other device (0 only when the list does not hold it). A device whose card has no mixer
// has one line "Default" without volume, so it can still record. Line 0 (no line) answers
// nothing and ignores changes. Stop hands out the last, shorter block before it returns, so a
// recording closed right after Stop is complete; Start after Stop continues the stream (block
// numbers and the silence measurement go on).

#include "audio_engine/playback/playback_stream.h"
#include "audio_engine/record/capture_input.h"
#include "audio_engine/record/silence_gate.h"
#include "vendor_audio/audio_devices.h"

#include <memory>
#include <mutex>
#include <vector>

class TAudioRecorder : public IAudioRecord2
{
public:
    /// `system`: where the devices come from (the installed capture system when null; not
    /// owned).
    explicit TAudioRecorder(TCaptureSystem *system = nullptr);
    ~TAudioRecorder() override;

    void SetEvents(IAudioRecord2Events *sink) override { FEvents = sink; }
    Integer GetDeviceCount() override;
    Integer GetDevice() override;
    void SetDevice(Integer index) override;
    QString GetDeviceName() override;
    WordBool GetDeviceCanRecord() override;
    Integer GetLineCount() override;
    void SetLine(Integer index) override;
    QString GetLineName() override;
    WordBool GetLineSelected() override;
    void SetLineSelected(WordBool selected) override;
    Integer GetLineHasVolume() override;
    Integer GetLineVolume() override;
    void SetLineVolume(Integer volume) override;
    /// Throws EAudioArgumentError for a rate or channel count no device takes; applies at the
    /// next Start.
    void SetFormat(Integer sampleRate, Integer channels) override;
    Integer CalcArraySize(Integer ms) override;
    void SetArraySize(Integer values) override;
    void SetSkipSilence(WordBool skip) override { FSilence.Enabled = skip != 0; }
    void SetSilenceAttackLevel(Integer db) override { FSilence.AttackLevelDb = db; }
    void SetSilenceAttackTime(Integer ms) override { FSilence.AttackTimeMs = ms; }
    void SetSilenceReleaseLevel(Integer db) override { FSilence.ReleaseLevelDb = db; }
    void SetSilenceReleaseTime(Integer ms) override { FSilence.ReleaseTimeMs = ms; }
    void Start() override;
    void Stop() override;
    Integer GetLastError() override { return FLastError; }
    TSampleArray GetArray() override;

    /// Takes what the device captured and raises the blocks that are full. The ticker calls it
    /// while recording; tests call it directly.
    void Poll();

private:
    TCaptureSystem &System();
    void LoadDevices();
    TCaptureMixer *Mixer();
    bool HasLine() const { return FLine >= 1 && FLine <= FLineCount; }
    /// Gate and cut what arrived; `tail`: also hand out the last, shorter block.
    void Drain(bool tail);
    void Captured(const float *samples, int frames);

    TCaptureSystem *FSystem;
    IAudioRecord2Events *FEvents = nullptr;
    bool FDevicesLoaded = false;
    std::vector<TCaptureDeviceInfo> FDevices;
    Integer FDevice = 0;
    std::unique_ptr<TCaptureMixer> FMixer; // of FDevice; null: the single "Default" line
    bool FMixerLoaded = false;
    Integer FLine = 1;
    Integer FLineCount = 1;
    Integer FRate = 44100;
    Integer FChannels = 2;
    Integer FArrayValues = 0; // 0: 200 ms
    TSilenceSettings FSilence;
    TSilenceGate FGate;

    std::unique_ptr<TAudioInput> FInput;
    Integer FInputDevice = -1; // the device FInput was made for
    Integer FStreamRate = 0;
    Integer FStreamChannels = 0;
    Integer FLastError = 0;
    bool FRunning = false;
    TPlaybackTicker FTicker;

    std::mutex FLock;             // guards FCaptured against the device thread
    std::vector<float> FCaptured; // delivered by the device, not yet gated
    std::vector<float> FIncoming; // taken from FCaptured (owner thread)
    std::vector<float> FPending;  // gated, not yet cut into blocks
    std::size_t FBlockValues = 0;
    Integer FBlocks = 0;
    TSampleArray FLast = TSampleArray::Empty();
    bool FDraining = false;
    bool FTailWanted = false;
};

/// A recorder on the installed capture system, for the program's recording window.
std::unique_ptr<IAudioRecord2> MakeAudioRecord();
