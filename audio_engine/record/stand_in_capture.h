#pragma once

// The capture stand-ins for machines without a sound card: a device that delivers a generated
// tone or a sound file in step with the program's clock (so a test's fake clock drives it), a
// system without devices and a device whose start fails.

#include "audio_engine/record/capture_input.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

/// Where a clock-driven device takes its frames from.
class TCaptureSource
{
public:
    virtual ~TCaptureSource() = default;
    /// Fills `frames` interleaved frames of `channels` channels at `rate` Hz; the source
    /// continues where the last call ended.
    virtual void Fill(float *out, int frames, int channels, int rate) = 0;
};

/// A sine of `hz` at half scale (channel c at hz x (c + 1)), quantized to 16 bits.
class TToneSource : public TCaptureSource
{
public:
    explicit TToneSource(double hz = 440.0)
        : FHz(hz)
    {}
    void Fill(float *out, int frames, int channels, int rate) override;

private:
    double FHz;
    std::int64_t FFrame = 0;
};

/// A sound file, quantized to 16 bits and converted to the format asked for; silence after its
/// end. The file is opened at construction (EAudioFileError when it cannot be read).
class TFileSource : public TCaptureSource
{
public:
    explicit TFileSource(const QString &fileName);
    ~TFileSource() override;
    void Fill(float *out, int frames, int channels, int rate) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

/// Delivers, at each Poll, the frames of the time that passed on the program's clock since the
/// start. Stop then Start continues the source where it stopped.
class TClockInput : public TAudioInput
{
public:
    explicit TClockInput(std::shared_ptr<TCaptureSource> source)
        : FSource(std::move(source))
    {}
    int Start(int sampleRate, int channels, TDeliver deliver) override;
    void Stop() override { FDeliver = nullptr; }
    void Poll() override;

private:
    std::shared_ptr<TCaptureSource> FSource;
    TDeliver FDeliver;
    int FRate = 0;
    int FChannels = 0;
    std::int64_t FStartTick = 0;
    std::int64_t FDelivered = 0; // frames since the start
    std::vector<float> FBuffer;
};

class TFailingInput : public TAudioInput
{
public:
    int Start(int, int, TDeliver) override { return audio_input_error::Unavailable; }
    void Stop() override {}
};

/// Lines kept in memory: one of them is the recording source at a time.
class TMemoryCaptureMixer : public TCaptureMixer
{
public:
    struct TLine
    {
        QString Name;
        bool HasVolume = true;
        int Volume = 32768;
    };
    /// Shares the lines with every mixer made from the same state.
    struct TState
    {
        std::vector<TLine> Lines;
        int Selected = 0;
    };
    explicit TMemoryCaptureMixer(std::shared_ptr<TState> state)
        : F(std::move(state))
    {}
    int LineCount() override { return static_cast<int>(F->Lines.size()); }
    QString LineName(int line) override { return F->Lines[std::size_t(line)].Name; }
    bool LineSelected(int line) override { return line == F->Selected; }
    void SelectLine(int line) override { F->Selected = line; }
    bool LineHasVolume(int line) override { return F->Lines[std::size_t(line)].HasVolume; }
    int LineVolume(int line) override { return F->Lines[std::size_t(line)].Volume; }
    void SetLineVolume(int line, int volume) override;

private:
    std::shared_ptr<TState> F;
};

/// The stand-in systems.
class TStandInCapture : public TCaptureSystem
{
public:
    enum class TKind { Tone, File, NoDevices, FailingStart };

    /// `fileName` names the sound file of TKind::File.
    explicit TStandInCapture(TKind kind, QString fileName = {});

    std::vector<TCaptureDeviceInfo> Devices() override;
    QString DefaultDeviceName() override;
    std::unique_ptr<TAudioInput> MakeInput(int index) override;
    /// The tone device has two lines with volumes ("Microphone", "Line In", the latter
    /// selected); the others have no mixer.
    std::unique_ptr<TCaptureMixer> MakeMixer(int index) override;

private:
    TKind FKind;
    QString FFileName;
    std::shared_ptr<TCaptureSource> FSource; // shared by the inputs, so a stream continues
    std::shared_ptr<TMemoryCaptureMixer::TState> FLines;
};
