#pragma once

// What the manager asks of the dock sites registered with it while it updates and restyles its
// bars. The dock site implements it; the manager knows its sites through it alone.

class IqxBarDockSite
{
public:
    virtual ~IqxBarDockSite() = default;
    /// A shown site stops drawing while the manager's bars change, and draws again after.
    virtual void SetDrawingSuspended(bool ASuspended) = 0;
    /// The rows are laid out anew for the site's length and the site sized to them.
    virtual void UpdateLayout() = 0;
    /// After the manager's update: rows left with neither bars nor windows go, and a shown site
    /// lays its rows out anew and draws its frame again.
    virtual void FinishBarsUpdate() = 0;
    /// The manager's look changed: the site drops its cached background, lays its rows out,
    /// has its toolbar windows take their frames anew and draws itself again.
    virtual void RefreshLook() = 0;
};
