#pragma once

// What a drag of the navigation bar carries: where it came from (a bar's group or link, or an
// item dropped from elsewhere) and, recomputed at every pointer move in the bar that started it,
// where it would land. At most one exists at a time; it lives from a bar's drag start to the
// drag's end, dropped or cancelled.

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/object.h"

class TqxNavBarBase;
class TqxNavBarGroup;
class TqxNavBarItem;
class TqxNavBarItemLink;

class TqxNavBarDragObject : public TObject
{
    FW_CLASS(TqxNavBarDragObject, TObject)

public:
    TqxNavBarDragObject(TqxNavBarBase *ASourceBar,
                        TqxNavBarItem *ASourceItem,
                        TqxNavBarItemLink *ASourceLink,
                        TqxNavBarGroup *ASourceGroup);

    TqxNavBarBase *SourceBar() const { return FSourceBar; }
    TqxNavBarGroup *SourceGroup() const { return FSourceGroup; }
    TqxNavBarItemLink *SourceLink() const { return FSourceLink; }
    /// The item dropped: the one given, else with Ctrl held the source link's item (a copy).
    TqxNavBarItem *SourceItem() const;

    TqxNavBarGroup *TargetGroup() const { return FTargetGroup; }
    TqxNavBarItemLink *TargetLinkBefore() const { return FTargetLinkBefore; }
    TqxNavBarItemLink *TargetLinkAfter() const { return FTargetLinkAfter; }
    Integer TargetIndex() const { return FTargetIndex; }

    /// The target at the source bar's last pointer position.
    void UpdateTarget();
    /// A link is going away: the drag lets go of it.
    void LinkDestroyed(TqxNavBarItemLink *ALink);

private:
    TqxNavBarBase *FSourceBar;
    TqxNavBarGroup *FSourceGroup;
    TqxNavBarItemLink *FSourceLink;
    TqxNavBarItem *FSourceItem;
    TqxNavBarGroup *FTargetGroup = nullptr;
    TqxNavBarItemLink *FTargetLinkBefore = nullptr;
    TqxNavBarItemLink *FTargetLinkAfter = nullptr;
    Integer FTargetIndex = -1;
};

/// The drag under way, or null.
TqxNavBarDragObject *NavBarDragObject();
/// A bar's drag starts: it becomes the drag under way (unless one runs already).
void BeginNavBarDrag(TqxNavBarBase *ASourceBar,
                     TqxNavBarItemLink *ASourceLink,
                     TqxNavBarGroup *ASourceGroup);
/// The drag under way ends.
void EndNavBarDrag();

/// The platform's drag object of a bar's drag: the bar's own drag and copy cursors over a bar.
class TqxDragObject : public TDragControlObject
{
    FW_CLASS(TqxDragObject, TDragControlObject)

public:
    using TDragControlObject::TDragControlObject;
    TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
};
