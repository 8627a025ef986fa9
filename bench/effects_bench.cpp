// Driver of bench/effects_bench.sh: times every effect on a whole document in memory, through the
// editor as the program applies it and as the bare processor, and the same effect by SoX on the
// file (`sox FILE -n <effect>`), in one run. Prints one line per effect with the ratio ours/SoX,
// the per-sample effects against a plain copy of the samples, and the longest gap between
// progress reports. Wall time decides the ratio; the CPU time of the editor and of SoX (user and
// system apart) is printed beside it, as a busy machine disturbs it far less.
//
//   effects_bench FILE [NAME-FILTER]     (EFFECTS_BENCH_COLD=1: without memory kept warm;
//                                         EFFECTS_BENCH_ROUNDS=N: each figure the best of N)

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/dsp/effect_catalog.h"
#include "audio_engine/dsp/effect_runner.h"
#include "audio_engine/editor/audio_editor_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point t0)
{
    return std::chrono::duration<double>(TClock::now() - t0).count();
}

/// User and system seconds used so far by this process (`who` RUSAGE_SELF) or by its finished
/// children (RUSAGE_CHILDREN).
struct TCpu
{
    double User = 0.0;
    double Sys = 0.0;
    static TCpu Now(int who)
    {
        rusage u{};
        getrusage(who, &u);
        return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6,
                double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
    }
    TCpu operator-(const TCpu &o) const { return {User - o.User, Sys - o.Sys}; }
    double Total() const { return User + Sys; }
};

/// Records the longest wait for a progress report during an editor operation.
class TProgressGaps : public IAudioEditor2Events
{
public:
    void Begin()
    {
        FLast = TClock::now();
        FLongest = 0.0;
    }
    void OnBlockOperation(Smallint) override { Note(); }
    void OnEndOperation() override { Note(); }
    double Longest() const { return FLongest; }

private:
    void Note()
    {
        const auto now = TClock::now();
        FLongest = std::max(FLongest, std::chrono::duration<double>(now - FLast).count());
        FLast = now;
    }
    TClock::time_point FLast;
    double FLongest = 0.0;
};

struct TCase
{
    const char *Name;
    std::string Sox; // empty: SoX has no such effect
    TEffectRequest Request;
    std::function<void(IAudioEditor2Transform &)> Apply;
    bool PerSample = false;
    bool Slow = false;
};

const std::vector<float> Centres{
    31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};
const std::vector<float> ClassicV{
    0, 0.2f, -0.3f, -0.55f, -0.9f, -0.8f, -0.6f, -0.5f, -0.2f, 0.1f, 0.1f, 0.05f};

std::vector<TCase> Cases()
{
    const TEqualizerParams eq{.Gains = ClassicV, .Centres = Centres};
    std::string eqSox;
    for (std::size_t i = 0; i < Centres.size(); ++i) {
        eqSox += "equalizer " + std::to_string(Centres[i]) + " 1o "
                 + std::to_string(10.0f * ClassicV[i]) + " ";
    }
    using T = IAudioEditor2Transform;
    return {
        {"amplify 150%", "gain 3.52", TAmplifyParams{150}, [](T &t) { t.Amplify(150); }, true},
        {"normalize 100%",
         "norm",
         TNormalizeParams{100, -1},
         [](T &t) { t.Normalize(100, -1); },
         true},
        {"fade in (whole)", "fade t 600", TFadeParams{0, 100}, [](T &t) { t.Fade(0, 100); }, true},
        {"mix stereo 80/20",
         "remix 1v0.8,2v0.2 1v0.2,2v0.8",
         TStereoMixParams{80, 20, 20, 80},
         [](T &t) { t.MixStereoChannels(80, 20, 20, 80); },
         true},
        {"echo 200ms",
         "echo 0.8 0.9 200 0.4",
         TEchoParams{200, 70, 40},
         [](T &t) { t.Echo(200, 70, 40); }},
        {"reverb",
         "reverb",
         TReverbParams{30, 60, 60, 30, 11025, 8},
         [](T &t) { t.Reverb(30, 60, 60, 30, 11025, 8); }},
        {"chorus",
         "chorus 0.7 0.9 55 0.4 0.25 2 -t",
         TChorusParams{31, 45, 60, 25, 12, 90},
         [](T &t) { t.Chorus(31, 45, 60, 25, 12, 90); }},
        {"flanger",
         "flanger",
         TFlangerParams{14, 50, 30, 99, 10, 70},
         [](T &t) { t.Flanger(14, 50, 30, 99, 10, 70); }},
        {"phaser",
         "phaser 0.8 0.74 3 0.4 0.5 -t",
         TPhaserParams{300, 30, 45},
         [](T &t) { t.Phaser(300, 30, 45); }},
        // SoX has no vibrato; its tremolo is the nearest swept effect.
        {"vibrato (SoX tremolo)",
         "tremolo 15 40",
         TVibratoParams{40, 15, 95},
         [](T &t) { t.Vibrato(40, 15, 95); }},
        {"low-pass 1 kHz, 12 dB/oct",
         "lowpass 1000",
         TLowPassParams{1000, 0},
         [](T &t) { t.LowPass(1000, 0); }},
        {"high-pass 200 Hz, 48 dB/oct",
         "highpass 200",
         THighPassParams{200, 100},
         [](T &t) { t.HighPass(200, 100); }},
        {"band-pass 1 kHz",
         "bandpass 1000 1q",
         TBandPassParams{1000, 50},
         [](T &t) { t.BandPass(1000, 50); }},
        {"band-reject 1 kHz",
         "bandreject 1000 1q",
         TNotchParams{1000, 50},
         [](T &t) { t.Notch(1000, 50); }},
        {"low shelf (bass)",
         "bass -10 200",
         TLowShelfParams{200, -10, 50},
         [](T &t) { t.LowShelf(200, -10, 50); }},
        {"high shelf (treble)",
         "treble -10 4000",
         THighShelfParams{4000, -10, 50},
         [](T &t) { t.HighShelf(4000, -10, 50); }},
        {"peak EQ 1 kHz",
         "equalizer 1000 1q -10",
         TPeakEqParams{-10, 1000, 50},
         [](T &t) { t.PeakEQ(-10, 1000, 50); }},
        {"equalizer 12 bands",
         eqSox,
         eq,
         [](T &t) {
             t.Equalizer(TSampleArray::FromValues(ClassicV), TSampleArray::FromValues(Centres));
         }},
        {"compressor",
         "compand 0.005,0.1 -80,-80,-10,-10,0,-5",
         TCompressorParams{-10, 50, 100},
         [](T &t) { t.DynamicRangeCompressor(-10, 50, 100); }},
        {"speed 150%", "speed 1.5", TSpeedParams{150}, [](T &t) { t.SpeedChange(150); }},
        {"pitch 140 (down 582 cents)",
         "pitch -582",
         TPitchParams{140},
         [](T &t) { t.PitchChange(140); },
         false,
         true},
        {"noise reduction",
         "",
         TNoiseReductionParams{-13, 99, 55},
         [](T &t) { t.NoiseReduction(-13, 99, 55); },
         false,
         true},
    };
}

/// Puts a written file on the disk and removes it, outside any timing. Each timed save then writes
/// a new file on a disk with nothing of ours left to write back: replacing a file that is still
/// being written back (the file system then forces the new one out at once) or writing while the
/// last file goes to the disk in the background cost either side up to 0.4 s at random.
void SettleAndRemove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
    QFile::remove(path);
}

/// SoX's wall seconds for the effect on the file, written to `out` (`-n`: nowhere, otherwise a
/// new file, settled and removed afterwards); its CPU time goes to `cpu`.
double SoxSeconds(const QString &file, const std::string &effect, TCpu &cpu, const QString &out)
{
    const bool writes = out != QStringLiteral("-n");
    if (writes) {
        SettleAndRemove(out);
    }
    QStringList args{file, out};
    args += QString::fromStdString(effect).split(u' ', Qt::SkipEmptyParts);
    QProcess sox;
    const TCpu before = TCpu::Now(RUSAGE_CHILDREN);
    const auto t0 = TClock::now();
    sox.start(QStringLiteral("sox"), args);
    if (!sox.waitForFinished(-1) || sox.exitCode() != 0) {
        std::fprintf(
            stderr, "sox %s failed: %s\n", effect.c_str(), sox.readAllStandardError().constData());
        return 0.0;
    }
    const double wall = SecondsSince(t0);
    cpu = TCpu::Now(RUSAGE_CHILDREN) - before;
    if (writes) {
        SettleAndRemove(out);
    }
    return wall;
}

/// Reads the document from its start in blocks of `blockFrames` frames, as the player's device
/// thread does while it plays; the longest read in seconds.
double LongestBlockRead(const TAudioEditorEngine &editor, Int64 frames, Integer blockFrames)
{
    std::vector<float> block(std::size_t(blockFrames) * std::size_t(editor.Channels()));
    double longest = 0.0;
    for (Int64 at = 0; at < frames; at += blockFrames) {
        const auto t0 = TClock::now();
        editor.Audio().Read(at, std::min<Int64>(blockFrames, frames - at), block.data());
        longest = std::max(longest, SecondsSince(t0));
    }
    return longest;
}

/// `effects_bench --play-hour FILE`: fades the whole (hour-long) FILE in, then reads it through
/// in the player's blocks and prints the longest block read against the block's own time.
int PlayHour(const QString &file)
{
    TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
    editor.SetKeepMemoryWarm(true);
    editor.Open(file, 0);
    const Integer frames = editor.GetPosition().GetLength();
    editor.GetPosition().SetSelectionMode(WordTrue);
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(frames);
    editor.GetTransform().Fade(0, 100);
    constexpr Integer BlockFrames = 1024; // the device's usual buffer at 44.1 kHz
    const double blockTime = double(BlockFrames) / editor.SampleRate();
    const auto t0 = TClock::now();
    const TCpu cpu0 = TCpu::Now(RUSAGE_SELF);
    const double longest = LongestBlockRead(editor, frames, BlockFrames);
    const TCpu cpu = TCpu::Now(RUSAGE_SELF) - cpu0;
    std::printf("faded hour played through in %d-frame blocks: longest block read %.2f ms, block "
                "time %.2f ms (target: under it); whole read %.3f s wall, cpu %.3f+%.3f\n",
                BlockFrames,
                1000 * longest,
                1000 * blockTime,
                SecondsSince(t0),
                cpu.User,
                cpu.Sys);
    return 0;
}

/// One round of every figure of a case.
struct TFigures
{
    double Editor = 1e9, Play = 1e9, Save = 1e9, Process = 1e9, Sox = 0.0, SoxSave = 0.0;
    TCpu EditorCpu, SaveCpu, SoxCpu, SoxSaveCpu;
    double Gap = 0.0;

    /// Keeps the shorter of each wall time with its CPU time (SoX's too), and the longest gap.
    void Keep(const TFigures &o)
    {
        const auto shorter = [](double &mine, double theirs, TCpu *cpu, const TCpu *theirCpu) {
            if (mine <= 0.0 || (theirs > 0.0 && theirs < mine)) {
                mine = theirs;
                if (cpu != nullptr) {
                    *cpu = *theirCpu;
                }
            }
        };
        shorter(Editor, o.Editor, &EditorCpu, &o.EditorCpu);
        shorter(Play, o.Play, nullptr, nullptr);
        shorter(Save, o.Save, &SaveCpu, &o.SaveCpu);
        shorter(Process, o.Process, nullptr, nullptr);
        shorter(Sox, o.Sox, &SoxCpu, &o.SoxCpu);
        shorter(SoxSave, o.SoxSave, &SoxSaveCpu, &o.SoxSaveCpu);
        Gap = std::max(Gap, o.Gap);
    }
};

/// Applies the case through the editor (alone, with the first second played, with saving as
/// 16-bit WAV to `saved`), runs the bare processor over `whole`, and runs SoX.
TFigures MeasureCase(TAudioEditorEngine &editor,
                     const TCase &c,
                     const TSampleArray &whole,
                     const TDspFormat &format,
                     const QString &file,
                     const QString &saved,
                     TProgressGaps &gaps)
{
    const Integer frames = editor.GetPosition().GetLength();
    TFigures f;
    gaps.Begin();
    const TCpu cpu0 = TCpu::Now(RUSAGE_SELF);
    auto t0 = TClock::now();
    c.Apply(editor.GetTransform());
    f.Editor = SecondsSince(t0);
    f.EditorCpu = TCpu::Now(RUSAGE_SELF) - cpu0;
    f.Gap = gaps.Longest();
    editor.Undo(); // back to the original, and the old blocks can go

    // The same effect and then the first second played, then saved: what a user waits for
    // when the effect's samples are computed as they are read.
    t0 = TClock::now();
    c.Apply(editor.GetTransform());
    {
        std::vector<float> second(std::size_t(format.SampleRate) * std::size_t(format.Channels));
        editor.Audio().Read(0, std::min<Int64>(format.SampleRate, editor.Length()), second.data());
    }
    f.Play = SecondsSince(t0);
    editor.Undo();
    SettleAndRemove(saved);
    const TCpu saveCpu0 = TCpu::Now(RUSAGE_SELF);
    t0 = TClock::now();
    c.Apply(editor.GetTransform());
    editor.SaveAs(saved, WordFalse, 1);
    f.Save = SecondsSince(t0);
    f.SaveCpu = TCpu::Now(RUSAGE_SELF) - saveCpu0;
    editor.Undo();
    SettleAndRemove(saved);

    std::vector<float> copy(whole.Values());
    auto effect = CreateEffect(c.Request, format, frames);
    t0 = TClock::now();
    const std::vector<float> out = RunEffect(*effect, std::move(copy), TRunEnd::Whole);
    f.Process = SecondsSince(t0);

    if (!c.Sox.empty()) {
        f.Sox = SoxSeconds(file, c.Sox, f.SoxCpu, QStringLiteral("-n"));
        f.SoxSave = SoxSeconds(file, c.Sox, f.SoxSaveCpu, saved);
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [NAME-FILTER]\n", argv[0]);
        return 2;
    }
    if (argc > 2 && std::strcmp(argv[1], "--play-hour") == 0) {
        return PlayHour(QString::fromLocal8Bit(argv[2]));
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const char *filter = argc > 2 ? argv[2] : "";
    const QString saved = file + QStringLiteral(".saved.wav");
    const int repeats = std::max(1, qEnvironmentVariableIntValue("EFFECTS_BENCH_ROUNDS"));

    TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
    TProgressGaps gaps;
    editor.SetEvents(&gaps);
    // As the program's editor; EFFECTS_BENCH_COLD=1 shows what the memory kept warm saves.
    editor.SetKeepMemoryWarm(qEnvironmentVariableIntValue("EFFECTS_BENCH_COLD") != 1);
    editor.Open(file, 0);
    const Integer frames = editor.GetPosition().GetLength();
    const TDspFormat format{editor.Channels(), editor.SampleRate()};
    editor.GetPosition().SetSelectionMode(WordTrue);
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(frames);
    const TSampleArray whole = editor.GetSamples(frames);

    // A plain copy of the samples, the yardstick of the per-sample effects (best of three).
    double copySeconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = TClock::now();
        std::vector<float> copy(whole.Values());
        copySeconds = std::min(copySeconds, SecondsSince(t0));
        if (copy.empty()) {
            return 1;
        }
    }
    std::printf("document: %d frames, %d channels, %d Hz; plain copy of the samples %.3f s\n",
                frames,
                format.Channels,
                format.SampleRate,
                copySeconds);
    std::printf("wall seconds, then CPU seconds as user+system; ratios are editor/sox\n");
    std::printf(
        "apply: the effect alone; apply+save: the effect and saving the document as "
        "16-bit WAV against `sox in.wav out.wav <effect>` (target <= 0.5); apply+play: "
        "the effect and the first second read as the player reads it, against SoX's effect alone "
        "(target <= 0.5)\n");
    std::printf("%-28s %7s %7s %7s %6s  %-15s %-15s %6s  %s\n",
                "effect",
                "editor",
                "process",
                "sox",
                "ratio",
                "editor cpu",
                "sox cpu",
                "ratio",
                "notes");

    // Each figure is the best of `repeats` rounds, ours and SoX's alike: a shared machine only
    // ever adds time. A round goes through every effect, so that the rounds of one effect lie
    // minutes apart and a spell of another program's disk or memory traffic spoils one of them,
    // not all.
    std::vector<TCase> cases = Cases();
    std::erase_if(cases, [&](const TCase &c) { return std::strstr(c.Name, filter) == nullptr; });
    std::vector<TFigures> figures(cases.size());
    for (int round = 0; round < repeats; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            figures[i].Keep(MeasureCase(editor, cases[i], whole, format, file, saved, gaps));
        }
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase &c = cases[i];
        const TFigures &f = figures[i];
        const double editorSeconds = f.Editor, playSeconds = f.Play, saveSeconds = f.Save;
        const double processSeconds = f.Process, soxSeconds = f.Sox, soxSaveSeconds = f.SoxSave;
        const TCpu editorCpu = f.EditorCpu, saveCpu = f.SaveCpu, soxCpu = f.SoxCpu,
                   soxSaveCpu = f.SoxSaveCpu;
        const double longestGap = f.Gap;
        char ratio[16] = "-";
        char cpuRatio[16] = "-";
        if (soxSeconds > 0.0) {
            std::snprintf(ratio, sizeof ratio, "%.2f", editorSeconds / soxSeconds);
        }
        if (soxCpu.Total() > 0.0) {
            std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", editorCpu.Total() / soxCpu.Total());
        }
        char editorCpuText[32];
        char soxCpuText[32];
        std::snprintf(
            editorCpuText, sizeof editorCpuText, "%.3f+%.3f", editorCpu.User, editorCpu.Sys);
        std::snprintf(soxCpuText, sizeof soxCpuText, "%.3f+%.3f", soxCpu.User, soxCpu.Sys);
        std::string notes = c.Sox.empty() ? "SoX has none" : "target <= 0.5";
        if (c.PerSample) {
            notes += "; process/copy " + std::to_string(processSeconds / copySeconds).substr(0, 4)
                     + " (target <= 3)";
        }
        if (c.Slow) {
            notes += "; longest progress gap " + std::to_string(longestGap).substr(0, 5)
                     + " s (target <= 0.5)";
        }
        std::printf("%-28s %7.3f %7.3f %7.3f %6s  %-15s %-15s %6s  %s\n",
                    c.Name,
                    editorSeconds,
                    processSeconds,
                    soxSeconds,
                    ratio,
                    editorCpuText,
                    soxCpuText,
                    cpuRatio,
                    notes.c_str());
        char saveRatio[16] = "-";
        char saveCpuRatio[16] = "-";
        if (soxSaveSeconds > 0.0) {
            std::snprintf(saveRatio, sizeof saveRatio, "%.2f", saveSeconds / soxSaveSeconds);
        }
        if (soxSaveCpu.Total() > 0.0) {
            std::snprintf(
                saveCpuRatio, sizeof saveCpuRatio, "%.2f", saveCpu.Total() / soxSaveCpu.Total());
        }
        char playRatio[16] = "-";
        if (soxSeconds > 0.0) {
            std::snprintf(playRatio, sizeof playRatio, "%.2f", playSeconds / soxSeconds);
        }
        std::printf("%-28s   apply+save %7.3f sox %7.3f ratio %5s (target <= 0.5) | cpu "
                    "%.3f+%.3f sox %.3f+%.3f ratio %5s | apply+play 1 s %7.3f ratio %5s\n",
                    "",
                    saveSeconds,
                    soxSaveSeconds,
                    saveRatio,
                    saveCpu.User,
                    saveCpu.Sys,
                    soxSaveCpu.User,
                    soxSaveCpu.Sys,
                    saveCpuRatio,
                    playSeconds,
                    playRatio);
        std::fflush(stdout);
    }
    QFile::remove(saved);
    return 0;
}
