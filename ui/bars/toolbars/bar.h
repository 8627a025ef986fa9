#pragma once

// A bar of the manager (a toolbar or the main menu) as far as the spine needs it: its name and
// caption, whether it is the main menu, its visibility, its links and its window. Docking,
// floating, rows and the stored layout of bars build on this class.

#include "platform/fw/classes.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/links/item_links.h"

#include <vector>

class TqxBarControl;
class TqxBarManager;

class TqxBar
    : public TComponent
    , public IqxBarLinksOwner
{
    FW_CLASS(TqxBar, TComponent)

public:
    /// A bar owned by AOwner (the manager's form) and listed by its manager.
    TqxBar(TComponent *AOwner, TqxBarManager *ABarManager);
    explicit TqxBar(TComponent *AOwner);
    ~TqxBar() override;

    TqxBarManager *BarManager() const { return FBarManager; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value) { FCaption = Value; }
    bool IsMainMenu() const { return FIsMainMenu; }
    void SetIsMainMenu(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TqxBarItemLinks *ItemLinks() const { return FItemLinks.get(); }
    TqxBarControl *Control() const { return FControl; }
    TqxBarMergeData *MergeData() const { return FMergeData.get(); }
    bool UseRecentItems() const { return FItemLinks->UseRecentItems(); }
    void SetUseRecentItems(bool Value) { FItemLinks->SetUseRecentItems(Value); }

    /// Marks set by the manager's bookkeeping.
    bool ChangedMark = false;
    bool HiddenAsEmpty = false;

    /// Shows or hides the bar's window on the manager's form.
    void Show();
    void Hide();

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    TCustomqxBarControl *CreateLinksBarControl() override;
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FItemLinks.get(); }

private:
    friend class TqxBarControl;
    void ControlDestroyed() { FControl = nullptr; }

    TqxBarManager *FBarManager;
    TOwnedPtr<TqxBarControlItemLinks> FItemLinks;
    TOwnedPtr<TqxBarMergeData> FMergeData;
    TqxBarControl *FControl = nullptr;
    QString FCaption;
    bool FIsMainMenu = false;
    bool FVisible = true;
};

/// The manager's bars, in creation order.
class TqxBars : public TObject
{
    FW_CLASS(TqxBars, TObject)

public:
    explicit TqxBars(TqxBarManager *ABarManager)
        : FBarManager(ABarManager)
    {}
    ~TqxBars() override;

    /// A new bar owned by the manager's form.
    TqxBar *Add();
    Integer Count() const { return Integer(FItems.size()); }
    TqxBar *Items(Integer Index) const { return FItems.at(size_t(Index)); }
    Integer IndexOf(const TqxBar *ABar) const;
    void Register(TqxBar *ABar);
    void Unregister(TqxBar *ABar);
    /// Frees every bar (the manager's destruction).
    void Clear();

private:
    TqxBarManager *FBarManager;
    std::vector<TqxBar *> FItems;
};
