#pragma once

// What the content of a navigation bar asks of the bar that hosts its collections: the
// collections themselves, the active group, the rules for selected links, and the objects of
// the layers above the model that groups and links own (a group's hosted control, the elements'
// keyboard-focus objects). The bar control implements it; the model reaches its bar only
// through it.

class TComponent;
class TControl;
class TObject;
class TqxNavBarGroup;
class TqxNavBarGroups;
class TqxNavBarItems;
class TqxNavBarGroupControl;
class TqxNavBarCustomAccessibilityHelper;

/// The elements that own a keyboard-focus object.
enum class TqxNavBarFocusElement { Group, GroupCaptionPanel, GroupLinkContainer, Link };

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

    /// Makes a control for the group, owned by the group's owner, binds it to the group, names
    /// it after the group and places it on the bar.
    virtual void CreateGroupControl(TqxNavBarGroup *AGroup) = 0;
    /// Ties the control to the group (ABound) or unties it when it is still tied to that group;
    /// answers the control as the window it is (the group watches it go and shows or hides it).
    virtual TControl *
    BindGroupControl(TqxNavBarGroupControl *AControl, TqxNavBarGroup *AGroup, bool ABound)
        = 0;
    /// Whether the control sits on this bar.
    virtual bool IsGroupControlOnBar(TqxNavBarGroupControl *AControl) const = 0;
    /// A new focus object of the element (AElement: the group or link), already referenced.
    virtual TqxNavBarCustomAccessibilityHelper *
    CreateAccessibilityHelper(TqxNavBarFocusElement AKind, TObject *AElement)
        = 0;
    /// The element is going: its object learns that and the reference is dropped.
    virtual void ReleaseAccessibilityHelper(TqxNavBarCustomAccessibilityHelper *&AHelper) = 0;

protected:
    ~IqxNavBarModelHost() = default;
};
