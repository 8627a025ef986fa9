/*
 * Keeps one replaceable hints pointer and falls back to a do-nothing object while it is null, so
 * callers can use the result without a null check.
 */
#include "ui/bars/base/bar_manager_hints.h"

namespace {

/// No hints installed: nothing shows.
class TqxNoBarManagerHints final : public IqxBarManagerHints
{
public:
    void ShowItemHint(TqxBarManager *, bool, const QString &, TObject *) override {}
    bool IsHintShowing() override { return false; }
    Integer GetShowDelay() override { return 1000; }
};

TqxNoBarManagerHints NoHints;
IqxBarManagerHints *Hints = nullptr;

} // namespace

IqxBarManagerHints *BarManagerHints()
{
    return Hints != nullptr ? Hints : &NoHints;
}

IqxBarManagerHints *SetBarManagerHints(IqxBarManagerHints *AHints)
{
    // Saved before the overwrite so the caller can reinstall it later.
    IqxBarManagerHints *old = Hints;
    Hints = AHints;
    return old;
}
