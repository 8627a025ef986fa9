#pragma once

// How a drop-down menu opens: at once, faded in, unfolded or slid open. The frames are planned
// up front from the kind, the final bounds and the client size. A fade is played by a timer of
// the program's thread (through the one clock, so tests step it), each frame handed to the menu
// window, which sets its bounds and opacity. Unfolding and sliding are paced by a worker of
// their own (animation_thread.h), which hands each frame to the window; the window's thread
// shows the named part of the menu's pre-rendered image.

#include "platform/fw/classes.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/bars/model/bar_manager.h"

#include <functional>
#include <memory>
#include <vector>

class TqxBarSubMenuControl;
class TqcTimer;

/// The menu fades in over this many milliseconds.
constexpr Integer MenuFadeDuration = 150;
/// The player's tick: one frame per tick.
constexpr Cardinal MenuAnimationInterval = 10;

/// The kind for one show; maRandom draws from ARandom100 (0..99): below 33 unfolds, below 66
/// slides, the rest fades.
TqxBarMenuAnimations ChooseMenuAnimation(TqxBarMenuAnimations AKind,
                                         const std::function<Integer()> &ARandom100);

/// Whether the show is drawn frame by frame: only unfold and slide, and only for a menu that
/// shows links and while the manager is neither customizing nor designing.
bool AnimatesMenuFrames(TqxBarMenuAnimations AKind,
                        bool AHasShownLinks,
                        bool ACustomizing,
                        bool ADesigning);

/// The parameters of an unfold or slide, prepared when the menu window has its final bounds.
struct TqxBarMenuAnimationParams
{
    /// The window being animated.
    TqxBarSubMenuControl *Menu = nullptr;
    TqxBarMenuAnimations Kind = maNone;
    /// The window grows leftward (its right edge fixed), upward (its bottom edge fixed).
    bool OpensLeftward = false;
    bool OpensUpward = false;
    Integer FinalLeft = 0;
    Integer FinalTop = 0;
    Integer FinalClientWidth = 0;
    Integer FinalClientHeight = 0;
    /// Window size minus client size.
    Integer FrameExtraWidth = 0;
    Integer FrameExtraHeight = 0;
    /// Unfold: client height minus width; slide: 0.
    Integer SizeOffset = 0;
    /// Pixels the animation covers and pixels per frame.
    Integer Distance = 0;
    Integer StepSize = 1;
    /// The client rectangle shown before the first frame.
    TRect ShownRect;
};

TqxBarMenuAnimationParams MakeMenuAnimationParams(TqxBarMenuAnimations AKind,
                                                  const TRect &AFinalWindowRect,
                                                  Integer AClientWidth,
                                                  Integer AClientHeight,
                                                  bool AOpensLeftward,
                                                  bool AOpensUpward);

struct TqxBarMenuAnimationFrame
{
    /// The window's bounds on the screen.
    TRect Bounds;
    /// The part of the full client image the client area shows.
    TRect Source;
    /// 0 transparent to 255 opaque.
    Byte Opacity = 255;

    friend bool operator==(const TqxBarMenuAnimationFrame &, const TqxBarMenuAnimationFrame &)
        = default;
};

using TqxBarMenuAnimationPlan = std::vector<TqxBarMenuAnimationFrame>;

/// Unfold or slide: Distance div StepSize growing frames, then the final bounds with the whole
/// image (which also adds the remainder when the distance is not a multiple of the step).
TqxBarMenuAnimationPlan PlanMenuUnfoldOrSlide(const TqxBarMenuAnimationParams &AParams);
/// Fade: the final bounds from the first frame on, the opacity rising from 0 to 255 over the
/// duration, one frame per interval.
TqxBarMenuAnimationPlan PlanMenuFade(const TRect &AFinalWindowRect,
                                     Integer AClientWidth,
                                     Integer AClientHeight,
                                     Integer ADuration = MenuFadeDuration,
                                     Cardinal AInterval = MenuAnimationInterval);

/// The plan for a show of the kind (after ChooseMenuAnimation): fade, unfold or slide, or for
/// any other kind the final frame alone.
TqxBarMenuAnimationPlan PlanMenuAnimation(TqxBarMenuAnimations AKind,
                                          const TRect &AFinalWindowRect,
                                          Integer AClientWidth,
                                          Integer AClientHeight,
                                          bool AOpensLeftward,
                                          bool AOpensUpward);

/// Copies the frame's part of the menu's pre-rendered client image into the client area
/// (client coordinates of ADest).
void DrawMenuAnimationFrame(HDC ADest, HDC AImage, const TqxBarMenuAnimationFrame &AFrame);

/// Plays a plan: the first frame at once on Start, then one frame per timer tick. The last
/// frame always reaches the handler, also when the animation is stopped early, so the window
/// ends at its final bounds, fully shown.
class TqxBarMenuAnimationPlayer
{
public:
    /// ALast is set for the final frame.
    using TFrameHandler = std::function<void(const TqxBarMenuAnimationFrame &AFrame, bool ALast)>;

    TqxBarMenuAnimationPlayer(TqxBarMenuAnimationPlan APlan,
                              TFrameHandler AOnFrame,
                              Cardinal AInterval = MenuAnimationInterval);
    ~TqxBarMenuAnimationPlayer();
    TqxBarMenuAnimationPlayer(const TqxBarMenuAnimationPlayer &) = delete;
    TqxBarMenuAnimationPlayer &operator=(const TqxBarMenuAnimationPlayer &) = delete;

    void Start();
    /// Jumps to the final frame at once; nothing more follows.
    void Stop();
    bool IsAnimating() const { return FRunning; }
    /// The pointer over the menu at a screen position. The first report only records where it
    /// is (a window growing under a resting pointer reports moves too); a report at another
    /// position is a real movement and stops the animation.
    void MouseMoved(TPoint AScreenPos);

    /// A key pressed while menus open ends every running show at its last frame.
    static void StopAll();
    static bool AnyAnimating();

private:
    void Tick(TObject *Sender);
    void ShowFrame(std::size_t AIndex);
    void Finish();

    TqxBarMenuAnimationPlan FPlan;
    TFrameHandler FOnFrame;
    Cardinal FInterval;
    TqcTimer *FTimer = nullptr;
    Integer FNext = 0;
    bool FRunning = false;
    bool FHasMousePos = false;
    TPoint FMousePos;
};
