#pragma once

// The stored layout's side above the manager: the position store that names a toolbar's dock
// site in the store and finds it again. The format's records and names, and the manager's
// reading and writing, are the manager's own (base/bar_manager_layout.h).

#include "platform/fw/classes.h"
#include "ui/bars/base/bar_manager_layout.h"

#include <QString>

class TqxBar;
class TqxBarManager;
class TqxDockControl;

/// The store every manager uses: it reads a toolbar's real dock site, docking style, row, offsets
/// and float position, and applies a read one to the toolbar, so a saved layout brings the bars
/// back where the user left them. Named dock sites are stored by their component path and found
/// again by it.
class TqxBarDefaultPositionStore
    : public TObject
    , public IqxBarPositionStore
{
    FW_CLASS(TqxBarDefaultPositionStore, TObject)

public:
    TqxBarStoredPosition GetBarPosition(TqxBar *ABar) override;
    void SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition) override;
};

/// The component's name behind the names of its owners up to the form, when its owner is not
/// ARoot; empty for an unnamed component.
QString GetStoredComponentPath(TComponent *AComponent, TComponent *ARoot);
/// The dock site a stored path names: with a "." the part before it names a form of the
/// program and the rest a component inside it; without, a component of the manager's owner.
/// Null when nothing matches; raises EqxException when the component is not a dock site.
TqxDockControl *FindDockControlByPath(const QString &APath, TqxBarManager *AManager);
/// The bar is hidden only while its form's window is made again; it comes back with the new
/// window and is stored as shown.
bool IsBarHiddenForRecreation(const TqxBar *ABar);
