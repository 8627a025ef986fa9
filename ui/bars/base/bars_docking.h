#pragma once

// What a manager's bar collection asks of the dock sites and toolbar windows when it makes its
// default sites and moves toolbar windows between sites: both live above the bars. The toolbars
// install their side when the bar library starts; a collection exists only after that (its
// manager does). Until then there are no sites and no windows: nothing docks or moves.

#include "ui/bars/base/docking_styles.h"

class TWinControl;
class TqxBar;
class TqxBarControl;
class TqxBarManager;
class TqxBars;
class TqxDockControl;
class TqxDockRow;

class IqxBarsDocking
{
public:
    /// A site along the form's edge AStyle, kept by the manager; null where sites cannot be made.
    virtual TqxDockControl *
    CreateDefaultDockSite(TqxBarManager *ABarManager, TqxBarDockingStyle AStyle, TWinControl *AForm)
        = 0;
    /// The site forgets its manager.
    virtual void DetachDockSite(TqxDockControl *ADockControl) = 0;
    /// The site is freed.
    virtual void FreeDockSite(TqxDockControl *ADockControl) = 0;
    /// The toolbar window docks in the site at the screen point and the site lays itself out.
    virtual void
    AddToDockSite(TqxDockControl *ADockControl, TqxBarControl *AControl, const TPoint &AScreenPoint)
        = 0;
    /// The toolbar window leaves the site, which lays itself out again.
    virtual void RemoveFromDockSite(TqxDockControl *ADockControl, TqxBarControl *AControl) = 0;
    /// The toolbar window leaves its column of the row; the row's site lays itself out again
    /// when ARelayout.
    virtual void RemoveFromDockRow(TqxDockRow *ARow, TqxBarControl *AControl, bool ARelayout) = 0;
    /// Whether the site takes the bar.
    virtual bool CanDock(TqxDockControl *ADockControl, TqxBar *ABar) = 0;
    /// Whether the site of style AStyle takes the bar at the screen point: the user can reach
    /// it (a designed form offers every site), the point lies in its zone and the site is not
    /// hidden there behind a sibling window.
    virtual bool OffersDocking(TqxDockControl *ADockControl,
                               TqxBar *ABar,
                               TqxBarDockingStyle AStyle,
                               bool ADesigning,
                               const TPoint &AScreenPoint)
        = 0;
    /// The bar the toolbar window shows.
    virtual TqxBar *BarOfWindow(TqxBarControl *AControl) = 0;
    /// Where the toolbar window sits now.
    virtual TqxBarDockingStyle WindowDockingStyle(TqxBarControl *AControl) = 0;
    /// The toolbar window knows it is being dragged.
    virtual void SetWindowMoving(TqxBarControl *AControl, bool AMoving) = 0;
    /// Puts the dragged toolbar window at APoint: within its site, floating, or into the site
    /// of style AStyle (dsNone: floating).
    virtual void PlaceMovingWindow(TqxBars *ABars,
                                   TqxBarControl *AControl,
                                   TqxBarDockingStyle AStyle,
                                   TqxDockControl *ADockControl,
                                   const TPoint &APoint)
        = 0;

protected:
    virtual ~IqxBarsDocking() = default;
};

/// The toolbars' side; before it is installed, one without sites or windows.
IqxBarsDocking *BarsDocking();
/// Installs the toolbars' side (null takes it away); the one installed before, or null.
IqxBarsDocking *SetBarsDocking(IqxBarsDocking *ADocking);
