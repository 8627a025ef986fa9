#include "platform/fw/forms/mdi_forms.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <algorithm>

namespace {

TCustomForm *ChildOf(TMDIClient *Client, HWND Window)
{
    auto *form = dynamic_cast<TCustomForm *>(FindControl(Window));
    return form != nullptr && form->Parent() == Client ? form : nullptr;
}

/// The rectangle a maximized child takes in the client: its frame just outside the client.
TRect MaximizedBounds(TCustomForm *Child, const TRect &ClientArea)
{
    HWND window = Child->WindowHandle();
    TRect outer;
    TRect inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    TPoint origin{0, 0};
    ClientToScreen(window, &origin);
    const Integer left = origin.X - outer.Left;
    const Integer top = origin.Y - outer.Top;
    const Integer right = outer.Width() - inner.Width() - left;
    const Integer bottom = outer.Height() - inner.Height() - top;
    return TRect{-left, -top, ClientArea.Right + right, ClientArea.Bottom + bottom};
}

} // namespace

TMDIClient::TMDIClient(TCustomForm *Form)
    : TWinControl(Form)
{
    SetAlign(alClient);
    SetColor(clAppWorkSpace);
    SetParent(Form);
}

void TMDIClient::CreateParams(TCreateParams &Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = QStringLiteral("MDICLIENT");
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TMDIClient::Activate(TCustomForm *Child)
{
    if (Child == nullptr || Child == FActive || Child->Parent() != this || FActivating) {
        return;
    }
    TCustomForm *previous = FActive;
    FActive = Child;
    std::erase(FOrder, Child);
    FOrder.push_back(Child);
    FActivating = true;
    struct TReset
    {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FActivating};
    HWND previousWindow = previous != nullptr ? previous->WindowHandle() : nullptr;
    HWND window = Child->HandleAllocated() ? Child->WindowHandle() : nullptr;
    if (window != nullptr) {
        BringWindowToTop(window);
        // The maximized state passes to the child that takes the activation.
        if (previousWindow != nullptr && IsZoomed(previousWindow)) {
            ShowWindow(window, SW_MAXIMIZE);
            ShowWindow(previousWindow, SW_RESTORE);
        }
    }
    if (previousWindow != nullptr && IsWindow(previousWindow)) {
        SendMessage(previousWindow,
                    WM_MDIACTIVATE,
                    reinterpret_cast<WPARAM>(previousWindow),
                    reinterpret_cast<LPARAM>(window));
    }
    if (window != nullptr && IsWindow(window)) {
        SendMessage(window,
                    WM_MDIACTIVATE,
                    reinterpret_cast<WPARAM>(previousWindow),
                    reinterpret_cast<LPARAM>(window));
    }
}

void TMDIClient::ChildAdded(TCustomForm *Child)
{
    if (std::find(FOrder.begin(), FOrder.end(), Child) == FOrder.end()) {
        FOrder.insert(FOrder.begin(), Child);
    }
}

void TMDIClient::ChildRemoved(const TControl *Child)
{
    const auto it = std::find_if(FOrder.begin(), FOrder.end(), [Child](TCustomForm *form) {
        return static_cast<const TControl *>(form) == Child;
    });
    if (it == FOrder.end()) {
        return;
    }
    const bool wasActive = *it == FActive;
    FOrder.erase(it);
    if (!wasActive) {
        return;
    }
    FActive = nullptr;
    // The child active before it takes its place.
    for (auto next = FOrder.rbegin(); next != FOrder.rend(); ++next) {
        if ((*next)->Visible()) {
            Activate(*next);
            return;
        }
    }
}

void TMDIClient::FitMaximizedChildren()
{
    if (!HandleAllocated()) {
        return;
    }
    TRect area;
    GetClientRect(WindowHandle(), &area);
    for (TCustomForm *child : FOrder) {
        if (child->HandleAllocated() && IsZoomed(child->WindowHandle())) {
            const TRect r = MaximizedBounds(child, area);
            SetWindowPos(child->WindowHandle(),
                         nullptr,
                         r.Left,
                         r.Top,
                         r.Width(),
                         r.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void TMDIClient::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_MDIGETACTIVE: {
        // A child on its way out is no longer the active one.
        HWND window = FActive != nullptr && !FActive->IsDestroying() && FActive->HandleAllocated()
                          ? FActive->WindowHandle()
                          : nullptr;
        if (Message.LParam != 0) {
            *reinterpret_cast<BOOL *>(Message.LParam) = window != nullptr && IsZoomed(window);
        }
        Message.Result = reinterpret_cast<LRESULT>(window);
        return;
    }
    case WM_MDIACTIVATE:
        Activate(ChildOf(this, reinterpret_cast<HWND>(Message.WParam)));
        return;
    case WM_MDINEXT:
        // The child that has waited longest comes next, so that repeating it goes round them all.
        for (TCustomForm *child : FOrder) {
            if (child != FActive && child->Visible()) {
                Activate(child);
                break;
            }
        }
        return;
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
        if (ChildOf(this, reinterpret_cast<HWND>(Message.WParam)) != nullptr) {
            ShowWindow(reinterpret_cast<HWND>(Message.WParam),
                       Message.Msg == WM_MDIMAXIMIZE ? SW_MAXIMIZE : SW_RESTORE);
        }
        return;
    case CM_CONTROLCHANGE: {
        // A control going away may be half destroyed already: it is found by its address.
        auto *control = reinterpret_cast<TControl *>(Message.WParam);
        if (Message.LParam == 0) {
            ChildRemoved(control);
        } else if (auto *child = dynamic_cast<TCustomForm *>(control)) {
            ChildAdded(child);
        }
        break;
    }
    default:
        break;
    }
    TWinControl::Dispatch(Message);
    if (Message.Msg == WM_SIZE) {
        FitMaximizedChildren();
    }
}

TMDIClient *MDIClientOf(const TCustomForm *Form)
{
    if (Form == nullptr) {
        return nullptr;
    }
    for (Integer i = 0; i < Form->ControlCount(); ++i) {
        if (auto *client = dynamic_cast<TMDIClient *>(Form->Controls(i))) {
            return client;
        }
    }
    return nullptr;
}

TCustomForm *ActiveMDIChild(const TCustomForm *Form)
{
    TMDIClient *client = MDIClientOf(Form);
    return client != nullptr ? client->ActiveChild() : nullptr;
}

namespace forms_internal {

void MDIStyleChanging(TCustomForm *Form, TFormStyle Style)
{
    if (Style == fsMDIForm) {
        if (MDIClientOf(Form) == nullptr) {
            new TMDIClient(Form);
        }
        return;
    }
    if (Style != fsMDIChild) {
        return;
    }
    TCustomForm *main = AppForms().MainForm();
    TMDIClient *client = main != nullptr && main != Form && main->FormStyle() == fsMDIForm
                             ? MDIClientOf(main)
                             : nullptr;
    if (client == nullptr) {
        throw CreateRes<EInvalidOperation>(SNoMDIForm);
    }
    Form->SetParent(client);
}

void AddMDIChildStyles(TCreateParams &Params, TBorderIcons Icons)
{
    Params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME;
    Params.ExStyle |= WS_EX_MDICHILD;
    if (Icons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
    }
    if (Icons.Contains(biMinimize)) {
        Params.Style |= WS_MINIMIZEBOX;
    }
    if (Icons.Contains(biMaximize)) {
        Params.Style |= WS_MAXIMIZEBOX;
    }
}

} // namespace forms_internal
