#include "audio_io/batch/batch_output_format.h"

#include "program/shared/file_names.h"
#include "vendor_audio/audio_error.h"

#include <array>

namespace {

constexpr Integer StoredMp3Index = 1;
constexpr Integer FallbackRate = 44100;
constexpr Integer FallbackKbps = 128;
constexpr Integer FallbackChannels = 2;
constexpr Integer LayoutWaveBits = 16;

const std::array<const char *, 4> FormatExtensions = {".wav", ".mp3", ".ogg", ".wma"};

QString Ext(std::size_t index)
{
    return QString::fromLatin1(FormatExtensions[index]);
}

Integer Pick(Integer wanted, Integer otherwise)
{
    return wanted > 0 ? wanted : otherwise;
}

void SetMp3(IAudioFile2 &writer, Integer rate, Integer kbps, Integer channels)
{
    if (writer.CanWriteMP3(rate, kbps, channels) != 0) {
        writer.SetMP3Format(rate, kbps, channels);
    } else {
        writer.SetMP3Format(FallbackRate, FallbackKbps, FallbackChannels);
    }
}

void SetOgg(IAudioFile2 &writer, Integer rate, Integer kbps, Integer channels)
{
    if (writer.CanWriteOGG(rate, channels, kbps, 0, 0) != 0) {
        writer.SetOGGFormat(rate, channels, kbps, 0, 0, -1);
    } else {
        writer.SetOGGFormat(FallbackRate, FallbackChannels, FallbackKbps, 0, 0, -1);
    }
}

/// Declares the layout on a writer already set up for the format of `extension`.
void ApplyLayout(IAudioFile2 &writer, const QString &extension, const TBatchOutputLayout &layout)
{
    const Integer rate = Pick(layout.SampleRate, writer.GetSampleRate());
    const Integer channels = Pick(layout.Channels, writer.GetChannels());
    if (extension == Ext(0)) {
        writer.SetWaveFormat(rate, channels, LayoutWaveBits);
    } else if (extension == Ext(1)) {
        SetMp3(writer, rate, FallbackKbps, channels);
    } else if (extension == Ext(2)) {
        SetOgg(writer, rate, FallbackKbps, channels);
    } else if (layout.SampleRate > 0) {
        // WMA profiles fix the rate; writing another one silently would not be a conversion.
        throw EAudioArgumentError(audio_result::InvalidArg,
                                  QStringLiteral("WMA files cannot be written at %1 Hz: choose "
                                                 "another output format for this conversion.")
                                      .arg(layout.SampleRate));
    }
}

} // namespace

Integer WmaProfileForBitrate(Integer bitsPerSecond)
{
    struct TStep
    {
        Integer UpTo;
        Integer Profile;
    };
    static constexpr std::array<TStep, 6> steps
        = {{{10000, 36}, {34000, 23}, {50000, 16}, {66000, 13}, {98000, 11}, {130000, 10}}};
    for (const TStep &step : steps) {
        if (bitsPerSecond <= step.UpTo) {
            return step.Profile;
        }
    }
    return 8;
}

QString ChooseOutputFormat(const QString &source,
                           IAudioFile2 &reader,
                           IAudioFile2 &writer,
                           IAudioFile2LameEnc &encoder,
                           const TBatchFormatSetup &setup,
                           const TBatchFormatChoice &choice)
{
    const TBatchOutputLayout &layout = choice.Layout;
    if (!choice.UseSourceFormat) {
        if (choice.FormatIndex < 0 || choice.FormatIndex >= Integer(FormatExtensions.size())) {
            return Ext(1);
        }
        setup(choice.FormatIndex, writer, encoder);
        const QString extension = Ext(static_cast<std::size_t>(choice.FormatIndex));
        if (layout.SampleRate > 0) {
            ApplyLayout(writer, extension, layout);
        }
        return extension;
    }

    const QString sourceExt = ExtractExtension(source);
    if (sourceExt == Ext(0)) {
        writer.SetFormatFromFile(source);
        if (layout.IsSet()) {
            ApplyLayout(writer, sourceExt, layout);
        }
        return sourceExt;
    }
    if (sourceExt == Ext(1) || sourceExt == Ext(2)) {
        const Integer rate = Pick(layout.SampleRate, reader.GetFileSampleRate());
        const Integer kbps = reader.GetFileBitrate() / 1000;
        const Integer channels = Pick(layout.Channels, reader.GetFileChannels());
        if (sourceExt == Ext(1)) {
            SetMp3(writer, rate, kbps, channels);
        } else {
            SetOgg(writer, rate, kbps, channels);
        }
        return sourceExt;
    }
    if (sourceExt == Ext(3)) {
        writer.SetWMAProfile(WmaProfileForBitrate(reader.GetFileBitrate()));
        if (layout.SampleRate > 0) {
            ApplyLayout(writer, sourceExt, layout);
        }
        return sourceExt;
    }
    setup(StoredMp3Index, writer, encoder);
    if (layout.SampleRate > 0) {
        ApplyLayout(writer, Ext(1), layout);
    }
    return Ext(1);
}
