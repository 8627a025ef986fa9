/*
 * Backs a control's layout record and its glyph cache. The record copies the control's view levels
 * once, at construction, then measures a width through the control on the first GetWidth for a
 * level and serves the stored value until ResetCachedWidths. Questions about the link go to the
 * control's current link on every call and get a neutral answer when there is none. The glyph
 * cache works in two steps: IsCacheValid compares the key of the wanted picture with the stored
 * one, and CacheImage redraws and stores a new key.
 */
#include "ui/bars/windows/item_view_info.h"

#include "platform/fw/graphics/canvas.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/drawing.h"

// --- the layout record ---

TqxBarItemControlViewInfo::TqxBarItemControlViewInfo(TqxBarItemControl *AControl)
    : FControl(AControl)
{
    FAllowedViewLevels = AControl->GetViewLevels();
    FMostCompactPossibleLevel = GetLastViewLevel(AControl->CheckPossibleViewLevels());
    FViewLevelForButtonGroup = GetLastViewLevel(FAllowedViewLevels);
    // A control whose last allowed level is the large one is given its most compact possible level
    // inside a button group, so that level must already be set here.
    if (FViewLevelForButtonGroup == ivlLargeIconWithText) {
        FViewLevelForButtonGroup = FMostCompactPossibleLevel;
    }
    // Although virtual, this call runs this class's version: an override in a derived record is
    // not reached from the constructor.
    ResetCachedWidths();
}

TqxBarItemControlViewInfo::~TqxBarItemControlViewInfo()
{
    // A control freed before its window fills its record anew must not be met there.
    TCustomqxBarControl *bar = FControl != nullptr ? FControl->BarControl() : nullptr;
    // The aliveness test has to stay first, because everything after it dereferences the window.
    if (IsBarControlAlive(bar) && !bar->IsBarDestroying()) {
        if (TCustomqxBarControlViewInfo *record = bar->ViewInfo()) {
            record->RemoveItemControlViewInfo(this);
        }
    }
}

// Clears only the flags; the old values stay but are not read. GetWidth does not notice a changed
// caption or font by itself, so such a change needs this call.
void TqxBarItemControlViewInfo::ResetCachedWidths()
{
    for (TWidth &width : FWidths) {
        width.Valid = false;
    }
}

TqxBarButtonGroupPosition TqxBarItemControlViewInfo::GetButtonGroup() const
{
    TqxBarItemLink *link = FControl->Link();
    return link != nullptr && FControl->CanBeInButtonGroup() ? link->ButtonGroup() : bgpNone;
}

TqxBarItemAlign TqxBarItemControlViewInfo::GetAlign() const
{
    return FControl->GetAlign();
}

bool TqxBarItemControlViewInfo::GetLinkDistributed() const
{
    return FControl->Link() != nullptr && FControl->Link()->Distributed();
}

TqxBarItemPosition TqxBarItemControlViewInfo::GetLinkPosition() const
{
    return FControl->Link() != nullptr ? FControl->Link()->Position() : ipContinuesRow;
}

bool TqxBarItemControlViewInfo::GetLinkBeginGroup() const
{
    return FControl->Link() != nullptr && FControl->Link()->GetBeginGroup();
}

bool TqxBarItemControlViewInfo::IsLinkListed() const
{
    return FControl->Link() != nullptr && FControl->Link()->IsDistributedPending();
}

// Without a link the decision is dropped silently.
void TqxBarItemControlViewInfo::SetLinkFlag(bool Value)
{
    if (FControl->Link() != nullptr) {
        FControl->Link()->ApplyDistributed(Value);
    }
}

// The cast succeeds only for a derived record that also implements the columns interface. AInfo is
// filled even when the result is false because the columns are folded.
bool TqxBarItemControlViewInfo::IsMultiColumn(bool ACheckCollapsed,
                                              IqxBarItemMultiColumnInfo *&AInfo)
{
    AInfo = dynamic_cast<IqxBarItemMultiColumnInfo *>(this);
    return AInfo != nullptr && (!ACheckCollapsed || !AInfo->IsCollapsed());
}

Integer TqxBarItemControlViewInfo::GetWidth(Integer ALevel)
{
    if (ALevel < 0 || ALevel > Integer(ivlControlOnly)
        || !FAllowedViewLevels.Contains(TqxBarItemViewLevel(ALevel))) {
        throw EqxException(QStringLiteral("Testing! The level is not allowed"));
    }
    // Validity has its own flag because 0 is a possible width and could not mark an unmeasured
    // level.
    TWidth &width = FWidths[size_t(ALevel)];
    if (!width.Valid) {
        width.Value = FControl->MeasureWidthAtLevel(TqxBarItemViewLevel(ALevel));
        width.Valid = true;
    }
    return width.Value;
}

// --- the glyph cache ---

TqxCachedImageOptions::TqxCachedImageOptions()
    : FImage(std::make_unique<TqcAlphaBitmap>())
{}

TqxCachedImageOptions::~TqxCachedImageOptions() = default;

void TqxCachedImageOptions::CacheImage(const TRect &ARect,
                                       TBitmap *AGlyph,
                                       TCustomImageList *AImages,
                                       Integer AImageIndex,
                                       Byte AState,
                                       Integer ADrawMode,
                                       bool ASmooth,
                                       TColor ABkColor,
                                       bool ALeftBottomTransparent)
{
    // Only the size of ARect counts: (10, 4, 26, 20) gives a 16 by 16 picture drawn at 0, 0.
    FImage->ResizeAndClear(ARect.Width(), ARect.Height());
    const TRect target{0, 0, ARect.Width(), ARect.Height()};
    if (!target.IsEmpty()) {
        DrawImageOrGlyph(FImage->Canvas()->Handle(),
                         target,
                         target,
                         ALeftBottomTransparent,
                         ABkColor,
                         nullptr,
                         ASmooth,
                         ADrawMode,
                         AImageIndex,
                         AImages,
                         AGlyph);
    }
    // The sources are kept as plain pointers for comparison and are not owned. Image index, size,
    // draw mode and smoothing are not part of the key, so a change in those alone calls for
    // Invalidate.
    FState = AState;
    FImages = AImages;
    FGlyph = AGlyph;
    FBkColor = ABkColor;
    FLeftBottomTransparent = ALeftBottomTransparent;
    FValid = true;
}

bool TqxCachedImageOptions::IsCacheValid(Byte AState,
                                         TBitmap *AGlyph,
                                         TCustomImageList *AImages,
                                         TColor ABkColor,
                                         bool ALeftBottomTransparent) const
{
    if (!FValid || FState != AState || FImage->Empty() || FBkColor != ABkColor
        || FLeftBottomTransparent != ALeftBottomTransparent) {
        return false;
    }
    // With a glyph given, the image list is not compared. Glyphs are matched by address, so one
    // repainted in place still counts as the same.
    return AGlyph != nullptr ? AGlyph == FGlyph : AImages == FImages;
}
