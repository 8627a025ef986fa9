/*
 * Keeps two lists in step for each row: the bars that belong to it, with or without a window, and
 * the columns, which the row owns and which stand for docked windows. Bars enter through AddBar
 * and leave through RemoveBar, which add or drop the matching column. Column changes end in
 * UpdateOneOnRow, so each shown bar knows whether it stands alone.
 */
#include "ui/bars/model/bar.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/windows/bar_control.h"

#include <algorithm>

// The columns and rows of a dock site: which bars a row holds and which toolbar windows are
// docked in it.

void TqxDockCol::StorePosition()
{
    if (FBarControl != nullptr) {
        FPos = TPoint{FBarControl->Left(), FBarControl->Top()};
    }
}

TqxDockRow::~TqxDockRow()
{
    while (!FCols.empty()) {
        delete FCols.back();
        FCols.pop_back();
    }
    // Bars are unlinked, not deleted. A bar whose FDockRow already names another row keeps that
    // link.
    while (!FBars.empty()) {
        TqxBar *bar = FBars.back();
        FBars.pop_back();
        if (bar->FDockRow == this) {
            bar->FDockRow = nullptr;
        }
    }
}

Integer TqxDockRow::IndexOfBarControl(const TCustomqxBarControl *ABarControl) const
{
    for (size_t i = 0; i < FCols.size(); ++i) {
        if (FCols[i]->Window() == ABarControl) {
            return Integer(i);
        }
    }
    return -1;
}

TqxDockCol *TqxDockRow::AddBarControl(TCustomqxBarControl *ABarControl)
{
    return InsertBarControl(GetColCount(), ABarControl);
}

TqxDockCol *TqxDockRow::InsertBarControl(Integer Index, TCustomqxBarControl *ABarControl)
{
    auto *col = new TqxDockCol(this, ABarControl);
    // An index out of range is clamped: -1 inserts first, and one past the count appends.
    FCols.insert(FCols.begin() + std::clamp(Index, 0, GetColCount()), col);
    UpdateOneOnRow();
    return col;
}

void TqxDockRow::RemoveBarControl(TCustomqxBarControl *ABarControl)
{
    const Integer index = IndexOfBarControl(ABarControl);
    if (index >= 0) {
        DeleteCol(index);
    }
}

void TqxDockRow::DeleteCol(Integer Index)
{
    if (Index < 0 || Index >= GetColCount()) {
        return;
    }
    delete FCols[size_t(Index)];
    FCols.erase(FCols.begin() + Index);
    UpdateOneOnRow();
}

bool TqxDockRow::HasBar(const TqxBar *ABar) const
{
    return std::find(FBars.begin(), FBars.end(), ABar) != FBars.end();
}

void TqxDockRow::AddBar(TqxBar *ABar)
{
    if (!HasBar(ABar)) {
        FBars.push_back(ABar);
    }
    TCustomqxBarControl *control = ABar->Window();
    // A bar without a window, or whose effective site is another one, joins the list but gets no
    // column. FDockRow is not set here.
    if (GetColCount() < BarCount() && control != nullptr
        && ABar->GetEffectiveDockControl() == FDockControl && IndexOfBarControl(control) < 0) {
        TqxDockCol *col = AddBarControl(control);
        col->SetPos(TPoint{ABar->DockedLeft(), ABar->DockedTop()});
    }
}

void TqxDockRow::RemoveBar(TqxBar *ABar, bool AFreeIfEmpty)
{
    if (!HasBar(ABar)) {
        return;
    }
    // The bar leaves the list before its column goes, so the UpdateOneOnRow run by DeleteCol
    // passes over it and its own value survives.
    std::erase(FBars, ABar);
    if (ABar->FDockRow == this) {
        ABar->FDockRow = nullptr;
    }
    if (ABar->Window() != nullptr) {
        RemoveBarControl(ABar->Window());
    }
    // The row can delete itself here, so a caller that passes AFreeIfEmpty must not touch the row
    // afterwards.
    if (FBars.empty() && AFreeIfEmpty) {
        FDockControl->ExtractRow(this);
        delete this;
    }
}

bool TqxDockRow::HasDockedBar() const
{
    for (TqxBar *bar : FBars) {
        if (bar->Window() != nullptr && bar->Window()->IsDocked()
            && IndexOfBarControl(bar->Window()) >= 0) {
            return true;
        }
    }
    return false;
}

void TqxDockRow::UpdateOneOnRow()
{
    // Bars of the row that have no window here keep their own value: they come back into the
    // row they were in when they are shown again.
    const bool alone = GetColCount() == 1;
    for (TqxBar *bar : FBars) {
        if (bar->Window() != nullptr && IndexOfBarControl(bar->Window()) >= 0) {
            bar->SetOneOnRow(alone);
        }
    }
}
