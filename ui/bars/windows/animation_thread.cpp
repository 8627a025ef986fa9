#include "ui/bars/windows/animation_thread.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/win/clock.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

/// Waits until the tick count has moved on from where it was after the frame, so the frames
/// follow at the tick count's own pace. The worker naps on its own; the program's clock only
/// tells it when time has moved on.
void WaitForNextTick(const TqxBarAnimationThread &AThread)
{
    const DWORD start = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (!AThread.Terminated() && GetTickCount() == start) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Threads whose end has not yet been handled on the window's thread (that thread only).
std::vector<TqxBarAnimationThread *> &RunningThreads()
{
    static std::vector<TqxBarAnimationThread *> threads;
    return threads;
}

UINT_PTR NextSerial()
{
    static UINT_PTR serial = 0;
    return ++serial;
}

} // namespace

TqxBarAnimationThread::TqxBarAnimationThread(const TqxBarMenuAnimationParams &AParams,
                                             TqxBarSubMenuControl *AMenu)
    : FParams(AParams)
    , FMenu(AMenu)
    , FWindow(AMenu->Handle())
    , FSerial(NextSerial())
    , FPlan(PlanMenuUnfoldOrSlide(AParams))
{
    FParams.Menu = AMenu;
    // The whole menu at its final size, which the frames show parts of.
    HDC menuDC = AMenu->Canvas()->Handle();
    FImageDC = CreateCompatibleDC(menuDC);
    FImageBitmap = CreateCompatibleBitmap(
        menuDC, std::max(1, AParams.FinalClientWidth), std::max(1, AParams.FinalClientHeight));
    FImagePrevObject = SelectObject(FImageDC, FImageBitmap);
    AMenu->PaintWindow(FImageDC);
}

TqxBarAnimationThread::~TqxBarAnimationThread()
{
    Terminate();
    WaitFor();
    std::erase(RunningThreads(), this);
    SelectObject(FImageDC, FImagePrevObject);
    DeleteObject(FImageBitmap);
    DeleteDC(FImageDC);
}

void TqxBarAnimationThread::Resume()
{
    if (!FSuspended) {
        return;
    }
    FSuspended = false;
    RunningThreads().push_back(this);
    FThread = std::thread([this] { Execute(); });
}

void TqxBarAnimationThread::Terminate()
{
    FTerminated = true;
}

void TqxBarAnimationThread::WaitFor()
{
    if (FThread.joinable()) {
        FThread.join();
    }
}

bool TqxBarAnimationThread::AnyRunning()
{
    return !RunningThreads().empty();
}

void TqxBarAnimationThread::StopAll()
{
    // Stopping one show may close menus: each thread is looked up again first.
    const std::vector<TqxBarAnimationThread *> threads = RunningThreads();
    for (TqxBarAnimationThread *thread : threads) {
        if (std::ranges::find(RunningThreads(), thread) != RunningThreads().end()) {
            thread->FMenu->StopAnimation();
        }
    }
}

// --- the worker ---

void TqxBarAnimationThread::Execute()
{
    RunFrames();
    DoTerminate();
}

void TqxBarAnimationThread::RunFrames()
{
    // The plan's last entry is the final bounds, which the window's thread sets at the end.
    const Integer frames = FParams.StepSize > 0 ? FParams.Distance / FParams.StepSize : 0;
    for (Integer i = 1; i <= frames && !Terminated(); ++i) {
        DrawFrame(i);
        WaitForNextTick(*this);
    }
}

void TqxBarAnimationThread::DrawFrame(Integer AFrameIndex)
{
    PostMessage(FWindow, CM_MENUANIMATIONFRAME, WPARAM(FSerial), LPARAM(AFrameIndex));
}

void TqxBarAnimationThread::DoTerminate()
{
    PostMessage(FWindow, CM_MENUANIMATIONDONE, WPARAM(FSerial), 0);
}

// --- the window's thread ---

void TqxBarAnimationThread::ShowFrame(Integer AFrameIndex)
{
    // The plan's last entry is the final bounds, which only the end sets.
    if (FEnded || AFrameIndex < 1 || std::size_t(AFrameIndex) >= FPlan.size()) {
        return;
    }
    const TqxBarMenuAnimationFrame &frame = FPlan[std::size_t(AFrameIndex - 1)];
    TqxBarSubMenuControl *menu = FMenu;
    if (menu->IsBarDestroying()) {
        return;
    }
    // The window grows from the edge it opens from and shows the matching part of the image.
    menu->SetBoundsRect(frame.Bounds);
    if (!menu->IsVisible()) {
        menu->SetVisible(true);
    }
    HDC dc = GetDC(FWindow);
    menu->SelectNonRecentPalette(dc);
    DrawMenuAnimationFrame(dc, FImageDC, frame);
    FParams.ShownRect = menu->ClientRect();
    menu->RestoreDefaultPalette(dc);
    ReleaseDC(FWindow, dc);
}

void TqxBarAnimationThread::EndOnWindowThread()
{
    if (FEnded) {
        return;
    }
    FEnded = true;
    std::erase(RunningThreads(), this);
    if (OnTerminate) {
        OnTerminate(this);
    }
    FinishAnimation();
    if (FreeOnTerminate) {
        delete this;
    }
}

void TqxBarAnimationThread::FinishAnimation()
{
    FMenu->FinishShowAnimation(FPlan.back().Bounds);
}
