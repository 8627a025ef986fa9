// Driver of bench/display_bench.sh: times the waveform display of the editor control on a real
// document, as "name value" lines (milliseconds unless the name says otherwise; each figure the
// median of several rounds, each also as <name>_cpu: the thread's CPU time).
//
//   display_bench FILE [WIDTH]
//   display_bench --show FILE [FIRST LAST]
//                                 shows the display controls on FILE in a window until closed
//                                 (for looking at them, e.g. under Xvfb), the waveform zoomed to
//                                 frames FIRST..LAST when given
//
// repaint_first     the first paint of the whole document after opening it (once, not a median;
//                   _faults: the page faults it took)
// repaint_full      the whole document at WIDTH x 400 pixels again (rulers, markers, blit; the
//                   columns of an unchanged view are kept)
// repaint_full_new  the same for a whole view just changed (its columns read from the summaries)
// scroll_<zoom>     one wheel step of scrolling and the repaint, at views of several widths
// zoom_<zoom>       one Ctrl+wheel step in and one out, each with its repaint
// spectral_10s      the spectral view of a new 10 s view (FFTs and shading)
// summary_ratio     bytes of the display summaries / bytes of the samples as 16-bit PCM

#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/display/curve_display.h"
#include "audio_engine/display/visualization.h"
#include "platform/fw/application.h"
#include "platform/win/window/input_simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

class THost : public TCustomControl
{
public:
    explicit THost(TComponent *AOwner)
        : TCustomControl(AOwner)
    {
        FVisible = false;
        FControlStyle.Include(csAcceptsControls);
    }

protected:
    void CreateParams(TCreateParams &Params) override
    {
        TCustomControl::CreateParams(Params);
        Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    }
    bool ShowsAsTopLevel() const override { return true; }
};

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// Median wall-clock and CPU milliseconds of `work`, printed as "<name> <wall>" and
/// "<name>_cpu <cpu>": CPU time is what a crowded machine disturbs least.
void Measure(const char *name,
             const std::function<void()> &work,
             int rounds = 15,
             double divide = 1.0)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < rounds; ++i) {
        const double c0 = ThreadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        work();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        cpu.push_back(ThreadCpuMs() - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%s %.3f\n%s_cpu %.3f\n",
                name,
                wall[wall.size() / 2] / divide,
                name,
                cpu[cpu.size() / 2] / divide);
}

/// The controls side by side on a real file: the waveform with rulers, a selection and markers,
/// the level bars, the spectral view, the curve editor and the analysis display.
int Show(const QString &file, Integer first, Integer last)
{
    TOwnedPtr<THost> host(new THost(nullptr));
    host->SetBounds(20, 20, 1220, 740);
    host->SetColor(clBtnFace);
    const TAudioFont rulerFont{QStringLiteral("Tahoma"), 7, 0xF8DCA8};
    const auto editorAt = [&](TRect r, Integer view) {
        auto *editor = new TAudioEditor2(host.get());
        editor->SetParent(host.get());
        editor->SetBoundsRect(r);
        editor->Open(file, 0);
        editor->GetScaleX().SetFont(rulerFont);
        editor->GetScaleY().SetFont(rulerFont);
        editor->SetTypeBorder(4);
        editor->SetTypeView(view);
        IAudioEditor2Position &pos = editor->GetPosition();
        const Integer n = pos.GetLength();
        pos.SetSelectionMode(-1);
        pos.SetSelectionStart(n / 3);
        pos.SetSelectionEnd(n / 2);
        IAudioEditor2Markers &markers = editor->GetMarkers();
        markers.Add(n / 8, 0, QStringLiteral("Intro"), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
        markers.Add(
            n * 5 / 8, n / 6, QStringLiteral("Chorus"), QStringLiteral("Region"), 0, 0, 0, 0, 0);
        return editor;
    };
    TAudioEditor2 *wave = editorAt(TRect{10, 10, 1170, 300}, 0);
    if (last > first) {
        wave->SetView(first, last);
    }
    editorAt(TRect{10, 310, 1170, 500}, 1)->GetScaleY().SetFormat(3);
    for (Integer i = 0; i < 2; ++i) {
        auto *bar = new TAudioAmpBar2(host.get());
        bar->SetParent(host.get());
        bar->SetBounds(1172 + 8 * i, 10, 7, 290);
        bar->SetValue(i == 0 ? 72 : 48);
    }
    auto *curve = new TAudioTransformDisplay2(host.get());
    curve->SetParent(host.get());
    curve->SetBounds(10, 515, 545, 200);
    curve->SetFont(TAudioFont{QStringLiteral("Tahoma"), 7, 0xF8DCA8});
    curve->SetScaleXMax(Single(wave->GetPosition().GetLength()));
    auto *vis = new TAudioVisualization2(host.get());
    vis->SetParent(host.get());
    vis->SetBounds(570, 515, 600, 200);
    vis->SetVisType(3);
    vis->SetWindowArraySize(1024);
    // The analysis of 2048 frames from the selection's start.
    vis->SetArray(wave->GetSamples(2048));
    host->Show();
    // Two points clicked into the curve.
    const double end = curve->Model().XMax();
    for (const TCurvePoint p : {TCurvePoint{end * 0.25, -12}, TCurvePoint{end * 0.6, 8}}) {
        SimulateMouse(curve->WindowHandle(), WM_LBUTTONDOWN, curve->PointPos(p), MK_LBUTTON);
        SimulateMouse(curve->WindowHandle(), WM_LBUTTONUP, curve->PointPos(p));
    }
    Application->Run();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [WIDTH]\n", argv[0]);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const bool show = std::strcmp(argv[1], "--show") == 0 && argc > 2;
    const QString file = QString::fromLocal8Bit(argv[show ? 2 : 1]);
    const Integer width = argc > 2 && !show ? std::atoi(argv[2]) : 1280;
    TApplicationInstance app = Application->Initialize(argc, argv);
    if (show) {
        return Show(file, argc > 4 ? std::atoi(argv[3]) : 0, argc > 4 ? std::atoi(argv[4]) : 0);
    }
    TOwnedPtr<THost> host(new THost(nullptr));
    host->SetBounds(0, 0, width + 40, 440);
    auto *editor = new TAudioEditor2(host.get());
    editor->SetParent(host.get());
    editor->SetBounds(0, 0, width + 40, 400);
    host->Show();
    editor->Open(file, 0);
    editor->SetTypeBorder(4);
    // The waveform itself WIDTH pixels wide: the rulers and border come on top.
    editor->SetWidth(width + (editor->ClientWidth() - editor->WaveArea().Width()));
    host->SetWidth(editor->Width());
    editor->GetMarkers().Add(
        1000000, 0, QStringLiteral("Mark"), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
    editor->GetMarkers().Add(
        3000000, 500000, QStringLiteral("Part"), QStringLiteral("Region"), 0, 0, 0, 0, 0);
    IAudioEditor2Position &pos = editor->GetPosition();
    pos.SetSelectionMode(-1);
    pos.SetSelectionStart(pos.GetLength() / 4);
    pos.SetSelectionEnd(pos.GetLength() / 2);
    const Int64 length = pos.GetLength();
    const Integer rate = editor->GetFileInfo().GetSampleRate();
    std::printf(
        "frames %lld\nwave_width %d\n", static_cast<long long>(length), editor->WaveArea().Width());

    editor->ZoomFull();
    {
        // The first paint builds the per-block pairs, and its columns are the first to touch
        // the pages of the file the samples are mapped from: one measurement, with the page
        // faults it took.
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        const double c0 = ThreadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        editor->Repaint();
        const double wall
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
        const double cpu = ThreadCpuMs() - c0;
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        std::printf("repaint_first %.3f\nrepaint_first_cpu %.3f\nrepaint_first_faults %ld\n",
                    wall,
                    cpu,
                    (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt));
    }
    Measure("repaint_full", [&] {
        editor->Refresh();
        editor->Repaint();
    });
    // The same with every column computed afresh: the view ends a frame earlier each round, in
    // turn over more views than the painter keeps.
    int round = 0;
    Measure("repaint_full_new", [&] {
        ++round;
        editor->SetView(0, Integer(length - 1 - round % 3));
        editor->Repaint();
    });
    editor->ZoomFull();

    const HWND window = editor->WindowHandle();
    const TPoint middle{editor->WaveArea().Left + editor->WaveArea().Width() / 2, 200};
    struct TZoom
    {
        const char *Name;
        Int64 Frames;
    };
    const TZoom zooms[] = {{"whole", length},
                           {"10min", Int64(rate) * 600},
                           {"10s", Int64(rate) * 10},
                           {"1s", rate},
                           {"samples", 400}};
    for (const TZoom &z : zooms) {
        const Int64 start = std::max<Int64>(0, length / 3);
        const Int64 span = std::min(z.Frames, length);
        editor->SetView(Integer(std::min(start, length - span)),
                        Integer(std::min(start, length - span) + span));
        editor->Repaint();
        bool back = false;
        const std::string scroll = std::string("scroll_") + z.Name;
        Measure(scroll.c_str(), [&] {
            SimulateMouseWheel(window, middle, back ? 120 : -120);
            back = !back;
            editor->Repaint();
        });
        const std::string zoom = std::string("zoom_") + z.Name;
        Measure(
            zoom.c_str(),
            [&] {
                SimulateMouseWheel(window, middle, 120, MK_CONTROL);
                editor->Repaint();
                SimulateMouseWheel(window, middle, -120, MK_CONTROL);
                editor->Repaint();
            },
            15,
            2.0);
    }

    editor->SetTypeView(1);
    Integer shift = 0;
    Measure(
        "spectral_10s",
        [&] {
            const Int64 seconds = std::max<Int64>(length / rate - 10, 1);
            const Integer first = Integer(rate * ((1 + 11 * shift++) % seconds));
            editor->SetView(first, first + rate * 10);
            editor->Repaint();
        },
        7);
    Measure(
        "spectral_repaint_same_view", [&] { editor->Repaint(); }, 7);

    const double summary = double(editor->Summary().SummaryBytes());
    const double samples16 = double(length) * editor->GetFileInfo().GetChannels() * 2.0;
    std::printf(
        "summary_bytes %.0f\nsummary_ratio_pct %.3f\n", summary, 100.0 * summary / samples16);
    return 0;
}
