// Where the hints of a bar window's objects go and what shows them.

#include "platform/win/window/window_geometry.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/windows/window_utils.h"

bool TCustomqxBarControl::CanShowHints() const
{
    return GetBarControlKind() == bckSubMenu ? (GetBehaviorFlags() & 4) != 0 : !IsActive();
}

void TCustomqxBarControl::AdjustHintPosition(TPoint &APoint, Integer AHintHeight) const
{
    const Integer offset = ScaleByScreenDPI(20, 96);
    const TRect work = GetWorkAreaAtPoint(APoint);
    if (APoint.Y + offset + AHintHeight > work.Bottom) {
        APoint.Y = ClientToScreen(TPoint{0, 0}).Y - AHintHeight;
    } else {
        APoint.Y += offset;
    }
}

TPoint
TCustomqxBarControl::CalcHintPosition(const TRect &AItemRect, TSize AHintSize, TPoint ACursor)
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        TPoint position = ACursor;
        AdjustHintPosition(position, AHintSize.cy);
        return position;
    }
    return painter->CalcHintPosition(this, AItemRect, AHintSize, ACursor);
}

TqxBarCustomHintViewInfo *TCustomqxBarControl::CreateHintViewInfo(const QString &AHint,
                                                                  const QString &AShortCut,
                                                                  TPoint ACursor,
                                                                  TqxBarScreenTip *AScreenTip)
{
    // No look of this library draws screen tips: the hint window's plain view (null here) stands
    // in for them, with the texts at the cursor.
    Q_UNUSED(AHint)
    Q_UNUSED(AShortCut)
    Q_UNUSED(ACursor)
    Q_UNUSED(AScreenTip)
    return nullptr;
}
