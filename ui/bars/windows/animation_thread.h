#pragma once

// The worker that unfolds or slides a drop-down menu open. The menu is painted once, at its
// final size, into an off-screen image and its frames (the window's bounds and the part of the
// image each shows) are planned before the worker starts; the worker then hands the frames one
// by one, at the pace of the tick count, to the menu window through the window's message queue. The window's own
// thread shows the frames, so only that thread ever touches the window. Stopping (a real
// pointer movement, a key, a press, the window closing) ends the worker, waits for it and then
// finishes the show on the window's thread: the final bounds and a repaint.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/messages.h"
#include "ui/bars/windows/menu_animation.h"

#include <atomic>
#include <functional>
#include <thread>

class TqxBarSubMenuControl;

/// Posted by the worker to the menu window, WParam the thread's serial number: show the frame
/// numbered LParam (from 1); the frames have ended.
constexpr UINT CM_MENUANIMATIONFRAME = WM_APP + 0x3A0;
constexpr UINT CM_MENUANIMATIONDONE = WM_APP + 0x3A1;

class TqxBarAnimationThread
{
public:
    /// Made suspended, on the window's thread: copies the parameters and paints the menu's
    /// whole client area into the off-screen image.
    TqxBarAnimationThread(const TqxBarMenuAnimationParams &AParams, TqxBarSubMenuControl *AMenu);
    /// Waits for the worker, then frees the image.
    ~TqxBarAnimationThread();
    TqxBarAnimationThread(const TqxBarAnimationThread &) = delete;
    TqxBarAnimationThread &operator=(const TqxBarAnimationThread &) = delete;

    /// Starts the worker.
    void Resume();
    bool Suspended() const { return FSuspended; }
    /// Asks the worker to stop after the frame it is on.
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    /// Blocks until the worker has ended (at once when it never ran).
    void WaitFor();
    /// Whether the window's thread frees the thread once its frames have ended.
    bool FreeOnTerminate = true;
    /// Run on the window's thread when the frames have ended or the thread was stopped.
    std::function<void(TqxBarAnimationThread *)> OnTerminate;

    /// Tells this thread's messages from those of a thread that ran before on the same window.
    UINT_PTR Serial() const { return FSerial; }
    const TqxBarMenuAnimationParams &Params() const { return FParams; }

    // On the window's thread.
    /// Shows a frame the worker handed over (numbered from 1).
    void ShowFrame(Integer AFrameIndex);
    /// The frames have ended (or the thread was stopped and waited for): OnTerminate, then the
    /// final bounds and a repaint, once; a thread that frees itself is gone afterwards.
    void EndOnWindowThread();

    /// Threads whose worker has not yet ended on the window's thread.
    static bool AnyRunning();
    /// Every running show ends at its final bounds (a key went down).
    static void StopAll();

private:
    /// The worker: RunFrames, then DoTerminate.
    void Execute();
    void RunFrames();
    void DrawFrame(Integer AFrameIndex);
    /// Hands the end over to the window's thread.
    void DoTerminate();
    void FinishAnimation();

    TqxBarMenuAnimationParams FParams;
    TqxBarSubMenuControl *FMenu;
    HWND FWindow;
    UINT_PTR FSerial;
    TqxBarMenuAnimationPlan FPlan;
    HDC FImageDC = nullptr;
    HBITMAP FImageBitmap = nullptr;
    HGDIOBJ FImagePrevObject = nullptr;
    std::thread FThread;
    std::atomic<bool> FTerminated{false};
    bool FSuspended = true;
    bool FEnded = false;
};
