#pragma once

// The preview engine the effect dialogs drive: it copies the selection out of the editor, has
// the array processor compute the effect PreviewOperationTypes names on the copy with the stored
// values, and plays the result through the array player; the document stays untouched. The
// processor's block events show the progress window (the main window stays enabled) and keep
// PreviewTransformBusy set until its end event.

#include "effects/frame/preview_host.h"
#include "vendor_audio/audio_devices.h"
#include "vendor_audio/audio_processing.h"

#include <functional>

class IAudioEditor2;

inline constexpr char16_t SStartingDeviceError[] = u"Starting audio device error.";
inline constexpr char16_t SPreviewTransformError[] = u"Preview Transform Buffer error.";

/// What the preview works with; the progress callbacks may be empty.
struct TEffectPreviewParts
{
    IAudioEditor2 *Editor = nullptr;
    IAudioTransform2 *Transform = nullptr;
    IAudioPlayer2 *Player = nullptr;
    std::function<void(Integer Percent)> ShowProgress;
    std::function<void()> HideProgress;
};

class TEffectPreview
    : public IEffectPreviewHost
    , public IAudioTransform2Events
    , public IAudioPlayer2Events
{
public:
    explicit TEffectPreview(const TEffectPreviewParts &Parts);
    ~TEffectPreview() override;
    TEffectPreview(const TEffectPreview &) = delete;
    TEffectPreview &operator=(const TEffectPreview &) = delete;

    void StartPreview() override;
    void StopPreview() override;
    bool PreviewPlaying() const override { return FPreviewPlaying; }
    void SetPreviewPlaying(bool Value) override { FPreviewPlaying = Value; }
    bool PreviewTransformBusy() const override { return FPreviewTransformBusy; }
    /// The length in samples of the last preview's copy.
    Integer PreviewLength() const { return FPreviewLength; }

    /// Fetches the selection, transforms it and hands it to the player; false when the transform
    /// failed.
    bool PlayPreviewBuffer();
    /// The transform step; false (after the error box and StopPreview) when it left no array.
    bool TransformPreviewBuffer(TSampleArray &Samples);

    // The components' events.
    void OnTransformBlock(Integer Percent) override;
    void OnEndTransform() override;
    void OnEndPlay() override;

private:
    TEffectPreviewParts FParts;
    bool FPreviewPlaying = false;
    bool FPreviewTransformBusy = false;
    Integer FPreviewLength = 0;
};
