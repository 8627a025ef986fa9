/*
 * Lets a dock site keep its own alignment, colour and sunken border in place of the inherited
 * ones. Two flags, one for colour and one for border, decide which source counts: while a flag is
 * off the base class supplies the value, and a manager change refreshes it. Setting a value turns
 * its flag on, though colour setters leave it alone during loading. Size and painting also differ
 * from the base for an empty site in the designer.
 */
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/windows/bar_control.h"

#include <algorithm>

// The dock site placed freely on a form: its alignment, colour and border are its own to set.

TqxBarDockControl::TqxBarDockControl(TComponent *AOwner)
    : TqxDockControl(AOwner)
{
    SetAlign(alTop);
}

void TqxBarDockControl::SetDockAlign(TqxBarDockAlign Value)
{
    if (DockAlign() == Value) {
        return;
    }
    TqxBarManager *manager = BarManager();
    // The casts to TAlign rely on both enumerations giving the same alignment the same number.
    const TqxBarDockingStyle style = StyleOfAlign(TAlign(Value));
    // The windows are gathered before any is restyled, so the later loops do not depend on rows
    // and columns that a new docking style may rearrange.
    std::vector<TCustomqxBarControl *> windows;
    for (Integer i = 0; i < GetRowCount(); ++i) {
        for (Integer j = 0; j < GetRow(i)->GetColCount(); ++j) {
            windows.push_back(GetRow(i)->GetCol(j)->Window());
        }
    }
    if (manager != nullptr) {
        manager->BeginUpdate();
    }
    try {
        for (TCustomqxBarControl *w : windows) {
            w->SetDockingStyle(style);
        }
        SetAlign(TAlign(Value));
    } catch (...) {
        // The update count must be balanced on failure too, or the manager would stay locked in
        // its update; the exception then goes on to the caller.
        if (manager != nullptr) {
            manager->EndUpdate();
        }
        throw;
    }
    if (manager != nullptr) {
        manager->EndUpdate();
    }
    for (TCustomqxBarControl *w : windows) {
        w->RepaintBar();
    }
    if (Parent() != nullptr) {
        Parent()->Invalidate();
    }
}

void TqxBarDockControl::SetAllowZeroSizeInDesignTime(bool Value)
{
    if (FAllowZeroSizeInDesignTime == Value) {
        return;
    }
    FAllowZeroSizeInDesignTime = Value;
    UpdateLayout();
}

void TqxBarDockControl::SetUseOwnColor(bool Value)
{
    if (FUseOwnColor == Value) {
        return;
    }
    FUseOwnColor = Value;
    // The flag is already false here, which UpdateColor needs: it returns at once while the site
    // uses its own colour. Turning the flag on keeps the present colour.
    if (!Value) {
        UpdateColor();
    }
}

void TqxBarDockControl::SetDockColor(TColor Value)
{
    // Only a change is a choice of the site's own; the colour it already shows keeps it
    // following the manager.
    if (Value == Color()) {
        return;
    }
    SetColor(Value);
    if (!IsLoadingLayout()) {
        FUseOwnColor = true;
    }
}

void TqxBarDockControl::SetDockParentColor(bool Value)
{
    if (ParentColor() == Value) {
        return;
    }
    SetParentColor(Value);
    // Asking for the parent's colour is a choice of the site's own: the manager's dock colour
    // must not take it back.
    if (!IsLoadingLayout()) {
        FUseOwnColor = true;
    }
}

void TqxBarDockControl::SetUseOwnSunkenBorder(bool Value)
{
    if (FUseOwnSunkenBorder == Value) {
        return;
    }
    // Read before the flag changes, since GetSunkenBorder picks its source by that flag. With an
    // inherited border of true, turning the flag on stores true as the own value, so no frame
    // update is needed.
    const bool shown = GetSunkenBorder();
    FUseOwnSunkenBorder = Value;
    if (Value) {
        // The look stays as it was until the own value changes.
        FOwnSunkenBorder = shown;
    } else if (shown != GetSunkenBorder()) {
        UpdateFrames();
    }
}

void TqxBarDockControl::SetSunkenBorder(bool Value)
{
    // An equal value is skipped only when it is already the site's own; an equal inherited value
    // is still stored, so that later changes of the inherited border no longer show.
    if (GetSunkenBorder() == Value && FUseOwnSunkenBorder) {
        return;
    }
    FOwnSunkenBorder = Value;
    FUseOwnSunkenBorder = true;
    UpdateFrames();
}

void TqxBarDockControl::BarManagerChanged()
{
    TqxDockControl::BarManagerChanged();
    if (!IsDestroying()) {
        UpdateColor();
        UpdateFrames();
    }
}

bool TqxBarDockControl::CanDock(TqxBar *ABar) const
{
    if (!TqxDockControl::CanDock(ABar)) {
        return false;
    }
    // A site placed on the toolbar's own window never takes that toolbar.
    TCustomqxBarControl *control = ABar != nullptr ? ABar->Window() : nullptr;
    // Walks up from the site's parent; a bar without a window cannot contain the site, so the loop
    // ends at once.
    for (TControl *c = Parent(); control != nullptr && c != nullptr; c = c->Parent()) {
        if (c == control) {
            return false;
        }
    }
    return true;
}

void TqxBarDockControl::UpdateColor()
{
    if (FUseOwnColor) {
        return;
    }
    TqxDockControl::UpdateColor();
    // Cleared again after the base call, so a colour applied from there does not count as the
    // site's own choice.
    FUseOwnColor = false;
}

Integer TqxBarDockControl::GetRowsSize() const
{
    // During loading the present client size stands in for the rows, across the site's direction:
    // the width of a vertical site, otherwise the height.
    if (IsLoadingLayout()) {
        return IsVertical() ? ClientWidth() : ClientHeight();
    }
    const Integer size = TqxDockControl::GetRowsSize();
    return size == 0 ? GetEmptySize() : size;
}

bool TqxBarDockControl::GetSunkenBorder() const
{
    return FUseOwnSunkenBorder ? FOwnSunkenBorder : TqxDockControl::GetSunkenBorder();
}

Integer TqxBarDockControl::GetEmptySize() const
{
    // An empty site stays 3 pixels thick in the designer unless zero size is allowed there; at run
    // time it is 0.
    return IsDesigning() && !FAllowZeroSizeInDesignTime ? 3 : 0;
}

void TqxBarDockControl::Paint()
{
    TqxDockControl::Paint();
    if (!NeedsDesignFrame()) {
        return;
    }
    TCanvas *canvas = Canvas();
    canvas->Pen()->SetStyle(psDot);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, ClientWidth(), ClientHeight());
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
}
