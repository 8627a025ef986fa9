#pragma once

// Runs the command rows over one file's audio, one block at a time. A one-channel block is made
// two-channel first; the stereo block then passes every command in one processor working in
// block mode, so that echoes, filters, modulations, the linked dynamics and the channel mix
// continue from one block into the next with both channels together, and the file sounds as if
// the editor had processed it at once. Finish gives what the effects still hold back at the end
// (the tails of speed and pitch changes).
//
// Normalize scales by the peak of the whole file, as the editor does. Before the blocks are
// processed, each Normalize row needs a measuring pass: the source is fed through the rows above
// it (MeasureBlock for every block, then EndMeasure) and the peak of what comes out is kept for
// that row. The caller reads the source once per pass and once more for the output.
//
// The silence rows add silence before the first block and after the last; the sample-rate row
// changes nothing here: it sets the writer's output format (see batch_output_format.h).

#include "audio_io/batch/batch_command.h"
#include "vendor_audio/audio_processing.h"

#include <optional>
#include <vector>

class TBatchBlockProcessor
{
public:
    TBatchBlockProcessor(IAudioTransform2 &Transform, std::vector<TBatchCommand> Commands);

    /// Whether any row changes the audio (without one, blocks pass unchanged).
    bool HasCommands() const { return !FCommands.empty(); }
    /// Starts a new file at the reader's rate; the peaks measured for the last file are dropped.
    void Start(Integer SampleRate);

    /// Whether a Normalize row still waits for its measuring pass.
    bool NeedsMeasuring() const { return NextUnmeasured().has_value(); }
    /// Feeds one source block of the measuring pass.
    void MeasureBlock(TSampleArray Block, bool Mono);
    /// Ends the measuring pass: the row it measured gets its peaks.
    void EndMeasure();

    /// The block to write for Block. Throws EAudioError when an effect fails.
    TSampleArray ProcessBlock(TSampleArray Block, bool Mono);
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
    /// The absolute peak of each channel.
    using TPeaks = std::vector<float>;

    /// Applies the rows before `End` to a two-channel block, in one block-mode chain.
    void ApplyCommands(TSampleArray &Block, std::size_t End);
    void ApplyCommand(const TBatchCommand &Command, std::size_t Row, TSampleArray &Block);
    std::optional<std::size_t> NextUnmeasured() const;
    TSampleArray Stereo(TSampleArray Block, bool Mono);
    void AddPeaks(const TSampleArray &Block);
    Integer SilenceFrames(TBatchCommandKind Kind) const;

    IAudioTransform2 &FTransform;
    std::vector<TBatchCommand> FCommands;
    /// The whole-file peaks of each Normalize row's input, once measured (by row).
    std::vector<std::optional<TPeaks>> FRowPeaks;
    /// The peaks of the measuring pass running.
    TPeaks FMeasured;
    Integer FSampleRate = 44100;
};

/// Silence of `Frames` frames in the given layout.
TSampleArray BatchSilence(Integer Frames, Integer Channels, Integer SampleRate);
