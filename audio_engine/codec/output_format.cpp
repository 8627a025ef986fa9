/*
 * Turns codes, presets, profiles and plain numbers from callers into TOutputFormat values, and
 * maps an output kind to its file extension. Each builder either looks its numbers up in a fixed
 * table or checks or clamps what it was given, then fills a fresh TOutputFormat. Input that is
 * refused leaves through one throwing helper, so a caller gets a filled format or an
 * EAudioArgumentError. The functions share only constant tables and keep no state between calls,
 * so they can be called in any order.
 */
#include "audio_engine/codec/output_format.h"

#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <array>

namespace {

// Being noreturn lets KindFromCode and WmaProfileFormat end in a call to it without a return
// statement after it.
[[noreturn]] void Refuse(const QString &text)
{
    throw EAudioArgumentError(audio_result::InvalidArg, text);
}

// Both ranges include their ends. The wave and Ogg builders call this; MP3 goes by the lists in
// CanWriteMp3 and WMA by its profile table.
void CheckRateAndChannels(Integer rate, Integer channels)
{
    if (rate < 1000 || rate > 384000) {
        Refuse(QStringLiteral("The sample rate %1 Hz is not supported.").arg(rate));
    }
    if (channels < 1 || channels > 8) {
        Refuse(QStringLiteral("%1 channels are not supported.").arg(channels));
    }
}

struct TMp3Preset
{
    Integer Rate, Kbps, Channels;
    bool Joint;
};

// Mp3EncoderFormat picks a row by position, preset 1 being the first, so the order of the rows
// matters and its clamp to 11 has to match their number. Rows do not pass through CanWriteMp3, so
// a new one should be a combination which that function accepts.
constexpr std::array<TMp3Preset, 11> Mp3Presets = {{{8000, 16, 1, false},
                                                    {11025, 24, 1, false},
                                                    {22050, 32, 1, false},
                                                    {24000, 96, 2, true},
                                                    {44100, 64, 1, false},
                                                    {44100, 112, 2, true},
                                                    {44100, 128, 2, true},
                                                    {44100, 160, 2, true},
                                                    {44100, 192, 2, false},
                                                    {44100, 256, 2, false},
                                                    {44100, 320, 2, false}}};

/// What each WMA profile writes (the encoder writes no less than 24 kbit/s, so profile 36, the
/// lowest, writes 24 and its label says so).
struct TWmaProfile
{
    Integer Profile;
    Integer SampleRate;
    Integer Channels;
    Integer Kbps;
};

// Searched by profile number, so the order of the rows does not matter.
constexpr std::array<TWmaProfile, 7> WmaProfiles = {{{36, 8000, 1, 24},
                                                     {23, 22050, 2, 32},
                                                     {16, 44100, 1, 48},
                                                     {13, 44100, 2, 64},
                                                     {11, 44100, 2, 96},
                                                     {10, 44100, 2, 128},
                                                     {8, 44100, 2, 192}}};

} // namespace

TOutputKind KindFromCode(Integer code)
{
    switch (code) {
    case 1:
        return TOutputKind::Wave;
    case 2:
        return TOutputKind::Mp3;
    case 6:
        return TOutputKind::Ogg;
    case 11:
        return TOutputKind::Wma;
    default:
        Refuse(QStringLiteral("The output format code %1 is not supported.").arg(code));
    }
}

TOutputFormat WaveFormat(Integer sampleRate, Integer channels, Integer bits)
{
    CheckRateAndChannels(sampleRate, channels);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        Refuse(QStringLiteral("%1 bits per sample are not supported.").arg(bits));
    }
    TOutputFormat f;
    f.Kind = TOutputKind::Wave;
    f.SampleRate = sampleRate;
    f.Channels = channels;
    f.Bits = bits;
    return f;
}

// Answers with false instead of throwing, so a caller can probe a combination first. The sample
// rate decides which bit rate list counts: 320 kbit/s passes at 44100 Hz but not at 22050 Hz, and
// 144 kbit/s the other way round.
bool CanWriteMp3(Integer sampleRate, Integer kbps, Integer channels)
{
    static constexpr std::array<Integer, 3> mpeg1 = {32000, 44100, 48000};
    static constexpr std::array<Integer, 6> mpeg2 = {16000, 22050, 24000, 8000, 11025, 12000};
    static constexpr std::array<Integer, 14> rates1
        = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<Integer, 14> rates2
        = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    if (channels != 1 && channels != 2) {
        return false;
    }
    if (std::find(mpeg1.begin(), mpeg1.end(), sampleRate) != mpeg1.end()) {
        return std::find(rates1.begin(), rates1.end(), kbps) != rates1.end();
    }
    if (std::find(mpeg2.begin(), mpeg2.end(), sampleRate) != mpeg2.end()) {
        return std::find(rates2.begin(), rates2.end(), kbps) != rates2.end();
    }
    return false;
}

TOutputFormat Mp3CbrFormat(Integer sampleRate, Integer kbps, Integer channels)
{
    if (!CanWriteMp3(sampleRate, kbps, channels)) {
        Refuse(QStringLiteral("MP3 cannot be written at %1 Hz, %2 kbit/s, %3 channel(s).")
                   .arg(sampleRate)
                   .arg(kbps)
                   .arg(channels));
    }
    TOutputFormat f;
    f.Kind = TOutputKind::Mp3;
    f.SampleRate = sampleRate;
    f.Kbps = kbps;
    f.Channels = channels;
    f.JointStereo = true; // the encoder's own choice for constant rates of 128 kbit/s and more
    return f;
}

TOutputFormat Mp3EncoderFormat(const TLameEncSettings &s)
{
    TOutputFormat f;
    f.Kind = TOutputKind::Mp3;
    f.XingHeader = s.WriteXingHeader;
    f.Checksum = s.Checksum;
    // A preset fixes rate, bit rate, channels and joint stereo together and returns early, so the
    // detailed settings below are ignored. A number out of range takes the nearest row: 0 gives
    // the first, 20 the last.
    if (s.PresetMode) {
        const auto &p = Mp3Presets[static_cast<std::size_t>(std::clamp<int>(s.Preset, 1, 11) - 1)];
        f.SampleRate = p.Rate;
        f.Kbps = p.Kbps;
        f.Channels = p.Channels;
        f.JointStereo = p.Joint;
        return f;
    }
    // Detailed settings keep the input's rate (resampled to 44100 Hz when MP3 has no such rate,
    // decided by the encoder when the input is known).
    f.SampleRate = 0;
    f.Channels = std::clamp<Integer>(s.Channels, 1, 2);
    f.JointStereo = s.StereoMode == 2;
    // Mode 4 asks for an average bit rate; every other value, whatever it is, gives a variable
    // rate.
    if (s.VBRMode == 4) {
        f.Abr = true;
        f.Kbps = std::clamp<Integer>(s.ABRBitrate, 8, 320);
    } else {
        f.Vbr = true;
        // The scale is turned round, as LAME counts 0 as its best variable-rate quality: a
        // VBRQuality of 9 becomes 0, and 2 becomes 7.
        f.LameQuality = 9 - std::clamp<Integer>(s.VBRQuality, 0, 9);
    }
    f.MinKbps = s.MinBitrate;
    f.MaxKbps = s.MaxBitrate;
    return f;
}

TOutputFormat OggFormat(Integer sampleRate,
                        Integer channels,
                        Integer kbps,
                        Integer minKbps,
                        Integer maxKbps,
                        Smallint quality)
{
    CheckRateAndChannels(sampleRate, channels);
    TOutputFormat f;
    f.Kind = TOutputKind::Ogg;
    f.SampleRate = sampleRate;
    f.Channels = channels;
    // Negative limits become 0.
    f.MinKbps = std::max(minKbps, 0);
    f.MaxKbps = std::max(maxKbps, 0);
    // A quality of 0 or more wins even when a bit rate is given too; the bit rate counts only with
    // a negative quality. With neither, the format is refused.
    if (kbps > 0 && quality < 0) {
        f.OggQualityMode = false;
        f.Kbps = std::clamp<Integer>(kbps, 32, 500);
    } else if (quality >= 0) {
        f.OggQualityMode = true;
        // The quality comes in hundredths: 350 becomes 3.5, and anything above 1000 stays at 10.
        f.OggQuality = std::clamp<float>(quality / 100.0f, 0.0f, 10.0f);
    } else {
        Refuse(QStringLiteral("An OGG format needs a bit rate or a quality."));
    }
    return f;
}

// The caller chooses only the profile; rate, channels and bit rate all follow from its row, so
// profile 13 gives 44100 Hz, 2 channels and 64 kbit/s.
TOutputFormat WmaProfileFormat(Integer profile)
{
    for (const TWmaProfile &entry : WmaProfiles) {
        if (entry.Profile == profile) {
            TOutputFormat format;
            format.Kind = TOutputKind::Wma;
            format.WmaProfile = profile;
            format.SampleRate = entry.SampleRate;
            format.Channels = entry.Channels;
            format.Kbps = entry.Kbps;
            return format;
        }
    }
    Refuse(QStringLiteral("The WMA profile %1 is not supported.").arg(profile));
}

QString KindExtension(TOutputKind kind)
{
    switch (kind) {
    case TOutputKind::Wave:
        return QStringLiteral(".wav");
    case TOutputKind::Mp3:
        return QStringLiteral(".mp3");
    case TOutputKind::Ogg:
        return QStringLiteral(".ogg");
    case TOutputKind::Wma:
        return QStringLiteral(".wma");
    }
    // Reached only by a value that is none of the cases above, which gets a null string instead of
    // an error.
    return {};
}
