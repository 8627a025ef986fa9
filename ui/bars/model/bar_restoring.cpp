// Toolbars whose windows went with their dock site's window: the manager records them while
// the site's window is destroyed and shows them again once the site has a window anew.

#include "platform/fw/scope_guards.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"

#include <algorithm>

namespace {

bool IsBarOf(const TqxBarManager *AManager, const TqxBar *ABar)
{
    TqxBars *bars = AManager->Bars();
    for (Integer i = 0; bars != nullptr && i < bars->Count(); ++i) {
        if (bars->Items(i) == ABar) {
            return true;
        }
    }
    return false;
}

} // namespace

void TqxBarManager::BeginBarRestoring()
{
    FRecordingBarsToRestore = true;
}

bool TqxBarManager::AddBarToRestore(TqxBar *ABar)
{
    if (!FRecordingBarsToRestore || ABar == nullptr) {
        return false;
    }
    if (std::find(FBarsToRestore.begin(), FBarsToRestore.end(), ABar) == FBarsToRestore.end()) {
        FBarsToRestore.push_back(ABar);
    }
    return true;
}

void TqxBarManager::ShowBarsToRestore(TqxDockControl *ADockControl)
{
    // A bar freed meanwhile is no longer among the manager's bars: it is only forgotten.
    std::erase_if(FBarsToRestore, [this](TqxBar *ABar) { return !IsBarOf(this, ABar); });
    std::vector<TqxBar *> shown;
    for (TqxBar *bar : FBarsToRestore) {
        if (bar->GetEffectiveDockControl() == ADockControl) {
            shown.push_back(bar);
        }
    }
    std::erase_if(FBarsToRestore, [&shown](TqxBar *ABar) {
        return std::find(shown.begin(), shown.end(), ABar) != shown.end();
    });
    if (FBarsToRestore.empty()) {
        FRecordingBarsToRestore = false;
    }
    const bool wasShowing = FShowingRestoredBars;
    FShowingRestoredBars = true;
    TFinallyScope done([this, wasShowing] { FShowingRestoredBars = wasShowing; });
    for (TqxBar *bar : shown) {
        if (IsBarOf(this, bar)) {
            bar->SetVisible(true);
        }
    }
}
