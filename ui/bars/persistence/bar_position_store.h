#pragma once

// The position store a manager uses unless the program installs its own: it reads a toolbar's
// real dock and float position and applies a read one to the toolbar, so a saved layout brings
// the bars back where the user left them.

#include "ui/bars/persistence/bar_layout.h"

class TqxBarDockPositionStore : public TqxBarDefaultPositionStore
{
    FW_CLASS(TqxBarDockPositionStore, TqxBarDefaultPositionStore)

public:
    TqxBarStoredPosition GetBarPosition(TqxBar *ABar) override;
    void SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition) override;
};
