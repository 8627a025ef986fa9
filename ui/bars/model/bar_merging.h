#pragma once

// Merging one toolbar into another: the source bar's links are copied into the target bar where
// the items' merge kind and order place them (sub-menus of the same caption merge into each
// other), the source bar is hidden, and unmerging removes exactly the copied links and shows the
// source again. The MDI child forms use it to join their bars with the main form's.

#include "platform/win/types.h"

class TqxBar;
class TqxBarItemLinks;
class TqxBarManager;

/// Copies ASource's links into ATarget's and hides ASource. Raises EqxException (and changes
/// nothing) when ATarget is itself merged, ASource is null or ATarget, ASource is already merged
/// into ATarget, or ASource has bars merged into it. With ARememberVisibility the source's
/// visibility before its first merge is kept for the unmerge.
void MergeBar(TqxBar *ATarget, TqxBar *ASource, bool ARememberVisibility);
/// Removes the links ASource's merge created (every merged bar's with null) and shows the
/// merged bars again when ARestoreVisibility. A target that exists only for merges is freed (or
/// hidden, when it keeps itself while empty) once no bar is merged into it.
void UnmergeBar(TqxBar *ATarget, TqxBar *ASource, bool ARestoreVisibility);
/// Unmerges, last first, every bar of AManager (of any manager with null) from ATarget.
void UnmergeBarsOfManager(TqxBar *ATarget, TqxBarManager *AManager, bool ARestoreVisibility);
/// Merges again the bars the target's merge data saved, then forgets them.
void RemergeSavedBars(TqxBar *ATarget);
void SaveBarMerges(TqxBar *ATarget);
/// Takes apart every merge into AManager's bars of the bars of AFilter (of every manager with
/// null). With ARemember (customizing) the merges are saved for RemergeBars, bars that exist
/// only for merges stay, every bar merged from elsewhere stays hidden, and AManager's bars
/// merged into its own bars show as they were before merging.
void UnmergeAllBars(TqxBarManager *AManager, TqxBarManager *AFilter, bool ARemember);
/// Merges again what UnmergeAllBars saved: into the bars that stand on their own first, then
/// into those that exist for merges, which show again as they were.
void RemergeBars(TqxBarManager *AManager);
/// Shows or hides a bar taking part in a merge.
void SetBarVisibleKeepingFormBounds(TqxBar *ABar, bool AVisible);

/// A bar going away leaves every merge it takes part in: its copies leave the bar it was merged
/// into, and the bars merged into it forget it.
void ForgetBarMerges(TqxBar *ABar);

/// The bar whose links are being copied by a merge; null outside one. Copied links remember it.
TqxBar *BarBeingMerged();
