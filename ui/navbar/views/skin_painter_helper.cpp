/*
 * Supplies the skin-based views with skin elements looked up by group and element name, and draws
 * them into a canvas. The painter data makes its helper on first use; the helper loads the skin on
 * the first lookup and keeps it until a different skin name is set. The named getters go through
 * Element, or through GetSkinInfo for properties and scroll parts, so a skin that is not loaded
 * reaches the caller as null. DrawSkinElement turns that null into false, the caller's cue to draw
 * from its styles. A name change travels back to the painter through OnChanged.
 */
#include "ui/navbar/views/skin_painter_helper.h"

#include "platform/fw/base_exception.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/skins/nav_bar_skin.h"

TqxNavBarSkinBasedPainterHelper::TqxNavBarSkinBasedPainterHelper(const TqxSkinName &ASkinName)
    : FSkinName(ASkinName)
{}

TqxNavBarSkinBasedPainterHelper::~TqxNavBarSkinBasedPainterHelper() = default;

void TqxNavBarSkinBasedPainterHelper::DoChanged()
{
    // The handler is unassigned until PainterHelper attaches it, and again once the painter data
    // is being destroyed.
    if (OnChanged.Assigned()) {
        OnChanged(nullptr);
    }
}

void TqxNavBarSkinBasedPainterHelper::SetSkinName(const TqxSkinName &AName)
{
    if (AName == FSkinName) {
        return;
    }
    // The old skin and its failure mark go before the notification, so a handler that asks for an
    // element already gets the new skin. Pointers returned earlier by GetSkinInfo are dangling
    // from here on.
    FSkinInfo.reset();
    FLoadFailed = false;
    FSkinName = AName;
    DoChanged();
}

std::unique_ptr<TqxNavBarSkinInfo>
TqxNavBarSkinBasedPainterHelper::CreateSkinInfo(std::unique_ptr<TqxSkin> ASkin)
{
    return std::make_unique<TqxNavBarSkinInfo>(std::move(ASkin));
}

TqxNavBarSkinInfo *TqxNavBarSkinBasedPainterHelper::GetSkinInfo()
{
    // Without GDI+ the failure mark stays clear, so a later call can still load the skin if the
    // library has become available by then.
    if (FSkinInfo == nullptr && !FLoadFailed && IsGdiPlusAvailable()) {
        // A name without a skin, or a damaged skin, leaves the views drawing from their styles
        // instead of failing in the middle of a paint.
        try {
            // The member is assigned after both objects are built, so an exception from either
            // leaves it null. GetFullSkinName is virtual: a derived helper can load a resource
            // whose name differs from the scheme name.
            FSkinInfo = CreateSkinInfo(std::make_unique<TqxNavBarSkin>(GetFullSkinName(), true));
        } catch (const Exception &) {
            // Without this mark the null skin information would trigger a new load attempt at each
            // element lookup, many times in one paint.
            FLoadFailed = true;
        }
    }
    return FSkinInfo.get();
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::Element(const char *AGroup, const char *AElement)
{
    TqxNavBarSkinInfo *info = GetSkinInfo();
    return info != nullptr ? info->Element(QLatin1String(AGroup), QLatin1String(AElement))
                           : nullptr;
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarBackground()
{
    return Element("NavBar", "Background");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarDragDropItemTarget()
{
    return Element("NavBar", "DragDropItemTarget");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarGroupHeader()
{
    return Element("NavBar", "GroupHeader");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarGroupClient()
{
    return Element("NavBar", "GroupClient");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarGroupSign(Integer AIndex)
{
    // Any index other than 0 gives the close sign; there is no range check. The other getters that
    // take an index treat it the same way.
    return Element("NavBar", AIndex == 0 ? "GroupOpenButton" : "GroupCloseButton");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarItem()
{
    return Element("NavBar", "Item");
}

const TqxSkinScrollInfo *TqxNavBarSkinBasedPainterHelper::ScrollBarPart(TqxSkinScrollBarKind AKind,
                                                                        Integer APart)
{
    TqxNavBarSkinInfo *info = GetSkinInfo();
    return info != nullptr ? info->ScrollInfo(AKind, APart) : nullptr;
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavBarSeparator()
{
    return Element("NavBar", "Separator");
}

// The font size and the height are properties of the caption, not elements, so they bypass Element
// and need their own null check.
TqxSkinIntegerProperty *TqxNavBarSkinBasedPainterHelper::NavPaneCaptionFontSize()
{
    TqxNavBarSkinInfo *info = GetSkinInfo();
    return info != nullptr ? info->IntegerProperty(
               QStringLiteral("NavPane"), QStringLiteral("Caption"), QStringLiteral("FontSize"))
                           : nullptr;
}

TqxSkinIntegerProperty *TqxNavBarSkinBasedPainterHelper::NavPaneCaptionHeight()
{
    TqxNavBarSkinInfo *info = GetSkinInfo();
    return info != nullptr ? info->IntegerProperty(
               QStringLiteral("NavPane"), QStringLiteral("Caption"), QStringLiteral("Height"))
                           : nullptr;
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneGroupButton(Integer AIndex)
{
    return Element("NavPane", AIndex == 0 ? "GroupButton" : "GroupButtonSelected");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneGroupClient()
{
    return Element("NavPane", "GroupClient");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneCaption()
{
    return Element("NavPane", "Caption");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneHeaderSign(bool ACollapse)
{
    return Element("NavPane", ACollapse ? "CollapseButton" : "ExpandButton");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneItem(bool ASelected)
{
    return Element("NavPane", ASelected ? "ItemSelected" : "Item");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneCollapsedGroupClient()
{
    return Element("NavPane", "CollapsedGroupClient");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneOverflowPanel()
{
    return Element("NavPane", "OverflowPanel");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneOverflowPanelExpandItem()
{
    return Element("NavPane", "OverflowPanelExpandItem");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneOverflowPanelItem()
{
    return Element("NavPane", "OverflowPanelItem");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::PopupMenu()
{
    return Element("Bars", "PopupMenu");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::PopupMenuLinkSelected()
{
    return Element("Bars", "PopupMenuLinkSelected");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::PopupMenuSeparator()
{
    return Element("Bars", "PopupMenuSeparator");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::PopupMenuSideStrip()
{
    return Element("Bars", "PopupMenuSideStrip");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneScrollButton(Integer AIndex)
{
    return Element("NavPane", AIndex == 0 ? "ScrollUpButton" : "ScrollDownButton");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPaneSplitter()
{
    return Element("NavPane", "Splitter");
}

TqxSkinElement *TqxNavBarSkinBasedPainterHelper::NavPanePopupSizeGrip()
{
    return Element("NavPane", "PopupSizeGrip");
}

// The result holds four edge widths, not a position. A null element gives zero widths.
TRect SkinElementOffsets(TqxSkinElement *AElement)
{
    if (AElement == nullptr) {
        return {};
    }
    const TRect &offset = AElement->ContentOffset();
    // One non-zero side is enough to take the content offsets as a whole; the sides are not mixed
    // with the borders. Offsets of 0, 3, 0, 0 come back unchanged even if the left border is 4
    // wide.
    if (offset.Left != 0 || offset.Top != 0 || offset.Right != 0 || offset.Bottom != 0) {
        return offset;
    }
    TqxSkinBorders *borders = AElement->Borders();
    return {borders->Left()->Thin(),
            borders->Top()->Thin(),
            borders->Right()->Thin(),
            borders->Bottom()->Thin()};
}

bool DrawSkinElement(TqxSkinElement *AElement,
                     TqcCanvas *ACanvas,
                     const TRect &R,
                     bool AUseOffsets,
                     TqxSkinElementState AState,
                     Integer AImageIndex)
{
    if (AElement == nullptr) {
        return false;
    }
    TRect target = R;
    // With R = (10, 10, 110, 40) and offsets of 2, 3, 2, 3 the target becomes (8, 7, 112, 43). The
    // outer 2 and 3 pixels then fall outside the clip, which stays at R.
    if (AUseOffsets) {
        const TRect offsets = SkinElementOffsets(AElement);
        target = {R.Left - offsets.Left,
                  R.Top - offsets.Top,
                  R.Right + offsets.Right,
                  R.Bottom + offsets.Bottom};
    }
    // The clip is narrowed inside a pushed region, so the caller's own clip still applies during
    // the draw and is restored by the pop.
    ACanvas->PushClipRegion();
    ACanvas->IntersectClip(R);
    AElement->Draw(ACanvas->GetHandle(), target, AState, AImageIndex);
    ACanvas->PopClipRegion();
    return true;
}

TqxSkinElementState NavBarStateToSkinState(TqxNavBarObjectStates AState)
{
    // The states are bits that can be set together, so the order of the tests decides: pressed and
    // hot gives esPressed, hot and disabled gives esHot. Other bits, such as sExpanded, have no
    // influence.
    if ((AState & sPressed) != 0) {
        return esPressed;
    }
    if ((AState & sHot) != 0) {
        return esHot;
    }
    if ((AState & sDisabled) != 0) {
        return esDisabled;
    }
    return esNormal;
}

TqxSkinElementState NavPanePartStateToSkinState(Integer APartState)
{
    static const TqxSkinElementState states[]
        = {esNormal, esHot, esPressed, esChecked, esHotCheck, esDroppedDown};
    // The part state is the index into the table, so the order of its entries must follow the
    // numbering of the part states: 3 gives esChecked, while -1 or 6 falls back to esNormal.
    return APartState >= 0 && APartState < Integer(std::size(states)) ? states[APartState]
                                                                      : esNormal;
}

TqxNavBarSkinBasedPainterData::~TqxNavBarSkinBasedPainterData()
{
    // The handler captures this and calls a pure virtual method whose override belongs to the
    // derived painter, already gone at this point. It is detached before the helper itself is
    // destroyed.
    if (FHelper != nullptr) {
        FHelper->OnChanged = nullptr;
    }
}

TqxNavBarSkinBasedPainterHelper *TqxNavBarSkinBasedPainterData::PainterHelper()
{
    // Creation waits for the first call because the scheme name and the helper class come from
    // virtual methods, which a base constructor could not dispatch to the derived painter. The
    // handler is attached afterwards, so making the helper does not notify the painter.
    if (FHelper == nullptr) {
        FHelper = CreatePainterHelper(GetDefaultColorSchemeName());
        FHelper->OnChanged = TNotifyEvent([this](TObject *) { PainterHelperChanged(); });
    }
    return FHelper.get();
}

bool TqxNavBarSkinBasedPainterData::GetSkinPainterData(IqxNavBarColorSchemes *&AIntf)
{
    // Asking for the interface creates the helper if need be. The painter data keeps ownership,
    // and the interface's protected destructor stops callers from deleting it.
    AIntf = PainterHelper();
    return AIntf != nullptr;
}

std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
TqxNavBarSkinBasedPainterData::CreatePainterHelper(const TqxSkinName &ASkinName)
{
    return std::make_unique<TqxNavBarSkinBasedPainterHelper>(ASkinName);
}

TqxNavBarSkinBasedPainterHelper *SkinPainterHelperOf(TqxNavBarViewInfoFactory *APainter)
{
    // The cast goes sideways, from the factory base to the painter data base of the same object,
    // and so needs the run-time type. A null painter gives null as well.
    auto *data = dynamic_cast<TqxNavBarSkinBasedPainterData *>(APainter);
    return data != nullptr ? data->PainterHelper() : nullptr;
}
