#include "audio_io/batch/batch_run.h"

#include "program/shared/file_names.h"
#include "program/shared/read_damage.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr Integer ConvertRateField = 0;
constexpr Integer ConvertChannelField = 1;

/// Resets the run's state and the batch progress however the run ends.
class TRunEndScope
{
public:
    TRunEndScope(bool &Stopped, IBatchRunView &View)
        : FStopped(Stopped)
        , FView(View)
    {
        FStopped = false;
    }
    ~TRunEndScope()
    {
        FStopped = true;
        FView.ShowBatchProgress(0, QStringLiteral("Batch = 0%"));
    }
    TRunEndScope(const TRunEndScope &) = delete;
    TRunEndScope &operator=(const TRunEndScope &) = delete;

private:
    bool &FStopped;
    IBatchRunView &FView;
};

} // namespace

TBatchRun::TBatchRun(TBatchComponents &Components, TBatchFormatSetup Setup, IBatchRunView &View)
    : FComponents(Components)
    , FSetup(std::move(Setup))
    , FView(View)
{}

QString TBatchRun::OutputFolderFor(const QString &SourceFolder) const
{
    const QString chosen = FSettings.FolderPath.trimmed();
    if (!FSettings.FolderUseTheSame && !chosen.isEmpty() && QFileInfo(chosen).isDir()) {
        return AddBackslash(chosen);
    }
    return AddBackslash(SourceFolder);
}

TBatchRunResult TBatchRun::RunBatch(TBatchSourceList &Sources,
                                    const std::vector<TBatchCommand> &Commands,
                                    const TBatchRunSettings &Settings)
{
    TRunEndScope runEnd(FStopped, FView);
    FSettings = Settings;
    FCommands = Commands;
    FTotalFiles = Sources.Count();
    FDoneFiles = 0;
    FFailedFiles = 0;
    FFirstFailed.clear();

    TBatchRunResult result;
    result.TotalFiles = FTotalFiles;
    while (Sources.Count() > 0) {
        const TBatchFileItem head = Sources.At(0);
        FCurrentSource = AddBackslash(head.FolderPath) + head.FileName;
        const QString outputFolder = OutputFolderFor(head.FolderPath);
        if (FCurrentSource == FFirstFailed || FStopped) {
            break;
        }
        FWriteError.clear();
        if (ConvertFile(FCurrentSource, outputFolder)) {
            Sources.RemoveSourceRow(FCurrentSource);
            ++FDoneFiles;
        } else if (!FWriteError.isEmpty()) {
            // The disk refused the output: the files after it would fail the same way, so the
            // run stops here, and the list keeps this file and the untried ones in their order.
            FView.ShowError(FWriteError);
            ++FFailedFiles;
            result.WriteFailed = true;
            ShowBatchProgress();
            FView.ShowInformation(
                QStringLiteral("Encoding stopped. %1 file(s) encoded, %2 file(s) not been encoded.")
                    .arg(FDoneFiles)
                    .arg(FTotalFiles - FDoneFiles));
            break;
        } else {
            FView.ShowError(QStringLiteral("Something wasn't as expected! At least one error "
                                           "occurred while processing file: \"%1\"")
                                .arg(FCurrentSource));
            Sources.MoveSourceRowToEnd(FCurrentSource);
            // The file's incomplete output went with its abandoned writer: it never had the
            // output's name, so nothing is deleted here, and a file that another program put under
            // that name meanwhile stays.
            ++FFailedFiles;
            if (FFirstFailed.isEmpty()) {
                FFirstFailed = FCurrentSource;
            }
        }
        ShowBatchProgress();
        if (FDoneFiles + FFailedFiles == FTotalFiles && FFailedFiles > 0) {
            FView.ShowInformation(QStringLiteral("Encoding finished. %1 file(s) not been encoded.")
                                      .arg(FFailedFiles));
        }
    }
    result.DoneFiles = FDoneFiles;
    result.FailedFiles = FFailedFiles;
    result.Cancelled = FStopped;
    return result;
}

void TBatchRun::ShowBatchProgress()
{
    const Integer finished = FDoneFiles + FFailedFiles;
    const auto position
        = static_cast<Integer>(std::lround(100.0 * finished / std::max<Integer>(FTotalFiles, 1)));
    FView.ShowBatchProgress(position, QStringLiteral("Batch = %1%").arg(position));
}

TBatchOutputLayout TBatchRun::LayoutFor(bool Mono) const
{
    TBatchOutputLayout layout;
    bool anyCommand = !FCommands.empty();
    for (const TBatchCommand &command : FCommands) {
        if (command.Kind == TBatchCommandKind::ConvertSampleType && command.Values.size() == 2) {
            layout.SampleRate = BatchConvertRate(command.Values[ConvertRateField]);
            layout.Channels = command.Values[ConvertChannelField] == BatchChannelMono ? 1 : 2;
        }
    }
    // The commands turn a one-channel source into two channels: declare what will be written.
    if (Mono && anyCommand && layout.Channels == 0) {
        layout.Channels = 2;
    }
    return layout;
}

void TBatchRun::ResetFileProgress()
{
    FView.ShowFileProgress(0);
    FView.ShowFileLabels(QStringLiteral("..."), QStringLiteral("Status = 0%"));
}

bool TBatchRun::ConvertFile(const QString &Source, const QString &OutputFolder)
{
    if (!QFileInfo::exists(Source)) {
        FView.ShowError(QStringLiteral("File do not exist: %1").arg(Source));
        return false;
    }
    IAudioFile2 &reader = *FComponents.Reader;
    IAudioFile2 &writer = *FComponents.Writer;
    try {
        reader.OpenRead(Source, 0, 1);
    } catch (const EAudioError &) {
        FView.ShowError(QStringLiteral("An error occurred while transforming file:\r\n\r\nThe "
                                       "file \"%1\" is damaged or the format is not supported.")
                            .arg(Source));
        return false;
    }
    const bool mono = reader.GetFileChannels() == 1;

    TBatchFormatChoice choice;
    choice.UseSourceFormat = FSettings.FormatUseTheSame;
    choice.FormatIndex = FSettings.FormatIndex;
    choice.Layout = LayoutFor(mono);
    QString extension;
    try {
        extension
            = ChooseOutputFormat(Source, reader, writer, *FComponents.LameEnc, FSetup, choice);
    } catch (const EAudioArgumentError &e) {
        // An output this file cannot have (a sample rate the chosen format does not write): this
        // file fails, the others are still tried.
        reader.Close();
        FView.ShowError(QStringLiteral("The file \"%1\" cannot be converted:\r\n\r\n%2")
                            .arg(Source, e.Message()));
        return false;
    }

    TBatchBlockProcessor processor(*FComponents.Transform, FCommands);
    const Integer rate = reader.GetSampleRate();
    // The writer takes what the commands hand it: two channels once a one-channel source has
    // passed through them.
    const Integer inputChannels = mono && processor.HasCommands() ? 2 : reader.GetChannels();
    writer.SetInputFormat(rate, inputChannels);
    processor.Start(rate);
    if (const TPass measured = MeasureSource(processor, mono, Source); measured != TPass::Done) {
        reader.Close();
        ResetFileProgress();
        if (measured == TPass::Unreadable) {
            ShowUnreadable();
        }
        return false;
    }

    const QString name = StripExtension(QFileInfo(Source).fileName()) + extension;
    const QString output = MakeUniqueFileName(name, OutputFolder);
    try {
        writer.OpenWrite(output, 0);
    } catch (const EAudioError &) {
        reader.Close();
        FView.ShowError(QStringLiteral("An error occurred while creating file \"%1\"").arg(output));
        return false;
    }
    writer.SetInputFormat(rate, inputChannels);

    TReadDamage damage;
    const TPass written = WriteOutput(processor, mono, Source, damage);
    reader.Close();
    ResetFileProgress();
    if (written == TPass::Unreadable) {
        ShowUnreadable();
    }
    if (written != TPass::Done || !CarryTags(Source, output)) {
        return false;
    }
    if (damage.Any()) {
        FView.ShowInformation(
            ReadDamageText(Source, damage, FSourceFrames, rate, QStringLiteral("converted")));
    }
    return true;
}

TBatchRun::TPass TBatchRun::WriteOutput(TBatchBlockProcessor &Processor,
                                        bool Mono,
                                        const QString &Source,
                                        TReadDamage &Damage)
{
    IAudioFile2 &writer = *FComponents.Writer;
    IAudioFile2 &reader = *FComponents.Reader;
    try {
        const TPass written = WriteBlocks(Processor, Mono, Source);
        // What the reader left out of a damaged source, or found missing at its end, once it
        // read the end.
        if (written == TPass::Done) {
            Damage = {reader.GetMissingFrames(), reader.GetLeftOutDamage()};
        }
        FView.ShowFileProgress(100);
        // Only a whole output takes its name: a stopped or unreadable file's output is dropped
        // while it still has its temporary name, so no truncated file that looks finished ever
        // shows under the output's name, not even while the failure is reported.
        if (written == TPass::Done) {
            writer.Close();
        } else {
            writer.Abandon();
        }
        return written;
    } catch (const EAudioFileError &e) {
        // Only an output the disk refused; anything else ends the run as before.
        if (e.Code() != audio_result::FileWrite) {
            throw;
        }
        FWriteError = e.Message();
        writer.Abandon();
        return TPass::Unwritable;
    }
}

bool TBatchRun::CarryTags(const QString &Source, const QString &Output)
{
    FComponents.Information->Open(Source);
    try {
        FComponents.Information->SaveTo(Output);
    } catch (const EAudioFileError &e) {
        // Only an output the disk refused; anything else ends the run as before.
        if (e.Code() != audio_result::FileWrite) {
            throw;
        }
        FWriteError = e.Message();
        // The file counts as not converted and stays in the list: its output goes, so that the
        // next run writes it under the same name.
        QFile::remove(Output);
        return false;
    }
    return true;
}

std::optional<TSampleArray> TBatchRun::ReadBlock(Integer Size)
{
    try {
        return FComponents.Reader->Read(Size);
    } catch (const EAudioError &e) {
        FReadError = e.Message();
        return std::nullopt;
    }
}

void TBatchRun::ShowUnreadable()
{
    FView.ShowError(
        QStringLiteral("An error occurred while transforming file:\r\n\r\n%1").arg(FReadError));
}

TBatchRun::TPass
TBatchRun::MeasureSource(TBatchBlockProcessor &Processor, bool Mono, const QString &Source)
{
    IAudioFile2 &reader = *FComponents.Reader;
    if (!Processor.NeedsMeasuring()) {
        return TPass::Done;
    }
    const Integer blockSize = std::max<Integer>(reader.GetChannels(), 1) * reader.GetSampleRate();
    while (Processor.NeedsMeasuring()) {
        for (;;) {
            std::optional<TSampleArray> block = ReadBlock(blockSize);
            if (!block) {
                return TPass::Unreadable;
            }
            if (block->HighBound() < 0) {
                break;
            }
            Processor.MeasureBlock(std::move(*block), Mono);
            FView.ProcessMessages();
            if (FStopped) {
                return TPass::Stopped;
            }
        }
        Processor.EndMeasure();
        // The next pass, and the output, read the source again from its start.
        reader.Close();
        try {
            reader.OpenRead(Source, 0, 1);
        } catch (const EAudioError &e) {
            FReadError = e.Message();
            return TPass::Unreadable;
        }
    }
    return TPass::Done;
}

TBatchRun::TPass
TBatchRun::WriteBlocks(TBatchBlockProcessor &Processor, bool Mono, const QString &Source)
{
    IAudioFile2 &reader = *FComponents.Reader;
    IAudioFile2 &writer = *FComponents.Writer;
    const Integer rate = reader.GetSampleRate();
    const Integer channels = std::max<Integer>(reader.GetChannels(), 1);
    const Integer fileChannels = std::max<Integer>(reader.GetFileChannels(), 1);
    const Integer blockSize = channels * rate;
    const Int64 length = reader.GetLength();
    const Integer outChannels = Mono && Processor.HasCommands() ? 2 : channels;

    if (Processor.LeadingSilenceFrames() > 0) {
        writer.Write(BatchSilence(Processor.LeadingSilenceFrames(), outChannels, rate));
    }
    FView.ShowFileProgress(0);
    Int64 samplesDone = 0;
    FSourceFrames = 0;
    for (;;) {
        std::optional<TSampleArray> block = ReadBlock(blockSize);
        if (!block) {
            return TPass::Unreadable;
        }
        if (block->HighBound() < 0) {
            break;
        }
        const Int64 values = static_cast<Int64>(block->Count());
        FSourceFrames += values / channels;
        writer.Write(Processor.ProcessBlock(std::move(*block), Mono));

        samplesDone = std::min(samplesDone + values / fileChannels, length);
        // A file whose length is not known yet shows no progress instead of dividing by zero.
        const auto position = static_cast<Integer>(length > 0 ? samplesDone * 100 / length : 0);
        FView.ShowFileProgress(position);
        FView.ShowFileLabels(QStringLiteral("Working on file %1 of %2: \"%3\"")
                                 .arg(FDoneFiles + FFailedFiles + 1)
                                 .arg(FTotalFiles)
                                 .arg(Source),
                             QStringLiteral("Status = %1%").arg(position));
        FView.ProcessMessages();
        if (FStopped) {
            return TPass::Stopped;
        }
    }
    const TSampleArray tail = Processor.Finish();
    if (!tail.IsEmpty()) {
        writer.Write(tail);
    }
    if (Processor.TrailingSilenceFrames() > 0) {
        writer.Write(BatchSilence(Processor.TrailingSilenceFrames(), outChannels, rate));
    }
    return TPass::Done;
}
