#pragma once

// The month list that pops up over a navigator's title while the mouse is held on it: seven
// month rows that scroll, faster the further the mouse is held above or below them.

#include "ui/common/controls/control.h"

class TqxBarDateNavigator;

class TAMonthListBox : public TqcControl
{
    FW_CLASS(TAMonthListBox, TqcControl)

public:
    explicit TAMonthListBox(TqxBarDateNavigator *ANavigator);
    ~TAMonthListBox() override;

    TDateTime TopMonth() const { return FTopMonth; }
    void SetTopMonth(TDateTime Value);
    Integer HotRow() const { return FHotRow; }
    void SetHotRow(Integer Value);
    /// The first day of the hot row's month; NoDate without a hot row.
    TDateTime SelectedMonth() const;
    Integer RowHeight() const { return FRowHeight; }
    /// Takes the navigator's metrics: row height and size.
    void UpdateMetrics();
    /// A mouse move in the list's coordinates (forwarded by the navigator).
    void TrackMouse(Integer X, Integer Y);
    /// The running scroll timer (1 to 4 scroll up, 6 to 9 down; 0 none) and its interval.
    UINT_PTR ScrollCode() const { return FScrollTimer != 0 ? FScrollCode : 0; }
    UINT ScrollInterval() const { return FScrollInterval; }

    bool NeedsScrollBars() const override { return false; }
    bool GetDefaultTabStop() const override { return false; }
    bool CanFocusOnClick() const override { return false; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void WndProc(TMessage &Message) override;
    void Paint() override;

private:
    void StopScrollTimer();
    TRect RowRect(Integer Row) const;

    TqxBarDateNavigator *FNavigator;
    TDateTime FTopMonth;
    Integer FRowHeight = 0;
    Integer FHotRow = -1;
    UINT_PTR FScrollTimer = 0;
    UINT_PTR FScrollCode = 0;
    UINT FScrollInterval = 0;
};
