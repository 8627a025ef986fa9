#include "platform/fw/controls/win_control.h"

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

constexpr char16_t SParentRequired[] = u"Control '%s' has no parent window";
constexpr char16_t SWindowCreateError[] = u"Error creating window";

std::unordered_map<HWND, TWinControl *> &ControlsByWindow()
{
    static std::unordered_map<HWND, TWinControl *> controls;
    return controls;
}

} // namespace

TWinControl *FindControl(HWND Window)
{
    if (Window == nullptr) {
        return nullptr;
    }
    auto &controls = ControlsByWindow();
    auto it = controls.find(Window);
    return it != controls.end() && IsWindow(Window) ? it->second : nullptr;
}

std::size_t ControlWindowCount()
{
    return ControlsByWindow().size();
}

TControl *FindDragTarget(TPoint Pos, bool AllowDisabled)
{
    TWinControl *control = FindControl(WindowFromPoint(Pos));
    if (control == nullptr) {
        return nullptr;
    }
    if (TControl *child = control->ControlAtPos(control->ScreenToClient(Pos), AllowDisabled)) {
        return child;
    }
    return control;
}

TControl *FindVCLWindow(TPoint Pos)
{
    return FindDragTarget(Pos, false);
}

TWinControl::TWinControl(TComponent *AOwner)
    : TControl(AOwner)
    , FBrush(new TBrush)
{
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl()
{
    // Freed without Free: the window goes now, with what is left of the object.
    if (FHandle != nullptr) {
        DestroyWindowHandle();
    }
    // The focus may sit on a control placed on this one, which DestroyChildren frees after
    // taking it off this control: its own destructor no longer finds the form.
    if (TWinControl *root = RootControl(); root != this && ContainsControl(root->FFocusedControl)) {
        root->FFocusedControl = nullptr;
    }
    DestroyChildren();
}

void TWinControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    // The windows go while the whole object can still take their last messages.
    if (FHandle != nullptr) {
        DestroyHandle();
    }
}

void TWinControl::DestroyChildren()
{
    // A windowed control frees the controls placed on it, last added first.
    while (!FControls.empty()) {
        TControl *child = FControls.back();
        Remove(child);
        child->Free();
    }
}

TWinControl *TWinControl::RootControl()
{
    TWinControl *root = this;
    while (root->FParent != nullptr) {
        root = root->FParent;
    }
    return root;
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle != nullptr) {
        return;
    }
    if (FParent != nullptr) {
        FParent->HandleNeeded();
    }
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    if (FHandle != nullptr) {
        return;
    }
    CreateWnd();
    if (FParent == nullptr || FHandle == nullptr) {
        return;
    }
    // Later siblings lie above earlier ones.
    HWND above = HWND_TOP;
    const auto &siblings = FParent->FControls;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    for (++it; it < siblings.end(); ++it) {
        auto *sibling = dynamic_cast<TWinControl *>(*it);
        if (sibling != nullptr && sibling->FHandle != nullptr) {
            above = sibling->FHandle;
            break;
        }
    }
    SetWindowPos(FHandle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::CreateParams(TCreateParams &Params)
{
    Params = TCreateParams();
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!FEnabled) {
        Params.Style |= WS_DISABLED;
    }
    if (FTabStop) {
        Params.Style |= WS_TABSTOP;
    }
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.WndParent = FParent != nullptr ? FParent->Handle() : FParentWindow;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    Params.WindowClass.hbrBackground = nullptr;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd()
{
    // A subclass that asked for its window while preparing to make it (measuring with its
    // canvas) has one already: a second would take its place and the first would live on unseen.
    if (FHandle != nullptr) {
        return;
    }
    TCreateParams params;
    CreateParams(params);
    if (params.WndParent == nullptr && (params.Style & WS_CHILD) != 0) {
        throw CreateFmt<EInvalidOperation>(SParentRequired, {Name()});
    }
    params.WindowClass.lpszClassName = params.WinClassName;
    RegisterClass(params.WindowClass);
    CreateWindowHandle(params);
    if (FHandle == nullptr) {
        throw CreateRes<EInvalidOperation>(SWindowCreateError);
    }
    // The window keeps the text from now on.
    FText.clear();
    UpdateBounds();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams &Params)
{
    CREATESTRUCT create;
    create.lpCreateParams = Params.Param;
    create.hwndParent = Params.WndParent;
    create.x = Params.X;
    create.y = Params.Y;
    create.cx = Params.Width;
    create.cy = Params.Height;
    create.style = Params.Style;
    create.dwExStyle = Params.ExStyle;
    create.lpszName = Params.Caption;
    create.lpszClass = Params.WinClassName;
    TControlGuard guard(this);
    // The window's entry goes with the window, however it is destroyed (with its parent, too):
    // its address may be handed to the next window made, which must not find this control.
    auto made = std::make_shared<HWND>(nullptr);
    HWND window = CreateWindowWithProc(
        create,
        [this, made](TMessage &Message) {
            MainWndProc(Message); // may free the control
            if (Message.Msg == WM_NCDESTROY) {
                ControlsByWindow().erase(*made);
            }
        },
        [this, made](HWND Window) {
            *made = Window;
            FHandle = Window;
            ControlsByWindow()[Window] = this;
        });
    if (guard.Alive() && window == nullptr && FHandle != nullptr && !IsWindow(FHandle)) {
        FHandle = nullptr;
    }
}

void TWinControl::DestroyHandle()
{
    if (FHandle == nullptr) {
        return;
    }
    FControlState.Include(csDestroyingHandle);
    const std::vector<TControl *> children = FControls;
    for (TControl *child : children) {
        if (auto *windowed = dynamic_cast<TWinControl *>(child)) {
            windowed->DestroyHandle();
        }
    }
    FControlState.Exclude(csDestroyingHandle);
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    // The text lives in the control until the next window is made.
    const QString text = Text();
    FreeDeviceContexts();
    DestroyWindowHandle();
    FText = text;
}

void TWinControl::DestroyWindowHandle()
{
    FControlState.Include(csDestroyingHandle);
    HWND window = FHandle;
    DestroyWindow(window);
    FControlState.Exclude(csDestroyingHandle);
    ControlsByWindow().erase(window);
    FHandle = nullptr;
    FShowing = false;
}

HWND TWinControl::ReleaseWindowHandle()
{
    HWND window = FHandle;
    if (window == nullptr) {
        return nullptr;
    }
    // The text lives in the control until it has a window again.
    const QString text = Text();
    FreeDeviceContexts();
    ControlsByWindow().erase(window);
    FHandle = nullptr;
    FShowing = false;
    FText = text;
    return window;
}

void TWinControl::AdoptWindowHandle(HWND Window)
{
    FHandle = Window;
    ControlsByWindow()[Window] = this;
}

void TWinControl::FreeDeviceContexts()
{
    FreeWindowDeviceContexts(FHandle);
}

void TWinControl::RecreateWnd()
{
    if (FHandle != nullptr) {
        Perform(CM_RECREATEWND);
    }
}

void TWinControl::SetParentWindow(HWND Value)
{
    if (FParent != nullptr || FParentWindow == Value) {
        return;
    }
    if (FHandle != nullptr && FParentWindow != nullptr && Value != nullptr) {
        FParentWindow = Value;
        ::SetParent(FHandle, Value);
    } else {
        DestroyHandle();
        FParentWindow = Value;
    }
    UpdateControlState();
}

void TWinControl::UpdateControlState()
{
    TWinControl *control = this;
    while (control->FParent != nullptr) {
        control = control->FParent;
        if (!control->FShowing) {
            return;
        }
    }
    if (control->ShowsAsTopLevel() || control->FParentWindow != nullptr) {
        UpdateShowing();
    }
}

void TWinControl::UpdateShowing()
{
    const bool show = FVisible && !FControlState.Contains(csReadingState);
    if (show) {
        if (FHandle == nullptr) {
            CreateHandle();
        }
        const std::vector<TControl *> children = FControls;
        for (TControl *child : children) {
            if (auto *windowed = dynamic_cast<TWinControl *>(child)) {
                windowed->UpdateShowing();
            }
        }
    }
    if (FHandle != nullptr && FShowing != show) {
        FShowing = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            FShowing = !show;
            throw;
        }
    }
}

void TWinControl::ShowingChanged()
{
    SetWindowPos(FHandle,
                 nullptr,
                 0,
                 0,
                 0,
                 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE
                     | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::UpdateBounds()
{
    TRect rect;
    if (FHandle == nullptr || !GetWindowRect(FHandle, &rect)) {
        return;
    }
    if ((GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) != 0) {
        if (HWND parent = GetParent(FHandle)) {
            TPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
            MapWindowPoints(nullptr, parent, corners, 2);
            rect = TRect{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
        }
    }
    FLeft = rect.Left;
    FTop = rect.Top;
    FWidth = rect.Width();
    FHeight = rect.Height();
}

TControl *TWinControl::Controls(Integer Index) const
{
    if (Index < 0 || Index >= ControlCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FControls[static_cast<std::size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl *Control) const
{
    for (const TControl *c = Control; c != nullptr; c = c->Parent()) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

TControl *TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl *control = *it;
        if (!AllowWinControls && dynamic_cast<TWinControl *>(control) != nullptr) {
            continue;
        }
        if (!control->Visible() || (!AllowDisabled && !control->Enabled())) {
            continue;
        }
        const TPoint p{Pos.X - control->Left(), Pos.Y - control->Top()};
        if (p.X < 0 || p.Y < 0 || p.X >= control->Width() || p.Y >= control->Height()) {
            continue;
        }
        if (control->Perform(CM_HITTEST, 0, MAKELPARAM(Word(p.X), Word(p.Y))) != 0) {
            return control;
        }
    }
    return nullptr;
}

void TWinControl::Insert(TControl *AControl)
{
    FControls.push_back(AControl);
    AControl->FParent = this;
}

void TWinControl::Remove(TControl *AControl)
{
    std::erase(FControls, AControl);
    AControl->FParent = nullptr;
    if (FMouseControl == AControl) {
        FMouseControl = nullptr;
    }
}

void TWinControl::InsertControl(TControl *AControl)
{
    TControlGuard guard(this);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    Insert(AControl);
    if (!AControl->IsLoading()) {
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        if (auto *windowed = dynamic_cast<TWinControl *>(AControl)) {
            windowed->UpdateControlState();
        } else if (HandleAllocated()) {
            AControl->Invalidate();
        }
        AlignControl(AControl);
    }
    if (guard.Alive()) {
        Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    }
}

void TWinControl::RemoveControl(TControl *AControl)
{
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (TWinControl *root = RootControl();
        root->FFocusedControl != nullptr && AControl->Parent() == this
        && (root->FFocusedControl == AControl
            || (dynamic_cast<TWinControl *>(AControl) != nullptr
                && static_cast<TWinControl *>(AControl)->ContainsControl(root->FFocusedControl)))) {
        root->FFocusedControl = nullptr;
    }
    if (auto *windowed = dynamic_cast<TWinControl *>(AControl)) {
        windowed->DestroyHandle();
    } else if (HandleAllocated()) {
        AControl->InvalidateControl(AControl->Visible(), false);
    }
    Remove(AControl);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (!IsDestroying()) {
        Realign();
    }
}

void TWinControl::Broadcast(TMessage &Message)
{
    const std::vector<TControl *> children = FControls;
    for (TControl *child : children) {
        if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()) {
            continue; // freed or moved by an earlier child's handler
        }
        Message.Result = child->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (Message.Result != 0) {
            return;
        }
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    TMessage message{Msg, 0, 0, 0};
    const std::vector<TControl *> children = FControls;
    for (TControl *child : children) {
        if (std::find(FControls.begin(), FControls.end(), child) != FControls.end()) {
            child->Perform(message.Msg, message.WParam, message.LParam);
        }
    }
}

bool TWinControl::Focused() const
{
    return FHandle != nullptr && GetFocus() == FHandle;
}

bool TWinControl::CanFocus() const
{
    for (const TControl *c = this; c != nullptr; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) {
            return false;
        }
    }
    return true;
}

void TWinControl::SetFocus()
{
    ::SetFocus(Handle());
}

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value) {
        return;
    }
    FTabStop = Value;
    if (FHandle != nullptr) {
        const LONG_PTR style = GetWindowLong(FHandle, GWL_STYLE);
        SetWindowLong(FHandle, GWL_STYLE, Value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

void TWinControl::SetFocusedControl(TWinControl *Control)
{
    TWinControl *previous = FFocusedControl;
    if (previous == Control) {
        return;
    }
    FFocusedControl = Control;
    TControlGuard guard(Control);
    if (previous != nullptr) {
        previous->Perform(CM_EXIT);
    }
    if (Control != nullptr && guard.Alive() && FFocusedControl == Control) {
        Control->Perform(CM_ENTER);
    }
}

void TWinControl::DoEnter()
{
    OnEnter(this);
}

void TWinControl::DoExit()
{
    OnExit(this);
}

TRect TWinControl::ClientRect() const
{
    if (FHandle == nullptr) {
        return TControl::ClientRect();
    }
    TRect rect;
    GetClientRect(FHandle, &rect);
    return rect;
}

TPoint TWinControl::ClientOrigin() const
{
    if (FHandle == nullptr) {
        return TControl::ClientOrigin();
    }
    TPoint origin;
    ::ClientToScreen(FHandle, &origin);
    return origin;
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    TControlGuard guard(this);
    if (FHandle != nullptr && !IsIconic(FHandle)) {
        // The window reports its new place back (WM_WINDOWPOSCHANGED, WM_SIZE).
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
    }
    if (guard.Alive()) {
        RequestAlign();
    }
}

void TWinControl::SetParent(TWinControl *AParent)
{
    TControl::SetParent(AParent);
}

void TWinControl::SetZOrder(bool TopMost)
{
    TControl::SetZOrder(TopMost);
    if (FHandle != nullptr) {
        SetWindowPos(FHandle,
                     TopMost ? HWND_TOP : HWND_BOTTOM,
                     0,
                     0,
                     0,
                     0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWinControl::Invalidate()
{
    Perform(CM_INVALIDATE);
}

void TWinControl::Update()
{
    if (FHandle != nullptr) {
        UpdateWindow(FHandle);
    }
}

void TWinControl::Repaint()
{
    TControlGuard guard(this);
    Invalidate();
    if (guard.Alive()) {
        Update();
    }
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}
