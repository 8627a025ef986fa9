#include "platform/fw/forms/forms.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/centring.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/internal/form_keys.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/arithmetic.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"

#include <algorithm>
#include <vector>

namespace {

bool IsInputMessage(UINT Msg)
{
    return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST)
           || (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSEHWHEEL)
           || (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

/// Disables the program's other enabled top-level windows for a modal form; the list is what
/// must be enabled again.
std::vector<HWND> DisableTaskWindows(HWND Except)
{
    std::vector<HWND> windows;
    EnumWindows([&](HWND Window) {
        if (Window != Except && IsWindowVisible(Window) && IsWindowEnabled(Window)) {
            windows.push_back(Window);
        }
        return true;
    });
    for (HWND window : windows) {
        EnableWindow(window, false);
    }
    return windows;
}

void EnableTaskWindows(const std::vector<HWND> &Windows)
{
    for (HWND window : Windows) {
        if (IsWindow(window)) {
            EnableWindow(window, true);
        }
    }
}

} // namespace

TCustomForm *GetParentForm(const TControl *Control)
{
    const TControl *root = Control;
    while (root != nullptr && root->Parent() != nullptr) {
        root = root->Parent();
    }
    return dynamic_cast<TCustomForm *>(const_cast<TControl *>(root));
}

// ---- creation and destruction ----

TCustomForm::TCustomForm(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    TApplicationForms::Install();
    FVisible = false;
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csSetCaption};
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csCaptureMouse};
    SetColor(clBtnFace);
    Font()->SetName(QStringLiteral("Tahoma"));
    SetBounds(0, 0, 320, 240);
    FIcon = std::make_unique<TIcon>();
    FIcon->OnChange = TNotifyEvent(this, &TCustomForm::IconChanged);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    Screen->RemoveForm(this);
    AppForms().FormDestroyed(this);
}

void TCustomForm::BeforeDestruction()
{
    try {
        OnDestroy(this);
    } catch (...) {
        Application->HandleException(this);
    }
    Screen->RemoveForm(this);
    AppForms().FormDestroyed(this);
    TCustomControl::BeforeDestruction();
}

void TCustomForm::DoCreate()
{
    try {
        OnCreate(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TCustomForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) {
        return;
    }
    if (AComponent == FActiveControl) {
        FActiveControl = nullptr;
    }
    if (AComponent == FPopupParent) {
        FPopupParent = nullptr;
    }
}

// ---- the window ----

HWND TCustomForm::OwnerWindow()
{
    TCustomForm *owner = FPopupParent;
    if (owner == nullptr) {
        owner = dynamic_cast<TCustomForm *>(Owner());
    }
    if (owner == nullptr || owner == this) {
        owner = AppForms().MainForm();
    }
    if (owner == nullptr || owner == this || owner->IsDestroying()) {
        return nullptr;
    }
    return owner->Handle();
}

void TCustomForm::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    if (Parent() != nullptr) {
        if (FFormStyle == fsMDIChild) {
            forms_internal::AddMDIChildStyles(Params, FBorderIcons);
        }
        return;
    }
    Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle &= ~WS_EX_CONTROLPARENT;
    Params.WndParent = ParentWindow() != nullptr ? ParentWindow() : OwnerWindow();
    Params.WindowClass.style = CS_DBLCLKS;
    TBorderIcons icons = FBorderIcons;
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        icons = {};
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        icons = icons * TBorderIcons{biSystemMenu, biHelp};
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) {
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        icons = icons * TBorderIcons{biSystemMenu};
    }
    if (icons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
    }
    if (icons.Contains(biMinimize)) {
        Params.Style |= WS_MINIMIZEBOX;
    }
    if (icons.Contains(biMaximize)) {
        Params.Style |= WS_MAXIMIZEBOX;
    }
    if (FFormStyle == fsStayOnTop) {
        Params.ExStyle |= WS_EX_TOPMOST;
    }
}

Integer TCustomForm::CaptionClientWidth()
{
    TCreateParams params;
    CreateParams(params);
    return CaptionBarWidthFor(Caption(), params.Style);
}

void TCustomForm::CreateWnd()
{
    TCustomControl::CreateWnd();
    SendMessage(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(GetIconHandle()));
    if (FFormStyle == fsStayOnTop) {
        SetWindowPos(
            WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TCustomForm::UpdateWindowStyle()
{
    HWND window = WindowHandle();
    if (window == nullptr) {
        return;
    }
    TCreateParams params;
    CreateParams(params);
    const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    const DWORD kept = style & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    SetWindowLong(window, GWL_STYLE, static_cast<LONG_PTR>(params.Style | kept));
    SetWindowLong(window, GWL_EXSTYLE, static_cast<LONG_PTR>(params.ExStyle));
    SetWindowPos(window,
                 FFormStyle == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST,
                 0,
                 0,
                 0,
                 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (FFormStyle == Value) {
        return;
    }
    forms_internal::MDIStyleChanging(this, Value);
    FFormStyle = Value;
    UpdateWindowStyle();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value) {
        return;
    }
    FBorderStyle = Value;
    UpdateWindowStyle();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value) {
        return;
    }
    FBorderIcons = Value;
    UpdateWindowStyle();
}

void TCustomForm::SetPopupParent(TCustomForm *Value)
{
    if (FPopupParent == Value) {
        return;
    }
    if (FPopupParent != nullptr) {
        FPopupParent->RemoveFreeNotification(this);
    }
    FPopupParent = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
}

TWindowState TCustomForm::WindowState() const
{
    HWND window = WindowHandle();
    if (window == nullptr || !Showing()) {
        return FWindowState;
    }
    if (IsIconic(window)) {
        return wsMinimized;
    }
    return IsZoomed(window) ? wsMaximized : wsNormal;
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    FWindowState = Value;
    HWND window = WindowHandle();
    if (window != nullptr && Showing()) {
        static constexpr Integer commands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
        ShowWindow(window, commands[Value]);
    }
}

bool TCustomForm::ShowHint() const
{
    return ControlShowHint(this);
}

void TCustomForm::SetShowHint(bool Value)
{
    SetControlShowHint(this, Value);
}

TPopupMenu *TCustomForm::PopupMenu() const
{
    return ControlPopupMenu(this);
}

void TCustomForm::SetPopupMenu(TPopupMenu *Value)
{
    SetControlPopupMenu(this, Value);
}

// ---- showing ----

void TCustomForm::Show()
{
    SetVisible(true);
    HWND window = WindowHandle();
    if (window != nullptr && Showing()) {
        BringWindowToTop(window);
        if ((GetWindowLong(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0) {
            SetActiveWindow(window);
        }
    }
}

void TCustomForm::DoShow()
{
    OnShow(this);
}

void TCustomForm::DoHide()
{
    OnHide(this);
}

void TCustomForm::PlaceByPosition()
{
    const TCustomForm *center = nullptr;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        center = AppForms().MainForm();
        if (FPosition == poOwnerFormCenter) {
            if (auto *owner = dynamic_cast<TCustomForm *>(Owner())) {
                center = owner;
            }
        }
        break;
    default:
        return;
    }
    CentreFormIn(*this,
                 center != nullptr && center != this
                     ? center->BoundsRect()
                     : Rect(0, 0, Screen->Width(), Screen->Height()));
}

void CentreFormIn(TCustomForm &Form, const TRect &Area)
{
    const Integer x = Area.Left + DivTrunc(Area.Width() - Form.Width(), 2);
    const Integer y = Area.Top + DivTrunc(Area.Height() - Form.Height(), 2);
    Form.SetBounds(std::max(x, 0), std::max(y, 0), Form.Width(), Form.Height());
}

void TCustomForm::ShowingChanged(TMessage &)
{
    HWND window = WindowHandle();
    if (window == nullptr || FShowingChanging) {
        return;
    }
    FShowingChanging = true;
    struct TReset
    {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FShowingChanging};
    TControlGuard guard(this);
    if (Showing()) {
        try {
            DoShow();
        } catch (...) {
            Application->HandleException(this);
        }
        if (!guard.Alive() || !Showing()) {
            return;
        }
        PlaceByPosition();
        static constexpr Integer commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(window, commands[FWindowState]);
        if (guard.Alive() && FWindowState != wsMinimized
            && (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0) {
            SetActiveWindow(window);
        }
    } else {
        try {
            DoHide();
        } catch (...) {
            Application->HandleException(this);
        }
        if (guard.Alive() && WindowHandle() != nullptr) {
            ShowWindow(WindowHandle(), SW_HIDE);
        }
    }
}

// ---- activation and focus ----

void TCustomForm::Activate()
{
    OnActivate(this);
}

void TCustomForm::Deactivate()
{
    OnDeactivate(this);
}

void TCustomForm::ActivateChanged(bool Active)
{
    if (Active == FActive) {
        return;
    }
    FActive = Active;
    TControlGuard guard(this);
    if (Active) {
        Screen->SetActiveForm(this);
        Screen->MoveFormToFront(this);
        if (FActiveControl == nullptr) {
            SelectFirst();
        }
        if (guard.Alive()) {
            Activate();
        }
    } else {
        Deactivate();
        if (guard.Alive() && Screen->ActiveForm() == this) {
            Screen->SetActiveForm(nullptr);
        }
    }
}

void TCustomForm::SetFocusedControl(TWinControl *Control)
{
    if (Control != this && Control != nullptr && GetParentForm(Control) == this) {
        FActiveControl = Control;
        Control->FreeNotification(this);
    }
    TControlGuard guard(this);
    TCustomControl::SetFocusedControl(Control);
    if (!guard.Alive()) {
        return;
    }
    if (FActive || Control == nullptr) {
        Screen->SetActiveControl(Control);
    }
    // Buttons learn which control has the focus (the default button's look follows): every
    // windowed control passes the notice on to its children.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

void TCustomForm::SetActiveControl(TWinControl *Control)
{
    if (FActiveControl == Control) {
        return;
    }
    if (Control != nullptr
        && (Control == this || GetParentForm(Control) != this
            || (!IsLoading() && Showing() && !Control->CanFocus()))) {
        throw CreateRes<EInvalidOperation>(SCannotFocus);
    }
    FActiveControl = Control;
    if (Control != nullptr) {
        Control->FreeNotification(this);
    }
    if (!IsLoading() && FActive && Control != nullptr && Control->CanFocus()) {
        Control->SetFocus();
    }
}

void TCustomForm::FocusControl(TWinControl *Control)
{
    if (Control == nullptr || GetParentForm(Control) != this) {
        return;
    }
    if (!Showing()) {
        FActiveControl = Control;
        Control->FreeNotification(this);
        return;
    }
    if (!Control->CanFocus()) {
        throw CreateRes<EInvalidOperation>(SCannotFocus);
    }
    Control->SetFocus();
}

void TCustomForm::SetFocus()
{
    if (!Visible() || !Enabled()) {
        throw CreateRes<EInvalidOperation>(SCannotFocus);
    }
    HWND window = Handle();
    SetActiveWindow(window);
    if (FActiveControl != nullptr && FActiveControl->CanFocus()) {
        FActiveControl->SetFocus();
    } else if (GetFocus() != window && !IsChild(window, GetFocus())) {
        ::SetFocus(window);
    }
}

// ---- closing ----

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction &Action)
{
    OnClose(this, Action);
}

void TCustomForm::Close()
{
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    TControlGuard guard(this);
    if (!CloseQuery() || !guard.Alive()) {
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (!guard.Alive() || action == caNone) {
        return;
    }
    if (AppForms().MainForm() == this) {
        Application->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release()
{
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CloseModal()
{
    TControlGuard guard(this);
    try {
        TCloseAction action = caNone;
        if (CloseQuery() && guard.Alive()) {
            action = caHide;
            DoClose(action);
        }
        if (!guard.Alive()) {
            return;
        }
        if (action == caNone) {
            FModalResult = mrNone;
        } else if (action == caFree) {
            Release();
        }
    } catch (...) {
        if (guard.Alive()) {
            FModalResult = mrNone;
        }
        Application->HandleException(guard.Alive() ? this : nullptr);
    }
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || FModal || FFormStyle == fsMDIChild) {
        throw CreateRes<EInvalidOperation>(SCannotShowModal);
    }
    if (HWND capture = GetCapture(); capture != nullptr) {
        SendMessage(capture, WM_CANCELMODE, 0, 0);
    }
    ReleaseCapture();
    TControlGuard guard(this);
    FModal = true;
    HWND activeWindow = GetActiveWindow();
    const TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    const std::vector<HWND> disabled = DisableTaskWindows(Handle());
    const HWND modalWindow = Handle();
    TModalResult result = mrCancel;
    try {
        FModalResult = mrNone;
        SetWindowModal(modalWindow, true);
        Show();
        HWND previousKeyDown = nullptr;
        DWORD previousKeyTime = 0;
        bool dropChars = false;
        for (;;) {
            TLocalMessageLoop loop;
            loop.SetCondition([&] {
                if (!guard.Alive() || FModalResult != mrNone) {
                    return false;
                }
                MSG pending;
                if (!PeekMessage(&pending, nullptr, 0, 0, PM_NOREMOVE)) {
                    AppForms().Idle();
                }
                return guard.Alive() && FModalResult == mrNone;
            });
            const TLoopEnd end = loop.Run([&](MSG &Message) {
                if (!IsInputMessage(Message.message)) {
                    return TLoopAction::Dispatch;
                }
                // The characters of a key that a shortcut or dialog key used up never arrive.
                if (Message.message == WM_CHAR || Message.message == WM_SYSCHAR) {
                    if (dropChars && Message.hwnd == previousKeyDown
                        && Message.time == previousKeyTime) {
                        return TLoopAction::Swallow;
                    }
                } else {
                    dropChars = false;
                }
                const bool keyDown
                    = Message.message == WM_KEYDOWN || Message.message == WM_SYSKEYDOWN;
                const HWND target = Message.hwnd;
                const DWORD time = Message.time;
                if (FilterInputMessage(Message)) {
                    if (keyDown) {
                        dropChars = true;
                        previousKeyDown = target;
                        previousKeyTime = time;
                    }
                    return TLoopAction::Swallow;
                }
                return TLoopAction::Dispatch;
            });
            if (!guard.Alive()) {
                break;
            }
            if (end == TLoopEnd::Quit || end == TLoopEnd::Failed) {
                FModalResult = mrCancel;
                break;
            }
            if (FModalResult == mrNone) {
                continue;
            }
            CloseModal();
            if (!guard.Alive() || FModalResult != mrNone) {
                break;
            }
        }
        if (guard.Alive()) {
            result = FModalResult;
            Hide();
        }
    } catch (...) {
        if (guard.Alive()) {
            FModal = false;
            if (Visible()) {
                Hide();
            }
        }
        SetWindowModal(modalWindow, false);
        EnableTaskWindows(disabled);
        throw;
    }
    SetWindowModal(modalWindow, false);
    EnableTaskWindows(disabled);
    if (Screen->Cursor() == crDefault) {
        Screen->SetCursor(savedCursor);
    }
    if (activeWindow != nullptr && IsWindow(activeWindow)) {
        SetActiveWindow(activeWindow);
    }
    if (guard.Alive()) {
        FModal = false;
    }
    return result;
}

// ---- messages ----

void TCustomForm::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case WM_ACTIVATE:
        TCustomControl::Dispatch(Message);
        if (guard.Alive()) {
            ActivateChanged(LOWORD(Message.WParam) != WA_INACTIVE);
        }
        return;
    case WM_SETFOCUS:
        if (FActiveControl != nullptr && FActiveControl != this && FActiveControl->CanFocus()) {
            ::SetFocus(FActiveControl->Handle());
            return;
        }
        TCustomControl::Dispatch(Message);
        return;
    case WM_CONTEXTMENU: {
        if (HandleContextMenuMessage(Message)) {
            return;
        }
        TControl *control = FindControl(reinterpret_cast<HWND>(Message.WParam));
        TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        if (control == nullptr) {
            control = this;
        }
        if (auto *windowed = dynamic_cast<TWinControl *>(control);
            windowed != nullptr && Message.LParam != -1) {
            if (TControl *inner = windowed->ControlAtPos(windowed->ScreenToClient(point), false)) {
                control = inner;
            }
        }
        TPopupMenu *menu = EffectivePopupMenu(control);
        if (menu == nullptr || !menu->AutoPopup()) {
            TCustomControl::Dispatch(Message);
            return;
        }
        if (Message.LParam == -1) {
            point = control->ClientToScreen(TPoint{control->Width() / 2, control->Height() / 2});
        }
        menu->SetPopupComponent(control);
        menu->Popup(point.X, point.Y);
        Message.Result = 1;
        return;
    }
    case CM_SHOWINGCHANGED:
        ShowingChanged(Message);
        return;
    case CM_RELEASE:
        Free();
        return;
    default:
        break;
    }
    if (Message.Msg == CM_DIALOGKEY || Message.Msg == CM_DIALOGCHAR) {
        forms_internal::DialogKey(this, Message);
        return;
    }
    TCustomControl::Dispatch(Message);
}
