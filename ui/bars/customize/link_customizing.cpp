/*
 * Builds the popup that customizes one bar link and carries out its entries. Fill asks Actions for
 * a bit mask, taken from the link's item, narrowed by the design selection and filtered by the
 * window's helper, and adds entries whose Tag packs an action and an index. EntryClick unpacks
 * that Tag, changes FLink first and then has ApplyToSelection pass the change on; typed captions
 * come in through CaptionChange. The methods share FLink, which turns null once a delete entry
 * goes ahead, and later calls then do nothing.
 */
#include "ui/bars/customize/link_customizing.h"

#include "platform/fw/actions/shortcuts.h"
#include "platform/win/message_box_flags.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/link_editors.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

// Kinds other than toolbar and submenu look up the helper of a null class, the same lookup the
// window constructor makes when it gets no window. The result is used without a null check, so the
// lookup has to return a helper in each of these cases.
const TCustomqxBarControlDesignHelper *HelperOfKind(TqxBarControlKind AKind)
{
    switch (AKind) {
    case bckToolbar:
        return FindBarControlDesignHelper(TqxBarControl::StaticClass());
    case bckSubMenu:
        return FindBarControlDesignHelper(TqxBarSubMenuControl::StaticClass());
    default:
        return FindBarControlDesignHelper(nullptr);
    }
}

/// The actions a selected object allows.
TqxBarCustomizationActions AllowedActionsOf(TObject *AObject)
{
    // An object that is not a selectable item allows nothing. Actions intersects the masks, so one
    // such object in the selection leaves the popup without action entries.
    IqxBarSelectableItem *selectable = QuerySelectableItem(AObject);
    return selectable != nullptr ? selectable->GetAllowedActions() : 0;
}

} // namespace

TqxBarCustomizationActions GetExcludedCustomizationActions(TqxBarControlKind AKind)
{
    return HelperOfKind(AKind)->GetExcludedActions();
}

TqxLinkCustomizingPopup::TqxLinkCustomizingPopup(TqxBarItemLink *ALink, TqxBarControlKind AKind)
    : FLink(ALink)
    , FHelper(HelperOfKind(AKind))
{}

TqxLinkCustomizingPopup::TqxLinkCustomizingPopup(TqxBarItemLink *ALink,
                                                 TCustomqxBarControl *AWindow)
    : FLink(ALink)
    , FHelper(FindBarControlDesignHelper(AWindow != nullptr ? AWindow->ClassType() : nullptr))
{}

// Without a link or a manager this is false, and the popup behaves as at run time: the selection
// does not narrow the actions and a typed caption stays on the link.
bool TqxLinkCustomizingPopup::Designing() const
{
    TqxBarManager *manager = FLink != nullptr ? FLink->GetBarManager() : nullptr;
    return manager != nullptr && manager->IsDesigning();
}

TqxLinkCustomizingPopup::~TqxLinkCustomizingPopup()
{
    // AddEntry records each entry here, those inside submenus included. The button entries call
    // back into this object, so it must live as long as the popup can still send clicks.
    for (TqxBarItem *entry : FEntries) {
        entry->Free();
    }
}

TqxBarCustomizationActions TqxLinkCustomizingPopup::Actions() const
{
    TqxBarItem *item = FLink != nullptr ? FLink->Item() : nullptr;
    if (item == nullptr) {
        return 0;
    }
    // The masks are intersected: if the item allows reset, delete and caption, but a second
    // selected object allows reset and caption, delete is dropped. The helper's filter comes last
    // and applies at run time too.
    TqxBarCustomizationActions actions = item->GetAllowedActions();
    if (Designing()) {
        // What every selected object allows.
        for (TObject *object : Selection()) {
            actions &= AllowedActionsOf(object);
        }
    }
    return FHelper->FilterActions(actions);
}

// An empty result can mean no controller, no link or nothing selected, so callers loop over it
// without checks of their own.
std::vector<TObject *> TqxLinkCustomizingPopup::Selection() const
{
    TqxBarDesignController *controller = BarDesignController();
    if (controller == nullptr || FLink == nullptr) {
        return {};
    }
    return controller->GetSelection(FLink->GetBarManager());
}

void TqxLinkCustomizingPopup::ApplyToSelection(Integer AAction)
{
    if (FLink == nullptr || !Designing()) {
        return;
    }
    // Each selected object copies the setting from the link the popup is open for.
    TqcObjectLinkScope source(FLink);
    // Changing one object may free the link the others copy from, so the scope is asked before
    // each step and the loop ends when the link is gone. Only the action is passed, not a value:
    // FLink must already hold the new setting when this method is called.
    for (TObject *object : Selection()) {
        if (!source.Alive()) {
            return;
        }
        if (IqxBarSelectableItem *selectable = QuerySelectableItem(object)) {
            selectable->ApplyCustomizationAction(AAction);
        }
    }
}

template<class T>
T *TqxLinkCustomizingPopup::AddEntry(TqxBarItemLinks *ALinks,
                                     const QString &ACaption,
                                     Integer AAction,
                                     Integer AIndex,
                                     bool ABeginGroup)
{
    // FLink is read unchecked here; Fill has turned away a null link before any entry is made.
    TqxBarManager *manager = FLink->GetBarManager();
    T *entry = new T(manager != nullptr ? manager->Owner() : nullptr);
    // Internal: the popup's entries are not the program's commands.
    if (TqxBarManager *own = entry->GetBarManager()) {
        own->ItemList()->Remove(entry);
    }
    FEntries.push_back(entry);
    entry->SetCaption(ACaption);
    // The index must fit in 16 bits, because EntryIndex masks with 0xFFFF and a larger one would
    // spill into the action. Index 7 of the view levels, for example, is stored as caViewLevels in
    // the high word and 7 in the low word.
    entry->SetTag((LongInt(AAction) << 16) | AIndex);
    // Entries of a button type answer through EntryClick. Other types get no handler here, which
    // is why Fill connects OnChange of the caption edit itself.
    if constexpr (std::is_base_of_v<TqxBarButton, T>) {
        entry->OnClick = TNotifyEvent(this, &TqxLinkCustomizingPopup::EntryClick);
    }
    ALinks->AddItem(entry)->SetBeginGroup(ABeginGroup);
    return entry;
}

void TqxLinkCustomizingPopup::Fill(TqxBarItemLinks *APopupLinks)
{
    if (APopupLinks == nullptr || FLink == nullptr) {
        return;
    }
    const TqxBarCustomizationActions actions = Actions();
    auto has
        = [actions](Integer AAction) { return (actions & CustomizationActionBit(AAction)) != 0; };
    const bool designing = Designing();
    // No path leaves the method between this call and EndUpdate. A return added in between would
    // leave the links in their updating state.
    APopupLinks->BeginUpdate();
    if (designing && BarDesignController() != nullptr
        && BarDesignController()->IsSingleSelection()) {
        // Design mode: the editors that add an item next to the link come first.
        std::vector<const TqxBarControlEditor *> editors;
        // These entries are added by the editors and not through AddEntry, so they carry no action
        // Tag from here and are not in FEntries for the destructor to free.
        FHelper->ListEditors(editors);
        for (const TqxBarControlEditor *editor : editors) {
            editor->AddEntries(APopupLinks);
        }
    }
    if (has(caReset)) {
        AddEntry<TqxBarButton>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_RESET), caReset, 0, true);
    }
    if (has(caDelete)) {
        auto *entry = AddEntry<TqxBarButton>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_DELETE), caDelete, 0, true);
        // EntryClick deletes through the design controller, so without one the entry is shown but
        // disabled.
        entry->SetEnabled(BarDesignController() != nullptr
                          && BarDesignController()->CanDeleteCurrentSelection());
        entry->SetShortCut(TextToShortCut(QStringLiteral("Del")));
    }
    if (has(caDeleteItem)) {
        auto *entry = AddEntry<TqxBarButton>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_DELETEITEM), caDeleteItem, 0, false);
        entry->SetEnabled(FLink->Item() != nullptr && FLink->Item()->IsDeletable(true));
        entry->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+Del")));
    }
    // The caption differs by mode but the effect does not: EntryClick frees this one link and
    // leaves the rest of the selection alone.
    if (has(caDesignOrRunTime)) {
        AddEntry<TqxBarButton>(
            APopupLinks,
            GetLocalizedResString(designing ? &qxSBAR_CP_DELETELINK : &qxSBAR_CP_DELETE),
            caDesignOrRunTime,
            0,
            false);
    }
    if (has(caCaption)) {
        auto *edit = AddEntry<TqxBarEdit>(
            APopupLinks,
            GetLocalizedResString(designing ? &qxSBAR_CP_CAPTION : &qxSBAR_CP_NAME),
            caCaption,
            0,
            true);
        // The text is set before OnChange is connected, so that filling in the present caption is
        // not taken for typing and written back to the link or item.
        edit->SetText(FLink->GetDisplayCaption());
        edit->OnChange = TNotifyEvent(this, &TqxLinkCustomizingPopup::CaptionChange);
    }
    if (has(caPaintStyle)) {
        // The order must match the values of TqxBarPaintStyle, because EntryClick casts the index
        // straight back to that type. The entry for text only in menus has index 2 and sets style
        // 2.
        const TqxResourceString *styles[] = {&qxSBAR_CP_DEFAULTSTYLE,
                                             &qxSBAR_CP_TEXTONLYALWAYS,
                                             &qxSBAR_CP_TEXTONLYINMENUS,
                                             &qxSBAR_CP_IMAGEANDTEXT};
        for (Integer i = 0; i < 4; ++i) {
            auto *entry = AddEntry<TqxBarButton>(
                APopupLinks, GetLocalizedResString(styles[i]), caPaintStyle, i, i == 0);
            // One of the four is down: the link's current style.
            entry->SetButtonStyle(bsChecked);
            entry->SetGroupIndex(-1000);
            entry->SetDown(FLink->UserPaintStyle() == i);
        }
    }
    AddLayoutEntries(APopupLinks, actions);
    const bool beginGroupOffered = has(caBeginGroup);
    if (beginGroupOffered) {
        auto *entry = AddEntry<TqxBarButton>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_BEGINAGROUP), caBeginGroup, 0, true);
        entry->SetButtonStyle(bsChecked);
        // The mark shows the stored flag, the same one EntryClick flips, so the mark and the click
        // agree.
        entry->SetDown(FLink->StoredBeginGroup());
        // The first link of a list has nothing before it to be parted from.
        entry->SetEnabled(FLink->Links() != nullptr && FLink->Links()->IndexOfLink(FLink) > 0);
    }
    // The separator goes before whichever of the two entries comes first: when the begin-group
    // entry is offered it already has one, and this entry follows without.
    if (has(caVisible)) {
        auto *entry = AddEntry<TqxBarButton>(APopupLinks,
                                             GetLocalizedResString(&qxSBAR_CP_VISIBLE),
                                             caVisible,
                                             0,
                                             !beginGroupOffered);
        entry->SetButtonStyle(bsChecked);
        entry->SetDown(FLink->Visible());
    }
    if (has(caMostRecentlyUsed)) {
        auto *entry = AddEntry<TqxBarButton>(APopupLinks,
                                             GetLocalizedResString(&qxSBAR_CP_MOSTRECENTLYUSED),
                                             caMostRecentlyUsed,
                                             0,
                                             false);
        entry->SetButtonStyle(bsChecked);
        entry->SetDown(FLink->MostRecentlyUsed());
    }
    APopupLinks->EndUpdate();
}

// The mark is set once from ADown. A click works from the link's own value and not from the
// entry's state, and of the check entries only those of the view levels are marked again by this
// class.
TqxBarButton *TqxLinkCustomizingPopup::AddCheckEntry(TqxBarItemLinks *ALinks,
                                                     const QString &ACaption,
                                                     Integer AAction,
                                                     Integer AIndex,
                                                     bool ABeginGroup,
                                                     bool ADown)
{
    auto *entry = AddEntry<TqxBarButton>(ALinks, ACaption, AAction, AIndex, ABeginGroup);
    entry->SetButtonStyle(bsChecked);
    entry->SetDown(ADown);
    return entry;
}

void TqxLinkCustomizingPopup::AddChoiceEntries(TqxBarItemLinks *ALinks,
                                               std::initializer_list<const char *> ANames,
                                               Integer AAction,
                                               Integer ACurrent)
{
    // The index is both the entry's place and the enum value that EntryClick casts back, so the
    // names must come in enum order. With ACurrent 1 the position menu marks ipBeginsNewColumn.
    Integer index = 0;
    for (const char *name : ANames) {
        AddCheckEntry(ALinks, QString::fromLatin1(name), AAction, index, false, index == ACurrent);
        ++index;
    }
}

void TqxLinkCustomizingPopup::AddLayoutEntries(TqxBarItemLinks *APopupLinks,
                                               TqxBarCustomizationActions AActions)
{
    auto has
        = [AActions](Integer AAction) { return (AActions & CustomizationActionBit(AAction)) != 0; };
    if (has(caPosition)) {
        auto *menu = AddEntry<TqxBarCustomizingSubItem>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_POSITIONMENU), caPosition, 0, true);
        AddChoiceEntries(menu->ItemLinks(),
                         {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"},
                         caPosition,
                         Integer(FLink->Position()));
    }
    if (has(caViewLevels)) {
        // Indexes in this menu: 0 to 3 flip one level, 4 takes all levels, 5 to 8 keep a single
        // level. ViewLevelClick decodes the same numbers, so the two must change together.
        auto *menu = AddEntry<TqxBarCustomizingSubItem>(
            APopupLinks, GetLocalizedResString(&qxSBAR_CP_VIEWLEVELSMENU), caViewLevels, 0, false);
        const char *names[]
            = {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon", "ivlControlOnly"};
        // Every entry keeps the menu open, so several levels can be changed in a row.
        for (Integer i = 0; i < 4; ++i) {
            // Kept so that ViewLevelClick can set the marks again while the menu is still open.
            FViewLevelEntries[i]
                = AddCheckEntry(menu->ItemLinks(),
                                QString::fromLatin1(names[i]),
                                caViewLevels,
                                i,
                                false,
                                FLink->ViewLevels().Contains(TqxBarItemViewLevel(i)));
            FViewLevelEntries[i]->CloseSubMenuOnClick = false;
        }
        AddEntry<TqxBarButton>(menu->ItemLinks(),
                               GetLocalizedResString(&qxSBAR_CP_ALLVIEWLEVELS),
                               caViewLevels,
                               4,
                               true)
            ->CloseSubMenuOnClick
            = false;
        for (Integer i = 0; i < 4; ++i) {
            AddEntry<TqxBarButton>(
                menu->ItemLinks(),
                QString::fromLatin1(names[i])
                    + GetLocalizedResString(&qxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX),
                caViewLevels,
                5 + i,
                i == 0)
                ->CloseSubMenuOnClick
                = false;
        }
    }
    if (has(caButtonGroup)) {
        auto *menu
            = AddEntry<TqxBarCustomizingSubItem>(APopupLinks,
                                                 GetLocalizedResString(&qxSBAR_CP_BUTTONGROUPMENU),
                                                 caButtonGroup,
                                                 0,
                                                 false);
        AddChoiceEntries(menu->ItemLinks(),
                         {"bgpNone", "bgpStart", "bgpMember"},
                         caButtonGroup,
                         Integer(FLink->ButtonGroup()));
        // Indexes 3 and 4 are commands and not positions; ButtonGroupClick tells them from the
        // three choices above by testing for an index below 3.
        AddEntry<TqxBarButton>(menu->ItemLinks(),
                               GetLocalizedResString(&qxSBAR_CP_BUTTONGROUP),
                               caButtonGroup,
                               3,
                               true);
        AddEntry<TqxBarButton>(menu->ItemLinks(),
                               GetLocalizedResString(&qxSBAR_CP_BUTTONUNGROUP),
                               caButtonGroup,
                               4,
                               false);
    }
    if (has(caDistributed)) {
        AddCheckEntry(APopupLinks,
                      GetLocalizedResString(&qxSBAR_CP_DISTRIBUTED),
                      caDistributed,
                      0,
                      false,
                      FLink->Distributed());
    }
}

void TqxLinkCustomizingPopup::ViewLevelClick(Integer AIndex)
{
    // The new set is worked out on a local copy and stored once. With levels 0 and 1 set, index 1
    // leaves level 0, index 4 gives every level, and index 6 leaves level 1 alone, as 6 - 5 = 1.
    TqxBarItemViewLevels levels = FLink->ViewLevels();
    if (AIndex < 4) {
        const auto level = TqxBarItemViewLevel(AIndex);
        if (levels.Contains(level)) {
            levels.Exclude(level);
        } else {
            levels.Include(level);
        }
    } else if (AIndex == 4) {
        levels = ivlAll;
    } else {
        levels = TqxBarItemViewLevels{TqxBarItemViewLevel(AIndex - 5)};
    }
    FLink->SetViewLevels(levels);
    for (Integer i = 0; i < 4; ++i) {
        // The array holds nulls until Fill has offered the view levels. The marks are read back
        // from the link, and all four are set, because one click on index 4 or above can change
        // several of them.
        if (FViewLevelEntries[i] != nullptr) {
            FViewLevelEntries[i]->SetDown(FLink->ViewLevels().Contains(TqxBarItemViewLevel(i)));
        }
    }
}

void TqxLinkCustomizingPopup::ButtonGroupClick(Integer AIndex)
{
    if (AIndex < 3) {
        // A plain position is copied to the selection here, since EntryClick leaves caButtonGroup
        // out of its own pass. The two commands below must not be copied that way: each link gets
        // its own position.
        FLink->SetButtonGroup(TqxBarButtonGroupPosition(AIndex));
        ApplyToSelection(caButtonGroup);
        return;
    }
    // The selected links of the list: grouped, the first of them (in list order) starts the
    // group and the others are its members; ungrouped, each stands alone.
    TqxBarItemLinks *links = FLink->Links();
    if (links == nullptr) {
        // A link outside any list has no neighbours to group with, so only the link itself is
        // changed.
        FLink->SetButtonGroup(AIndex == 3 ? bgpStart : bgpNone);
        return;
    }
    std::vector<TqxBarItemLink *> selected;
    const std::vector<TObject *> selection = Selection();
    // Walking the list and not the selection gives list order and skips selected objects from
    // elsewhere. With links A, B, C, D, the popup open on D and B selected, the result is B, D.
    // FLink counts even when it is not part of the selection.
    for (Integer i = 0; i < links->Count(); ++i) {
        TqxBarItemLink *link = links->Links(i);
        if (link == FLink
            || std::find(selection.begin(), selection.end(), link) != selection.end()) {
            selected.push_back(link);
        }
    }
    links->BeginUpdate();
    // When grouping, the first link becomes a member here as well and is turned into the start
    // just below; in the example B ends as bgpStart and D as bgpMember.
    for (TqxBarItemLink *link : selected) {
        link->SetButtonGroup(AIndex == 3 ? bgpMember : bgpNone);
    }
    if (AIndex == 3 && !selected.empty()) {
        selected.front()->SetButtonGroup(bgpStart);
    }
    links->EndUpdate();
}

// Works in two passes: the first switch changes FLink, the second hands the same action to the
// selection, which copies from FLink. The order matters, as the other way round the selection
// would copy the old setting. The on/off actions flip the link's present value.
void TqxLinkCustomizingPopup::EntryClick(TObject *Sender)
{
    auto *entry = dynamic_cast<TqxBarItem *>(Sender);
    if (entry == nullptr || FLink == nullptr) {
        return;
    }
    switch (EntryAction(entry)) {
    case caReset:
        // Reset stores an empty set of user-defined settings on the link.
        FLink->SetUserDefine(TqxBarUserDefines());
        break;
    case caDelete:
    case caDeleteItem:
        if (TqxBarDesignController *controller = BarDesignController()) {
            // Cleared before the call, because the deletion may free the link and nothing here may
            // use it afterwards. Without a controller nothing is deleted and FLink stays as it
            // was.
            FLink = nullptr;
            controller->DeleteCurrentSelection(EntryAction(entry) == caDeleteItem);
        }
        break;
    case caDesignOrRunTime: {
        // The local copy keeps the link reachable for the comparison and the Free below, while
        // FLink is already null for any call that comes in during the removal.
        TqxBarItemLink *link = FLink;
        FLink = nullptr;
        TqxBarDesignController *controller = BarDesignController();
        // A link that the controller holds as its customizing link is freed by the controller; any
        // other link is freed directly.
        if (controller != nullptr && controller->CustomizingLink() == link) {
            controller->FreeCustomizingLink();
        } else {
            link->Free();
        }
        break;
    }
    case caPaintStyle:
        FLink->SetUserPaintStyle(TqxBarPaintStyle(EntryIndex(entry)));
        break;
    case caPosition:
        FLink->SetPosition(TqxBarItemPosition(EntryIndex(entry)));
        break;
    case caViewLevels:
        ViewLevelClick(EntryIndex(entry));
        break;
    case caButtonGroup:
        ButtonGroupClick(EntryIndex(entry));
        break;
    case caDistributed:
        FLink->SetDistributed(!FLink->Distributed());
        break;
    case caBeginGroup:
        FLink->SetBeginGroup(!FLink->StoredBeginGroup());
        break;
    case caVisible:
        FLink->SetVisible(!FLink->Visible());
        break;
    case caMostRecentlyUsed:
        FLink->SetMostRecentlyUsed(!FLink->MostRecentlyUsed());
        break;
    default:
        break;
    }
    // A multi-selection follows the clicked link.
    switch (EntryAction(entry)) {
    // The three delete actions leave no link to copy from, and ButtonGroupClick has dealt with the
    // selection itself. An action added to the first switch is copied to the selection unless it
    // is listed here.
    case caDelete:
    case caDeleteItem:
    case caDesignOrRunTime:
    case caButtonGroup:
        break;
    default:
        ApplyToSelection(EntryAction(entry));
        break;
    }
}

void TqxLinkCustomizingPopup::CaptionChange(TObject *Sender)
{
    if (auto *edit = dynamic_cast<TqxBarEdit *>(Sender)) {
        CaptionEdited(edit->Text());
    }
}

bool TqxLinkCustomizingPopup::CaptionEdited(const QString &AText)
{
    if (FLink == nullptr) {
        return false;
    }
    // An empty text changes neither the link nor the item; the last non-empty caption stays in
    // force.
    if (AText.isEmpty()) {
        // The popup goes first: the refusal is not shown over a menu that waits for input.
        if (TqxBarDesignController *controller = BarDesignController()) {
            if (TqxBarPopupMenu *popup = controller->CustomizingPopup()) {
                // No member is read after the popup closes, so showing the message does not depend
                // on this object outliving the popup.
                popup->ClosePopup();
            }
        }
        BarMessageBox(GetLocalizedResString(&qxSBAR_COMMANDNAMECANNOTBEBLANK),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    if (Designing() && FLink->Item() != nullptr) {
        // The item takes the caption before the selection copies it, and the manager is told of
        // the modification last, when the changes are in place.
        FLink->Item()->SetCaption(AText);
        ApplyToSelection(caCaption);
        if (TqxBarManager *manager = FLink->GetBarManager()) {
            manager->DesignerModified();
        }
        return true;
    }
    // At run time, or when the link has no item, the caption is stored on this link alone and the
    // selection is not touched.
    FLink->SetUserCaption(AText);
    return true;
}
