#pragma once

// The painter makes a view: it creates the view's layout model and controller, keeps the three
// stale flags of the lazy repaint path, draws the whole bar into the bar's off-screen buffer in
// a fixed order (background, groups with their client area before the caption, scroll buttons,
// drop marks) and copies the buffer to the window. Custom-draw handlers may replace the drawing
// of single elements.

#include "ui/navbar/model/nav_bar_item_calculator.h"
#include "ui/navbar/viewinfo/view_info_factory.h"

#include <memory>

class TCanvas;
class TqcCanvas;
class TqcLookAndFeel;
class TqxNavBarBase;
class TqcControlScrollBar;
class TqcScrollBar;
class TqxNavBarController;
class TqxNavBarViewInfo;
class TqxNavBarGroupViewInfo;
class TqxNavBarLinkViewInfo;
class TqxNavBarGroup;
class TqxNavBarItemLink;

class TqxNavBarPainter
    : public TqxNavBarViewInfoFactory
    , public IqxNavBarLinkPainter
{
    FW_CLASS(TqxNavBarPainter, TqxNavBarViewInfoFactory)

public:
    using TConstructorArgs = TCtorArgs<TqxNavBarBase *>;

    explicit TqxNavBarPainter(TqxNavBarBase *ANavBar);
    ~TqxNavBarPainter() override;

    void Assign(TPersistent *Source) override;

    /// The view information and controller, made by the view's factory operations on first use.
    TqxNavBarViewInfo *ViewInfo();
    TqxNavBarController *Controller();

    void InvalidateViewInfo(TqxNavBarChangeType AChange);
    bool NeedRecreate() const { return FNeedRecreate; }
    bool NeedRecalc() const { return FNeedRecalc; }
    bool NeedRedraw() const { return FNeedRedraw; }
    bool IsViewInfoValid() const { return !FNeedRecalc; }
    void CheckViewInfo();
    void CheckViewInfoBounds();
    void CheckDrawing();
    /// Unless the bar's update lock holds: gives an empty buffer the client size, then rebuilds,
    /// lays out and draws what the stale flags ask for.
    void PrepareBuffer();
    /// Brings the buffer up to date (unless the bar is locked) and copies it onto the canvas.
    void Paint(TCanvas *ATarget);
    void InvalidateScrollButtons();

    /// The canvas wrapper over the bar's buffer.
    TqcCanvas *GetqcCanvas();

    virtual bool NeedsRecreatingOnThemeChange() const { return false; }
    /// The look and feel the bar's scroll bar follows in views that have one (none here).
    virtual TqcLookAndFeel *GetMasterLookAndFeel() const { return nullptr; }

    // Factories of the view's classes.
    virtual std::unique_ptr<TqxNavBarViewInfo> CreateViewInfo();
    virtual std::unique_ptr<TqxNavBarController> CreateController();
    /// The bar's scroll bar for this view: a new control of GetScrollBarClass, without owner.
    virtual TqcControlScrollBar *CreateScrollBar();
    /// The class of the scroll bar the view shows; the bar makes its scroll bar again when the
    /// current one is of another class.
    virtual TClass GetScrollBarClass() const;
    /// False for a scroll bar of the right class that draws for another painter (made by an
    /// earlier painter of the same view); the bar makes it again.
    virtual bool CanDrawScrollBar(const TqcScrollBar *) const { return true; }

    // Drawing steps; the base draws only texts, focus frames and the separator.
    virtual void DrawNavBarControl();
    virtual void DrawBackground() {}
    virtual void DrawGroup(TqxNavBarGroupViewInfo *AGroupInfo);
    virtual void DrawGroupBackground(TqxNavBarGroupViewInfo *) {}
    virtual void DrawGroupBorder(TqxNavBarGroupViewInfo *) {}
    virtual void DrawGroupCaption(TqxNavBarGroupViewInfo *AGroupInfo);
    virtual void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *) {}
    virtual void DrawGroupCaptionText(TqxNavBarGroupViewInfo *AGroupInfo);
    virtual void DrawGroupCaptionImage(TqxNavBarGroupViewInfo *) {}
    virtual void DrawGroupCaptionSign(TqxNavBarGroupViewInfo *) {}
    virtual void DrawGroupClient(TqxNavBarGroupViewInfo *AGroupInfo);
    /// The background of a group's hosted control that paints with the bar's style, on the
    /// control's own canvas; nothing here.
    virtual void DrawGroupControl(TqcCanvas * /*ACanvas*/,
                                  const TRect & /*R*/,
                                  TqxNavBarGroupViewInfo * /*AGroupInfo*/)
    {}
    virtual void DrawGroupItems(TqxNavBarGroupViewInfo *AGroupInfo);
    virtual void DrawGroupFocusRect(TqxNavBarGroupViewInfo *AGroupInfo);
    void DrawLink(TqxNavBarLinkViewInfo *ALinkInfo) override;
    virtual void DrawLinkCaption(TqxNavBarLinkViewInfo *ALinkInfo);
    virtual void DrawLinkFocusRect(TqxNavBarLinkViewInfo *ALinkInfo);
    virtual void DrawLinkImage(TqxNavBarLinkViewInfo *) {}
    virtual void DrawLinkSelection(TqxNavBarLinkViewInfo *) {}
    virtual void DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo);
    virtual void DrawScrollButtons();
    virtual void DrawTopScrollButton() {}
    virtual void DrawBottomScrollButton() {}
    virtual void DrawDropTargetGroupSelection() {}
    virtual void DrawDropTargetLinkSelection() {}
    virtual void DoDrawHint(TqcCanvas *, const TRect &) {}
    /// The content of the bar's hint window (its canvas and client rectangle): the hint of the
    /// caption it was asked for, else that of the link, else the plain hint.
    virtual void DrawHintWindow(TqcCanvas *ACanvas, const TRect &R);
    /// The GroupHint custom-draw event, then the plain hint unless a handler drew it.
    virtual void DrawGroupHintWindow(TqcCanvas *ACanvas, const TRect &R);
    /// The LinkHint custom-draw event, then the plain hint unless a handler drew it.
    virtual void DrawLinkHintWindow(TqcCanvas *ACanvas, const TRect &R);

    /// A frame of one-pixel dots inside the rectangle: pixels where x + y is odd.
    void DrawDottedFrame(const TRect &R, TColor AColor);

private:
    bool FNeedRecreate = true;
    bool FNeedRecalc = true;
    bool FNeedRedraw = true;
    std::unique_ptr<TqxNavBarViewInfo> FViewInfo;
    std::unique_ptr<TqxNavBarController> FController;
    std::unique_ptr<TqcCanvas> FCanvas;
    TCanvas *FCanvasTarget = nullptr;
};

using TqxNavBarPainterClass = TClassOf<TqxNavBarPainter>;
