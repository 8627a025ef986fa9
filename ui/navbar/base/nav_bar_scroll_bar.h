#pragma once

// The bar's vertical scroll bar: its range, page and position kept as the window system keeps a
// scroll bar's information, and the arithmetic of the scroll codes. The bar shows it with its
// own common scroll bar along the right edge while visible (its client rectangle then excludes
// it): OnChange tells the bar to apply the new state.

#include "platform/fw/events.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/win/types.h"

class TqxNavBarScrollBar
{
public:
    TqxNavBarScrollBar() = default;
    TqxNavBarScrollBar(const TqxNavBarScrollBar &) = delete;
    TqxNavBarScrollBar &operator=(const TqxNavBarScrollBar &) = delete;

    Integer GetMin() const { return FMin; }
    Integer GetMax() const { return FMax; }
    Integer GetPageSize() const { return FPage; }
    Integer Position() const { return FPosition; }
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer Value) { FSmallChange = Value; }
    Integer LargeChange() const { return FLargeChange; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// The width the bar gives up on its right while the scroll bar shows.
    static Integer GetWidth();
    /// Number of times the shown control was updated (unchanged values do not update it).
    Integer ApplyCount() const { return FApplyCount; }

    /// Raises EInvalidOperation when max < min or max < page; the position is clamped into
    /// min .. max - page.
    void
    SetScrollParams(Integer AMin, Integer AMax, bool ARedraw, Integer APage, Integer APosition);
    void SetPosition(Integer APosition);
    /// The position within min .. max - page; the upper bound wins when the page is larger
    /// than the range.
    static Integer CheckPosition(Integer APosition, Integer AMin, Integer AMax, Integer APage);
    /// Applies a scroll code from the current position; OnScroll then hears the asked position.
    void Scroll(TScrollCode ACode, Integer &APosition);
    /// Range 0 .. 100, no page, position 0, hidden: the state of a new scroll bar.
    void ResetScrollInfo();

    TMethod<void(TObject *Sender, TScrollCode ACode, Integer &APosition)> OnScroll;
    /// Fired when the range, page, position or visibility changed.
    TNotifyEvent OnChange;

private:
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPage = 0;
    Integer FPosition = 0;
    // The view sets the line step; the page step follows every accepted page.
    Integer FSmallChange = 0;
    Integer FLargeChange = 0;
    bool FVisible = false;
    Integer FApplyCount = 0;
};
