#pragma once

// The layout model of one bar in one view: a tree of group and link view informations holding
// every rectangle the painter draws into and the hit tests read, and resolving colours, fonts
// and alignments from the styles. The tree is rebuilt only by CreateInfo and positioned only by
// CalculateBounds, so between two layout passes every rectangle is consistent. Views derive
// from these classes and change constants or single steps.

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <array>
#include <memory>
#include <vector>

class TqxNavBarBase;
class TqxNavBarViewInfoFactory;
class TqxNavBarGroup;
class TqxNavBarItem;
class TqxNavBarItemLink;
class TqxNavBarViewInfo;
class TqxNavBarGroupViewInfo;

/// The resolved values of one style family for one element.
struct TqxNavBarStyleValues
{
    TColor Color = clNone;
    TColor Color2 = clNone;
    Byte Alpha = 255;
    Byte Alpha2 = 255;
    TqxBarStyleGradientMode GradientMode = gmHorizontal;
    TqxBarStyleHAlignment HAlignment = haLeft;
    TqxBarStyleVAlignment VAlignment = vaCenter;
    /// The style's picture (not owned; null or empty draws none).
    TPicture *Image = nullptr;

    /// The same values for elements that take the style's colours but never its picture.
    TqxNavBarStyleValues WithoutPicture() const
    {
        TqxNavBarStyleValues values = *this;
        values.Image = nullptr;
        return values;
    }
};

class TqxNavBarCustomViewInfo
{
public:
    explicit TqxNavBarCustomViewInfo(TqxNavBarViewInfoFactory *APainter);
    virtual ~TqxNavBarCustomViewInfo() = default;
    TqxNavBarCustomViewInfo(const TqxNavBarCustomViewInfo &) = delete;
    TqxNavBarCustomViewInfo &operator=(const TqxNavBarCustomViewInfo &) = delete;

    TqxNavBarBase *NavBar() const { return FNavBar; }
    /// The painter that made the layout.
    TqxNavBarViewInfoFactory *Painter() const { return FPainter; }
    /// The value scaled to the screen density (halves to even).
    Integer ScaleValue(Integer V) const;

private:
    TqxNavBarViewInfoFactory *FPainter;
    TqxNavBarBase *FNavBar;
    double FScaleRatio;
};

class TqxNavBarCustomItemViewInfo : public TqxNavBarCustomViewInfo
{
public:
    TqxNavBarCustomItemViewInfo(TqxNavBarViewInfo *AOwnerInfo,
                                bool ACaptionShown,
                                bool AImageShown);

    TqxNavBarViewInfo *OwnerInfo() const { return FOwnerInfo; }
    virtual TqxNavBarObjectStates GetState() const = 0;
    virtual bool UseLargeImages() const = 0;
    virtual Integer GetImageIndex() const = 0;
    /// Disabled, with a disabled-image list of the element's image size to show it.
    virtual bool UseDisabledImages() const;
    /// Active, hot, pressed or selected, with a hot-image list of the element's image size.
    virtual bool UseHotImages() const;
    virtual TCustomImageList *GetImageList() const;
    /// The size of the image list the element uses (by its image size).
    virtual Integer GetImageHeight() const;
    virtual Integer GetImageWidth() const;
    virtual void OffsetBy(Integer DX, Integer DY);

    TRect CaptionBounds;
    TRect DesignBounds;
    TRect ImageBounds;
    TRect FocusBounds;
    TRect Bounds;
    bool CaptionShown;
    bool ImageShown;

protected:
    /// A scratch font the caption-font operations fill and return.
    std::unique_ptr<TFont> FScratchFont = std::make_unique<TFont>();

private:
    TqxNavBarViewInfo *FOwnerInfo;
};

class TqxNavBarLinkViewInfo : public TqxNavBarCustomItemViewInfo
{
public:
    TqxNavBarLinkViewInfo(TqxNavBarGroupViewInfo *AGroupInfo,
                          TqxNavBarItemLink *ALink,
                          bool ACaptionShown,
                          bool AImageShown);

    TqxNavBarGroupViewInfo *GroupInfo() const { return FGroupInfo; }
    TqxNavBarItemLink *Link() const { return FLink; }
    TqxNavBarItem *Item() const { return FItem; }

    TqxNavBarObjectStates GetState() const override;
    bool UseLargeImages() const override;
    Integer GetImageIndex() const override;

    virtual void CalculateBounds(Integer X, Integer Y);
    virtual Integer GetCaptionHeight();
    virtual UINT GetDrawTextFlags() const;
    virtual TqxNavBarStyleItem *GetCustomStyle() const;
    virtual TqxNavBarBaseStyle *GetDefaultStyle() const;
    virtual TFont *GetCaptionFont();
    virtual TColor GetCaptionFontColor() const;
    virtual TColor GetSeparatorColor() const { return GetCaptionFontColor(); }
    virtual TRect GetSelectionRect() const;
    virtual TRect GetSeparatorRect() const;
    bool IsImageVisible() const;
    TqxBarStyleHAlignment GetCaptionHAlignment() const;

private:
    TqxNavBarGroupViewInfo *FGroupInfo;
    TqxNavBarItemLink *FLink;
    TqxNavBarItem *FItem;
};

class TqxNavBarGroupViewInfo : public TqxNavBarCustomItemViewInfo
{
public:
    TqxNavBarGroupViewInfo(TqxNavBarViewInfo *AOwnerInfo,
                           TqxNavBarGroup *AGroup,
                           bool ACaptionShown,
                           bool AItemsShown);
    ~TqxNavBarGroupViewInfo() override;

    TqxNavBarGroup *Group() const { return FGroup; }
    Integer GetLinkCount() const { return static_cast<Integer>(FLinkInfos.size()); }
    TqxNavBarLinkViewInfo *GetLink(Integer Index) const
    {
        return FLinkInfos.at(std::size_t(Index)).get();
    }
    Integer IndexOfLink(const TqxNavBarLinkViewInfo *ALinkInfo) const;
    TqxNavBarLinkViewInfo *GetLinkViewInfoByLink(const TqxNavBarItemLink *ALink) const;

    TqxNavBarObjectStates GetState() const override;
    bool UseLargeImages() const override;
    Integer GetImageIndex() const override;
    void OffsetBy(Integer DX, Integer DY) override;

    virtual void CreateLinkViewInfos();
    virtual void CreateInfo() { CreateLinkViewInfos(); }
    virtual void CalculateBounds(Integer X, Integer &Y);
    virtual void StretchBy(Integer DWidth, Integer DHeight);
    virtual Integer GetCaptionHeight();
    virtual UINT GetDrawTextFlags() const;
    virtual TColor GetBorderColor() const { return GetCaptionValues().Color2; }

    virtual TqxNavBarStyleValues GetBackgroundValues() const;
    virtual TqxNavBarStyleValues GetCaptionValues() const;
    virtual TqxNavBarStyleValues GetControlValues() const;
    virtual TqxNavBarStyleItem *GetCaptionCustomStyle() const;
    virtual TqxNavBarBaseStyle *GetCaptionDefaultStyle() const;
    virtual TFont *GetCaptionFont();
    virtual TColor GetCaptionFontColor() const;
    virtual TColor GetCaptionSignColor() const { return GetCaptionFontColor(); }

    bool IsCaptionVisible() const;
    bool IsCaptionImageVisible() const;
    bool IsCaptionSignVisible() const;
    /// Whether links are laid out (not hidden and no hosted control shown).
    bool AreLinksVisible() const;
    /// The group shows its hosted control in place of its links.
    bool ShowsGroupControl() const;
    /// The client height the hosted control asks for: its OriginalHeight and the border.
    Integer GroupControlClientHeight() const;
    /// Where the hosted control goes: the client area inside the group's border.
    virtual TRect GetControlRect() const;
    /// Shows the hosted control at GetControlRect, or hides it where it is.
    virtual void UpdateGroupControlBounds();

    TRect SignBounds;
    TRect CaptionTextBounds;
    TRect ItemsBounds;
    bool ItemsShown;

private:
    TqxNavBarGroup *FGroup;
    std::vector<std::unique_ptr<TqxNavBarLinkViewInfo>> FLinkInfos;
};

/// Where a dragged link would land.
struct TqxNavBarDropTargetInfo
{
    TqxNavBarGroupViewInfo *Group = nullptr;
    TqxNavBarLinkViewInfo *LinkBefore = nullptr;
    TqxNavBarLinkViewInfo *LinkAfter = nullptr;
    Integer Index = -1;
};

/// The drop position in model terms: links only while they belong to a group and have an item.
struct TqxNavBarDropTarget
{
    TqxNavBarGroup *Group = nullptr;
    TqxNavBarItemLink *LinkBefore = nullptr;
    TqxNavBarItemLink *LinkAfter = nullptr;
    Integer Index = -1;
};

class TqxNavBarViewInfo : public TqxNavBarCustomViewInfo
{
public:
    explicit TqxNavBarViewInfo(TqxNavBarViewInfoFactory *APainter);
    ~TqxNavBarViewInfo() override;

    // --- constants of the view ---
    virtual void CreateViewResources() {}
    virtual void RefreshViewResources() {}
    virtual void ReleaseViewResources() {}
    virtual TRect GetGroupBorderOffsets() const { return {}; }
    virtual Integer GetGroupCaptionHeightAddon() const { return 6; }
    virtual Integer GetGroupCaptionImageTextIndent() const { return 4; }
    virtual Integer GetGroupCaptionImageIndent() const { return 0; }
    virtual TRect GetGroupCaptionImageOffsets() const;
    virtual Integer GetDefaultSpaceBetweenGroups() const { return 0; }
    virtual TSize GetGroupCaptionSignSize() const { return {16, 16}; }
    virtual TPoint GetGroupsOrigin() const { return {0, 0}; }
    virtual Integer GetGroupLinksIndent() const { return 8; }
    virtual Integer GetLargeLinkImageIndent() const { return 6; }
    virtual Integer GetSmallLinkHeightAddon() const { return 6; }
    virtual TRect GetLinkEdges() const { return {4, 4, 4, 4}; }
    virtual Integer GetNavigationPaneCollapsedWidth() const { return 0; }
    virtual Integer GetNavigationPaneMinExpandedWidth() const { return 0; }
    /// What the navigation pane's header adds to the taller of its text and its sign.
    static Integer GetNavigationPaneHeaderHeightAddon() { return 8; }
    virtual Integer GetScrollButtonVertIndent() const { return 6; }
    virtual Integer GetScrollButtonHorzIndent() const { return 6; }
    virtual Integer GetScrollButtonHeight() const { return 16; }
    virtual Integer GetScrollButtonWidth() const { return 16; }
    virtual bool CanCollapse() const { return false; }
    virtual bool HighlightsActiveGroup() const { return true; }
    virtual bool SupportsSpecialGroup() const { return false; }
    virtual bool HasScrollButtonsInCaptions() const { return false; }
    virtual bool ShowsGroupCaptionImage() const { return false; }
    virtual bool ShowsGroupCaptionSign() const { return false; }
    virtual bool AllowsIconView() const { return true; }
    virtual bool CanHideGroupCaption() const { return false; }
    virtual bool AreGroupLinksVisible(TqxNavBarGroup *AGroup) const;
    virtual bool IsGroupImageOverCaptionTop() const { return false; }
    virtual bool AllowsLargeGroupImages() const { return true; }
    virtual bool AllowsLargeLinkImages() const { return true; }
    virtual bool IsWholeLinkHitArea() const { return false; }
    virtual TqxNavBarChangeType GetResizeChangeType() const { return doRecalc; }

    // --- layout ---
    void CreateInfo();
    void CalculateBounds();
    virtual void CreateGroupViewInfos();
    virtual void CalculateGroupBounds(Integer X, Integer Y);
    virtual void UpdateScrollBar() {}
    /// Places or hides the hosted control of every group of the bar.
    virtual void UpdateGroupControls();
    void CalculateScrollButtonsBounds();
    void ClearRects();

    virtual bool IsGroupExpanded(TqxNavBarGroup *) const { return false; }
    void ToggleGroupExpanded(TqxNavBarGroup *AGroup);
    virtual void ExpandGroup(TqxNavBarGroup *) {}
    virtual void CollapseGroup(TqxNavBarGroup *) {}
    virtual void MakeLinkVisible(TqxNavBarItemLink *, bool /*AtTop*/ = false) {}
    /// Brings the group into view; AExpand opens a collapsed group first, AAtTop scrolls its
    /// caption to the top.
    virtual void
    MakeGroupVisible(TqxNavBarGroup *, bool /*AExpand*/ = true, bool /*AAtTop*/ = false)
    {}

    // --- sizes ---
    /// The size of the large or small image list, 32 or 16 square without one.
    TSize GetImageSize(bool ALarge) const;
    Integer GetSmallImageWidth() const { return GetImageSize(false).cx; }
    Integer GetSmallImageHeight() const { return GetImageSize(false).cy; }
    Integer GetLargeImageWidth() const { return GetImageSize(true).cx; }
    Integer GetLargeImageHeight() const { return GetImageSize(true).cy; }
    Integer GetClientWidth() const;
    Integer GetClientHeight() const;
    Integer GetSpaceBetweenGroups() const;

    // --- lookups ---
    Integer GetGroupViewInfoCount() const { return static_cast<Integer>(FGroupInfos.size()); }
    TqxNavBarGroupViewInfo *GetGroupViewInfo(Integer Index) const
    {
        return FGroupInfos.at(std::size_t(Index)).get();
    }
    Integer IndexOfGroupViewInfo(const TqxNavBarGroupViewInfo *AInfo) const;
    TqxNavBarGroupViewInfo *GetGroupViewInfoByGroup(const TqxNavBarGroup *AGroup) const;
    TqxNavBarLinkViewInfo *GetLinkViewInfoByLink(const TqxNavBarItemLink *ALink) const;
    TqxNavBarGroupViewInfo *GetActiveGroupViewInfo() const;

    // --- scroll buttons ---
    TqxNavBarObjectStates GetScrollButtonState(bool ATop) const;
    TqxNavBarObjectStates GetTopScrollButtonState() const { return GetScrollButtonState(true); }
    TqxNavBarObjectStates GetBottomScrollButtonState() const { return GetScrollButtonState(false); }
    bool IsTopScrollButtonVisible() const { return !ScrollUpBounds.IsEmpty(); }
    bool IsBottomScrollButtonVisible() const { return !ScrollDownBounds.IsEmpty(); }
    bool IsPtTopScrollButton(TPoint P) const;
    bool IsPtBottomScrollButton(TPoint P) const;
    virtual TqxNavBarStyleValues GetScrollButtonValues(bool ATop) const;

    // --- hit tests ---
    TqxNavBarGroupViewInfo *GetGroupViewInfoAtPos(TPoint P) const;
    TqxNavBarGroupViewInfo *GetGroupViewInfoAtCaptionPos(TPoint P) const;
    TqxNavBarGroupViewInfo *GetGroupViewInfoAtItemsPos(TPoint P) const;
    TqxNavBarGroup *GetGroupAtCaptionPos(TPoint P) const;
    TqxNavBarGroup *GetGroupAtItemsPos(TPoint P) const;
    TqxNavBarLinkViewInfo *GetLinkViewInfoAtPos(TPoint P) const;
    TqxNavBarItemLink *GetLinkAtPos(TPoint P) const;
    TqxNavBarLinkViewInfo *GetLinkViewInfoAtSelectedPos(TPoint P) const;
    TqxNavBarItemLink *GetLinkAtSelectedPos(TPoint P) const;
    TqxNavBarGroup *GetGroupByAccel(QChar C) const;
    TqxNavBarItemLink *GetLinkByAccel(QChar C) const;
    /// The first link in display order whose item caption has the accelerator and which the user
    /// could click: a disabled one does not hide a later one with the same letter.
    TqxNavBarItemLink *GetSelectableLinkByAccel(QChar C) const;
    /// Views with parts of their own answer accelerators no group or link took; true when one
    /// was run.
    virtual bool ExecuteViewAccel(QChar) { return false; }
    TqxNavBarDropTargetInfo GetDropTargetInfo(TPoint P) const;
    TqxNavBarDropTargetInfo GetDropTargetInfoInIconView(TPoint P) const;
    /// GetDropTargetInfo with a group that is being destroyed, and links that no longer belong
    /// to a group or lost their item, left out.
    TqxNavBarDropTarget GetDropTarget(TPoint P) const;

    // --- styles ---
    /// A value from the custom style when it assigns that value, else from the default style.
    static TqxNavBarStyleValues ResolveStyle(TqxNavBarStyleItem *ACustom,
                                             TqxNavBarBaseStyle *ADefault);
    static void
    ResolveFont(TqxNavBarStyleItem *ACustom, TqxNavBarBaseStyle *ADefault, TFont *AFont);
    static TColor ResolveFontColor(TqxNavBarStyleItem *ACustom, TqxNavBarBaseStyle *ADefault);
    TqxNavBarStyleItem *BarCustomStyle(Integer AIndex) const;
    TqxNavBarBaseStyle *DefaultStyle(Integer AIndex) const;
    TqxNavBarStyleValues GetBackgroundValues() const;
    virtual TColor GetBorderColor() const { return clNone; }
    /// Writes this view's defaults into the default style of that index.
    virtual void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle);

    TRect ScrollUpBounds;
    TRect ScrollDownBounds;
    TRect HintBounds;
    QString ShownHintText;
    /// The group or link whose hint is shown (at most one of them), until the next layout.
    TqxNavBarGroup *HintGroup = nullptr;
    TqxNavBarItemLink *HintLink = nullptr;

protected:
    std::vector<std::unique_ptr<TqxNavBarGroupViewInfo>> FGroupInfos;
};

/// Accelerator test of a caption: the character after a single "&", letter case ignored.
bool IsAccelChar(QChar C, const QString &ACaption);
