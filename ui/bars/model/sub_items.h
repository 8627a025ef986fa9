#pragma once

// Items that open a sub-menu: the sub item with its own links, and the container items that
// generate links when their place is filled (a list of strings turned into numbered buttons, or
// a container's own links copied in place).

#include "platform/fw/string_list.h"
#include "ui/bars/base/sub_menu_owner.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_links.h"

class TqxBarSubMenuControl;

class TCustomqxBarSubItem
    : public TqxBarItem
    , public IqxBarLinksOwner
    , public IqxBarSubMenuOwner
{
    FW_CLASS(TCustomqxBarSubItem, TqxBarItem)

public:
    explicit TCustomqxBarSubItem(TComponent *AOwner);
    ~TCustomqxBarSubItem() override;

    TqxBarItemLinks *ItemLinks() const { return FItemLinks.get(); }
    TqxBarItemLinks *GetItemLinks() const override { return FItemLinks.get(); }
    Integer BarSize() const { return FBarSize; }
    void SetBarSize(Integer Value) { FBarSize = std::max(Value, 0); }
    bool Detachable = false;
    Integer DetachingBar() const { return FDetachingBar; }
    void SetDetachingBar(Integer Value);
    /// The toolbar shown when the sub-menu is torn off; null when none.
    TqxBar *GetDetachedBar() const;
    /// Marks the sub item as one of the designer's own: changes of its links are not reported to
    /// the form's designer.
    bool Internal() const { return FInternal; }
    void SetInternal(bool Value);
    bool CanBeClicked() const override { return false; }
    TqxBarCustomizationActions GetAllowedActions() override;
    /// Paints the side bar strip of BarSize pixels (fires OnPaintBar).
    virtual void DoPaintBar(TCanvas *ACanvas, const TRect &ARect);
    /// A new drop-down window for the links.
    virtual TqxBarSubMenuControl *CreateSubMenuControl();
    void DoPopup();
    void DoCloseUp();

    TNotifyEvent OnPopup;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDetaching;
    TqxBarPaintSubMenuBarEvent OnPaintBar;

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    TCustomqxBarControl *CreateLinksBarControl() override;
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FItemLinks.get(); }

    // IqxBarSubMenuOwner
    Integer GetBarSize() override { return FBarSize; }
    void DrawBar(TCanvas *ACanvas, const TRect &ARect) override { DoPaintBar(ACanvas, ARect); }

protected:
    bool HintFollowsCaption() const override { return false; }

private:
    TOwnedPtr<TqxBarSubMenuControlItemLinks> FItemLinks;
    Integer FBarSize = 0;
    Integer FDetachingBar = -1;
    bool FInternal = false;
};

class TqxBarSubItem : public TCustomqxBarSubItem
{
    FW_CLASS(TqxBarSubItem, TCustomqxBarSubItem)

public:
    explicit TqxBarSubItem(TComponent *AOwner)
        : TCustomqxBarSubItem(AOwner)
    {}

    bool AllowCustomizing = true;
    void SetItemLinks(TqxBarItemLinks *Value) { ItemLinks()->Assign(Value); }
    TqxBarItemOptions *GetItemOptions() const { return ItemLinks()->ItemOptions(); }
    void SetItemOptions(TqxBarItemOptions *Value) { ItemLinks()->SetItemOptions(Value); }
    QString GetDefaultCaption() const override;
    bool IsCompatibleWith(const TqxBarItem *AItem) const override;
};

class TCustomqxBarContainerItem : public TCustomqxBarSubItem
{
    FW_CLASS(TCustomqxBarContainerItem, TCustomqxBarSubItem)

public:
    explicit TCustomqxBarContainerItem(TComponent *AOwner)
        : TCustomqxBarSubItem(AOwner)
    {}

    bool HasContent() const override { return OnGetData.Assigned(); }
    virtual bool CanGenerateLinks() const { return true; }
    /// Generates links into ALinks from AIndex on, standing for ASourceLink.
    virtual void
    FillLinks(TqxBarItemLinks *ALinks, Integer AIndex, TqxBarItemLink *ASourceLink, bool AGetData);
    virtual void RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex);
    void RequestListClear() { FPendingClear = true; }
    virtual void ClearGeneratedItems() { FPendingClear = false; }
    void ContentChanged();

    TNotifyEvent OnGetData;

protected:
    /// The common first step of filling: a pending clear and the data request.
    void PrepareFill(bool AGetData);
    bool FPendingClear = false;
    bool FInGetData = false;
};

class TqxBarListItem : public TCustomqxBarContainerItem
{
    FW_CLASS(TqxBarListItem, TCustomqxBarContainerItem)

public:
    explicit TqxBarListItem(TComponent *AOwner);
    ~TqxBarListItem() override;

    TStringList *Items() const { return FItems.get(); }
    void SetItems(TStrings *Value) { FItems->Assign(Value); }
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value) { FItemIndex = Value; }
    /// ItemIndex counted without the "-" strings.
    Integer GetDataIndex() const;
    void SetDataIndex(Integer Value);
    bool ShowCheck = false;
    bool ShowNumbers = true;

    bool HasContent() const override;
    void FillLinks(TqxBarItemLinks *ALinks,
                   Integer AIndex,
                   TqxBarItemLink *ASourceLink,
                   bool AGetData) override;
    void RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex) override;
    void ClearGeneratedItems() override;
    void RunClick() override;
    virtual QString GetItemHint(const QString &AText) const
    {
        Q_UNUSED(AText)
        return {};
    }
    /// The text a string shows as.
    virtual QString GetDisplayText(const QString &AText) const { return AText; }
    virtual QString GetItemDisplayText(Integer AIndex) const
    {
        return GetDisplayText(FItems->Strings(AIndex));
    }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void ItemClick(TObject *Sender);
    void StringsChanged(TObject *Sender)
    {
        Q_UNUSED(Sender)
        ContentChanged();
    }
    void FreeGeneratedItems();

    TOwnedPtr<TStringList> FItems;
    std::vector<TqxBarButton *> FGenerated;
    Integer FItemIndex = -1;
};

class TqxBarContainerItem : public TCustomqxBarContainerItem
{
    FW_CLASS(TqxBarContainerItem, TCustomqxBarContainerItem)

public:
    explicit TqxBarContainerItem(TComponent *AOwner);

    bool HasContent() const override;
    bool HasVisibleLinks() const;
    bool IsCompatibleWith(const TqxBarItem *AItem) const override;
    void FillLinks(TqxBarItemLinks *ALinks,
                   Integer AIndex,
                   TqxBarItemLink *ASourceLink,
                   bool AGetData) override;
    void RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex) override;

private:
    void LinksChanged(TObject *Sender)
    {
        Q_UNUSED(Sender)
        ContentChanged();
    }
};
