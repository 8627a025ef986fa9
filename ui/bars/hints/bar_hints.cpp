/*
 * Runs the delay, display and auto-hide of the bar hints. Requests enter through the installed
 * hints object and reach RequestHint, which shows the hint at once or starts a timer whose
 * callback does so later. A hint that shows replaces the delay timer with the hide timer. The
 * timer callbacks carry no context of their own, so they find the manager and text in the state
 * behind State(). Until CreateBarHintWindow has run, requests are recorded but nothing is
 * displayed.
 */
#include "ui/bars/hints/bar_hints.h"

#include "platform/fw/application.h"
#include "platform/win/timers.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_manager_hints.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"

#include <QPointer>

namespace {

struct THintState
{
    TqxBarHintWindow *Window = nullptr;
    bool Requested = false;
    bool Shown = false;
    // Text given with the request; when empty, the window's hint provider is asked at the moment
    // of showing.
    QString PendingText;
    // Holds either the show delay or the auto-hide, so starting one must first kill the other; 0
    // means none runs.
    UINT_PTR Timer = 0;
    TqxBarManager *TimerManager = nullptr;
    UINT_PTR ReshowTimer = 0;
    bool Reshow = false;
    /// Notices the end of the object whose hint waits: an item control may go before its
    /// hint's delay has passed.
    TqcObjectLink *HintObjectLink = nullptr;
};

THintState &State()
{
    static THintState state;
    return state;
}

bool IsHintWindowVisible()
{
    TqxBarHintWindow *window = State().Window;
    return window != nullptr && window->HandleAllocated()
           && IsWindowVisible(window->WindowHandle());
}

// Zeroing the id through the reference makes a second call do nothing and lets callers test for a
// running timer.
void KillAndClear(UINT_PTR &ATimer)
{
    if (ATimer != 0) {
        KillTimer(nullptr, ATimer);
        ATimer = 0;
    }
}

void HideHintWindow()
{
    if (IsHintWindowVisible()) {
        State().Window->SetVisible(false);
        ShowWindow(State().Window->WindowHandle(), SW_HIDE);
    }
}

void ShowHintNow(TqxBarManager *AManager);

void ShowTimerFired(HWND, UINT, UINT_PTR, DWORD)
{
    THintState &state = State();
    TqxBarManager *manager = state.TimerManager;
    // Windows timers repeat until killed. Killing must come before ShowHintNow, which stores the
    // hide timer in this same field.
    KillAndClear(state.Timer);
    if (manager != nullptr && !manager->IsDestroying()) {
        ShowHintNow(manager);
    }
}

void HideTimerFired(HWND, UINT, UINT_PTR, DWORD)
{
    THintState &state = State();
    TqxBarManager *manager = state.TimerManager;
    KillAndClear(state.Timer);
    if (manager != nullptr && !manager->IsDestroying()) {
        manager->HideHint();
    }
}

void ReshowTimerFired(HWND, UINT, UINT_PTR, DWORD)
{
    KillAndClear(State().ReshowTimer);
    State().Reshow = false;
}

// On false the state is untouched, and the caller has to hide whatever is still displayed.
bool TryShowHint(TqxBarManager *AManager, const QString &AText, const QString &AShortCut)
{
    THintState &state = State();
    if (state.Window == nullptr || !state.Window->ShowHint(AManager, AText, AShortCut)) {
        return false;
    }
    state.Shown = true;
    state.TimerManager = AManager;
    KillAndClear(state.Timer);
    state.Timer = SetTimer(nullptr, 0, UINT(state.Window->GetHidePause()), HideTimerFired);
    return true;
}

void ShowHintNow(TqxBarManager *AManager)
{
    THintState &state = State();
    // A link without a target means the object died during the delay, so the manager must drop its
    // pointer before the hint is built. A null link only means the request named no object.
    if (state.HintObjectLink != nullptr && state.HintObjectLink->Target == nullptr) {
        AManager->SetHintObject(nullptr);
    }
    bool shown = false;
    if (!state.PendingText.isEmpty()) {
        shown = TryShowHint(AManager, state.PendingText, QString());
    } else if (state.Window != nullptr) {
        if (IqxBarItemHintProvider *provider = state.Window->GetHintProvider(AManager)) {
            bool vetoed = false;
            QString text;
            QString shortCut;
            const bool given = provider->GetHintInfo(vetoed, text, shortCut);
            const bool enabled = provider->GetEnabled();
            if (given && !text.isEmpty() && (enabled || AManager->ShowHintForDisabledItems())) {
                // The shortcut is dropped only if both the manager and the application decline it;
                // a null Application counts as declining.
                if (!AManager->ShowShortCutInHint()
                    && (Application == nullptr || !Application->HintShortCuts())) {
                    shortCut.clear();
                }
                shown = TryShowHint(AManager, text, shortCut);
            }
        }
    }
    if (!shown) {
        AManager->HideHint();
    }
}

void RequestHint(TqxBarManager *AManager, bool AShow, const QString &AText, TObject *AObject)
{
    THintState &state = State();
    // A hide counts only after a show request, so repeated hides leave the timer and the object
    // link alone.
    if (!AShow && !state.Requested) {
        return;
    }
    state.Requested = AShow;
    state.PendingText = AText;
    state.Shown = false;
    TqxBarItemControl *selected = AManager->SelectedItemControl();
    // A show request needs something to show: a text, an object, or a selected item whose bar is
    // not active.
    const bool wanted = AShow
                        && ((selected != nullptr && selected->BarControl() != nullptr
                             && !selected->BarControl()->IsActive())
                            || !AText.isEmpty() || AObject != nullptr);
    KillAndClear(state.Timer);
    FreeObjectLink(state.HintObjectLink);
    state.HintObjectLink = AObject != nullptr ? NewObjectLink(AObject) : nullptr;
    AManager->SetHintObject(AObject);
    if (wanted) {
        if (IsHintWindowVisible() || state.Reshow) {
            ShowHintNow(AManager);
        } else if (state.Window != nullptr) {
            state.TimerManager = AManager;
            state.Timer = SetTimer(nullptr, 0, UINT(state.Window->GetShowDelay()), ShowTimerFired);
        }
    } else if (IsHintWindowVisible()) {
        HideHintWindow();
        // With the 400 ms pause, a request 300 ms after this hide shows at once, while one after
        // 500 ms waits the full delay again. A plain hide request grants no such allowance.
        if (AShow) {
            // The mouse crossed a spot without hint: the next one follows at once.
            KillAndClear(state.ReshowTimer);
            state.Reshow = true;
            state.ReshowTimer = SetTimer(nullptr, 0, BarHintReshowPause, ReshowTimerFired);
        }
    }
}

} // namespace

TqxBarHintWindow *BarHintWindow()
{
    return State().Window;
}

void CreateBarHintWindow()
{
    if (State().Window == nullptr) {
        State().Window = new TqxBarHintWindow(nullptr);
    }
}

void FreeBarHintWindow()
{
    THintState &state = State();
    KillAndClear(state.Timer);
    KillAndClear(state.ReshowTimer);
    TqxBarHintWindow *window = state.Window;
    FreeObjectLink(state.HintObjectLink);
    // The timers and the link are released first because this reset loses their handles. Clearing
    // the state before Free keeps State() from handing out a window that is being destroyed.
    state = THintState();
    if (window != nullptr) {
        window->Free();
    }
}

bool StopHintTimer()
{
    const bool running = State().Timer != 0;
    KillAndClear(State().Timer);
    return running;
}

bool StopHintReshowTimer()
{
    const bool running = State().ReshowTimer != 0;
    KillAndClear(State().ReshowTimer);
    if (running) {
        // The killed timer can no longer clear the flag; left set, it would let later hints skip
        // their delay.
        State().Reshow = false;
    }
    return running;
}

void ManagerHintsGone(TqxBarManager *AManager)
{
    THintState &state = State();
    // Another manager's pending or visible hint is left alone, but the re-show allowance below
    // ends whichever manager goes.
    if (state.TimerManager == AManager) {
        if (StopHintTimer()) {
            HideHintWindow();
        }
        state.TimerManager = nullptr;
    }
    StopHintReshowTimer();
}

namespace {

class TqxManagerHints final : public IqxBarManagerHints
{
public:
    void ShowItemHint(TqxBarManager *AManager,
                      bool AShow,
                      const QString &AText,
                      TObject *AHintObject) override
    {
        TqxBarHintWindow *window = BarHintWindow();
        if (AShow && window != nullptr && window->ScreenTipMode()) {
            // A screen tip never turns into a plain hint in place.
            AManager->HideHint();
        }
        RequestHint(AManager, AShow, AText, AHintObject);
    }
    bool IsHintShowing() override { return IsHintWindowVisible(); }
    Integer GetShowDelay() override
    {
        TqxBarHintWindow *window = BarHintWindow();
        // The fallback is in milliseconds, like the window's own delay that RequestHint passes to
        // SetTimer.
        return window != nullptr ? window->GetShowDelay() : 1000;
    }
};

TqxManagerHints ManagerHints;

} // namespace

void InstallBarManagerHints()
{
    SetBarManagerHints(&ManagerHints);
}

void UninstallBarManagerHints()
{
    SetBarManagerHints(nullptr);
}
