// Driver of bench/audio_engine_bench.sh: times the audio engine's open, save and edit operations
// and reports its memory, one measurement per run, as "name value" lines.
//
//   audio_engine_bench open FILE            seconds (wall and CPU) to open FILE as a document
//   audio_engine_bench save FILE OUT CODE   seconds to save the opened FILE (code 1 WAV, 2 MP3,
//                                           6 OGG Vorbis q5, 11 WMA 128 kbit/s)
//   audio_engine_bench edits FILE           milliseconds of cut, paste, delete, undo and redo
//                                           (median of several rounds)
//   audio_engine_bench memory FILE          peak resident bytes with FILE open, its size as floats,
//                                           and the peak after an edit and its undo

#include "audio_engine/editor/audio_editor_engine.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

double Seconds(const std::function<void()> &work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double TimeOf(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

/// Prints "<name>_seconds <wall>", "<name>_cpu <user + system seconds>", and the two apart as
/// "<name>_user" and "<name>_sys".
void Measure(const char *name, const std::function<void()> &work)
{
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double wall = Seconds(work);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double user = TimeOf(after.ru_utime) - TimeOf(before.ru_utime);
    const double sys = TimeOf(after.ru_stime) - TimeOf(before.ru_stime);
    std::printf("%s_seconds %.3f\n%s_cpu %.3f\n%s_user %.3f\n%s_sys %.3f\n",
                name,
                wall,
                name,
                user + sys,
                name,
                user,
                name,
                sys);
}

long long StatusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

void Select(TAudioEditorEngine &e, Integer a, Integer b)
{
    e.GetPosition().SetSelectionMode(WordTrue);
    e.GetPosition().SetSelectionStart(a);
    e.GetPosition().SetSelectionEnd(b);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s open|save|edits|memory FILE [OUT CODE]\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    TAudioEditorEngine e;
    try {
        if (mode == u"open") {
            Measure("open", [&] { e.Open(file, 0); });
        } else if (mode == u"save" && argc >= 5) {
            e.Open(file, 0);
            const int code = std::atoi(argv[4]);
            if (code == 2)
                e.GetFileFormat().SetMP3Format(44100, 128, 2);
            Measure("save", [&] { e.SaveAs(QString::fromLocal8Bit(argv[3]), WordFalse, code); });
        } else if (mode == u"edits") {
            // Each edit is timed in several rounds (the document restored by untimed undos in
            // between) and the median is reported, so a busy machine does not decide the figure.
            e.Open(file, 0);
            const Integer n = e.GetPosition().GetLength();
            const Integer tenSeconds = 10 * e.SampleRate();
            constexpr int Rounds = 9;
            std::map<std::string, std::vector<double>> ms;
            auto time = [&](const char *name, const std::function<void()> &work) {
                ms[name].push_back(1000 * Seconds(work));
            };
            for (int r = 0; r < Rounds; ++r) {
                Select(e, n / 2 + r * 1001, n / 2 + r * 1001 + tenSeconds);
                time("cut_ms", [&] { e.Cut(); });
                e.GetPosition().SetSelectionMode(WordFalse);
                e.GetPosition().SetCursor(n / 3 + 12345 + r * 77);
                time("paste_ms", [&] { e.Paste(); });
                Select(e, n / 4 + 777 + r, n / 4 + 777 + r + tenSeconds);
                time("delete_ms", [&] { e.DeleteSelection(); });
                time("undo_ms", [&] { e.Undo(); });
                time("redo_ms", [&] { e.Redo(); });
                e.Undo();
                e.Undo();
                e.Undo();
            }
            for (auto &[name, values] : ms) {
                std::sort(values.begin(), values.end());
                std::printf("%s %.3f\n", name.c_str(), values[values.size() / 2]);
            }
        } else if (mode == u"memory") {
            e.Open(file, 0);
            const long long floats = (long long)(e.Length()) * e.Channels() * 4;
            std::printf("floats_bytes %lld\n", floats);
            std::printf("peak_open_bytes %lld\n", StatusBytes("VmHWM:"));
            const Integer n = e.GetPosition().GetLength();
            Select(e, n / 2, n / 2 + 10 * e.SampleRate());
            e.Cut();
            e.GetPosition().SetSelectionMode(WordFalse);
            e.GetPosition().SetCursor(n / 5);
            e.Paste();
            e.Undo();
            e.Undo();
            std::printf("peak_after_edit_bytes %lld\n", StatusBytes("VmHWM:"));
        } else {
            std::fprintf(stderr, "unknown mode\n");
            return 2;
        }
    } catch (const std::exception &ex) {
        std::fprintf(stderr, "error: %s\n", ex.what());
        return 1;
    }
    return 0;
}
