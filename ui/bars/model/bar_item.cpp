/*
 * Holds the state that all appearances of a bar item share and carries changes of it to the
 * controls showing the item. An item appears on bars and menus through its links; a setter stores
 * the value, and a matching change method walks the links' controls and in many cases tells the
 * listening lists too. An attached action feeds the same setters, either overwriting the item's
 * values or filling just those still at their defaults. A click passes the manager first and then
 * reaches the item's own handler or the action. Several setters hold back their reports while the
 * item is loading.
 */
#include "ui/bars/model/bar_item.h"

#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/screen_tips.h"
#include "ui/bars/model/sub_items.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

/// The controls as the item talks to them, in the same order.
std::vector<IqxBarItemControl *> ItemControlsOf(const std::vector<TqxBarItemControl *> &AControls)
{
    // Controls that do not answer to the item interface are left out, so the result can be shorter
    // than the input.
    std::vector<IqxBarItemControl *> result;
    result.reserve(AControls.size());
    for (TqxBarItemControl *control : AControls) {
        if (IqxBarItemControl *itemControl = QueryItemControl(control)) {
            result.push_back(itemControl);
        }
    }
    return result;
}

} // namespace

// --- item ---

TqxBarItem::TqxBarItem(TComponent *AOwner)
    : TqxBarComponent(AOwner)
    , FGlyph(new TBitmap)
    , FLargeGlyph(new TBitmap)
{
    // If the owner leads to no manager, the item joins the first registered one. With none
    // registered it stays without a manager, which is why the methods below test the pointer.
    TqxBarManager *manager = FindManagerOfComponent(AOwner);
    if (manager == nullptr && BarManagerList() != nullptr && BarManagerList()->Count() > 0) {
        manager = BarManagerList()->GetManager(0);
    }
    SetBarManager(manager);
    if (manager != nullptr) {
        manager->ItemList()->Add(this);
    }
    // The bitmaps report changes made to them in place, so these reach the controls without a
    // setter being called.
    FGlyph->OnChange = TNotifyEvent(this, &TqxBarItem::GlyphBitmapChanged);
    FLargeGlyph->OnChange = TNotifyEvent(this, &TqxBarItem::LargeGlyphBitmapChanged);
}

TqxBarItem::~TqxBarItem()
{
    // The bitmaps are members and outlive this body. Their handlers are cut first, or a late
    // change report would call into an item already partly destroyed.
    FGlyph->OnChange = nullptr;
    FLargeGlyph->OnChange = nullptr;
    InvalidateObjectLinks(this);
}

void TqxBarItem::BeforeDestruction()
{
    // This runs ahead of the destructors, while the item is still complete. OnDestroy comes before
    // the clean-up, so its handler can still see the links and the action.
    TqxBarComponent::BeforeDestruction();
    if (OnDestroy.Assigned()) {
        OnDestroy(this);
    }
    RemoveAllLinks();
    FActionLink.reset();
    FStylesData.reset();
}

void TqxBarItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FScreenTip) {
        FScreenTip = nullptr;
    }
    // A freed action has detached the link already; the item keeps its values.
    if (Operation == opRemove && FActionLink != nullptr && FActionLink->Action() == nullptr) {
        FActionLink.reset();
    }
}

void TqxBarItem::SetScreenTip(TqxBarScreenTip *Value)
{
    if (FScreenTip == Value) {
        return;
    }
    if (FScreenTip != nullptr) {
        // The free notification moves along with the pointer: it is what lets Notification clear
        // FScreenTip when the tip is destroyed first.
        FScreenTip->RemoveFreeNotification(this);
    }
    FScreenTip = Value;
    if (FScreenTip != nullptr) {
        FScreenTip->FreeNotification(this);
    }
}

void TqxBarItem::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxBarItem *>(Source);
    if (source == nullptr) {
        TqxBarComponent::Assign(Source);
        return;
    }
    // The action goes first because SetAction copies the action's values into this item. The
    // setters that follow then put the source's own values on top; with the action set last, they
    // would be lost.
    SetAction(source->GetAction());
    SetAlign(source->FAlign);
    SetCaption(source->GetCaption());
    SetCategory(source->FCategory);
    SetDescription(source->FDescription);
    SetEnabled(source->GetEnabled());
    HelpContext = source->HelpContext;
    SetHint(source->FHint);
    KeyTip = source->KeyTip;
    MergeKind = source->MergeKind;
    SetMergeOrder(source->FMergeOrder);
    SetStyle(source->Style());
    SetScreenTip(source->FScreenTip);
    SetVisible(source->FVisible);
    Data = source->Data;
    SetGlyph(source->Glyph());
    SetImageIndex(source->FImageIndex);
    SetLargeGlyph(source->LargeGlyph());
    SetLargeImageIndex(source->FLargeImageIndex);
    SetShortCut(source->FShortCut);
    OnClick = source->OnClick;
}

void TqxBarItem::AssignTo(TPersistent *Dest)
{
    auto *action = dynamic_cast<TCustomAction *>(Dest);
    if (action == nullptr) {
        TqxBarComponent::AssignTo(Dest);
        return;
    }
    // The fields are read directly where a getter could answer differently: GetEnabled, for one,
    // can report true during customizing although FEnabled is false.
    action->SetCaption(FCaption);
    if (auto *button = dynamic_cast<TqxBarButton *>(this)) {
        action->SetChecked(button->Down());
    }
    action->SetEnabled(FEnabled);
    action->SetHelpContext(HelpContext);
    action->SetHint(FHint);
    action->SetImageIndex(FImageIndex);
    action->SetShortCut(FShortCut);
    // An item shown only while customizing has no counterpart in an action: that stays.
    if (FVisible != ivInCustomizing) {
        action->SetVisible(FVisible == ivAlways);
    }
    action->OnExecute = OnClick;
}

void TqxBarItem::Loaded()
{
    TqxBarComponent::Loaded();
    if (GetAction() != nullptr) {
        // With the defaults check on, values stored in the form win, and the action fills in just
        // what was left at its default.
        UpdateFromAction(GetAction(), true);
    }
}

void TqxBarItem::SetName(const QString &NewName)
{
    TqxBarComponent::SetName(NewName);
    // Only the clearing of a name at design time goes unreported.
    if (!IsDesigning() || !NewName.isEmpty()) {
        NotifyListeners();
    }
}

// --- links ---

TqxBarItemLink *TqxBarItem::GetLink(Integer Index) const
{
    // An index out of range gives null; GetCurrentLink relies on this when the item has no links
    // and it asks for link 0.
    return Index >= 0 && Index < GetLinkCount() ? FLinks.at(size_t(Index)) : nullptr;
}

TqxBarItemLink *TqxBarItem::GetActiveLink() const
{
    for (TqxBarItemLink *link : FLinks) {
        if (IqxBarItemControl *control = QueryItemControl(link->Control());
            control != nullptr && control->Active()) {
            return link;
        }
    }
    return nullptr;
}

TqxBarItemLink *TqxBarItem::GetCurrentLink() const
{
    TqxBarManager *manager = GetBarManager();
    // The link selected last is preferred, but only if it belongs to this item; otherwise the
    // first link stands in, or null if there is none.
    if (manager != nullptr && manager->GetLastSelectedLink() != nullptr
        && manager->GetLastSelectedLink()->Item() == this) {
        return manager->GetLastSelectedLink();
    }
    return GetLink(0);
}

bool TqxBarItem::HasLinkOnUnlockedToolbar() const
{
    for (TqxBarItemLink *link : FLinks) {
        IqxBarWindow *window = QueryBarWindow(link->BarControl());
        TqxBar *bar = window != nullptr ? window->GetToolbarBar() : nullptr;
        if (bar == nullptr) {
            continue;
        }
        TqxBarManager *manager = bar->BarManager();
        // A manager that is already locked will not lay out its bars for each link, so it gives no
        // reason to open another update block.
        if (manager != nullptr && !manager->IsUpdateLocked()) {
            return true;
        }
    }
    return false;
}

void TqxBarItem::RemoveAllLinks()
{
    TqxBarManager *manager = GetBarManager();
    // Toolbars lay themselves out once for all the links that leave them; links elsewhere
    // (closed menus) need no refresh of the bars at all.
    const bool locked
        = manager != nullptr && !manager->IsDestroying() && HasLinkOnUnlockedToolbar();
    if (locked) {
        manager->BeginUpdate();
    }
    TFinallyScope done([&] {
        if (locked) {
            manager->EndUpdate();
        }
    });
    // The loop ends only because a freed link takes itself out of FLinks. Any change to how links
    // are destroyed must keep that.
    while (!FLinks.empty()) {
        FLinks.back()->Free();
    }
}

TClass TqxBarItem::GetItemControlClass(bool ARotated) const
{
    Q_UNUSED(ARotated)
    TqxBarItemList *registry = BarItemList();
    // The control class is looked up by the item's runtime class, so derived items get their own
    // registered control; without a registry the answer is null.
    return registry != nullptr ? registry->FindItemControlClass(ClassType()) : nullptr;
}

// --- placement and kind ---

bool TqxBarItem::CanBePlacedOn(TqxBarPlacement AKind, TObject *AOwner, QString &AErrorText)
{
    Q_UNUSED(AKind)
    Q_UNUSED(AOwner)
    AErrorText.clear();
    return true;
}

bool TqxBarItem::CanSelectLink(TqxBarItemLink *ALink) const
{
    Q_UNUSED(ALink)
    return GetEnabled();
}

bool TqxBarItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    Q_UNUSED(AItem)
    return false;
}

bool TqxBarItem::AreItemsCompatible(const TqxBarItem *A, const TqxBarItem *B)
{
    // Both sides are asked, as a derived class may accept an item that does not accept it in
    // return. The base refuses any partner, so two items that do not override it are never
    // compatible.
    return A->IsCompatibleWith(B) && B->IsCompatibleWith(A);
}

QString TqxBarItem::GetDefaultCaption() const
{
    return GetLocalizedResString(&qxSBAR_NEWITEMCAPTION);
}

bool TqxBarItem::IsActuallyVisible() const
{
    TqxBarManager *manager = GetBarManager();
    const bool customizing = manager != nullptr && manager->IsCustomizingOrDesigning();
    switch (FVisible) {
    case ivAlways:
        // An item without content is hidden in normal use but still shown while customizing, where
        // the user must be able to reach it.
        return HasContent() || customizing;
    case ivInCustomizing:
        return customizing;
    case ivNever:
        break;
    }
    return false;
}

// --- properties ---

QString TqxBarItem::GetPlainCaption() const
{
    // "&Print..." becomes "Print". Only the first ampersand and the first three dots go, so "&A&B"
    // becomes "A&B".
    QString text = FCaption;
    const auto amp = text.indexOf(u'&');
    if (amp >= 0) {
        text.remove(amp, 1);
    }
    const auto dots = text.indexOf(QStringLiteral("..."));
    if (dots >= 0) {
        text.remove(dots, 3);
    }
    return text;
}

bool TqxBarItem::IsHintFromCaption() const
{
    return TextBeforeBar(FHint) == GetPlainCaption();
}

void TqxBarItem::SetCaption(const QString &Value)
{
    if (FCaption == Value) {
        return;
    }
    // Decided before FCaption changes, because IsHintFromCaption compares the hint with the old
    // caption. A hint that the user worded differently is left alone.
    const bool follows
        = !FCheckDefaults && HintFollowsCaption() && (FHint.isEmpty() || IsHintFromCaption());
    FCaption = Value;
    // While loading, the caption is stored without touching the hint or the controls, so a hint
    // read from the form is not rewritten.
    if (IsLoading()) {
        return;
    }
    if (follows) {
        // Only the part before the bar follows the caption. With caption "Open" and hint
        // "Open|Opens a file", the new caption "&Load" gives "Load|Opens a file".
        const auto bar = FHint.indexOf(u'|');
        if (bar >= 0) {
            FHint = GetPlainCaption() + FHint.mid(bar);
        } else {
            FHint = GetPlainCaption();
        }
    }
    CaptionChanged();
}

void TqxBarItem::SetDescription(const QString &Value)
{
    if (FDescription != Value) {
        FDescription = Value;
        NotifyListeners();
    }
}

void TqxBarItem::SetCategory(Integer Value)
{
    // During loading the value is taken unchecked and the item keeps its place in the list;
    // afterwards an index that names no category is ignored.
    if (IsLoading()) {
        FCategory = Value;
        return;
    }
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || !manager->Categories()->IsValidIndex(Value)) {
        return;
    }
    // The move comes before FCategory is set, so the item is not counted among the new category's
    // items unless it was there already.
    MoveToCategoryEnd(Value);
    FCategory = Value;
    // Reported without naming the item, since the move can shift the places of other items too.
    NotifyListeners(true);
}

void TqxBarItem::MoveToCategoryEnd(Integer ACategory)
{
    TqxBarManager *manager = GetBarManager();
    std::vector<TqxBarItem *> items;
    // The item itself counts when it already belongs to the category: given the category it
    // has, the last item of it stays where it is.
    manager->GetItemsOfCategory(ACategory, items);
    if (items.empty()) {
        return;
    }
    // Move takes the item out before putting it in again. With the category's last item at 2, an
    // item at 5 goes to 3, right behind it. An item at 1 goes to 2, because taking it out shifts
    // the last one down to 1.
    const Integer own = GetIndexInManager();
    Integer target = items.back()->GetIndexInManager();
    if (target < own) {
        ++target;
    }
    SetIndexInManager(target);
}

Integer TqxBarItem::GetIndexInManager() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->ItemList()->IndexOf(const_cast<TqxBarItem *>(this)) : -1;
}

void TqxBarItem::SetIndexInManager(Integer Value)
{
    const Integer own = GetIndexInManager();
    // A missing manager is ignored here, but Value goes to Move unchecked, so callers must pass a
    // valid index.
    if (own >= 0 && own != Value) {
        GetBarManager()->ItemList()->Move(own, Value);
    }
}

void TqxBarItem::SetShortCut(TShortCut Value)
{
    if (FShortCut != Value) {
        FShortCut = Value;
        if (!IsLoading()) {
            LayoutChanged();
        }
    }
}

bool TqxBarItem::GetEnabled() const
{
    TqxBarManager *manager = GetBarManager();
    // While the user customizes at run time, a disabled item with a category reports itself as
    // enabled, so CanSelectLink lets it be selected. FEnabled keeps the real setting.
    if (manager != nullptr && manager->IsCustomizing() && !IsDesigning() && FCategory >= 0) {
        return true;
    }
    return FEnabled;
}

void TqxBarItem::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        if (!IsLoading()) {
            EnabledChanged();
        }
    }
}

void TqxBarItem::SetVisible(TqxBarItemVisible Value)
{
    // The manager applies the form's values once it is loaded, while its items may still be.
    const bool managerApplies = GetBarManager() != nullptr && GetBarManager()->IsInLoaded();
    // The value is parked in FLoadedVisible and FVisible stays as it was, so no link reacts to it
    // yet.
    if (IsLoading() && !managerApplies) {
        FLoadedVisible = Value;
        return;
    }
    if (FVisible != Value) {
        FVisible = Value;
        if (!IsDesigning()) {
            VisibleChanged();
        }
    }
}

void TqxBarItem::SetImageIndex(Integer Value)
{
    if (FImageIndex != Value) {
        FImageIndex = Value;
        GlyphChanged();
    }
}

void TqxBarItem::SetLargeImageIndex(Integer Value)
{
    if (FLargeImageIndex != Value) {
        FLargeImageIndex = Value;
        LargeGlyphChanged();
    }
}

TCustomImageList *TqxBarItem::GetImages() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->GetImages() : nullptr;
}

bool TqxBarItem::IsImageInList(TCustomImageList *AImages, Integer AIndex)
{
    // An index past the end counts as no image, just as -1 does.
    return AImages != nullptr && AIndex >= 0 && AIndex < AImages->Count();
}

bool TqxBarItem::HasImage() const
{
    return IsImageInList(GetImages(), FImageIndex);
}

void TqxBarItem::SetAlign(TqxBarItemAlign Value)
{
    if (FAlign != Value) {
        FAlign = Value;
        RebuildBarWindows();
    }
}

void TqxBarItem::SetPaintStyle(TqxBarPaintStyle Value)
{
    if (FPaintStyle != Value) {
        FPaintStyle = Value;
        if (!IsLoading()) {
            PaintStyleChanged();
        }
    }
}

void TqxBarItem::SetShowCaption(bool Value)
{
    if (FShowCaption != Value) {
        FShowCaption = Value;
        if (!IsLoading()) {
            RebuildBarWindows();
        }
    }
}

void TqxBarItem::SetGlyphLayout(TqxBarGlyphLayout Value)
{
    if (FGlyphLayout != Value) {
        FGlyphLayout = Value;
        RebuildBarWindows();
    }
}

void TqxBarItem::SetWidth(Integer Value)
{
    // Negative widths are ignored without an error; 0 is accepted.
    if (Value >= 0 && Value != FWidth) {
        FWidth = Value;
        WidthChanged();
    }
}

// --- action ---

TBasicAction *TqxBarItem::GetAction() const
{
    return FActionLink != nullptr ? FActionLink->Action() : nullptr;
}

void TqxBarItem::SetAction(TBasicAction *Value)
{
    if (Value == GetAction()) {
        return;
    }
    if (Value == nullptr) {
        // Dropping the link leaves the values copied from the action in the item.
        FActionLink.reset();
        return;
    }
    TqxBarManager *manager = GetBarManager();
    // Decided once, before the values are copied, so that the lock and the unlock in the guard
    // below match even if the action finishes loading in between or a setter throws.
    const bool lock = Value->IsLoading() && manager != nullptr;
    if (lock) {
        manager->LockDesignerModified(true);
    }
    TFinallyScope done([&] {
        if (lock) {
            manager->LockDesignerModified(false);
        }
    });
    if (FActionLink == nullptr) {
        FActionLink.reset(new TqxBarItemActionLink(this));
    }
    FActionLink->SetAction(Value);
    FActionLink->OnChange = TNotifyEvent(this, &TqxBarItem::ActionLinkChanged);
    // An action still loading only fills in defaults, so the item's own values survive; a fully
    // loaded one overwrites them.
    UpdateFromAction(Value, Value->IsLoading());
    FActionLink->RememberActionState();
    // Makes Notification run when the action is freed, which is where the link is then dropped.
    Value->FreeNotification(this);
}

void TqxBarItem::ActionLinkChanged(TObject *Sender)
{
    // Each changed value has reached the item through the link already, where the item still
    // showed the action's value; copying the whole action here would undo the user's own values.
    // Only the click handler has no push of its own.
    auto *action = dynamic_cast<TBasicAction *>(Sender);
    if (action != nullptr && action == GetAction() && !OnClick.Assigned()) {
        OnClick = action->OnExecute;
    }
}

// With ACheckDefaults set, a value is taken over only where the item's own is still at its
// default: empty text, 0, image index -1, not down, enabled, ivAlways or no handler. Without it,
// every value here is overwritten.
void TqxBarItem::UpdateFromAction(TBasicAction *AAction, bool ACheckDefaults)
{
    auto *action = dynamic_cast<TCustomAction *>(AAction);
    if (action == nullptr) {
        return;
    }
    if (!ACheckDefaults || FCaption.isEmpty()) {
        // Keeps SetCaption from deriving a hint. Otherwise an empty hint would be filled from the
        // caption, no longer look unset below, and the action's own hint would be passed over.
        FCheckDefaults = true;
        TFinallyScope done([&] { FCheckDefaults = false; });
        SetCaption(action->Caption());
    }
    if (auto *button = dynamic_cast<TqxBarButton *>(this)) {
        if (!ACheckDefaults || !button->Down()) {
            button->SetDown(action->Checked());
        }
    }
    // True is the default here, so an item disabled on its own stays disabled even if the action
    // is enabled.
    if (!ACheckDefaults || GetEnabled()) {
        SetEnabled(action->Enabled());
    }
    if (!ACheckDefaults || HelpContext == 0) {
        HelpContext = action->HelpContext();
    }
    if (!ACheckDefaults || FHint.isEmpty()) {
        FHint = action->Hint();
    }
    if (!ACheckDefaults || GetMainImageIndex() == -1) {
        SetMainImageIndex(action->ImageIndex());
    }
    if (!ACheckDefaults || FShortCut == 0) {
        SetShortCut(action->ShortCut());
    }
    // In the checked mode ivNever and ivInCustomizing count as deliberate choices and stay.
    // Otherwise an action, which knows only shown or hidden, replaces them with ivAlways or
    // ivNever.
    if (!ACheckDefaults || FVisible == ivAlways) {
        SetVisible(action->Visible() ? ivAlways : ivNever);
    }
    if (!ACheckDefaults || !OnClick.Assigned()) {
        OnClick = action->OnExecute;
    }
}

// --- clicks and keys ---

void TqxBarItem::Click()
{
    if (CanBeClicked()) {
        RunClick();
    }
}

void TqxBarItem::RunClick()
{
    if (!GetEnabled()) {
        return;
    }
    try {
        if (TqxBarManager *manager = GetBarManager()) {
            TqcObjectLinkScope self(this);
            manager->DoClickItem(this);
            // A handler run by the manager may free this item. The link scope notices that, and no
            // member may be touched afterwards.
            if (!self.Alive()) {
                return;
            }
        }
        ExecuteClickHandler();
    } catch (...) {
        // Exceptions from click handlers end here and go to the application's handler instead of
        // unwinding through the caller.
        if (Application != nullptr) {
            Application->HandleException(this);
        }
    }
}

void TqxBarItem::ExecuteClickHandler()
{
    TBasicAction *action = GetAction();
    // A handler that differs from the action's takes its place. If both are the same, the click
    // goes through the action link instead, so the handler is not called here as well.
    if (OnClick.Assigned() && (action == nullptr || !(action->OnExecute == OnClick))) {
        OnClick(this);
        return;
    }
    if (action != nullptr && !IsDesigning()) {
        FActionLink->Execute();
    }
}

bool TqxBarItem::ExecuteShortCut(TShortCut AShortCut)
{
    // Being disabled also blocks the shortcuts of the items nested below, as their links are not
    // asked. True means that the shortcut was used up.
    if (!GetEnabled()) {
        return false;
    }
    if (CanBeClicked() && AShortCut == FShortCut) {
        Click();
        return true;
    }
    if (TqxBarItemLinks *links = GetItemLinks()) {
        return links->HandleShortCut(AShortCut);
    }
    return false;
}

// --- change notifications ---

std::vector<TqxBarItemControl *> TqxBarItem::LinkControls(bool ASkipUserDefined,
                                                          TqxBarUserDefine AFlag) const
{
    std::vector<TqxBarItemControl *> controls;
    for (TqxBarItemLink *link : FLinks) {
        if (link->Control() == nullptr) {
            continue;
        }
        // A link whose user has redefined this property shows its own value, so a change of the
        // item's value does not concern its control.
        if (ASkipUserDefined && link->UserDefine().Contains(AFlag)) {
            continue;
        }
        controls.push_back(link->Control());
    }
    return controls;
}

void TqxBarItem::CaptionChanged()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls(true, udCaption))) {
        control->ControlChanged();
    }
    NotifyListeners();
}

void TqxBarItem::EnabledChanged()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls())) {
        control->ResetCachedImage(false);
        control->EnabledChanged();
    }
}

void TqxBarItem::GlyphChanged()
{
    // The controls are collected once, and all cached images are dropped before the first redraw,
    // so no control is redrawn while another still holds the old picture.
    const std::vector<IqxBarItemControl *> controls = ItemControlsOf(LinkControls(true, udGlyph));
    for (IqxBarItemControl *control : controls) {
        control->ResetCachedImage(true);
    }
    for (IqxBarItemControl *control : controls) {
        control->VisualChanged();
    }
    NotifyListeners();
}

void TqxBarItem::HotGlyphChanged()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls())) {
        control->ResetCachedImage(false);
        control->HotGlyphChanged();
    }
}

void TqxBarItem::LargeGlyphChanged()
{
    // Unlike in GlyphChanged, controls with a user-defined glyph are included.
    const std::vector<IqxBarItemControl *> controls = ItemControlsOf(LinkControls());
    for (IqxBarItemControl *control : controls) {
        control->ResetCachedImage(true);
    }
    for (IqxBarItemControl *control : controls) {
        control->LargeGlyphChanged();
    }
    NotifyListeners();
}

void TqxBarItem::LayoutChanged()
{
    // The mask has a single bit set, so only windows of the submenu kind are rebuilt.
    RebuildBarWindows(1u << bckSubMenu);
    NotifyListeners();
}

void TqxBarItem::VisibleChanged()
{
    TqxBarManager *manager = GetBarManager();
    const auto notify = [this]() { NotifyListeners(); };
    if (manager == nullptr) {
        for (TqxBarItemLink *link : std::vector<TqxBarItemLink *>(FLinks)) {
            link->VisibleChanged();
        }
        notify();
        return;
    }
    manager->BeginUpdate();
    // The update block ends before the listeners are told, so they hear of the change after the
    // manager's lock is released. The guard does both even if a link throws.
    TFinallyScope done([&] {
        manager->EndUpdate();
        notify();
    });
    // Walks a copy, because a link's reaction may change FLinks and would upset iteration over the
    // original.
    for (TqxBarItemLink *link : std::vector<TqxBarItemLink *>(FLinks)) {
        link->VisibleChanged();
    }
}

void TqxBarItem::WidthChanged()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls(true, udWidth))) {
        control->RebuildParentToolbar();
    }
}

void TqxBarItem::UpdateControls()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls())) {
        IqxBarWindow *window = QueryBarWindow(control->BarControl());
        // The selected control of an active window is left out, so the one the user is working
        // with is not redrawn under them.
        if (control->IsSelected() && window != nullptr && window->IsActive()) {
            continue;
        }
        control->Repaint();
    }
}

void TqxBarItem::RebuildBarWindows(TqxBarControlKinds AKinds)
{
    std::vector<TCustomqxBarControl *> windows;
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls())) {
        TCustomqxBarControl *window = control->BarControl();
        IqxBarWindow *bar = QueryBarWindow(window);
        // The window's kind is used as a bit number: kind 2 passes only if AKinds contains the
        // value 4.
        if (bar == nullptr || (AKinds & (1u << bar->GetBarControlKind())) == 0) {
            continue;
        }
        if (control->IsSelected() && bar->IsActive()) {
            continue;
        }
        // Each window is listed once, so three links on the same bar lead to one rebuild, not
        // three.
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            windows.push_back(window);
        }
    }
    // A rebuild recreates the controls; walk the windows, checking that each still exists.
    for (TCustomqxBarControl *window : windows) {
        if (IqxBarWindow *bar = QueryBarWindow(window)) {
            bar->RepaintBar();
        }
    }
}

void TqxBarItem::RefreshControlRects()
{
    for (IqxBarItemControl *control : ItemControlsOf(LinkControls())) {
        // The rectangle is worked out anew before the repaint, which would otherwise draw with the
        // old bounds.
        control->Recalculate();
        control->Repaint();
    }
}

void TqxBarItem::GlyphBitmapChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    GlyphChanged();
}

void TqxBarItem::LargeGlyphBitmapChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    LargeGlyphChanged();
}
