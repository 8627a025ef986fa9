/*
 * Keeps the bars, items, groups, categories and popup menus of one windowed owner together, from
 * construction through loading to an ordered teardown, and finds the manager that belongs to a
 * component. Changes that touch many items run in an update block: a counter suspends the dock
 * sites at its start, and only the outermost end brings the bar windows up to date, guided by each
 * bar's changed mark. A second counter gathers designer modifications the same way. Category
 * visibility read during loading is parked in the category data and applied once Loaded has
 * resolved the links and put the stored layout in place.
 */
#include "ui/bars/model/bar_manager.h"

#include "platform/fw/classes.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_dock_site.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_manager_layout.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/manager_events.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

/// The owner a manager takes: the given one, or the main form for none. The checks run before
/// the component is made, so a refused manager never touches shared state.
TComponent *CheckedManagerOwner(TComponent *AOwner)
{
    TComponent *owner = AOwner != nullptr ? AOwner : AppForms().MainForm();
    // The cast of a null pointer gives null, so a missing main form ends in the same bad-owner
    // exception as an owner that is no windowed control.
    if (dynamic_cast<TWinControl *>(owner) == nullptr) {
        throw EqxException(GetLocalizedResString(&qxSBAR_BARMANAGERBADOWNER));
    }
    // One owner carries one manager. The lookup walks the global manager list, which
    // BeforeDestruction leaves as its first step, so an owner can take a new manager once the old
    // one has begun to go.
    if (FindManagerOfComponent(owner) != nullptr) {
        throw EqxException(GetLocalizedResString(&qxSBAR_BARMANAGERMORETHANONE));
    }
    return owner;
}

} // namespace

// Matches only the manager itself or its direct owner and does not climb any chain;
// FindManagerForComponent does the climbing and calls this at each step.
TqxBarManager *FindManagerOfComponent(TComponent *AComponent)
{
    if (AComponent == nullptr) {
        return nullptr;
    }
    if (auto *manager = dynamic_cast<TqxBarManager *>(AComponent)) {
        return manager;
    }
    TqxBarManagerList *list = BarManagerList();
    if (list == nullptr) {
        return nullptr;
    }
    for (Integer i = 0; i < list->Count(); ++i) {
        if (list->GetManager(i)->Owner() == AComponent) {
            return list->GetManager(i);
        }
    }
    return nullptr;
}

TWinControl *FindWindowedOwner(TComponent *AComponent)
{
    for (TComponent *c = AComponent; c != nullptr; c = c->Owner()) {
        if (auto *control = dynamic_cast<TWinControl *>(c)) {
            return control;
        }
    }
    return nullptr;
}

// Climbs two chains in turn: owners up to the first windowed control, then parents from there. For
// an edit on a panel on the form that owns the manager, the edit and the panel give nothing and
// the form gives the manager.
TqxBarManager *FindManagerForComponent(TComponent *AComponent)
{
    for (TWinControl *control = FindWindowedOwner(AComponent); control != nullptr;
         control = control->Parent()) {
        if (TqxBarManager *manager = FindManagerOfComponent(control)) {
            return manager;
        }
    }
    return nullptr;
}

TqxBarManager::TqxBarManager(TComponent *AOwner)
    : TComponent(CheckedManagerOwner(AOwner))
{
    if (TqxBarManagerList *list = BarManagerList()) {
        list->Add(this);
    }
    FLookAndFeel.reset(new TqcLookAndFeel(this));
    FLookAndFeel->OnLookAndFeelChanged
        = TqcLookAndFeelChangedEvent(this, &TqxBarManager::LookAndFeelChanged);
    FThemeChangedNotificator = std::make_unique<TqxThemeChangedNotificator>();
    FThemeChangedNotificator->OnThemeChanged = [this] { ThemeChanged(); };
    FStyle = bmsEnhanced;
    RecreateDefaultPainter();
    FItems.reset(new TqxBarComponentList);
    FGroups.reset(new TqxBarComponentList);
    FCategories.reset(new TqxBarManagerCategories(this));
    FBars.reset(new TqxBars(this));
    ConnectManagerBarEvents(this);
    FFont.reset(new TFont);
    FEditFont.reset(new TFont);
    FFont->OnChange = TNotifyEvent(this, &TqxBarManager::FontChanged);
    CalcMostRecentlyUsedUseCount();
    FImageOptions.reset(new TqxBarImageOptions(this));
    FImageOptions->ImagesChangeLink()->OnChange = TNotifyEvent(this, &TqxBarManager::ImagesChanged);
    FImageOptions->DisabledImagesChangeLink()->OnChange
        = TNotifyEvent(this, &TqxBarManager::ImagesChanged);
    FImageOptions->LargeImagesChangeLink()->OnChange
        = TNotifyEvent(this, &TqxBarManager::LargeImagesChanged);
    FImageOptions->DisabledLargeImagesChangeLink()->OnChange
        = TNotifyEvent(this, &TqxBarManager::LargeImagesChanged);
    FImageOptions->HotImagesChangeLink()->OnChange
        = TNotifyEvent(this, &TqxBarManager::HotImagesChanged);
    FImageOptions->OnChange = TNotifyEvent(this, &TqxBarManager::ImageOptionsChanged);
    FImageOptions->OnLargeIconsChanged = TNotifyEvent(this, &TqxBarManager::ImageOptionsChanged);
    FUseSystemFont = true;
    ApplySystemFont();
    CreateBrushesAndColors();
    // Until this is set DesignerModified returns at once, so nothing the setup above triggers can
    // mark the manager as modified.
    FConstructed = true;
    RegisterBarManager(this);
}

void TqxBarManager::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    if (TqxBarManagerList *list = BarManagerList()) {
        list->Remove(this);
    }
    UnregisterBarManager(this);
    FIsCustomizing = false;
    // The popup menus forget their manager; the bars and the items go with it.
    for (TqxBarComponent *menu : std::vector<TqxBarComponent *>(FPopupMenus)) {
        if (auto *popup = dynamic_cast<IqxBarPopupMenu *>(menu)) {
            popup->SetBarManager(nullptr);
        }
    }
    FPopupMenus.clear();
    FSelectedItemControl = nullptr;
    FBars->Clear();
    ClearInternalItems();
    // This loop and the next rely on each freed component leaving its list: Count is read anew
    // each round, and an entry that stayed would be freed a second time.
    while (FGroups->Count() > 0) {
        FGroups->GetItem(FGroups->Count() - 1)->Free();
    }
    while (FItems->Count() > 0) {
        FItems->GetItem(FItems->Count() - 1)->Free();
    }
    // Items it owns outside its list (those the designer makes for its own popups) go now too,
    // while it is still a manager they can ask, not later with its other owned components.
    for (Integer i = ComponentCount() - 1; i >= 0; --i) {
        // Freeing one item can take other components with it, so the index is checked against the
        // current count. If freeing index 4 of five also removes two others, two are left, indexes
        // 3 and 2 are skipped and the walk goes on at 1.
        if (i < ComponentCount()) {
            if (auto *item = dynamic_cast<TqxBarItem *>(Components(i))) {
                item->Free();
            }
        }
    }
}

TqxBarManager::~TqxBarManager()
{
    // The Customize dialog may have left the manager itself in the design selection.
    InvalidateObjectLinks(this);
    FreeObjectLink(FFocusedBeforeLink);
    DestroyBrushesAndColors();
    // The font and the look-and-feel objects outlive this body, as members are destroyed after it.
    // Without their handlers they cannot call back into a manager that is half gone.
    FFont->OnChange = nullptr;
    FLookAndFeel->OnLookAndFeelChanged = nullptr;
    FThemeChangedNotificator.reset();
}

void TqxBarManager::RememberFocusedWindow(TWinControl *AControl)
{
    if (IsFocusChangeLocked()) {
        return;
    }
    FreeObjectLink(FFocusedBeforeLink);
    // The plain pointer cannot tell whether its control still exists, so the link is kept beside
    // it and asked before the pointer is handed out.
    FFocusedBeforeLink = NewObjectLink(AControl);
    FFocusedBefore = AControl;
}

// Hands the remembered window out once: the link and the pointer are cleared, and a second call
// returns null. While focus changes are locked it returns null but forgets nothing, so a call
// after the lock still gets the window.
TWinControl *TqxBarManager::TakeRememberedFocusedWindow()
{
    if (IsFocusChangeLocked()) {
        return nullptr;
    }
    TWinControl *control = FFocusedBeforeLink != nullptr && FFocusedBeforeLink->Target != nullptr
                               ? FFocusedBefore
                               : nullptr;
    FreeObjectLink(FFocusedBeforeLink);
    FFocusedBeforeLink = nullptr;
    FFocusedBefore = nullptr;
    return control;
}

void TqxBarManager::SetName(const QString &NewName)
{
    const QString oldName = Name();
    TComponent::SetName(NewName);
    TComponent *owner = Owner();
    // A first naming stops here as well: its old name is empty, and every item name would count as
    // starting with it.
    if (!IsDesigning() || owner == nullptr || oldName.isEmpty() || oldName == Name()) {
        return;
    }
    // The designer names new items after the manager; they keep following it.
    std::vector<TqxBarItem *> items;
    for (Integer i = 0; i < owner->ComponentCount(); ++i) {
        auto *item = dynamic_cast<TqxBarItem *>(owner->Components(i));
        // The name must be longer than the prefix, so something is left to append. When
        // BarManager1 becomes Main, BarManager1Button2 becomes MainButton2, while an item named
        // exactly like the old manager is left alone.
        if (item != nullptr && item->Name().size() > oldName.size()
            && item->Name().startsWith(oldName, Qt::CaseInsensitive)) {
            items.push_back(item);
        }
    }
    for (TqxBarItem *item : items) {
        try {
            item->SetName(Name() + item->Name().mid(oldName.size()));
        } catch (const EComponentError &) {
            // A name another component holds already: this item keeps its own.
        }
    }
}

// Finishes loading in a fixed order: links find their items, items take their stored visibility,
// the layout is restored, categories apply their parked visibility, and the dock sites lay out
// last, when all of that is settled. Broken links are checked only in the designer, after the flag
// for this phase is down.
void TqxBarManager::Loaded()
{
    TComponent::Loaded();
    if (IsUpdateLocked()) {
        return;
    }
    FInLoaded = true;
    {
        // The scope clears the flag even when a step raises; left set, it would keep the manager
        // in its loading phase for good.
        TFinallyScope done([&] { FInLoaded = false; });
        for (Integer i = 0; i < GetItemCount(); ++i) {
            if (TqxBarItemLinks *links = GetItem(i)->GetItemLinks()) {
                links->ResolveLoadedItems();
            }
        }
        for (Integer i = 0; i < FBars->Count(); ++i) {
            FBars->Items(i)->ItemLinks()->ResolveLoadedItems();
        }
        if (IsDesigning()) {
            SortItemsByCategory();
        }
        {
            // The sites leave their rows alone until the stored layout is in place. The
            // designed layout is taken, and the user's read, before the categories hide
            // anything: a reset brings back the bars as designed.
            const TFlagScope applying(FApplyingLoadedLayout);
            for (Integer i = 0; i < GetItemCount(); ++i) {
                GetItem(i)->SetVisible(GetItem(i)->LoadedVisible());
            }
            LoadedLayout();
        }
        {
            TUpdateScope update(*this);
            for (Integer i = 0; i < FCategories->Count(); ++i) {
                TqxBarCategoryData *data = FCategories->GetCategoryData(i);
                if (data != nullptr && data->LoadedItemsVisibleAssigned) {
                    // SetCategoryItemsVisible parked this value during loading. The mark is
                    // dropped before the value is applied, so it takes effect once and a later
                    // pass does not repeat it.
                    data->LoadedItemsVisibleAssigned = false;
                    SetCategoryItemsVisible(i, data->LoadedItemsVisible);
                }
            }
        }
        for (IqxBarDockSite *site : std::vector<IqxBarDockSite *>(FDockControls.Sites)) {
            if (site == nullptr) {
                continue;
            }
            site->UpdateLayout();
        }
    }
    if (IsDesigning()) {
        CheckBrokenLinks();
    }
}

void TqxBarManager::SetRegistryPath(const QString &Value)
{
    FRegistryPath = NormalizeRegistryPath(Value);
}

void TqxBarManager::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // AddPopupMenu asked for this notice with FreeNotification. A menu freed before the manager is
    // dropped here, or the list would keep a dangling pointer that BeforeDestruction follows.
    if (Operation == opRemove) {
        auto it = std::find(FPopupMenus.begin(), FPopupMenus.end(), AComponent);
        if (it != FPopupMenus.end()) {
            FPopupMenus.erase(it);
        }
    }
}

// --- contents ---

TqxBarItem *TqxBarManager::GetItem(Integer Index) const
{
    if (Index < 0 || Index >= FItems->Count()) {
        return nullptr;
    }
    // The list is typed for plain bar components, so this unchecked cast holds only as long as
    // nothing but items is put into FItems.
    return static_cast<TqxBarItem *>(FItems->GetItem(Index));
}

TqxBarItem *TqxBarManager::FindItemByName(const QString &AName) const
{
    for (Integer i = 0; i < GetItemCount(); ++i) {
        if (GetItem(i)->Name().compare(AName, Qt::CaseInsensitive) == 0) {
            return GetItem(i);
        }
    }
    return nullptr;
}

// Compares names case-sensitively, unlike FindItemByName, and returns the first match in bar
// order.
TqxBar *TqxBarManager::GetBarByName(const QString &AName) const
{
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (FBars->Items(i)->Name() == AName) {
            return FBars->Items(i);
        }
    }
    return nullptr;
}

TqxBar *TqxBarManager::FindBarByCaption(const QString &ACaption) const
{
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (FBars->Items(i)->Caption() == ACaption) {
            return FBars->Items(i);
        }
    }
    return nullptr;
}

// Reports bars, then items, then groups; SetChildOrder computes its offsets from this same
// sequence, so the two must change together. Components owned by something other than ARoot are
// left out, and so are items with a negative category.
void TqxBarManager::GetChildren(const std::function<void(TComponent *)> &AProc,
                                TComponent *ARoot) const
{
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (FBars->Items(i)->Owner() == ARoot) {
            AProc(FBars->Items(i));
        }
    }
    for (Integer i = 0; i < GetItemCount(); ++i) {
        TqxBarItem *item = GetItem(i);
        if (item->Owner() == ARoot && item->Category() >= 0) {
            AProc(item);
        }
    }
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        if (FGroups->GetItem(i)->Owner() == ARoot) {
            AProc(FGroups->GetItem(i));
        }
    }
}

void TqxBarManager::SetChildOrder(TComponent *AChild, Integer AOrder)
{
    if (auto *item = dynamic_cast<TqxBarItem *>(AChild)) {
        // AOrder counts through bars, items and groups in one run. With 3 bars and 10 items, order
        // 5 moves an item to index 2, and order 13 moves a group to index 0. An item order outside
        // the item range is ignored, and bars are not reordered here.
        const Integer index = AOrder - FBars->Count();
        if (index >= 0 && index < GetItemCount()) {
            item->SetIndexInManager(index);
        }
    } else if (auto *group = dynamic_cast<TqxBarGroup *>(AChild)) {
        group->SetIndex(AOrder - FBars->Count() - GetItemCount());
    }
}

TqxBar *TqxBarManager::GetMainMenuBar() const
{
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (FBars->Items(i)->IsMainMenu()) {
            return FBars->Items(i);
        }
    }
    return nullptr;
}

TCustomqxBarControl *TqxBarManager::GetMainMenuControl() const
{
    TqxBar *bar = GetMainMenuBar();
    return bar != nullptr ? bar->Window() : nullptr;
}

void TqxBarManager::MoveItem(Integer AFrom, Integer ATo)
{
    FItems->Move(AFrom, ATo);
    DesignerModified();
}

void TqxBarManager::ForEachItem(const std::function<void(TqxBarItem *)> &Proc)
{
    // The image change handlers come through here and may fire while the form loads or the manager
    // goes away, when the items are not complete; the call is then dropped.
    if (IsLoading() || IsDestroying()) {
        return;
    }
    TUpdateScope update(*this);
    for (Integer i = 0; i < GetItemCount(); ++i) {
        Proc(GetItem(i));
    }
}

Integer TqxBarManager::GetItemsOfCategory(Integer Index, std::vector<TqxBarItem *> &List) const
{
    List.clear();
    if (FCategories->IsValidIndex(Index)) {
        for (Integer i = 0; i < GetItemCount(); ++i) {
            if (GetItem(i)->Category() == Index) {
                List.push_back(GetItem(i));
            }
        }
    }
    return Integer(List.size());
}

Integer TqxBarManager::GetVisibleItemsOfCategory(Integer Index,
                                                 std::vector<TqxBarItem *> &List) const
{
    GetItemsOfCategory(Index, List);
    if (!IsDesigning()) {
        // A hosted control lives in one place on the form: the user cannot place another copy.
        std::erase_if(List, [](TqxBarItem *item) {
            return !item->IsActuallyVisible() || item->HostsControl();
        });
    }
    return Integer(List.size());
}

QString TqxBarManager::MakeUniqueItemName(TqxBarItem *AItem) const
{
    return MakeUniqueItemName(AItem->ClassType());
}

QString TqxBarManager::MakeUniqueItemName(TClass AItemClass) const
{
    // Drops the first letter of the class name, so for TqxBarItem the search starts at qxBarItem1
    // and takes qxBarItem2 if the first is in use. A name counts as used when an item of this
    // manager has it in any letter case.
    const QString base = AItemClass->ClassName().mid(1);
    for (Integer n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (FindItemByName(name) == nullptr) {
            return name;
        }
    }
}

QString TqxBarManager::MakeUniqueBarCaption(const QString &APrefix) const
{
    for (Integer n = 1;; ++n) {
        const QString caption = APrefix + QString::number(n);
        if (FindBarByCaption(caption) == nullptr) {
            return caption;
        }
    }
}

void TqxBarManager::AddPopupMenu(TqxBarComponent *AMenu)
{
    if (std::find(FPopupMenus.begin(), FPopupMenus.end(), AMenu) == FPopupMenus.end()) {
        FPopupMenus.push_back(AMenu);
        // Asks the menu to report its destruction, which Notification answers by removing the
        // entry. The check above keeps a menu from being listed twice, since removal erases a
        // single entry.
        AMenu->FreeNotification(this);
    }
}

void TqxBarManager::RemovePopupMenu(TqxBarComponent *AMenu)
{
    auto it = std::find(FPopupMenus.begin(), FPopupMenus.end(), AMenu);
    if (it != FPopupMenus.end()) {
        FPopupMenus.erase(it);
    }
}

IqxBarPopupMenu *TqxBarManager::PopupMenu(Integer Index) const
{
    // An index out of range raises from at(), and so does a negative one, which turns into a huge
    // unsigned value. A listed component that does not implement the popup interface gives null.
    return dynamic_cast<IqxBarPopupMenu *>(FPopupMenus.at(size_t(Index)));
}

// --- categories ---

TqxBarItemVisible TqxBarManager::GetCategoryItemsVisible(Integer Index) const
{
    if (!FCategories->IsValidIndex(Index)) {
        return ivNever;
    }
    TqxBarCategoryData *data = FCategories->GetCategoryData(Index);
    // A category may have no data yet, which stands for the defaults: items shown and the category
    // itself visible. Writers therefore go through NeedCategoryData, while readers must allow for
    // null.
    return data != nullptr ? data->ItemsVisible : ivAlways;
}

bool TqxBarManager::GetCategoryVisible(Integer Index) const
{
    if (!FCategories->IsValidIndex(Index)) {
        return false;
    }
    TqxBarCategoryData *data = FCategories->GetCategoryData(Index);
    return data == nullptr || data->Visible;
}

void TqxBarManager::SetCategoryVisible(Integer Index, bool Value)
{
    if (FCategories->IsValidIndex(Index) && GetCategoryVisible(Index) != Value) {
        FCategories->NeedCategoryData(Index)->Visible = Value;
        DesignerModified();
    }
}

Integer TqxBarManager::VisibleCategoryToIndex(Integer N) const
{
    if (IsDesigning()) {
        return N;
    }
    // Counts only visible categories, since the second test runs only when the first holds. With
    // categories shown, hidden, shown, N = 1 gives index 2 and N = 2 gives -1. In the designer
    // hidden ones count too, so N is already the index and is returned unchecked.
    Integer seen = -1;
    for (Integer i = 0; i < FCategories->Count(); ++i) {
        if (GetCategoryVisible(i) && ++seen == N) {
            return i;
        }
    }
    return -1;
}

// Changes the visibility of a category's items as one step. During loading the value is only
// parked for Loaded, and in the designer it is stored without touching the items. Otherwise the
// items are switched inside an update block, and bars that become empty or filled by it are hidden
// or shown if the manager does so automatically.
void TqxBarManager::SetCategoryItemsVisible(Integer Index, TqxBarItemVisible Value)
{
    if (!FCategories->IsValidIndex(Index)) {
        return;
    }
    // Read before the new value is stored, because the loop below needs it to tell which items
    // still follow the category.
    const TqxBarItemVisible old = GetCategoryItemsVisible(Index);
    TqxBarCategoryData *data = FCategories->NeedCategoryData(Index);
    if (IsLoading()) {
        data->LoadedItemsVisible = Value;
        data->LoadedItemsVisibleAssigned = true;
        return;
    }
    data->ItemsVisible = Value;
    if (!IsDesigning()) {
        // Remembers which bars had nothing usable beforehand, so that only bars emptied by this
        // very change are hidden.
        std::vector<TqxBar *> emptyBefore;
        if (FAutoHideEmptyBars) {
            for (Integer i = 0; i < FBars->Count(); ++i) {
                if (FBars->Items(i)->ItemLinks()->GetUsableCount() == 0) {
                    emptyBefore.push_back(FBars->Items(i));
                }
            }
        }
        // The bookkeeping runs also when an item's handler raises.
        const auto finish = [&]() {
            if (FAutoHideEmptyBars) {
                for (Integer i = 0; i < FBars->Count(); ++i) {
                    TqxBar *bar = FBars->Items(i);
                    const bool wasEmpty = std::find(emptyBefore.begin(), emptyBefore.end(), bar)
                                          != emptyBefore.end();
                    const bool isEmpty = bar->ItemLinks()->GetUsableCount() == 0;
                    // A bar whose two usable links both belong to the category drops from 2 to 0,
                    // is hidden and gets the mark. Showing the category again brings back only
                    // marked bars, so one hidden for another reason stays hidden.
                    if (Value == ivNever && isEmpty && !wasEmpty) {
                        bar->SetVisible(false);
                        bar->HiddenAsEmpty = true;
                    } else if (Value == ivAlways && !isEmpty && bar->HiddenAsEmpty) {
                        bar->SetVisible(true);
                        bar->HiddenAsEmpty = false;
                    }
                }
            }
            EndUpdate(true);
        };
        BeginUpdate();
        // Set up right after BeginUpdate, so the matching EndUpdate in finish runs on every way
        // out. Without it, a raising handler would leave the manager locked.
        TFinallyScope done([&] { finish(); });
        std::vector<TqxBarItem *> items;
        GetItemsOfCategory(Index, items);
        // Items are shown in the opposite order to hiding: the one hidden first comes back last.
        if (Value == ivAlways) {
            std::reverse(items.begin(), items.end());
        }
        for (TqxBarItem *item : items) {
            // An item whose visibility differs from the category's old value was set on its own
            // and keeps its value in this change.
            if (item->Visible() == old) {
                item->SetVisible(Value);
            }
        }
    }
    if (Value != old) {
        DesignerModified();
    }
}

// --- update blocks ---

void TqxBarManager::LockUpdate(bool ARedraw)
{
    if (++FLockUpdate == 1) {
        UpdateBars(false, ARedraw, false, false);
    }
}

void TqxBarManager::UnlockUpdate(bool ARedraw)
{
    // The first test ignores an unlock without a lock, so the counter cannot go below zero. During
    // destruction the counter still falls, but the bar windows are left alone.
    if (FLockUpdate > 0 && --FLockUpdate == 0 && !IsDestroying()) {
        UpdateBars(true, ARedraw, false, false);
    }
}

// Ends a block like UnlockUpdate but also refreshes the bar windows. AFull decides whether docked
// bars that changed inside the block get new item controls or only a new layout.
void TqxBarManager::UnlockUpdateEx(bool AFull, bool ARedraw)
{
    if (FLockUpdate > 0 && --FLockUpdate == 0 && !IsDestroying()) {
        UpdateBars(true, ARedraw, true, AFull);
    }
}

// Serves both ends of an update block. The refresh at the end goes in stages: the changed menu,
// new controls for bars that need them, their layout, the dock sites, and finally the frame and
// layout of the other bars.
void TqxBarManager::UpdateBars(bool AUnlocking, bool ARedraw, bool ARefresh, bool AFull)
{
    const std::vector<IqxBarDockSite *> docks(FDockControls.Sites);
    if (ARedraw) {
        // The dock sites stop drawing for the block and draw again after it.
        for (IqxBarDockSite *dock : docks) {
            if (dock == nullptr) {
                continue;
            }
            dock->SetDrawingSuspended(!AUnlocking);
        }
    }
    if (AUnlocking && ARefresh) {
        ++FBarsRefreshCount;
        // An open menu that changed meanwhile is built anew (it forgets itself when freed).
        if (TCustomqxBarControl *menu = FChangedSubMenu) {
            // Cleared before the update, so a menu noted as changed while it runs is not wiped out
            // afterwards.
            FChangedSubMenu = nullptr;
            if (IqxBarWindow *window = QueryBarWindow(menu)) {
                window->UpdateBar(true);
            }
        }
        // A floating toolbar is laid out on its own, so it is always built anew; a docked one
        // only when it changed inside a full block.
        const auto needsFull = [&](TqxBar *ABar) {
            return ABar->GetDockingStyle() == dsNone || (AFull && ABar->ChangedMark);
        };
        // Controls are recreated for all these bars before any of them is laid out in the next
        // loop, so no layout runs while another rebuilt bar still has its old controls.
        for (Integer i = 0; i < FBars->Count(); ++i) {
            TqxBar *bar = FBars->Items(i);
            if (IqxBarWindow *window = GetBarWindow(bar); window != nullptr && needsFull(bar)) {
                window->RecreateItemControls();
            }
        }
        for (Integer i = 0; i < FBars->Count(); ++i) {
            TqxBar *bar = FBars->Items(i);
            if (IqxBarWindow *window = GetBarWindow(bar); window != nullptr && needsFull(bar)) {
                window->UpdateBar(false);
            }
        }
        for (IqxBarDockSite *dock : docks) {
            if (dock == nullptr) {
                continue;
            }
            dock->FinishBarsUpdate();
        }
        for (Integer i = 0; i < FBars->Count(); ++i) {
            TqxBar *bar = FBars->Items(i);
            if (IqxBarWindow *window = GetBarWindow(bar); window != nullptr && !needsFull(bar)) {
                window->UpdateNonClientFrame();
                window->UpdateBar(false);
            }
        }
    }
    // Runs at the start of a block too, so the marks read at its end tell only of changes made
    // inside it. It must stay after the refresh, since needsFull reads the marks in every pass.
    for (Integer i = 0; i < FBars->Count(); ++i) {
        FBars->Items(i)->ChangedMark = false;
    }
}

void TqxBarManager::RefreshBars()
{
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (IqxBarWindow *window = GetBarWindow(FBars->Items(i))) {
            window->RepaintBar();
        }
    }
}

// --- designer ---

void TqxBarManager::DesignerModified()
{
    if (!FConstructed || IsLoadingOrInLoaded() || IsDestroying()) {
        return;
    }
    if (FDesignerLock > 0) {
        // Changes inside a designer lock only leave this note, however many there are;
        // LockDesignerModified turns them into one modification at the end.
        FDesignerNotificationPending = true;
        return;
    }
    FModified = true;
}

// Locks nest, and the outermost one starts with no pending change. The last unlock reports once if
// asked to; with ANotifyAtEnd false the changes made meanwhile are not reported. The counter is
// zero by then, so the call to DesignerModified is not held back again.
void TqxBarManager::LockDesignerModified(bool ALock, bool ANotifyAtEnd)
{
    if (ALock) {
        if (FDesignerLock++ == 0) {
            FDesignerNotificationPending = false;
        }
        return;
    }
    if (FDesignerLock > 0 && --FDesignerLock == 0 && ANotifyAtEnd && FDesignerNotificationPending) {
        FDesignerNotificationPending = false;
        DesignerModified();
    }
}

// --- images ---

void TqxBarManager::ImagesChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    ForEachItem([](TqxBarItem *item) {
        if (item->ImageIndex() >= 0) {
            item->GlyphChanged();
        }
    });
}

void TqxBarManager::LargeImagesChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    ForEachItem([](TqxBarItem *item) {
        // In the base class this holds for a small or a large index, so an item with only a small
        // image is told about the large lists as well.
        if (item->HasImageIndex()) {
            item->LargeGlyphChanged();
        }
    });
}

void TqxBarManager::HotImagesChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    ForEachItem([](TqxBarItem *item) {
        // The base item answers false, so only item classes that override the test are notified.
        if (item->HasHotImageIndex()) {
            item->HotGlyphChanged();
        }
    });
}

// Handles both the general option change and the switch to large icons. The bars are only
// repainted here, and those without a window are passed over.
void TqxBarManager::ImageOptionsChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    FImageOptions->UpdateGlyphSize();
    DesignerModified();
    BarCustomizing()->RefreshCustomizationFormOptions();
    RefreshBars();
}

// --- clicks and link events ---

void TqxBarManager::DoClickItem(TqxBarItem *AItem)
{
    if (OnClickItem.Assigned()) {
        OnClickItem(this, AItem);
    }
}

// Reported during loading too, as is a deletion; only the change event is held back then.
void TqxBarManager::DoItemLinkAdd(TqxBarItemLink *ALink)
{
    if (OnItemLinkAdd.Assigned()) {
        OnItemLinkAdd(this, ALink);
    }
}

void TqxBarManager::DoItemLinkChange(TqxBarItemLink *ALink)
{
    // The links the form's data builds are no changes the program hears of.
    if (!IsLoading() && OnItemLinkChange.Assigned()) {
        OnItemLinkChange(this, ALink);
    }
}

void TqxBarManager::DoItemLinkDelete(TqxBarItemLink *ALink)
{
    if (OnItemLinkDelete.Assigned()) {
        OnItemLinkDelete(this, ALink);
    }
}
