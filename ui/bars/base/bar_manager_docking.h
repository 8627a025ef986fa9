#pragma once

// What a manager asks of the dock sites it keeps: a site's state, the site a bar's window sits
// in, and the site laying itself out or colouring itself anew. The dock sites install their
// side when the bar library starts; without it no site answers: none is going or one of the
// form's edges, no bar's window sits in one, and nothing is laid out again.

class IqxBarDockSite;
class TqxBar;
class TqxDockControl;

class IqxBarManagerDocking
{
public:
    /// The manager goes before the site: the site forgets it.
    virtual void ManagerGone(TqxDockControl *ADockControl) = 0;
    /// The site is being freed (it has let go of its bars itself).
    virtual bool IsDockSiteDestroying(TqxDockControl *ADockControl) = 0;
    /// One of the sites on the form's edges, which the manager's bars fall back to.
    virtual bool IsMainDockSite(TqxDockControl *ADockControl) = 0;
    /// The site the bar's window is docked in now; null while it floats or has no window.
    virtual TqxDockControl *BarWindowDockSite(TqxBar *ABar) = 0;
    /// The site takes its frame (AFrames) or lays out its rows again.
    virtual void UpdateDockSite(TqxDockControl *ADockControl, bool AFrames) = 0;
    /// The site takes the manager's dock colour again.
    virtual void UpdateDockSiteColor(TqxDockControl *ADockControl) = 0;
    /// The site as the manager drives it through its updates and looks.
    virtual IqxBarDockSite *DockSite(TqxDockControl *ADockControl) = 0;

protected:
    virtual ~IqxBarManagerDocking() = default;
};

/// The dock sites' side; before it is installed, one where no site answers.
IqxBarManagerDocking *BarManagerDocking();
/// Installs the dock sites' side (null takes it away); the one installed before, or null.
IqxBarManagerDocking *SetBarManagerDocking(IqxBarManagerDocking *ADocking);
