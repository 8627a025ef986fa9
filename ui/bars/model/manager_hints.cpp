// The manager's hints: what it asks of the shared hint window, and when it asks nothing.

#include "ui/bars/base/bar_manager_hints.h"
#include "ui/bars/model/bar_manager.h"

void TqxBarManager::ShowItemHint(bool AShow, const QString &AText, TObject *AHintObject)
{
    if (IsCustomizingOrDesigning() || !FShowHint) {
        return;
    }
    BarManagerHints()->ShowItemHint(this, AShow, AText, AHintObject);
}

bool TqxBarManager::IsHintShowing() const
{
    return BarManagerHints()->IsHintShowing();
}
