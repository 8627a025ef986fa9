/*
 * Declares the option objects through which a program reads and changes the bar's settings, and
 * the narrow interface they use to reach the bar. Apart from the image lists, the option objects
 * derive from one base that keeps a pointer to that host, and they ask it for the control, for
 * widths and for repaints. Settings with side effects sit behind setters, and settings without any
 * are public fields. The image options keep no host pointer; they tell the bar about changes
 * through an event.
 */
#pragma once

// The bar's settings, grouped as the form designer shows them: behaviour (drag and drop, hints,
// link selection, the navigation pane's collapsing), view (group captions, space between
// groups, the navigation pane's parts), the six image lists, the cursors and the custom-draw
// events. Each setter asks the bar for the repaint level the setting needs.

#include "platform/fw/graphics/cursors.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/styles/nav_bar_collection_item.h"

#include <array>
#include <memory>

// These types appear here only as pointers, so declaring them is enough. Code that calls into
// TControl, such as GetOwner, has to stay in the implementation file, which includes its full
// definition.
class TControl;
class TqcCanvas;
class TqxNavBarViewInfo;
class TqxNavBarGroupViewInfo;
class TqxNavBarLinkViewInfo;
class TqxNavBarGroup;
class TqxNavBarItemLink;

/// What the option objects ask of the bar that owns them. The bar control implements it.
class IqxNavBarOptionsHost
{
public:
    /// The bar as a control: its size, cursors and loading state (and the options' owner).
    virtual TControl *OptionsControl() = 0;
    /// The narrowest width of an expanded navigation pane in the bar's view.
    virtual Integer NavigationPaneMinExpandedWidth() = 0;
    // Called when the pane's collapsible setting changes while the control's width is 0, after the
    // collapsed state has been worked out from that width.
    virtual void CheckCollapseState() = 0;
    // Receives the expanded width at the moment of collapsing, already raised to the minimum
    // expanded width.
    virtual void SetOriginalWidth(Integer Value) = 0;
    // The setters call this after storing the new value, so an implementation can read the options
    // back at once.
    virtual void InvalidateAll(TqxNavBarChangeType AChange) = 0;
    /// Every group loses its selected link.
    virtual void ClearSelectedLinks() = 0;

protected:
    // Protected and not virtual: option objects hold this interface without owning it, and nobody
    // can delete a bar through it.
    ~IqxNavBarOptionsHost() = default;
};

/// The base of the option objects: owned by a bar.
class TqxNavBarPersistent : public TPersistent
{
    FW_CLASS(TqxNavBarPersistent, TPersistent)

public:
    // ANavBar must not be null and has to outlive this object, because the methods use it without
    // a check.
    explicit TqxNavBarPersistent(IqxNavBarOptionsHost *ANavBar)
        : FNavBar(ANavBar)
    {}
    IqxNavBarOptionsHost *NavBar() const { return FNavBar; }
    TPersistent *GetOwner() const override;

private:
    // Not owned, and fixed for the object's lifetime.
    IqxNavBarOptionsHost *FNavBar;
};

// Five cursors with two homes: the normal and the drag cursor are read from and written to the
// bar's control, the other three are kept here. Changing one of those three sends nothing to the
// bar.
class TqxNavBarCursors : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarCursors, TqxNavBarPersistent)

public:
    explicit TqxNavBarCursors(IqxNavBarOptionsHost *ANavBar);
    TCursor DragCopyCursor() const { return FDragCopyCursor; }
    void SetDragCopyCursor(TCursor Value) { FDragCopyCursor = Value; }
    TCursor HotTrackedGroupCursor() const { return FHotTrackedGroupCursor; }
    void SetHotTrackedGroupCursor(TCursor Value) { FHotTrackedGroupCursor = Value; }
    TCursor HotTrackedLinkCursor() const { return FHotTrackedLinkCursor; }
    void SetHotTrackedLinkCursor(TCursor Value) { FHotTrackedLinkCursor = Value; }
    // Not a copy: a cursor set directly on the control shows up here, and the other way round.
    TCursor Cursor() const;
    void SetCursor(TCursor Value);
    TCursor DragCursor() const;
    void SetDragCursor(TCursor Value);
    void Assign(TPersistent *Source) override;

private:
    // These fields have no initial values here; the constructor sets all three.
    TCursor FDragCopyCursor;
    TCursor FHotTrackedGroupCursor;
    TCursor FHotTrackedLinkCursor;
};

using TqxNavBarCustomDrawEvent = TMethod<void(
    TObject *Sender, TqcCanvas *ACanvas, TqxNavBarViewInfo *AViewInfo, bool &AHandled)>;
using TqxNavBarCustomDrawGroupEvent = TMethod<void(
    TObject *Sender, TqcCanvas *ACanvas, TqxNavBarGroupViewInfo *AViewInfo, bool &AHandled)>;
using TqxNavBarCustomDrawLinkEvent = TMethod<void(
    TObject *Sender, TqcCanvas *ACanvas, TqxNavBarLinkViewInfo *AViewInfo, bool &AHandled)>;
using TqxNavBarCustomDrawGroupHintEvent = TMethod<void(TObject *Sender,
                                                       TqcCanvas *ACanvas,
                                                       TqxNavBarGroup *AGroup,
                                                       const QString &AHint,
                                                       const TRect &R,
                                                       bool &AHandled)>;
using TqxNavBarCustomDrawLinkHintEvent = TMethod<void(TObject *Sender,
                                                      TqcCanvas *ACanvas,
                                                      TqxNavBarItemLink *ALink,
                                                      const QString &AHint,
                                                      const TRect &R,
                                                      bool &AHandled)>;

/// Handlers that replace the drawing of single elements (setting one does not repaint).
class TqxNavBarCustomDrawEvents : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarCustomDrawEvents, TqxNavBarPersistent)

public:
    using TqxNavBarPersistent::TqxNavBarPersistent;
    void Assign(TPersistent *Source) override;

    // Plain fields that start out empty. A handler gets AHandled by reference, which is how it
    // passes an answer back to its caller.
    TqxNavBarCustomDrawEvent Background;
    TqxNavBarCustomDrawEvent BottomScrollButton;
    TqxNavBarCustomDrawEvent TopScrollButton;
    TqxNavBarCustomDrawGroupEvent GroupCaption;
    TqxNavBarCustomDrawGroupEvent GroupClientBackground;
    TqxNavBarCustomDrawGroupEvent GroupClientForeground;
    TqxNavBarCustomDrawGroupHintEvent GroupHint;
    TqxNavBarCustomDrawLinkEvent Link;
    TqxNavBarCustomDrawLinkHintEvent LinkHint;
    TqxNavBarCustomDrawEvent NavigationPaneHeader;
    TqxNavBarCustomDrawEvent NavigationPaneSplitter;
    TqxNavBarCustomDrawEvent NavigationPaneOverflowPanel;
    TqxNavBarCustomDrawGroupHintEvent NavigationPaneOverflowPanelHint;
};

// Settings that take effect without any call to the bar, which is why they are public fields and
// Assign simply copies them.
class TqxNavBarCommonBehaviorOptions : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarCommonBehaviorOptions, TqxNavBarPersistent)

public:
    using TqxNavBarPersistent::TqxNavBarPersistent;
    void Assign(TPersistent *Source) override;

    // All four permissions are granted at first; take a flag out of the set to forbid that
    // operation.
    TqxNavBarDragDropFlags DragDropFlags{
        fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup};
    bool ShowGroupsHint = false;
    bool ShowLinksHint = false;
};

// Keeps the rule that a collapsed pane is also collapsible. SetCollapsed refuses to break it, and
// SetCollapsible expands the pane when the permission is withdrawn.
class TqxNavBarNavigationPaneBehaviorOptions : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarNavigationPaneBehaviorOptions, TqxNavBarPersistent)

public:
    using TqxNavBarPersistent::TqxNavBarPersistent;
    void Assign(TPersistent *Source) override;

    bool Collapsible() const { return FCollapsible; }
    // Also changes Collapsed: switching on collapses a pane that is narrower than its minimum
    // expanded width, and switching off expands it.
    void SetCollapsible(bool Value);
    bool Collapsed() const { return FCollapsed; }
    /// A pane that cannot collapse stays expanded.
    void SetCollapsed(bool Value);

    // These three have no setters, so writing them does not reach the bar.
    bool AdjustWidthByPopup = false;
    bool AllowCustomizing = true;
    bool ShowOverflowPanelHints = true;

private:
    bool FCollapsible = false;
    // Write it only through SetCollapsed, which also records the width to restore and has the bar
    // rebuilt.
    bool FCollapsed = false;
};

// Two independent selection rules, both off at first. Turning off either one removes the selection
// in every group, even if the other stays on.
class TqxNavBarSideBarBehaviorOptions : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarSideBarBehaviorOptions, TqxNavBarPersistent)

public:
    using TqxNavBarPersistent::TqxNavBarPersistent;
    void Assign(TPersistent *Source) override;

    bool AllowSelectLinks() const { return FAllowSelectLinks; }
    void SetAllowSelectLinks(bool Value);
    bool EachGroupHasSelectedLink() const { return FEachGroupHasSelectedLink; }
    void SetEachGroupHasSelectedLink(bool Value);

private:
    // Called by both setters after the new value is stored, and only for a real change.
    void SelectionRuleChanged(bool Value);
    bool FAllowSelectLinks = false;
    bool FEachGroupHasSelectedLink = false;
};

// Holds the three behaviour parts and has no settings of its own. The parts are created with it
// and live exactly as long.
class TqxNavBarBehaviorOptions : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarBehaviorOptions, TqxNavBarPersistent)

public:
    explicit TqxNavBarBehaviorOptions(IqxNavBarOptionsHost *ANavBar);
    TqxNavBarCommonBehaviorOptions *Common() const { return FCommon.get(); }
    TqxNavBarNavigationPaneBehaviorOptions *NavigationPane() const { return FNavigationPane.get(); }
    TqxNavBarSideBarBehaviorOptions *SideBar() const { return FSideBar.get(); }
    // Copies part by part, with the side effects of each part's setters.
    void Assign(TPersistent *Source) override;

private:
    // Owned here; the getters hand out plain pointers that callers must not delete.
    std::unique_ptr<TqxNavBarCommonBehaviorOptions> FCommon;
    std::unique_ptr<TqxNavBarNavigationPaneBehaviorOptions> FNavigationPane;
    std::unique_ptr<TqxNavBarSideBarBehaviorOptions> FSideBar;
};

// Eight settings with one pattern: a setter clamps if needed, then Set stores a changed value and
// requests a repaint. The space between groups and the active group's caption need only a new
// layout; the other six have the view information rebuilt.
class TqxNavBarViewOptions : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarViewOptions, TqxNavBarPersistent)

public:
    using TqxNavBarPersistent::TqxNavBarPersistent;
    void Assign(TPersistent *Source) override;

    bool ShowGroupCaptions() const { return FShowGroupCaptions; }
    void SetShowGroupCaptions(bool Value);
    bool ShowSpecialGroup() const { return FShowSpecialGroup; }
    void SetShowSpecialGroup(bool Value);
    Integer SpaceBetweenGroups() const { return FSpaceBetweenGroups; }
    /// Negative values are stored as 0.
    void SetSpaceBetweenGroups(Integer Value);
    Integer MaxVisibleGroups() const { return FMaxVisibleGroups; }
    /// Values below -1 (no limit) are stored as -1.
    void SetMaxVisibleGroups(Integer Value);
    bool OverflowPanelUseSmallImages() const { return FOverflowPanelUseSmallImages; }
    void SetOverflowPanelUseSmallImages(bool Value);
    bool ShowActiveGroupCaptionWhenCollapsed() const { return FShowActiveGroupCaption; }
    void SetShowActiveGroupCaptionWhenCollapsed(bool Value);
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    bool ShowOverflowPanel() const { return FShowOverflowPanel; }
    void SetShowOverflowPanel(bool Value);

private:
    // Defined in the implementation file, so it can be used only there. Both V arguments must have
    // the same type, since the compiler deduces V from each of them.
    template<class V>
    void Set(V &Field, V Value, TqxNavBarChangeType AChange);

    // The initial values are set here directly, without the setters, so building the object sends
    // no request to the bar.
    bool FShowGroupCaptions = true;
    bool FShowSpecialGroup = false;
    Integer FSpaceBetweenGroups = 0;
    // -1 means no limit, so by default the number of visible groups is not restricted.
    Integer FMaxVisibleGroups = -1;
    bool FOverflowPanelUseSmallImages = true;
    bool FShowActiveGroupCaption = false;
    bool FShowHeader = true;
    bool FShowOverflowPanel = true;
};

/// The six image lists; freeing a list clears every property that refers to it.
class TqxNavBarImageOptions : public TqxNavBarNexusPersistent
{
    FW_CLASS(TqxNavBarImageOptions, TqxNavBarNexusPersistent)

public:
    // The values index both arrays below. KindCount is their size and not a kind, so it must not
    // be passed to Images or SetImages, which do not check the range.
    enum TKind { DisabledSmall, DisabledLarge, HotSmall, HotLarge, Large, Small, KindCount };

    // Takes only the control from the host and does not keep the host itself. Whoever wants to
    // hear of list changes sets OnChange afterwards.
    explicit TqxNavBarImageOptions(IqxNavBarOptionsHost *ANavBar);
    // Lets go of every list without calling OnChange.
    ~TqxNavBarImageOptions() override;

    TCustomImageList *Images(TKind AKind) const { return FLists[AKind]; }
    // Null clears the kind. Clearing a list that was set reports a change through OnChange, and
    // clearing an empty kind does not.
    void SetImages(TKind AKind, TCustomImageList *Value);
    TCustomImageList *SmallImages() const { return FLists[Small]; }
    TCustomImageList *LargeImages() const { return FLists[Large]; }
    void Assign(TPersistent *Source) override;

    /// Called for a change of any list (the bar rebuilds its layout).
    TNotifyEvent OnChange;

protected:
    /// A list being freed: every property that refers to it forgets it.
    void FreeNotification(TComponent *AComponent) override;

private:
    // Common end of all change reports: from the change links, from clearing a list and from a
    // list being freed. It does nothing while OnChange is empty.
    void ListChanged(TObject *Sender);

    // Not owned; null stands for no list. FreeNotification sets entries to null when their list is
    // freed, so no dangling pointer stays behind.
    std::array<TCustomImageList *, KindCount> FLists{};
    // Owned, one for each kind and created in the constructor. They stay in place when lists are
    // exchanged.
    std::array<std::unique_ptr<TChangeLink>, KindCount> FChangeLinks;
};
