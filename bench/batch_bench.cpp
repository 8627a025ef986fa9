// Driver of bench/batch_bench.sh: converts every WAV file of a folder to MP3 through Amplify and
// Echo with the batch converter's run, then does the same conversions one by one with the ffmpeg
// tool (`ffmpeg -af volume,aecho`), and prints both wall times and their ratio.
//
//   batch_bench SOURCE-FOLDER OUTPUT-FOLDER

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_io/batch/batch_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a long conversion does not distort
// the figure.
double SecondsSince(TClock::time_point t0)
{
    return std::chrono::duration<double>(TClock::now() - t0).count();
}

// A view that draws nothing, so the measured time holds no display work. Errors and information
// texts go into one list, in order of arrival, which main prints if the batch fails.
class TQuietView : public IBatchRunView
{
public:
    QStringList Errors;
    void ShowError(const QString &text) override { Errors << text; }
    void ShowInformation(const QString &text) override { Errors << text; }
    void ShowFileProgress(Integer) override {}
    void ShowFileLabels(const QString &, const QString &) override {}
    void ShowBatchProgress(Integer, const QString &) override {}
    void ProcessMessages() override {}
};

TBatchComponents Components()
{
    TBatchComponents c;
    // Reader and writer are separate engines, so the writer's format can be set without touching
    // the file being read.
    c.Reader = std::make_unique<TAudioFileEngine>();
    c.Writer = std::make_unique<TAudioFileEngine>();
    c.Transform = std::make_unique<TAudioTransform>();
    c.Information = std::make_unique<TAudioInformationEngine>();
    c.LameEnc = std::make_unique<TLameEncObject<IAudioFile2LameEnc>>();
    c.Writer->SetOptionFlag(WordTrue);
    c.Information->SetOptionFlag(WordTrue);
    return c;
}

} // namespace

// Times both conversions over the same files and turns the comparison into the exit code: 0 when
// the batch converter meets the target, 1 when it misses it or a conversion fails, 2 for missing
// arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: batch_bench SOURCE-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    const QString sourceFolder = QString::fromLocal8Bit(argv[1]);
    const QString outputFolder = QString::fromLocal8Bit(argv[2]);
    const QStringList files
        = QDir(sourceFolder).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);

    TBatchSourceList sources;
    for (const QString &file : files) {
        sources.AddSourceFile(QDir(sourceFolder).filePath(file));
    }
    // These values pair with the ffmpeg filter below: 150 with volume=1.5, and 300, 50 and 40 with
    // the 300, 0.5 and 0.4 of aecho. Change both together, or the two times no longer measure the
    // same work.
    const std::vector<TBatchCommand> commands
        = {{TBatchCommandKind::Amplify, {150}}, {TBatchCommandKind::Echo, {300, 50, 40}}};
    TBatchRunSettings settings;
    settings.FormatUseTheSame = false;
    settings.FormatIndex = 1;
    settings.FolderUseTheSame = false;
    settings.FolderPath = outputFolder;
    TBatchComponents components = Components();
    TQuietView view;
    // The run works on the components and the view declared above, so both must outlive it. The
    // callback sets the writer's MP3 format; its 128 matches the 128k given to ffmpeg.
    TBatchRun run(
        components,
        [](Integer, IAudioFile2 &writer, IAudioFile2LameEnc &) {
            writer.SetMP3Format(44100, 128, 2);
        },
        view);

    // Started after the setup, so building the engines and listing the folder are not counted.
    const auto ours0 = TClock::now();
    const TBatchRunResult result = run.RunBatch(sources, commands, settings);
    const double ours = SecondsSince(ours0);
    if (!result.AllConverted()) {
        std::fprintf(stderr, "batch failed: %s\n", qPrintable(view.Errors.join(QLatin1Char('\n'))));
        return 1;
    }

    const auto tool0 = TClock::now();
    // One process per file, each finished before the next starts, so the tool's time includes
    // starting ffmpeg for every file.
    for (const QString &file : files) {
        QProcess ffmpeg;
        // The arguments go as a list without a shell, so paths with spaces stay whole. -y
        // overwrites earlier output instead of asking, which lets the benchmark be repeated. For
        // a.wav the output is ffmpeg_a.wav.mp3.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"),
                      QStringLiteral("error"),
                      QStringLiteral("-y"),
                      QStringLiteral("-i"),
                      QDir(sourceFolder).filePath(file),
                      QStringLiteral("-af"),
                      QStringLiteral("volume=1.5,aecho=1:0.5:300:0.4"),
                      QStringLiteral("-c:a"),
                      QStringLiteral("libmp3lame"),
                      QStringLiteral("-b:a"),
                      QStringLiteral("128k"),
                      QDir(outputFolder)
                          .filePath(QStringLiteral("ffmpeg_") + file + QStringLiteral(".mp3"))});
        // -1 waits without a limit; the default of 30 seconds could cut off a long file. The call
        // also returns false when ffmpeg cannot be started.
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg failed on %s\n", qPrintable(file));
            return 1;
        }
    }
    const double tool = SecondsSince(tool0);
    std::printf("files: %lld\nbatch converter: %.2f s\nffmpeg one by one: %.2f s\nratio: %.2f "
                "(target at most 1.20)\n",
                static_cast<long long>(files.size()),
                ours,
                tool,
                ours / tool);
    // If ffmpeg takes 10 s, the batch converter passes with up to 12 s.
    return ours <= 1.2 * tool ? 0 : 1;
}
