#include "audio_engine/editor/editor_parts.h"

#include "vendor_audio/audio_error.h"

#include <cmath>

void TEditorPosition::MillisecondsToSamples(Integer ms, Integer &samples)
{
    const Int64 v = (Int64(ms) * E.SampleRate() + (ms >= 0 ? 500 : -500)) / 1000;
    samples = Integer(std::clamp<Int64>(v, INT32_MIN, INT32_MAX));
}

void TEditorPosition::SamplesToMilliseconds(Integer samples, Integer &ms)
{
    const Int64 rate = std::max(E.SampleRate(), 1);
    const Int64 num = Int64(samples) * 1000;
    const Int64 v = num >= 0 ? num / rate : -((-num + rate - 1) / rate);
    ms = Integer(std::clamp<Int64>(v, INT32_MIN, INT32_MAX));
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
    if (!E.IsOpen())
        throw EAudioStateError(audio_result::NoDocument,
                               QStringLiteral("No audio document is open."));
    FCurrent = E.AddMarker(
        start, length, name, kind.compare(QStringLiteral("Region"), Qt::CaseInsensitive) == 0);
}

void TEditorMarkers::SetCurrentIndex(Integer index)
{
    if (index < 1 || index > GetCount())
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("Marker index %1 is out of range.").arg(index));
    FCurrent = index;
}

Integer TEditorMarkers::GetCurrentIndex()
{
    FCurrent = std::min(FCurrent, GetCount());
    return FCurrent;
}

const TMarker &TEditorMarkers::Current()
{
    const Integer i = GetCurrentIndex();
    if (i < 1)
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("There is no current marker."));
    return E.Markers()[std::size_t(i - 1)];
}

void TEditorMarkers::DeleteCurrent()
{
    Current();
    E.DeleteMarker(std::size_t(FCurrent - 1));
    FCurrent = std::min(FCurrent, GetCount());
}

void TEditorFileFormat::SetWaveFormat(Integer r, Integer c, Integer b)
{
    E.SetOutputFormat(TOutputKind::Wave, WaveFormat(r, c, b));
}

void TEditorFileFormat::SetMP3Format(Integer r, Integer k, Integer c)
{
    E.SetOutputFormat(TOutputKind::Mp3, Mp3CbrFormat(r, k, c));
}

void TEditorFileFormat::SetMP3Encoder(IAudioEditor2LameEnc &encoder)
{
    E.SetOutputFormat(TOutputKind::Mp3, Mp3EncoderFormat(encoder.Settings()));
}

void TEditorFileFormat::SetOGGFormat(
    Integer r, Integer c, Integer k, Integer mn, Integer mx, Smallint q)
{
    E.SetOutputFormat(TOutputKind::Ogg, OggFormat(r, c, k, mn, mx, q));
}

void TEditorFileFormat::SetWMAProfile(Integer p)
{
    E.SetOutputFormat(TOutputKind::Wma, WmaProfileFormat(p));
}

QString TEditorFileInfo::GetGenreName(Integer index)
{
    if (index < 0 || index >= GenreCount)
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("Genre index %1 is out of range.").arg(index));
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
