#pragma once

// The content of a navigation bar: groups (sections with a header and a list of links), items
// (the commands, optionally bound to an action) and the links that show an item inside a group.
// An item lives once in the bar's item collection and may be linked from any number of groups;
// freeing an item removes every link to it. A group's selection is a reference to one of its
// links, so moving or deleting other links never changes which link is selected.

#include "platform/fw/collection.h"
#include "platform/fw/events.h"
#include "ui/common/core/component_collections.h"
#include "ui/navbar/model/nav_bar_host.h"
#include "ui/navbar/model/nav_bar_item_calculator.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <memory>

class TBasicAction;
class TqxNavBarGroup;
class TqxNavBarItem;
class TqxNavBarItemActionLink;
class TqxNavBarLinkViewInfo;
class TqxNavBarGroupControl;
class TqxNavBarGroupControlOptions;
class TqxNavBarCustomAccessibilityHelper;

/// The collection item base of groups and items: a component that belongs to its bar.
class TqxNavBarCustomItem : public TqxNavBarComponentCollectionItem
{
    FW_CLASS(TqxNavBarCustomItem, TqxNavBarComponentCollectionItem)

public:
    explicit TqxNavBarCustomItem(TComponent *AOwner);

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    const QString &Hint() const { return FHint; }
    /// Stores the text without notifying anyone: the hint is read when it is shown.
    void SetHint(const QString &Value) { FHint = Value; }
    Integer LargeImageIndex() const { return FLargeImageIndex; }
    void SetLargeImageIndex(Integer Value);
    Integer SmallImageIndex() const { return FSmallImageIndex; }
    void SetSmallImageIndex(Integer Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    /// The bar the item belongs to (the host of its collection), or null.
    IqxNavBarModelHost *NavBar() const;
    void Assign(TPersistent *Source) override;
    void SetName(const QString &NewName) override;

    TNotifyEvent OnClick;

protected:
    virtual void DoSetVisible(bool Value);
    using TqcComponentCollectionItem::Changed;

    bool FVisible = true;

private:
    QString FCaption;
    QString FHint;
    Integer FLargeImageIndex = -1;
    Integer FSmallImageIndex = -1;
};

class TqxNavBarItemLinks;

class TqxNavBarItemLink : public TCollectionItem
{
    FW_CLASS(TqxNavBarItemLink, TCollectionItem)

public:
    explicit TqxNavBarItemLink(TCollection *ACollection);
    ~TqxNavBarItemLink() override;

    TqxNavBarItem *Item() const { return FItem; }
    /// A plain reference: no notification (every reader tolerates null).
    void SetItem(TqxNavBarItem *Value) { FItem = Value; }
    void *Data = nullptr;

    /// The group whose links hold this link, or null.
    TqxNavBarGroup *Group() const;
    bool IsSelected() const;
    void SetSelected(bool Value);
    /// An item is assigned and enabled.
    bool CanSelect() const;
    void Assign(TPersistent *Source) override;
    /// The link's keyboard-focus object, made on first request.
    TqxNavBarCustomAccessibilityHelper *GetAccessibilityHelper();

private:
    TqxNavBarItem *FItem = nullptr;
    TqxNavBarCustomAccessibilityHelper *FAccessibilityHelper = nullptr;
};

class TqxNavBarItemLinks : public TCollection
{
    FW_CLASS(TqxNavBarItemLinks, TCollection)

public:
    explicit TqxNavBarItemLinks(TqxNavBarGroup *AGroup);
    TqxNavBarGroup *Group() const { return FGroup; }
    TPersistent *GetOwner() const override;
    TqxNavBarItemLink *Link(Integer Index) const
    {
        return static_cast<TqxNavBarItemLink *>(Items(Index));
    }

protected:
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;

private:
    TqxNavBarGroup *FGroup;
};

class TqxNavBarGroup : public TqxNavBarCustomItem
{
    FW_CLASS(TqxNavBarGroup, TqxNavBarCustomItem)

public:
    explicit TqxNavBarGroup(TComponent *AOwner);
    ~TqxNavBarGroup() override;

    Integer LinkCount() const { return FLinks->Count(); }
    TqxNavBarItemLink *Link(Integer Index) const { return FLinks->Link(Index); }
    TqxNavBarItemLinks *Links() const { return FLinks; }

    /// A new link to an item of the same bar; an item of another bar is refused.
    TqxNavBarItemLink *CreateLink(TqxNavBarItem *AItem);
    void ClearLinks();
    void RemoveLink(Integer Index);
    /// Deletes every link of this group that shows the item.
    void RemoveLinks(TqxNavBarItem *AItem);

    Integer SelectedLinkIndex() const;
    void SetSelectedLinkIndex(Integer Value);
    TqxNavBarItemLink *SelectedLink() const { return FSelectedLink; }
    /// The stored index; readers bound it by the link count (it may be one too high for a
    /// moment after the last link went).
    Integer TopVisibleLinkIndex() const { return FTopVisibleLinkIndex; }
    void SetTopVisibleLinkIndex(Integer Value);

    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    bool Expandable() const { return FExpandable; }
    void SetExpandable(bool Value) { FExpandable = Value; }
    /// Whether the header shows the expand/collapse sign.
    bool ShowExpandButton() const { return FShowExpandButton; }
    void SetShowExpandButton(bool Value);
    bool ShowAsIconView() const { return FShowAsIconView; }
    void SetShowAsIconView(bool Value);
    /// Whether the navigation pane's customize menu offers to show or hide the group.
    bool VisibleForCustomization() const { return FVisibleForCustomization; }
    void SetVisibleForCustomization(bool Value) { FVisibleForCustomization = Value; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    bool LinksUseSmallImages() const { return FLinksUseSmallImages; }
    void SetLinksUseSmallImages(bool Value);
    bool UseSmallImages() const { return FUseSmallImages; }
    void SetUseSmallImages(bool Value);
    TqcTopBottom Align() const { return FAlign; }
    void SetAlign(TqcTopBottom Value);

    /// Lets each linked item's action update its state (once per link).
    void InitiateActions() override;
    void Loaded() override;
    /// References to repository styles: Background, Control, Header, HeaderActive,
    /// HeaderActiveHotTracked, HeaderActivePressed, HeaderHotTracked, HeaderPressed.
    TqxNavBarBaseCustomStyles *CustomStyles() const { return FCustomStyles.get(); }

    // --- hosted control (a window shown in place of the links) ---
    TqxNavBarGroupControlOptions *OptionsGroupControl() const { return FOptionsGroupControl.get(); }
    TqxNavBarGroupControl *Control() const { return FControl; }
    bool UseControl() const;
    void SetUseControl(bool Value);
    bool ShowControl() const;
    void SetShowControl(bool Value);
    /// The group takes the height the other groups leave (views that stack groups).
    bool UseRestSpace() const { return FUseRestSpace; }
    void SetUseRestSpace(bool Value);
    /// Makes a control for the group (not while loading, not when it has one, only in a bar).
    virtual void CreateGroupControl();
    virtual void DestroyGroupControl();
    /// Binds a control made elsewhere that sits on the group's bar to the group (the group does
    /// not free it on release); any other control, or a group outside a bar, changes nothing.
    virtual void AcceptGroupControl(TqxNavBarGroupControl *AControl);
    virtual void ReleaseGroupControl();
    /// The keyboard-focus objects of the group, its caption and its link area (made on first
    /// request).
    TqxNavBarCustomAccessibilityHelper *GetAccessibilityHelper();
    TqxNavBarCustomAccessibilityHelper *GetCaptionPanelAccessibilityHelper();
    TqxNavBarCustomAccessibilityHelper *GetLinkContainerAccessibilityHelper();
    /// The bound control changed its size or visibility: lay the bar out again.
    void GroupControlChanged() { Changed(true); }

    TNotifyEvent OnCollapsed;
    TNotifyEvent OnExpanded;
    TNotifyEvent OnSelectedLinkChanged;
    TNotifyEvent OnTopVisibleLinkChanged;

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) override;
    void DoSetVisible(bool Value) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TqxNavBarItemLinks;
    friend class TqxNavBarItemLink;
    friend class TqxNavBarGroupControlOptions;
    void LinksChanged(TqxNavBarItemLink *ALink);
    void LinkChanged() { Changed(true); }
    /// The bound control is going away on its own: the group stops using a control.
    void ControlRemoved();
    void StylesChanged(TObject *, Integer) { Changed(true); }

    std::unique_ptr<TqxNavBarBaseCustomStyles> FCustomStyles;
    TqxNavBarItemLinks *FLinks;
    TqxNavBarItemLink *FSelectedLink = nullptr;
    Integer FPendingSelectedLinkIndex = -1;
    Integer FTopVisibleLinkIndex = 0;
    bool FExpanded = true;
    bool FExpandable = true;
    bool FShowExpandButton = true;
    bool FShowAsIconView = false;
    bool FVisibleForCustomization = true;
    bool FShowCaption = true;
    bool FLinksUseSmallImages = true;
    bool FUseSmallImages = true;
    TqcTopBottom FAlign = vaTopAligned;
    std::unique_ptr<TqxNavBarGroupControlOptions> FOptionsGroupControl;
    TqxNavBarGroupControl *FControl = nullptr;
    /// The same control as a window (the host binds it).
    TControl *FControlWindow = nullptr;
    bool FUseRestSpace = false;
    TqxNavBarCustomAccessibilityHelper *FAccessibilityHelper = nullptr;
    TqxNavBarCustomAccessibilityHelper *FCaptionPanelAccessibilityHelper = nullptr;
    TqxNavBarCustomAccessibilityHelper *FLinkContainerAccessibilityHelper = nullptr;
    /// The group's three focus objects go with it.
    void ReleaseAccessibilityHelpers();
};

class TqxNavBarItem : public TqxNavBarCustomItem
{
    FW_CLASS(TqxNavBarItem, TqxNavBarCustomItem)

public:
    explicit TqxNavBarItem(TComponent *AOwner);
    ~TqxNavBarItem() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// Items are selectable while enabled.
    virtual bool CanSelect() const { return FEnabled; }

    TBasicAction *Action() const;
    /// Binds the item to an action (null unbinds); the action's caption, hint, state and image
    /// are taken over (while loading only where the item still holds its own default), and so
    /// is every later change of them.
    void SetAction(TBasicAction *Value);
    TqxNavBarItemActionLink *ActionLink() const { return FActionLink.get(); }
    /// Copies the action's values into the item.
    void ActionChange(TBasicAction *Sender, bool CheckDefaults);
    /// Lays out the links of this item (the layout asks it for every link).
    virtual const TqxNavBarCustomGroupItemCalculator &GetCalculatorClass() const;
    /// Draws one link of this item through the painter.
    virtual void Draw(IqxNavBarLinkPainter *APainter, TqxNavBarLinkViewInfo *ALinkInfo);
    void Loaded() override;
    void Assign(TPersistent *Source) override;
    /// References to repository styles: Item, ItemDisabled, ItemHotTracked, ItemPressed.
    TqxNavBarBaseCustomStyles *CustomStyles() const { return FCustomStyles.get(); }

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void StylesChanged(TObject *, Integer) { Changed(false); }
    /// The action link's change event: the action told its clients that it changed.
    void DoActionChange(TObject *Sender);

    std::unique_ptr<TqxNavBarBaseCustomStyles> FCustomStyles;
    std::unique_ptr<TqxNavBarItemActionLink> FActionLink;
    bool FEnabled = true;
};

/// The typed collection base of the bar's groups and items.
class TqxNavBarCustomItems : public TqxNavBarComponentCollection
{
    FW_CLASS(TqxNavBarCustomItems, TqxNavBarComponentCollection)

public:
    using TqxNavBarComponentCollection::TqxNavBarComponentCollection;
    TqxNavBarCustomItem *Items(Integer Index) const
    {
        return static_cast<TqxNavBarCustomItem *>(GetItem(Index));
    }
    Integer Count() const { return GetCount(); }
    /// The first item whose caption equals the text exactly.
    TqxNavBarCustomItem *FindItemByCaption(const QString &ACaption) const;
    TqxNavBarCustomItem *FindItemByName(const QString &AName) const
    {
        return static_cast<TqxNavBarCustomItem *>(
            TqxNavBarComponentCollection::FindItemByName(AName));
    }
};

class TqxNavBarGroups : public TqxNavBarCustomItems
{
    FW_CLASS(TqxNavBarGroups, TqxNavBarCustomItems)

public:
    explicit TqxNavBarGroups(TComponent *ABar);
    TqxNavBarGroup *Add() { return static_cast<TqxNavBarGroup *>(TqcComponentCollection::Add()); }
    TqxNavBarGroup *Items(Integer Index) const
    {
        return static_cast<TqxNavBarGroup *>(GetItem(Index));
    }

    /// A link was added or is going (not reported inside an update).
    TMethod<void(TObject *Sender, TqxNavBarItemLink *ALink)> OnLinksChange;
    void DoLinksChange(TqxNavBarItemLink *ALink);
    /// Every link that is destroyed, also inside an update or with its group: whoever keeps a
    /// reference to it lets go.
    TMethod<void(TObject *Sender, TqxNavBarItemLink *ALink)> OnLinkDestroying;

    /// The group expanded last, until a layout that scrolls brings it into view and clears it
    /// (null when none or when that group left the bar).
    TqxNavBarGroup *JustExpandedGroup() const { return FJustExpandedGroup; }
    void SetJustExpandedGroup(TqxNavBarGroup *AGroup) { FJustExpandedGroup = AGroup; }

protected:
    void Notify(TqcComponentCollectionItem *AItem, Integer AAction) override;

private:
    TqxNavBarGroup *FJustExpandedGroup = nullptr;
};

class TqxNavBarItems : public TqxNavBarCustomItems
{
    FW_CLASS(TqxNavBarItems, TqxNavBarCustomItems)

public:
    explicit TqxNavBarItems(TComponent *ABar);
    TqxNavBarItem *Add() { return static_cast<TqxNavBarItem *>(TqcComponentCollection::Add()); }
    /// As Add, with an item of the given class.
    TqxNavBarItem *AddItemOfClass(TClassOf<TqxNavBarItem> AItemClass);
    TqxNavBarItem *Items(Integer Index) const
    {
        return static_cast<TqxNavBarItem *>(GetItem(Index));
    }
    /// From other items: in one update, this collection is cleared and takes an item of each
    /// source item's own class with its values.
    void Assign(TPersistent *Source) override;
};
