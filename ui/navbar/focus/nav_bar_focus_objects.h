#pragma once

// The concrete focus objects of a bar: the bar (root), each group (its caption, then its link
// area), the caption of a group, the link area and each link. Captions and links take the focus;
// the others only hold children.

#include "ui/navbar/focus/nav_bar_focus_helper.h"

class TqxNavBarGroup;
class TqxNavBarItemLink;
class TqxNavBarGroupViewInfo;

class TqxNavBarAccessibilityHelper : public TqxNavBarCustomAccessibilityHelper
{
    FW_CLASS(TqxNavBarAccessibilityHelper, TqxNavBarCustomAccessibilityHelper)

public:
    explicit TqxNavBarAccessibilityHelper(TqxNavBarBase *ABar);
    TRect GetBounds() override;
    bool IsContainer() override { return true; }

protected:
    Integer GetOwnChildCount() override;
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override;
};

/// The base of the objects that belong to a group.
class TqxNavBarGroupPartAccessibilityHelper : public TqxNavBarCustomAccessibilityHelper
{
    FW_CLASS(TqxNavBarGroupPartAccessibilityHelper, TqxNavBarCustomAccessibilityHelper)

public:
    TqxNavBarGroupPartAccessibilityHelper(TqxNavBarGroup *AGroup, TqxNavBarBase *ABar);
    TqxNavBarGroup *Group() const { return FGroup; }

protected:
    /// The group's layout, or null when the group is not laid out.
    TqxNavBarGroupViewInfo *GroupViewInfo() const;

private:
    TqxNavBarGroup *FGroup;
};

class TqxNavBarGroupAccessibilityHelper : public TqxNavBarGroupPartAccessibilityHelper
{
    FW_CLASS(TqxNavBarGroupAccessibilityHelper, TqxNavBarGroupPartAccessibilityHelper)

public:
    using TqxNavBarGroupPartAccessibilityHelper::TqxNavBarGroupPartAccessibilityHelper;
    TqcAccessibilityHelper *GetParentHelper() override;
    Cardinal GetStateFlags(Integer AChildID) override;
    TRect GetBounds() override;
    bool IsContainer() override { return true; }

protected:
    Integer GetOwnChildCount() override { return 2; }
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override;
};

class TqxNavBarGroupCaptionPanelAccessibilityHelper : public TqxNavBarGroupPartAccessibilityHelper
{
    FW_CLASS(TqxNavBarGroupCaptionPanelAccessibilityHelper, TqxNavBarGroupPartAccessibilityHelper)

public:
    using TqxNavBarGroupPartAccessibilityHelper::TqxNavBarGroupPartAccessibilityHelper;
    TqcAccessibilityHelper *GetParentHelper() override;
    Cardinal GetStateFlags(Integer AChildID) override;
    TRect GetBounds() override;
    bool IsContainer() override { return false; }
    bool CanTakeEntryFocus() override { return true; }
    /// Views with one active group: Enter and Space click the caption. Views whose groups
    /// open and close: Space toggles, keypad plus opens, minus closes (expandable groups only).
    bool IsActionKey(Word AKey) override;
    void ExecuteAction(Word AKey) override;
    void MakeVisible() override;
};

class TqxNavBarItemLinkContainerAccessibilityHelper : public TqxNavBarGroupPartAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemLinkContainerAccessibilityHelper, TqxNavBarGroupPartAccessibilityHelper)

public:
    using TqxNavBarGroupPartAccessibilityHelper::TqxNavBarGroupPartAccessibilityHelper;
    TqcAccessibilityHelper *GetParentHelper() override;
    Cardinal GetStateFlags(Integer AChildID) override;
    TRect GetBounds() override;
    bool IsContainer() override { return true; }
    bool GetScrollInfo(Integer &AHiddenExtent, Integer &AFirstChildTop) override;

protected:
    Integer GetOwnChildCount() override;
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override;
};

class TqxNavBarItemLinkAccessibilityHelper : public TqxNavBarCustomAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemLinkAccessibilityHelper, TqxNavBarCustomAccessibilityHelper)

public:
    TqxNavBarItemLinkAccessibilityHelper(TqxNavBarItemLink *ALink, TqxNavBarBase *ABar);
    TqxNavBarItemLink *Link() const { return FLink; }
    TqcAccessibilityHelper *GetParentHelper() override;
    Cardinal GetStateFlags(Integer AChildID) override;
    TRect GetBounds() override;
    bool IsContainer() override { return false; }
    bool CanTakeEntryFocus() override { return true; }
    bool IsActionKey(Word AKey) override;
    void ExecuteAction(Word AKey) override;
    void MakeVisible() override;
    /// The caption of the link's group takes the focus over when it can.
    void RemoveFocus() override;

private:
    TqxNavBarItemLink *FLink;
};
