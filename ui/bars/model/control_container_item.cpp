/*
 * Puts an ordinary control into a bar by way of a borderless host form and keeps the bar windows
 * in step with the control's size. While a control is assigned, its messages pass through
 * ControlWindowProc, which runs the saved procedure first and then compares the control's size
 * with the recorded one. SetControl carries out assigning, replacing and clearing; the destructor
 * and the free notification end there too. The item has one host form for its item controls, and
 * the form's BarItemControl tells it whose bar and painter supply the background it erases with.
 */
#include "ui/bars/model/control_container_item.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/window/registered_messages.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

namespace {

/// The common control layer asks a window whether it hosts foreign controls with this message.
UINT HostQueryMessage()
{
    // Registered once, on the first call. Windows gives the same number for the same string to
    // whoever registers it, so asker and form agree without sharing a constant.
    static const UINT message
        = RegisterWindowMessage(QStringLiteral("{B2CE3777-44D8-4998-9701-47BBBC10B656}"));
    return message;
}

} // namespace

// --- place form ---

TPlaceForm::TPlaceForm(TComponent *AOwner)
    : TCustomForm(AOwner)
{
    SetBorderStyle(bsNone);
}

void TPlaceForm::CreateParams(TCreateParams &Params)
{
    TCustomForm::CreateParams(Params);
    // Placed into a bar window, the form is that window's child, not a window of its own.
    if (ParentWindow() != nullptr) {
        // A window is either a popup or a child, so the popup style goes before the child style
        // comes. Clipping siblings keeps the form from painting over neighbouring child windows
        // that overlap it.
        Params.Style &= ~WS_POPUP;
        Params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
        Params.ExStyle &= ~(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
        Params.WndParent = ParentWindow();
    }
}

void TPlaceForm::WndProc(TMessage &Message)
{
    // The erase is answered completely here and the inherited procedure is not called; the result
    // 1 tells Windows that the background is done. WParam carries the device context to paint on.
    if (Message.Msg == WM_ERASEBKGND) {
        const TRect client = ClientRect();
        TCanvas canvas;
        canvas.SetHandle(HDC(Message.WParam));
        IqxBarItemControl *control = QueryItemControl(BarItemControl);
        TCustomqxBarControl *bar = control != nullptr ? control->BarControl() : nullptr;
        TqxBarPainter *painter = control != nullptr ? control->Painter() : nullptr;
        if (bar != nullptr && painter != nullptr) {
            // The bar's background continues under the form: draw it in the bar's coordinates.
            TPoint previous;
            // With the form at Left 40, moving the origin by 40 makes the bar's x = 40 fall on the
            // form's x = 0. The area is moved by the same amounts, so it still covers exactly the
            // client rectangle. The old origin is put back afterwards because the device context
            // is borrowed from the sender.
            OffsetWindowOrgEx(canvas.Handle(), Left(), Top(), &previous);
            TRect area = client;
            area.Left += Left();
            area.Right += Left();
            area.Top += Top();
            area.Bottom += Top();
            painter->FillPlaceFormBackground(bar, &canvas, Brush()->Handle(), area);
            SetWindowOrgEx(canvas.Handle(), previous.X, previous.Y, nullptr);
        } else {
            canvas.Brush()->Assign(Brush());
            canvas.FillRect(client);
        }
        canvas.SetHandle(nullptr);
        Message.Result = 1;
        return;
    }
    TCustomForm::WndProc(Message);
    // The answer is set after the inherited procedure has run, so that nothing it leaves in Result
    // replaces it.
    if (Message.Msg == HostQueryMessage()) {
        Message.Result = 1;
    }
}

// --- item ---

TqxBarControlContainerItem::TqxBarControlContainerItem(TComponent *AOwner)
    : TqxBarItem(AOwner)
    , FPlaceForm(new TPlaceForm(nullptr))
{}

TqxBarControlContainerItem::~TqxBarControlContainerItem()
{
    // The hook captures this item, so it has to come off the control before the item goes.
    // Clearing the control comes before freeing the form, since SetControl still hides the form
    // and the control may live in it.
    SetControl(nullptr);
    FreeAndNil(FPlaceForm);
}

void TqxBarControlContainerItem::SetControl(TControl *Value)
{
    if (Value != nullptr) {
        // The search comes before any change, so an exception leaves the control and its hook as
        // they were. Without a manager there are no other items to compare with.
        if (TqxBarManager *manager = GetBarManager()) {
            for (Integer i = 0; i < manager->GetItemCount(); ++i) {
                auto *other = dynamic_cast<TqxBarControlContainerItem *>(manager->GetItem(i));
                if (other != nullptr && other != this && other->Control() == Value) {
                    throw EqxException(GetLocalizedResString(&qxSBAR_CANTASSIGNCONTROL));
                }
            }
        }
    }
    // Assigning the present control again does nothing. Null over null still hides the form and
    // rebuilds, because Notification has already cleared FControl when it calls here.
    if (Value == FControl) {
        if (Value == nullptr) {
            // The control went away with its free notification.
            if (FPlaceForm != nullptr) {
                FPlaceForm->SetVisible(false);
            }
            RebuildBarWindows();
        }
        return;
    }
    if (FControl != nullptr) {
        TControl *old = FControl;
        // UnhookControl works through FControl, so it runs before the field is cleared. The field
        // is cleared before the parent changes, so that code run by that change finds no hosted
        // control.
        UnhookControl();
        FControl = nullptr;
        old->RemoveFreeNotification(this);
        TqxBarManager *manager = GetBarManager();
        // A control being destroyed, or one handled in the designer, keeps its parent.
        if (!old->IsDestroying() && !(manager != nullptr && manager->IsDesigning())) {
            old->SetParent(nullptr);
        }
    }
    FControl = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
        HookControl();
        RecordControlSize();
    } else if (FPlaceForm != nullptr) {
        FPlaceForm->SetVisible(false);
    }
    RebuildBarWindows();
}

// Call this only while the control's own procedure is in place. Hooked twice, the item's own
// lambda would be saved as the procedure to call, and ControlWindowProc would call itself without
// end.
void TqxBarControlContainerItem::HookControl()
{
    FSavedWindowProc = FControl->WindowProc();
    FControl->SetWindowProc([this](TMessage &Message) { ControlWindowProc(Message); });
}

void TqxBarControlContainerItem::UnhookControl()
{
    if (FControl != nullptr && FSavedWindowProc) {
        FControl->SetWindowProc(FSavedWindowProc);
    }
    FSavedWindowProc = nullptr;
}

void TqxBarControlContainerItem::RecordControlSize()
{
    if (FControl != nullptr) {
        FPlacedControlSize = TSize{FControl->Width(), FControl->Height()};
    }
}

bool TqxBarControlContainerItem::IsAnyControlPlacing() const
{
    for (Integer i = 0; i < GetLinkCount(); ++i) {
        auto *control = dynamic_cast<IqxBarControlContainerItemControl *>(
            QueryItemControl(GetLink(i)->Control()));
        if (control != nullptr && control->InPlaceControl()) {
            return true;
        }
    }
    return false;
}

void TqxBarControlContainerItem::ControlWindowProc(TMessage &Message)
{
    TControl *control = FControl;
    if (control == nullptr || !FSavedWindowProc) {
        return;
    }
    TqcObjectLinkScope self(this);
    // The saved procedure may free the control or this item: keep a copy to call.
    const TWndMethod saved = FSavedWindowProc;
    if (Message.Msg == CM_RECREATEWND) {
        // The control's own procedure is in place while its window is made again, so that
        // whatever it hooks then stays under the item's hook afterwards.
        control->SetWindowProc(saved);
        // Runs on every way out of the block, an exception included. The hook returns only if the
        // item still exists and still hosts this control, and HookControl then saves whatever
        // procedure the control has by that time.
        const TFinallyScope rehook([&] {
            if (self.Alive() && FControl == control) {
                HookControl();
            }
        });
        saved(Message);
        return;
    }
    saved(Message);
    // The call above may have freed the item or changed its control, so no member is read before
    // Alive() has answered.
    if (!self.Alive() || FControl != control) {
        return;
    }
    const bool resized
        = Message.Msg == WM_SIZE || (Message.Msg == WM_WINDOWPOSCHANGED && Message.LParam == 0);
    // A size the item's own placement gives the control is no reason to rebuild again.
    if (resized && !IsAnyControlPlacing()
        && (control->Width() != FPlacedControlSize.cx
            || control->Height() != FPlacedControlSize.cy)) {
        // Recorded before the rebuild, so that messages raised by the rebuild find the size
        // already known. If 100 x 20 is recorded and the control becomes 120 x 20, the bars are
        // rebuilt once; another size message at 120 x 20 does nothing.
        RecordControlSize();
        RebuildBarWindows();
    }
}

void TqxBarControlContainerItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarItem::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) {
        // The control is half gone: its window procedure and parent are not touched again.
        FControl = nullptr;
        FSavedWindowProc = nullptr;
        SetControl(nullptr);
    }
}

void TqxBarControlContainerItem::SetName(const QString &NewName)
{
    TqxBarItem::SetName(NewName);
    // The placeholder shows the name.
    if (FControl == nullptr && !IsLoading()) {
        RebuildBarWindows();
    }
}

bool TqxBarControlContainerItem::CanSelectLink(TqxBarItemLink *ALink) const
{
    IqxBarWindow *bar = ALink != nullptr ? QueryBarWindow(ALink->BarControl()) : nullptr;
    return bar != nullptr && bar->GetBarControlKind() == bckQuickCustomization;
}

void TqxBarControlContainerItem::ReleaseFromControl(TqxBarItemControl *AItemControl)
{
    // Asked while the bar window may be half destroyed: only the control's own record counts.
    auto *control
        = dynamic_cast<IqxBarControlContainerItemControl *>(QueryItemControl(AItemControl));
    if (FPlaceForm == nullptr || control == nullptr || !control->PlacedControl()) {
        return;
    }
    // Only the item control that placed the form last is forgotten here; a reference to another
    // one stays. It is cleared before the form is hidden and moved, so an erase meanwhile uses the
    // plain brush and not the departing control.
    if (FPlaceForm->BarItemControl == AItemControl) {
        FPlaceForm->BarItemControl = nullptr;
    }
    // Hidden before it loses its parent window: without one, CreateParams no longer makes the form
    // a child, and a visible form could show up as a window of its own.
    FPlaceForm->SetVisible(false);
    FPlaceForm->SetEnabled(false);
    FPlaceForm->SetParentWindow(nullptr);
    FPlaceForm->SetEnabled(true);
}

void TqxBarControlContainerItem::SetPlaceFormVisible(bool Value)
{
    if (FPlaceForm != nullptr && FPlaceForm->Visible() != Value) {
        FPlaceForm->SetVisible(Value);
    }
}
