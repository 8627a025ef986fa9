#pragma once

// The batch conversion run, without its window: every source file in turn is opened, given an
// output format and a unique output name, pushed through the command rows in blocks of one second
// and closed; its tags are carried over; converted files leave the list and failed ones move to
// its end, so every file is tried once. A source is read as the editor opens it: what can be
// decoded of a damaged file is converted and the user is told what it lacked, and a source the
// reader fails on halfway fails alone while the run goes on. A file that fails or is stopped
// leaves no output: its writer is abandoned while the output still has its temporary name. An
// output the disk refuses (full, or over a size limit) stops the run at that file, since every
// file after it would fail the same way: the user is told the system's reason and how many files
// were and were not converted, and the list keeps the files not converted in their order. The
// window shows what the run reports through IBatchRunView and asks the user before calling Stop.

#include "audio_io/batch/batch_block_processor.h"
#include "audio_io/batch/batch_command.h"
#include "audio_io/batch/batch_components.h"
#include "audio_io/batch/batch_output_format.h"
#include "audio_io/batch/batch_sources.h"
#include "program/shared/read_damage.h"

#include <QString>

#include <optional>
#include <vector>

class IBatchRunView
{
public:
    virtual ~IBatchRunView() = default;
    /// A message box with the application title and the error icon.
    virtual void ShowError(const QString &Text) = 0;
    /// The same with the information icon.
    virtual void ShowInformation(const QString &Text) = 0;
    /// The current file's progress bar (0..100).
    virtual void ShowFileProgress(Integer Position) = 0;
    /// The current file's two labels: which file, and "Status = n%".
    virtual void ShowFileLabels(const QString &FileLabel, const QString &StatusLabel) = 0;
    virtual void ShowBatchProgress(Integer Position, const QString &Label) = 0;
    /// Lets the application handle pending messages (repaint, the Cancel button).
    virtual void ProcessMessages() = 0;
};

struct TBatchRunSettings
{
    bool FormatUseTheSame = true;
    Integer FormatIndex = 1;
    bool FolderUseTheSame = true;
    QString FolderPath;
};

struct TBatchRunResult
{
    Integer TotalFiles = 0;
    Integer DoneFiles = 0;
    Integer FailedFiles = 0;
    bool Cancelled = false;
    /// The run stopped at an output the disk refused.
    bool WriteFailed = false;
    bool AllConverted() const { return !Cancelled && FailedFiles == 0 && DoneFiles == TotalFiles; }
};

class TBatchRun
{
public:
    TBatchRun(TBatchComponents &Components, TBatchFormatSetup Setup, IBatchRunView &View);

    /// Converts every row of Sources. Throws what a component throws outside opening the files.
    TBatchRunResult RunBatch(TBatchSourceList &Sources,
                             const std::vector<TBatchCommand> &Commands,
                             const TBatchRunSettings &Settings);
    /// Ends the current file as a failure and the run before the next file (the user confirmed).
    void Stop() { FStopped = true; }
    bool Stopped() const { return FStopped; }

    /// The folder outputs of a source in SourceFolder go to, ending with "/".
    QString OutputFolderFor(const QString &SourceFolder) const;

private:
    /// How a pass over the source ended.
    enum class TPass {
        Done,
        Stopped,    // the user stopped the run
        Unreadable, // the reader failed inside the file (FReadError says why)
        Unwritable, // the output could not be written (FWriteError says why)
    };
    bool ConvertFile(const QString &Source, const QString &OutputFolder);
    /// The measuring passes of the Normalize rows over the source, which is then open again at
    /// its start.
    TPass MeasureSource(TBatchBlockProcessor &Processor, bool Mono, const QString &Source);
    /// Reads, processes and writes the blocks, counting the frames read in FSourceFrames.
    TPass WriteBlocks(TBatchBlockProcessor &Processor, bool Mono, const QString &Source);
    /// WriteBlocks, then the writer closed for a whole output and abandoned for any other;
    /// Damage gets what the reader left out of a whole source.
    TPass WriteOutput(TBatchBlockProcessor &Processor,
                      bool Mono,
                      const QString &Source,
                      TReadDamage &Damage);
    /// Carries the source's tags into Output; false (FWriteError says why, and Output is gone)
    /// when the disk refuses the copy.
    bool CarryTags(const QString &Source, const QString &Output);
    /// The next block of the source; none when the reader fails (FReadError then says why).
    std::optional<TSampleArray> ReadBlock(Integer Size);
    /// Tells the user that the reader failed inside the source.
    void ShowUnreadable();
    void ResetFileProgress();
    /// The batch bar and its label at the files finished so far.
    void ShowBatchProgress();
    TBatchOutputLayout LayoutFor(bool Mono) const;

    TBatchComponents &FComponents;
    TBatchFormatSetup FSetup;
    IBatchRunView &FView;
    TBatchRunSettings FSettings;
    std::vector<TBatchCommand> FCommands;
    bool FStopped = true;
    Integer FTotalFiles = 0;
    Integer FDoneFiles = 0;
    Integer FFailedFiles = 0;
    QString FCurrentSource;
    QString FFirstFailed;
    QString FReadError;
    /// Why the current file's output could not be written; empty while nothing failed.
    QString FWriteError;
    Int64 FSourceFrames = 0;
};
