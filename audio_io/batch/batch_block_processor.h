#pragma once

// Runs the command rows over one file's audio, one block at a time. Each block is split into its
// left and right halves (a one-channel block is doubled first), every command is applied to the
// left half by the left processor and to the right half by the right one, and the halves are
// joined again. Both processors work in block mode, so echoes, filters and modulations continue
// from one block into the next and the file sounds as if processed at once; Finish gives what
// the effects still hold back at the end (the tails of speed and pitch changes).
//
// The silence rows add silence before the first block and after the last; the sample-rate row
// changes nothing here: it sets the writer's output format (see batch_output_format.h).

#include "audio_io/batch/batch_command.h"
#include "vendor_audio/audio_processing.h"

#include <vector>

class TBatchBlockProcessor
{
public:
    TBatchBlockProcessor(IAudioTransform2 &left,
                         IAudioTransform2 &right,
                         std::vector<TBatchCommand> commands);

    /// Whether any row changes the audio (without one, blocks pass unchanged).
    bool HasCommands() const { return !FCommands.empty(); }
    /// Starts a new file at the reader's rate.
    void Start(Integer sampleRate);
    /// The block to write for Block. Throws EAudioError when an effect fails.
    TSampleArray ProcessBlock(TSampleArray block, bool mono);
    /// The audio the effects hold back at the end of the file (may be empty).
    TSampleArray Finish();

    /// Silence the insert rows ask for before the first and after the last block, in frames.
    Integer LeadingSilenceFrames() const
    {
        return SilenceFrames(TBatchCommandKind::InsertSilenceAtTheStart);
    }
    Integer TrailingSilenceFrames() const
    {
        return SilenceFrames(TBatchCommandKind::InsertSilenceAtTheEnd);
    }

private:
    void ApplyCommands(IAudioTransform2 &transform, TSampleArray &half) const;
    Integer SilenceFrames(TBatchCommandKind kind) const;

    IAudioTransform2 &FLeft;
    IAudioTransform2 &FRight;
    std::vector<TBatchCommand> FCommands;
    Integer FSampleRate = 44100;
};

/// Silence of `frames` frames in the given layout.
TSampleArray BatchSilence(Integer frames, Integer channels, Integer sampleRate);
