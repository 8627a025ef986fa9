/*
 * Forwards release and selection requests to one registered object, doing nothing or answering
 * false while none is set.
 */
#include "ui/bars/base/bar_object_helpers.h"

namespace {

IqxBarObjectHelpers *g_helpers = nullptr;

} // namespace

void SetBarObjectHelpers(IqxBarObjectHelpers *AHelpers)
{
    // The previous pointer is neither deleted nor returned.
    g_helpers = AHelpers;
}

void ReleaseBarObjectHelper(TObject *AObject)
{
    if (g_helpers != nullptr) {
        g_helpers->ReleaseObjectHelper(AObject);
    }
}

bool IsToolbarMarkNavigationSelected(TObject *AWindow)
{
    return g_helpers != nullptr && g_helpers->IsMarkNavigationSelected(AWindow);
}
