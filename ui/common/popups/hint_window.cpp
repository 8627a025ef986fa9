/*
 * Shows a hint without activating it and keeps it inside the work area. ActivateHint drives the
 * rest in a fixed order: caption, clamped bounds, topmost placement, shape, optional animation,
 * then the plain show. The animation comes from the window's own style and the system's tooltip
 * settings. With FStandardHint set, creation, background erasing and showing are left to
 * THintWindow, though SetBounds still clamps.
 */
#include "ui/common/popups/hint_window.h"

#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/core/core_services.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

namespace {

// Longer hints show without animation.
constexpr qsizetype MaxAnimatedHintLength = 100;

// Indexed by TqcHintAnimationStyle, so the entries must keep the order of the enum: hasTopToBottom
// is 2 and picks AW_VER_POSITIVE. hasAuto and hasNone have no entry.
constexpr DWORD AnimationFlags[] = {AW_HOR_POSITIVE,
                                    AW_HOR_NEGATIVE,
                                    AW_VER_POSITIVE,
                                    AW_VER_NEGATIVE,
                                    AW_CENTER,
                                    AW_HIDE,
                                    AW_ACTIVATE,
                                    AW_BLEND};

bool SystemFlag(UINT AAction)
{
    BOOL value = 0;
    SystemParametersInfo(AAction, 0, &value, 0);
    return value != 0;
}

} // namespace

TqcBaseHintWindow::TqcBaseHintWindow(TComponent *AOwner)
    : THintWindow(AOwner)
{}

void TqcBaseHintWindow::CreateParams(TCreateParams &Params)
{
    THintWindow::CreateParams(Params);
    if (FStandardHint) {
        return;
    }
    if (FBorderStyle == 0) {
        Params.Style &= ~WS_BORDER;
    }
    Params.ExStyle |= WS_EX_TOPMOST;
}

void TqcBaseHintWindow::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_ERASEBKGND && !FStandardHint && !FNeedEraseBackground) {
        Message.Result = 1;
        return;
    }
    THintWindow::Dispatch(Message);
}

TqcHintAnimationStyle TqcBaseHintWindow::GetEffectiveAnimationStyle() const
{
    if (FAnimationStyle == hasNone || !SystemFlag(SPI_GETTOOLTIPANIMATION)) {
        return hasNone;
    }
    if (FAnimationStyle == hasAuto) {
        return SystemFlag(SPI_GETTOOLTIPFADE) ? hasFade : hasTopToBottom;
    }
    return FAnimationStyle;
}

void TqcBaseHintWindow::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    const TRect work = GetWorkAreaAtPoint(TPoint{ALeft, ATop});
    // The outer max wins when the hint is larger than the work area, which keeps its left and top
    // edges in view. With a work area from 0 to 1920, a hint 200 wide asked for at 1900 lands at
    // 1720.
    ALeft = std::max(std::min(ALeft, work.Right - AWidth), work.Left);
    ATop = std::max(std::min(ATop, work.Bottom - AHeight), work.Top);
    THintWindow::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TqcBaseHintWindow::ResetRegion()
{
    SetWindowRgn(Handle(), nullptr, 1);
}

void TqcBaseHintWindow::ShowNoActivate()
{
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TqcBaseHintWindow::Animate(DWORD AFlags)
{
    AnimateWindow(Handle(), static_cast<DWORD>(FAnimationDelay), AFlags);
}

void TqcBaseHintWindow::ActivateHint(const TRect &Rect, const QString &AHint)
{
    if (!IsPointOnAnyMonitor(TPoint{Rect.Left, Rect.Top})) {
        return;
    }
    if (FStandardHint) {
        THintWindow::ActivateHint(Rect, AHint);
        return;
    }
    TControlGuard guard(this);
    SetCaption(AHint);
    SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    FHintBounds = BoundsRect();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    const bool windowsXP = GetVersionFlags().OSIsWindowsXP;
    if (windowsXP) {
        ShapeWindow();
    }
    if (AHint.size() < MaxAnimatedHintLength) {
        const TqcHintAnimationStyle style = GetEffectiveAnimationStyle();
        if (style != hasNone) {
            // Except on Windows XP, the animation plays on the unshaped window and the shape is
            // put on after it.
            if (!windowsXP) {
                ResetRegion();
            }
            const DWORD flags = style < hasAuto ? AnimationFlags[style] : 0;
            Animate(flags | AW_SLIDE);
        }
    }
    // AnimateWindow sends messages to the window while it runs, and a handler may destroy the
    // hint; its members must not be touched after that.
    if (!guard.Alive()) {
        return;
    }
    if (!windowsXP) {
        ShapeWindow();
    }
    ShowNoActivate();
    Invalidate();
}
