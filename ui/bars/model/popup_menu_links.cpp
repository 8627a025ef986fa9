/*
 * Hooks the window procedure of a linked control to catch WM_CONTEXTMENU and passes other messages
 * on. While the control's saved procedure works on that message, the link's handler sits in
 * OnContextPopup; it asks the control's former handler first, then opens the menu through DoPopup.
 * Shortcuts take another path: links on the focused component, then links on its containers, then
 * the manager one window further out. A free notificator clears the link's pointers when the
 * control or menu dies first. The background pictures are independent of all this.
 */
#include "ui/bars/model/popup_menu_links.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/object_links.h"

#include <QScopeGuard>

namespace {

/// The manager's form: its owner when that is a windowed control.
TWinControl *ManagerForm(TqxBarManager *AManager)
{
    return AManager != nullptr ? dynamic_cast<TWinControl *>(AManager->Owner()) : nullptr;
}

/// The component called AName on the form, when it is of class T.
template<class T>
T *FindOnForm(TWinControl *AForm, TComponent *AComponent)
{
    if (AForm == nullptr || AComponent == nullptr || AComponent->Name().isEmpty()) {
        return nullptr;
    }
    return dynamic_cast<T *>(AForm->FindComponent(AComponent->Name()));
}

} // namespace

// --- link ---

TqxBarPopupMenuLink::TqxBarPopupMenuLink(TCollection *ACollection)
    : TCollectionItem(ACollection)
    , FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarPopupMenuLink::ComponentFreed);
}

TqxBarPopupMenuLink::~TqxBarPopupMenuLink()
{
    // Going through the setters gives the control its own window procedure back; the installed one
    // captures this link and could otherwise be called after the link is gone.
    SetControl(nullptr);
    SetPopupMenu(nullptr);
}

void TqxBarPopupMenuLink::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxBarPopupMenuLink *>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The source may belong to another form: its components are looked up here by name.
    TWinControl *form = ManagerForm(GetBarManager());
    // A name not found on this form gives null, which clears the link instead of keeping its
    // former control.
    SetControl(FindOnForm<TWinControl>(form, source->FControl));
    SetPopupMenu(FindOnForm<TqxBarComponent>(form, source->FPopupMenu));
    ProcessChildren = source->ProcessChildren;
}

TqxBarManager *TqxBarPopupMenuLink::GetBarManager() const
{
    auto *links = dynamic_cast<TqxBarPopupMenuLinks *>(Collection());
    return links != nullptr ? links->BarManager() : nullptr;
}

TWinControl *TqxBarPopupMenuLink::GetLinkedWinControl() const
{
    return dynamic_cast<TWinControl *>(FControl);
}

bool TqxBarPopupMenuLink::LiesOnManagerForm(TControl *AControl) const
{
    TWinControl *form = ManagerForm(GetBarManager());
    if (form == nullptr) {
        return false;
    }
    if (AControl == form) {
        return true;
    }
    auto *windowed = dynamic_cast<TWinControl *>(AControl);
    // Once both windows exist the real window hierarchy decides, at any depth; before that only
    // the controls themselves can be asked.
    if (windowed != nullptr && windowed->HandleAllocated() && form->HandleAllocated()) {
        return IsChild(form->Handle(), windowed->Handle());
    }
    return form->ContainsControl(AControl);
}

void TqxBarPopupMenuLink::SetControl(TControl *Value)
{
    // A refused control counts as null, so such a call also unlinks the control held before.
    if (Value != nullptr && !LiesOnManagerForm(Value)) {
        Value = nullptr;
    }
    if (Value == FControl) {
        return;
    }
    if (FControl != nullptr) {
        FControl->SetWindowProc(std::move(FSavedWindowProc));
        FSavedWindowProc = nullptr;
        FFreeNotificator->RemoveSender(FControl);
    }
    FControl = Value;
    if (FControl != nullptr) {
        FFreeNotificator->AddSender(FControl);
        // Saved before it is replaced: in the other order WndProc would forward messages to itself
        // without end.
        FSavedWindowProc = FControl->WindowProc();
        FControl->SetWindowProc([this](TMessage &Message) { WndProc(Message); });
    }
}

void TqxBarPopupMenuLink::SetPopupMenu(TqxBarComponent *Value)
{
    if (dynamic_cast<IqxBarPopupMenu *>(Value) == nullptr) {
        Value = nullptr;
    }
    if (Value == FPopupMenu) {
        return;
    }
    if (FPopupMenu != nullptr) {
        FFreeNotificator->RemoveSender(FPopupMenu);
    }
    FPopupMenu = Value;
    if (FPopupMenu != nullptr) {
        FFreeNotificator->AddSender(FPopupMenu);
    }
}

void TqxBarPopupMenuLink::ComponentFreed(TComponent *AComponent)
{
    if (AComponent == FControl) {
        // The control is going away with its window procedure: nothing to give back.
        FSavedWindowProc = nullptr;
        FControl = nullptr;
    }
    if (AComponent == FPopupMenu) {
        FPopupMenu = nullptr;
    }
}

void TqxBarPopupMenuLink::WndProc(TMessage &Message)
{
    // A local copy, because handling the message can lead the program to relink the control, and
    // SetControl then empties or replaces FSavedWindowProc during the call.
    TWndMethod saved = FSavedWindowProc;
    if (Message.Msg != WM_CONTEXTMENU || FControl == nullptr || FControl->IsDesigning()) {
        if (saved) {
            saved(Message);
        }
        return;
    }
    // A request that arrives while this link's handler stands in (the menu's own loop passing
    // it on) is dropped rather than opening the menu twice.
    if (FInContextPopup) {
        return;
    }
    // The control's procedure turns the message into its context-popup request, which reaches
    // the link's handler and, through it, the control's own.
    TControl *control = FControl;
    // A menu command may free the control, so its handler is put back only if the control still
    // lives.
    TqcObjectLinkScope alive(control);
    FSavedContextPopup = control->OnContextPopup;
    control->OnContextPopup = TContextPopupEvent(this, &TqxBarPopupMenuLink::ContextPopupHandler);
    FInContextPopup = true;
    // The guard also runs when the saved procedure throws; otherwise FInContextPopup would stay
    // set and later requests would be dropped.
    const auto restore = qScopeGuard([&] {
        FInContextPopup = false;
        if (alive.Alive()) {
            control->OnContextPopup = FSavedContextPopup;
        }
        FSavedContextPopup = nullptr;
    });
    if (saved) {
        saved(Message);
    }
}

void TqxBarPopupMenuLink::ContextPopupHandler(TObject *Sender, TPoint MousePos, bool &Handled)
{
    if (FSavedContextPopup) {
        FSavedContextPopup(Sender, MousePos, Handled);
    }
    TControl *child = nullptr;
    if (TWinControl *windowed = GetLinkedWinControl();
        windowed != nullptr && (MousePos.X != -1 || MousePos.Y != -1)) {
        child = windowed->ControlAtPos(MousePos, true, true);
    }
    // With ProcessChildren off, a click over a child leaves the request open. The key's (-1, -1)
    // looks up no child, so it counts as the control itself.
    if (!Handled && (ProcessChildren || child == nullptr)) {
        Handled = DoPopup(MousePos);
    }
}

bool TqxBarPopupMenuLink::DoPopup(const TPoint &APoint)
{
    // Only both coordinates at -1 mean the keyboard; (-1, 5) is still a mouse point.
    const bool clickedByMouse = APoint.X != -1 || APoint.Y != -1;
    bool allowPopup = FPopupMenu != nullptr;
    Integer x = APoint.X;
    Integer y = APoint.Y;
    if (OnAction) {
        // The handler may move the point, forbid the menu, or allow the popup with no menu linked.
        // In the last case nothing opens here, yet the result is true and the request counts as
        // handled.
        OnAction(this, x, y, clickedByMouse, allowPopup);
    }
    auto *menu = dynamic_cast<IqxBarPopupMenu *>(FPopupMenu);
    if (allowPopup && menu != nullptr && FControl != nullptr) {
        // Key coordinates left unchanged are converted like any others: with the client area at
        // (100, 200) on the screen, the menu is asked to open at (99, 199).
        const TPoint screen = FControl->ClientToScreen(TPoint{x, y});
        menu->Popup(screen.X, screen.Y);
    }
    return allowPopup;
}

bool TqxBarPopupMenuLink::HandleShortCut(TShortCut AShortCut)
{
    bool allowPopup = FPopupMenu != nullptr;
    if (OnAction) {
        // The handler is asked as for the context-menu key. No menu is shown, so the point it
        // returns is ignored and only allowPopup counts.
        Integer x = -1;
        Integer y = -1;
        OnAction(this, x, y, false, allowPopup);
    }
    auto *menu = dynamic_cast<IqxBarPopupMenu *>(FPopupMenu);
    return allowPopup && menu != nullptr && menu->ItemLinks()->HandleShortCut(AShortCut);
}

// --- collection ---

TqxBarPopupMenuLinks::TqxBarPopupMenuLinks(TqxBarManager *ABarManager)
    : TCollection(TqxBarPopupMenuLink::StaticClass())
    , FBarManager(ABarManager)
{}

TPersistent *TqxBarPopupMenuLinks::GetOwner() const
{
    return FBarManager;
}

TqxBarPopupMenuLink *TqxBarPopupMenuLinks::GetItem(Integer Index) const
{
    return static_cast<TqxBarPopupMenuLink *>(Items(Index));
}

bool TqxBarPopupMenuLinks::HandleShortCut(TComponent *AComponent, TShortCut AShortCut)
{
    for (Integer i = 0; i < Count(); ++i) {
        TqxBarPopupMenuLink *link = GetItem(i);
        // The null test keeps a link without a control from matching a null AComponent.
        if (link->Control() != nullptr && link->Control() == AComponent
            && link->HandleShortCut(AShortCut)) {
            return true;
        }
    }
    auto *control = dynamic_cast<TControl *>(AComponent);
    for (Integer i = 0; i < Count() && control != nullptr; ++i) {
        TqxBarPopupMenuLink *link = GetItem(i);
        TWinControl *container = link->GetLinkedWinControl();
        // Links on the component itself had their turn in the first pass; only real containers are
        // asked here.
        if (link->ProcessChildren && container != nullptr && container != control
            && container->ContainsControl(control) && link->HandleShortCut(AShortCut)) {
            return true;
        }
    }
    // Each call climbs one manager. The comparison with FBarManager prevents endless recursion
    // when the parent window leads back to the same manager.
    TqxBarManager *parent = GetParentWindowManager(FBarManager);
    return parent != nullptr && parent != FBarManager
           && parent->PopupMenuLinks()->HandleShortCut(AComponent, AShortCut);
}

TqxBarManager *GetParentWindowManager(TqxBarManager *AManager)
{
    TWinControl *form = ManagerForm(AManager);
    if (form == nullptr || form->Parent() == nullptr) {
        return nullptr;
    }
    return FindManagerForComponent(form->Parent());
}

// --- backgrounds ---

TqxBarBackgrounds::TqxBarBackgrounds(TqxBarManager *ABarManager)
    : TqxBarPersistent(ABarManager)
    , FBar(CreateNotifyingBitmap(TNotifyEvent(this, &TqxBarBackgrounds::Changed)))
    , FSubMenu(new TBitmap)
{}

void TqxBarBackgrounds::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxBarBackgrounds *>(Source)) {
        SetBar(source->FBar.get());
        SetSubMenu(source->FSubMenu.get());
        return;
    }
    TqxBarPersistent::Assign(Source);
}

void TqxBarBackgrounds::SetBar(TBitmap *Value)
{
    const bool wasEmpty = FBar->Empty();
    // The copy's own change notice is held back: one restyle follows, and none when an empty
    // picture stays empty.
    FBar->OnChange = nullptr;
    FBar->Assign(Value);
    FBar->OnChange = TNotifyEvent(this, &TqxBarBackgrounds::Changed);
    // Only null given to an already empty picture skips the restyle; clearing a filled one still
    // needs it. The old state is therefore read before the copy.
    if (Value != nullptr || !wasEmpty) {
        Changed();
    }
}

void TqxBarBackgrounds::SetSubMenu(TBitmap *Value)
{
    FSubMenu->Assign(Value);
}

void TqxBarBackgrounds::Changed(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (BarManager() != nullptr) {
        BarManager()->StyleChanged();
    }
}

// --- the manager's members ---

TqxBarPopupMenuLinks *TqxBarManager::PopupMenuLinks() const
{
    // Made on first use. The const_cast is needed because the collection keeps a non-const pointer
    // to its manager.
    if (FPopupMenuLinks == nullptr) {
        FPopupMenuLinks.reset(new TqxBarPopupMenuLinks(const_cast<TqxBarManager *>(this)));
    }
    return static_cast<TqxBarPopupMenuLinks *>(FPopupMenuLinks.get());
}

TqxBarBackgrounds *TqxBarManager::Backgrounds() const
{
    if (FBackgrounds == nullptr) {
        FBackgrounds.reset(new TqxBarBackgrounds(const_cast<TqxBarManager *>(this)));
    }
    return static_cast<TqxBarBackgrounds *>(FBackgrounds.get());
}
