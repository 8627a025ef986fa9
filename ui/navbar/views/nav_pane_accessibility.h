#pragma once

// The navigation pane's accessibility objects: one per part that is neither a group nor a link
// (the overflow panel with its buttons and customize button, the header's collapse button, the
// active group's button, the collapsed strip with its collapse bar and link entries). They join
// the bar's own focus tree as attached children of the bar's object, so the arrow keys, a mouse
// press and the bar's focused object reach them as they reach groups and links; Enter or Space
// acts as a click on the part (pressed on the key's press, run on its release).

#include "ui/navbar/focus/nav_bar_focus_helper.h"

class TqxNavBarBase;
class TqxNavBarNavigationPaneViewInfo;
class TqxNavBarOverflowPanelViewInfo;
class TqxNavBarItemPanelViewInfo;

/// A pane object: a child of the given object, starting from its state.
class TqxNavBarPaneAccessibilityHelper : public TqxNavBarCustomAccessibilityHelper
{
    FW_CLASS(TqxNavBarPaneAccessibilityHelper, TqxNavBarCustomAccessibilityHelper)

public:
    TqxNavBarPaneAccessibilityHelper(TqxNavBarBase *AOwnerControl,
                                     TqxNavBarCustomAccessibilityHelper *AParent);

    TqxNavBarCustomAccessibilityHelper *Parent() const { return FParent; }
    TqcAccessibilityHelper *GetParentHelper() override { return FParent; }
    /// The parent's state; objects add their own bits.
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override { return {}; }
    bool IsContainer() override { return false; }

protected:
    /// Enter and Space.
    static bool IsEnterOrSpace(Word AKey);

private:
    TqxNavBarCustomAccessibilityHelper *FParent;
};

/// Takes the creator's reference on a new object.
template<class T>
T *CreatePaneAccessibilityHelper(T *AHelper)
{
    AHelper->AddRef();
    return AHelper;
}

/// Tells the object its element is gone (the bar forgets it as the focused object) and drops
/// the creator's reference.
template<class T>
void ReleasePaneAccessibilityHelper(T *&AHelper)
{
    TqxNavBarCustomAccessibilityHelper *helper = AHelper;
    AHelper = nullptr;
    ReleaseNavBarAccessibilityHelper(helper);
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

    bool IsContainer() override { return true; }

protected:
    virtual TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) = 0;
    void SetItemHelperCount(Integer ACount);
    Integer GetOwnChildCount() override { return ItemHelperCount(); }
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override { return ItemHelper(AIndex); }

private:
    std::vector<TqxNavBarPaneAccessibilityHelper *> FItemHelpers;
};

class TqxNavBarItemCollectionItemAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemCollectionItemAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarItemCollectionItemAccessibilityHelper(TqxNavBarBase *AOwnerControl,
                                                   TqxNavBarCustomAccessibilityHelper *AParent,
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
        TqxNavBarOverflowPanelViewInfo *APanel, TqxNavBarCustomAccessibilityHelper *AParent);
    ~TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper() override;

    TqxNavBarOverflowPanelViewInfo *Panel() const { return FPanel; }
    Integer GetItemCount() override;
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    TqxNavBarPaneAccessibilityHelper *SignHelper();

protected:
    TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) override;
    /// The entries, then the sign.
    Integer GetOwnChildCount() override;
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override;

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
    void ExecuteAction(Word AKey) override;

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
    void ExecuteAction(Word AKey) override;
};

class TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper
    : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper,
             TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarCustomAccessibilityHelper *AParent);
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    bool CanTakeEntryFocus() override { return true; }
    /// While it shows, the active group's own caption counts as focused with it.
    TqxNavBarCustomAccessibilityHelper *GetFocusPartner() override;

private:
    TqxNavBarNavigationPaneViewInfo *FViewInfo;
};

class TqxNavBarNavigationPaneHeaderSignAccessibilityHelper : public TqxNavBarPaneAccessibilityHelper
{
    FW_CLASS(TqxNavBarNavigationPaneHeaderSignAccessibilityHelper, TqxNavBarPaneAccessibilityHelper)

public:
    TqxNavBarNavigationPaneHeaderSignAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarCustomAccessibilityHelper *AParent);
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    bool IsActionKey(Word AKey) override { return IsEnterOrSpace(AKey); }
    void ExecuteAction(Word AKey) override;

private:
    TqxNavBarNavigationPaneViewInfo *FViewInfo;
};

class TqxNavBarItemPanelAccessibilityHelper : public TqxNavBarItemCollectionAccessibilityHelper
{
    FW_CLASS(TqxNavBarItemPanelAccessibilityHelper, TqxNavBarItemCollectionAccessibilityHelper)

public:
    TqxNavBarItemPanelAccessibilityHelper(TqxNavBarItemPanelViewInfo *APanel,
                                          TqxNavBarCustomAccessibilityHelper *AParent);
    ~TqxNavBarItemPanelAccessibilityHelper() override;

    TqxNavBarItemPanelViewInfo *Panel() const { return FPanel; }
    Integer GetItemCount() override;
    Cardinal GetStateFlags(Integer AChild) override;
    TRect GetBounds() override;
    TqxNavBarPaneAccessibilityHelper *CollapseBarHelper();

protected:
    TqxNavBarPaneAccessibilityHelper *CreateItemHelper(Integer AEntryIndex) override;
    /// The entries, then the collapse bar.
    Integer GetOwnChildCount() override;
    TqcAccessibilityHelper *GetOwnChild(Integer AIndex) override;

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
    void ExecuteAction(Word AKey) override;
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
    void ExecuteAction(Word AKey) override;
};
