// The dock site's window going and coming back: the toolbars that go with it are recorded with
// the manager and shown again by a placed site once it has a window anew; the forms a site
// belongs to and a press's activation; and the site's share of the program's idle work.

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"

void TqxDockControl::WMRButtonDown(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TqcControl::WndProc(Message);
    if (self.Alive()) {
        ShowToolbarsPopup();
    }
}

void TqxDockControl::WMDestroy(TMessage &Message)
{
    if (FBarManager != nullptr) {
        FBarManager->BeginBarRestoring();
    }
    FDestroyingWindow = true;
    TqcControl::WndProc(Message);
}

void TqxDockControl::WMNCDestroy(TMessage &Message)
{
    TqcControl::WndProc(Message);
    FDestroyingWindow = false;
    // The toolbar windows that went with this one have left their window procedures.
    FreeKeptBarControls();
}

void TqxDockControl::WMMouseActivate(TMessage &Message)
{
    TqcControl::WndProc(Message);
    // A site inside a drop-down leaves the activation to the drop-down's own rules.
    if (FBarManager == nullptr || IsDesigning() || GetOwningPopupWindow(this, true) != nullptr) {
        return;
    }
    Message.Result = MA_NOACTIVATE;
    if (TCustomForm *form = GetMainForm(); form != nullptr && form->HandleAllocated()) {
        SetWindowZOrder(form->Handle(), HWND_TOP, true);
    }
}

void TqxDockControl::StartCustomizing(TqxBarManager *AManager)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    const TqxBarCustomizeHooks *hooks
        = controller != nullptr ? &controller->CustomizeHooks() : nullptr;
    if (hooks != nullptr
        && ((hooks->CanCustomize && !hooks->CanCustomize(AManager))
            || (hooks->IsCustomizationFormOpen && hooks->IsCustomizationFormOpen()))) {
        return;
    }
    if (hooks != nullptr && hooks->Customize) {
        hooks->Customize(AManager);
    } else {
        AManager->SetIsCustomizing(true);
    }
}

void TqxDockControl::WMWindowPosChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    const auto *pos = reinterpret_cast<const WINDOWPOS *>(Message.LParam);
    constexpr UINT Still = SWP_NOSIZE | SWP_NOMOVE;
    if (FBarManager == nullptr || pos == nullptr || (pos->flags & Still) == Still) {
        return;
    }
    if (GetDockingStyle() == dsBottom) {
        // A status bar's size grip follows the form's corner.
        for (TqxDockRow *row : FRows) {
            for (Integer j = 0; j < row->GetColCount(); ++j) {
                TCustomqxBarControl *control = row->GetCol(j)->Window();
                TqxBar *bar = control != nullptr ? control->GetToolbarBar() : nullptr;
                if (bar != nullptr && bar->IsStatusBarLike()) {
                    control->UpdateNonClientFrame();
                    control->RepaintBar();
                }
            }
        }
    }
    if (HasOwnBackground()) {
        RepaintBars();
    }
}

namespace {

TCustomForm *SiteFormOfKind(const TqxDockControl *ASite,
                            TqxFormKind AKind,
                            TCustomForm *(*AManagerForm)(TqxBarManager *))
{
    TCustomForm *form = FindParentFormOfKind(const_cast<TqxDockControl *>(ASite), AKind);
    if (form == nullptr && ASite->BarManager() != nullptr) {
        form = AManagerForm(ASite->BarManager());
    }
    return form;
}

} // namespace

TCustomForm *TqxDockControl::GetMainForm() const
{
    return SiteFormOfKind(this, fkMain, GetManagerMainForm);
}

TCustomForm *TqxDockControl::GetMainOrMDIChildForm() const
{
    return SiteFormOfKind(this, fkMainOrMDIChild, GetManagerMainOrMDIChildForm);
}

TCustomForm *TqxDockControl::GetAnyForm() const
{
    return SiteFormOfKind(this, fkAny, GetManagerAnyForm);
}

void TqxDockControl::KeepBarControlToFree(TCustomqxBarControl *AControl)
{
    FBarControlsToFree.push_back(AControl);
}

void TqxDockControl::FreeKeptBarControls()
{
    std::vector<TCustomqxBarControl *> controls;
    controls.swap(FBarControlsToFree);
    for (TCustomqxBarControl *control : controls) {
        control->Free();
    }
}

void TqxDockControl::InitiateAction()
{
    if (FBarManager == nullptr || FBarManager->Bars() == nullptr) {
        return;
    }
    TqxBars *bars = FBarManager->Bars();
    for (Integer i = 0; i < bars->Count(); ++i) {
        TqxBar *bar = bars->Items(i);
        if (bar->Visible() && bar->ItemLinks() != nullptr) {
            bar->ItemLinks()->UpdateItemActions();
        }
    }
}

void TqxDockControl::StartIdleActions()
{
    if (Application != nullptr) {
        Application->AddIdleHandler(this, [this] { InitiateAction(); });
    }
}

void TqxDockControl::StopIdleActions()
{
    if (Application != nullptr) {
        Application->RemoveIdleHandler(this);
    }
}

void TqxBarDockControl::WndProc(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TqxDockControl::WndProc(Message);
    if (!self.Alive()) {
        return;
    }
    if (Message.Msg == WM_CREATE && BarManager() != nullptr) {
        BarManager()->ShowBarsToRestore(this);
    }
    // A placed site without rows keeps its empty size whatever it is sized to, with a manager
    // or without (one with rows is sized by them).
    if (Message.Msg == WM_SIZE && !IsLoadingLayout() && GetRowCount() == 0) {
        if (IsVertical()) {
            SetClientWidth(GetEmptySize());
        } else {
            SetClientHeight(GetEmptySize());
        }
    }
}
