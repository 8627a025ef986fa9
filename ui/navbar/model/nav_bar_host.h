#pragma once

// What the content of a navigation bar asks of the bar that hosts its collections: the
// collections themselves, the active group and the rules for selected links. The bar control
// implements it; the model reaches its bar only through it.

class TqxNavBarGroup;
class TqxNavBarGroups;
class TqxNavBarItems;

class IqxNavBarModelHost
{
public:
    virtual TqxNavBarGroups *Groups() const = 0;
    virtual TqxNavBarItems *Items() const = 0;
    virtual bool AllowSelectLinks() const = 0;
    virtual bool EachGroupHasSelectedLink() const = 0;
    /// Every group loses its selected link.
    virtual void ClearSelectedLinks() = 0;
    virtual TqxNavBarGroup *GetActiveGroup() = 0;
    virtual void SetActiveGroup(TqxNavBarGroup *AGroup) = 0;

protected:
    ~IqxNavBarModelHost() = default;
};
