#pragma once

// The page control: tab sheets placed on it, one shown at a time, with a row of tabs for the
// sheets whose TabVisible is set (none: no tab row, as in the wizards).
//
// Choosing a tab (click, Ctrl+Tab) asks OnChanging, shows the sheet and fires OnChange; the
// program's ActivePage changes fire nothing.

#include "platform/fw/controls/custom_control.h"

#include <vector>

class TPageControl;

class TTabSheet : public TCustomControl
{
    FW_CLASS(TTabSheet, TCustomControl)

public:
    explicit TTabSheet(TComponent *AOwner);
    ~TTabSheet() override;

    TPageControl *PageControl() const { return FPageControl; }
    /// Places the sheet on a page control (null: on none).
    void SetPageControl(TPageControl *Value);
    /// Position among the page control's sheets; setting moves it there.
    Integer PageIndex() const;
    void SetPageIndex(Integer Value);
    /// Position among the visible tabs (-1 when its tab is hidden).
    Integer TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value) { FImageIndex = Value; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void Paint() override;
    void Dispatch(TMessage &Message) override;

private:
    friend class TPageControl;
    TPageControl *FPageControl = nullptr;
    Integer FImageIndex = -1;
    bool FTabVisible = true;
};

using TTabChangingEvent = TMethod<void(TObject *Sender, bool &AllowChange)>;

class TPageControl : public TCustomControl
{
    FW_CLASS(TPageControl, TCustomControl)

public:
    explicit TPageControl(TComponent *AOwner);
    ~TPageControl() override;

    Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
    /// EListError outside 0 .. PageCount-1.
    TTabSheet *Pages(Integer Index) const;
    TTabSheet *ActivePage() const { return FActivePage; }
    /// Shows a sheet of this control (null: none) without firing events.
    void SetActivePage(TTabSheet *Value);
    Integer ActivePageIndex() const;
    void SetActivePageIndex(Integer Value);
    /// The sheet after (or before) CurrentPage among the sheets, with GoForward, only those with
    /// visible tabs when CheckTabVisible.
    TTabSheet *FindNextPage(TTabSheet *CurrentPage, bool GoForward, bool CheckTabVisible) const;
    /// Moves to the next sheet as a tab click does (OnChanging, OnChange).
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);
    /// The tab under a client point (-1: none), counted among the visible tabs.
    Integer IndexOfTabAt(Integer X, Integer Y);
    /// Where the sheets are shown, in client coordinates.
    TRect DisplayRect();

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    virtual bool CanChange();
    virtual void Change();
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void AdjustClientRect(TRect &Rect) override;
    void AlignControls(TControl *AControl, TRect &Rect) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet *Page);
    void RemovePage(TTabSheet *Page);
    void ChangeActivePage(TTabSheet *Page);
    std::vector<TTabSheet *> VisibleTabs() const;
    std::vector<TRect> TabRects();
    Integer TabHeight();

    std::vector<TTabSheet *> FPages;
    TTabSheet *FActivePage = nullptr;
};
