/*
 * Sets up the writer for one batch file and picks the extension of its output. The stored format
 * is applied through the caller's Setup callback, while a source's own format is rebuilt from the
 * file or from what the reader reports, so the reader must already have the source open. A layout
 * asked for by the commands is either merged into those values or applied afterwards by
 * ApplyLayout, which fills its gaps from the writer and so needs a writer that already has a
 * format. MP3 and OGG settings are tested first and replaced by a fixed set if refused.
 */
#include "audio_io/batch/batch_output_format.h"

#include "program/shared/file_names.h"
#include "vendor_audio/audio_error.h"

#include <array>

namespace {

constexpr Integer StoredMp3Index = 1;
constexpr Integer FallbackRate = 44100;
// Also the bit rate whenever ApplyLayout sets MP3 or OGG, because a layout carries none.
constexpr Integer FallbackKbps = 128;
constexpr Integer FallbackChannels = 2;
constexpr Integer LayoutWaveBits = 16;

// The position is the format index, and the code below also uses Ext(0) to Ext(3) directly, so the
// order must not change.
const std::array<const char *, 4> FormatExtensions = {".wav", ".mp3", ".ogg", ".wma"};

QString Ext(std::size_t Index)
{
    return QString::fromLatin1(FormatExtensions[Index]);
}

// Zero and negative values count as not given: Pick(0, 44100) is 44100.
Integer Pick(Integer Wanted, Integer Otherwise)
{
    return Wanted > 0 ? Wanted : Otherwise;
}

void SetMp3(IAudioFile2 &Writer, Integer Rate, Integer Kbps, Integer Channels)
{
    // A refused combination is replaced as a whole, so one unsuitable value also changes the other
    // two.
    if (Writer.CanWriteMP3(Rate, Kbps, Channels) != 0) {
        Writer.SetMP3Format(Rate, Kbps, Channels);
    } else {
        Writer.SetMP3Format(FallbackRate, FallbackKbps, FallbackChannels);
    }
}

void SetOgg(IAudioFile2 &Writer, Integer Rate, Integer Kbps, Integer Channels)
{
    // The OGG calls take channels before bit rate, the reverse of the MP3 calls.
    if (Writer.CanWriteOGG(Rate, Channels, Kbps, 0, 0) != 0) {
        Writer.SetOGGFormat(Rate, Channels, Kbps, 0, 0, -1);
    } else {
        Writer.SetOGGFormat(FallbackRate, FallbackChannels, FallbackKbps, 0, 0, -1);
    }
}

/// Declares the layout on a writer already set up for the format of `Extension`.
void ApplyLayout(IAudioFile2 &Writer, const QString &Extension, const TBatchOutputLayout &Layout)
{
    // For a layout of 48000 Hz with 0 channels on a writer set to 44100 Hz mono, this gives 48000
    // Hz and one channel.
    const Integer rate = Pick(Layout.SampleRate, Writer.GetSampleRate());
    const Integer channels = Pick(Layout.Channels, Writer.GetChannels());
    if (Extension == Ext(0)) {
        Writer.SetWaveFormat(rate, channels, LayoutWaveBits);
    } else if (Extension == Ext(1)) {
        SetMp3(Writer, rate, FallbackKbps, channels);
    } else if (Extension == Ext(2)) {
        SetOgg(Writer, rate, FallbackKbps, channels);
    } else if (Layout.SampleRate > 0) {
        // WMA profiles fix the rate; writing another one silently would not be a conversion.
        throw EAudioArgumentError(audio_result::InvalidArg,
                                  QStringLiteral("WMA files cannot be written at %1 Hz: choose "
                                                 "another output format for this conversion.")
                                      .arg(Layout.SampleRate));
    }
}

} // namespace

Integer WmaProfileForBitrate(Integer BitsPerSecond)
{
    struct TStep
    {
        Integer UpTo;
        Integer Profile;
    };
    static constexpr std::array<TStep, 6> steps
        = {{{10000, 36}, {34000, 23}, {50000, 16}, {66000, 13}, {98000, 11}, {130000, 10}}};
    // Takes the first step whose inclusive limit is high enough, so the table must stay ascending.
    // 64000 passes over 50000 and stops at 66000, giving profile 13; 192000 exceeds every limit
    // and gets 8.
    for (const TStep &step : steps) {
        if (BitsPerSecond <= step.UpTo) {
            return step.Profile;
        }
    }
    return 8;
}

QString ChooseOutputFormat(const QString &Source,
                           IAudioFile2 &Reader,
                           IAudioFile2 &Writer,
                           IAudioFile2LameEnc &Encoder,
                           const TBatchFormatSetup &Setup,
                           const TBatchFormatChoice &Choice)
{
    const TBatchOutputLayout &layout = Choice.Layout;
    if (!Choice.UseSourceFormat) {
        if (Choice.FormatIndex < 0 || Choice.FormatIndex >= Integer(FormatExtensions.size())) {
            return Ext(1);
        }
        Setup(Choice.FormatIndex, Writer, Encoder);
        const QString extension = Ext(static_cast<std::size_t>(Choice.FormatIndex));
        // Only a requested rate overrides the stored format. A layout with just a channel count,
        // as for a one-channel source with commands, leaves it as Setup made it.
        if (layout.SampleRate > 0) {
            ApplyLayout(Writer, extension, layout);
        }
        return extension;
    }

    const QString sourceExt = ExtractExtension(Source);
    if (sourceExt == Ext(0)) {
        Writer.SetFormatFromFile(Source);
        // Here a channel count alone is enough: a mono 22050 Hz source with commands is declared
        // as 22050 Hz, two channels, 16 bits.
        if (layout.IsSet()) {
            ApplyLayout(Writer, sourceExt, layout);
        }
        return sourceExt;
    }
    if (sourceExt == Ext(1) || sourceExt == Ext(2)) {
        const Integer rate = Pick(layout.SampleRate, Reader.GetFileSampleRate());
        // Turns bit/s into the whole kbit/s the encoder calls expect: 192000 becomes 192.
        const Integer kbps = Reader.GetFileBitrate() / 1000;
        const Integer channels = Pick(layout.Channels, Reader.GetFileChannels());
        if (sourceExt == Ext(1)) {
            SetMp3(Writer, rate, kbps, channels);
        } else {
            SetOgg(Writer, rate, kbps, channels);
        }
        return sourceExt;
    }
    if (sourceExt == Ext(3)) {
        Writer.SetWMAProfile(WmaProfileForBitrate(Reader.GetFileBitrate()));
        if (layout.SampleRate > 0) {
            // For WMA this ends in EAudioArgumentError, which ConvertFile catches, so only this
            // file fails.
            ApplyLayout(Writer, sourceExt, layout);
        }
        return sourceExt;
    }
    // Other extensions use the stored MP3 settings, whatever Choice.FormatIndex says.
    Setup(StoredMp3Index, Writer, Encoder);
    if (layout.SampleRate > 0) {
        ApplyLayout(Writer, Ext(1), layout);
    }
    return Ext(1);
}
