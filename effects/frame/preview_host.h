#pragma once

// What an effect dialog asks of the window that previews for it: start and stop the preview of
// the selection with the stored values, and the two flags its monitor follows. A dialog made
// without a host (the favourites editor, the batch converter) shows no Preview button.

class IEffectPreviewHost
{
public:
    virtual ~IEffectPreviewHost() = default;
    /// Previews the selection with the effect PreviewOperationTypes names and the stored values.
    virtual void StartPreview() = 0;
    virtual void StopPreview() = 0;
    /// A preview is playing.
    virtual bool PreviewPlaying() const = 0;
    /// Cleared by every preview dialog when it is shown.
    virtual void SetPreviewPlaying(bool Value) = 0;
    /// The preview's samples are still being computed.
    virtual bool PreviewTransformBusy() const = 0;
};
