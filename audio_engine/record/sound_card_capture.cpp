/*
 * Records through PortAudio and exposes the capture controls of ALSA mixers. TSoundCardCapture
 * numbers the devices itself and translates its numbers to PortAudio's before it makes an input or
 * a mixer. Once an input is started, audio arrives on the device's thread through CaptureCallback
 * and Deliver, which converts it and calls the recorder's function. Mixers are found through the
 * card number in the device's name. Queries bracket their PortAudio calls with WithPortAudio.
 */
#include "audio_engine/record/sound_card_capture.h"

#include "audio_engine/playback/audio_output.h"
#include "audio_engine/playback/portaudio_session.h"

#include <QRegularExpression>

#include <algorithm>
#include <alsa/asoundlib.h>
#include <portaudio.h>

namespace {

int CaptureCallback(const void *input,
                    void *,
                    unsigned long frames,
                    const PaStreamCallbackTimeInfo *,
                    PaStreamCallbackFlags,
                    void *user)
{
    if (input != nullptr) {
        // The user pointer is the input that opened the stream, so that object has to outlive the
        // stream; its destructor stops capturing for this reason.
        static_cast<TPortAudioInput *>(user)->Deliver(static_cast<const short *>(input),
                                                      static_cast<int>(frames));
    }
    return paContinue;
}

/// Runs `body` with PortAudio set up; `fallback` when it cannot be.
template<class TResult, class TBody>
TResult WithPortAudio(TResult fallback, TBody body)
{
    if (!AcquirePortAudio()) {
        return fallback;
    }
    // The result is complete before PortAudio is released, so a body must copy out what it needs,
    // such as device names, and not return pointers into PortAudio's tables.
    TResult result = body();
    ReleasePortAudio();
    return result;
}

} // namespace

TPortAudioInput::~TPortAudioInput()
{
    Stop();
}

int TPortAudioInput::Start(int sampleRate, int channels, TDeliver deliver)
{
    Stop();
    if (!IsValidOutputFormat(sampleRate, channels) || !deliver) {
        return audio_input_error::BadFormat;
    }
    FChannels = channels;
    // Set before the stream starts, because the device's thread may call Deliver before Start has
    // returned.
    FDeliver = std::move(deliver);
    const int error = FStream.Start(
        [&](PaStream **stream) -> int {
            const PaDeviceIndex device = FDevice >= 0 ? FDevice : Pa_GetDefaultInputDevice();
            const PaDeviceInfo *info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
            if (info == nullptr || info->maxInputChannels < 1) {
                return audio_input_error::NoDevice;
            }
            // Asking a mono device for stereo opens it with one channel, and Deliver fills the
            // second. A device with more channels than asked for is opened with just the number
            // asked for.
            FDeviceChannels = std::min(channels, info->maxInputChannels);
            PaStreamParameters parameters{};
            parameters.device = device;
            parameters.channelCount = FDeviceChannels;
            parameters.sampleFormat = paInt16;
            parameters.suggestedLatency = info->defaultHighInputLatency;
            return Pa_OpenStream(stream,
                                 &parameters,
                                 nullptr,
                                 sampleRate,
                                 paFramesPerBufferUnspecified,
                                 paClipOff,
                                 CaptureCallback,
                                 this);
        },
        audio_input_error::Unavailable);
    if (error != 0) {
        FDeliver = nullptr;
    }
    return error;
}

void TPortAudioInput::Stop()
{
    // The stream is closed before the function is cleared, since Deliver calls it from the
    // device's thread.
    FStream.Close();
    FDeliver = nullptr;
}

void TPortAudioInput::Deliver(const short *samples, int frames)
{
    // The buffer is sized by the channels asked for, while the input pointer advances by the
    // channels the device was opened with. Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5.
    FBuffer.resize(std::size_t(frames) * std::size_t(FChannels));
    float *out = FBuffer.data();
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < FChannels; ++c) {
            // A device with fewer channels than asked for repeats its last one.
            *out++ = float(samples[std::min(c, FDeviceChannels - 1)]) / 32768.0f;
        }
        samples += FDeviceChannels;
    }
    FDeliver(FBuffer.data(), frames);
}

bool TSoundCardCapture::HasInputDevice()
{
    // Looking costs a scan of the sound system, so it is done once.
    static const bool found
        = WithPortAudio(false, [] { return Pa_GetDefaultInputDevice() != paNoDevice; });
    return found;
}

std::vector<TCaptureDeviceInfo> TSoundCardCapture::Devices()
{
    // FIndexes grows in step with the returned list. Devices without info are skipped, so our
    // numbers can differ from PortAudio's: if its device 1 has no info, our device 1 is its device
    // 2. Devices that only play are listed too, with CanRecord false, which keeps them in the
    // numbering.
    FIndexes.clear();
    return WithPortAudio(std::vector<TCaptureDeviceInfo>{}, [this] {
        std::vector<TCaptureDeviceInfo> devices;
        const PaDeviceIndex count = Pa_GetDeviceCount();
        for (PaDeviceIndex i = 0; i < count; ++i) {
            const PaDeviceInfo *info = Pa_GetDeviceInfo(i);
            if (info == nullptr) {
                continue;
            }
            devices.push_back({QString::fromUtf8(info->name), info->maxInputChannels > 0});
            FIndexes.push_back(i);
        }
        return devices;
    });
}

QString TSoundCardCapture::DefaultDeviceName()
{
    return WithPortAudio(QString(), [] {
        const PaDeviceIndex device = Pa_GetDefaultInputDevice();
        const PaDeviceInfo *info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
        return info != nullptr ? QString::fromUtf8(info->name) : QString();
    });
}

int TSoundCardCapture::PortAudioIndex(int index)
{
    // The list is loaded on first use; afterwards the numbers refer to the latest call of Devices.
    // An index outside the list, like -1, gives -1 and so means the default input.
    if (FIndexes.empty()) {
        Devices();
    }
    return index >= 0 && std::size_t(index) < FIndexes.size() ? FIndexes[std::size_t(index)] : -1;
}

std::unique_ptr<TAudioInput> TSoundCardCapture::MakeInput(int index)
{
    return std::make_unique<TPortAudioInput>(PortAudioIndex(index));
}

std::unique_ptr<TCaptureMixer> TSoundCardCapture::MakeMixer(int index)
{
    const int device = PortAudioIndex(index);
    // The default input is resolved to a real device here, because the mixer is chosen by the
    // device's name. An empty name ends up at the "default" mixer.
    const QString name = WithPortAudio(QString(), [device] {
        const PaDeviceIndex i = device >= 0 ? device : Pa_GetDefaultInputDevice();
        const PaDeviceInfo *info = i == paNoDevice ? nullptr : Pa_GetDeviceInfo(i);
        return info != nullptr ? QString::fromUtf8(info->name) : QString();
    });
    return TAlsaCaptureMixer::Open(AlsaMixerForDevice(name));
}

QString AlsaMixerForDevice(const QString &deviceName)
{
    // Just the card number is taken, as an ALSA mixer belongs to a card and not to one of its
    // devices: "USB Audio (hw:1,0)" gives "hw:1".
    static const QRegularExpression card(QStringLiteral("\\(hw:(\\d+)"));
    const QRegularExpressionMatch match = card.match(deviceName);
    return match.hasMatch() ? QStringLiteral("hw:") + match.captured(1) : QStringLiteral("default");
}

// Owns the mixer handle. The elements in Lines belong to the mixer and are valid until it is
// closed, so they are never freed singly.
struct TAlsaCaptureMixer::TImpl
{
    snd_mixer_t *Mixer = nullptr;
    std::vector<snd_mixer_elem_t *> Lines;

    ~TImpl()
    {
        if (Mixer != nullptr) {
            snd_mixer_close(Mixer);
        }
    }

    snd_mixer_elem_t *Line(int line) const
    {
        // Null for a number out of range; the line methods test for it and then report an empty
        // name, false or 0, or do nothing.
        return line >= 0 && std::size_t(line) < Lines.size() ? Lines[std::size_t(line)] : nullptr;
    }
};

std::unique_ptr<TAlsaCaptureMixer> TAlsaCaptureMixer::Open(const QString &card)
{
    auto impl = std::make_unique<TImpl>();
    const QByteArray name = card.toUtf8();
    if (snd_mixer_open(&impl->Mixer, 0) < 0) {
        // Keeps the destructor from closing a mixer that was never opened. On the later failures
        // the handle is set, and the destructor closes it.
        impl->Mixer = nullptr;
        return nullptr;
    }
    // The order matters: the mixer is attached to the card, the simple element class is
    // registered, and loading then creates the elements that the loop below walks through.
    if (snd_mixer_attach(impl->Mixer, name.constData()) < 0
        || snd_mixer_selem_register(impl->Mixer, nullptr, nullptr) < 0
        || snd_mixer_load(impl->Mixer) < 0) {
        return nullptr;
    }
    for (snd_mixer_elem_t *e = snd_mixer_first_elem(impl->Mixer); e != nullptr;
         e = snd_mixer_elem_next(e)) {
        if (snd_mixer_selem_is_active(e)
            && (snd_mixer_selem_has_capture_volume(e) || snd_mixer_selem_has_capture_switch(e))) {
            // The position in this list is the line number used by the other methods.
            impl->Lines.push_back(e);
        }
    }
    if (impl->Lines.empty()) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<TAlsaCaptureMixer>(new TAlsaCaptureMixer(std::move(impl)));
}

TAlsaCaptureMixer::TAlsaCaptureMixer(std::unique_ptr<TImpl> impl)
    : F(std::move(impl))
{}

TAlsaCaptureMixer::~TAlsaCaptureMixer() = default;

int TAlsaCaptureMixer::LineCount()
{
    return int(F->Lines.size());
}

QString TAlsaCaptureMixer::LineName(int line)
{
    snd_mixer_elem_t *e = F->Line(line);
    return e != nullptr ? QString::fromUtf8(snd_mixer_selem_get_name(e)) : QString();
}

bool TAlsaCaptureMixer::LineSelected(int line)
{
    snd_mixer_elem_t *e = F->Line(line);
    if (e == nullptr) {
        return false;
    }
    if (!snd_mixer_selem_has_capture_switch(e)) {
        return true; // always recording
    }
    int on = 0;
    // The front left channel speaks for the whole line; a failed read counts as not selected.
    return snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on) == 0 && on != 0;
}

void TAlsaCaptureMixer::SelectLine(int line)
{
    snd_mixer_elem_t *e = F->Line(line);
    if (e != nullptr && snd_mixer_selem_has_capture_switch(e)) {
        // Turns the switch on for all channels of this line. No other line is switched off here,
        // and a line without a switch needs nothing, as it counts as selected anyway.
        snd_mixer_selem_set_capture_switch_all(e, 1);
    }
}

bool TAlsaCaptureMixer::LineHasVolume(int line)
{
    snd_mixer_elem_t *e = F->Line(line);
    return e != nullptr && snd_mixer_selem_has_capture_volume(e);
}

int TAlsaCaptureMixer::LineVolume(int line)
{
    snd_mixer_elem_t *e = F->Line(line);
    long low = 0;
    long high = 0;
    long value = 0;
    if (e == nullptr || !snd_mixer_selem_has_capture_volume(e)
        || snd_mixer_selem_get_capture_volume_range(e, &low, &high) < 0 || high <= low
        || snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0) {
        return 0;
    }
    // Adding half the range rounds to the nearest step. With a card range of 0 to 100, value 50
    // gives (50 * 65535 + 50) / 100 = 32768. The range was checked above to be positive, so the
    // division cannot be by zero.
    const long long scaled
        = (static_cast<long long>(value - low) * 65535 + (high - low) / 2) / (high - low);
    return int(std::clamp<long long>(scaled, 0, 65535));
}

void TAlsaCaptureMixer::SetLineVolume(int line, int volume)
{
    snd_mixer_elem_t *e = F->Line(line);
    long low = 0;
    long high = 0;
    if (e == nullptr || !snd_mixer_selem_has_capture_volume(e)
        || snd_mixer_selem_get_capture_volume_range(e, &low, &high) < 0 || high <= low) {
        return;
    }
    const long long v = std::clamp(volume, 0, 65535);
    // The reverse of LineVolume, rounded as well, so a volume read there returns to the same step:
    // 32768 on a range of 0 to 100 gives (3276800 + 32767) / 65535 = 50.
    snd_mixer_selem_set_capture_volume_all(e, low + long((v * (high - low) + 32767) / 65535));
}
