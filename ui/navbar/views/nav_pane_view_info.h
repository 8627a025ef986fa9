#pragma once

// View 13's layout: the navigation pane. The active group's content fills one large area, every
// visible group is a full-width button below it, an optional header names the active group, an
// optional splitter and overflow panel trade buttons for small icons, and a collapsed pane is a
// narrow strip (the item panel) whose collapse bar lists the active group's links. Buttons the
// height cannot hold (or that the bar's limit sends away) move into the overflow panel on each
// layout pass, and come back at the start of the next one.

#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/office_views.h"

#include <memory>
#include <vector>

class TqxNavBarNavigationPaneViewInfo;
class TqxNavBarCustomAccessibilityHelper;
class TqxNavBarPaneAccessibilityHelper;
class TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper;
class TqxNavBarItemPanelAccessibilityHelper;

/// The navigation pane's colours of the current Office 2003 scheme (or the system fallbacks).
struct TqxNavPaneColors
{
    TColor Border;
    TColor Button1, Button2;
    TColor Hot1, Hot2;
    TColor Checked1, Checked2;
    TColor Pressed1, Pressed2;
    TColor Header1, Header2;
    TColor HeaderFont;
    TColor Splitter1, Splitter2;
};
TqxNavPaneColors NavPaneColors();

/// The base of the pane's two sub-areas: they belong to the pane's layout model.
class TqxNavBarNavigationPaneCustomViewInfo : public TqxNavBarCustomViewInfo
{
public:
    explicit TqxNavBarNavigationPaneCustomViewInfo(TqxNavBarNavigationPaneViewInfo *AOwnerInfo);
    TqxNavBarNavigationPaneViewInfo *OwnerInfo() const { return FOwnerInfo; }

private:
    TqxNavBarNavigationPaneViewInfo *FOwnerInfo;
};

struct TqxNavBarOverflowPanelViewInfoItem
{
    TqxNavBarGroup *Group = nullptr;
    TRect ImageRect;
    TRect ButtonRect;
};

class TqxNavBarOverflowPanelViewInfo : public TqxNavBarNavigationPaneCustomViewInfo
{
public:
    explicit TqxNavBarOverflowPanelViewInfo(TqxNavBarNavigationPaneViewInfo *AOwnerInfo);
    ~TqxNavBarOverflowPanelViewInfo() override;

    virtual Integer GetHeight() const;
    virtual Integer GetImageIndent() const { return 3; }
    virtual Integer GetSignWidth() const { return 18; }
    virtual Integer GetHeightAddon() const { return 8; }
    virtual Integer GetMenuImageIndent() const { return 3; }
    virtual Integer GetMenuTextIndent() const { return 4; }
    virtual Integer GetSignIndent() const { return 0; }
    /// Left, top, right, bottom: the panel's top and bottom lines are the frame.
    virtual TRect GetContentOffsets() const { return {0, 1, 0, 1}; }

    bool IsVisible() const;
    void CalculateBounds(Integer ALeft, Integer ATop);
    void OffsetBy(Integer DY);
    /// Puts the group in front of the others: groups leave the button list from its end.
    void AddItem(TqxNavBarGroup *AGroup);
    void Clear();
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    const TqxNavBarOverflowPanelViewInfoItem &Items(Integer AIndex) const
    {
        return FItems.at(std::size_t(AIndex));
    }
    /// The entry whose button holds the point; -1 when none.
    Integer GetItemAtPos(TPoint P) const;
    Integer GetImageWidth() const;
    Integer GetImageHeight() const;
    TCustomImageList *GetImageList() const;
    Integer GetImageIndex(TqxNavBarGroup *AGroup) const;
    Integer GetButtonWidth() const { return 2 * GetImageIndent() + GetImageWidth(); }

    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *AccessibilityHelper();

    TRect Rect;
    TRect SignRect;
    Integer VisibleItemCount = 0;

private:
    std::vector<TqxNavBarOverflowPanelViewInfoItem> FItems;
    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *FAccessibilityHelper = nullptr;
};

struct TqxNavBarItemPanelViewInfoItem
{
    Integer Index = 0;
    TqxNavBarItemLink *Link = nullptr;
    TRect ItemRect;
    TRect CaptionRect;
    TRect ImageRect;
    TCustomImageList *ImageList = nullptr;
    Integer ImageIndex = -1;
};

/// The collapsed pane's strip: the collapse bar with the active group's links as entries.
class TqxNavBarItemPanelViewInfo : public TqxNavBarNavigationPaneCustomViewInfo
{
public:
    explicit TqxNavBarItemPanelViewInfo(TqxNavBarNavigationPaneViewInfo *AOwnerInfo);
    ~TqxNavBarItemPanelViewInfo() override;

    void CalculateBounds(Integer ALeft, Integer ATop);
    void GrowBy(Integer AHeight);
    void RebuildItems();
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    const TqxNavBarItemPanelViewInfoItem &Items(Integer AIndex) const
    {
        return FItems.at(std::size_t(AIndex));
    }
    Integer GetItemAtPos(TPoint P) const;
    QString GetCollapseBarCaption() const;
    /// The header font, in which the collapse bar's caption is measured and drawn.
    TFont *GetFont() const;
    TFont *GetItemFont() const;
    Integer GetMinHeight() const;

    TqxNavBarItemPanelAccessibilityHelper *AccessibilityHelper();

    TRect CollapseBarRect;
    TRect Rect;
    TqxNavBarGroup *CollapseBarGroup = nullptr;
    TqxNavBarGroupViewInfo *GroupInfo = nullptr;
    bool Collapsed = false;

private:
    void LayoutItems(Integer ATop);

    std::vector<TqxNavBarItemPanelViewInfoItem> FItems;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FItemFont;
    TqxNavBarItemPanelAccessibilityHelper *FAccessibilityHelper = nullptr;
};

class TqxNavBarNavigationPaneGroupViewInfo : public TqxNavBarGroupViewInfo
{
public:
    using TqxNavBarGroupViewInfo::TqxNavBarGroupViewInfo;

    /// Default-coloured buttons take the scheme's gradient of their state.
    TqxNavBarStyleValues GetCaptionValues() const override;
    TColor GetBorderColor() const override { return NavPaneColors().Border; }
};

class TqxNavBarOffice11NavPaneGroupViewInfo : public TqxNavBarNavigationPaneGroupViewInfo
{
public:
    using TqxNavBarNavigationPaneGroupViewInfo::TqxNavBarNavigationPaneGroupViewInfo;
};

class TqxNavBarOffice11NavPaneLinkViewInfo : public TqxNavBarOffice3LinkViewInfo
{
public:
    using TqxNavBarOffice3LinkViewInfo::TqxNavBarOffice3LinkViewInfo;
    TColor GetSeparatorColor() const override { return NavPaneColors().Border; }
};

class TqxNavBarNavigationPaneViewInfo : public TqxNavBarOffice3ViewInfo
{
public:
    /// Makes the overflow panel's layout model of a view.
    using TOverflowPanelFactory = std::unique_ptr<TqxNavBarOverflowPanelViewInfo> (*)(
        TqxNavBarNavigationPaneViewInfo *AOwnerInfo);

    /// AOverflowPanel (null: the plain one) lets a view bring its own overflow panel model.
    explicit TqxNavBarNavigationPaneViewInfo(TqxNavBarPainter *APainter,
                                             TOverflowPanelFactory AOverflowPanel = nullptr);
    ~TqxNavBarNavigationPaneViewInfo() override;

    void CreateViewResources() override;
    void RefreshViewResources() override;
    void ReleaseViewResources() override;
    TRect GetGroupBorderOffsets() const override;
    Integer GetGroupCaptionHeightAddon() const override { return 4; }
    Integer GetGroupCaptionImageIndent() const override { return 4; }
    Integer GetDefaultSpaceBetweenGroups() const override { return 0; }
    TPoint GetGroupsOrigin() const override { return {GetBorderWidth(), 0}; }
    Integer GetNavigationPaneCollapsedWidth() const override;
    Integer GetNavigationPaneMinExpandedWidth() const override
    {
        return 2 * GetNavigationPaneCollapsedWidth();
    }
    bool CanCollapse() const override { return true; }
    bool ShowsGroupCaptionImage() const override { return true; }
    bool AllowsIconView() const override { return false; }
    bool IsGroupImageOverCaptionTop() const override { return true; }
    TColor GetBorderColor() const override { return NavPaneColors().Border; }
    /// Buttons whose style leaves a colour unassigned take the scheme's colours by state.
    TqxNavBarStyleValues GetScrollButtonValues(bool ATop) const override;
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;

    void CreateGroupViewInfos() override;
    void CalculateGroupBounds(Integer X, Integer Y) override;
    /// The correction pass: the content area takes the free height and the buttons, splitter and
    /// overflow panel move to the bottom; buttons that do not fit go to the overflow panel.
    void UpdateScrollBar() override;
    /// Overflow entries' groups (while the panel shows and the pane is expanded), then the
    /// collapse bar's links.
    bool ExecuteViewAccel(QChar C) override;

    virtual Integer GetHeaderTextIndent() const { return 4; }
    virtual TRect GetHeaderTextOffsets() const { return {}; }
    virtual TRect GetHeaderSignOffsets() const
    {
        return {GetGroupCaptionImageIndent(), 0, GetGroupCaptionImageIndent(), 0};
    }
    virtual void MoveGroupsToOverflowPanel(Integer ACount);
    virtual void CalculateSizeGripBounds();
    virtual void CalculateHeaderBounds(Integer X, Integer &Y);
    virtual void CalculateMaxImageSize();
    virtual void CalculateSplitterBounds(Integer X, Integer &Y);
    virtual Integer GetHeaderHeight() const;
    /// 15 in a popup's inner bar, which sizes the popup from its corner; else none.
    virtual Integer GetSizeGripSize() const;
    virtual Integer GetSplitterHeight() const;
    virtual Integer GetBorderWidth() const { return 1; }
    virtual TColor GetCollapseBarFontColor() const { return GetBorderColor(); }
    /// The header's text colour where its style leaves it unassigned.
    virtual TColor GetNavigationPaneHeaderFontColor() const { return NavPaneColors().HeaderFont; }

    bool IsCollapsed() const;
    /// The content area is the active group's view information with its links (index 0).
    bool HasContentArea() const { return FHasContentArea; }
    TqxNavBarGroupViewInfo *ContentArea() const;
    Integer FirstButtonIndex() const { return FHasContentArea ? 1 : 0; }
    Integer ButtonCount() const { return GetGroupViewInfoCount() - FirstButtonIndex(); }
    TqxNavBarGroupViewInfo *Button(Integer AIndex) const
    {
        return GetGroupViewInfo(FirstButtonIndex() + AIndex);
    }
    /// The active group's button; null when it has none (it sits in the overflow panel).
    TqxNavBarGroupViewInfo *GetActiveGroupButton() const;
    TqxNavBarOverflowPanelViewInfo *OverflowPanel() const { return FOverflowPanel.get(); }
    TqxNavBarItemPanelViewInfo *ItemPanel() const { return FItemPanel.get(); }
    TSize MaxGroupImageSize() const { return FMaxImageSize; }
    bool AllGroupImagesSameHeight() const { return FSameImageHeight; }
    TFont *HeaderFont() const;
    TColor HeaderFontColor() const;

    /// The pane's accessibility objects in the order they hang under the bar's object.
    /// The bar's own object, which the pane's objects are attached to.
    TqxNavBarCustomAccessibilityHelper *AccessibilityRoot() const { return FAccessibilityRoot; }
    TqxNavBarPaneAccessibilityHelper *ActiveGroupCaptionPanelAccessibilityHelper();
    TqxNavBarPaneAccessibilityHelper *HeaderSignAccessibilityHelper();

    TRect SizeGripRect;
    TRect HeaderRect;
    TRect HeaderSignRect;
    TRect HeaderTextRect;
    TRect SplitterRect;

private:
    /// Puts back the buttons the last pass sent to the overflow panel.
    void RestoreButtons();
    Integer ItemPanelMinHeight() const;

    std::unique_ptr<TqxNavBarOverflowPanelViewInfo> FOverflowPanel;
    std::unique_ptr<TqxNavBarItemPanelViewInfo> FItemPanel;
    /// Buttons of groups shown in the overflow panel, in group order.
    std::vector<std::unique_ptr<TqxNavBarGroupViewInfo>> FMovedButtons;
    TSize FMaxImageSize{};
    bool FMaxImageSizeCalculated = false;
    bool FSameImageHeight = true;
    bool FHasContentArea = false;
    TqxNavBarResourceHold FResources{&AddRefOffice11NavPaneBitmaps,
                                     &RefreshOffice11NavPaneBitmaps,
                                     &ReleaseOffice11NavPaneBitmaps};
    std::unique_ptr<TFont> FHeaderFont;
    TqxNavBarCustomAccessibilityHelper *FAccessibilityRoot = nullptr;
    TqxNavBarPaneAccessibilityHelper *FActiveGroupCaptionPanelHelper = nullptr;
    TqxNavBarPaneAccessibilityHelper *FHeaderSignHelper = nullptr;
};

class TqxNavBarOffice11NavPaneViewInfo : public TqxNavBarNavigationPaneViewInfo
{
public:
    using TqxNavBarNavigationPaneViewInfo::TqxNavBarNavigationPaneViewInfo;
};
