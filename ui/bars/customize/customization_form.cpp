/*
 * Holds the single open customization form and ties its life to one manager's customizing mode.
 * ShowCustomizationForm builds the form through a factory. InitializeForm then swaps in the form's
 * own change handlers and, outside design mode, its own designer, and fills the lists. From there
 * model changes reach the lists through SynchronizeList, while selection travels both ways:
 * SelectionFromList writes list choices out and SynchronizeListSelection reads them back, with
 * FListBeingWrittenBack breaking the loop. BeforeDestruction returns what was borrowed. ActiveForm
 * and ClosingGuard are shared by both ways of closing, so whichever starts first does not re-enter
 * the other.
 */
#include "ui/bars/customize/customization_form.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <algorithm>

namespace {

// Not an owner, just the record of which form is open. It is set after the factory returns, so the
// refresh functions at the end do nothing while the form is still being built. It is cleared
// before the form is torn down, so code called during teardown finds no active form.
TqxBarCustomCustomizationForm *ActiveForm = nullptr;
/// Set while one close path runs, so that the other does not run it again.
bool ClosingGuard = false;

/// Every visible toolbar window of the other managers redraws (their look marks the
/// customized manager's bars apart).
void RepaintOtherManagersBars(TqxBarManager *AManager)
{
    TqxBarManagerList *managers = BarManagerList();
    if (managers == nullptr) {
        return;
    }
    for (Integer i = 0; i < managers->Count(); ++i) {
        TqxBarManager *other = managers->GetManager(i);
        if (other == AManager) {
            continue;
        }
        for (Integer j = 0; j < other->Bars()->Count(); ++j) {
            // A bar without a window has no control, so the null test comes before the visibility
            // test.
            TqxBarControl *control = other->Bars()->Items(j)->Control();
            if (control != nullptr && control->Visible()) {
                control->Invalidate();
                control->RefreshFrame();
            }
        }
    }
}

} // namespace

// --- list helpers ---

TqxBarCustomizationFormListBoxHelper::TqxBarCustomizationFormListBoxHelper(
    TqxBarCustomCustomizationForm *AForm, TCustomListBox *AList)
    : FForm(AForm)
    , FListBox(AList)
{}

// The base version changes nothing. A helper that keeps it still gets UpdateEvents from
// SynchronizeList, but its row keeps the old text until the next full refill.
void TqxBarCustomizationFormListBoxHelper::RewriteRow(TObject *AObject, Integer ARow)
{
    Q_UNUSED(AObject)
    Q_UNUSED(ARow)
}

// --- the form ---

TqxBarCustomCustomizationForm::TqxBarCustomCustomizationForm(TqxBarManager *AManager)
    : TForm(nullptr)
    , FBarManager(AManager)
{
    // The form stays above the window whose bars it customizes. Its owner is known before its
    // window is made: building the controls makes the window, and an owner given later is not
    // taken.
    if (auto *owner = dynamic_cast<TCustomForm *>(FindWindowedOwner(FBarManager))) {
        SetPopupParent(owner);
    }
}

// Defined here because the header only forward-declares the painter type, and destroying a
// unique_ptr needs the complete type. The teardown that talks to the manager is in
// BeforeDestruction, while the object is still whole.
TqxBarCustomCustomizationForm::~TqxBarCustomCustomizationForm() = default;

void TqxBarCustomCustomizationForm::InitializeForm()
{
    Font()->SetName(FBarManager->Font()->Name());
    Font()->SetCharset(FBarManager->Font()->Charset());
    // Handlers are set before the controls are initialized. A change that arrives before a list
    // has its helper is harmless to the lists, because SynchronizeList and
    // SynchronizeListSelection return when HelperOf finds none.
    OnClose = TCloseEvent(this, &TqxBarCustomCustomizationForm::FormClose);
    FBarManager->FreeNotification(this);
    FListPainter = GetListPainterClass();
    // Must come before SetDesigner below: saved afterwards, the kept designer would be this form's
    // own controller, which is destroyed with the form.
    SaveDesignerSelection();
    // FSelection exists at run time alone. Elsewhere a null FSelection is the sign of design mode,
    // where the selection is held by the design controller.
    if (!FBarManager->IsDesigning()) {
        FSelection = std::make_unique<TqxBarRunTimeSelectionController>();
        FSelection->OnSelectionChanged
            = TNotifyEvent(this, &TqxBarCustomCustomizationForm::DesignerSelectionChanged);
        FBarManager->SetDesigner(FSelection.get());
    }
    FSavedBarsChange = FBarManager->Bars()->OnChange;
    FBarManager->Bars()->OnChange = TMethod<void(TObject *, TqxBar *, Integer)>(
        this, &TqxBarCustomCustomizationForm::BarsChanged);
    FSavedItemsChange = FBarManager->ItemList()->OnListChanged;
    FBarManager->ItemList()->OnListChanged
        = TqcComponentListChangedEvent(this, &TqxBarCustomCustomizationForm::CommandsChanged);
    // Set once both original handlers are saved, since UnhookManagerEvents writes the saved values
    // back on the strength of this flag.
    FHooked = true;
    // The height at this moment becomes the lower limit that WM_GETMINMAXINFO reports, so the form
    // must already have its built size.
    FMinHeight = Height();
    InitializeControls();
    RefreshAll();
    // Comes after RefreshAll because GetBarAt reads the filled list. The first row need not be the
    // model's first bar; the model's own order is used when row 0 is absent or holds no bar.
    if (FSelection && FBarManager->Bars()->Count() > 0) {
        SelectObjectExclusively(GetBarAt(0) != nullptr ? GetBarAt(0)
                                                       : FBarManager->Bars()->Items(0));
    }
}

void TqxBarCustomCustomizationForm::SaveDesignerSelection()
{
    FSavedDesigner = FBarManager->Designer();
    std::vector<TObject *> selected;
    FBarManager->DesignerGetSelection(selected);
    for (TObject *object : selected) {
        // Only components are kept: the list forgets one that is freed while the form is open.
        if (auto *component = dynamic_cast<TComponent *>(object)) {
            FSavedSelection.Add(component);
        }
    }
}

void TqxBarCustomCustomizationForm::RestoreDesignerSelection()
{
    // A manager being destroyed is not handed a selection, as the objects in it may be going too.
    if (FBarManager->IsDestroying()) {
        return;
    }
    std::vector<TObject *> selected;
    selected.reserve(static_cast<std::size_t>(FSavedSelection.Count()));
    for (Integer i = 0; i < FSavedSelection.Count(); ++i) {
        selected.push_back(FSavedSelection.GetItem(i));
    }
    FBarManager->DesignerSetSelection(selected);
}

void TqxBarCustomCustomizationForm::UnhookManagerEvents()
{
    // Runs its body once per hooking. A second call would overwrite any handler that someone else
    // set after the first one gave the originals back.
    if (!FHooked || FBarManager == nullptr) {
        return;
    }
    FHooked = false;
    FBarManager->Bars()->OnChange = FSavedBarsChange;
    FBarManager->ItemList()->OnListChanged = FSavedItemsChange;
}

bool TqxBarCustomCustomizationForm::ScrollListUnderWheel(const TMessage &Message)
{
    // Wheel messages carry screen coordinates. They are read as signed values, because a monitor
    // left of or above the primary one gives negative ones.
    const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    // The list under the pointer scrolls whichever control has the focus: after a click on a
    // category the categories list holds it, and the wheel over the commands is meant for them.
    auto *list = dynamic_cast<TCustomListBox *>(FindControl(WindowFromPoint(point)));
    if (list == nullptr) {
        return false;
    }
    TRect bounds;
    GetWindowRect(list->Handle(), &bounds);
    if (!PointInRect(bounds, point)) {
        return false;
    }
    // The sign of the turn picks the direction and its size is not used: with three wheel lines
    // set, a delta of 120 and one of 240 both send three SB_LINEUP.
    const Word code = GET_WHEEL_DELTA_WPARAM(Message.WParam) > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (Integer i = 0; i < Mouse->WheelScrollLines(); ++i) {
        list->Perform(WM_VSCROLL, code, 0);
    }
    return true;
}

void TqxBarCustomCustomizationForm::ForwardActivation(const TMessage &Message)
{
    TqxBarManager *manager = FBarManager;
    // Activation can arrive while either side is being torn down, or while the manager is already
    // handling one; forwarding it then would reach half-destroyed objects or nest the handling.
    if (manager == nullptr || IsDestroying() || manager->IsDestroying()
        || manager->IsHandlingActivation()) {
        return;
    }
    TCustomForm *form
        = GetManagerFormOfKind(manager, manager->IsDesigning() ? fkAny : fkMainOrMDIChild);
    // For WM_ACTIVATE, LParam is the other window taking part in the change. When that is the
    // manager's own form, it receives its own activation message, so passing this one on would
    // report the opposite state to it.
    if (form == nullptr || !form->HandleAllocated()
        || form->WindowHandle() == reinterpret_cast<HWND>(Message.LParam)) {
        return;
    }
    // The manager learns of it as of its form's own activation. Sent to the form's window, the
    // platform's default handling would move the keyboard focus there, away from this form.
    manager->ProcessFormMessage(form->WindowHandle(), WM_ACTIVATE, Message.WParam, Message.LParam);
}

void TqxBarCustomCustomizationForm::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL:
        // A list under the pointer scrolls without taking the focus.
        if (ScrollListUnderWheel(Message)) {
            Message.Result = 1;
            return;
        }
        TForm::WndProc(Message);
        return;
    case WM_ACTIVATE: {
        // The inherited handling can run code that frees the form. The link tells whether the
        // object still exists before another member is touched.
        TqcObjectLinkScope self(this);
        TForm::WndProc(Message);
        if (self.Alive()) {
            ForwardActivation(Message);
        }
        return;
    }
    case WM_GETMINMAXINFO:
        TForm::WndProc(Message);
        if (auto *info = reinterpret_cast<MINMAXINFO *>(Message.LParam)) {
            // The current width serves as both minimum and maximum, which fixes the width, while
            // the height may grow from FMinHeight upwards. The inherited handling goes first so
            // that its values do not replace these.
            info->ptMinTrackSize = TPoint{Width(), FMinHeight};
            info->ptMaxTrackSize.X = Width();
        }
        return;
    case WM_NCHITTEST:
        // The side borders do not size the form; its corners size it like the edge above or
        // below them.
        TForm::WndProc(Message);
        switch (Message.Result) {
        case HTLEFT:
        case HTRIGHT:
            // Reported as client area, the side borders show no sizing cursor and start no sizing.
            Message.Result = HTCLIENT;
            break;
        case HTTOPLEFT:
        case HTTOPRIGHT:
            Message.Result = HTTOP;
            break;
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            Message.Result = HTBOTTOM;
            break;
        default:
            break;
        }
        return;
    case qxWM_SYNCHRONIZELATER: {
        // One refresh serves every request made meanwhile.
        MSG queued;
        while (PeekMessage(
            &queued, Handle(), qxWM_SYNCHRONIZELATER, qxWM_SYNCHRONIZELATER, PM_REMOVE)) {
        }
        auto *list = reinterpret_cast<TCustomListBox *>(Message.WParam);
        // The pointer travelled through the message queue, so it is first just compared with the
        // helpers' lists. It is dereferenced in SynchronizeList, after a helper has been found for
        // it.
        if (HelperOf(list) != nullptr) {
            // Action 1 with a null object does not meet the test for rewriting a row, so this is a
            // full refill.
            SynchronizeList(list, nullptr, 1);
        }
        return;
    }
    default:
        TForm::WndProc(Message);
    }
}

void TqxBarCustomCustomizationForm::FormClose(TObject *, TCloseAction &Action)
{
    // Closing destroys the form instead of hiding it, which is what brings BeforeDestruction, and
    // with it the end of the customizing mode, into play.
    Action = caFree;
}

// Gives everything back in a fixed order: the active form pointer first, so nothing called from
// here finds this form, then the handlers and windows, the customizing mode, and last the designer
// with its selection. The controller is destroyed after the manager has stopped pointing to it.
// When the manager went first, FBarManager is null and its steps are skipped.
void TqxBarCustomCustomizationForm::BeforeDestruction()
{
    if (ActiveForm == this) {
        ActiveForm = nullptr;
    }
    UnhookManagerEvents();
    EnableDisabledWindows();
    // Reached with the guard clear when the form itself is closed, for instance by the user. The
    // guard then keeps a ShowCustomizationForm(..., false) that follows from this call from
    // freeing the form a second time. When that function started the close, the guard is already
    // set and the mode is left to it.
    if (!ClosingGuard && FBarManager != nullptr) {
        ClosingGuard = true;
        TFinallyScope done([&] { ClosingGuard = false; });
        FBarManager->SetIsCustomizing(false);
    }
    if (FBarManager != nullptr) {
        FBarManager->RemoveFreeNotification(this);
        // The designer is put back if it is still this form's controller; one installed by someone
        // else in the meantime stays.
        if (FSelection && FBarManager->Designer() == FSelection.get()) {
            FBarManager->SetDesigner(FSavedDesigner);
        }
        // Follows SetDesigner, so that the selection goes to the restored designer and not to the
        // controller about to be destroyed.
        RestoreDesignerSelection();
    }
    FSavedSelection.Clear();
    FHelpers.clear();
    FSelection.reset();
    TForm::BeforeDestruction();
}

void TqxBarCustomCustomizationForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBarManager) {
        // The manager goes while customizing: the form goes with it, touching nothing of it.
        FHooked = false;
        // Cleared before Hide and Release, because both lead to code that tests this pointer to
        // decide whether the manager may be used.
        FBarManager = nullptr;
        if (FSelection) {
            // The controller lives until the form is destroyed; without its handler, later changes
            // in it no longer reach the lists.
            FSelection->OnSelectionChanged = TNotifyEvent();
        }
        if (ActiveForm == this) {
            ActiveForm = nullptr;
        }
        // Off the screen and the waiting forms enabled now; the object itself goes once the
        // manager's destruction is over.
        Hide();
        Release();
    }
}

void TqxBarCustomCustomizationForm::DoShow()
{
    TqxBarManagerList *managers = BarManagerList();
    for (Integer i = 0; managers != nullptr && i < managers->Count(); ++i) {
        TqxBarManager *manager = managers->GetManager(i);
        auto *form = dynamic_cast<TCustomForm *>(manager->Owner());
        if (form == nullptr || form == this || !form->HandleAllocated()) {
            continue;
        }
        // The customized manager keeps its floating bars enabled so that they can be worked on.
        // Its owner form, however, is disabled below like the others.
        if (manager != FBarManager) {
            manager->DisableFloatingBarWindows();
            FManagersWithDisabledBars.push_back(manager);
        }
        // The other forms wait while the bars are customized.
        if (IsWindowEnabled(form->Handle())) {
            EnableWindow(form->Handle(), 0);
            FDisabledWindows.push_back(form->Handle());
        }
    }
    TForm::DoShow();
}

void TqxBarCustomCustomizationForm::DoHide()
{
    EnableDisabledWindows();
    TForm::DoHide();
}

// Called on hiding and again on destruction. Both lists are emptied at the end, so the second call
// has nothing left to do.
void TqxBarCustomCustomizationForm::EnableDisabledWindows()
{
    TqxBarManagerList *managers = BarManagerList();
    for (TqxBarManager *manager : FManagersWithDisabledBars) {
        // A recorded manager may have been destroyed while the form was open. Its pointer is
        // looked up in the list of managers before it is used, as IsWindow does for the window
        // handles below.
        if (managers != nullptr && managers->IndexOf(manager) >= 0) {
            manager->EnableFloatingBarWindows();
        }
    }
    FManagersWithDisabledBars.clear();
    for (HWND window : FDisabledWindows) {
        if (IsWindow(window)) {
            EnableWindow(window, 1);
        }
    }
    FDisabledWindows.clear();
}

void TqxBarCustomCustomizationForm::FollowOwnerVisibility(UINT AFlags)
{
    if ((AFlags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(Handle(), SW_SHOW);
    } else if ((AFlags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(Handle(), SW_HIDE);
    }
}

TqxBar *TqxBarCustomCustomizationForm::GetBarAt(Integer AIndex) const
{
    TCustomListBox *list = GetBarList();
    if (list == nullptr || AIndex < 0 || AIndex >= list->Count()) {
        return nullptr;
    }
    return dynamic_cast<TqxBar *>(list->Items()->Objects(AIndex));
}

TColor TqxBarCustomCustomizationForm::GetCommandListColor() const
{
    return FBarManager != nullptr && FBarManager->GetEffectiveStyle() == bmsFlat ? clWindow
                                                                                 : clBtnFace;
}

TqxBarCustomizationFormListBoxHelper *
TqxBarCustomCustomizationForm::HelperOf(TCustomListBox *AList) const
{
    for (const auto &helper : FHelpers) {
        if (helper->ListBox() == AList) {
            return helper.get();
        }
    }
    return nullptr;
}

void TqxBarCustomCustomizationForm::SynchronizeAllLists()
{
    for (TCustomListBox *list : {GetBarList(), GetCategoryList(), GetCommandList()}) {
        SynchronizeList(list, nullptr, 0);
    }
}

void TqxBarCustomCustomizationForm::ShowHelp()
{
    if (FBarManager == nullptr || FBarManager->IsDesigning()) {
        return;
    }
    FBarManager->DoHelpButtonClick();
    // The handler may have set the context, or closed the dialog.
    if (ActiveForm == this && FBarManager != nullptr) {
        ShowBarHelpContext(FBarManager->HelpContext(), false, TPoint{0, 0});
    }
}

std::unique_ptr<TqxBarCustomizationFormPainter>
TqxBarCustomCustomizationForm::GetListPainterClass() const
{
    return CreateListPainter(FBarManager);
}

void TqxBarCustomCustomizationForm::GetListColors(TColor &AColor, TColor &AFontColor) const
{
    AColor = clWindow;
    AFontColor = clWindowText;
    if (FBarManager == nullptr || FBarManager->Style() != bmsUseLookAndFeel) {
        return;
    }
    // The look and feel's content colours, where its painter has them.
    if (TqcLookAndFeelPainterClass painter = FBarManager->LookAndFeel()->GetActivePainter()) {
        // clDefault stands for a colour the painter does not have. Background and text are tested
        // separately, so one can come from the painter while the other stays the window's.
        if (const TColor color = painter->GetContentBackColorEx(false); color != clDefault) {
            AColor = color;
        }
        if (const TColor color = painter->GetContentTextColorEx(false); color != clDefault) {
            AFontColor = color;
        }
    }
}

void TqxBarCustomCustomizationForm::RefreshAll()
{
    // The manager's look may have changed: its entries are drawn by that look's painter.
    FListPainter = GetListPainterClass();
    RefreshOptions();
    SynchronizeAllLists();
    TColor color = clWindow;
    TColor fontColor = clWindowText;
    GetListColors(color, fontColor);
    // The commands list is left out here: it takes its own background below, and its text colour
    // is not changed.
    for (TCustomListBox *list : {GetBarList(), GetCategoryList()}) {
        if (list != nullptr) {
            list->SetColor(color);
            list->Font()->SetColor(fontColor);
        }
    }
    if (GetCommandList() != nullptr) {
        GetCommandList()->SetColor(GetCommandListColor());
    }
    for (TCustomListBox *list : {GetBarList(), GetCategoryList(), GetCommandList()}) {
        if (list != nullptr) {
            list->Invalidate();
        }
    }
}

void TqxBarCustomCustomizationForm::SynchronizeList(TCustomListBox *AList,
                                                    TObject *AObject,
                                                    Integer AAction)
{
    TqxBarCustomizationFormListBoxHelper *helper = HelperOf(AList);
    if (helper == nullptr || FBarManager == nullptr || FBarManager->IsDestroying()) {
        return;
    }
    // Read before the list is cleared, since refilling loses the scroll position.
    const Integer top = AList->TopIndex();
    if (AAction == 1 && AObject != nullptr) {
        const Integer row = AList->Items()->IndexOfObject(AObject);
        // An object without a row, such as one the list does not currently show, changes no row;
        // the commands are still updated.
        if (row >= 0) {
            // Rewriting may replace the row and drop its selected state, so in a multi-select list
            // the state is read before and written back after.
            const bool selected = AList->MultiSelect() && AList->Selected(row);
            helper->RewriteRow(AObject, row);
            if (AList->MultiSelect()) {
                AList->SetSelected(row, selected);
            }
        }
        helper->UpdateEvents();
    } else {
        AList->Clear();
        helper->Fill();
        SynchronizeListSelection(AList);
    }
    // When the refilled list is too short for the old top row, the position is left as the refill
    // made it.
    if (top < AList->Count()) {
        AList->SetTopIndex(std::max(0, top));
    }
    MakeSelectionVisible(AList);
}

void TqxBarCustomCustomizationForm::MakeSelectionVisible(TCustomListBox *AList)
{
    Integer first = -1;
    for (Integer i = 0; i < AList->Count() && first < 0; ++i) {
        if (AList->MultiSelect() ? AList->Selected(i) : AList->ItemIndex() == i) {
            first = i;
        }
    }
    // Zero stands for both nothing selected and a row without height. Returning on it also
    // protects the division below.
    const Integer rowHeight = first >= 0 ? AList->ItemRect(first).Height() : 0;
    if (rowHeight <= 0) {
        return;
    }
    const Integer top = AList->TopIndex();
    // Partly visible rows do not count, but at least one row does. A client height of 110 with
    // rows of 20 gives 5; with top row 2, rows 2 to 6 are in view, and a selected row 9 makes the
    // new top 9 - 5 + 1 = 5, showing 5 to 9.
    const Integer visibleRows = std::max(1, AList->ClientHeight() / rowHeight);
    if (first < top) {
        AList->SetTopIndex(first);
    } else if (first >= top + visibleRows) {
        AList->SetTopIndex(first - visibleRows + 1);
    }
}

void TqxBarCustomCustomizationForm::PostSynchronizeLater(TCustomListBox *AList)
{
    PostMessage(Handle(), qxWM_SYNCHRONIZELATER, reinterpret_cast<WPARAM>(AList), 0);
}

bool TqxBarCustomCustomizationForm::IsRowObjectSelected(TObject *AObject) const
{
    if (FSelection) {
        return FSelection->IsObjectSelected(AObject);
    }
    // In design mode the bars' selection is the design controller's.
    TqxBarDesignController *controller = BarDesignController();
    return controller != nullptr && AObject != nullptr && controller->IsSelected(AObject);
}

void TqxBarCustomCustomizationForm::SelectionFromList(TCustomListBox *AList)
{
    if (AList == nullptr) {
        return;
    }
    if (!FSelection) {
        DesignSelectionFromList(AList);
        return;
    }
    // Assigning the selection can come back through DesignerSelectionChanged. While this is set,
    // the list the user is working in is not rewritten, but the other list still follows.
    FListBeingWrittenBack = AList;
    // The objects are gathered first and assigned together, so no intermediate selection is seen.
    // Rows whose object is not a component are passed over.
    std::vector<TObject *> objects;
    for (Integer i = 0; i < AList->Count(); ++i) {
        if (AList->Selected(i) || (!AList->MultiSelect() && AList->ItemIndex() == i)) {
            if (auto *component = dynamic_cast<TComponent *>(AList->Items()->Objects(i))) {
                objects.push_back(component);
            }
        }
    }
    if (!objects.empty()) {
        FSelection->AssignSelection(objects);
    } else if (FBarManager != nullptr && !FBarManager->IsDestroying()) {
        // Nothing chosen in the list: the manager itself is selected, which drops the command.
        FSelection->ChangeObjectSelection(FBarManager, soAlone);
    }
    FListBeingWrittenBack = nullptr;
    if (TqxBarCustomizationFormListBoxHelper *helper = HelperOf(AList)) {
        helper->UpdateEvents();
    }
}

void TqxBarCustomCustomizationForm::DesignSelectionFromList(TCustomListBox *AList)
{
    TqxBarDesignController *controller = BarDesignController();
    if (controller == nullptr || FBarManager == nullptr || FBarManager->IsDestroying()) {
        return;
    }
    FListBeingWrittenBack = AList;
    // The loop below reads the rows' state while it changes the selection. Were the list
    // synchronized after the first row, the remaining selected rows could be cleared before they
    // are read.
    TFinallyScope done([&] { FListBeingWrittenBack = nullptr; });
    Integer operation = soAlone;
    for (Integer i = 0; i < AList->Count(); ++i) {
        if (AList->Selected(i) || (!AList->MultiSelect() && AList->ItemIndex() == i)) {
            // The first row's object alone, then the others with it.
            controller->ChangeSelection(AList->Items()->Objects(i), operation);
            operation = soReplace;
        }
    }
    // The operation is unchanged when no row was selected; the manager itself is then selected.
    if (operation == soAlone) {
        SelectObjectExclusively(nullptr);
    }
    if (TqxBarCustomizationFormListBoxHelper *helper = HelperOf(AList)) {
        helper->UpdateEvents();
    }
}

void TqxBarCustomCustomizationForm::SynchronizeListSelection(TCustomListBox *AList)
{
    TqxBarCustomizationFormListBoxHelper *helper = HelperOf(AList);
    if (helper == nullptr) {
        return;
    }
    // Skips the list whose choice is being written out, and any list whose helper selects its rows
    // itself. Both still get UpdateEvents, since their commands depend on the selection too.
    if (AList != FListBeingWrittenBack && !helper->SynchronizeSelection()) {
        if (AList->MultiSelect()) {
            for (Integer i = 0; i < AList->Count(); ++i) {
                AList->SetSelected(i, IsRowObjectSelected(AList->Items()->Objects(i)));
            }
        } else {
            Integer index = -1;
            for (Integer i = 0; i < AList->Count(); ++i) {
                if (IsRowObjectSelected(AList->Items()->Objects(i))) {
                    // There is no early exit, so when several rows' objects are selected, a
                    // single-select list shows the last of them.
                    index = i;
                }
            }
            // Lists whose rows are not selectable objects (categories) keep their own choice.
            if (index >= 0 || AList != GetCategoryList()) {
                AList->SetItemIndex(index);
            }
        }
        MakeSelectionVisible(AList);
    }
    helper->UpdateEvents();
}

void TqxBarCustomCustomizationForm::SelectObjectExclusively(TComponent *AObject)
{
    // Nothing to select stands for the manager itself, which only its designer selects.
    TObject *object = AObject != nullptr ? static_cast<TObject *>(AObject) : FBarManager;
    if (!FSelection) {
        // In design mode the design controller follows what is selected last.
        if (TqxBarDesignController *controller = BarDesignController()) {
            controller->SelectPersistent(object, soAlone);
        }
        return;
    }
    // An object that offers the selectable interface selects itself; any other goes through the
    // manager's current designer.
    if (IqxBarSelectableItem *selectable = QuerySelectableItem(object)) {
        selectable->SelectInDesign(soAlone);
    } else {
        FBarManager->DesignerSelect(object, soAlone);
    }
}

void TqxBarCustomCustomizationForm::DesignerSelectionChanged(TObject *)
{
    // While the manager goes, its bars leave the selection one by one: the lists wait.
    if (IsDestroying() || FBarManager == nullptr || FBarManager->IsDestroying()) {
        return;
    }
    SynchronizeListSelection(GetBarList());
    SynchronizeListSelection(GetCommandList());
}

void TqxBarCustomCustomizationForm::CommandsChanged(TObject *Sender,
                                                    TComponent *AItem,
                                                    Integer AAction)
{
    // The handler that was there before the form opened still gets each change, and gets it before
    // the list is brought up to date.
    if (FSavedItemsChange) {
        FSavedItemsChange(Sender, AItem, AAction);
    }
    SynchronizeList(GetCommandList(), AItem, AAction);
}

void TqxBarCustomCustomizationForm::BarsChanged(TObject *Sender, TqxBar *ABar, Integer AAction)
{
    if (FSavedBarsChange) {
        FSavedBarsChange(Sender, ABar, AAction);
    }
    SynchronizeList(GetBarList(), ABar, AAction);
}

// --- opening and closing ---

TqxBarCustomCustomizationForm *GetActiveCustomizationForm()
{
    return ActiveForm;
}

bool IsCustomizationFormActive()
{
    return ActiveForm != nullptr;
}

void ShowCustomizationForm(TqxBarManager *AManager, bool AShow)
{
    if (AShow) {
        // No form is built while another is open, whichever manager it belongs to, or when no
        // factory is set.
        if (ActiveForm != nullptr || CustomizationFormClass == nullptr) {
            return;
        }
        // The bars are customized as they are on their own: merges wait for the form's end.
        UnmergeAllBars(AManager, nullptr, true);
        if (AManager->OnShowCustomizingForm) {
            AManager->OnShowCustomizingForm(AManager);
        }
        RepaintOtherManagersBars(AManager);
        ActiveForm = CustomizationFormClass(AManager);
        ActiveForm->Show();
        return;
    }
    // Skipped when the form is already on its way out through BeforeDestruction. The steps after
    // this block run either way, so the hide event, the repaint and the merging are not lost when
    // the form started the close.
    if (!ClosingGuard && ActiveForm != nullptr) {
        TqxBarCustomCustomizationForm *form = ActiveForm;
        // The form is kept in a local and ActiveForm cleared before Free, so that refresh requests
        // made during the destruction do not reach it.
        ActiveForm = nullptr;
        ClosingGuard = true;
        TFinallyScope done([&] { ClosingGuard = false; });
        form->Free();
    }
    if (TqxBarSubMenuEditor *editor = GetSubMenuEditor()) {
        editor->Free();
    }
    if (AManager->OnHideCustomizingForm) {
        AManager->OnHideCustomizingForm(AManager);
    }
    RepaintOtherManagersBars(AManager);
    // Undoes the unmerging done on opening, unless the manager is itself being destroyed.
    if (!AManager->IsDestroying()) {
        RemergeBars(AManager);
    }
}

void RefreshCustomizationForm()
{
    if (ActiveForm != nullptr) {
        ActiveForm->RefreshAll();
    }
}

void RefreshCustomizationFormOptions()
{
    if (ActiveForm != nullptr) {
        ActiveForm->RefreshOptions();
    }
}
