// The toolbar window while it is dragged: it keeps a docked and a floating window, shows the one
// its docking calls for and swaps them at each change of docking, so the drag neither flickers
// nor builds the item controls anew at every step; the edit windows inside are let go for the
// drag and made again after it. After a drag, and whenever the window moves, its place is written
// back into its bar.

#include "platform/fw/scope_guards.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/object_links.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>

namespace {

void FreeBarControlLater(TqxBarControl *AControl)
{
    TqcObjectLink *link = NewObjectLink(AControl);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [link] {
            if (link->Target != nullptr) {
                static_cast<TqxBarControl *>(link->Target)->Free();
            }
            FreeObjectLink(link);
        },
        Qt::QueuedConnection);
}

} // namespace

void TqxBarControl::SetMoving(bool Value)
{
    if (FMoving == Value) {
        return;
    }
    TqcObjectLinkScope self(this);
    TFlagScope changing(FMovingChanging);
    FMoving = Value;
    if (Value) {
        DetachInnerWindows();
    }
    if (HandleAllocated() && FBar != nullptr && !IsBarDestroying()) {
        if (Value) {
            const TqxBarDockingStyle style = FDockingStyle;
            TqxDockControl *dock = FDockControl;
            // The other window is made now, hidden, so that the change of docking only swaps.
            if (IsDocked()) {
                FDockedHandle = WindowHandle();
                FDockingStyle = dsNone;
                DestroyItemControls();
                ShowWindow(ReleaseWindowHandle(), SW_HIDE);
                CreateWnd();
                FFloatingHandle = WindowHandle();
            } else {
                TqxBars *bars = FBar->GetBars();
                TqxDockControl *site = bars != nullptr ? bars->DefaultDockControl(dsLeft) : nullptr;
                FFloatingHandle = WindowHandle();
                if (site != nullptr) {
                    FDockingStyle = dsLeft;
                    FDockControl = site;
                    DestroyItemControls();
                    ShowWindow(ReleaseWindowHandle(), SW_HIDE);
                    CreateWnd();
                    FDockedHandle = WindowHandle();
                    // The docked window waits outside every site until a site takes it.
                    ShowWindow(FDockedHandle, SW_HIDE);
                    ::SetParent(FDockedHandle, nullptr);
                }
            }
            FDockingStyle = style;
            FDockControl = dock;
            if (WindowHandle() != (IsDocked() ? FDockedHandle : FFloatingHandle)) {
                ShowWindow(ReleaseWindowHandle(), SW_HIDE);
                BeginInternalChange();
                {
                    const TFinallyScope end([this] { EndInternalChange(); });
                    HandleNeeded();
                }
                UpdateControlState();
            }
        } else {
            DestroyOtherMovingWindow();
        }
    }
    if (!self.Alive()) {
        return;
    }
    if (!Value) {
        FDockedHandle = nullptr;
        FFloatingHandle = nullptr;
        AttachInnerWindows();
        SaveBarPosition();
    }
    if (HandleAllocated()) {
        SetMoveCursor(Value);
        Perform(WM_SIZE, 0, MAKELPARAM(Word(ClientWidth()), Word(ClientHeight())));
        RepaintBar();
    }
}

void TqxBarControl::SaveBarPosition()
{
    if (FBar == nullptr || !FBar->Visible() || FMoving || FBar->BarManager() == nullptr
        || FBar->BarManager()->IsDestroying()) {
        return;
    }
    FBar->BeginBarUpdate();
    TqxDockControl *dock = DockControl();
    if (IsDocked()) {
        // Where the row put the window is what the user sees, and what the layout stores; the
        // side and site are where a double click on the floating bar docks it back. A site
        // whose bars go with its window, or bars put back after such a going, say nothing new.
        if ((dock == nullptr || !dock->BarHandleDestroying)
            && !FBar->BarManager()->IsShowingRestoredBars()) {
            TqxBars *bars = FBar->GetBars();
            FBar->SetDockedDockingStyle(FDockingStyle);
            FBar->SetDockedDockControl(bars != nullptr && bars->IsDefaultDockControl(dock) ? nullptr
                                                                                           : dock);
            if (TqxDockCol *col = GetDockCol()) {
                FBar->SetOneOnRow(col->DockRow()->GetColCount() == 1);
                FBar->SetDockedLeft(Left());
                FBar->SetDockedTop(Top());
            }
        }
    } else {
        FBar->SetFloatLeft(Left());
        FBar->SetFloatTop(Top());
        FBar->SetFloatClientWidth(ClientWidth());
        FBar->SetFloatClientHeight(ClientHeight());
    }
    // The values are the window's own: nothing to move.
    FBar->FNeedsUpdatePosition = false;
    FBar->EndBarUpdate();
}

void TqxBarControl::CreateWindowHandle(const TCreateParams &Params)
{
    TakeOrCreateWindowHandle(Params);
    // The window is named after its bar, and its frame draws active.
    if (HandleAllocated()) {
        SetWindowText(WindowHandle(), GetCaption());
        SendMessage(WindowHandle(), WM_NCACTIVATE, 1, 0);
        DockingStyleChanged();
    }
}

void TqxBarControl::DestroyWnd()
{
    BeginInternalChange();
    const TFinallyScope end([this] { EndInternalChange(); });
    TCustomqxBarControl::DestroyWnd();
}

void TqxBarControl::TakeOrCreateWindowHandle(const TCreateParams &Params)
{
    HWND stored = IsDocked() ? FDockedHandle : FFloatingHandle;
    if (!FMoving || !IsInternalChange() || stored == nullptr || !IsWindow(stored)) {
        TCustomqxBarControl::CreateWindowHandle(Params);
        // A window made during a drag is one of the two it keeps: the end destroys the other.
        if (FMoving) {
            (IsDocked() ? FDockedHandle : FFloatingHandle) = WindowHandle();
        }
        return;
    }
    AdoptWindowHandle(stored);
    if (IsDocked()) {
        if (GetParent(stored) != Params.WndParent) {
            ::SetParent(stored, Params.WndParent);
        }
    } else if (FDockedHandle != nullptr && IsWindow(FDockedHandle)) {
        ShowWindow(FDockedHandle, SW_HIDE);
        ::SetParent(FDockedHandle, nullptr);
    }
}

void TqxBarControl::SwapMovingWindow()
{
    // The window shown so far waits hidden; the one for the new docking is taken again.
    if (HWND previous = ReleaseWindowHandle()) {
        ShowWindow(previous, SW_HIDE);
    }
    if (IsDocked() && FDockControl != nullptr) {
        // The site's child list takes the control; its window is taken, not made.
        if (Parent() != FDockControl) {
            SetParent(FDockControl);
        }
    } else if (Parent() != nullptr) {
        SetParent(nullptr);
    }
    HandleNeeded();
    UpdateControlState();
    if (HandleAllocated()) {
        SetWindowText(WindowHandle(), GetCaption());
    }
}

void TqxBarControl::DestroyOtherMovingWindow()
{
    HWND other = IsDocked() ? FFloatingHandle : FDockedHandle;
    if (other == nullptr || other == WindowHandle() || !IsWindow(other)) {
        return;
    }
    // Unhooked first: the window's end is no news for this control.
    ::SetWindowProc(other, TWndMethod());
    DestroyWindow(other);
}

void TqxBarControl::DetachInnerWindows()
{
    ForEachInnerWindowControl(
        [](TqxBarWinControl *AControl) { AControl->DetachInnerWindow(true); });
}

void TqxBarControl::AttachInnerWindows()
{
    ForEachInnerWindowControl([](TqxBarWinControl *AControl) { AControl->AttachInnerWindow(); });
}

void TqxBarControl::ForEachInnerWindowControl(const std::function<void(TqxBarWinControl *)> &AStep)
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return;
    }
    for (Integer i = 0; i < links->GetShowableCount(); ++i) {
        auto *control = dynamic_cast<TqxBarWinControl *>(links->GetShowableLink(i)->Control());
        if (control != nullptr && control->HasInnerWindow()) {
            AStep(control);
        }
    }
}

void TqxBarControl::WMDestroy(TMessage &Message)
{
    TqxDockControl *dock = IsDocked() ? FDockControl : nullptr;
    if (dock != nullptr) {
        dock->BarHandleDestroying = true;
    }
    TFinallyScope done([dock] {
        if (dock != nullptr) {
            dock->BarHandleDestroying = false;
        }
    });
    StopMoreButtonsHintTimer();
    TCustomqxBarControl::WndProc(Message);
    TqxBarManager *manager = FBar != nullptr ? FBar->BarManager() : nullptr;
    if (FBar == nullptr || IsInternalChange() || IsInQuickPopupChain() || !FBar->Visible()
        || manager == nullptr || manager->IsDestroying()) {
        return;
    }
    // The form making its window anew takes its floating toolbars' windows along; it hides
    // and shows its bars itself.
    if (auto *form = dynamic_cast<TWinControl *>(manager->Owner());
        form != nullptr && form->ControlState().Contains(csRecreating)) {
        return;
    }
    // The window went behind the toolbar's back: the bar is hidden, and recorded (while its
    // manager records) to be shown again with a new window. The control is freed once its
    // window procedure has returned: by the site when the site's window went too, else as
    // soon as the message queue gets to it.
    manager->AddBarToRestore(FBar);
    MarkBarDestroying();
    FBar->SetVisible(false);
    if (dock != nullptr && dock->IsDestroyingWindow()) {
        dock->KeepBarControlToFree(this);
    } else {
        FreeBarControlLater(this);
    }
}
