/*
 * Imitates capture devices without sound hardware. TStandInCapture picks the source and the kind
 * of input; a TClockInput then turns elapsed clock time into a number of frames, has its source
 * fill them and delivers them inside Poll, on the caller's thread. Source and mixer lines are
 * shared by pointer, so they keep their position and settings when inputs and mixers are made
 * anew.
 */
#include "audio_engine/record/stand_in_capture.h"

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/playback/audio_output.h"
#include "platform/win/clock.h"
#include "vendor_audio/audio_error.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

void TToneSource::Fill(float *out, int frames, int channels, int rate)
{
    for (int i = 0; i < frames; ++i, ++FFrame) {
        for (int c = 0; c < channels; ++c) {
            // The phase comes from the running frame number, so the wave goes on without a jump
            // between calls at the same rate, and no rounding error adds up.
            const double phase = 2.0 * M_PI * FHz * (c + 1) * double(FFrame) / rate;
            *out++ = QuantizeTo16Bit(float(0.5 * std::sin(phase)));
        }
    }
}

struct TFileSource::TImpl
{
    TAudioDecoder Decoder;
    std::unique_ptr<TSampleConverter> Converter;
    int Rate = 0;
    int Channels = 0;
    bool Ended = false;
    std::vector<float> Ready; // converted frames not handed out yet
    std::vector<float> Read;

    explicit TImpl(const QString &fileName)
        : Decoder(fileName)
    {}
};

TFileSource::TFileSource(const QString &fileName)
    : F(std::make_unique<TImpl>(fileName))
{}

TFileSource::~TFileSource() = default;

void TFileSource::Fill(float *out, int frames, int channels, int rate)
{
    // A new format needs a new converter, and samples already converted to the old format are
    // thrown away. The decoder keeps its position, so the file is not started again.
    if (!F->Converter || F->Rate != rate || F->Channels != channels) {
        F->Converter = std::make_unique<TSampleConverter>(
            F->Decoder.Facts().SampleRate, F->Decoder.Facts().Channels, rate, channels);
        F->Rate = rate;
        F->Channels = channels;
        F->Ready.clear();
    }
    const std::size_t wanted = std::size_t(frames) * std::size_t(channels);
    const Integer fileChannels = std::max<Integer>(F->Decoder.Facts().Channels, 1);
    // One chunk may convert to more or fewer samples than wanted; what is left over stays in Ready
    // for the next call.
    while (F->Ready.size() < wanted && !F->Ended) {
        constexpr Integer Chunk = 4096;
        F->Read.resize(std::size_t(Chunk) * std::size_t(fileChannels));
        const Integer got = F->Decoder.Read(F->Read.data(), Chunk);
        if (got == 0) {
            // The converter may still hold samples at the end of the file; Finish brings them out.
            // Ended then stays set, so the file does not repeat.
            F->Converter->Finish(F->Ready);
            F->Ended = true;
        } else {
            F->Converter->Push(F->Read.data(), got, F->Ready);
        }
    }
    const std::size_t taken = std::min(wanted, F->Ready.size());
    std::transform(
        F->Ready.begin(), F->Ready.begin() + std::ptrdiff_t(taken), out, QuantizeTo16Bit);
    // If 882 values are wanted and 500 are ready, the other 382 become silence.
    std::fill(out + taken, out + wanted, 0.0f);
    F->Ready.erase(F->Ready.begin(), F->Ready.begin() + std::ptrdiff_t(taken));
}

int TClockInput::Start(int sampleRate, int channels, TDeliver deliver)
{
    Stop();
    if (!IsValidOutputFormat(sampleRate, channels) || !deliver) {
        return audio_input_error::BadFormat;
    }
    FRate = sampleRate;
    FChannels = channels;
    // Time and frame count restart together, so the time spent stopped is not delivered later. The
    // source itself is not reset.
    FStartTick = Clock().TickCount64();
    FDelivered = 0;
    FDeliver = std::move(deliver);
    return 0;
}

void TClockInput::Poll()
{
    if (!FDeliver) {
        return;
    }
    const std::int64_t elapsed = Clock().TickCount64() - FStartTick;
    // The frames due are counted from the start, not from the last call, so fractions are not
    // lost. At 44100 Hz, 15 ms give 661 frames; at 30 ms 1323 are due and the second call delivers
    // 662.
    const std::int64_t due = elapsed * FRate / 1000;
    // Pieces of at most a second, so that a long pause of the program never asks for one huge
    // buffer.
    while (FDeliver && FDelivered < due) {
        const int frames = int(std::min<std::int64_t>(due - FDelivered, FRate));
        FBuffer.resize(std::size_t(frames) * std::size_t(FChannels));
        FSource->Fill(FBuffer.data(), frames, FChannels, FRate);
        FDelivered += frames;
        FDeliver(FBuffer.data(), frames);
    }
}

void TMemoryCaptureMixer::SetLineVolume(int line, int volume)
{
    F->Lines[std::size_t(line)].Volume = std::clamp(volume, 0, 65535);
}

TStandInCapture::TStandInCapture(TKind kind, QString fileName)
    : FKind(kind)
    , FFileName(std::move(fileName))
{
    // The tone source cannot fail and is made at once, while a file is opened in MakeInput, where
    // a failure can be turned into a failing input.
    if (kind == TKind::Tone) {
        FSource = std::make_shared<TToneSource>();
        FLines = std::make_shared<TMemoryCaptureMixer::TState>();
        FLines->Lines = {{QStringLiteral("Microphone"), true, 32768},
                         {QStringLiteral("Line In"), true, 49152}};
        FLines->Selected = 1;
    }
}

std::vector<TCaptureDeviceInfo> TStandInCapture::Devices()
{
    switch (FKind) {
    case TKind::Tone:
        return {{QStringLiteral("Tone Generator"), true}};
    case TKind::File:
        return {{QStringLiteral("Sound File (%1)").arg(QFileInfo(FFileName).fileName()), true}};
    case TKind::NoDevices:
        return {};
    case TKind::FailingStart:
        // Listed as able to record, so that the failure shows up at Start and not in the device
        // list.
        return {{QStringLiteral("Unavailable Input"), true}};
    }
    return {};
}

QString TStandInCapture::DefaultDeviceName()
{
    const std::vector<TCaptureDeviceInfo> devices = Devices();
    return devices.empty() ? QString() : devices.front().Name;
}

std::unique_ptr<TAudioInput> TStandInCapture::MakeInput(int)
{
    switch (FKind) {
    case TKind::Tone:
        return std::make_unique<TClockInput>(FSource);
    case TKind::File:
        if (!FSource) {
            try {
                FSource = std::make_shared<TFileSource>(FFileName);
            } catch (const EAudioError &) {
                // FSource stays null here, so the next call tries to open the file again.
                return std::make_unique<TFailingInput>();
            }
        }
        return std::make_unique<TClockInput>(FSource);
    case TKind::NoDevices:
    case TKind::FailingStart:
        break;
    }
    return std::make_unique<TFailingInput>();
}

std::unique_ptr<TCaptureMixer> TStandInCapture::MakeMixer(int)
{
    if (FLines) {
        // Every mixer works on the same lines, so a volume set through one is seen by the next.
        return std::make_unique<TMemoryCaptureMixer>(FLines);
    }
    return nullptr;
}
