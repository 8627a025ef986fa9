/*
 * Implements a link, the place an item takes in a list of links, with its own user values and at
 * most one control in the bar's window. SetItem ties link and item together in both directions,
 * and the display getters then choose between the user's value and the item's. The collection
 * holds the state that links share: the recent order, the derived lists of usable, showable and
 * shown links, and the pending distributions. Changes of visibility or usage go to that order
 * first, then to the rebuilt lists, and last to the window and its controls. A control is freed
 * before its link lets go of the item.
 */
#include "ui/bars/model/item_link.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/window/keyboard_layout.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

TqxBarItemLink::TqxBarItemLink(TCollection *ACollection)
    : TCollectionItem(ACollection)
    , FUserGlyph(CreateNotifyingBitmap(TNotifyEvent(this, &TqxBarItemLink::UserGlyphChanged)))
{
    TqxBarItemLinks *links = Links();
    if (links == nullptr) {
        return;
    }
    links->FLinkInConstruction = nullptr;
    links->AddToRecentOrder(this);
    TqxBarManager *manager = links->BarManager();
    if (manager != nullptr) {
        FUseCount = manager->MostRecentlyUsedUseCount();
    }
    // Inside an open update the refresh is left to the end of that update.
    if (links->UpdateCount() == 0) {
        links->Update(nullptr);
    }
    if (manager != nullptr && !manager->IsLoading()) {
        manager->DoItemLinkAdd(this);
    }
}

TqxBarItemLink::~TqxBarItemLink()
{
    // Those that watch the link (the customizing selection) see it go.
    InvalidateObjectLinks(this);
    // A manager on its way out (its owned items go from its base's destructor) is no longer a
    // manager: nothing of it is asked or told.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsDestroying()) {
        manager = nullptr;
    }
    if (manager != nullptr) {
        manager->DoItemLinkDelete(this);
    }
    if (IqxBarWindow *window = QueryBarWindow(BarControl())) {
        if (window->SelectedLink() == this) {
            window->SetSelectedLink(nullptr);
            if (manager != nullptr) {
                manager->SetSelectedItemControl(nullptr);
            }
        }
        window->ForgetTrackedLink(this);
    }
    if (manager != nullptr && manager->GetLastSelectedLink() == this) {
        manager->SetLastSelectedLink(nullptr);
    }
    // The control goes first, while the link still has its item, and only then is the item
    // detached.
    FreeControl();
    RemoveFromItem();
    // These lists hold raw pointers, so the link must leave each of them here, while Collection()
    // still answers; the base destructor takes the link out of the collection.
    if (TqxBarItemLinks *links = Links()) {
        links->RemoveFromRecentOrder(this);
        std::erase(links->FUsable, this);
        std::erase(links->FShowable, this);
        std::erase(links->FShown, this);
        std::erase(links->FPendingDistribution, this);
    }
}

// Undoes both directions of the tie, the item's list entry and the link's pointer. A second call
// does nothing, so the destructor may run it on an empty link.
void TqxBarItemLink::RemoveFromItem()
{
    if (FItem != nullptr) {
        std::erase(FItem->FLinks, this);
        FItem = nullptr;
    }
}

// The cast is unchecked, so a link may only be created in a TqxBarItemLinks collection.
TqxBarItemLinks *TqxBarItemLink::Links() const
{
    return static_cast<TqxBarItemLinks *>(Collection());
}

TqxBarManager *TqxBarItemLink::GetBarManager() const
{
    return Links() != nullptr ? Links()->BarManager() : nullptr;
}

TCustomqxBarControl *TqxBarItemLink::BarControl() const
{
    return Links() != nullptr ? Links()->BarControl() : nullptr;
}

// Reports a change of this link alone, whereas ChangedAll has the whole collection refreshed, as
// is done for position, button group, view levels and distribution.
void TqxBarItemLink::Changed()
{
    TCollectionItem::Changed(false);
}

void TqxBarItemLink::ChangedAll()
{
    TCollectionItem::Changed(true);
}

// --- item ---

void TqxBarItemLink::SetItem(TqxBarItem *Value)
{
    // This also covers null on a link that is already empty: such a link stays alive, while null
    // on a filled link frees it below.
    if (FItem == Value) {
        return;
    }
    TqxBarItemLinks *links = Links();
    if (links != nullptr) {
        links->BeginUpdate();
    }
    // Captures the list by value, so it does not depend on the link's fields.
    const auto endUpdate = [links]() {
        if (links != nullptr) {
            links->EndUpdate();
        }
    };
    {
        // Closes the update when an exception leaves this block. The two regular ways out call
        // endUpdate themselves, which keeps BeginUpdate and EndUpdate paired.
        TFailureScope undo([&] { endUpdate(); });
        FreeControl();
        RemoveFromItem();
        // Setting null destroys the link, so the update is closed before Free() and the caller
        // must not touch the link afterwards.
        if (Value == nullptr) {
            endUpdate();
            Free();
            return;
        }
        QString refusal;
        // The old item and control are already gone at this point, so a refused item leaves the
        // link empty when the exception is thrown.
        if (links != nullptr && !links->CanAcceptItem(Value, refusal)) {
            throw EqxException(refusal);
        }
        FItem = Value;
        Value->FLinks.push_back(this);
        if (links != nullptr) {
            links->RebuildLists();
            TObject *owner = links->GetOwnerObject();
            auto *ownerComponent = dynamic_cast<TComponent *>(owner);
            // While the owner loads, the usage count and recent order are left as they are.
            if (ownerComponent == nullptr || !ownerComponent->IsLoading()) {
                ResetUsage();
            }
            // A count of 1 means that only the update opened above is running; inside an outer
            // update the manager is not told of the single link.
            if (links->UpdateCount() == 1 && GetBarManager() != nullptr) {
                GetBarManager()->DoItemLinkChange(this);
            }
        }
    }
    endUpdate();
}

void TqxBarItemLink::ResolveLoadedItem()
{
    if (LoadedItemName.isEmpty()) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    // Copied and cleared before anything else, which makes a second call do nothing. The link may
    // be freed below, so callers must not rely on it after this call.
    const QString name = LoadedItemName;
    LoadedItemName.clear();
    TqxBarItem *item = manager != nullptr ? manager->FindItemByName(name) : nullptr;
    if (item == nullptr) {
        // The item is gone from the program: its place goes too.
        Free();
        return;
    }
    SetItem(item);
}

void TqxBarItemLink::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxBarItemLink *>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // A copy made by a merge remembers the merged bar, so that the unmerge finds it again.
    CreatedByMerging = BarBeingMerged();
    UserData = source->UserData;
    // The values are copied straight into the fields, without marking anything; SetUserDefine
    // further down takes over the flags and resets the value of each flag that this link had and
    // the source lacks.
    FUserCaption = source->FUserCaption;
    FUserGlyph->Assign(source->FUserGlyph.get());
    FUserPaintStyle = source->FUserPaintStyle;
    FUserWidth = source->FUserWidth;
    TqxBarItem *item = source->FItem;
    TqxBarManager *manager = GetBarManager();
    // While the manager or the bar, menu or sub item of this list is being updated by the
    // framework, the source's item may belong to another form: this form's item of that name
    // is meant.
    const auto updating = [](const TComponent *AComponent) {
        return AComponent != nullptr && AComponent->ComponentState().Contains(csUpdating);
    };
    const auto *owner
        = Links() != nullptr ? dynamic_cast<TComponent *>(Links()->GetOwnerObject()) : nullptr;
    // If this form has no item of that name the lookup gives null, and the link ends up empty.
    if (item != nullptr && manager != nullptr && (updating(manager) || updating(owner))) {
        item = manager->FindItemByName(item->Name());
    }
    if (item != FItem) {
        if (item == nullptr) {
            // An empty source leaves an empty link rather than freeing this one mid-copy.
            FreeControl();
            RemoveFromItem();
        } else {
            SetItem(item);
        }
    }
    SetUserDefine(source->FUserDefine);
    // Takes the group start as it is seen, so one that the source inherits from a hidden neighbour
    // becomes the copy's own.
    SetBeginGroup(source->GetBeginGroup());
    SetButtonGroup(source->FButtonGroup);
    SetDistributed(source->FDistributed);
    SetPosition(source->FPosition);
    SetViewLevels(source->FViewLevels);
    SetVisible(source->FVisible);
}

// --- placement ---

void TqxBarItemLink::SetStandsAsideForEntries(bool Value)
{
    if (FStandsAsideForEntries == Value) {
        return;
    }
    FStandsAsideForEntries = Value;
    if (TqxBarItemLinks *links = Links()) {
        links->RebuildLists();
    }
}

// Tells whether a group is seen to start here, which can differ from FBeginGroup. A link that is
// not shown (index -1) answers with its own flag, the first shown link never starts a group, and a
// separator just before the link takes the place of the mark.
bool TqxBarItemLink::GetBeginGroup() const
{
    TqxBarItemLinks *links = Links();
    const Integer shown = GetShownIndex();
    if (FBeginGroup && shown != 0) {
        if (shown == -1) {
            return true;
        }
        // A shown index above 0 implies a list, so links needs no null test here.
        TqxBarItemLink *previous = links->GetShownLink(shown - 1);
        if (dynamic_cast<TqxBarSeparator *>(previous->Item()) == nullptr) {
            return true;
        }
    }
    if (shown <= 0 || links == nullptr) {
        return false;
    }
    // A group start of links that are not shown passes on to the next shown link.
    TqxBarItemLink *previous = links->GetShownLink(shown - 1);
    // Take A, B, C at indexes 0, 1, 2, with B hidden and marked. For C the previous shown link is
    // A, the scan covers index 1 only, finds B's mark, and C starts the group.
    const Integer from = previous->Index() + 1;
    bool hiddenGroupStart = false;
    for (Integer i = from; i < Index(); ++i) {
        TqxBarItemLink *between = links->Links(i);
        if (between->FBeginGroup && between->GetShownIndex() == -1) {
            hiddenGroupStart = true;
            break;
        }
    }
    if (!hiddenGroupStart) {
        return false;
    }
    if (dynamic_cast<TqxBarSeparator *>(previous->Item()) != nullptr) {
        return false;
    }
    IqxBarWindow *window = QueryBarWindow(BarControl());
    IqxBarItemControl *control = QueryItemControl(FControl);
    // Reached only for an inherited group start: in a window with this behaviour bit, centred and
    // right-aligned controls do not take one over. A link's own mark has been settled above.
    if (control != nullptr && window != nullptr && (window->GetBehaviorFlags() & 16) != 0) {
        const TqxBarItemAlign align = control->GetAlign();
        if (align == iaCenter || align == iaRight) {
            return false;
        }
    }
    return true;
}

void TqxBarItemLink::SetBeginGroup(bool Value)
{
    // Compares the link's own flag, so setting false on a link that merely inherits a group start
    // changes nothing.
    if (FBeginGroup != Value) {
        FBeginGroup = Value;
        if (IqxBarItemControl *control = QueryItemControl(FControl)) {
            control->RebuildParent();
        }
        Changed();
    }
}

void TqxBarItemLink::SetVisible(bool Value)
{
    TqxBarManager *manager = GetBarManager();
    // While the manager loads or the list is being assigned, the value is only parked in
    // FLoadedVisible; FVisible, the lists and the controls stay untouched.
    if ((manager != nullptr && manager->IsLoading())
        || (Links() != nullptr && Links()->Assigning())) {
        FLoadedVisible = Value;
        return;
    }
    if (FVisible != Value) {
        FVisible = Value;
        // In the designer the flag is stored and reported, but the link's control and its place in
        // the recent order are kept.
        if (manager == nullptr || !manager->IsDesigning()) {
            VisibleChanged();
        }
        Changed();
    }
}

void TqxBarItemLink::SetPosition(TqxBarItemPosition Value)
{
    if (FPosition != Value) {
        FPosition = Value;
        ChangedAll();
    }
}

void TqxBarItemLink::SetButtonGroup(TqxBarButtonGroupPosition Value)
{
    if (FButtonGroup != Value) {
        FButtonGroup = Value;
        ChangedAll();
    }
}

void TqxBarItemLink::SetViewLevels(TqxBarItemViewLevels Value)
{
    if (FViewLevels != Value) {
        FViewLevels = Value;
        ChangedAll();
    }
}

void TqxBarItemLink::SetDistributed(bool Value)
{
    if (FDistributed != Value) {
        FDistributed = Value;
        // Queued once at most: switching the value back and forth leaves a single entry, which
        // stays until ApplyDistributed or the destructor removes it.
        if (TqxBarItemLinks *links = Links(); links != nullptr && !IsDistributedPending()) {
            links->FPendingDistribution.push_back(this);
        }
        ChangedAll();
    }
}

// Settles a pending change. The designer is told only if the value differs, the pending entry goes
// in either case, and ChangedAll is not called from here.
void TqxBarItemLink::ApplyDistributed(bool Value)
{
    TqxBarItemLinks *links = Links();
    if (FDistributed != Value) {
        FDistributed = Value;
        if (links != nullptr) {
            links->DesignerModified();
        }
    }
    if (links != nullptr) {
        std::erase(links->FPendingDistribution, this);
    }
}

bool TqxBarItemLink::IsDistributedPending() const
{
    TqxBarItemLinks *links = Links();
    return links != nullptr
           && std::find(
                  links->FPendingDistribution.begin(), links->FPendingDistribution.end(), this)
                  != links->FPendingDistribution.end();
}

// --- user values ---

void TqxBarItemLink::SetUserDefine(TqxBarUserDefines Value)
{
    const TqxBarUserDefines old = FUserDefine;
    FUserDefine = Value;
    for (TqxBarUserDefine flag : {udCaption, udGlyph, udPaintStyle, udWidth}) {
        const bool had = old.Contains(flag);
        const bool has = Value.Contains(flag);
        // Only flags that were switched on or off are handled. A flag present in both sets is
        // skipped, so its control hears nothing, which is why MarkUserDefined exists.
        if (had == has) {
            continue;
        }
        // A dropped flag takes its value with it, so a stale one cannot come back when the flag is
        // set again without a new value.
        if (had) {
            switch (flag) {
            case udCaption:
                FUserCaption.clear();
                break;
            case udGlyph:
                FUserGlyph->Assign(nullptr);
                break;
            case udPaintStyle:
                FUserPaintStyle = psStandard;
                break;
            case udWidth:
                FUserWidth = 0;
                break;
            }
        }
        IqxBarItemControl *control = QueryItemControl(FControl);
        if (control == nullptr) {
            continue;
        }
        // Each property asks for its own reaction: a new width needs the parent toolbar rebuilt,
        // while a new glyph needs only a visual change.
        switch (flag) {
        case udCaption:
            control->ControlChanged();
            break;
        case udGlyph:
            control->VisualChanged();
            break;
        case udPaintStyle:
            control->PaintStyleChanged();
            break;
        case udWidth:
            control->RebuildParentToolbar();
            break;
        }
    }
    Changed();
}

// Makes a new value count as a change even when its flag was already set. With {udCaption} stored,
// the copy keeps the flag while the stored set loses it, so SetUserDefine sees it as newly added,
// keeps the text and notifies the control. The copy must be made before the Exclude.
void TqxBarItemLink::MarkUserDefined(TqxBarUserDefine AFlag)
{
    TqxBarUserDefines flags = FUserDefine;
    FUserDefine.Exclude(AFlag);
    flags.Include(AFlag);
    SetUserDefine(flags);
}

void TqxBarItemLink::SetUserCaption(const QString &Value)
{
    if (FUserCaption != Value) {
        FUserCaption = Value;
        MarkUserDefined(udCaption);
    }
}

// There is no comparison here, so even a null picture marks the glyph as the user's, and the
// item's own glyph is no longer displayed.
void TqxBarItemLink::SetUserGlyph(TBitmap *Value)
{
    FUserGlyph->Assign(Value);
    MarkUserDefined(udGlyph);
}

void TqxBarItemLink::SetUserPaintStyle(TqxBarPaintStyle Value)
{
    // Compared with what is displayed, not with the stored field: choosing the style the item
    // already has creates no user value.
    if (Value != GetDisplayPaintStyle()) {
        FUserPaintStyle = Value;
        MarkUserDefined(udPaintStyle);
    }
}

void TqxBarItemLink::SetUserWidth(Integer Value)
{
    // For an edit 120 wide, setting 120 adds no user value but 150 does. For other items without a
    // user width the displayed value is 0, so only 0 is ignored.
    if (Value != GetDisplayWidth()) {
        FUserWidth = Value;
        MarkUserDefined(udWidth);
    }
}

QString TqxBarItemLink::GetDisplayCaption() const
{
    // The user's text serves in two cases: when it is flagged, and when there is no item to ask.
    return FUserDefine.Contains(udCaption) || FItem == nullptr ? FUserCaption : FItem->Caption();
}

// The bitmap stays with the link or the item it came from; the caller gets no ownership.
TBitmap *TqxBarItemLink::GetDisplayGlyph() const
{
    return FUserDefine.Contains(udGlyph) || FItem == nullptr ? FUserGlyph.get() : FItem->Glyph();
}

TqxBarPaintStyle TqxBarItemLink::GetDisplayPaintStyle() const
{
    return FUserDefine.Contains(udPaintStyle) || FItem == nullptr ? FUserPaintStyle
                                                                  : FItem->PaintStyle();
}

Integer TqxBarItemLink::GetDisplayWidth() const
{
    if (FUserDefine.Contains(udWidth)) {
        return FUserWidth;
    }
    // Only an edit's width is the link's to change: the width another item has (a large
    // button's, a static's size) is no starting value, so any user width on its link counts.
    return dynamic_cast<TqxCustomBarEdit *>(FItem) != nullptr ? FItem->GetWidth() : 0;
}

// --- derived lists ---

Integer TqxBarItemLink::GetShowableIndex() const
{
    return Links() != nullptr ? Links()->GetShowableIndexOf(this) : -1;
}

Integer TqxBarItemLink::GetShownIndex() const
{
    return Links() != nullptr ? Links()->GetShownIndexOf(this) : -1;
}

TqxBarItemLink *TqxBarItemLink::GetNextLink() const
{
    TqxBarItemLinks *links = Links();
    if (links == nullptr || links->GetShownCount() == 0) {
        return nullptr;
    }
    const Integer shown = GetShownIndex();
    // Wraps around: with three links shown, index 2 leads to 3 % 3 = 0. A link that is not shown
    // has index -1 and so leads to the first shown one. A sole shown link gets null rather than
    // itself.
    TqxBarItemLink *next = links->GetShownLink((shown + 1) % links->GetShownCount());
    return next == this ? nullptr : next;
}

bool TqxBarItemLink::IsAvailableAndVisible() const
{
    return FItem != nullptr && FItem->IsActuallyVisible() && FVisible;
}

bool TqxBarItemLink::IsItemButtonLike() const
{
    return FItem != nullptr && FItem->IsButtonLike();
}

void TqxBarItemLink::UpdateItemAction()
{
    if (FItem != nullptr && FItem->ActionLink() != nullptr) {
        FItem->ActionLink()->Update();
    }
}

// --- usage ---

void TqxBarItemLink::SetMostRecentlyUsed(bool Value)
{
    if (FMostRecentlyUsed != Value) {
        // Stored before ResetUsage, which reads the flag to choose between the front and the end
        // of the recent order.
        FMostRecentlyUsed = Value;
        ResetUsage();
        if (IqxBarWindow *window = QueryBarWindow(BarControl())) {
            window->RepaintBar();
        }
        Changed();
    }
}

void TqxBarItemLink::BringToRecentFront(bool ACount)
{
    TqxBarItemLinks *links = Links();
    // Outside the recent-items mode neither the order nor the count changes. A link without a list
    // still counts its use.
    if (links != nullptr && !links->IsRecentItemsMode()) {
        return;
    }
    if (links != nullptr) {
        links->MoveInRecentOrder(this, 0);
    }
    if (ACount) {
        ++FUseCount;
    }
}

void TqxBarItemLink::NoteUsage(bool ACount)
{
    if (!IsAvailableAndVisible()) {
        return;
    }
    // Taken before the move, since only a link that was not shown until now needs its lists
    // rebuilt and the window's controls recreated.
    const bool wasShown = GetShownIndex() >= 0;
    BringToRecentFront(ACount);
    if (GetShowableIndex() < 0) {
        return;
    }
    TqxBarItemLinks *links = Links();
    if (!wasShown && links != nullptr) {
        links->RebuildLists();
        if (IqxBarWindow *window = QueryBarWindow(links->BarControl())) {
            window->RecreateItemControls();
        }
    }
    // Using a command deep in a menu also promotes the menus that lead to it: the sub item's,
    // or the item whose control opened the popup menu.
    TqxBarItem *opener
        = links != nullptr ? dynamic_cast<TqxBarItem *>(links->GetOwnerObject()) : nullptr;
    if (opener == nullptr && links != nullptr
        && dynamic_cast<IqxBarPopupMenu *>(links->GetOwnerObject()) != nullptr) {
        IqxBarWindow *window = QueryBarWindow(links->BarControl());
        IqxBarItemControl *control
            = window != nullptr ? QueryItemControl(window->GetOwnerItemControl()) : nullptr;
        opener = control != nullptr ? control->GetItem() : nullptr;
    }
    if (opener != nullptr) {
        // The use is noted on the original of the active link, and that call climbs to its own
        // opener in turn. The climb ends at a list with no opener, or where the opener has no
        // active link.
        if (TqxBarItemLink *active = opener->GetActiveLink()) {
            active->GetOriginalLink()->NoteUsage(ACount);
        }
    }
}

// Must be called while this link still has its place in the showable list, since both its
// neighbour and its own group state are read from there. The last link has nobody to pass the mark
// to.
void TqxBarItemLink::PassBeginGroupToNext()
{
    TqxBarItemLinks *links = Links();
    const Integer index = GetShowableIndex();
    if (links == nullptr || index < 0 || index + 1 >= links->GetShowableCount()) {
        return;
    }
    // The group mark stays where it was seen: on the link that comes first, or between the
    // links that stay.
    TqxBarItemLink *next = links->GetShowableLink(index + 1);
    // If A leaves A | B, B becomes first and its mark is cleared. If B leaves A | B C, C receives
    // the mark, so the line after A remains.
    if (index == 0 && next->GetBeginGroup()) {
        next->SetBeginGroup(false);
    } else if (GetBeginGroup() && !next->GetBeginGroup()) {
        next->SetBeginGroup(true);
    }
}

void TqxBarItemLink::MoveToRecentEnd()
{
    TqxBarItemLinks *links = Links();
    if (links == nullptr) {
        return;
    }
    const bool wasShown = GetShownIndex() >= 0;
    // The last valid position is the count less one. The use count is not touched, so callers that
    // want it reset do so themselves, as ResetUsage does.
    links->MoveInRecentOrder(this, links->RecentCount() - 1);
    IqxBarWindow *window = QueryBarWindow(links->BarControl());
    // During an update the controls are not recreated here.
    if (wasShown && window != nullptr && !links->IsUpdating()) {
        window->RecreateItemControls();
    }
}

void TqxBarItemLink::ResetUsage()
{
    if (FMostRecentlyUsed) {
        TqxBarManager *manager = GetBarManager();
        // Starts from the manager's count, then moves to the front with false, so that the reset
        // itself does not add a use.
        FUseCount = manager != nullptr ? manager->MostRecentlyUsedUseCount() : 0;
        NoteUsage(false);
    } else {
        FUseCount = 0;
        MoveToRecentEnd();
    }
}

Integer TqxBarItemLink::GetRecentIndex() const
{
    return Links() != nullptr ? Links()->RecentIndexOf(this) : -1;
}

void TqxBarItemLink::SetRecentIndex(Integer Value)
{
    TqxBarItemLinks *links = Links();
    // Without a list there is no order to move in, so the index is kept for later.
    if (links == nullptr) {
        FSavedRecentIndex = Value;
        return;
    }
    // With five links a request for 9 becomes 4. Negative values are ignored, which also covers an
    // empty list, where the limit is -1.
    Value = std::min(Value, links->RecentCount() - 1);
    if (Value >= 0 && Value != GetRecentIndex()) {
        links->MoveInRecentOrder(this, Value);
        links->RebuildLists();
    }
}

// The position is taken over as a number and limited to this list's length, so the two lists may
// differ in size.
void TqxBarItemLink::CopyUsageFrom(TqxBarItemLink *ALink)
{
    FUseCount = ALink->FUseCount;
    SetRecentIndex(ALink->GetRecentIndex());
}

bool TqxBarItemLink::MatchesAccelerator(Word AKey, Integer AShift) const
{
    // Ctrl combinations are never accelerators.
    if ((AShift & AccelCtrl) != 0) {
        return false;
    }
    const QString caption = GetDisplayCaption();
    QChar accel;
    // Finds the character after the first single ampersand. In "Cut && &Paste" the pair stands for
    // a literal ampersand and is stepped over, and P is found. The bound i + 1 leaves out an
    // ampersand at the very end, which marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (caption.at(i + 1) == u'&') {
                ++i;
                continue;
            }
            accel = caption.at(i + 1);
            break;
        }
    }
    if (accel.isNull()) {
        return false;
    }
    // The key codes of the digit keys equal the characters 0 to 9, so they compare directly, and
    // any modifier rules out a match.
    if (accel >= u'0' && accel <= u'9') {
        return AKey == accel.unicode() && AShift == 0;
    }
    // The low byte of VkKeyScan is the virtual key in the current keyboard layout and the high
    // byte is the shift state. Dropping the latter lets "x" and "X" match the same key.
    return AKey == Word(VkKeyScan(accel) & 0xFF);
}

// --- item control ---

void TqxBarItemLink::CreateControl()
{
    IqxBarWindow *window = QueryBarWindow(BarControl());
    // An existing control is kept, so repeated calls do not create a second one. Without an item,
    // or in a window being destroyed, none is made.
    if (FControl != nullptr || FItem == nullptr || window == nullptr || window->IsBarDestroying()) {
        return;
    }
    TClass controlClass = FItem->GetItemControlClass(window->IsRotated());
    // An item may have no control class for this orientation; the link then stays without a
    // control.
    if (controlClass == nullptr) {
        return;
    }
    FControl = window->CreateItemControl(controlClass, this);
}

void TqxBarItemLink::FreeControl()
{
    if (FControl != nullptr) {
        IqxBarItemControl *control = QueryItemControl(FControl);
        // Cleared before the control is freed, so that code running during its teardown finds no
        // control on the link and cannot free it twice.
        FControl = nullptr;
        if (control != nullptr) {
            control->FreeItemControl();
        }
    }
}

void TqxBarItemLink::ControlDestroyed(TqxBarItemControl *AControl)
{
    // A notice from a control that has since been replaced must not clear the pointer to the new
    // one.
    if (FControl == AControl) {
        FControl = nullptr;
    }
}

void TqxBarItemLink::RecreateControl()
{
    TqxBarManager *manager = GetBarManager();
    // Under a locked update the present control is kept as it is, neither freed nor replaced.
    if (manager != nullptr && manager->IsUpdateLocked()) {
        return;
    }
    FreeControl();
    CreateControl();
}

void TqxBarItemLink::VisibleChanged()
{
    TqxBarItemLinks *links = Links();
    if (links == nullptr) {
        return;
    }
    // The lists come first, because NoteUsage and MoveToRecentEnd below read the link's place from
    // them.
    links->RebuildLists();
    if (IsAvailableAndVisible()) {
        NoteUsage(false);
        if (links->BarControl() != nullptr) {
            CreateControl();
            if (IqxBarItemControl *control = QueryItemControl(FControl)) {
                control->RebuildParentBar();
            }
        }
    } else {
        MoveToRecentEnd();
        if (IqxBarItemControl *control = QueryItemControl(FControl)) {
            // The bar is reached through the control, so it must be asked to rebuild before the
            // control is freed.
            control->RebuildParentBar();
            FreeControl();
        }
    }
}

void TqxBarItemLink::SetItemRect(const TRect &Value)
{
    // Kept even without a control, since ScreenToItem measures from this rectangle.
    FItemRect = Value;
    if (IqxBarItemControl *control = QueryItemControl(FControl)) {
        control->SetViewBounds(Value);
        control->Recalculate();
    }
}

TPoint TqxBarItemLink::ScreenToItem(const TPoint &APoint) const
{
    TPoint point = APoint;
    if (IqxBarWindow *window = QueryBarWindow(BarControl())) {
        point = window->GetWinControl()->ScreenToClient(point);
    }
    // A client point of (50, 12) in an item at left 40, top 10 gives (10, 2). Without a window the
    // screen point is not converted and only the item's corner is subtracted.
    return TPoint{point.X - FItemRect.Left, point.Y - FItemRect.Top};
}

void TqxBarItemLink::UserGlyphChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    // The picture was changed in place: the control's drawn copy of it is stale.
    if (IqxBarItemControl *control = QueryItemControl(FControl)) {
        // The cached image is dropped before the visual change is announced, so that drawing
        // starts from the new picture.
        control->ResetCachedImage(true);
        control->VisualChanged();
    }
}

void TqxBarItemLink::RefreshControl()
{
    if (IqxBarItemControl *control = QueryItemControl(FControl)) {
        control->VisualChanged();
    }
}

// Tells whether the given owner is this link's item or is reached through that item's own list.
// The item is compared before its list is asked, and an item without a list ends the search with
// false.
bool TqxBarItemLink::ReachesOwner(TObject *ALinksOwnerObject) const
{
    if (FItem == nullptr) {
        return false;
    }
    if (static_cast<TObject *>(FItem) == ALinksOwnerObject) {
        return true;
    }
    TqxBarItemLinks *own = FItem->GetItemLinks();
    return own != nullptr && own->ReachesOwner(ALinksOwnerObject);
}
