/*
 * Shows a small captioned window with the menu of a link list placed beneath it, so that the
 * entries can be edited there. ShowSubMenuEditor switches the manager to customizing, creates or
 * reuses the one editor in GEditor, hands it the list and shows it. Activation then opens the menu
 * window and gives the editor the menu's width, and Dispatch carries the menu along on moves. The
 * editor ends when it is closed, when it is given a null list or when the owner of the links is
 * freed.
 */
#include "ui/bars/customize/sub_menu_editor.h"

#include "platform/fw/application.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/messages.h"
#include "platform/win/window/screens.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/windows/window_utils.h"

namespace {

// Set by ShowSubMenuEditor and cleared by FormDestroy and the destructor, each only if it still
// names the editor that is going.
TqxBarSubMenuEditor *GEditor = nullptr;

} // namespace

TqxBarSubMenuEditor::TqxBarSubMenuEditor(TComponent *AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetTag(100);
    SetLeft(2);
    SetTop(105);
    SetClientWidth(196);
    SetClientHeight(4);
    SetCaption(GetLocalizedResString(&qxSBAR_SUBMENUEDITORCAPTION));
    OnActivate = TNotifyEvent(this, &TqxBarSubMenuEditor::FormActivate);
    OnClose = TCloseEvent(this, &TqxBarSubMenuEditor::FormClose);
    OnDestroy = TNotifyEvent(this, &TqxBarSubMenuEditor::FormDestroy);
}

TqxBarSubMenuEditor::~TqxBarSubMenuEditor()
{
    if (GEditor == this) {
        GEditor = nullptr;
    }
    // Ends the watch, so that the owner does not later notify a freed editor.
    if (FLinksOwner != nullptr) {
        FLinksOwner->RemoveFreeNotification(this);
    }
}

TqxBarSubMenuControl *TqxBarSubMenuEditor::MenuWindow() const
{
    return FItemLinks != nullptr ? dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->BarControl())
                                 : nullptr;
}

void TqxBarSubMenuEditor::SetItemLinks(TqxBarItemLinks *Value)
{
    // The old watch is dropped before the new one starts, so one owner at most is watched, even
    // when the same list is set again.
    if (FLinksOwner != nullptr) {
        FLinksOwner->RemoveFreeNotification(this);
        FLinksOwner = nullptr;
    }
    FItemLinks = Value;
    if (Value != nullptr) {
        FLinksOwner = dynamic_cast<TComponent *>(Value->GetOwnerObject());
        if (FLinksOwner != nullptr) {
            FLinksOwner->FreeNotification(this);
        }
        return;
    }
    // A null list that arrives during destruction must not free the form a second time.
    if (IsDestroying()) {
        return;
    }
    // Release waits until the form's running message handlers are done, since this call may come
    // from one of them. Without a window handle the form is freed at once.
    if (HandleAllocated()) {
        Release();
    } else {
        Free();
    }
}

void TqxBarSubMenuEditor::Notification(TComponent *AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLinksOwner && FLinksOwner != nullptr) {
        // The entries' owner goes: its menu window with it, and the editor after.
        FLinksOwner = nullptr;
        // With both pointers cleared, SetItemLinks has no owner to unsubscribe from, and
        // FormDestroy does not reach into the dying list.
        FItemLinks = nullptr;
        // Must stay the last statement, as it can free this object.
        SetItemLinks(nullptr);
    }
}

void TqxBarSubMenuEditor::PlaceMenu(bool AShow)
{
    TqxBarSubMenuControl *menu = MenuWindow();
    if (menu == nullptr) {
        return;
    }
    // An editor at left 2 and top 105 with height 30 puts the menu at 2, 135; the menu keeps its
    // own size.
    menu->SetBounds(Left(), Top() + Height(), menu->Width(), menu->Height());
    if (AShow && !menu->Visible()) {
        menu->Show();
    }
}

void TqxBarSubMenuEditor::FormActivate(TObject *)
{
    if (FItemLinks == nullptr) {
        return;
    }
    TqxBarDesignController *controller = BarDesignController();
    // While a command is dragged that this list refuses, the menu is not opened for it.
    if (controller != nullptr && controller->Dragging && controller->DraggingItem != nullptr
        && LinksRefuseItem(FItemLinks, controller->DraggingItem)) {
        return;
    }
    if (FItemLinks->BarControl() == nullptr) {
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->AttachBarControl());
        if (menu == nullptr) {
            return;
        }
        menu->SetLeft(Left());
        menu->SetTop(Top() + Height());
        menu->SetOwnerExtents(0, Height());
        menu->ShowMenu();
    }
    if (TqxBarSubMenuControl *menu = MenuWindow()) {
        // Taken at each activation, also when the menu was already open, because its width may
        // have changed since.
        FSubMenuWidth = menu->Width();
        SetWidth(FSubMenuWidth);
    }
}

void TqxBarSubMenuEditor::Dispatch(TMessage &Message)
{
    // The inherited handling comes first, so that PlaceMenu reads the position after the move.
    TForm::Dispatch(Message);
    switch (Message.Msg) {
    case WM_MOVE:
        PlaceMenu(true);
        break;
    case CM_ACTIVATE:
        // A command dragged over the editor: its menu opens to take the drop.
        FormActivate(this);
        break;
    case WM_NCLBUTTONDOWN:
        if (Message.WParam == WPARAM(HTCLOSE)) {
            if (TqxBarSubMenuControl *menu = MenuWindow()) {
                menu->Hide();
            }
        } else {
            SetFocus();
        }
        break;
    default:
        break;
    }
}

void TqxBarSubMenuEditor::FormClose(TObject *, TCloseAction &Action)
{
    // Closing has to destroy the form, not just hide it, or GEditor would go on naming a hidden
    // editor.
    Action = caFree;
}

void TqxBarSubMenuEditor::FormDestroy(TObject *)
{
    // The menu goes with the editor: a new editor opens it again.
    if (FItemLinks != nullptr) {
        FItemLinks->FreeBarControl();
    }
    if (GEditor == this) {
        GEditor = nullptr;
    }
}

void ShowSubMenuEditor(TqxBarItemLinks *ALinks)
{
    TqxBarManager *manager = ALinks != nullptr ? ALinks->BarManager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    manager->SetIsCustomizing(true);
    if (manager->IsCustomizingOrDesigning()) {
        if (TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm()) {
            form->ShowCommandsPage();
        }
    }
    if (GEditor == nullptr) {
        GEditor = new TqxBarSubMenuEditor(nullptr);
        // It belongs where the Customize dialog belongs, so it stays above that window.
        if (TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm()) {
            GEditor->SetPopupParent(form->PopupParent());
        }
    }
    TqxBarSubMenuEditor *editor = GEditor;
    editor->SetClientHeight(0);
    editor->SetItemLinks(ALinks);
    // Pending messages can close the editor. The local pointer is therefore only compared with
    // GEditor afterwards, and not used until they match.
    Application->ProcessMessages();
    if (GEditor != editor) {
        return;
    }
    // Kept on the screen: not beyond the left and top of the work area of the monitor nearest
    // to it.
    const TRect bounds = editor->BoundsRect();
    const TRect work = GetWorkAreaOfMonitor(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST));
    // With a work area starting at 0, a left edge of -30 becomes 0 and one of 40 stays.
    editor->SetLeft(std::max(editor->Left(), work.Left));
    editor->SetTop(std::max(editor->Top(), work.Top));
    editor->Show();
}

TqxBarSubMenuEditor *GetSubMenuEditor()
{
    return GEditor;
}
