/*
 * Copies the links of one bar into another, records which bar is merged into which, and takes the
 * copies out again. MergeBar checks the pair, notes the relation in both bars' merge data and lets
 * MergeFrom place the links; UnmergeBar has RemoveMergedLinks delete the copies and then clears
 * the relation. MergedInto on the source and MergedBars on the target are two sides of one fact
 * and have to change together. GBarBeingMerged is set while links are copied, so that a copy can
 * be traced to its source bar. UnmergeAllBars and RemergeBars form a pair around a pause during
 * which the merges are kept as saved data.
 */
#include "ui/bars/model/bar_merging.h"

#include "platform/fw/exceptions.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"

#include <vector>

namespace {

// One slot, not a stack: the end of a merge sets it to null, not back to an earlier value, so
// merges must not nest.
TqxBar *GBarBeingMerged = nullptr;

/// Resets the bar being merged however the merge ends.
class TMergingScope
{
public:
    explicit TMergingScope(TqxBar *ABar) { GBarBeingMerged = ABar; }
    ~TMergingScope() { GBarBeingMerged = nullptr; }
    TMergingScope(const TMergingScope &) = delete;
    TMergingScope &operator=(const TMergingScope &) = delete;
};

/// The manager's update block, closed also when the work inside fails.
class TManagerUpdateScope
{
public:
    explicit TManagerUpdateScope(TqxBarManager *AManager)
        : FManager(AManager)
    {
        // A null manager is accepted and turns the scope into a no-op, so callers can pass a bar's
        // manager untested.
        if (FManager != nullptr) {
            FManager->BeginUpdate();
        }
    }
    ~TManagerUpdateScope()
    {
        if (FManager != nullptr) {
            FManager->EndUpdate();
        }
    }
    TManagerUpdateScope(const TManagerUpdateScope &) = delete;
    TManagerUpdateScope &operator=(const TManagerUpdateScope &) = delete;

private:
    TqxBarManager *FManager;
};

[[noreturn]] void RaiseMergeError(const TqxResourceString *AText,
                                  std::initializer_list<TFormatArg> AArgs = {})
{
    throw CreateFmt<EqxException>(GetLocalizedResString(AText), AArgs);
}

// Callers use the result without a null test, so a bar must have merge data before it reaches
// these functions.
TqxBarMergeData *MergeDataOf(TqxBar *ABar)
{
    return ABar->MergeData();
}

TqxBar *MergedBar(TqxBar *ATarget, Integer AIndex)
{
    return static_cast<TqxBar *>(MergeDataOf(ATarget)->MergedBars.Items(AIndex));
}

/// Both links' items can merge their menus into each other.
bool AreLinkItemsCompatible(TqxBarItemLink *ADestination, TqxBarItemLink *ASource)
{
    TqxBarItem *destinationItem = ADestination->Item();
    TqxBarItem *sourceItem = ASource->Item();
    return destinationItem != nullptr && sourceItem != nullptr
           && TqxBarItem::AreItemsCompatible(destinationItem, sourceItem);
}

/// The destination link a merge by caption finds on its own: one that merges by caption too,
/// under the same caption.
bool IsMergeByCaptionMatch(TqxBarItemLink *ADestination, TqxBarItemLink *ASource)
{
    return AreLinkItemsCompatible(ADestination, ASource)
           && ADestination->Item()->MergeKind == mkMergeByCaption
           && ADestination->GetDisplayCaption() == ASource->GetDisplayCaption();
}

/// Where a link of merge kind add lands: after the last destination link whose item's merge
/// order is the largest not above the source's.
Integer FindAddPosition(TqxBarItemLinks *ADestination, Integer AMergeOrder)
{
    // Stays -1 while no link qualifies; the result is then 0, the front of the list.
    Integer position = -1;
    Integer best = 0;
    for (Integer i = 0; i < ADestination->Count(); ++i) {
        TqxBarItem *item = ADestination->Links(i)->Item();
        if (item == nullptr || item->MergeOrder() > AMergeOrder) {
            continue;
        }
        // The >= lets a later link of equal order win, so the new link goes behind its equals.
        // With destination orders 0, 1, 1, 3 and a source order of 1, the link at index 2 is the
        // last to qualify and the result is 3, just before the link of order 3.
        if (position < 0 || item->MergeOrder() >= best) {
            position = i;
            best = item->MergeOrder();
        }
    }
    return position + 1;
}

// Clears both sides of the relation but leaves the links alone: the caller has removed the copies
// before. Visibility comes last, when the source no longer counts as merged.
void DetachMergedBar(TqxBar *ATarget, TqxBar *ASource, bool ARestoreVisibility)
{
    MergeDataOf(ASource)->MergedInto = nullptr;
    MergeDataOf(ATarget)->MergedBars.Remove(ASource);
    if (ARestoreVisibility) {
        SetBarVisibleKeepingFormBounds(ASource, MergeDataOf(ASource)->VisibleBeforeMerging);
    }
}

} // namespace

TqxBar *BarBeingMerged()
{
    return GBarBeingMerged;
}

void MergeBar(TqxBar *ATarget, TqxBar *ASource, bool ARememberVisibility)
{
    // The tests run in this order because each later one reads merge data through pointers the
    // earlier ones have checked.
    if (ATarget == nullptr) {
        RaiseMergeError(&qxSBAR_CANTMERGETOOLBAR);
    }
    if (MergeDataOf(ATarget)->MergedInto != nullptr) {
        RaiseMergeError(&qxSBAR_CANTMERGEWITHMERGEDTOOLBAR);
    }
    if (ASource == nullptr || ASource == ATarget) {
        RaiseMergeError(&qxSBAR_CANTMERGETOOLBAR);
    }
    if (MergeDataOf(ASource)->MergedInto == ATarget) {
        RaiseMergeError(&qxSBAR_TOOLBARSALREADYMERGED, {ASource->Caption(), ATarget->Caption()});
    }
    // Together with the refusal of a merged target above, this keeps merges one level deep: a bar
    // is either a target or a source, never both.
    if (MergeDataOf(ASource)->MergedBars.Count() > 0) {
        RaiseMergeError(&qxSBAR_TOOLBARHASMERGEDTOOLBARS, {ASource->Caption()});
    }
    const bool wasMerged = MergeDataOf(ASource)->MergedInto != nullptr;
    if (wasMerged) {
        // Moving to another target passes false, so the source is not shown between the two
        // merges. The old target may be freed here if it existed only for merges.
        UnmergeBar(MergeDataOf(ASource)->MergedInto, ASource, false);
    }
    {
        TMergingScope merging(ASource);
        MergeDataOf(ASource)->MergedInto = ATarget;
        MergeDataOf(ATarget)->MergedBars.Add(ASource);
        // Declared after the merging scope and so destroyed before it: EndUpdate runs while the
        // bar being merged is still set.
        TManagerUpdateScope update(ATarget->BarManager());
        ATarget->ItemLinks()->MergeFrom(ASource->ItemLinks());
    }
    // Must come before the source is hidden below, or the value kept would be false. A bar moved
    // from another target is hidden already, so the value from its first merge stays.
    if (!wasMerged && ARememberVisibility) {
        MergeDataOf(ASource)->VisibleBeforeMerging = ASource->Visible();
    }
    SetBarVisibleKeepingFormBounds(ASource, false);
}

void UnmergeBar(TqxBar *ATarget, TqxBar *ASource, bool ARestoreVisibility)
{
    if (ATarget == nullptr || ASource == ATarget) {
        RaiseMergeError(&qxSBAR_CANTUNMERGETOOLBAR);
    }
    if (ASource != nullptr) {
        TqxBar *mergedInto = MergeDataOf(ASource)->MergedInto;
        // A source that is merged nowhere is let through silently; only one merged into a
        // different target raises the error.
        if (mergedInto == nullptr) {
            return;
        }
        if (mergedInto != ATarget) {
            RaiseMergeError(&qxSBAR_TOOLBARSARENOTMERGED, {ASource->Caption(), ATarget->Caption()});
        }
    }
    TqxBarMergeData *data = MergeDataOf(ATarget);
    if (data->MergedBars.Count() > 0) {
        {
            TManagerUpdateScope update(ATarget->BarManager());
            // The copies go while the relation still stands. A null source removes the copies of
            // every merged bar in one pass.
            ATarget->ItemLinks()->RemoveMergedLinks(ASource);
        }
        if (ASource != nullptr) {
            DetachMergedBar(ATarget, ASource, ARestoreVisibility);
        } else {
            // Runs backwards because DetachMergedBar takes the bar out of this same list.
            for (Integer i = data->MergedBars.Count() - 1; i >= 0; --i) {
                DetachMergedBar(ATarget, MergedBar(ATarget, i), ARestoreVisibility);
            }
        }
    }
    if (data->MergedBars.Count() == 0 && data->CreatedByMerging) {
        if (ATarget->KeepWhenEmpty) {
            // Read before the bar is hidden; RemergeBars uses it to show the bar as it was.
            data->SavedVisibility = ATarget->Visible();
            ATarget->SetVisible(false);
            ATarget->SetHidden(true);
        } else {
            // The target and its merge data must not be touched after this, here or in the
            // callers.
            ATarget->Free();
        }
    }
}

void UnmergeBarsOfManager(TqxBar *ATarget, TqxBarManager *AManager, bool ARestoreVisibility)
{
    TqxBarMergeData *data = MergeDataOf(ATarget);
    for (Integer i = data->MergedBars.Count() - 1; i >= 0; --i) {
        // An unmerge may free the target once its last bar leaves: stop looking then.
        if (i >= data->MergedBars.Count()) {
            continue;
        }
        TqxBar *bar = MergedBar(ATarget, i);
        if (AManager == nullptr || bar->BarManager() == AManager) {
            // Worked out before the call, because afterwards the target and its data may be gone
            // and the count could not be read.
            const bool last = data->MergedBars.Count() == 1;
            UnmergeBar(ATarget, bar, ARestoreVisibility);
            if (last) {
                return;
            }
        }
    }
}

void RemergeSavedBars(TqxBar *ATarget)
{
    TqxBarMergeData *data = MergeDataOf(ATarget);
    for (Integer i = 0; i < data->GetSavedBarCount(); ++i) {
        TqxBar *bar = data->GetSavedBar(i);
        // Visibility is read afresh only for bars of the target's own manager, which
        // UnmergeAllBars has shown again as they were. A bar from another manager is still hidden
        // at this point, so its earlier remembered value is kept.
        MergeBar(ATarget, bar, bar->BarManager() == ATarget->BarManager());
    }
    data->ClearSavedMerges();
}

void UnmergeAllBars(TqxBarManager *AManager, TqxBarManager *AFilter, bool ARemember)
{
    TqxBars *bars = AManager->Bars();
    // Bars merged within the manager: their own visibility comes back with them.
    std::vector<TqxBar *> ownMerged;
    // Collected before any unmerge, since unmerging clears MergedInto.
    if (ARemember) {
        for (Integer i = 0; i < bars->Count(); ++i) {
            TqxBar *mergedInto = MergeDataOf(bars->Items(i))->MergedInto;
            if (mergedInto != nullptr && mergedInto->BarManager() == AManager) {
                ownMerged.push_back(bars->Items(i));
            }
        }
        // Remembering takes every merge apart, whatever filter was passed.
        AFilter = nullptr;
    }
    for (Integer i = bars->Count() - 1; i >= 0; --i) {
        // An unmerge may free a bar that existed only for merges.
        if (i >= bars->Count()) {
            continue;
        }
        TqxBar *bar = bars->Items(i);
        TqxBarMergeData *data = MergeDataOf(bar);
        if (ARemember) {
            // Saving has to come before the unmerge below, which empties the list of merged bars.
            // KeepWhenEmpty then makes UnmergeBar hide a bar made for merges, where it would
            // otherwise free it.
            data->SaveMerges(nullptr);
            if (data->CreatedByMerging) {
                bar->KeepWhenEmpty = true;
            }
        }
        UnmergeBarsOfManager(bar, AFilter, !ARemember);
        // The mark lasts for the unmerge only.
        if (bars->IndexOf(bar) >= 0) {
            bar->KeepWhenEmpty = false;
        }
    }
    // Shown only after all merges are apart. The unmerges above left these bars hidden, because
    // they were called without restoring visibility.
    for (TqxBar *bar : ownMerged) {
        if (bars->IndexOf(bar) >= 0) {
            SetBarVisibleKeepingFormBounds(bar, MergeDataOf(bar)->VisibleBeforeMerging);
        }
    }
}

void RemergeBars(TqxBarManager *AManager)
{
    TqxBars *bars = AManager->Bars();
    // The bars that stand on their own first; then those that exist for merges, which show
    // again as they were.
    for (bool createdByMerging : {false, true}) {
        for (Integer i = 0; i < bars->Count(); ++i) {
            TqxBar *bar = bars->Items(i);
            TqxBarMergeData *data = MergeDataOf(bar);
            if (data->CreatedByMerging != createdByMerging) {
                continue;
            }
            RemergeSavedBars(bar);
            if (createdByMerging) {
                // Undoes the SetHidden(true) with which UnmergeBar put the empty bar aside.
                bar->SetHidden(false);
                SetBarVisibleKeepingFormBounds(bar, data->SavedVisibility);
            }
        }
    }
}

void SaveBarMerges(TqxBar *ATarget)
{
    MergeDataOf(ATarget)->SaveMerges(nullptr);
}

void SetBarVisibleKeepingFormBounds(TqxBar *ABar, bool AVisible)
{
    // Our forms do not re-lay themselves out when a bar of theirs shows or hides, so the form's
    // bounds stay as they are without help.
    if (ABar->Visible() != AVisible) {
        ABar->SetVisible(AVisible);
    }
}

// Handles each source link in three steps: propose a kind and position, let the program's handler
// change them, then check the outcome before acting on it. Positions are worked out against the
// list as it stands, including copies already inserted in this run.
void TqxBarItemLinks::MergeFrom(TqxBarItemLinks *ASource)
{
    TqxBarManager *manager = BarManager();
    for (Integer sourceIndex = 0; sourceIndex < ASource->Count(); ++sourceIndex) {
        TqxBarItemLink *source = ASource->Links(sourceIndex);
        TqxBarItem *sourceItem = source->Item();
        if (sourceItem == nullptr) {
            continue;
        }
        TqxBarItemMergeKind kind = sourceItem->MergeKind;
        Integer position = -1;
        if (kind != mkNone) {
            if (kind == mkMergeByCaption) {
                // The loop does not stop at the first match, so the last of several matching links
                // is taken.
                for (Integer i = 0; i < Count(); ++i) {
                    if (IsMergeByCaptionMatch(Links(i), source)) {
                        position = i;
                    }
                }
            }
            // A merge by caption without a match falls back to adding, as does any other kind
            // except mkNone.
            if (position < 0) {
                position = FindAddPosition(this, sourceItem->MergeOrder());
                kind = mkAdd;
            } else {
                kind = mkMergeByCaption;
            }
        }
        // The handler is called for links of kind mkNone too, with position -1, so it can also
        // place a link that would be left out.
        if (manager != nullptr && manager->OnMergeItemLink) {
            manager->OnMergeItemLink(manager, this, ASource, source, kind, position);
        }
        // A negative position means the link is skipped, whatever the kind says.
        if (position < 0) {
            kind = mkNone;
        } else if (kind == mkMergeByCaption) {
            // The program's handler may point at any menu that can take these links, whatever
            // its caption or merge kind.
            if (position >= Count() || !AreLinkItemsCompatible(Links(position), source)) {
                kind = mkNone;
            }
        } else if (kind == mkAdd && position > Count()) {
            kind = mkNone;
        }
        if (kind == mkMergeByCaption) {
            // The source link itself is not copied here. Only the contents of its sub-menu go into
            // the matching one, by the same rules at each level.
            TqxBarItemLinks *inner = Links(position)->Item()->GetItemLinks();
            TqxBarItemLinks *sourceInner = sourceItem->GetItemLinks();
            // The same sub-menu on both bars has nothing to merge into itself; copying a list
            // into itself would grow it for ever.
            if (inner != nullptr && sourceInner != nullptr && inner != sourceInner) {
                inner->MergeFrom(sourceInner);
            }
        } else if (kind == mkAdd) {
            TqxBarItemLink *link = InsertLink(position);
            link->Assign(source);
        }
    }
}

// Deletes the copies made for ABar, or for any bar when it is null, and descends into the
// sub-menus of the links that stay, because a merge by caption puts its copies there.
void TqxBarItemLinks::RemoveMergedLinks(TqxBar *ABar)
{
    // Runs backwards so that freeing a link does not shift those still to be visited.
    for (Integer i = Count() - 1; i >= 0; --i) {
        TqxBarItemLink *link = Links(i);
        if (link->CreatedByMerging != nullptr
            && (ABar == nullptr || link->CreatedByMerging == ABar)) {
            link->Free();
        } else if (link->Item() != nullptr) {
            if (TqxBarItemLinks *inner = link->Item()->GetItemLinks()) {
                inner->RemoveMergedLinks(ABar);
            }
        }
    }
}

// Unlike UnmergeBar, this neither restores visibility nor frees or hides a target left empty.
void ForgetBarMerges(TqxBar *ABar)
{
    TqxBarMergeData *data = MergeDataOf(ABar);
    if (TqxBar *target = data->MergedInto) {
        // A target that is being destroyed keeps its links untouched; only the relation is
        // cleared.
        if (!target->IsDestroying()) {
            target->ItemLinks()->RemoveMergedLinks(ABar);
        }
        data->MergedInto = nullptr;
        MergeDataOf(target)->MergedBars.Remove(ABar);
    }
    // The bars merged into this one lose their pointer to it, and the list is emptied afterwards
    // in one go.
    for (Integer i = data->MergedBars.Count() - 1; i >= 0; --i) {
        MergeDataOf(MergedBar(ABar, i))->MergedInto = nullptr;
    }
    data->MergedBars.Clear();
}

void TqxBar::Merge(TqxBar *ASource)
{
    MergeBar(this, ASource, true);
}

void TqxBar::Unmerge(TqxBar *ASource)
{
    UnmergeBar(this, ASource, true);
}
