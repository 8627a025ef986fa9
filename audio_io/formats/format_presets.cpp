/*
 * Supplies the texts of the format dialogs from fixed tables and from the stored settings.
 * FormatPresets picks a format's table and FindFormatPreset reads one entry of it after a range
 * check. The three summary functions turn stored indexes into words through small helpers, which
 * put a fallback text in place of an index outside its table. Nothing here changes a setting.
 */
#include "audio_io/formats/format_presets.h"

#include "audio_io/documents/sample_rate_lists.h"

#include <array>

namespace {

// The position in a preset table is the preset's index, so inserting or moving an entry changes
// what an index means and which entry the initial values in FormatPresets point at.
constexpr std::array<TFormatPreset, 3> WavPresets = {{
    {u"FM Quality", u"22,050 Hz, 16 bits, Stereo"},
    {u"CD Quality", u"44,100 Hz, 16 bits, Stereo"},
    {u"Hi-Fi Quality", u"96,000 Hz, 16 bits, Stereo"},
}};

constexpr std::array<TFormatPreset, 11> Mp3Presets = {{
    {u"Phone Quality", u"[MPEG 2.5, Layer 3, 16kbps, Mono]"},
    {u"Shortwave Quality", u"[MPEG 2.5, Layer 3, 24kbps, Mono]"},
    {u"AM Quality", u"[MPEG 2, Layer 3, 32kbps, Mono]"},
    {u"FM Quality", u"[MPEG 2, Layer 3, 96kbps, Joint Stereo]"},
    {u"Voice Quality", u"[MPEG 1, Layer 3, 64kbps, Mono]"},
    {u"Radio Quality", u"[MPEG 1, Layer 3, 112kbps, Joint Stereo]"},
    {u"Tape Quality", u"[MPEG 1, Layer 3, 128kbps, Joint Stereo]"},
    {u"Hi-Fi Quality", u"[MPEG 1, Layer 3, 160kbps, Joint Stereo]"},
    {u"CD Quality", u"[MPEG 1, Layer 3, 192kbps, Stereo]"},
    {u"Studio Quality", u"[MPEG 1, Layer 3, 256kbps, Stereo]"},
    {u"Super Quality!", u"[MPEG 1, Layer 3, 320kbps, Stereo]"},
}};

constexpr std::array<TFormatPreset, 7> OggPresets = {{
    {u"Voice Quality", u"64 kbps, Mono"},
    {u"FM Quality", u"96 kbps, Stereo"},
    {u"Tape Quality", u"128 kbps, Stereo"},
    {u"Hi-Fi Quality", u"160 kbps, Stereo"},
    {u"CD Quality", u"192 kbps, Stereo"},
    {u"Studio Quality", u"256 kbps, Stereo"},
    {u"Best Quality", u"320 kbps, Stereo"},
}};

constexpr std::array<TFormatPreset, 7> WmaPresets = {{
    // The encoder writes no less than 24 kbit/s: the label says what profile 36 writes.
    {u"Phone Quality", u"[WMA, 24 kbps, 8,000 Hz, Mono]"},
    {u"FM Quality", u"[WMA, 32 kbps, 22,050 Hz, Stereo]"},
    {u"High Quality Mono", u"[WMA, 48 kbps, 44,100 Hz, Mono]"},
    {u"Radio Quality", u"[WMA, 64 kbps, 44,100 Hz, Stereo]"},
    {u"Tape Quality", u"[WMA, 96 kbps, 44,100 Hz, Stereo]"},
    {u"CD Quality", u"[WMA, 128 kbps, 44,100 Hz, Stereo]"},
    {u"Studio Quality", u"[WMA, 192 kbps, 44,100 Hz, Stereo]"},
}};

// The result points into the array it is given. That holds for the preset tables because they live
// as long as the program; a local array would leave the pointer dangling.
template<std::size_t N>
TFormatPresetTable Table(const std::array<TFormatPreset, N> &Presets, Integer Initial)
{
    return {Presets.data(), static_cast<Integer>(N), Initial};
}

// The array's own size sets the range, so adding a text widens it without another change.
template<std::size_t N>
QString TextAt(const std::array<const char16_t *, N> &Texts, Integer Index, const QString &Unknown)
{
    if (Index < 0 || Index >= static_cast<Integer>(N)) {
        return Unknown;
    }
    return QString::fromUtf16(Texts[static_cast<std::size_t>(Index)]);
}

// These texts are in the order of the stored indexes: OutputWAVBitesPerSample is a position here,
// not a number of bits, so 1 reads "16 bits".
constexpr std::array<const char16_t *, 4> WavBitTexts
    = {u"8 bits", u"16 bits", u"24 bits", u"32 bits"};
constexpr std::array<const char16_t *, 2> WavModeTexts = {u"Stereo", u"Mono"};
constexpr std::array<const char16_t *, 4> Mp3ModeTexts
    = {u"Stereo", u"Joint Stereo", u"Dual Channels", u"Mono"};

/// "44,100 Hz" for a WAV rate index; "Unknow Hz" outside the table.
QString WavRateText(Integer Index)
{
    if (Index < 0 || Index >= WavRateCount) {
        return QStringLiteral("Unknow Hz");
    }
    // GroupedRate keeps the comma whatever the desktop's language, in line with the fixed preset
    // descriptions above.
    return GroupedRate(WavRateFromIndex(Index)) + QStringLiteral(" Hz");
}

/// "192" for an OGG rate index; "Unknow" outside the table.
QString OggRateText(Integer Index)
{
    if (Index < 0 || Index >= OggRateCount) {
        return QStringLiteral("Unknow");
    }
    return QString::number(OggAbrKbps(Index));
}

// The MP3 rates with "kbps" glued on; an index outside the table gives "kbps" alone.
constexpr Integer Mp3RateCount = 14;
// Kbps arrives already looked up by the caller; the range check here only decides whether the
// number is shown. TableSize differs by setting: 14 for the constant and average rates, 13 for the
// minimum and maximum, whose lists each leave out one end of the table.
QString Mp3RateText(Integer Index, Integer TableSize, Integer Kbps)
{
    if (Index < 0 || Index >= TableSize) {
        return QStringLiteral("kbps");
    }
    return QString::number(Kbps) + QStringLiteral("kbps");
}

} // namespace

// The initial values are positions in the tables above. Each of the four lands on that format's
// "CD Quality", for example 8 in the MP3 table, 192kbps. Move them along when entries are added
// before it.
TFormatPresetTable FormatPresets(TSaveFormat Format)
{
    switch (Format) {
    case TSaveFormat::Wav:
        return Table(WavPresets, 1);
    case TSaveFormat::Mp3:
        return Table(Mp3Presets, 8);
    case TSaveFormat::Ogg:
        return Table(OggPresets, 4);
    case TSaveFormat::Wma:
        break;
    }
    // WMA leaves the switch to get here, so the function returns a table on every path.
    return Table(WmaPresets, 5);
}

bool FindFormatPreset(TSaveFormat Format, Integer Index, TFormatPreset &Preset)
{
    const TFormatPresetTable table = FormatPresets(Format);
    // Count is one past the last index: with the three WAV presets 2 is found and 3 is refused,
    // leaving Preset as the caller had it.
    if (Index < 0 || Index >= table.Count) {
        return false;
    }
    Preset = table.Presets[Index];
    return true;
}

// Each part falls back on its own, so one bad index still leaves the other two readable. Bits
// index 1 and mode index 0 give "16 bits, Stereo".
QString WavSettingsSummary(const TGlobalVars &Vars)
{
    return QStringLiteral("WAV, %1, %2, %3")
        .arg(WavRateText(Vars.OutputWAVSampleType),
             TextAt(WavBitTexts, Vars.OutputWAVBitesPerSample, QStringLiteral("Unknow bits")),
             TextAt(WavModeTexts, Vars.OutputWAVMode, QStringLiteral("Unknow")));
}

// The constant and variable settings are both kept in Vars, and OutputMP3CBR decides which of them
// the text reports. The mode closes the rate part in either case, and the checksum note follows
// it.
QString Mp3SettingsSummary(const TGlobalVars &Vars)
{
    const QString mode = TextAt(Mp3ModeTexts, Vars.OutputMP3Mode, QString());
    QString text;
    if (Vars.OutputMP3CBR) {
        text = Mp3RateText(
                   Vars.OutputMP3CBRBitRate, Mp3RateCount, Mp3CbrKbps(Vars.OutputMP3CBRBitRate))
               + QStringLiteral(", ") + mode;
    } else {
        // A variable rate is steered by either a quality level or an average rate, so just one of
        // them is named: a level of 2 reads "Quality 2".
        const QString middle
            = Vars.OutputMP3QualityLevel
                  ? QStringLiteral("Quality %1").arg(Vars.OutputMP3QualityLevelValue)
                  : QStringLiteral("Average %1")
                        .arg(Mp3RateText(Vars.OutputMP3ABRBitRate,
                                         Mp3RateCount,
                                         Mp3AbrKbps(Vars.OutputMP3ABRBitRate)));
        text = QStringLiteral("Variable %1 - %2, %3, %4")
                   .arg(Mp3RateText(Vars.OutputMP3VBRBitRateMin,
                                    Mp3RateCount - 1,
                                    Mp3VbrMinKbps(Vars.OutputMP3VBRBitRateMin)),
                        Mp3RateText(Vars.OutputMP3VBRBitRateMax,
                                    Mp3RateCount - 1,
                                    Mp3VbrMaxKbps(Vars.OutputMP3VBRBitRateMax)),
                        middle,
                        mode);
        // The XING flag is looked at only in this branch; with a constant bit rate it has no
        // effect on the text even when it is set.
        if (Vars.OutputMP3WriteXING) {
            text += QStringLiteral(", XING compatible variable bit rate header");
        }
    }
    if (Vars.OutputMP3Checksum) {
        text += QStringLiteral(", Checksum on");
    }
    return QStringLiteral("MPEG 1, Layer 3, ") + text;
}

QString OggSettingsSummary(const TGlobalVars &Vars)
{
    // Any mode other than 0 reads as Mono, so unlike the other summaries there is no unknown text
    // for the channels.
    const QString channels
        = Vars.OutputOGGMode != 0 ? QStringLiteral("Mono") : QStringLiteral("Stereo");
    if (Vars.OutputOGGABR) {
        return QStringLiteral("Average Bit Rate: %1 kbps, %2")
            .arg(OggRateText(Vars.OutputOGGABRBitRate), channels);
    }
    // The percent sign after %1 is followed by a comma, not a digit, so it stays as plain text: a
    // value of 60 gives "60%". The number is put in by its own arg call because the form with
    // several arguments takes strings.
    return QStringLiteral("Variable bit rate %1%, %2")
        .arg(Vars.OutputOGGQualityValue)
        .arg(channels);
}
