#pragma once

// The navigation pane's accessibility objects: one per part that is neither a group nor a link
// (the overflow panel with its buttons and customize button, the header's collapse button, the
// active group's button, the collapsed strip with its collapse bar and link entries). Keyboard
// navigation moves the focus between them and sends them keys; Enter or Space acts as a click on
// the part (pressed on the key's press, run on its release). They hang under one root that stands
// for the bar's own object and remembers which object holds the focus.

#include "ui/common/accessibility/accessibility_helper.h"

#include <vector>

class TqxCustomNavBar;
class TqxNavBarNavigationPaneViewInfo;
class TqxNavBarOverflowPanelViewInfo;
class TqxNavBarItemPanelViewInfo;

inline constexpr Cardinal STATE_SYSTEM_UNAVAILABLE = 0x1;

class TqxNavBarPaneAccessibilityRoot;

class TqxNavBarPaneAccessibilityHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TqxNavBarPaneAccessibilityHelper, TqcAccessibilityHelper)

public:
    TqxNavBarPaneAccessibilityHelper(TqxCustomNavBar *AOwnerControl,
                                     TqxNavBarPaneAccessibilityHelper *AParent);
    ~TqxNavBarPaneAccessibilityHelper() override;

    TqxCustomNavBar *OwnerControl() const { return FOwnerControl; }
    TqxNavBarPaneAccessibilityHelper *Parent() const { return FParent; }
    void AddChildHelper(TqxNavBarPaneAccessibilityHelper *AChild);
    void RemoveChildHelper(TqxNavBarPaneAccessibilityHelper *AChild);
    Integer AttachedChildCount() const { return static_cast<Integer>(FChildren.size()); }

    TqcAccessibilityHelper *GetParentHelper() override { return FParent; }
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override { return AttachedChildCount(); }
    /// The parent's state; objects add their own bits.
    Cardinal GetStateFlags(Integer AChild) override;

    /// The rectangle in the bar's client coordinates.
    virtual TRect GetBounds() { return {}; }
    virtual bool IsContainer() { return false; }
    virtual bool CanTakeEntryFocus() { return false; }
    virtual bool IsActionKey(Word) { return false; }
    virtual void ExecuteAction() {}
    virtual TqxNavBarPaneAccessibilityHelper *GetFocusPartner() { return nullptr; }

    /// Presses the object when the key is its action key; the release runs the action.
    void KeyDown(Word AKey);
    void KeyUp(Word AKey);
    bool IsPressed() const { return FPressed; }
    void SetPressed(bool Value) { FPressed = Value; }
    bool CanFocus();
    bool IsFocused();
    TqxNavBarPaneAccessibilityRoot *Root();

protected:
    /// Enter and Space.
    static bool IsEnterOrSpace(Word AKey);

private:
    TqxCustomNavBar *FOwnerControl;
    TqxNavBarPaneAccessibilityHelper *FParent;
    std::vector<TqxNavBarPaneAccessibilityHelper *> FChildren;
    bool FPressed = false;
};

/// Stands for the bar's own object: visible while the bar is, and the keeper of the focus.
class TqxNavBarPaneAccessibilityRoot : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarPaneAccessibilityRoot, TqxNavBarPaneAccessibilityHelper)

public:
    explicit TqxNavBarPaneAccessibilityRoot(TqxCustomNavBar *AOwnerControl);

    Cardinal GetStateFlags(Integer AChild) override;
    bool IsContainer() override { return true; }
    TqxNavBarPaneAccessibilityHelper *FocusedObject() const { return FFocused; }
    /// A focus change clears the pressed state of the object that loses it.
    void SetFocusedObject(TqxNavBarPaneAccessibilityHelper *AObject);
    /// The focused object or its focus partner is the object.
    bool IsFocused(TqxNavBarPaneAccessibilityHelper *AObject);

private:
    TqxNavBarPaneAccessibilityHelper *FFocused = nullptr;
};

/// Takes the creator's reference on a new object.
template<class T>
T *CreatePaneAccessibilityHelper(T *AHelper)
{
    AHelper->AddRef();
    return AHelper;
}

/// Tells the object its element is gone (the root forgets it as the focused object) and drops
/// the creator's reference.
void ReleasePaneAccessibilityHelperObject(TqxNavBarPaneAccessibilityHelper *AHelper);
template<class T>
void ReleasePaneAccessibilityHelper(T *&AHelper)
{
    if (AHelper != nullptr) {
        ReleasePaneAccessibilityHelperObject(AHelper);
        AHelper = nullptr;
    }
}

/// An object with one child per entry of a list, brought to the list's count on every request.
class TqxNavBarItemCollectionAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemCollectionAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    using TqxNavBarPaneAccessibilityHelper::TqxNavBarPaneAccessibilityHelper;
    ~TqxNavBarItemCollectionAccessibilityHelper() override;

    virtual Integer GetItemCount() = 0;
    void SyncItemHelpers() { SetItemHelperCount(GetItemCount()); }
    Integer ItemHelperCount();
    TqxNavBarPaneAccessibilityHelper *ItemHelper(Integer AIndex);

    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    bool IsContainer() override { return true; }

protected:
    virtual TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) = 0;
    void SetItemHelperCount(Integer ACount);

private:
    std::vector<TqxNavBarPaneAccessibilityHelper *> FItemHelpers;
};

class TqxNavBarItemCollectionItemAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemCollectionItemAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarItemCollectionItemAccessibilityHelper(TqxCustomNavBar *AOwnerControl,
                                                   TqxNavBarPaneAccessibilityHelper *AParent,
                                                   Integer AEntryIndex);
    Integer EntryIndex() const { return FEntryIndex; }

private:
    Integer FEntryIndex;
};

class TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper
    : public TqxNavBarItemCollectionAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper,
             TqxNavBarItemCollectionAccessibilityHelper)

public:
    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper(
        TqxNavBarOverflowPanelViewInfo *APanel, TqxNavBarPaneAccessibilityHelper *AParent);
    ~TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper() override;

    TqxNavBarOverflowPanelViewInfo *Panel() const { return FPanel; }
    Integer GetItemCount() override;
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    TqxNavBarPaneAccessibilityHelper *SignHelper();

protected:
    TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) override;

private:
    TqxNavBarOverflowPanelViewInfo *FPanel;
    TqxNavBarPaneAccessibilityHelper *FSign = nullptr;
};

class TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper
    : public TqxNavBarItemCollectionItemAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper,
             TqxNavBarItemCollectionItemAccessibilityHelper)

public:
    using TqxNavBarItemCollectionItemAccessibilityHelper::
        TqxNavBarItemCollectionItemAccessibilityHelper;
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction() override;

private:
    TqxNavBarOverflowPanelViewInfo *Panel();
};

class TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper
    : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper,
             TqxNavBarPaneAccessibilityHelper)

public:
    using TqxNavBarPaneAccessibilityHelper::TqxNavBarPaneAccessibilityHelper;
    TRect GetBounds() override;
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction() override;
};

class TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper
    : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper,
             TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarPaneAccessibilityHelper *AParent);
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    bool CanTakeEntryFocus() override { return true; }

private:
    TqxNavBarNavigationPaneViewInfo *FViewInfo;
};

class TqxNavBarNavigationPaneHeaderSignAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneHeaderSignAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarNavigationPaneHeaderSignAccessibilityHelper(TqxNavBarNavigationPaneViewInfo *AViewInfo,
                                                         TqxNavBarPaneAccessibilityHelper *AParent);
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction() override;

private:
    TqxNavBarNavigationPaneViewInfo *FViewInfo;
};

class TqxNavBarItemPanelAccessibilityHelper : public TqxNavBarItemCollectionAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemPanelAccessibilityHelper, TqxNavBarItemCollectionAccessibilityHelper)

public:
    TqxNavBarItemPanelAccessibilityHelper(TqxNavBarItemPanelViewInfo *APanel,
                                          TqxNavBarPaneAccessibilityHelper *AParent);
    ~TqxNavBarItemPanelAccessibilityHelper() override;

    TqxNavBarItemPanelViewInfo *Panel() const { return FPanel; }
    Integer GetItemCount() override;
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    TqxNavBarPaneAccessibilityHelper *CollapseBarHelper();

protected:
    TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) override;

private:
    TqxNavBarItemPanelViewInfo *FPanel;
    TqxNavBarPaneAccessibilityHelper *FCollapseBar = nullptr;
};

class TqxNavBarItemPanelCollapseBarAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemPanelCollapseBarAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    using TqxNavBarPaneAccessibilityHelper::TqxNavBarPaneAccessibilityHelper;
    TRect GetBounds() override;
    bool CanTakeEntryFocus() override { return true; }
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction() override;
};

class TqxNavBarItemPanelItemAccessibilityHelper
    : public TqxNavBarItemCollectionItemAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemPanelItemAccessibilityHelper,
             TqxNavBarItemCollectionItemAccessibilityHelper)

public:
    using TqxNavBarItemCollectionItemAccessibilityHelper::
        TqxNavBarItemCollectionItemAccessibilityHelper;
    TRect GetBounds() override;
    bool CanTakeEntryFocus() override { return true; }
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction() override;
};
