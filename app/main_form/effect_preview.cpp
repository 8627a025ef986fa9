/*
 * Runs a preview as a chain: StartPreview opens the player, PlayPreviewBuffer fetches the samples,
 * TransformPreviewBuffer changes them, and the player gets the result. The object also receives
 * the events of both the transform and the player, which drive the progress callbacks and the busy
 * and playing flags. A failed transform and the end of playback both go through StopPreview, so
 * the player and the playing flag are reset together.
 */
#include "app/main_form/effect_preview.h"

#include "app/main_form/effect_apply.h"
#include "platform/fw/application.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"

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
    // The parts are plain pointers that this class does not free, so they must outlive it;
    // detaching keeps them from calling a destroyed object.
    FParts.Transform->SetEvents(nullptr);
    FParts.Player->SetEvents(nullptr);
}

void TEffectPreview::StartPreview()
{
    IAudioEditor2FileInfo &info = FParts.Editor->GetFileInfo();
    const Integer channels = info.GetChannels();
    const Integer sampleRate = info.GetSampleRate();
    // The format has to be set before Open, and a device error returns before any samples are
    // fetched.
    FParts.Player->SetFormat(sampleRate, channels);
    FParts.Player->Open();
    if (FParts.Player->GetLastError() != 0) {
        ShowError(SStartingDeviceError);
        return;
    }
    IAudioEditor2Position &position = FParts.Editor->GetPosition();
    // A selection from 1000 to 5000 gives a length of 4000.
    FPreviewLength = position.GetSelectionEnd() - position.GetSelectionStart();
    // The processor computes at the document's rate (the copy carries it too).
    FParts.Transform->SetSampleRate(sampleRate);
    if (PlayPreviewBuffer()) {
        FPreviewPlaying = true;
    }
}

bool TEffectPreview::PlayPreviewBuffer()
{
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
    // The player is already open here, so it is stopped too; returning false then keeps
    // StartPreview from setting the playing flag.
    StopPreview();
    return false;
}

void TEffectPreview::StopPreview()
{
    FParts.Player->Stop();
    FPreviewPlaying = false;
}

void TEffectPreview::OnTransformBlock(Integer Percent)
{
    // Set again at each block, so the flag turns true with the first block event, not when the
    // transform is called.
    FPreviewTransformBusy = true;
    if (FParts.ShowProgress) {
        FParts.ShowProgress(Percent);
    }
}

void TEffectPreview::OnEndTransform()
{
    FPreviewTransformBusy = false;
    if (FParts.HideProgress) {
        FParts.HideProgress();
    }
}

void TEffectPreview::OnEndPlay()
{
    StopPreview();
}
