/*
 * Turns captured samples into numbered blocks. The device thread delivers into FCaptured under
 * FLock; the ticker's Poll, on the owner's thread, swaps the samples out, passes them through the
 * silence gate into FPending and cuts that into blocks, each kept in FLast before its event is
 * raised. The device list and the mixer are loaded on first use. Device and line numbers start at
 * 1 here, while the capture system counts from 0. Changes of format, device and array size take
 * effect at the next Start.
 */
#include "audio_engine/record/audio_recorder.h"

#include "audio_engine/playback/audio_output.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

namespace {

// A block never holds more than ten seconds, so a huge array size cannot make a recording wait
// for its first block until the memory runs out.
constexpr Int64 MaxBlockMs = 10'000;
constexpr Integer DefaultBlockMs = 200;

} // namespace

TAudioRecorder::TAudioRecorder(TCaptureSystem *system)
    : FSystem(system)
    , FTicker([this] { Poll(); })
{}

// The input must stop before the members go: FCaptured and FLock are declared after FInput, so
// they are destroyed first and a late callback would write into them. No tail is handed out here.
TAudioRecorder::~TAudioRecorder()
{
    FTicker.Stop();
    if (FInput) {
        FInput->Stop();
    }
}

TCaptureSystem &TAudioRecorder::System()
{
    return FSystem != nullptr ? *FSystem : CaptureSystem();
}

void TAudioRecorder::LoadDevices()
{
    if (!FDevicesLoaded) {
        FDevices = System().Devices();
        FDevicesLoaded = true;
    }
}

Integer TAudioRecorder::GetDeviceCount()
{
    LoadDevices();
    return Integer(FDevices.size());
}

Integer TAudioRecorder::GetDevice()
{
    LoadDevices();
    if (FDevice != 0) {
        return FDevice;
    }
    // Until one is chosen the recorder captures from the system's default input: a caller that
    // shows the device in use finds it by its number, as it would any other.
    const QString name = System().DefaultDeviceName();
    // Of several devices with the same name the first one wins.
    for (std::size_t i = 0; i < FDevices.size(); ++i) {
        if (FDevices[i].Name == name) {
            return Integer(i + 1);
        }
    }
    return 0;
}

// A change drops the mixer of the old device; the next call to Mixer loads the new one and fits
// the line to it. A recording under way keeps its input until the next Start.
void TAudioRecorder::SetDevice(Integer index)
{
    LoadDevices();
    const Integer device = index >= 1 && index <= Integer(FDevices.size()) ? index : 0;
    if (device != FDevice) {
        FDevice = device;
        FMixer.reset();
        FMixerLoaded = false;
    }
}

QString TAudioRecorder::GetDeviceName()
{
    LoadDevices();
    if (FDevice == 0) {
        const QString name = System().DefaultDeviceName();
        return name.isEmpty() ? QStringLiteral("Default") : name;
    }
    return FDevices[std::size_t(FDevice - 1)].Name;
}

WordBool TAudioRecorder::GetDeviceCanRecord()
{
    LoadDevices();
    if (FDevice == 0) {
        return ToWordBool(std::any_of(
            FDevices.begin(), FDevices.end(), [](const auto &d) { return d.CanRecord; }));
    }
    return ToWordBool(FDevices[std::size_t(FDevice - 1)].CanRecord);
}

TCaptureMixer *TAudioRecorder::Mixer()
{
    if (!FMixerLoaded) {
        FMixer = System().MakeMixer(FDevice - 1);
        if (FMixer && FMixer->LineCount() <= 0) {
            FMixer.reset();
        }
        FMixerLoaded = true;
        FLineCount = FMixer ? FMixer->LineCount() : 1;
        FLine = std::clamp(FLine, Integer(0), FLineCount);
    }
    return FMixer.get();
}

Integer TAudioRecorder::GetLineCount()
{
    Mixer();
    return FLineCount;
}

void TAudioRecorder::SetLine(Integer index)
{
    Mixer();
    FLine = index >= 1 && index <= FLineCount ? index : 0;
}

QString TAudioRecorder::GetLineName()
{
    TCaptureMixer *mixer = Mixer();
    if (!HasLine()) {
        return {};
    }
    return mixer != nullptr ? mixer->LineName(FLine - 1) : QStringLiteral("Default");
}

WordBool TAudioRecorder::GetLineSelected()
{
    TCaptureMixer *mixer = Mixer();
    if (!HasLine()) {
        return WordFalse;
    }
    return ToWordBool(mixer == nullptr || mixer->LineSelected(FLine - 1));
}

void TAudioRecorder::SetLineSelected(WordBool selected)
{
    TCaptureMixer *mixer = Mixer();
    // A line stops being the source only by another one being chosen.
    if (mixer != nullptr && HasLine() && selected != 0) {
        mixer->SelectLine(FLine - 1);
    }
}

Integer TAudioRecorder::GetLineHasVolume()
{
    TCaptureMixer *mixer = Mixer();
    return mixer != nullptr && HasLine() && mixer->LineHasVolume(FLine - 1) ? 1 : 0;
}

Integer TAudioRecorder::GetLineVolume()
{
    TCaptureMixer *mixer = Mixer();
    if (mixer == nullptr || !HasLine() || !mixer->LineHasVolume(FLine - 1)) {
        return 0;
    }
    return std::clamp(mixer->LineVolume(FLine - 1), 0, 65535);
}

void TAudioRecorder::SetLineVolume(Integer volume)
{
    TCaptureMixer *mixer = Mixer();
    if (mixer != nullptr && HasLine() && mixer->LineHasVolume(FLine - 1)) {
        mixer->SetLineVolume(FLine - 1, std::clamp(volume, Integer(0), Integer(65535)));
    }
}

void TAudioRecorder::SetFormat(Integer sampleRate, Integer channels)
{
    if (!IsValidOutputFormat(sampleRate, channels)) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("Cannot record %1 Hz with %2 channels.").arg(sampleRate).arg(channels));
    }
    FRate = sampleRate;
    FChannels = channels;
}

// At 44100 Hz in stereo, 200 ms give 8820 frames, so 17640 values. Times outside 1..10000 ms are
// clamped.
Integer TAudioRecorder::CalcArraySize(Integer ms)
{
    const Int64 time = std::clamp(Int64(ms), Int64(1), MaxBlockMs);
    const Int64 frames = std::max(Int64(1), Int64(FRate) * time / 1000);
    return Integer(frames * FChannels);
}

void TAudioRecorder::SetArraySize(Integer values)
{
    FArrayValues = std::max(values, Integer(0));
}

void TAudioRecorder::Start()
{
    if (FRunning) {
        FLastError = 0;
        return;
    }
    // A new device or format starts a new stream; otherwise Start continues the last one.
    if (!FInput || FInputDevice != FDevice || FStreamRate != FRate
        || FStreamChannels != FChannels) {
        // Pending samples of the old stream go too, as they would be cut with the new channel
        // count and rate.
        FInput.reset();
        FPending.clear();
        FInput = System().MakeInput(FDevice - 1);
        FInputDevice = FDevice;
        FStreamRate = FRate;
        FStreamChannels = FChannels;
    }
    const Int64 requested
        = FArrayValues > 0 ? FArrayValues / FChannels : Int64(FRate) * DefaultBlockMs / 1000;
    // At least one frame, because a block of 0 values would keep the loops in Drain running
    // forever. An array size of 1001 in stereo gives 500 frames, so 1000 values.
    const Int64 frames = std::clamp(requested, Int64(1), Int64(FRate) * MaxBlockMs / 1000);
    FBlockValues = std::size_t(frames) * std::size_t(FChannels);
    FGate.Configure(FSilence, FRate, FChannels);
    {
        std::lock_guard guard(FLock);
        FCaptured.clear();
    }
    FLastError
        = FInput
              ? FInput->Start(FRate, FChannels, [this](const float *s, int n) { Captured(s, n); })
              : audio_input_error::NoDevice;
    FRunning = FLastError == 0;
    if (FRunning) {
        FTicker.Start();
    }
}

void TAudioRecorder::Stop()
{
    if (!FRunning) {
        return;
    }
    // Cleared first, so a handler that calls Stop from the tail's event returns at once. The input
    // is polled and stopped ahead of the drain, so its last samples can still go into the tail.
    FRunning = false;
    FTicker.Stop();
    FInput->Poll();
    FInput->Stop();
    Drain(true);
}

void TAudioRecorder::Captured(const float *samples, int frames)
{
    std::lock_guard guard(FLock);
    FCaptured.insert(FCaptured.end(), samples, samples + std::size_t(frames) * FStreamChannels);
}

void TAudioRecorder::Poll()
{
    if (FRunning) {
        FInput->Poll();
        Drain(false);
    }
}

void TAudioRecorder::Drain(bool tail)
{
    FTailWanted = FTailWanted || tail;
    if (FDraining) {
        return; // a handler stopped the recorder: the outer call hands out the tail
    }
    FDraining = true;
    {
        std::lock_guard guard(FLock);
        // The swap keeps the lock short: gating and events run without it, so a slow handler does
        // not hold up the device thread.
        FIncoming.swap(FCaptured);
    }
    FGate.Push(FIncoming.data(), Int64(FIncoming.size()) / FStreamChannels, FPending);
    FIncoming.clear();
    std::size_t used = 0;
    // FLast is set before the event so the handler can fetch this very block with GetArray.
    auto raise = [&](std::size_t count) {
        FLast
            = TSampleArray::FromValues(FPending.data() + used, count, FStreamChannels, FStreamRate);
        used += count;
        ++FBlocks;
        if (FEvents != nullptr) {
            FEvents->OnEndArrayRecord(FBlocks);
        }
    };
    // With blocks of 17640 values and 40000 pending, two blocks go out and 4720 values wait for
    // more, or go on to the tail when it is wanted.
    while (FPending.size() - used >= FBlockValues) {
        raise(FBlockValues);
    }
    if (FTailWanted) {
        FTailWanted = false;
        std::vector<float> rest(FPending.begin() + std::ptrdiff_t(used), FPending.end());
        FGate.Flush(rest);
        FPending.swap(rest);
        used = 0;
        // Flush may add to rest, so full blocks are possible again before the short one.
        while (FPending.size() - used >= FBlockValues) {
            raise(FBlockValues);
        }
        if (FPending.size() > used) {
            raise(FPending.size() - used);
        }
    }
    FPending.erase(FPending.begin(), FPending.begin() + std::ptrdiff_t(used));
    FDraining = false;
}

TSampleArray TAudioRecorder::GetArray()
{
    return FLast;
}

std::unique_ptr<IAudioRecord2> MakeAudioRecord()
{
    return std::make_unique<TAudioRecorder>();
}
