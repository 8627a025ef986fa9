#include "app/start/paint_times.h"

#include "platform/fw/controls/control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

bool Wanted()
{
    static const bool wanted = std::getenv("QUILLON_PAINT_TIMES") != nullptr;
    return wanted;
}

double Now()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

/// The calling thread's processor time in milliseconds, which a crowded machine disturbs far
/// less than the wall clock.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

void NotePaintTime(const char *What)
{
    if (Wanted()) {
        std::fprintf(stderr, "quillon-times: %s %.3f\n", What, Now());
        std::fflush(stderr);
    }
}

void WatchPaintTimes(TCustomForm &Main)
{
    if (!Wanted()) {
        return;
    }
    // The main window counts as painted at the first paint of the form or of any of the two
    // watched here; its own area is mostly covered by its children.
    auto painted = std::make_shared<bool>(false);
    auto firstPaint = [painted] {
        if (!*painted) {
            *painted = true;
            NotePaintTime("main-painted");
        }
    };
    TWndMethod mainProc = Main.WindowProc();
    Main.SetWindowProc([mainProc, firstPaint](TMessage &Message) {
        mainProc(Message);
        if (Message.Msg == WM_PAINT) {
            firstPaint();
        }
    });
    auto *wave = dynamic_cast<TControl *>(Main.FindComponent(QStringLiteral("AudioEditor")));
    if (wave == nullptr) {
        return;
    }
    TWndMethod waveProc = wave->WindowProc();
    TCustomForm *main = &Main;
    wave->SetWindowProc([waveProc, main, firstPaint](TMessage &Message) {
        if (Message.Msg != WM_PAINT) {
            waveProc(Message);
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = ThreadCpuMs();
        waveProc(Message);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = ThreadCpuMs() - cpuBefore;
        firstPaint();
        std::fprintf(stderr,
                     "quillon-times: wave-painted %.3f %.3f %.3f %s\n",
                     Now(),
                     ms,
                     cpuMs,
                     qUtf8Printable(main->Caption()));
        std::fflush(stderr);
    });
}
