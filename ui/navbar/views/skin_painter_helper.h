#pragma once

// What the skin-based views draw with: a helper, owned by one painter, that holds the name of
// its skin, loads the skin on the first request and hands out the elements and values of the
// skin information. Every drawing step of those views asks for its element and falls back to
// the style-based drawing of the parent view when there is none: without the second graphics
// library, when the skin cannot be loaded, or when the skin lacks the element.

#include "platform/fw/events.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/skins/skin_info.h"

#include <memory>

class TqcCanvas;

using TqxSkinName = QString;

/// The colour schemes a skin-based painter offers.
class IqxNavBarColorSchemes
{
public:
    virtual Integer GetSchemeCount() const = 0;
    virtual TqxSkinName GetSchemeName(Integer AIndex) const = 0;
    virtual TqxSkinName GetSkinName() const = 0;
    virtual void SetSkinName(const TqxSkinName &AName) = 0;

protected:
    virtual ~IqxNavBarColorSchemes() = default;
};

class TqxNavBarSkinBasedPainterHelper : public IqxNavBarColorSchemes
{
public:
    /// Stores the name; nothing is loaded.
    explicit TqxNavBarSkinBasedPainterHelper(const TqxSkinName &ASkinName);
    virtual ~TqxNavBarSkinBasedPainterHelper();
    TqxNavBarSkinBasedPainterHelper(const TqxNavBarSkinBasedPainterHelper &) = delete;
    TqxNavBarSkinBasedPainterHelper &operator=(const TqxNavBarSkinBasedPainterHelper &) = delete;

    virtual void DoChanged();
    /// The resource to load.
    virtual TqxSkinName GetFullSkinName() const { return GetSkinName(); }
    Integer GetSchemeCount() const override { return 0; }
    TqxSkinName GetSchemeName(Integer) const override { return {}; }
    TqxSkinName GetSkinName() const override { return FSkinName; }
    /// Nothing for the current name; else unloads the skin, stores the name and tells the
    /// painter (the next request loads the new skin).
    void SetSkinName(const TqxSkinName &AName) override;
    /// The skin information, loading the skin on the first request; null without the second
    /// graphics library or when the skin cannot be read (a failed load is not retried until the
    /// name changes).
    TqxNavBarSkinInfo *GetSkinInfo();
    bool IsSkinAvailable() { return GetSkinInfo() != nullptr; }

    // The elements and values drawn with; null (or the default) without skin information.
    virtual TqxSkinElement *NavBarBackground();
    virtual TqxSkinElement *NavBarDragDropItemTarget();
    virtual TqxSkinElement *NavBarGroupHeader();
    TqxSkinElement *NavBarGroupClient();
    /// 0 the open sign (a collapsed group), 1 the close sign (an expanded one).
    TqxSkinElement *NavBarGroupSign(Integer AIndex);
    virtual TqxSkinElement *NavBarItem();
    const TqxSkinScrollInfo *ScrollBarPart(TqxSkinScrollBarKind AKind, Integer APart);
    virtual TqxSkinElement *NavBarSeparator();
    TqxSkinIntegerProperty *NavPaneCaptionFontSize();
    TqxSkinIntegerProperty *NavPaneCaptionHeight();
    /// Stacked group buttons share their border lines, with or without skin.
    bool NavPaneGroupButtonsOverlap() const { return true; }
    /// 0 an ordinary group's button, 1 the active group's.
    TqxSkinElement *NavPaneGroupButton(Integer AIndex);
    /// Offered for painters of other views; the built-in views do not draw it.
    TqxSkinElement *NavPaneGroupClient();
    TqxSkinElement *NavPaneCaption();
    TqxSkinElement *NavPaneHeaderSign(bool ACollapse);
    TqxSkinElement *NavPaneItem(bool ASelected);
    TqxSkinElement *NavPaneCollapsedGroupClient();
    TqxSkinElement *NavPaneOverflowPanel();
    TqxSkinElement *NavPaneOverflowPanelExpandItem();
    TqxSkinElement *NavPaneOverflowPanelItem();
    TqxSkinElement *PopupControlBorder() { return NavBarBackground(); }
    TqxSkinElement *PopupMenu();
    TqxSkinElement *PopupMenuLinkSelected();
    TqxSkinElement *PopupMenuSeparator();
    TqxSkinElement *PopupMenuSideStrip();
    /// 0 up, 1 down.
    TqxSkinElement *NavPaneScrollButton(Integer AIndex);
    TqxSkinElement *NavPaneSplitter();
    /// No built-in skin holds it, so a loaded skin answers with an empty placeholder; the
    /// built-in views draw the size grip themselves.
    TqxSkinElement *NavPanePopupSizeGrip();

    /// Set by the owning painter: the skin or its name changed.
    TNotifyEvent OnChanged;

protected:
    /// The skin information class of the helper, bound to the loaded skin.
    virtual std::unique_ptr<TqxNavBarSkinInfo> CreateSkinInfo(std::unique_ptr<TqxSkin> ASkin);
    TqxSkinElement *Element(const char *AGroup, const char *AElement);

private:
    TqxSkinName FSkinName;
    std::unique_ptr<TqxNavBarSkinInfo> FSkinInfo;
    bool FLoadFailed = false;
};

/// Draws the element over the rectangle (with AUseOffsets grown by the element's content
/// offsets, or without them by its border widths, and clipped to the rectangle, so the element's
/// own edge is hidden); false, drawing nothing, for a null element.
bool DrawSkinElement(TqxSkinElement *AElement,
                     TqcCanvas *ACanvas,
                     const TRect &R,
                     bool AUseOffsets = false,
                     TqxSkinElementState AState = esNormal,
                     Integer AImageIndex = 0);
/// The rectangle DrawSkinElement draws the element over when it uses the offsets.
TRect SkinElementOffsets(TqxSkinElement *AElement);

/// Pressed, else hot, else disabled, else normal.
TqxSkinElementState NavBarStateToSkinState(TqxNavBarObjectStates AState);
/// The navigation pane's part states (normal, hot, pressed, selected, selected and hot, dropped
/// down).
TqxSkinElementState NavPanePartStateToSkinState(Integer APartState);

/// The part of a skin-based painter that owns its helper: made on first need with the painter's
/// default scheme, and told to redraw the bar from scratch when the skin changes.
class TqxNavBarSkinBasedPainterData
{
public:
    TqxNavBarSkinBasedPainterData() = default;
    virtual ~TqxNavBarSkinBasedPainterData();
    TqxNavBarSkinBasedPainterData(const TqxNavBarSkinBasedPainterData &) = delete;
    TqxNavBarSkinBasedPainterData &operator=(const TqxNavBarSkinBasedPainterData &) = delete;

    TqxNavBarSkinBasedPainterHelper *PainterHelper();
    /// The helper's scheme interface.
    bool GetSkinPainterData(IqxNavBarColorSchemes *&AIntf);
    TqxSkinName GetColorSchemeName() { return PainterHelper()->GetSkinName(); }
    void SetColorSchemeName(const TqxSkinName &AName) { PainterHelper()->SetSkinName(AName); }
    bool IsSkinAvailable() { return PainterHelper()->IsSkinAvailable(); }
    virtual TqxSkinName GetDefaultColorSchemeName() const { return {}; }

protected:
    /// The helper of the painter's class, for that skin name.
    virtual std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
    CreatePainterHelper(const TqxSkinName &ASkinName);
    virtual void PainterHelperChanged() = 0;

private:
    std::unique_ptr<TqxNavBarSkinBasedPainterHelper> FHelper;
};

class TqxNavBarViewInfoFactory;
/// The helper of the painter's view, or null when the view is not skin-based.
TqxNavBarSkinBasedPainterHelper *SkinPainterHelperOf(TqxNavBarViewInfoFactory *APainter);
