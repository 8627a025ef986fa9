/*
 * Turns callers' arguments into what the engine takes: rounded sample positions, effect requests,
 * marker flags and output formats. Each edit of the audio asks the engine for permission first and
 * only then goes on to the work. The marker calls share one current index, cut back to the marker
 * count before a marker is looked up. The engine's own getters come last: they hand out references
 * into FParts, so the engine keeps ownership and callers must not hold them longer than it does.
 */
#include "audio_engine/editor/editor_parts.h"

#include "platform/win/arithmetic.h"
#include "vendor_audio/audio_error.h"

#include <cmath>

void TEditorPosition::MillisecondsToSamples(Integer ms, Integer &samples)
{
    // Adding half of 1000 before the truncating division rounds to the nearest sample, and the
    // sign of the 500 follows ms so that negative times mirror positive ones: at 44100 Hz, 1 ms
    // gives 44600 / 1000 = 44 and -1 ms gives -44. The product needs Int64, since 60000 ms at that
    // rate is already 2,646,000,000.
    const Int64 rounded = (Int64(ms) * FEngine.SampleRate() + (ms >= 0 ? 500 : -500)) / 1000;
    samples = Integer(std::clamp<Int64>(rounded, INT32_MIN, INT32_MAX));
}

void TEditorPosition::SamplesToMilliseconds(Integer samples, Integer &ms)
{
    // To the nearest millisecond, as milliseconds go to the nearest sample: at any rate above
    // 1000 Hz a typed time then shows back as typed, and a length in samples as the difference
    // of the two times.
    ms = FramesToMs(samples, FEngine.SampleRate());
}

void TEditorTransform::InsertSilence(Integer ms)
{
    FEngine.CheckEditable();
    FEngine.InsertSilenceAtCursor(ms);
}

void TEditorTransform::SilenceSelection()
{
    FEngine.CheckEditable();
    FEngine.SilenceSelection();
}

void TEditorTransform::Reverse()
{
    FEngine.CheckEditable();
    FEngine.ReverseSelection();
}

void TEditorTransform::Invert()
{
    FEngine.CheckEditable();
    FEngine.InvertSelection();
}

void TEditorTransform::Run(const TEffectRequest &request)
{
    FEngine.CheckEditable();
    // The effect is made only after the check above, so a check that throws leaves nothing made or
    // run.
    FEngine.RunEffect(FEngine.Effects().Make(request));
}

void TEditorMarkers::Add(Integer start,
                         Integer length,
                         const QString &name,
                         const QString &kind,
                         Integer,
                         Integer,
                         Integer,
                         Integer,
                         Integer)
{
    if (!FEngine.IsOpen()) {
        throw EAudioStateError(audio_result::NoDocument,
                               QStringLiteral("No audio document is open."));
    }
    // Only "Region", in any letter case, sets the flag; other kinds pass false. The returned
    // number becomes the current marker, so it has to be 1-based like FCurrent. The unnamed
    // arguments are ignored.
    FCurrent = FEngine.AddMarker(
        start, length, name, kind.compare(QStringLiteral("Region"), Qt::CaseInsensitive) == 0);
}

void TEditorMarkers::SetCurrentIndex(Integer index)
{
    if (index < 1 || index > GetCount()) {
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("Marker index %1 is out of range.").arg(index));
    }
    FCurrent = index;
}

Integer TEditorMarkers::GetCurrentIndex()
{
    // Markers can go without this class being told, so the index is cut back here and stays cut: 5
    // with 3 markers left becomes 3, and with none left 0.
    FCurrent = std::min(FCurrent, GetCount());
    return FCurrent;
}

const TMarker &TEditorMarkers::Current()
{
    const Integer i = GetCurrentIndex();
    if (i < 1) {
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("There is no current marker."));
    }
    return FEngine.Markers()[std::size_t(i - 1)];
}

void TEditorMarkers::DeleteCurrent()
{
    // Called for its effects, not its result: it throws when there is no marker and brings
    // FCurrent into range, without which the subtraction below could give a position outside the
    // list.
    Current();
    FEngine.DeleteMarker(std::size_t(FCurrent - 1));
    FCurrent = std::min(FCurrent, GetCount());
}

void TEditorFileFormat::SetWaveFormat(Integer sampleRate, Integer channels, Integer bits)
{
    FEngine.SetOutputFormat(TOutputKind::Wave, WaveFormat(sampleRate, channels, bits));
}

void TEditorFileFormat::SetMP3Format(Integer sampleRate, Integer kbps, Integer channels)
{
    FEngine.SetOutputFormat(TOutputKind::Mp3, Mp3CbrFormat(sampleRate, kbps, channels));
}

void TEditorFileFormat::SetMP3Encoder(IAudioEditor2LameEnc &encoder)
{
    FEngine.SetOutputFormat(TOutputKind::Mp3, Mp3EncoderFormat(encoder.Settings()));
}

void TEditorFileFormat::SetOGGFormat(Integer sampleRate,
                                     Integer channels,
                                     Integer kbps,
                                     Integer minKbps,
                                     Integer maxKbps,
                                     Smallint quality)
{
    FEngine.SetOutputFormat(TOutputKind::Ogg,
                            OggFormat(sampleRate, channels, kbps, minKbps, maxKbps, quality));
}

void TEditorFileFormat::SetWMAProfile(Integer profile)
{
    FEngine.SetOutputFormat(TOutputKind::Wma, WmaProfileFormat(profile));
}

QString TEditorFileInfo::GetGenreName(Integer index)
{
    // The -1 that SetGenre stores for an unknown genre is refused here, so test GetGenre before
    // asking for its name.
    if (index < 0 || index >= GenreCount) {
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("Genre index %1 is out of range.").arg(index));
    }
    return GenreName(index);
}

IAudioEditor2Position &TAudioEditorEngine::GetPosition()
{
    return FParts->Position;
}
IAudioEditor2Transform &TAudioEditorEngine::GetTransform()
{
    return FParts->Transform;
}
IAudioEditor2Markers &TAudioEditorEngine::GetMarkers()
{
    return FParts->Markers;
}
IAudioEditor2FileFormat &TAudioEditorEngine::GetFileFormat()
{
    return FParts->FileFormat;
}
IAudioEditor2FileInfo &TAudioEditorEngine::GetFileInfo()
{
    return FParts->FileInfo;
}
IAudioEditor2Channel &TAudioEditorEngine::GetChannel()
{
    return FParts->Channel;
}
IAudioEditor2Scale &TAudioEditorEngine::GetScaleX()
{
    return FParts->ScaleX;
}
IAudioEditor2Scale &TAudioEditorEngine::GetScaleY()
{
    return FParts->ScaleY;
}
IAudioEditor2Colors &TAudioEditorEngine::GetColors()
{
    return FParts->Colors;
}
