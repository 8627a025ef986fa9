#include "ui/bars/windows/popup_menu.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/message_windows.h"

namespace {

/// Whether the window is one of the open menu chain's windows or lies inside one (an edit of a
/// menu entry, say).
bool IsWindowInActiveBarChain(HWND AWindow)
{
    if (AWindow == nullptr) {
        return false;
    }
    for (TCustomqxBarControl *bar = GetActiveBarControl(); bar != nullptr; bar = bar->ChildBar()) {
        if (bar->HandleAllocated()
            && (bar->Handle() == AWindow || IsChild(bar->Handle(), AWindow))) {
            return true;
        }
    }
    return false;
}

bool IsButtonDownMessage(UINT AMessage)
{
    return AMessage == WM_LBUTTONDOWN || AMessage == WM_RBUTTONDOWN || AMessage == WM_MBUTTONDOWN
           || AMessage == WM_LBUTTONDBLCLK || AMessage == WM_RBUTTONDBLCLK
           || AMessage == WM_NCLBUTTONDOWN || AMessage == WM_NCRBUTTONDOWN;
}

bool IsKeyMessage(UINT AMessage)
{
    return AMessage == WM_KEYDOWN || AMessage == WM_SYSKEYDOWN || AMessage == WM_CHAR
           || AMessage == WM_SYSCHAR;
}

/// Whether a window belongs to the open chain of the active bar window, or is one that a
/// window of the chain owns (the bar window a popup was opened for).
bool IsWindowInActiveChain(HWND AWindow)
{
    for (TCustomqxBarControl *bar = GetActiveBarControl(); bar != nullptr && IsBarControlAlive(bar);
         bar = bar->ParentBar()) {
        if (bar->HandleAllocated() && (bar->Handle() == AWindow || bar->OwnsWindow(AWindow))) {
            return true;
        }
    }
    return false;
}

} // namespace

TqxBarCustomPopupMenu::TqxBarCustomPopupMenu(TComponent *AOwner)
    : TqxBarComponent(AOwner)
    , FBackgroundBitmap(new TBitmap)
    , FFont(new TFont)
    , FItemEditFont(new TFont)
{
    // A popup menu shows the items of a manager: without any there is nothing it could hold.
    TqxBarManagerList *managers = BarManagerList();
    if (managers == nullptr || managers->Count() == 0) {
        throw EqxException(GetLocalizedResString(&qxSBAR_NOBARMANAGERS));
    }
    FItemLinks.reset(new TqxBarSubMenuControlItemLinks(nullptr, this));
    FItemLinks->SetUseRecentItems(false);
    // The owner's manager, else the first one made.
    TqxBarManager *manager = FindManagerOfComponent(AOwner);
    SetBarManager(manager != nullptr ? manager : managers->GetManager(0));
    if (GetBarManager() != nullptr) {
        FFont->Assign(GetBarManager()->Font());
    }
    FFont->OnChange = TNotifyEvent(this, &TqxBarCustomPopupMenu::RefreshOwnFont);
}

TqxBarPopupMenu::TqxBarPopupMenu(TComponent *AOwner)
    : TqxBarCustomPopupMenu(AOwner)
{
    // The buttons that drop the menu down find its side through the list.
    AddLivePopupMenu(this, this);
}

TqxBarPopupMenu::~TqxBarPopupMenu()
{
    RemoveLivePopupMenu(this);
}

TqxBarCustomPopupMenu::~TqxBarCustomPopupMenu()
{
    // An open menu goes first, without telling this half-destroyed component.
    FFont->OnChange = nullptr;
    if (TqxBarSubMenuControl *menu = GetBarControl()) {
        menu->SetOnMenuClosed(nullptr);
        menu->SetOnMenuShown(nullptr);
        FItemLinks->FreeBarControl();
    }
    if (GetBarManager() != nullptr) {
        GetBarManager()->RemovePopupMenu(this);
    }
}

void TqxBarCustomPopupMenu::SetBarManager(TqxBarManager *Value)
{
    if (GetBarManager() == Value) {
        return;
    }
    if (GetBarManager() != nullptr) {
        ClosePopup();
        GetBarManager()->RemovePopupMenu(this);
    }
    TqxBarComponent::SetBarManager(Value);
    FItemLinks->SetBarManager(Value);
    if (Value != nullptr) {
        Value->AddPopupMenu(this);
    }
}

TqxBarSubMenuControl *TqxBarCustomPopupMenu::GetBarControl() const
{
    return dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->BarControl());
}

void TqxBarCustomPopupMenu::PopupFromCursorPos()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    Popup(cursor.X, cursor.Y);
}

void TqxBarCustomPopupMenu::PopupWithOwner(Integer X,
                                           Integer Y,
                                           TCustomqxBarControl *AOwnerControl,
                                           bool AModal,
                                           const TRect &AOwnerBounds,
                                           bool AAnimate,
                                           Integer AOwnerHeight,
                                           Integer AOwnerWidth)
{
    FCallOwnerExtentX = AOwnerWidth;
    FCallOwnerExtentY = AOwnerHeight;
    FCallAnimate = AAnimate;
    FCallOwnerBounds = AOwnerBounds;
    FCallOwnerControl = AOwnerControl;
    FCallModal = AModal;
    TqcObjectLinkScope self(this);
    auto restore = [this] {
        FCallModal = true;
        FCallOwnerControl = nullptr;
        FCallOwnerItemControl = nullptr;
        FCallOwnerBounds = TRect{};
        FCallOwnerExtentX = 0;
        FCallOwnerExtentY = 0;
        FCallAnimate = true;
    };
    TFinallyScope done([&] {
        if (self.Alive()) {
            restore();
        }
    });
    Popup(X, Y);
}

void TqxBarCustomPopupMenu::Popup(Integer X, Integer Y)
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || FItemLinks->BarControl() != nullptr) {
        return;
    }
    TqcObjectLinkScope self(this);
    CancelActiveFormMode();
    if (!self.Alive()) {
        return;
    }
    if (HWND capture = GetCapture(); !manager->IsCustomizingOrDesigning() && capture != nullptr) {
        // The window that holds the mouse ends its action before the menu takes the input.
        SendMessage(capture, CM_CANCELMODE, 0, 0);
        if (!self.Alive()) {
            return;
        }
        ReleaseCapture();
    }
    if (FCallOwnerControl == nullptr && FCallOwnerItemControl == nullptr
        && GetActiveBarControl() != nullptr && !IsWindowInActiveBarChain(GetFocus())) {
        // A context menu replaces the open menu chain, unless the keyboard is inside that chain.
        CloseActiveBarControl();
        if (!self.Alive()) {
            return;
        }
    }
    FItemLinks->RebuildLists();
    auto *window = dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->AttachBarControl());
    if (window == nullptr) {
        return;
    }
    window->SetLeft(X);
    window->SetTop(Y);
    TCustomqxBarControl *parent
        = FCallOwnerItemControl != nullptr ? FCallOwnerItemControl->BarControl() : nullptr;
    if (parent != nullptr && IsBarControlAlive(parent)) {
        window->SetParentBar(parent);
        parent->SetChildBar(window);
    }
    window->OwnerBounds = FCallOwnerBounds;
    window->SetOwnerControl(FCallOwnerControl);
    window->SetOwnerExtents(FCallOwnerExtentX, FCallOwnerExtentY);
    // A popup menu placed on a form opens as that form's own window.
    if (auto *form = dynamic_cast<TWinControl *>(Owner());
        form != nullptr && form->HandleAllocated()) {
        window->SetParentWnd(form->Handle());
    }
    window->SetOnMenuClosed(TNotifyEvent(this, &TqxBarCustomPopupMenu::MenuClosed));
    window->SetOnMenuShown(TNotifyEvent(this, &TqxBarCustomPopupMenu::MenuShown));
    window->SetAnimateOnShow(FCallAnimate);
    const bool modal = FCallModal;
    {
        TFailureScope undo([&] {
            if (IsBarControlAlive(window)) {
                window->HideAll();
            }
            // A drop-down button takes its menu as its own only once the show is done, so the
            // closing of its chain cannot reach this window yet: it is closed here, or it would
            // stay on the links and every later call would take the menu for an open one.
            if (self.Alive() && IsBarControlAlive(window) && FItemLinks->BarControl() == window) {
                window->Hide();
            }
        });
        window->ShowMenu();
    }
    if (modal && self.Alive()) {
        RunOwnLoop();
    }
}

void TqxBarCustomPopupMenu::RunOwnLoop()
{
    TqcObjectLinkScope self(this);
    TLocalMessageLoop loop;
    // The condition is looked at before each wait: once the menu has closed no further message
    // is taken, so everything still queued is handled by the outer loop, in order.
    loop.SetCondition([&] { return self.Alive() && FIsShowing; });
    FInOwnLoop = true;
    struct TLoopFlag
    {
        TqcObjectLinkScope &Self;
        bool &Flag;
        ~TLoopFlag()
        {
            if (Self.Alive()) {
                Flag = false;
            }
        }
    } loopFlag{self, FInOwnLoop};
    loop.Run([&](MSG &Message) {
        TCustomqxBarControl *active = GetActiveBarControl();
        const HWND focus = GetFocus();
        const bool editing = active != nullptr && focus != nullptr && active->HandleAllocated()
                             && IsChild(active->WindowHandle(), focus);
        if (IsKeyMessage(Message.message) && active != nullptr && !editing) {
            // Menus never hold the focus: the keys the bar hook left go to the innermost open
            // menu. An edit inside the menu types its own.
            if (Message.message == WM_KEYDOWN || Message.message == WM_SYSKEYDOWN) {
                active->Perform(Message.message, Message.wParam, Message.lParam);
            }
            return TLoopAction::Swallow;
        }
        if (IsButtonDownMessage(Message.message) && active != nullptr
            && !IsWindowInActiveChain(Message.hwnd)) {
            // A click outside the open menus closes them; the click itself still counts.
            CloseActiveBarControl();
        }
        // Everything else, commands included, is handled as usual: nothing is lost.
        return TLoopAction::Dispatch;
    });
}

void TqxBarCustomPopupMenu::MenuClosed(TObject *Sender)
{
    Q_UNUSED(Sender)
    FIsShowing = false;
    if (FInOwnLoop) {
        // The menu may close inside the loop's wait, from a key the bar hook used up: no message
        // reached the loop then, so an empty one wakes it to see that it is done.
        PostMessage(nullptr, WM_NULL, 0, 0);
    }
    DoCloseUp();
}

void TqxBarCustomPopupMenu::DoCloseUp()
{
    if (OnCloseUp.Assigned()) {
        OnCloseUp(this);
    }
}

void TqxBarCustomPopupMenu::MenuShown(TObject *Sender)
{
    Q_UNUSED(Sender)
    FIsShowing = true;
    DoPopup();
}

void TqxBarCustomPopupMenu::DoPopup()
{
    if (OnPopup.Assigned()) {
        OnPopup(this);
    }
}

void TqxBarCustomPopupMenu::DesignerModified()
{
    if (IsDesigning() && !IsLoading() && !IsDestroying()) {
        GetDesignController()->NotifyDesignerModified(GetParentForm(FindWindowedOwner(this)));
    }
}

void TqxBarCustomPopupMenu::ClosePopup()
{
    if (TqxBarSubMenuControl *menu = GetBarControl()) {
        menu->HideAll();
    }
}

void TqxBarCustomPopupMenu::DrawBar(TCanvas *ACanvas, const TRect &ARect)
{
    DoPaintBar(ACanvas, ARect);
}

void TqxBarCustomPopupMenu::DoPaintBar(TCanvas *ACanvas, const TRect &ARect)
{
    if (OnPaintBar.Assigned()) {
        OnPaintBar(this, ACanvas, ARect);
    }
}

bool TqxBarCustomPopupMenu::CanContainItem(TqxBarItem *AItem, QString &AErrorText)
{
    if (!AItem->CanBePlacedOn(bpMenu, this, AErrorText)) {
        return false;
    }
    // A button whose drop-down is this menu (or a sub item that leads to one) would make the
    // menu hold itself, and every walk over its links would then go round for ever.
    if (AItem->GetItemLinks() != nullptr && AItem->GetItemLinks()->ReachesOwner(this)) {
        AErrorText = GetLocalizedResString(&qxSBAR_RECURSIVEMENUS);
        return false;
    }
    return true;
}

TqxBarSubMenuControl *TqxBarCustomPopupMenu::CreateBarControl()
{
    if (GetBarManager() == nullptr) {
        return nullptr;
    }
    // The window takes the menu's font when it is made (UpdateFont).
    return new TqxBarSubMenuControl(GetBarManager());
}

void TqxBarCustomPopupMenu::SetUseOwnFont(bool Value)
{
    if (FUseOwnFont == Value) {
        return;
    }
    FUseOwnFont = Value;
    FSettingFontInternally = true;
    if (Value) {
        RefreshOwnFont(nullptr);
    } else if (GetBarManager() != nullptr) {
        FFont->Assign(GetBarManager()->Font());
    }
    FSettingFontInternally = false;
}

void TqxBarCustomPopupMenu::ManagerFontChanged()
{
    FSettingFontInternally = true;
    TFinallyScope done([&] { FSettingFontInternally = false; });
    if (FUseOwnFont) {
        RefreshOwnFont(nullptr);
    } else if (GetBarManager() != nullptr) {
        FFont->Assign(GetBarManager()->Font());
    }
}

void TqxBarCustomPopupMenu::RefreshOwnFont(TObject *Sender)
{
    Q_UNUSED(Sender)
    // A change made from outside means the program wants this font.
    if (!FSettingFontInternally) {
        FUseOwnFont = true;
    }
    if (FUseOwnFont) {
        CopyFontWithSystemHeight(FFont.get(), FItemEditFont.get(), false);
    }
}

void TqxBarCustomPopupMenu::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarComponent::Notification(AComponent, Operation);
}

void TqxBarCustomPopupMenu::Loaded()
{
    TqxBarComponent::Loaded();
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr) {
        manager->LockDesignerModified(true);
    }
    TFinallyScope unlock([manager] {
        if (manager != nullptr) {
            manager->LockDesignerModified(false);
        }
    });
    FItemLinks->ResolveLoadedItems();
}

void CancelActiveFormMode()
{
    TCustomForm *form = Screen != nullptr ? Screen->ActiveForm() : nullptr;
    TWinControl *focused = form != nullptr ? form->FocusedControl() : nullptr;
    if (focused != nullptr) {
        focused->Perform(CM_CANCELMODE, 0, 0);
    }
}
