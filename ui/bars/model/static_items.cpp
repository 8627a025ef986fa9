/*
 * Stores the look and sizes of labels and the range and position of progress bars, and tells the
 * controls on the item's links about changes. Setters ignore an equal value and choose the
 * lightest update that will do: a refresh, a redraw of the bar, a new position, or a rebuild of
 * the bar windows when the layout may change. While the item is loading they only store, and the
 * progress item puts its values in order in Loaded.
 */
#include "ui/bars/model/static_items.h"

#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"

#include <algorithm>

// --- static ---

TqxBarStatic::TqxBarStatic(TComponent *AOwner)
    : TqxBarItem(AOwner)
{
    FAlignment = taCenter;
    SetShowCaption(true);
}

void TqxBarStatic::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) {
        return;
    }
    FAlignment = Value;
    if (!IsLoading()) {
        UpdateControls();
    }
}

void TqxBarStatic::SetBorderStyle(TqxBarStaticBorderStyle Value)
{
    if (FBorderStyle == Value) {
        return;
    }
    FBorderStyle = Value;
    if (IsLoading()) {
        return;
    }
    // With both sizes fixed the border cannot change the layout.
    if (GetWidth() != 0 && Height() != 0) {
        UpdateControls();
    } else {
        RebuildBarWindows(AllBarControlKinds);
    }
}

Integer TqxBarStatic::GetSizeValue(Integer Index) const
{
    // Indexes 1 to 4 map to array slots 0 to 3; any other index reads as 0.
    return Index >= 1 && Index <= 4 ? FSizes[std::size_t(Index - 1)] : 0;
}

void TqxBarStatic::SetSizeValue(Integer Index, Integer Value)
{
    if (Index < 1 || Index > 4) {
        return;
    }
    // Clamped before the comparison, so setting -20 over a stored 0 counts as no change and
    // rebuilds nothing.
    Value = std::max(Value, 0);
    Integer &stored = FSizes[std::size_t(Index - 1)];
    if (stored == Value) {
        return;
    }
    stored = Value;
    if (!IsLoading()) {
        RebuildBarWindows(AllBarControlKinds);
    }
}

bool TqxBarStatic::CanSelectLink(TqxBarItemLink *ALink) const
{
    Q_UNUSED(ALink)
    return false;
}

// --- progress ---

TqxBarProgressItem::TqxBarProgressItem(TComponent *AOwner)
    : TqxBarStatic(AOwner)
{
    SetBorderStyle(sbsLowered);
    FColor = clDefault;
    FMax = 100;
    FStep = 10;
}

void TqxBarProgressItem::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        InvalidateBars();
    }
}

void TqxBarProgressItem::SetSmooth(bool Value)
{
    if (FSmooth != Value) {
        FSmooth = Value;
        InvalidateBars();
    }
}

void TqxBarProgressItem::SetMax(Integer Value)
{
    if (FMax != Value) {
        // The new maximum may pull the minimum down: with 0 .. 100, setting -5 gives the range -5
        // .. -5, and a position of 0 follows to -5.
        SetRange(std::min(Value, FMin), Value);
    }
}

void TqxBarProgressItem::SetMin(Integer Value)
{
    if (FMin != Value) {
        SetRange(Value, std::max(Value, FMax));
    }
}

void TqxBarProgressItem::SetRange(Integer NewMin, Integer NewMax)
{
    if (NewMin == FMin && NewMax == FMax) {
        return;
    }
    FMin = NewMin;
    FMax = NewMax;
    if (IsLoading()) {
        return;
    }
    // When the bounds arrive crossed the maximum wins: 50 and 20 become 20 .. 20.
    if (FMax < FMin) {
        FMin = FMax;
    }
    // A position outside the range is certain to change, so SetPosition notifies the controls
    // itself; otherwise the bar needs redrawing because its filled share may differ.
    if (FPosition < FMin) {
        SetPosition(FMin);
    } else if (FPosition > FMax) {
        SetPosition(FMax);
    } else {
        InvalidateBars();
    }
}

void TqxBarProgressItem::SetPosition(Integer Value)
{
    // std::clamp requires ordered bounds, and SetRange may leave them crossed during loading;
    // taking the smaller one as the lower bound keeps the call valid.
    Value = std::clamp(Value, std::min(FMin, FMax), FMax);
    if (FPosition == Value) {
        return;
    }
    FPosition = Value;
    UpdatePositions();
}

void TqxBarProgressItem::Loaded()
{
    TqxBarStatic::Loaded();
    // Bounds stored while loading are applied as a whole once every value is in.
    if (FMax < FMin) {
        FMin = FMax;
    }
    // Must follow the ordering of the bounds above. The field is set directly, so no control is
    // notified from here.
    FPosition = std::clamp(FPosition, FMin, FMax);
}

void TqxBarProgressItem::InvalidateBars()
{
    if (IsLoading()) {
        return;
    }
    for (Integer i = 0; i < GetLinkCount(); ++i) {
        // Links whose control does not offer the progress interface are passed over.
        if (auto *control
            = dynamic_cast<IqxBarProgressItemControl *>(QueryItemControl(GetLink(i)->Control()))) {
            control->InvalidateBar();
        }
    }
}

void TqxBarProgressItem::UpdatePositions()
{
    if (IsLoading()) {
        return;
    }
    for (Integer i = 0; i < GetLinkCount(); ++i) {
        if (auto *control
            = dynamic_cast<IqxBarProgressItemControl *>(QueryItemControl(GetLink(i)->Control()))) {
            control->UpdatePosition();
        }
    }
}
