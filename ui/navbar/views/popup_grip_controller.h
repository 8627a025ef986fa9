#pragma once

// The pointer over the size grip of a collapsed pane's popup, for the controllers of the bars
// shown in that popup (its inner bar, and a bar nested in a group control lent to it): over the
// grip the cursor sizes, a press starts sizing the popup, and the bar's own handling rests.

#include "platform/fw/graphics/cursors.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_base.h"

template<class TBase>
class TqxNavBarPopupGripController : public TBase
{
public:
    using TBase::TBase;

    TCursor GetCursor() override { return FSizingPopup ? crSizeWE : TBase::GetCursor(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P) override
    {
        if (!FSizingPopup || !BeginPopupSizing(P)) {
            TBase::MouseDown(Button, Shift, P);
        }
    }
    void MouseMove(TShiftState Shift, TPoint P) override
    {
        TqxNavBarBase *bar = this->NavBar();
        FSizingPopup = !bar->IsTopScrollButtonAt(P) && !bar->IsBottomScrollButtonAt(P)
                       && PointInRect(PopupSizeGripRect(), P);
        if (!FSizingPopup) {
            TBase::MouseMove(Shift, P);
        }
    }
    /// The pointer is over the popup's size grip (and over neither scroll button).
    bool IsSizingPopup() const { return FSizingPopup; }

protected:
    /// The popup's size grip in the bar's client coordinates; empty when the bar is in none.
    virtual TRect PopupSizeGripRect() = 0;
    /// Starts sizing the popup from P; false when the bar is no longer in one.
    virtual bool BeginPopupSizing(TPoint P) = 0;

private:
    bool FSizingPopup = false;
};
