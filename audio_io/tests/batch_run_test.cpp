// The batch run over real files, with the engine's reader, writer and processors; the outputs are
// checked with ffprobe.

#include "audio_io/batch/batch_run.h"

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_io/tests/batch_test_files.h"
#include "testing/support/child_process.h"
#include "testing/support/write_faults.h"
#include "vendor_audio/audio_error.h"
#include "vendor_audio/fakes/fake_audio_components.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

using ::testing::ElementsAre;
using testing_support::TFileSizeLimit;

namespace {

// Runs the batch converter over short tone files in temporary folders and checks the counts it
// returns, the sources it leaves in the list, the messages in their order and the files on disk. A
// fixture holds the components, the source list, the settings and a recording view; its run helper
// hands them to a new batch run, and what that run changes in them carries over to the next one in
// the same test. Failures are brought about by swapping the reader or the writer, by damaging or
// deleting sources, or by limiting the file size. The view's hooks are called from inside the run,
// so a test can stop it or look at the folder while a file is being converted.
TBatchComponents EngineComponents()
{
    TBatchComponents c = EngineBatchComponents();
    c.Reader->SetOptionFlag(WordTrue);
    c.Writer->SetOptionFlag(WordTrue);
    c.Information->SetOptionFlag(WordTrue);
    return c;
}

/// Stands in for the stored format settings: plain 44100 Hz stereo formats.
void StoredFormats(Integer index, IAudioFile2 &writer, IAudioFile2LameEnc &)
{
    // The index is the one a test puts in `FSettings.FormatIndex`: 1 gives the .mp3 outputs and 2
    // the .ogg ones that the tests look for. An index outside 0 to 2 falls to the WMA profile
    // instead of being refused.
    switch (index) {
    case 0:
        writer.SetWaveFormat(44100, 2, 16);
        break;
    case 1:
        writer.SetMP3Format(44100, 128, 2);
        break;
    case 2:
        writer.SetOGGFormat(44100, 2, 128, 0, 0, -1);
        break;
    default:
        writer.SetWMAProfile(10);
        break;
    }
}

/// The engine's reader, failing with the engine's error at the `failAt`-th read of a file whose
/// name holds `failing` (a file that turns out damaged beyond reading halfway through).
class TFailingReader : public TAudioFileEngine
{
public:
    TFailingReader(QString failing, int failAt)
        : FFailing(std::move(failing))
        , FFailAt(failAt)
    {}
    void OpenRead(const QString &fileName, Integer flags1, Integer flags2) override
    {
        // The real file is opened first, so a source the engine refuses throws here and leaves the
        // counter as it was.
        TAudioFileEngine::OpenRead(fileName, flags1, flags2);
        // One reader serves file after file, so each opening sets the counter again: 0 starts
        // counting for a matching file, -1 switches counting off for the others. The text is
        // looked for in the whole path, folder included. A second pass that reopens the file
        // counts from 0 again.
        FReads = fileName.contains(FFailing) ? 0 : -1;
    }
    TSampleArray Read(Integer count) override
    {
        // The left side guards the increment, so a counter at -1 stays there and the file reads
        // normally. With `failAt` 2 the first read raises the counter to 1 and passes; the second
        // raises it to 2 and throws before the engine reads anything.
        if (FReads >= 0 && ++FReads == FFailAt) {
            throw EAudioFileError(audio_result::FileDamaged,
                                  QStringLiteral("The file is damaged: it cannot be read."));
        }
        return TAudioFileEngine::Read(count);
    }

private:
    QString FFailing;
    int FFailAt;
    int FReads = -1;
};

/// The engine's writer, failing to create any file whose name holds `refused`.
class TRefusingWriter : public TAudioFileEngine
{
public:
    explicit TRefusingWriter(QString refused)
        : FRefused(std::move(refused))
    {}
    void OpenWrite(const QString &fileName, Integer mode) override
    {
        // The check comes before the engine's own opening, so a refused file is not created on
        // disk by this class.
        if (fileName.contains(FRefused)) {
            throw EAudioFileError(audio_result::FileNotFound,
                                  QStringLiteral("The file cannot be created."));
        }
        TAudioFileEngine::OpenWrite(fileName, mode);
    }

private:
    QString FRefused;
};

// Keeps what the run reports instead of showing it, and lets a test step in through two hooks. The
// hooks run synchronously within the run's own call, so the run waits until they return.
class TRecordingView : public IBatchRunView
{
public:
    // Errors and information share one list, marked "E:" and "I:", so that a test can check the
    // order across both kinds.
    QStringList Messages;
    std::vector<Integer> BatchPositions;
    // -1 means that no file progress was reported yet, which keeps it apart from a reported
    // position of 0.
    Integer LastFilePosition = -1;
    // May stay empty; calling an empty `std::function` would throw, hence the check before each
    // call.
    std::function<void()> OnProcessMessages;
    /// Called while an error message is up, with its text.
    std::function<void(const QString &)> OnError;

    void ShowError(const QString &text) override
    {
        // The text is stored before the hook runs, so a hook already finds it as the last message.
        Messages << QStringLiteral("E:") + text;
        if (OnError) {
            OnError(text);
        }
    }
    void ShowInformation(const QString &text) override { Messages << QStringLiteral("I:") + text; }
    void ShowFileProgress(Integer position) override { LastFilePosition = position; }
    void ShowFileLabels(const QString &, const QString &) override {}
    void ShowBatchProgress(Integer position, const QString &) override
    {
        BatchPositions.push_back(position);
    }
    void ProcessMessages() override
    {
        if (OnProcessMessages) {
            OnProcessMessages();
        }
    }
};

// GoogleTest builds a new fixture for each test, but within one test the list, the settings and
// the view keep their state from run to run. Tests that loop over cases therefore reset what they
// need themselves.
class BatchRunTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QString Tone(const QString &name, int channels = 2, double seconds = 1.5, int rate = 44100)
    {
        const QString path = Path(name);
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns one. After a failure the path is still returned and the test
        // goes on.
        EXPECT_TRUE(MakeToneFile(path, channels, rate, seconds)) << path.toStdString();
        return path;
    }
    TBatchRunResult Run(const std::vector<TBatchCommand> &commands = {})
    {
        // The run object lives only for this call. `FRun` points to it while `RunBatch` works, so
        // that a view hook can call `Stop`, and is cleared before the object goes out of scope.
        TBatchRun run(FComponents, StoredFormats, FView);
        FRun = &run;
        const TBatchRunResult result = run.RunBatch(FSources, commands, FSettings);
        FRun = nullptr;
        return result;
    }
    static TBatchCommand Command(TBatchCommandKind kind, std::vector<Integer> values)
    {
        return TBatchCommand{kind, std::move(values)};
    }

    // Declared first and so destroyed last: the components, which may hold files open in the
    // folder, are gone before the folder is deleted.
    QTemporaryDir FDir;
    TBatchComponents FComponents = EngineComponents();
    TBatchSourceList FSources;
    TBatchRunSettings FSettings;
    TRecordingView FView;
    // Null except while `RunBatch` is working, so it may be used only from the view's hooks.
    TBatchRun *FRun = nullptr;
};

// Covers two ways to fail, a source with unreadable content and one that has vanished, placed
// between good files so that going on after a failure is tested too.
TEST_F(BatchRunTest, FailedFilesMoveToTheEndAndTheRestAreConvertedUnderUniqueNames)
{
    QUILLON_STARTS_PROCESSES();
    const QString a = Tone(QStringLiteral("a.wav"));
    const QString b = Path(QStringLiteral("b.mp3"));
    const QString c = Tone(QStringLiteral("c.ogg"), 1);
    const QString d = Tone(QStringLiteral("d.wav"));
    const QString e = Tone(QStringLiteral("e.mp3"));
    {
        // The inner block closes the file, which writes its bytes out before the run reads it.
        QFile damaged(b);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4000, '\x5a'));
    }
    // All five files exist at this point, and the list takes the damaged one too: its content is
    // found out only when the run opens it.
    for (const QString &path : {a, b, c, d, e}) {
        ASSERT_TRUE(FSources.AddSourceFile(path));
    }
    QFile::remove(d); // gone between adding and converting

    const TBatchRunResult result = Run();

    EXPECT_EQ(result.DoneFiles, 3);
    EXPECT_EQ(result.FailedFiles, 2);
    EXPECT_FALSE(result.AllConverted());
    // Converted sources leave the list, so the two that remain are the failed ones, in the order
    // in which they failed.
    ASSERT_EQ(FSources.Count(), 2);
    EXPECT_EQ(FSources.At(0).Path(), b);
    EXPECT_EQ(FSources.At(1).Path(), d);
    const QString damagedText = QStringLiteral(
        "E:An error occurred while transforming file:\r\n\r\nThe file \"%1\" is damaged or the "
        "format is not supported.");
    const QString failedText = QStringLiteral(
        "E:Something wasn't as expected! At least one error occurred while processing file: "
        "\"%1\"");
    // Each failed file gives two messages, first its own reason and then the general one that
    // names it. The summary comes once, after the last file.
    EXPECT_THAT(FView.Messages,
                ElementsAre(damagedText.arg(b),
                            failedText.arg(b),
                            QStringLiteral("E:File do not exist: %1").arg(d),
                            failedText.arg(d),
                            QStringLiteral("I:Encoding finished. 2 file(s) not been encoded.")));
    // Five files make steps of 100 / 5 = 20, and a failed file advances the bar like a converted
    // one. The closing 0 sets the bar back.
    EXPECT_THAT(FView.BatchPositions, ElementsAre(20, 40, 60, 80, 100, 0));

    struct TExpected
    {
        const char *Name;
        const char *Codec;
        int Channels;
    };
    // The sources still hold the plain names, so each output gets "(1)". Without command rows the
    // mono source stays mono.
    for (const TExpected &x : {TExpected{"a(1).wav", "pcm_s16le", 2},
                               TExpected{"c(1).ogg", "vorbis", 1},
                               TExpected{"e(1).mp3", "mp3", 2}}) {
        const TProbe probe = ProbeFile(Path(QString::fromLatin1(x.Name)));
        ASSERT_TRUE(probe.Ok) << x.Name;
        EXPECT_EQ(probe.Codec, QString::fromLatin1(x.Codec)) << x.Name;
        EXPECT_EQ(probe.Channels, x.Channels) << x.Name;
        // The tolerance leaves room for the padding that lossy encoders add at the ends.
        EXPECT_NEAR(probe.Duration, 1.5, 0.08) << x.Name;
        // Nothing in the test sets a title on the output, so finding it there shows that the tags
        // were carried over from the source.
        EXPECT_EQ(probe.Title, QStringLiteral("Tone 440")) << x.Name;
    }
    // Nothing else was written, and the failed files left no partial output behind.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 5 + 3 - 1);

    // A second run over a converted source takes the next free number.
    ASSERT_TRUE(FSources.AddSourceFile(a));
    // The two failed files would fail again, so they are taken out; only the first source is left,
    // and its "(1)" name is already in use.
    FSources.RemoveSourceRow(b);
    FSources.RemoveSourceRow(d);
    EXPECT_TRUE(Run().AllConverted());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("a(2).wav"))));
}

// A source with a damaged frame is read as File > Open reads it: what can be decoded is converted,
// the user is told what was left out, and the files after it are converted too.
TEST_F(BatchRunTest, ADamagedSourceIsConvertedWithWhatItHoldsAndTheUserIsTold)
{
    QUILLON_STARTS_PROCESSES();
    const QString damaged = Tone(QStringLiteral("damaged.mp3"), 2, 3.0);
    ASSERT_TRUE(BreakMiddleFrameHeader(damaged));
    const QString clean = Tone(QStringLiteral("clean.wav"), 2, 1.0);
    for (const QString &path : {damaged, clean}) {
        ASSERT_TRUE(FSources.AddSourceFile(path));
    }
    // The stored format with index 1 is used for both files, so the WAV source becomes an MP3. Its
    // name "clean.mp3" is free and gets no number, while the damaged MP3 has to become
    // "damaged(1).mp3".
    FSettings.FormatUseTheSame = false;
    FSettings.FormatIndex = 1;

    EXPECT_TRUE(Run().AllConverted());

    // A run that converts everything shows no closing summary, so the note about the damage is the
    // only message.
    ASSERT_EQ(FView.Messages.size(), 1) << FView.Messages.join(u'|').toStdString();
    const QString note = FView.Messages[0];
    // Only the start and the end of the note are checked; the part between them is left open.
    EXPECT_TRUE(note.startsWith(
        QStringLiteral("I:The file \"%1\" is damaged: 2 damaged frame(s) were left out (")
            .arg(damaged)))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("has been converted."))) << note.toStdString();
    EXPECT_NEAR(ProbeFile(Path(QStringLiteral("damaged.mp3"))).Duration, 3.0, 0.1);
    const TProbe converted = ProbeFile(Path(QStringLiteral("damaged(1).mp3")));
    ASSERT_TRUE(converted.Ok);
    EXPECT_NEAR(converted.Duration, 3.0, 0.1);
    EXPECT_EQ(ProbeFile(Path(QStringLiteral("clean.mp3"))).Codec, QStringLiteral("mp3"));
    // Two sources and two outputs. Hidden files are listed as well, so a leftover temporary file
    // would raise the count.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// A source the reader fails on halfway (in the measuring pass of a Normalize row or while it is
// written), or whose output cannot be created, fails alone: it gets its message, its output is
// deleted, it goes to the end of the list, the run goes on to the next file, and the summary
// counts it.
TEST_F(BatchRunTest, AFileThatFailsHalfwayOrCannotBeWrittenFailsAloneAndTheRunGoesOn)
{
    QUILLON_STARTS_PROCESSES();
    struct TCase
    {
        const char *Name;
        std::vector<TBatchCommand> Commands;
        bool RefuseOutput;
        const char *Said; // the first message, after its file's name is put in
    };
    // The second half is the text that `TFailingReader` throws: the run puts its own heading
    // before the reader's reason and passes it on.
    const QString unreadable
        = QStringLiteral("E:An error occurred while transforming file:\r\n\r\nThe file is "
                         "damaged: it cannot be read.");
    // In the two reader cases the last field stays empty, because the expected message is then
    // `unreadable`; the check further down picks between them by `RefuseOutput`.
    const TCase cases[] = {
        {"the reader fails while the file is written", {}, false, ""},
        {"the reader fails while the file is measured",
         {Command(TBatchCommandKind::Normalize, {100})},
         false,
         ""},
        {"the output cannot be created",
         {},
         true,
         "E:An error occurred while creating file \"%1\""},
    };
    for (const TCase &c : cases) {
        // A new folder for each case keeps "first(1).wav" free; an output left from an earlier
        // case would shift the number.
        const QTemporaryDir folder;
        const QString first = QDir(folder.path()).filePath(QStringLiteral("first.wav"));
        const QString second = QDir(folder.path()).filePath(QStringLiteral("second.wav"));
        ASSERT_TRUE(MakeToneFile(first, 2, 44100, 3.0));
        ASSERT_TRUE(MakeToneFile(second, 2, 44100, 1.0));
        // The earlier case left its failed file in the list, so the list is emptied before the new
        // files go in.
        FSources = {};
        for (const QString &path : {first, second}) {
            ASSERT_TRUE(FSources.AddSourceFile(path));
        }
        FView.Messages.clear();
        const QString output = QDir(folder.path()).filePath(QStringLiteral("first(1).wav"));
        bool outputAtTheMessage = false;
        // The hook runs for both errors of the failed file, and `|=` keeps a sighting from either
        // one. The output must therefore be gone, or not yet under its name, when the first
        // message appears. The lambda refers to locals of this pass, so each pass has to set it
        // anew.
        FView.OnError = [&](const QString &) { outputAtTheMessage |= QFile::exists(output); };
        // New components drop the failing reader or refusing writer that the previous case put in.
        FComponents = EngineComponents();
        if (c.RefuseOutput) {
            FComponents.Writer = std::make_unique<TRefusingWriter>(QStringLiteral("first"));
        } else {
            // Failing at the second read needs a source longer than one block, which is why the
            // first file lasts three seconds. With the Normalize row that read falls in the
            // measuring pass, without it in the writing pass.
            FComponents.Reader = std::make_unique<TFailingReader>(QStringLiteral("first"), 2);
        }

        const TBatchRunResult result = Run(c.Commands);

        EXPECT_EQ(result.DoneFiles, 1) << c.Name;
        EXPECT_EQ(result.FailedFiles, 1) << c.Name;
        ASSERT_EQ(FSources.Count(), 1) << c.Name;
        EXPECT_EQ(FSources.At(0).Path(), first) << c.Name;
        EXPECT_FALSE(outputAtTheMessage) << c.Name;
        EXPECT_THAT(
            FView.Messages,
            ElementsAre(c.RefuseOutput ? QString::fromLatin1(c.Said).arg(output) : unreadable,
                        QStringLiteral("E:Something wasn't as expected! At least one error "
                                       "occurred while processing file: \"%1\"")
                            .arg(first),
                        QStringLiteral("I:Encoding finished. 1 file(s) not been encoded.")))
            << c.Name;
        // The second file was converted; the first left nothing behind, no temporary file either.
        EXPECT_TRUE(ProbeFile(QDir(folder.path()).filePath(QStringLiteral("second(1).wav"))).Ok)
            << c.Name;
        // `QDir` sorts by name, and "(" comes before ".", so "second(1).wav" stands ahead of
        // "second.wav".
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("first.wav"),
                               QStringLiteral("second(1).wav"),
                               QStringLiteral("second.wav")}))
            << c.Name;
    }
}

// A disk that fills up fails every file after the first it refuses: the run stops there with the
// system's reason and says how many files were and were not converted; the list keeps the refused
// file and the untried ones in their order, and the refused file leaves no output, whether the
// audio or the tag copy after it ran out of room.
TEST_F(BatchRunTest, ADiskThatFillsStopsTheRunWithTheSystemsReasonAndASummary)
{
    QUILLON_STARTS_PROCESSES();
    struct TCase
    {
        const char *Name;
        bool RoomForTheAudio; // the limit lets the audio through and stops the tag copy
        const char *Said;     // the start of the error, after the output's name is put in
    };
    const TCase cases[] = {
        {"the audio", false, "E:The file \"%1\" cannot be written: "},
        {"the tag copy", true, "E:The tags of \"%1\" cannot be written: "},
    };
    // EFBIG is the error the system gives for a write beyond the process's file size limit, which
    // takes the place of a full disk here.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const TCase &c : cases) {
        const QTemporaryDir folder;
        const QDir dir(folder.path());
        const QString small = dir.filePath(QStringLiteral("small.wav"));
        const QString big = dir.filePath(QStringLiteral("big.wav"));
        const QString last = dir.filePath(QStringLiteral("last.wav"));
        // The short files must fit under the lower limit too. At 16-bit stereo, 0.2 s is about
        // 35,280 bytes of samples and 1 s about 176,400, so half the big file's size still has
        // room for them. The last file would fit as well: that it stays unconverted shows that the
        // run stopped.
        ASSERT_TRUE(MakeToneFile(small, 2, 44100, 0.2));
        ASSERT_TRUE(MakeToneFile(big, 2, 44100, 1.0));
        ASSERT_TRUE(MakeToneFile(last, 2, 44100, 0.2));
        // The size of the big file's output without its tags: what the writer alone needs.
        qint64 audioBytes = 0;
        {
            TAudioFileEngine reader;
            reader.OpenRead(big, 0, 1);
            TAudioFileEngine writer;
            writer.SetFormatFromFile(big);
            writer.SetInputFormat(reader.GetSampleRate(), reader.GetChannels());
            // The trial output goes to the fixture's folder, so that it cannot appear in the
            // listing of the case's own folder.
            const QString probe = QDir(FDir.path()).filePath(QStringLiteral("probe.wav"));
            writer.OpenWrite(probe, 0);
            // Asks for more than the one-second file holds, so a single read takes in the whole of
            // it.
            writer.Write(reader.Read(reader.GetChannels() * reader.GetSampleRate() * 2));
            // The size is taken after closing, when the file is complete on disk.
            writer.Close();
            audioBytes = QFileInfo(probe).size();
            QFile::remove(probe);
        }
        FSources = {};
        for (const QString &path : {small, big, last}) {
            ASSERT_TRUE(FSources.AddSourceFile(path));
        }
        FView = {};
        FComponents = EngineComponents();
        TBatchRunResult result;
        {
            // The full limit lets the audio through to its last byte, so the tags that follow are
            // what exceeds it; half of it already stops the audio. The limit ends with this block,
            // before the checks start.
            const TFileSizeLimit full(rlim_t(c.RoomForTheAudio ? audioBytes : audioBytes / 2));
            result = Run({Command(TBatchCommandKind::Amplify, {50})});
        }

        EXPECT_EQ(result.DoneFiles, 1) << c.Name;
        // Only the refused file counts as failed. The untried one is in neither count, yet the
        // summary below includes it: 1 refused + 1 untried = 2 not encoded.
        EXPECT_EQ(result.FailedFiles, 1) << c.Name;
        EXPECT_TRUE(result.WriteFailed) << c.Name;
        EXPECT_FALSE(result.Cancelled) << c.Name;
        // The error and the summary, without the general message that other failed files get as
        // well.
        ASSERT_EQ(FView.Messages.size(), 2) << c.Name << FView.Messages.join(u'|').toStdString();
        const QString refused = dir.filePath(QStringLiteral("big(1).wav"));
        EXPECT_TRUE(FView.Messages[0].startsWith(QString::fromLatin1(c.Said).arg(refused)))
            << c.Name << FView.Messages[0].toStdString();
        EXPECT_TRUE(FView.Messages[0].contains(reason)) << c.Name;
        EXPECT_EQ(
            FView.Messages[1],
            QStringLiteral("I:Encoding stopped. 1 file(s) encoded, 2 file(s) not been encoded."))
            << c.Name;
        ASSERT_EQ(FSources.Count(), 2) << c.Name;
        // Unlike a file that fails alone, the refused one is not moved to the end; it stays ahead
        // of the untried file.
        EXPECT_EQ(FSources.At(0).Path(), big) << c.Name;
        EXPECT_EQ(FSources.At(1).Path(), last) << c.Name;
        EXPECT_TRUE(ProbeFile(dir.filePath(QStringLiteral("small(1).wav"))).Ok) << c.Name;
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("big.wav"),
                               QStringLiteral("last.wav"),
                               QStringLiteral("small(1).wav"),
                               QStringLiteral("small.wav")}))
            << c.Name;
    }
}

// The batch handles a file in blocks, the editor the whole document at once. At 3.3 seconds the
// source is longer than one block, so an echo that did not carry over from one block to the next
// would show as a difference. The comparison is exact, without a tolerance.
TEST_F(BatchRunTest, BatchEchoEqualsTheEditorsEchoSampleForSample)
{
    QUILLON_STARTS_PROCESSES();
    const QString source = Tone(QStringLiteral("echo.wav"), 2, 3.3);
    ASSERT_TRUE(FSources.AddSourceFile(source));
    ASSERT_TRUE(Run({Command(TBatchCommandKind::Echo, {250, 40, 60})}).AllConverted());

    const QString edited = Path(QStringLiteral("edited.wav"));
    EditWholeDocument(
        source, [](IAudioEditor2Transform &t) { t.Echo(250, 40, 60); }, edited, 44100, 2);
    const std::vector<float> batch = ReadAllSamples(Path(QStringLiteral("echo(1).wav")));
    const std::vector<float> editorValues = ReadAllSamples(edited);
    // Stops here on different lengths, since the comparison by value would then say nothing about
    // the echo.
    ASSERT_EQ(batch.size(), editorValues.size());
    EXPECT_TRUE(batch == editorValues);
    EXPECT_FALSE(batch == ReadAllSamples(source)); // the echo was really applied
}

TEST_F(BatchRunTest, AFileTheRowsCannotBeWrittenForFailsAloneAndIsNamed)
{
    QUILLON_STARTS_PROCESSES();
    // WMA is written at its profile's rate only: the sample-rate row refuses the middle file.
    std::vector<QString> paths;
    for (const char *name : {"one.wav", "two.wav", "three.wma", "four.wav", "five.wav"}) {
        paths.push_back(Tone(QString::fromLatin1(name), 2, 1.2));
        ASSERT_TRUE(FSources.AddSourceFile(paths.back()));
    }
    // The first value, 5, selects 22,050 Hz, as the checks of the outputs show; the second selects
    // the channels.
    const TBatchRunResult result
        = Run({Command(TBatchCommandKind::ConvertSampleType, {5, BatchChannelStereo}),
               Command(TBatchCommandKind::Amplify, {80})});

    EXPECT_EQ(result.DoneFiles, 4);
    EXPECT_EQ(result.FailedFiles, 1);
    // The two files after the refused one were converted as well, so only the WMA source remains.
    ASSERT_EQ(FSources.Count(), 1);
    EXPECT_EQ(FSources.At(0).Path(), paths[2]);
    ASSERT_EQ(FView.Messages.size(), 3);
    EXPECT_TRUE(FView.Messages[0].startsWith(
        QStringLiteral("E:The file \"%1\" cannot be converted:").arg(paths[2])))
        << FView.Messages[0].toStdString();
    EXPECT_TRUE(FView.Messages[0].contains(QStringLiteral("22050 Hz")));
    EXPECT_EQ(FView.Messages[1],
              QStringLiteral("E:Something wasn't as expected! At least one error occurred while "
                             "processing file: \"%1\"")
                  .arg(paths[2]));
    EXPECT_EQ(FView.Messages[2],
              QStringLiteral("I:Encoding finished. 1 file(s) not been encoded."));
    for (const char *name : {"one(1).wav", "two(1).wav", "four(1).wav", "five(1).wav"}) {
        const TProbe probe = ProbeFile(Path(QString::fromLatin1(name)));
        ASSERT_TRUE(probe.Ok) << name;
        EXPECT_EQ(probe.SampleRate, 22050) << name;
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("three(1).wma"))));

    // The refused file's reader is closed before the run goes on.
    TFakeCallLog log;
    // The list still holds the WMA file from the first run, so this run tries just that one. The
    // fake logs its calls, which shows that the file is closed once even though it is refused.
    FComponents.Reader = std::make_unique<TFakeAudioFile>(log, QStringLiteral("FileR."));
    const TBatchRunResult again
        = Run({Command(TBatchCommandKind::ConvertSampleType, {5, BatchChannelStereo})});
    EXPECT_EQ(again.FailedFiles, 1);
    EXPECT_EQ(log.Texts({QStringLiteral("FileR.OpenRead"), QStringLiteral("FileR.Close")}),
              (QStringList{QStringLiteral("FileR.OpenRead(\"%1\", 0, 1)").arg(paths[2]),
                           QStringLiteral("FileR.Close()")}));
}

// Command rows turn a mono source into a stereo output, while a plain conversion keeps one
// channel.
TEST_F(BatchRunTest, MonoSourceWithCommandsGivesAPlayableStereoFile)
{
    QUILLON_STARTS_PROCESSES();
    struct TCase
    {
        const char *Source;
        const char *Output;
        bool Commands;
        int Channels;
    };
    for (const TCase &x : {TCase{"m1.wav", "m1(1).wav", true, 2},
                           TCase{"m2.mp3", "m2(1).mp3", true, 2},
                           TCase{"m3.wav", "m3(1).wav", false, 1}}) {
        const QString source = Tone(QString::fromLatin1(x.Source), 1, 2.2);
        // The list needs no reset between cases, because each converted source has left it.
        ASSERT_TRUE(FSources.AddSourceFile(source));
        std::vector<TBatchCommand> commands;
        if (x.Commands) {
            commands.push_back(Command(TBatchCommandKind::Amplify, {150}));
        }
        ASSERT_TRUE(Run(commands).AllConverted()) << x.Source;
        const TProbe probe = ProbeFile(Path(QString::fromLatin1(x.Output)));
        ASSERT_TRUE(probe.Ok) << x.Output;
        EXPECT_EQ(probe.Channels, x.Channels) << x.Output;
        // The length also guards the channel count: mono samples written as if they were stereo
        // pairs would play in half the time, 1.1 s instead of 2.2 s.
        EXPECT_NEAR(probe.Duration, 2.2, 0.08) << x.Output;
    }
}

TEST_F(BatchRunTest, SilenceAndConversionRowsChangeTheOutput)
{
    QUILLON_STARTS_PROCESSES();
    const QString source = Tone(QStringLiteral("s.wav"), 2, 1.0);
    ASSERT_TRUE(FSources.AddSourceFile(source));
    ASSERT_TRUE(Run({Command(TBatchCommandKind::InsertSilenceAtTheStart, {500}),
                     Command(TBatchCommandKind::InsertSilenceAtTheEnd, {250}),
                     Command(TBatchCommandKind::ConvertSampleType, {5, BatchChannelMono})})
                    .AllConverted());
    const QString output = Path(QStringLiteral("s(1).wav"));
    const TProbe probe = ProbeFile(output);
    ASSERT_TRUE(probe.Ok);
    EXPECT_EQ(probe.SampleRate, 22050);
    EXPECT_EQ(probe.Channels, 1);
    // 0.5 s of silence, 1.0 s of tone and 0.25 s of silence. The silence values are milliseconds
    // of the output, whatever its sample rate.
    EXPECT_NEAR(probe.Duration, 1.75, 0.01);

    TAudioFileEngine reader;
    reader.OpenRead(output, 0, 1);
    // Half a second at 22,050 Hz is 11,025 samples. The read stops 100 short, at 10,925, to stay
    // clear of the edge where the tone begins.
    const TSampleArray head = reader.Read(22050 / 2 - 100);
    // Goes on where the first read ended: the last 100 samples of silence and then about 1,900 of
    // the tone.
    const TSampleArray tone = reader.Read(2000);
    reader.Close();
    float headPeak = 0;
    for (std::size_t i = 0; i < head.Count(); ++i) {
        headPeak = std::max(headPeak, std::abs(head[i]));
    }
    float tonePeak = 0;
    for (std::size_t i = 0; i < tone.Count(); ++i) {
        tonePeak = std::max(tonePeak, std::abs(tone[i]));
    }
    // The inserted silence must be exactly zero, with no tolerance for noise from the conversion.
    EXPECT_EQ(headPeak, 0.0f);
    EXPECT_GT(tonePeak, 0.05f);
}

TEST_F(BatchRunTest, CapitalExtensionAndChosenFolderAndFormat)
{
    QUILLON_STARTS_PROCESSES();
    const QString upper = Tone(QStringLiteral("LOUD.WAV"));
    ASSERT_TRUE(FSources.AddSourceFile(upper));
    ASSERT_TRUE(Run().AllConverted());
    // The extension is compared exactly: an upper-case ".WAV" takes the stored MP3 settings.
    EXPECT_EQ(ProbeFile(Path(QStringLiteral("LOUD.mp3"))).Codec, QStringLiteral("mp3"));

    QTemporaryDir target;
    FSettings.FormatUseTheSame = false;
    FSettings.FormatIndex = 2;
    FSettings.FolderUseTheSame = false;
    // The spaces around the path are deliberate: the output has to arrive in the folder without
    // them.
    FSettings.FolderPath = QStringLiteral("  ") + target.path() + QStringLiteral(" ");
    // The source left the list when it was converted, so it is added again before each run.
    ASSERT_TRUE(FSources.AddSourceFile(upper));
    ASSERT_TRUE(Run().AllConverted());
    EXPECT_EQ(ProbeFile(target.filePath(QStringLiteral("LOUD.ogg"))).Codec,
              QStringLiteral("vorbis"));

    // A chosen folder that no longer exists: next to the source, without a message.
    FSettings.FolderPath = target.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(FSources.AddSourceFile(upper));
    ASSERT_TRUE(Run().AllConverted());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("LOUD.ogg"))));
    // The view was not cleared in this test, so this covers all three runs.
    EXPECT_TRUE(FView.Messages.isEmpty());
}

/// The bytes of a file, or "(none)" when there is no such file.
QByteArray Contents(const QString &path)
{
    // "(none)" keeps a missing file apart from an empty one, which gives an empty array.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(none)");
}

// A stopped file's output never has its name, not even while the stop is reported: a truncated
// file there would play as if it were whole. What another program put under that name meanwhile
// is left as it is.
TEST_F(BatchRunTest, CancelLeavesNoPartialOutputUnderItsNameAtAnyTime)
{
    QUILLON_STARTS_PROCESSES();
    // The first pass checks that nothing appears under the stopped file's name, the second that a
    // file put there by someone else survives.
    for (const bool otherFile : {false, true}) {
        const QTemporaryDir folder;
        const QDir dir(folder.path());
        const QString first = dir.filePath(QStringLiteral("first.wav"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        const QString third = dir.filePath(QStringLiteral("third.wav"));
        ASSERT_TRUE(MakeToneFile(first, 2, 44100, 1.0));
        ASSERT_TRUE(MakeToneFile(second, 2, 44100, 3.0));
        ASSERT_TRUE(MakeToneFile(third, 2, 44100, 1.0));
        FSources = {};
        for (const QString &path : {first, second, third}) {
            ASSERT_TRUE(FSources.AddSourceFile(path));
        }
        const QString stopped = dir.filePath(QStringLiteral("second(1).wav"));
        // For the first pass this is the text that `Contents` returns for a missing file, so the
        // same comparisons serve both passes.
        const QByteArray others = otherFile ? QByteArrayLiteral("another program's") : "(none)";
        // Counts over the whole run, not for each file: the one-second first file takes one block,
        // so the third call is the second block of the second file.
        int blocks = 0;
        FView = {};
        FView.OnProcessMessages = [&] {
            // The user confirms Cancel during the second file's second block.
            if (++blocks == 3) {
                // The file is written and closed within this block, before the stop is asked for,
                // so it is complete when the run cleans up.
                if (otherFile) {
                    QFile file(stopped);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(others);
                }
                FRun->Stop();
            }
        };
        QByteArray atTheMessage;
        FView.OnError = [&](const QString &text) {
            // Looks at the moment when the stop is reported. If that message did not come, the
            // array would stay empty and match neither expected content.
            if (text.startsWith(QStringLiteral("Something wasn't as expected!"))) {
                atTheMessage = Contents(stopped);
            }
        };
        const TBatchRunResult result = Run({Command(TBatchCommandKind::Amplify, {80})});

        EXPECT_TRUE(result.Cancelled);
        // The stopped file counts as failed, the untried third one is in neither count.
        EXPECT_EQ(result.DoneFiles, 1);
        EXPECT_EQ(result.FailedFiles, 1);
        EXPECT_EQ(atTheMessage, others) << otherFile;
        EXPECT_EQ(Contents(stopped), others) << otherFile;
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("first(1).wav"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("third(1).wav"))));
        // No temporary file is left either.
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), otherFile ? 5 : 4);
        // The stopped file went to the end; the untried one stays; no summary after a cancel.
        ASSERT_EQ(FSources.Count(), 2);
        EXPECT_EQ(FSources.At(0).Path(), third);
        EXPECT_EQ(FSources.At(1).Path(), second);
        EXPECT_FALSE(FView.Messages.last().startsWith(QStringLiteral("I:")));
    }
}

// The fake reader is given no length, only two blocks of samples, so there is no total from which
// a position could be worked out.
TEST_F(BatchRunTest, SourceOfUnknownLengthShowsNoProgressInsteadOfDividingByZero)
{
    QUILLON_STARTS_PROCESSES();
    const QString source = Tone(QStringLiteral("stream.wav"), 2, 0.5);
    ASSERT_TRUE(FSources.AddSourceFile(source));
    TFakeCallLog log;
    FComponents.Reader = std::make_unique<TFakeAudioFile>(log, QStringLiteral("FileR."));
    // Each block holds 800 values, which is 400 frames in stereo; both together make the 800
    // frames, about 0.018 s, checked at the end.
    log.QueueResult(QStringLiteral("FileR.Read"),
                    QVariant::fromValue(TSampleArray::Zeros(800, 2, 44100)));
    log.QueueResult(QStringLiteral("FileR.Read"),
                    QVariant::fromValue(TSampleArray::Zeros(800, 2, 44100)));
    // The stored WAV format, 44,100 Hz stereo, matches the queued blocks.
    FSettings.FormatUseTheSame = false;
    FSettings.FormatIndex = 0;
    std::vector<Integer> positions;
    // Takes the position once for each block. The view starts at -1, so the two zeros also show
    // that a position was reported.
    FView.OnProcessMessages = [&] { positions.push_back(FView.LastFilePosition); };

    ASSERT_TRUE(Run({Command(TBatchCommandKind::Amplify, {50})}).AllConverted());
    EXPECT_EQ(positions, (std::vector<Integer>{0, 0}));
    EXPECT_NEAR(ProbeFile(Path(QStringLiteral("stream(1).wav"))).Duration, 800.0 / 44100, 0.001);
}

} // namespace
