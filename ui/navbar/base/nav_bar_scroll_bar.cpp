#include "ui/navbar/base/nav_bar_scroll_bar.h"

#include "platform/fw/exceptions.h"
#include "platform/win/gdi/system_tables.h"

#include <algorithm>

Integer TqxNavBarScrollBar::GetWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

void TqxNavBarScrollBar::SetScrollParams(
    Integer AMin, Integer AMax, bool /*ARedraw*/, Integer APage, Integer APosition)
{
    if (AMax < AMin || AMax < APage) {
        throw EInvalidOperation(QStringLiteral("Scrollbar property out of range"));
    }
    APosition = CheckPosition(APosition, AMin, AMax, APage);
    if (AMin == FMin && AMax == FMax && APage == FPage && APosition == FPosition) {
        return;
    }
    FMin = AMin;
    FMax = AMax;
    FPage = APage;
    FPosition = APosition;
    FLargeChange = APage;
    ++FApplyCount;
    if (OnChange) {
        OnChange(nullptr);
    }
}

Integer
TqxNavBarScrollBar::CheckPosition(Integer APosition, Integer AMin, Integer AMax, Integer APage)
{
    if (APosition < AMin) {
        APosition = AMin;
    }
    if (APosition > AMax - APage) {
        APosition = AMax - APage;
    }
    return APosition;
}

void TqxNavBarScrollBar::SetVisible(bool Value)
{
    if (FVisible == Value) {
        return;
    }
    FVisible = Value;
    if (OnChange) {
        OnChange(nullptr);
    }
}

void TqxNavBarScrollBar::SetPosition(Integer APosition)
{
    SetScrollParams(FMin, FMax, true, FPage, APosition);
}

void TqxNavBarScrollBar::Scroll(TScrollCode ACode, Integer &APosition)
{
    const Integer p = FPosition;
    switch (ACode) {
    case scLineUp:
        APosition = p - FSmallChange;
        break;
    case scLineDown:
        APosition = p + FSmallChange;
        break;
    case scPageUp:
        APosition = p - FLargeChange;
        break;
    case scPageDown:
        APosition = p + FLargeChange;
        break;
    case scTop:
        APosition = FMin;
        break;
    case scBottom:
        APosition = FMax;
        break;
    case scPosition:
    case scTrack:
        break; // the position asked for
    default:
        // The end of a scroll (and any other code) keeps the position: the position that
        // comes with it means nothing.
        APosition = p;
        break;
    }
    // The position is applied before the handler hears of it: the handler lays the content
    // out again at once, from the new position.
    SetPosition(APosition);
    if (OnScroll) {
        OnScroll(nullptr, ACode, APosition);
    }
}

void TqxNavBarScrollBar::ResetScrollInfo()
{
    FMin = 0;
    FMax = 100;
    FPage = 0;
    FPosition = 0;
    FVisible = false;
    if (OnChange) {
        OnChange(nullptr);
    }
}
