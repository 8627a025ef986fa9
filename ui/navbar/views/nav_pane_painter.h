#pragma once

// View 13's drawing: the group buttons and the active group's content through the side-bar
// drawing, then the pane's own parts on top (header, collapsed strip, overflow panel, splitter),
// the one-pixel frame round the whole pane and, in a popup's inner bar, the size grip. A part's
// look follows its state: hot, pressed, selected or dropped down, from the controller or from the
// part's accessibility object while the keyboard works it.

#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/view_painter.h"

/// The base button framed on all four sides in its border colour.
class TqxNavBarNavigationPaneButtonPainter : public TqxNavBarCustomButtonPainter
{
protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

class TqxNavBarOffice11NavPaneButtonPainter : public TqxNavBarNavigationPaneButtonPainter
{};

/// A group button (or the overflow panel): the fill one pixel lower, a border line on top, so
/// stacked buttons are parted by single lines.
class TqxNavBarOffice11NavPaneGroupButtonPainter : public TqxNavBarCustomButtonPainter
{
public:
    static const TqxNavBarOffice11NavPaneGroupButtonPainter &Instance();

protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

class TqxNavBarPopupControlViewInfo;
class TCustomImageList;

/// The states of a customize-menu item as its drawing is told them.
enum : Integer { nmiChecked = 1, nmiDisabled = 2, nmiSelected = 32 };

class TqxNavBarNavigationPanePainter
    : public TqxNavBarViewPainter<TqxNavBarOffice3Painter,
                                  TqxNavBarNavigationPaneViewInfo,
                                  TqxNavBarNavigationPaneGroupViewInfo>
{
    FW_CLASS(TqxNavBarNavigationPanePainter, TqxNavBarOffice3Painter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    std::unique_ptr<TqxNavBarController> CreateController() override;
    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;

    void DrawNavBarControl() override;
    void DrawGroupCaption(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionImage(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupClient(TqxNavBarGroupViewInfo *AGroupInfo) override;

    TqxNavBarNavigationPaneViewInfo *PaneViewInfo();
    /// The controller's state of the part, else pressed or hot from its accessibility object.
    Integer GetPartState(const TqxNavBarPartCode &APart);

    virtual void DrawHeader();
    virtual void DrawHeaderContent();
    virtual void DrawHeaderBackground();
    virtual void DrawHeaderText();
    virtual void DrawHeaderSign();
    virtual void DrawItemPanel();
    virtual void DrawCollapseBar();
    virtual void DrawItemPanelItem(Integer AIndex, Integer AState);
    virtual void DrawItemPanelElementBackground(const TRect &R, Integer AState);
    virtual void DrawOverflowPanel();
    virtual void DrawOverflowPanelContent();
    virtual void DrawOverflowPanelBackground();
    virtual void DrawOverflowPanelSign();
    virtual void DrawOverflowPanelItems();
    virtual void DrawSplitter();
    virtual void DrawSplitterContent();
    virtual void DrawSplitterSign();
    virtual void DrawBorder();
    /// The popup's size grip on ACanvas, the bar's own or that of a control covering its corner.
    virtual void DrawSizeGrip(TqcCanvas *ACanvas, const TRect &R);
    /// The popup's frame in the border colour and the light fill between it and the content.
    virtual void DrawPopupControl(TqcCanvas *ACanvas, const TqxNavBarPopupControlViewInfo &AInfo);
    /// One item of the customize menu on ACanvas over R: the image column, the selected and
    /// checked looks, the image (of the bar's small images, or of AMenuImages from index N on,
    /// N being the small images' count) and the caption; "-" draws a separator.
    virtual void DrawCustomizeMenuItem(TCanvas *ACanvas,
                                       const TRect &R,
                                       Integer AFlags,
                                       const QString &ACaption,
                                       Integer AImageIndex,
                                       TCustomImageList *AMenuImages);
    /// The width of the images of the customize menu: the small images', else the menu's own.
    Integer CustomizeMenuImageWidth(TCustomImageList *AMenuImages);
    /// A customize-menu image: of the bar's small images, or of AMenuImages from index N on (N
    /// being the small images' count).
    void DrawCustomizeMenuImage(TqcCanvas *ACanvas,
                                const TRect &R,
                                Integer AImageIndex,
                                TCustomImageList *AMenuImages,
                                bool AEnabled);
    /// A customize-menu caption: one line, vertically centred, on a transparent ground.
    static void
    DrawCustomizeMenuCaption(TCanvas *ACanvas, const QString &ACaption, TRect R, TColor AColor);
    /// The geometry of the collapsed pane's popup, made for each opening.
    virtual std::unique_ptr<TqxNavBarPopupControlViewInfo> CreatePopupControlViewInfo();
    /// The state's gradient (nothing for the normal state).
    void DrawPartBackground(const TRect &R, Integer AState);
    /// Over one of the pane's own parts the hint is that part's; elsewhere a caption's or a
    /// link's.
    void DrawHintWindow(TqcCanvas *ACanvas, const TRect &R) override;
    /// The hint of the pane's own part under the pointer: its custom-draw event (with the group
    /// of an overflow button), then the plain hint unless a handler drew it.
    virtual void DrawOverflowPanelHint(TqcCanvas *ACanvas, const TRect &R);

private:
    /// The text reading from bottom to top, centred in the rectangle.
    void DrawVerticalText(TFont *AFont, const QString &AText, const TRect &R);
    TqxNavBarPaneAccessibilityHelper *PartAccessibilityHelper(const TqxNavBarPartCode &APart);
};

class TqxNavBarOffice11NavPanePainter
    : public TqxNavBarViewPainter<TqxNavBarNavigationPanePainter,
                                  TqxNavBarOffice11NavPaneViewInfo,
                                  TqxNavBarOffice11NavPaneGroupViewInfo,
                                  TqxNavBarOffice11NavPaneLinkViewInfo>
{
    FW_CLASS(TqxNavBarOffice11NavPanePainter, TqxNavBarNavigationPanePainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
};

/// The corners of the header sign's first chevron (left end, tip, right end), pointing left for
/// an expanded pane and right for a collapsed one.
std::array<TPoint, 3> NavigationPaneHeaderChevron(const TRect &R, bool AExpanded);
