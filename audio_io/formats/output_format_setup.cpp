/*
 * Chooses and issues the format calls for one audio target. Both SetupOutputFormat overloads go
 * through SetupAny, which picks the routine of the format; that routine decides between a preset
 * and the detailed settings (WMA has presets only) and turns stored indexes into values through
 * the constant tables. For MP3 the encoder object is configured first and then handed to the
 * target, except at a constant bit rate, where the target gets plain figures. No state is kept
 * here between calls, but a setting that is skipped leaves the target or encoder as it was.
 */
#include "audio_io/formats/output_format_setup.h"

#include <array>
#include <iterator>

namespace {

// Looks up a stored index with a range check. Index is signed, so the negative test must come
// before the cast, which would turn -1 into a huge position. In WavRates, 7 gives 44100, while -1
// and 10 give the fallback.
template<std::size_t N>
Integer FromTable(const std::array<Integer, N> &Table, Integer Index, Integer Fallback)
{
    if (Index < 0 || Index >= static_cast<Integer>(N)) {
        return Fallback;
    }
    return Table[static_cast<std::size_t>(Index)];
}

// The position in a table is the stored index, so reordering it would change the meaning of saved
// settings. The size comes from WavRateCount, which the WAV specify form also uses to fill its
// list; raising it without adding a rate would leave a 0 at the end.
constexpr std::array<Integer, WavRateCount> WavRates
    = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
constexpr std::array<Integer, 4> WavBits = {8, 16, 24, 32};
constexpr std::array<Integer, 14> Mp3Rates
    = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array<Integer, OggRateCount> OggRates = {64, 96, 128, 160, 192, 256, 350};

constexpr Integer DefaultRate = 44100;
constexpr Integer DefaultBits = 16;
constexpr Integer DefaultKbps = 192;
// Every MP3 and OGG setup writes at this rate; the encoder resamples the document.
constexpr Integer EncodeRate = 44100;

struct TWavPreset
{
    Integer Rate;
    Integer Channels;
    Integer Bits;
};
constexpr std::array<TWavPreset, 3> WavPresets = {{{22050, 2, 16}, {44100, 2, 16}, {96000, 2, 16}}};
constexpr TWavPreset WavPresetFallback = {44100, 2, 16};

struct TOggPreset
{
    Integer Channels;
    Integer Kbps;
};
constexpr std::array<TOggPreset, 7> OggPresets
    = {{{1, 64}, {2, 96}, {2, 128}, {2, 160}, {2, 192}, {2, 256}, {2, 320}}};

constexpr std::array<Integer, 7> WmaProfiles = {36, 23, 16, 13, 11, 10, 8};
constexpr Integer Mp3PresetCount = 11;

// The quality sent in bit-rate mode.
constexpr Smallint OggBitrateMode = -1;

// Stereo modes of the encoder object by MP3 channel mode (Stereo, Joint Stereo, Dual Channels).
constexpr std::array<Integer, 3> Mp3StereoModes = {1, 2, 4};
// Mono comes right after the last index of Mp3StereoModes and has no stereo mode of its own, so it
// is handled apart.
constexpr Integer Mp3ModeMono = 3;
constexpr Integer VbrModeQuality = 0;
constexpr Integer VbrModeAverage = 4;
constexpr Integer Mp3QualityTop = 9;

// The editor's file format and a file writer offer the same calls under the same names; one
// body per format serves both.

template<class TTarget>
void SetupWave(const TGlobalVars &Vars, TTarget &Target)
{
    // Any type other than 0 selects the detailed settings.
    if (Vars.OutputWAVType != 0) {
        Target.SetWaveFormat(WavRateFromIndex(Vars.OutputWAVSampleType),
                             ChannelsFromMode(Vars.OutputWAVMode),
                             BitsFromIndex(Vars.OutputWAVBitesPerSample));
        return;
    }
    // The stored preset is an unsigned Byte, so an upper bound is enough. WAV gets a format in
    // every case: a preset of 3 or more gives 44100 Hz, 2 channels, 16 bits.
    const TWavPreset preset = Vars.OutputWAVPersets < WavPresets.size()
                                  ? WavPresets[Vars.OutputWAVPersets]
                                  : WavPresetFallback;
    Target.SetWaveFormat(preset.Rate, preset.Channels, preset.Bits);
}

template<class TTarget, class TEncoder>
void SetupMp3(const TGlobalVars &Vars, TTarget &Target, TEncoder &Encoder)
{
    if (Vars.OutputMP3Type == 0) {
        const Integer preset = Vars.OutputMP3Presets;
        if (preset < Mp3PresetCount) {
            // Stored presets 0 to 10 are passed as 1 to 11. From 11 on, neither the encoder nor
            // the target is called.
            Encoder.SetPreset(static_cast<Smallint>(preset + 1));
            Target.SetMP3Encoder(Encoder);
        }
        return;
    }
    // A constant bit rate bypasses the encoder object, so the Xing header and checksum choices
    // have no part in it. Bit rate index 8 with mode 1 gives 128 kbit/s and 2 channels.
    if (Vars.OutputMP3CBR) {
        Target.SetMP3Format(
            EncodeRate, Mp3CbrKbps(Vars.OutputMP3CBRBitRate), Mp3Channels(Vars.OutputMP3Mode));
        return;
    }
    const Integer mode = Vars.OutputMP3Mode;
    // Modes 0 to 2 need two channels and a stereo mode, mode 3 just one channel. A mode above 3
    // leaves both encoder settings as they were.
    if (mode < static_cast<Integer>(Mp3StereoModes.size())) {
        Encoder.SetChannels(2);
        Encoder.SetStereoMode(Mp3StereoModes[static_cast<std::size_t>(mode)]);
    } else if (mode == Mp3ModeMono) {
        Encoder.SetChannels(1);
    }
    Encoder.SetMaxBitrate(Mp3VbrMaxKbps(Vars.OutputMP3VBRBitRateMax));
    Encoder.SetMinBitrate(Mp3VbrMinKbps(Vars.OutputMP3VBRBitRateMin));
    if (Vars.OutputMP3QualityLevel) {
        Encoder.SetVBRMode(VbrModeQuality);
        // The level is turned round on a scale that ends at 9: a stored 9 is sent as 0, a stored 2
        // as 7.
        Encoder.SetVBRQuality(
            static_cast<Smallint>(Mp3QualityTop - Vars.OutputMP3QualityLevelValue));
    } else {
        Encoder.SetVBRMode(VbrModeAverage);
        Encoder.SetABRBitrate(Mp3AbrKbps(Vars.OutputMP3ABRBitRate));
    }
    Encoder.SetWriteXingHeader(ToWordBool(Vars.OutputMP3WriteXING));
    Encoder.SetChecksum(ToWordBool(Vars.OutputMP3Checksum));
    // Handed over last, so the encoder is fully configured when the target receives it.
    Target.SetMP3Encoder(Encoder);
}

template<class TTarget>
void SetupOgg(const TGlobalVars &Vars, TTarget &Target)
{
    if (Vars.OutputOGGType == 0) {
        if (Vars.OutputOGGPresets < OggPresets.size()) {
            const TOggPreset preset = OggPresets[Vars.OutputOGGPresets];
            Target.SetOGGFormat(EncodeRate, preset.Channels, preset.Kbps, 0, 0, OggBitrateMode);
        }
        return;
    }
    // OGG accepts exactly 1 as the detailed settings; another nonzero type makes no call, unlike
    // WAV and MP3.
    if (Vars.OutputOGGType != 1) {
        return;
    }
    const Integer channels = ChannelsFromMode(Vars.OutputOGGMode);
    if (Vars.OutputOGGABR) {
        Target.SetOGGFormat(
            EncodeRate, channels, OggAbrKbps(Vars.OutputOGGABRBitRate), 0, 0, OggBitrateMode);
    } else {
        // In quality mode the bit rate is 0 and the last argument carries ten times the stored
        // value, so 5 is sent as 50.
        Target.SetOGGFormat(
            EncodeRate, channels, 0, 0, 0, static_cast<Smallint>(Vars.OutputOGGQualityValue * 10));
    }
}

template<class TTarget>
void SetupWma(const TGlobalVars &Vars, TTarget &Target)
{
    // Stored preset 0 selects profile 36 and preset 6, the last, profile 8.
    if (Vars.OutputWMAPresets < WmaProfiles.size()) {
        Target.SetWMAProfile(WmaProfiles[Vars.OutputWMAPresets]);
    }
}

// Compiled once for the editor's pair of objects and once for the file writer's, so a call added
// to a routine must exist in both interfaces.
template<class TTarget, class TEncoder>
void SetupAny(const TGlobalVars &Vars, TSaveFormat Format, TTarget &Target, TEncoder &Encoder)
{
    switch (Format) {
    case TSaveFormat::Wav:
        SetupWave(Vars, Target);
        break;
    case TSaveFormat::Mp3:
        SetupMp3(Vars, Target, Encoder);
        break;
    case TSaveFormat::Ogg:
        SetupOgg(Vars, Target);
        break;
    case TSaveFormat::Wma:
        SetupWma(Vars, Target);
        break;
    }
}

struct TFormatInfo
{
    TSaveFormat Format;
    Integer SaveCode;
    const char16_t *Extension;
};
// Info indexes this table by the enum value, so the rows must keep the order of TSaveFormat.
constexpr std::array<TFormatInfo, OutputFormatCount> Formats = {{
    {TSaveFormat::Wav, 1, u".wav"},
    {TSaveFormat::Mp3, 2, u".mp3"},
    {TSaveFormat::Ogg, 6, u".ogg"},
    {TSaveFormat::Wma, 11, u".wma"},
}};

const TFormatInfo &Info(TSaveFormat Format)
{
    return Formats[static_cast<std::size_t>(Format)];
}

} // namespace

Integer OutputFormatSaveCode(TSaveFormat Format)
{
    return Info(Format).SaveCode;
}

QString OutputFormatExtension(TSaveFormat Format)
{
    return QString::fromUtf16(Info(Format).Extension);
}

// Format is written only on a match. ".MP3" finds Mp3, but "mp3" without its dot finds nothing.
bool OutputFormatFromExtension(const QString &Ext, TSaveFormat &Format)
{
    for (const TFormatInfo &info : Formats) {
        if (Ext.compare(QString::fromUtf16(info.Extension), Qt::CaseInsensitive) == 0) {
            Format = info.Format;
            return true;
        }
    }
    return false;
}

bool OutputFormatFromIndex(Integer Index, TSaveFormat &Format)
{
    // Checked before the cast, because the table lookup in Info does no check of its own. On
    // failure Format is left alone.
    if (Index < 0 || Index >= OutputFormatCount) {
        return false;
    }
    Format = static_cast<TSaveFormat>(Index);
    return true;
}

Integer WavRateFromIndex(Integer Index)
{
    return FromTable(WavRates, Index, DefaultRate);
}

Integer BitsFromIndex(Integer Index)
{
    return FromTable(WavBits, Index, DefaultBits);
}

Integer ChannelsFromMode(Integer Mode)
{
    return Mode == 1 ? 1 : 2;
}

// Not interchangeable with ChannelsFromMode: mode 1 is one channel there, but Joint Stereo with
// two channels here.
Integer Mp3Channels(Integer Mode)
{
    return Mode == Mp3ModeMono ? 1 : 2;
}

Integer Mp3CbrKbps(Integer Index)
{
    return FromTable(Mp3Rates, Index, DefaultKbps);
}

Integer Mp3AbrKbps(Integer Index)
{
    return Mp3CbrKbps(Index);
}

// Index 12 gives 256; index 13 gives the fallback 192, not the table's 320.
Integer Mp3VbrMinKbps(Integer Index)
{
    // The full table without its last entry.
    if (Index < 0 || Index >= static_cast<Integer>(Mp3Rates.size()) - 1) {
        return DefaultKbps;
    }
    return Mp3Rates[static_cast<std::size_t>(Index)];
}

// The same stored index means one step more than in Mp3VbrMinKbps: 0 gives 40 and 12 gives 320,
// while 13 falls back to 192.
Integer Mp3VbrMaxKbps(Integer Index)
{
    // The full table without its first entry.
    if (Index < 0 || Index >= static_cast<Integer>(Mp3Rates.size()) - 1) {
        return DefaultKbps;
    }
    return Mp3Rates[static_cast<std::size_t>(Index) + 1];
}

Integer OggAbrKbps(Integer Index)
{
    return FromTable(OggRates, Index, DefaultKbps);
}

void SetupWmaOutputFormat(const TGlobalVars &Vars, IAudioEditor2FileFormat &Format)
{
    SetupWma(Vars, Format);
}

void SetupWmaOutputFormat(const TGlobalVars &Vars, IAudioFile2 &Writer)
{
    SetupWma(Vars, Writer);
}

void SetupOutputFormat(const TGlobalVars &Vars,
                       TSaveFormat Format,
                       IAudioEditor2FileFormat &Target,
                       IAudioEditor2LameEnc &Encoder)
{
    SetupAny(Vars, Format, Target, Encoder);
}

void SetupOutputFormat(const TGlobalVars &Vars,
                       TSaveFormat Format,
                       IAudioFile2 &Writer,
                       IAudioFile2LameEnc &Encoder)
{
    SetupAny(Vars, Format, Writer, Encoder);
}
