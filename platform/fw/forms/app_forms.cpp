#include "platform/fw/forms/app_forms.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/forms/internal/form_keys.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/colors.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_hooks.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr UINT_PTR ShowTimer = 1;
constexpr UINT_PTR HideTimer = 2;
/// How far below the cursor's hot spot a hint window starts.
constexpr Integer CursorHeightMargin = 20;

TInputMessageFilter &PreviousFilter()
{
    static TInputMessageFilter previous;
    return previous;
}

bool IsKeyMessage(UINT Msg)
{
    return Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN || Msg == WM_CHAR || Msg == WM_SYSCHAR;
}

/// Input that ends a hint being shown or waited for.
bool EndsHint(UINT Msg)
{
    return Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN || Msg == WM_LBUTTONDOWN
           || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN || Msg == WM_LBUTTONDBLCLK
           || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK || Msg == WM_MOUSEWHEEL
           || Msg == WM_NCLBUTTONDOWN || Msg == WM_NCRBUTTONDOWN;
}

/// The control whose hint shows for the control under the mouse: itself when it shows
/// hints, else none.
TControl *HintControlOf(TControl *Control)
{
    if (Control == nullptr || !ControlShowHint(Control) || ControlHint(Control).isEmpty()) {
        return nullptr;
    }
    return Control;
}

// The control a hint is shown or waited for may be freed meanwhile.
std::unique_ptr<TControlGuard> g_hintGuard;

bool HintControlAlive(TControl *Control)
{
    return Control != nullptr && g_hintGuard != nullptr && g_hintGuard->Alive();
}

} // namespace

// ---- hint texts ----

QString GetShortHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.left(bar);
}

QString GetLongHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// ---- the application's forms ----

TApplicationForms &AppForms()
{
    static TApplicationForms *forms = new TApplicationForms(); // lives for the whole run
    return *forms;
}

TApplicationForms::TApplicationForms()
    : FHintColor(clInfoBk)
{}

TApplicationForms::~TApplicationForms() = default;

void TApplicationForms::Install()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    PreviousFilter() = SetInputMessageFilter(&FormsFilterInput);
    static const int key = 0;
    Application->AddIdleHandler(&key, [] { AppForms().UpdateHint(); });
    // The hint window and its timer go with the widget application, not after it.
    if (QCoreApplication::instance() != nullptr) {
        qAddPostRoutine([] { AppForms().ReleaseHintWindow(); });
    }
}

void TApplicationForms::ReleaseHintWindow()
{
    CancelHint();
    FreeAndNil(FHintWindow);
    if (FTimerWindow != nullptr) {
        DeallocateHWnd(FTimerWindow);
        FTimerWindow = nullptr;
    }
}

void TApplicationForms::FormCreated(TCustomForm *Form)
{
    if (FMainForm == nullptr && Form != nullptr) {
        FMainForm = Form;
    }
}

void TApplicationForms::FormDestroyed(TCustomForm *Form)
{
    if (FMainForm == Form) {
        FMainForm = nullptr;
    }
    if (FHintControl != nullptr && GetParentForm(FHintControl) == Form) {
        CancelHint();
    }
}

void TApplicationForms::Idle()
{
    bool done = true;
    try {
        Application->OnIdle(Application, done);
        UpdateActionLists();
        UpdateHint();
    } catch (...) {
        Application->HandleException(Application);
    }
}

void TApplicationForms::SetHint(const QString &Value)
{
    if (FHint == Value) {
        return;
    }
    FHint = Value;
    OnHint(Application);
}

void TApplicationForms::UpdateHint()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    TControl *control = FindDragTarget(cursor, false);
    SetHint(control != nullptr ? GetLongHint(ControlHint(control)) : QString());
}

void TApplicationForms::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (!Value) {
        CancelHint();
    }
}

THintWindow *TApplicationForms::HintWindow() const
{
    return FHintShowing ? FHintWindow : nullptr;
}

void TApplicationForms::MouseMoved(TControl *Control, TPoint)
{
    TControl *hintControl = FShowHint ? HintControlOf(Control) : nullptr;
    if (hintControl == nullptr) {
        CancelHint();
        return;
    }
    if (hintControl == FHintControl && HintControlAlive(FHintControl)) {
        return;
    }
    const bool wasShowing = FHintShowing;
    HideHint();
    FHintControl = hintControl;
    g_hintGuard = std::make_unique<TControlGuard>(hintControl);
    if (FTimerWindow == nullptr) {
        FTimerWindow = AllocateHWnd([this](TMessage &Message) {
            if (Message.Msg == WM_TIMER) {
                KillTimer(FTimerWindow, Message.WParam);
                if (Message.WParam == ShowTimer) {
                    HintTimerFired();
                } else {
                    HideHint();
                }
            }
        });
    }
    KillTimer(FTimerWindow, HideTimer);
    SetTimer(FTimerWindow,
             ShowTimer,
             static_cast<UINT>(wasShowing ? FHintShortPause : FHintPause),
             nullptr);
    FWaiting = true;
}

void TApplicationForms::HintTimerFired()
{
    FWaiting = false;
    if (!HintControlAlive(FHintControl)) {
        CancelHint();
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    if (FindDragTarget(cursor, false) != FHintControl) {
        CancelHint();
        return;
    }
    ActivateHint(cursor);
}

void TApplicationForms::ActivateHint(TPoint CursorPos)
{
    TControl *control = FindDragTarget(CursorPos, false);
    if (!FShowHint || HintControlOf(control) == nullptr) {
        return;
    }
    if (control != FHintControl) {
        FHintControl = control;
        g_hintGuard = std::make_unique<TControlGuard>(control);
    }
    const QString text = GetShortHint(ControlHint(control));
    if (FHintWindow == nullptr) {
        FHintWindow = new THintWindow(Application);
    }
    FHintWindow->SetColor(FHintColor);
    TRect rect = FHintWindow->CalcHintRect(Screen->Width(), text);
    Integer x = CursorPos.X;
    Integer y = CursorPos.Y + CursorHeightMargin;
    x = std::max(0, std::min(x, Screen->Width() - rect.Width()));
    y = std::max(0, std::min(y, Screen->Height() - rect.Height()));
    FHintWindow->ActivateHint(Bounds(x, y, rect.Width(), rect.Height()), text);
    FHintShowing = true;
    if (FTimerWindow != nullptr) {
        SetTimer(FTimerWindow, HideTimer, static_cast<UINT>(FHintHidePause), nullptr);
    }
}

void TApplicationForms::HideHint()
{
    if (FHintWindow != nullptr && FHintShowing) {
        FHintWindow->Hide();
    }
    FHintShowing = false;
}

void TApplicationForms::CancelHint()
{
    if (FTimerWindow != nullptr) {
        KillTimer(FTimerWindow, ShowTimer);
        KillTimer(FTimerWindow, HideTimer);
    }
    FWaiting = false;
    HideHint();
    FHintControl = nullptr;
    g_hintGuard.reset();
}

// ---- the input filter ----

bool FormsFilterInput(MSG &Msg)
{
    bool handled = false;
    AppForms().OnMessage(Msg, handled);
    if (handled) {
        return true;
    }
    if (Msg.message == WM_MOUSEMOVE) {
        AppForms().MouseMoved(FindDragTarget(Msg.pt, false), Msg.pt);
    } else if (EndsHint(Msg.message)) {
        AppForms().CancelHint();
    }
    // The screen's cursor (the busy cursor) wins over the one the window under the mouse just
    // chose for itself.
    if (Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSEHWHEEL
        && Screen->Cursor() != crDefault) {
        ::SetCursor(Screen->Cursors(Screen->Cursor()));
    }
    if (IsKeyMessage(Msg.message) && forms_internal::FilterKeyMessage(Msg)) {
        return true;
    }
    const TInputMessageFilter &previous = PreviousFilter();
    return previous ? previous(Msg) : false;
}
