#include "app/effects/effect_preview.h"

#include "app/effects/effect_apply.h"
#include "platform/fw/application.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"

#include <algorithm>

namespace {

void ShowError(const char16_t *Text)
{
    Application->MessageBox(QString::fromUtf16(Text), Application->Title(), MB_OK | MB_ICONERROR);
}

} // namespace

TEffectPreview::TEffectPreview(const TEffectPreviewParts &Parts)
    : FParts(Parts)
{
    FParts.Transform->SetEvents(this);
    FParts.Player->SetEvents(this);
}

TEffectPreview::~TEffectPreview()
{
    FParts.Transform->SetEvents(nullptr);
    FParts.Player->SetEvents(nullptr);
}

void TEffectPreview::StartPreview()
{
    if (FStreaming) {
        // Asked again from inside a running computation's message processing.
        return;
    }
    IAudioEditor2FileInfo &info = FParts.Editor->GetFileInfo();
    const Integer channels = info.GetChannels();
    const Integer sampleRate = info.GetSampleRate();
    FParts.Player->SetFormat(sampleRate, channels);
    FParts.Player->Open();
    if (FParts.Player->GetLastError() != 0) {
        ShowError(SStartingDeviceError);
        return;
    }
    IAudioEditor2Position &position = FParts.Editor->GetPosition();
    FPreviewLength = position.GetSelectionEnd() - position.GetSelectionStart();
    // The processor computes at the document's rate (the copy carries it too).
    FParts.Transform->SetSampleRate(sampleRate);
    if (PlayPreviewBuffer()) {
        FPreviewPlaying = true;
    }
}

bool TEffectPreview::PlayPreviewBuffer()
{
    const Integer code = GlobalVars.PreviewOperationTypes;
    if (FParts.Stream != nullptr && PreviewComputesInPieces(code)) {
        return StreamPreviewBuffer(code);
    }
    TSampleArray samples = FParts.Editor->GetSamples(FPreviewLength);
    if (!TransformPreviewBuffer(samples)) {
        return false;
    }
    if (samples.IsEmpty()) {
        // An empty document has nothing to play.
        return false;
    }
    FParts.Player->PlayArray(samples);
    return true;
}

bool TEffectPreview::TransformPreviewBuffer(TSampleArray &Samples)
{
    if (TransformPreviewSamples(*FParts.Transform, GlobalVars.PreviewOperationTypes, Samples)) {
        return true;
    }
    ShowError(SPreviewTransformError);
    StopPreview();
    return false;
}

bool TEffectPreview::StreamPreviewBuffer(Integer Code)
{
    // The first piece is fetched on its own: the copy of the whole selection may take new memory,
    // which costs more than computing the piece, and it is made while the first piece plays.
    TSampleArray whole = FParts.Editor->GetSamples(std::min(FPreviewLength, FirstPieceFrames));
    if (whole.IsEmpty()) {
        return false; // an empty document has nothing to play
    }
    IAudioEditor2FileInfo &info = FParts.Editor->GetFileInfo();
    const Integer channels = whole.Channels() > 0 ? whole.Channels() : info.GetChannels();
    const Integer rate = whole.SampleRate() > 0 ? whole.SampleRate() : info.GetSampleRate();
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    FStreaming = true;
    FStopped = false;
    FStreamFrames = static_cast<std::size_t>(std::max(FPreviewLength, 0));
    FStreamDone = 0;
    bool started = false;
    bool failed = false;
    bool fetched = FPreviewLength <= FirstPieceFrames;
    // Each piece is one chain of the processor's block mode, so the effect carries its state on
    // from piece to piece; a last, empty chain ends the stream and gives out what it held back.
    for (;;) {
        if (!fetched && started) {
            whole = FParts.Editor->GetSamples(FPreviewLength);
            fetched = true;
        }
        if (fetched) {
            FStreamFrames = whole.Count() / ch;
        }
        const bool last = FStreamDone >= FStreamFrames;
        FPieceFrames = last ? 0
                            : std::min<std::size_t>(started ? PieceFrames : FirstPieceFrames,
                                                    FStreamFrames - FStreamDone);
        TSampleArray part
            = last ? TSampleArray::Empty(channels, rate)
                   : TSampleArray::FromValues(
                       whole.Data() + FStreamDone * ch, FPieceFrames * ch, channels, rate);
        FParts.Transform->SetBlockMode(WordTrue);
        failed = !TransformPreviewSamples(*FParts.Transform, Code, part);
        FParts.Transform->SetBlockMode(WordFalse);
        if (failed || FStopped) {
            break;
        }
        if (!started) {
            FParts.Stream->BeginStream(rate, channels);
            if (FParts.Player->GetLastError() != 0) {
                FStreaming = false;
                OnEndTransform();
                ShowError(SStartingDeviceError);
                StopPreview();
                return false;
            }
            started = true;
            FPreviewPlaying = true;
        }
        FParts.Stream->AppendStream(std::move(part.Values()));
        if (last) {
            FParts.Stream->CloseStream();
            break;
        }
        FStreamDone += FPieceFrames;
    }
    FStreaming = false;
    OnEndTransform();
    if (failed) {
        ShowError(SPreviewTransformError);
        StopPreview();
        return false;
    }
    return !FStopped;
}

void TEffectPreview::StopPreview()
{
    FParts.Player->Stop();
    FPreviewPlaying = false;
    if (FStreaming) {
        FStopped = true;
    }
}

void TEffectPreview::OnTransformBlock(Integer Percent)
{
    FPreviewTransformBusy = true;
    if (FStreaming) {
        // The piece's percentage, as a share of the whole copy.
        const std::size_t done
            = FStreamDone + FPieceFrames * std::size_t(std::clamp(Percent, 0, 100)) / 100;
        Percent = Integer(
            std::min<std::size_t>(done * 100 / std::max<std::size_t>(FStreamFrames, 1), 100));
    }
    if (FParts.ShowProgress) {
        FParts.ShowProgress(Percent);
    }
    // The progress window and the dialog's level monitor refresh while the computation runs.
    Application->ProcessMessages();
}

void TEffectPreview::OnEndTransform()
{
    if (FStreaming) {
        return; // only the end of the whole computation ends the busy state
    }
    FPreviewTransformBusy = false;
    if (FParts.HideProgress) {
        FParts.HideProgress();
    }
}

void TEffectPreview::OnEndPlay()
{
    StopPreview();
}
