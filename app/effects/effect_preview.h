#pragma once

// The preview engine the effect dialogs drive: it copies the selection out of the editor, has
// the array processor compute the effect PreviewOperationTypes names on the copy with the stored
// values, and plays the result through the array player; the document stays untouched. The
// processor's block events show the progress window (the main window stays enabled), let the
// program process its messages, and keep PreviewTransformBusy set until its end event.
//
// Given a streaming player, the copy is computed piece by piece in the processor's block mode and
// each piece is handed over as soon as it is ready, so that playing starts after the first piece
// instead of after the whole selection; the fade, whose ramp spans the whole copy, is computed
// whole.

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
    /// The same player's streaming side (its errors show in Player's GetLastError); null plays
    /// every preview whole.
    IStreamingPlayer *Stream = nullptr;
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
    /// The frames of the first piece a streamed preview computes and of each piece after it.
    static constexpr Integer FirstPieceFrames = 16384;
    static constexpr Integer PieceFrames = 65536;

    // The components' events.
    void OnTransformBlock(Integer Percent) override;
    void OnEndTransform() override;
    void OnEndPlay() override;

private:
    /// Computes the copy piece by piece with the effect `Code` names and streams the pieces to
    /// the player; false when nothing plays (failure, device error, stopped while computing).
    bool StreamPreviewBuffer(Integer Code);

    TEffectPreviewParts FParts;
    bool FPreviewPlaying = false;
    bool FPreviewTransformBusy = false;
    Integer FPreviewLength = 0;
    // A streamed computation: its frames, those done before the running piece and the running
    // piece's; a stop from inside its block events ends it after the piece.
    bool FStreaming = false;
    bool FStopped = false;
    std::size_t FStreamFrames = 0;
    std::size_t FStreamDone = 0;
    std::size_t FPieceFrames = 0;
};
