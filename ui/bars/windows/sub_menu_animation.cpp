// How the drop-down menu window opens: faded in by a timer of the window's thread, or unfolded
// or slid open by a worker that hands the frames to the window.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/animation_thread.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/bars/windows/sub_menu_control.h"

void TqxBarSubMenuControl::ShowWindowAnimated()
{
    FAnimation.reset();
    StopAnimation();
    const TqxBarMenuAnimations kind = FAnimationKind;
    const bool hasLinks = ItemLinks() != nullptr && ItemLinks()->GetShownCount() > 0;
    // The manager's state counts, not the window's: a menu whose entries stay commands while
    // the bars are customized still opens at once then.
    TqxBarManager *manager = GetBarManager();
    const bool framed = AnimatesMenuFrames(
        kind, hasLinks, manager != nullptr && manager->IsCustomizingOrDesigning(), false);
    if (!HandleAllocated() || (kind != maFade && !framed)) {
        FinishShowAnimation(BoundsRect());
        return;
    }
    const TRect final = BoundsRect();
    // A menu that placement flipped above or left of its anchor grows toward that anchor; one
    // only pushed back onto the work area grows as usual.
    const bool upward = FFlippedY;
    const bool leftward = FFlippedX;
    if (framed) {
        TqxBarMenuAnimationParams params
            = MakeMenuAnimationParams(kind, final, ClientWidth(), ClientHeight(), leftward, upward);
        params.Menu = this;
        FHasAnimationMousePos = false;
        FAnimator = new TqxBarAnimationThread(params, this);
        FAnimator->OnTerminate
            = [this](TqxBarAnimationThread *AThread) { AnimationThreadTerminated(AThread); };
        FAnimator->Resume();
        return;
    }
    // A fade draws no frames of its own: the shadow waits only for its last step.
    FAnimateOnShow = false;
    HWND window = Handle();
    SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    // The shadow joins once the window is fully shown.
    FAnimation = std::make_unique<TqxBarMenuAnimationPlayer>(
        PlanMenuFade(final, ClientWidth(), ClientHeight()),
        [this, window](const TqxBarMenuAnimationFrame &AFrame, bool ALast) {
            SetBoundsRect(AFrame.Bounds);
            SetLayeredWindowAttributes(window, 0, AFrame.Opacity, LWA_ALPHA);
            Invalidate();
            if (ALast) {
                UpdateShadow(true);
            }
        });
    FAnimation->Start();
}

bool TqxBarSubMenuControl::IsAnimating() const
{
    return FAnimator != nullptr && !FAnimator->Suspended();
}

void TqxBarSubMenuControl::StopAnimation()
{
    if (FAnimator != nullptr) {
        FreeAnimationThread();
    }
    if (FAnimation != nullptr && FAnimation->IsAnimating()) {
        FAnimation->Stop();
    }
}

void TqxBarSubMenuControl::FreeAnimationThread()
{
    TqxBarAnimationThread *thread = FAnimator;
    thread->FreeOnTerminate = false;
    thread->Terminate();
    thread->WaitFor();
    // The worker has ended: its last step runs here, as it would have from its message.
    thread->EndOnWindowThread();
    delete thread;
}

void TqxBarSubMenuControl::AnimationThreadTerminated(TqxBarAnimationThread *AThread)
{
    if (FAnimator == AThread) {
        FAnimator = nullptr;
    }
}

void TqxBarSubMenuControl::FinishShowAnimation(const TRect &AFinalBounds)
{
    if (FClosed || IsBarDestroying()) {
        return;
    }
    FAnimateOnShow = false;
    SetBoundsRect(AFinalBounds);
    if (!IsVisible()) {
        SetVisible(true);
    }
    UpdateShadow(true);
    Repaint();
}
