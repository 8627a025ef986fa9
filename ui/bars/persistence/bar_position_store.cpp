/*
 * Copies a toolbar's docking and floating state to and from a stored position, on top of the
 * default store. In both directions the default store runs first and deals with the dock control
 * names; the remaining fields are then copied again here.
 */
#include "ui/bars/persistence/bar_position_store.h"

#include "ui/bars/toolbars/bar.h"

namespace {

// The range is tested on the plain integer, both ends included, before the cast. Callers pass the
// bar's current style as ADefault, so a bad number changes nothing.
TqxBarDockingStyle StoredDockingStyle(Integer AValue, TqxBarDockingStyle ADefault)
{
    // A value out of range in a hand-edited file keeps what the bar had.
    return AValue >= Integer(dsNone) && AValue <= Integer(dsBottom) ? TqxBarDockingStyle(AValue)
                                                                    : ADefault;
}

} // namespace

TqxBarStoredPosition TqxBarDockPositionStore::GetBarPosition(TqxBar *ABar)
{
    // The dock control names are kept as read; resolving them is the dock sites' business.
    TqxBarStoredPosition position = TqxBarDefaultPositionStore::GetBarPosition(ABar);
    position.DockingStyle = Integer(ABar->GetDockingStyle());
    position.DockedDockingStyle = Integer(ABar->GetDockedDockingStyle());
    position.Row = ABar->GetRow();
    position.OneOnRow = ABar->OneOnRow();
    position.DockedLeft = ABar->DockedLeft();
    position.DockedTop = ABar->DockedTop();
    position.FloatLeft = ABar->FloatLeft();
    position.FloatTop = ABar->FloatTop();
    position.FloatClientWidth = ABar->FloatClientWidth();
    position.FloatClientHeight = ABar->FloatClientHeight();
    return position;
}

void TqxBarDockPositionStore::SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition)
{
    TqxBarDefaultPositionStore::SetBarPosition(ABar, APosition);
    ABar->SetFloatLeft(APosition.FloatLeft);
    ABar->SetFloatTop(APosition.FloatTop);
    ABar->SetFloatClientWidth(APosition.FloatClientWidth);
    ABar->SetFloatClientHeight(APosition.FloatClientHeight);
    ABar->SetDockedDockingStyle(
        StoredDockingStyle(APosition.DockedDockingStyle, ABar->GetDockedDockingStyle()));
    ABar->SetOneOnRow(APosition.OneOnRow);
    // The default store sets this style only when it found no named dock site; here it is applied
    // in either case, after the site has been set.
    ABar->SetDockingStyle(StoredDockingStyle(APosition.DockingStyle, ABar->GetDockingStyle()));
    ABar->SetRow(APosition.Row);
    ABar->SetDockedLeft(APosition.DockedLeft);
    ABar->SetDockedTop(APosition.DockedTop);
}
