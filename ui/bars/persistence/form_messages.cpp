// What the manager does with the messages of its owner form's window: the layout is saved when
// the form goes away for good, floating toolbars follow the form's activation, system fonts
// and colours are read again and floating toolbars are kept on the screen. The manager hands
// them over (model/manager_form_messages.cpp) through the side installed at the library's start.

#include "platform/fw/application.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/base/screen_color_depth.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/persistence/manager_persistence.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr UINT SettingNonClientMetrics = 42;
constexpr UINT SettingWorkArea = 47;

/// A toolbar floats when it is docked nowhere.
bool IsFloatingBar(TqxBarManager *, TqxBar *ABar)
{
    return ABar->GetDockingStyle() == dsNone;
}

template<class F>
void ForEachFloatingBarWindow(TqxBarManager *AManager, F AProc)
{
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBar *bar = AManager->Bars()->Items(i);
        if (bar->Visible() && bar->Control() != nullptr && IsFloatingBar(AManager, bar)) {
            AProc(bar);
        }
    }
}

/// The bars each manager hid while its owner's window is made again, shown when the new window
/// exists. Stored layouts count them as shown.
std::map<const TqxBarManager *, std::vector<TqxBar *>> &BarsToRestore()
{
    static std::map<const TqxBarManager *, std::vector<TqxBar *>> bars;
    return bars;
}

void HideBarsForRecreation(TqxBarManager *AManager)
{
    // The bar windows go before the form's child windows do, and come back with the new window.
    std::vector<TqxBar *> &hidden = BarsToRestore()[AManager];
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBar *bar = AManager->Bars()->Items(i);
        if (bar->Visible() && std::find(hidden.begin(), hidden.end(), bar) == hidden.end()) {
            hidden.push_back(bar);
        }
    }
    // A bar hidden again meanwhile (by the program, from its events) leaves the list.
    for (TqxBar *bar : std::vector<TqxBar *>(hidden)) {
        bar->SetVisible(false);
    }
}

void ShowBarsHiddenForRecreation(TqxBarManager *AManager)
{
    auto it = BarsToRestore().find(AManager);
    if (it == BarsToRestore().end()) {
        return;
    }
    const std::vector<TqxBar *> bars = std::move(it->second);
    BarsToRestore().erase(it);
    // A bar freed meanwhile is no longer among the manager's bars.
    for (TqxBar *bar : bars) {
        if (AManager->Bars()->IndexOf(bar) >= 0) {
            bar->SetVisible(true);
        }
    }
}

/// A floating toolbar comes on the screen with its form. Its window may not have shown yet:
/// placed while the form was hidden, minimized or in the background, it waited for this.
void ShowFloatingBarWindow(TqxBar *ABar)
{
    ABar->Control()->SetVisible(true);
    ShowWindow(ABar->Control()->Handle(), SW_SHOWNA);
}

/// The bar window the pointer is watched over lets go of its hot item: the activation left it.
void LeaveMouseTracking(TqxBarManager *AManager)
{
    if (TCustomqxBarControl *bar = AManager->MouseTrackingControl(); bar != nullptr) {
        bar->MouseTrackingLeave();
    }
}

HWND OwnerWindow(TqxBarManager *AManager)
{
    auto *owner = dynamic_cast<TWinControl *>(AManager->Owner());
    return owner != nullptr && owner->HandleAllocated() ? owner->WindowHandle() : nullptr;
}

template<class F>
void SaveLayoutOnDestroy(F ASave)
{
    try {
        ASave();
    } catch (...) {
        if (Application != nullptr) {
            Application->HandleException(nullptr, std::current_exception());
        }
    }
}

} // namespace

bool IsBarHiddenForRecreation(const TqxBar *ABar)
{
    auto it = BarsToRestore().find(ABar->BarManager());
    return it != BarsToRestore().end()
           && std::find(it->second.begin(), it->second.end(), ABar) != it->second.end();
}

/// The manager's side of its owner form's messages; the manager names it as a friend, since
/// the activation and cancel-mode state it keeps are the manager's own.
class TqxBarManagerFormMessages final : public IqxBarManagerFormMessages
{
public:
    void ProcessFormMessage(TqxBarManager *AManager,
                            HWND AWindow,
                            UINT AMessage,
                            WPARAM WParam,
                            LPARAM LParam) override;
    void FormCancelMode(TqxBarManager *AManager) override;
    void FormActivated(TqxBarManager *AManager,
                       Integer AState,
                       bool AMinimized,
                       HWND AOtherWindow,
                       HWND AWindow) override;
    void ApplicationActivated(TqxBarManager *AManager, bool AActive) override;
    void UpdateBarsActiveState(TqxBarManager *AManager,
                               bool AActive,
                               bool AForce,
                               HWND AOtherWindow) override;
    void KeepFloatingBarsInWorkArea(TqxBarManager *AManager) override;
    void ForgetBarHiddenForRecreation(TqxBarManager *AManager, TqxBar *ABar) override;
    bool IsBarHiddenForRecreation(const TqxBar *ABar) override
    {
        return ::IsBarHiddenForRecreation(ABar);
    }
};

namespace {

TqxBarManagerFormMessages FormMessages;

} // namespace

IqxBarManagerFormMessages *PersistenceManagerFormMessages()
{
    return &FormMessages;
}

void TqxBarManagerFormMessages::ProcessFormMessage(
    TqxBarManager *AManager, HWND AWindow, UINT AMessage, WPARAM WParam, LPARAM LParam)
{
    TComponent *owner = AManager->Owner();
    // The open Customize dialog's own manager leaves the dialog's activation to the manager
    // it customizes.
    const bool customizeDialog = owner != nullptr && owner == GetActiveCustomizationForm();
    if (owner == nullptr || owner->IsDestroying() || customizeDialog) {
        // Only the final destruction saves: a window re-created for a new style does not.
        if (AMessage == WM_DESTROY) {
            BarsToRestore().erase(AManager);
        }
        if (AMessage == WM_DESTROY && !AManager->IsDesigning()) {
            // The form is going away: a store that cannot be written is reported, and the
            // destruction (and the other store) goes on.
            if (AManager->StoreInRegistry()) {
                SaveLayoutOnDestroy(
                    [AManager] { AManager->SaveToRegistry(AManager->RegistryPath()); });
            }
            if (AManager->StoreInIniFile()) {
                SaveLayoutOnDestroy(
                    [AManager] { AManager->SaveToIniFile(AManager->IniFileName()); });
            }
        }
        return;
    }
    if (AManager->IsDestroying()) {
        return;
    }
    switch (AMessage) {
    case WM_DESTROY:
        // The owner lives: its window is being made again (a new border style, say). Other
        // windows that reach the manager here (the Customize dialog's) are not its owner's.
        if (auto *form = dynamic_cast<TWinControl *>(AManager->Owner());
            form != nullptr && AWindow != nullptr && AWindow == OwnerWindow(AManager)
            && form->ControlState().Contains(csRecreating)) {
            HideBarsForRecreation(AManager);
        }
        break;
    case WM_CREATE:
        ShowBarsHiddenForRecreation(AManager);
        break;
    case WM_ACTIVATE:
        AManager->FormActivated(
            Integer(LOWORD(WParam)), HIWORD(WParam) != 0, reinterpret_cast<HWND>(LParam), AWindow);
        break;
    case WM_SYSCOLORCHANGE:
        RefreshScreenColorDepth();
        CreateDitheredBrush();
        AManager->RefreshBrushesAndColors();
        // The shadows' strips are made anew in the new colours and depth.
        ForEachFloatingBarWindow(AManager, [](TqxBar *bar) { bar->Control()->UpdateShadow(); });
        break;
    case WM_SETTINGCHANGE:
        if (WParam == SettingNonClientMetrics) {
            AManager->ApplySystemFont();
        } else if (WParam == SettingWorkArea) {
            AManager->KeepFloatingBarsInWorkArea();
        }
        break;
    case WM_ACTIVATEAPP:
        AManager->ApplicationActivated(WParam != 0);
        break;
    case WM_CHILDACTIVATE:
        AManager->SetMainFormActive(true, false, nullptr);
        break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        const auto *position = reinterpret_cast<const WINDOWPOS *>(LParam);
        if (position == nullptr) {
            break;
        }
        if (AMessage == WM_WINDOWPOSCHANGED && AManager->IsCustomizing()) {
            // The Customize dialog keeps beside the form; an open sub-menu editor shows and
            // hides with it.
            if (TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm()) {
                dialog->FollowOwnerVisibility(position->flags);
            }
            if (TqxBarSubMenuEditor *editor = GetSubMenuEditor();
                editor != nullptr && editor->HandleAllocated()) {
                if ((position->flags & SWP_SHOWWINDOW) != 0) {
                    ShowWindow(editor->Handle(), SW_SHOWNA);
                } else if ((position->flags & SWP_HIDEWINDOW) != 0) {
                    ShowWindow(editor->Handle(), SW_HIDE);
                }
            }
        }
        if (AMessage == WM_WINDOWPOSCHANGING && (position->flags & SWP_HIDEWINDOW) != 0) {
            AManager->SetMainFormActive(false, true, nullptr);
        } else if (AMessage == WM_WINDOWPOSCHANGED && (position->flags & SWP_SHOWWINDOW) != 0) {
            // A window made again without a WM_CREATE seen here still gets its bars back.
            ShowBarsHiddenForRecreation(AManager);
            // An MDI child's bars follow the child's activation, not its showing.
            if (!AManager->IsInMDIChildForm(true)) {
                AManager->SetMainFormActive(true, true, nullptr);
            }
        }
        break;
    }
    case WM_SYSCOMMAND: {
        const WPARAM command = WParam & 0xFFF0;
        // A designed form closing takes the menus it has open with it.
        if (command == SC_CLOSE && AManager->IsDesigning()) {
            if (TCustomqxBarControl *active = GetActiveBarControl();
                active != nullptr && active->GetBarManager() == AManager) {
                active->HideAll();
            }
        }
        if (command == SC_MINIMIZE || command == SC_CLOSE) {
            ForEachFloatingBarWindow(
                AManager, [](TqxBar *bar) { ShowWindow(bar->Control()->Handle(), SW_HIDE); });
        } else if (command == SC_MAXIMIZE || command == SC_RESTORE) {
            ForEachFloatingBarWindow(AManager, [](TqxBar *bar) {
                ShowFloatingBarWindow(bar);
                bar->Control()->Update();
            });
        }
        break;
    }
    case WM_MDIACTIVATE:
        // An MDI child's bars are active while it is the active child.
        AManager->SetMainFormActive(reinterpret_cast<HWND>(LParam) == AWindow, false, nullptr);
        break;
    case WM_DISPLAYCHANGE:
        AManager->KeepFloatingBarsInWorkArea();
        break;
    case WM_HELP:
        AManager->ProcessHelpMessage(reinterpret_cast<const HELPINFO *>(LParam));
        break;
    case WM_CANCELMODE:
        AManager->FormCancelMode();
        break;
    default:
        break;
    }
}

void TqxBarManagerFormMessages::FormCancelMode(TqxBarManager *AManager)
{
    // A bare Alt pressed before the form lost the mouse shows no key tips.
    if (TqxBarNavigationController *navigation = BarNavigationController()) {
        navigation->StopKeyTipsWaiting(false);
    }
    // Closing the menus may deactivate the application; that is no reason to hide the bars.
    AManager->FInCancelMode = true;
    TFinallyScope done([&] { AManager->FInCancelMode = false; });
    if (TCustomqxBarControl *active = GetActiveBarControl()) {
        if (active->GetBarManager() == AManager && active->IsMenuLike()) {
            active->HideAll();
        }
    }
}

void TqxBarManagerFormMessages::FormActivated(
    TqxBarManager *AManager, Integer AState, bool AMinimized, HWND AOtherWindow, HWND AWindow)
{
    AManager->FInActivate = true;
    TFinallyScope done([&] { AManager->FInActivate = false; });
    // An MDI child that is not the active one has nothing to say about the bars.
    if (TCustomForm *form = GetManagerFormOfKind(AManager, fkMainOrMDIChild);
        form != nullptr && form->FormStyle() == fsMDIChild
        && (!form->HandleAllocated() || form->WindowHandle() != GetActiveMDIChildHandle())) {
        return;
    }
    TCustomForm *mainForm = GetManagerFormOfKind(AManager, fkMain);
    const HWND mainWindow
        = mainForm != nullptr && mainForm->HandleAllocated() ? mainForm->WindowHandle() : nullptr;
    // Menu mode moving into one of the form's own bar windows is no deactivation.
    if (AState == Integer(WA_INACTIVE) && AOtherWindow != nullptr) {
        if (auto *bar = dynamic_cast<TCustomqxBarControl *>(FindControl(AOtherWindow));
            bar != nullptr && bar->GetBarManager() != nullptr
            && GetManagerFormOfKind(bar->GetBarManager(), fkMain) == mainForm) {
            return;
        }
    }
    // Nor is the focus going into the inner edit of the selected control.
    if (TCustomqxBarControl *active = GetActiveBarControl(); active != nullptr && AOtherWindow) {
        if (TqxBarItemControl *selected = active->GetSelectedControl();
            selected != nullptr && ItemControlOwnsWindow(selected, AOtherWindow)) {
            return;
        }
    }
    // A modal dialog of the program disables the main form before it takes the activation:
    // the main form counts as active until the dialog is gone, so that floating toolbars stay.
    const bool active = (AManager->MainFormActive() && mainWindow != nullptr
                         && !IsWindowEnabled(mainWindow) && !AManager->IsDesigning())
                        || AState != Integer(WA_INACTIVE)
                        || (AOtherWindow != nullptr && AOtherWindow == mainWindow);
    AManager->SetMainFormActive(active, false, AOtherWindow);
    if (!AManager->FUpdatingActiveState && AState != Integer(WA_INACTIVE)
        && AManager->IsCustomizing() && mainWindow != nullptr && !IsWindowEnabled(mainWindow)) {
        // The Customize dialog stays the active window of the form it disabled.
        if (TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
            dialog != nullptr && dialog->HandleAllocated() && AWindow != nullptr
            && AWindow != dialog->WindowHandle() && !IsChild(dialog->WindowHandle(), AWindow)) {
            SendMessage(dialog->WindowHandle(),
                        WM_ACTIVATE,
                        MAKEWPARAM(AState, AMinimized ? 1 : 0),
                        reinterpret_cast<LPARAM>(mainWindow));
        }
    }
    if (AState == Integer(WA_INACTIVE) && (AOtherWindow == nullptr || AOtherWindow != mainWindow)) {
        LeaveMouseTracking(AManager);
    }
}

void TqxBarManagerFormMessages::ApplicationActivated(TqxBarManager *AManager, bool AActive)
{
    if (AManager->FInCancelMode) {
        return;
    }
    if (!AActive) {
        TCustomForm *mainForm = GetManagerFormOfKind(AManager, fkMain);
        if (AManager->MainFormActive() && mainForm != nullptr && mainForm->HandleAllocated()
            && !IsWindowEnabled(mainForm->WindowHandle())) {
            AManager->FDeactivatedWhileDisabled = true;
        }
        AManager->SetMainFormActive(false, false, nullptr);
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            if (active->GetBarManager() == AManager) {
                active->HideAll();
            }
        }
        LeaveMouseTracking(AManager);
    } else if (AManager->FDeactivatedWhileDisabled) {
        AManager->SetMainFormActive(true, false, nullptr);
        AManager->FDeactivatedWhileDisabled = false;
    }
}

void TqxBarManagerFormMessages::ForgetBarHiddenForRecreation(TqxBarManager *AManager, TqxBar *ABar)
{
    if (auto it = BarsToRestore().find(AManager); it != BarsToRestore().end()) {
        std::erase(it->second, ABar);
    }
}

void TqxBarManagerFormMessages::UpdateBarsActiveState(TqxBarManager *AManager,
                                                      bool AActive,
                                                      bool AForce,
                                                      HWND AOtherWindow)
{
    if (AManager->FUpdatingActiveState) {
        return;
    }
    AManager->FUpdatingActiveState = true;
    TFinallyScope done([&] { AManager->FUpdatingActiveState = false; });
    if (!AManager->HideFloatingBarsWhenInactive() && !AForce) {
        // The floating toolbars stay; their captions show the activation.
        ForEachFloatingBarWindow(AManager,
                                 [](TqxBar *bar) { bar->Control()->UpdateNonClientFrame(); });
    }
    const HWND formWindow = OwnerWindow(AManager);
    if (AActive) {
        if ((formWindow != nullptr && AManager->IsOwnerVisibleNotIconic())
            || AManager->IsInMDIChildForm(false)) {
            ForEachFloatingBarWindow(AManager, &ShowFloatingBarWindow);
        }
        return;
    }
    // Another window of the main form (a child) keeps everything as it is.
    TCustomForm *mainForm = GetManagerFormOfKind(AManager, fkMain);
    if (AOtherWindow != nullptr && mainForm != nullptr && mainForm->HandleAllocated()
        && IsChild(mainForm->WindowHandle(), AOtherWindow)) {
        return;
    }
    if (TCustomqxBarControl *active = GetActiveBarControl();
        active != nullptr && active->GetBarManager() == AManager) {
        active->HideAll();
    }
    if (TqxBarNavigationController *navigation = BarNavigationController()) {
        navigation->EndKeyboardNavigation();
    }
    if (!AManager->HideFloatingBarsWhenInactive() && !AForce) {
        if (TqxBarDesignController *controller = BarDesignController()) {
            if (TqxBarQuickControl *quick = controller->QuickControl()) {
                quick->HideAll();
            }
        }
        return;
    }
    // A window of AManager program that is not a form (a bar window, a hint), or the Customize
    // dialog while customizing, keeps the floating toolbars on the screen.
    if (AOtherWindow != nullptr) {
        TWinControl *other = FindControl(AOtherWindow);
        const bool ownNonForm = other != nullptr && dynamic_cast<TCustomForm *>(other) == nullptr;
        TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
        const bool customizeDialog
            = AManager->IsCustomizing() && dialog != nullptr && other == dialog;
        if (ownNonForm || customizeDialog) {
            return;
        }
    }
    // A floating toolbar whose open chain still takes input (a control in it that may not let
    // go) stays.
    ForEachFloatingBarWindow(AManager, [](TqxBar *bar) {
        if (bar->Control()->CanCloseChain()) {
            ShowWindow(bar->Control()->Handle(), SW_HIDE);
        }
    });
    if (!AForce) {
        if (TCustomForm *form = GetManagerFormOfKind(AManager, fkAny);
            form != nullptr && form->HandleAllocated()) {
            SendMessage(form->WindowHandle(), WM_NCACTIVATE, 0, 0);
        }
    }
}

void TqxBarManagerFormMessages::KeepFloatingBarsInWorkArea(TqxBarManager *AManager)
{
    auto *owner = dynamic_cast<TControl *>(AManager->Owner());
    if (owner == nullptr) {
        return;
    }
    const TRect work = GetWorkAreaAtPoint(
        TPoint{owner->Left() + owner->Width() / 2, owner->Top() + owner->Height() / 2});
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBar *bar = AManager->Bars()->Items(i);
        if (!IsFloatingBar(AManager, bar)) {
            continue;
        }
        TRect rect = bar->Control() != nullptr ? bar->Control()->BoundsRect() : TRect{};
        if (bar->Control() == nullptr) {
            // Without a window the bar is as large as its client and the floating frame.
            const TRect frame
                = AManager->DefaultPainter() != nullptr
                      ? CalcBarNonClientMargins(AManager->DefaultPainter(), bar, dsNone, false)
                      : TRect{};
            rect = TRect{bar->FloatLeft(),
                         bar->FloatTop(),
                         bar->FloatLeft() + bar->FloatClientWidth() + frame.Left + frame.Right,
                         bar->FloatTop() + bar->FloatClientHeight() + frame.Top + frame.Bottom};
        }
        const Integer width = rect.Right - rect.Left;
        const Integer height = rect.Bottom - rect.Top;
        if (rect.Bottom > work.Bottom) {
            rect.Top -= rect.Bottom - work.Bottom;
        }
        if (rect.Top < work.Top) {
            rect.Top = work.Top;
        }
        if (rect.Left + width > work.Right) {
            rect.Left -= rect.Left + width - work.Right;
        }
        if (rect.Left < work.Left) {
            rect.Left = work.Left;
        }
        if (bar->Control() != nullptr) {
            bar->Control()->SetBounds(rect.Left, rect.Top, width, height);
        } else {
            AManager->LockDesignerModified(true);
            TFinallyScope unlock([AManager] { AManager->LockDesignerModified(false); });
            bar->SetFloatLeft(rect.Left);
            bar->SetFloatTop(rect.Top);
        }
    }
}
