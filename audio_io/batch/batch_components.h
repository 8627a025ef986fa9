#pragma once

// The audio components a batch run works with, created with the batch window and kept for its
// life: the reader and the writer, the array processor (which keeps the effects' state from
// block to block), the information object that carries the tags over, and the writer's MP3
// encoder settings.

#include "vendor_audio/audio_processing.h"
#include "vendor_audio/lame_encoder.h"

#include <functional>
#include <memory>

struct TBatchComponents
{
    std::unique_ptr<IAudioFile2> Reader;
    std::unique_ptr<IAudioFile2> Writer;
    std::unique_ptr<IAudioTransform2> Transform;
    std::unique_ptr<IAudioInformation2> Information;
    std::unique_ptr<IAudioFile2LameEnc> LameEnc;
};

/// Makes a full set of components (the program's engine, or fakes in tests).
using TBatchComponentFactory = std::function<TBatchComponents()>;

/// Configures the writer with a stored output format, by its index 0 WAV, 1 MP3, 2 OGG, 3 WMA
/// (the routines the document's Save As uses); the encoder settings object serves MP3.
using TBatchFormatSetup
    = std::function<void(Integer FormatIndex, IAudioFile2 &Writer, IAudioFile2LameEnc &Encoder)>;
