/*
 * Supplies the entries that add new items to a bar while it is customized, and the per-window
 * rules on which editors and customization actions apply. An editor puts an entry into a set of
 * links; a click on it resolves the entry's caption to an item class, has the design controller
 * create the linked item and then selects the new link. Helpers are looked up by window class,
 * with a plain default when no registered class fits. Both kinds sit in process-wide registries,
 * which one function fills with the built-in set and another empties.
 */
#include "ui/bars/design/link_editors.h"

#include "ui/bars/base/bar_strings.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/lists_and_registries.h"
#include "ui/common/core/object_links.h"

namespace {

// The registries hold bare pointers and nothing here deletes them, so a registered object has to
// outlive its registration. The built-in ones are function statics for that reason.
std::vector<const TqxBarControlEditor *> GEditors;
std::vector<std::pair<TClass, const TCustomqxBarControlDesignHelper *>> GHelpers;

constexpr TqxBarCustomizationActions Bits(std::initializer_list<Integer> AActions)
{
    TqxBarCustomizationActions bits = 0;
    for (Integer action : AActions) {
        // Each action sets its own bit, so the order of the list doesn't matter and a repeated
        // action changes nothing.
        bits |= CustomizationActionBit(action);
    }
    return bits;
}

/// A new item may be added while the links' manager is not being loaded or torn down.
bool ManagerTakesNewItems(TqxBarManager *AManager)
{
    return AManager != nullptr && !AManager->IsLoading() && !AManager->IsDestroying();
}

} // namespace

// --- editors ---

TClass TqxBarControlEditor::GetNewItemClass(const QString &AEntryCaption) const
{
    Q_UNUSED(AEntryCaption)
    return nullptr;
}

TClass TqxBarControlEditor::GetEntryClass() const
{
    return TqxBarButton::StaticClass();
}

void TqxBarControlEditor::InitEntry(TqxBarItemLink *AEntryLink) const
{
    TqxBarItem *entry = AEntryLink->Item();
    // The handler captures this editor, so the editor must live as long as the entry can be
    // clicked. It also fills in the empty handler the button was created with.
    entry->OnClick = TNotifyEvent([this](TObject *Sender) { ItemClick(Sender); });
    entry->SetEnabled(ManagerTakesNewItems(BarDesignController()->GetCustomizingManager()));
}

void TqxBarControlEditor::ItemCreated(TqxBarItemLink *ALink, const QString &AEntryCaption) const
{
    Q_UNUSED(ALink)
    Q_UNUSED(AEntryCaption)
}

// GetEntryClass and InitEntry work as a pair: the link made from the first is handed straight to
// the second, so an override of one must suit the other.
void TqxBarControlEditor::AddEntries(TqxBarItemLinks *ALinks) const
{
    TqxBarItemLink *link = BarDesignController()->AddInternalButton(
        ALinks, GetEntryClass(), GetCaption(), TNotifyEvent(), nullptr, false);
    InitEntry(link);
}

void TqxBarControlEditor::ItemClick(TObject *Sender) const
{
    auto *entry = dynamic_cast<TqxBarItem *>(Sender);
    TqxBarDesignController *controller = BarDesignController();
    if (entry == nullptr || controller == nullptr) {
        return;
    }
    const QString caption = entry->Caption();
    TClass itemClass = GetNewItemClass(caption);
    // The base editor names no class, so a click on its entry ends here and creates nothing.
    if (itemClass == nullptr) {
        return;
    }
    TqxBarItemLink *link = controller->CreateLinkedItem(itemClass);
    if (link == nullptr) {
        return;
    }
    // ItemCreated is an overridable hook that may end up destroying the new link, so the link is
    // watched across the call and selected only if it still exists.
    TqcObjectLinkScope alive(link);
    ItemCreated(link, caption);
    if (alive.Alive()) {
        controller->SelectNewLink(link);
    }
}

TqxAddItemEditor::TqxAddItemEditor(TClass AItemClass, const TqxResourceString *ACaption)
    : FItemClass(AItemClass)
    , FCaption(ACaption)
{}

TClass TqxAddItemEditor::GetNewItemClass(const QString &AEntryCaption) const
{
    Q_UNUSED(AEntryCaption)
    return FItemClass;
}

QString TqxAddItemEditor::GetCaption() const
{
    return GetLocalizedResString(FCaption);
}

TClass TqxItemsEditorEx::GetNewItemClass(const QString &AEntryCaption) const
{
    TqxBarItemList *classes = BarItemList();
    for (Integer i = 0; classes != nullptr && i < classes->GetVisibleItemCount(); ++i) {
        TClass itemClass = classes->GetVisibleItemClass(i);
        // The caption is the lookup key: InitEntry captions each button with its class name, so
        // changing the caption there without changing this comparison would leave the click with
        // no class to create.
        if (itemClass->ClassName() == AEntryCaption) {
            return itemClass;
        }
    }
    return nullptr;
}

QString TqxItemsEditorEx::GetCaption() const
{
    return GetLocalizedResString(&qxSBAR_CP_ADDQXITEM);
}

TClass TqxItemsEditorEx::GetEntryClass() const
{
    return TqxBarCustomizingSubItem::StaticClass();
}

void TqxItemsEditorEx::InitEntry(TqxBarItemLink *AEntryLink) const
{
    // The cast is unchecked and relies on GetEntryClass above giving a class derived from
    // TqxBarSubItem.
    auto *subItem = static_cast<TqxBarSubItem *>(AEntryLink->Item());
    const bool enabled = ManagerTakesNewItems(BarDesignController()->GetCustomizingManager());
    subItem->SetEnabled(enabled);
    TqxBarItemList *classes = BarItemList();
    // When new items can't be added, the submenu stays disabled and its list of classes isn't
    // built at all.
    if (!enabled || classes == nullptr) {
        return;
    }
    TqxBarItemLinks *links = subItem->ItemLinks();
    // The update bracket spans the whole loop, and nothing between the two calls returns early, so
    // they stay balanced.
    links->BeginUpdate();
    for (Integer i = 0; i < classes->GetVisibleItemCount(); ++i) {
        TqxBarItemLink *link = BarDesignController()->AddInternalButton(
            links,
            TqxBarButton::StaticClass(),
            classes->GetVisibleItemClass(i)->ClassName(),
            TNotifyEvent([this](TObject *Sender) { ItemClick(Sender); }),
            nullptr,
            false);
        Q_UNUSED(link)
    }
    links->EndUpdate();
}

// --- design helpers ---

TqxBarCustomizationActions
TCustomqxBarControlDesignHelper::FilterActions(TqxBarCustomizationActions AActions) const
{
    // Clears the excluded bits and keeps the rest: with actions 0111 and exclusions 0010 the
    // result is 0101. Bits the caller didn't pass are never added.
    return AActions & ~GetExcludedActions();
}

void TCustomqxBarControlDesignHelper::ListEditors(
    std::vector<const TqxBarControlEditor *> &AList) const
{
    AList.insert(AList.end(), GEditors.begin(), GEditors.end());
}

TqxBarCustomizationActions TCustomqxBarControlDesignHelper::GetExcludedActions() const
{
    return Bits(
        {caPaintStyle, caPosition, caViewLevels, caButtonGroup, caDistributed, caMostRecentlyUsed});
}

TqxBarCustomizationActions TqxBarControlDesignHelper::GetExcludedActions() const
{
    // Unlike the base helper, this one leaves caPaintStyle available.
    return Bits({caPosition, caViewLevels, caButtonGroup, caDistributed, caMostRecentlyUsed});
}

void TqxBarSubMenuControlDesignHelper::ListEditors(
    std::vector<const TqxBarControlEditor *> &AList) const
{
    // The separator editor isn't in the registry; it is appended here, after the registered
    // editors, so only windows served by this helper or one that reuses its list offer it.
    static const TqxAddItemEditor separator(TqxBarSeparator::StaticClass(),
                                            &qxSBAR_CP_ADDSEPARATOR);
    TCustomqxBarControlDesignHelper::ListEditors(AList);
    AList.push_back(&separator);
}

TqxBarCustomizationActions TqxBarSubMenuControlDesignHelper::GetExcludedActions() const
{
    // caMostRecentlyUsed is missing from this list on purpose of the mask: it stays available for
    // menus, while caPaintStyle is excluded again.
    return Bits({caPaintStyle, caPosition, caViewLevels, caButtonGroup, caDistributed});
}

// --- registries ---

void RegisterBarControlEditor(const TqxBarControlEditor *AEditor)
{
    GEditors.push_back(AEditor);
}

const std::vector<const TqxBarControlEditor *> &RegisteredBarControlEditors()
{
    return GEditors;
}

void RegisterBarControlDesignHelper(TClass AWindowClass,
                                    const TCustomqxBarControlDesignHelper *AHelper)
{
    GHelpers.emplace_back(AWindowClass, AHelper);
}

void UnregisterBarControlDesignHelper(TClass AWindowClass,
                                      const TCustomqxBarControlDesignHelper *AHelper)
{
    // Both the class and the helper must match, so another helper registered for the same class
    // stays.
    std::erase(GHelpers, std::pair{AWindowClass, AHelper});
}

const TCustomqxBarControlDesignHelper *FindBarControlDesignHelper(TClass AWindowClass)
{
    static const TCustomqxBarControlDesignHelper base;
    // The nearest registered ancestor wins over a farther one.
    const TCustomqxBarControlDesignHelper *found = &base;
    TClass foundClass = nullptr;
    for (const auto &[windowClass, helper] : GHelpers) {
        // With helpers for A and for B derived from A, a window class derived from B gets B's
        // helper in either registration order: B replaces A, but A can't replace B. A null or
        // unmatched class gets the default, so the result is never null.
        if (AWindowClass != nullptr && AWindowClass->InheritsFrom(windowClass)
            && (foundClass == nullptr || windowClass->InheritsFrom(foundClass))) {
            found = helper;
            foundClass = windowClass;
        }
    }
    return found;
}

void RegisterBarDesignEditorsAndHelpers()
{
    static const TqxAddItemEditor subItem(TqxBarSubItem::StaticClass(), &qxSBAR_CP_ADDSUBITEM);
    static const TqxAddItemEditor button(TqxBarButton::StaticClass(), &qxSBAR_CP_ADDBUTTON);
    static const TqxAddItemEditor largeButton(TqxBarLargeButton::StaticClass(),
                                              &qxSBAR_CP_ADDLARGEBUTTON);
    static const TqxItemsEditorEx items;
    static const TqxBarControlDesignHelper toolbarHelper;
    static const TqxBarSubMenuControlDesignHelper menuHelper;
    static const TqxBarApplicationMenuControlDesignHelper appMenuHelper;
    // A repeated call stops here while any editor is registered, which keeps the entries from
    // doubling. After the registries are emptied, a new call registers the same static objects
    // again.
    if (!GEditors.empty()) {
        return;
    }
    for (const TqxBarControlEditor *editor : std::initializer_list<const TqxBarControlEditor *>{
             &subItem, &button, &largeButton, &items}) {
        RegisterBarControlEditor(editor);
    }
    RegisterBarControlDesignHelper(TqxBarControl::StaticClass(), &toolbarHelper);
    RegisterBarControlDesignHelper(TqxBarSubMenuControl::StaticClass(), &menuHelper);
    RegisterBarControlDesignHelper(TqxBarApplicationMenuControl::StaticClass(), &appMenuHelper);
}

void UnregisterBarDesignEditorsAndHelpers()
{
    // Only the pointers go, including those registered from elsewhere; the editors and helpers
    // themselves are left alone.
    GEditors.clear();
    GHelpers.clear();
}
