/*
 * Works out a menu's opening as a complete list of frames, then plays that list on a timer.
 * PlanMenuAnimation turns the kind, the final window rectangle and the opening directions into
 * frames that pair window bounds with the part of the finished menu picture to show. Each plan
 * ends with the finished menu, so a show cut short ends in the same state as a full one. The
 * player passes frames to its handler, the first from Start and later ones from timer ticks, and
 * keeps itself in a shared list while running. That list has no lock, so players belong on one
 * thread.
 */
#include "ui/bars/windows/menu_animation.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "ui/bars/windows/animation_thread.h"
#include "ui/common/windows/message_windows.h"

#include <algorithm>

// A random kind must be resolved here before planning, since the planner gives maRandom the final
// frame only. Values 0 to 32 unfold, 33 to 65 slide and the rest fade; without a generator the
// value is 0, which unfolds.
TqxBarMenuAnimations ChooseMenuAnimation(TqxBarMenuAnimations AKind,
                                         const std::function<Integer()> &ARandom100)
{
    if (AKind != maRandom) {
        return AKind;
    }
    const Integer r = ARandom100 ? ARandom100() : 0;
    if (r < 33) {
        return maUnfold;
    }
    return r < 66 ? maSlide : maFade;
}

// Fading is left out because its frames change opacity, not the window's bounds.
bool AnimatesMenuFrames(TqxBarMenuAnimations AKind,
                        bool AHasShownLinks,
                        bool ACustomizing,
                        bool ADesigning)
{
    return (AKind == maUnfold || AKind == maSlide) && AHasShownLinks && !ACustomizing
           && !ADesigning;
}

TqxBarMenuAnimationParams MakeMenuAnimationParams(TqxBarMenuAnimations AKind,
                                                  const TRect &AFinalWindowRect,
                                                  Integer AClientWidth,
                                                  Integer AClientHeight,
                                                  bool AOpensLeftward,
                                                  bool AOpensUpward)
{
    TqxBarMenuAnimationParams p;
    p.Kind = AKind;
    p.OpensLeftward = AOpensLeftward;
    p.OpensUpward = AOpensUpward;
    p.FinalLeft = AFinalWindowRect.Left;
    p.FinalTop = AFinalWindowRect.Top;
    p.FinalClientWidth = std::max(0, AClientWidth);
    p.FinalClientHeight = std::max(0, AClientHeight);
    // The frame extra is what the window adds around its client area: a window 206 wide with a
    // client width of 200 gives 6. The plan works in client sizes and adds this back.
    p.FrameExtraWidth = AFinalWindowRect.Width() - p.FinalClientWidth;
    p.FrameExtraHeight = AFinalWindowRect.Height() - p.FinalClientHeight;
    const Integer W = p.FinalClientWidth;
    const Integer H = p.FinalClientHeight;
    if (AKind == maUnfold) {
        // Both sides grow by a step per frame, keeping their difference.
        p.SizeOffset = H - W;
        if (p.SizeOffset > 0) {
            p.ShownRect = TRect{0, 0, 0, H - W};
            p.Distance = W;
        } else {
            p.ShownRect = TRect{0, 0, W - H, 0};
            p.Distance = H;
        }
        p.StepSize = 8;
    } else if (AKind == maSlide) {
        p.SizeOffset = 0;
        p.ShownRect = TRect{0, 0, W, 0};
        p.Distance = H;
        p.StepSize = 17;
    }
    return p;
}

TqxBarMenuAnimationPlan PlanMenuUnfoldOrSlide(const TqxBarMenuAnimationParams &AParams)
{
    TqxBarMenuAnimationPlan plan;
    const Integer W = AParams.FinalClientWidth;
    const Integer H = AParams.FinalClientHeight;
    const TRect finalBounds{AParams.FinalLeft,
                            AParams.FinalTop,
                            AParams.FinalLeft + W + AParams.FrameExtraWidth,
                            AParams.FinalTop + H + AParams.FrameExtraHeight};
    const bool frames = (AParams.Kind == maUnfold || AParams.Kind == maSlide)
                        && AParams.StepSize > 0 && AParams.Distance > 0;
    if (frames) {
        // The division drops the remainder and the closing frame makes up for it. A slide over 120
        // in steps of 17 has 7 frames, the last at 119, before the final 120.
        const Integer count = AParams.Distance / AParams.StepSize;
        for (Integer i = 1; i <= count; ++i) {
            const Integer a = i * AParams.StepSize;
            Integer w;
            Integer h;
            // The offset goes to the longer side: with -80 the first step of 8 gives 88 by 8, with
            // an offset of 60 it gives 8 by 68.
            if (AParams.SizeOffset < 0) {
                w = a - AParams.SizeOffset;
                h = a;
            } else {
                w = a;
                h = a + AParams.SizeOffset;
            }
            if (AParams.Kind == maSlide) {
                w = W;
            }
            // Values from MakeMenuAnimationParams already stay within these limits; the clamp
            // matters for parameters filled in by other means.
            w = std::clamp(w, 0, W);
            h = std::clamp(h, 0, H);
            // The edge the menu opens from stays where the final bounds put it.
            const Integer x = AParams.OpensLeftward
                                  ? finalBounds.Right - AParams.FrameExtraWidth - w
                                  : AParams.FinalLeft;
            const Integer y = AParams.OpensUpward
                                  ? finalBounds.Bottom - AParams.FrameExtraHeight - h
                                  : AParams.FinalTop;
            TqxBarMenuAnimationFrame frame;
            frame.Bounds
                = TRect{x, y, x + w + AParams.FrameExtraWidth, y + h + AParams.FrameExtraHeight};
            // Opening downward shows the lower end of the picture first, so the menu seems to
            // slide out from under its top edge; opening upward starts with the picture's top.
            if (AParams.OpensUpward) {
                frame.Source = TRect{0, 0, w, h};
            } else if (AParams.OpensLeftward) {
                frame.Source = TRect{W - w, H - h, W, H};
            } else {
                frame.Source = TRect{0, H - h, w, H};
            }
            plan.push_back(frame);
        }
    }
    // Added for every kind and size, so a plan is never empty and an unanimated kind yields just
    // this frame.
    TqxBarMenuAnimationFrame last;
    last.Bounds = finalBounds;
    last.Source = TRect{0, 0, W, H};
    plan.push_back(last);
    return plan;
}

TqxBarMenuAnimationPlan PlanMenuFade(const TRect &AFinalWindowRect,
                                     Integer AClientWidth,
                                     Integer AClientHeight,
                                     Integer ADuration,
                                     Cardinal AInterval)
{
    TqxBarMenuAnimationPlan plan;
    const TRect source{0, 0, std::max(0, AClientWidth), std::max(0, AClientHeight)};
    // At least 1, or the loop below would not advance.
    const Integer interval = std::max<Integer>(1, Integer(AInterval));
    const Integer duration = std::max(0, ADuration);
    // With duration 200 and interval 50 the opacities are 0, 63, 127 and 191; the closing frame
    // then keeps the frame's default opacity. A duration of 0 skips the loop and with it the
    // division.
    for (Integer t = 0; t < duration; t += interval) {
        TqxBarMenuAnimationFrame frame;
        frame.Bounds = AFinalWindowRect;
        frame.Source = source;
        frame.Opacity = Byte(255 * t / duration);
        plan.push_back(frame);
    }
    TqxBarMenuAnimationFrame last;
    last.Bounds = AFinalWindowRect;
    last.Source = source;
    plan.push_back(last);
    return plan;
}

TqxBarMenuAnimationPlan PlanMenuAnimation(TqxBarMenuAnimations AKind,
                                          const TRect &AFinalWindowRect,
                                          Integer AClientWidth,
                                          Integer AClientHeight,
                                          bool AOpensLeftward,
                                          bool AOpensUpward)
{
    if (AKind == maFade) {
        return PlanMenuFade(AFinalWindowRect, AClientWidth, AClientHeight);
    }
    return PlanMenuUnfoldOrSlide(MakeMenuAnimationParams(
        AKind, AFinalWindowRect, AClientWidth, AClientHeight, AOpensLeftward, AOpensUpward));
}

// Copies to the client origin, since the movement comes from the window's bounds. The frame's
// opacity is not applied here.
void DrawMenuAnimationFrame(HDC ADest, HDC AImage, const TqxBarMenuAnimationFrame &AFrame)
{
    const TRect &s = AFrame.Source;
    if (s.IsEmpty()) {
        return;
    }
    BitBlt(ADest, 0, 0, s.Width(), s.Height(), AImage, s.Left, s.Top, SRCCOPY);
}

namespace {

/// The players whose show runs now.
std::vector<TqxBarMenuAnimationPlayer *> &RunningPlayers()
{
    static std::vector<TqxBarMenuAnimationPlayer *> players;
    return players;
}

void ForgetRunningPlayer(TqxBarMenuAnimationPlayer *APlayer)
{
    std::erase(RunningPlayers(), APlayer);
}

} // namespace

// Works on a copy of the list, because stopping a player removes it from the list being walked.
void TqxBarMenuAnimationPlayer::StopAll()
{
    // Unfolding and sliding shows run on workers of their own.
    TqxBarAnimationThread::StopAll();
    // A stopped show's last frame may end another one: each is looked up again first.
    const std::vector<TqxBarMenuAnimationPlayer *> players = RunningPlayers();
    for (TqxBarMenuAnimationPlayer *player : players) {
        if (std::ranges::find(RunningPlayers(), player) != RunningPlayers().end()) {
            player->Stop();
        }
    }
}

bool TqxBarMenuAnimationPlayer::AnyAnimating()
{
    return !RunningPlayers().empty() || TqxBarAnimationThread::AnyRunning();
}

TqxBarMenuAnimationPlayer::TqxBarMenuAnimationPlayer(TqxBarMenuAnimationPlan APlan,
                                                     TFrameHandler AOnFrame,
                                                     Cardinal AInterval)
    : FPlan(std::move(APlan))
    , FOnFrame(std::move(AOnFrame))
    , FInterval(std::max<Cardinal>(1, AInterval))
{}

// Leaving the list here keeps StopAll from meeting a freed player. The last frame is not shown, so
// an owner that needs it calls Stop first.
TqxBarMenuAnimationPlayer::~TqxBarMenuAnimationPlayer()
{
    ForgetRunningPlayer(this);
    delete FTimer;
}

void TqxBarMenuAnimationPlayer::Start()
{
    if (FRunning || FPlan.empty()) {
        return;
    }
    // Running state and list entry are set before the first frame goes out, so a handler can
    // already call Stop from it.
    FRunning = true;
    RunningPlayers().push_back(this);
    FNext = 0;
    FHasMousePos = false;
    ShowFrame(0);
    // A plan of one frame is finished by now, as is a show its handler stopped, and neither needs
    // a timer.
    if (!FRunning) {
        return;
    }
    FTimer = new TqcTimer(nullptr);
    FTimer->SetInterval(FInterval);
    FTimer->SetOnTimer(TNotifyEvent(this, &TqxBarMenuAnimationPlayer::Tick));
}

void TqxBarMenuAnimationPlayer::Stop()
{
    if (!FRunning) {
        return;
    }
    // Jumps to the closing frame, so the handler still receives the final bounds. A running player
    // has a non-empty plan, so the subtraction cannot wrap.
    ShowFrame(FPlan.size() - 1);
}

void TqxBarMenuAnimationPlayer::MouseMoved(TPoint AScreenPos)
{
    if (!FRunning) {
        return;
    }
    // The first position is only remembered: Windows can send a mouse move when a window appears
    // under a resting pointer, and that must not end the show.
    if (!FHasMousePos) {
        FHasMousePos = true;
        FMousePos = AScreenPos;
        return;
    }
    if (AScreenPos.X != FMousePos.X || AScreenPos.Y != FMousePos.Y) {
        Stop();
    }
}

void TqxBarMenuAnimationPlayer::Tick(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (FRunning) {
        ShowFrame(std::size_t(FNext));
    }
}

void TqxBarMenuAnimationPlayer::ShowFrame(std::size_t AIndex)
{
    const bool last = AIndex + 1 >= FPlan.size();
    // Advanced before the handler runs, so the next tick continues after this frame.
    FNext = Integer(AIndex) + 1;
    if (last) {
        Finish();
    }
    // The player is finished before the last frame goes out, so a handler that stops it or
    // starts a new show finds it idle. (A handler must not free the player itself: its timer
    // is firing; free it from a posted call.)
    if (FOnFrame) {
        FOnFrame(FPlan[AIndex], last);
    }
}

void TqxBarMenuAnimationPlayer::Finish()
{
    FRunning = false;
    ForgetRunningPlayer(this);
    if (FTimer != nullptr) {
        // The timer is switched off but not deleted, because this can run from inside its own
        // tick; the destructor frees it.
        FTimer->SetEnabled(false);
    }
}
