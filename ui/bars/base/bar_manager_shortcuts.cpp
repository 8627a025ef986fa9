/*
 * Keeps the installed shortcut handler behind one pointer, with a fallback whose answers mean "not
 * handled", so a search simply goes on.
 */
#include "ui/bars/base/bar_manager_shortcuts.h"

namespace {

/// No keys installed: no shortcut is taken, no accelerator found.
class TqxNoBarManagerShortCuts final : public IqxBarManagerShortCuts
{
public:
    bool HandlePopupLinksShortCut(TqxBarManager *, TWinControl *, TShortCut) override
    {
        return false;
    }
    bool HandleShortCutInManager(TqxBarManager *, TShortCut, TqxBarManager *) override
    {
        return false;
    }
    TqxBarItemLink *FindAccelLinkInManager(TqxBarManager *, Word, Integer) override
    {
        return nullptr;
    }
};

TqxNoBarManagerShortCuts NoShortCuts;
IqxBarManagerShortCuts *ShortCuts = nullptr;

} // namespace

IqxBarManagerShortCuts *BarManagerShortCuts()
{
    // Chosen anew on each call: a result kept from before an install still points at the fallback.
    return ShortCuts != nullptr ? ShortCuts : &NoShortCuts;
}

IqxBarManagerShortCuts *SetBarManagerShortCuts(IqxBarManagerShortCuts *AShortCuts)
{
    IqxBarManagerShortCuts *old = ShortCuts;
    // Only the pointer changes hands; nothing is deleted here, so the installed object must
    // outlive its use.
    ShortCuts = AShortCuts;
    return old;
}
