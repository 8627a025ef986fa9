#pragma once

// The view's controller: what a press, release, move or wheel turn means in that view. It keeps
// the hot and pressed parts of views that have parts of their own, tracks the hot group and
// link, runs the click path of links (the item's OnClick, else its action, else the bar's
// OnLinkClick) and scrolls the active group's links a row at a time.

#include "platform/fw/actions/shift_state.h"
#include "platform/fw/controls/control_types.h"
#include "ui/navbar/model/nav_bar_types.h"

#include <QString>

class TqxNavBarBase;
class TqxNavBarGroup;
class TqxNavBarItemLink;
class TqxNavBarGroupViewInfo;
class TqxNavBarLinkViewInfo;
struct THintInfo;

class TqxNavBarController
{
public:
    explicit TqxNavBarController(TqxNavBarBase *ANavBar);
    virtual ~TqxNavBarController() = default;
    TqxNavBarController(const TqxNavBarController &) = delete;
    TqxNavBarController &operator=(const TqxNavBarController &) = delete;

    TqxNavBarBase *NavBar() const { return FNavBar; }
    const TqxNavBarPartCode &HotPart() const { return FHotPart; }
    const TqxNavBarPartCode &PressedPart() const { return FPressedPart; }
    void SetHotPart(const TqxNavBarPartCode &APart);
    void SetPressedPart(const TqxNavBarPartCode &APart);

    virtual bool CanFocusOnClick(TPoint P);
    /// A cursor the view wants at the pointer (0: let the bar choose).
    virtual TCursor GetCursor() { return 0; }
    virtual TqxNavBarPartCode HitTest(TPoint) { return {}; }
    virtual void DoClick(const TqxNavBarPartCode &) {}
    virtual void CheckBounds(Integer &, Integer &, Integer &, Integer &) {}
    /// Selects or deselects the link, then its item's OnClick, else its action, else the
    /// bar's OnLinkClick.
    virtual void DoLinkClick(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, TPoint P);
    virtual void MouseMove(TShiftState Shift, TPoint P);
    virtual void MouseLeave() {}
    /// A turn over the bar: with its scroll bar showing, one line a notch (a page with Ctrl),
    /// after a control under the pointer that scrolls vertically had it first (its answer 1
    /// keeps the bar still); without, a row of the active group's links. True when handled.
    virtual bool MouseWheel(TShiftState Shift, Integer WheelDelta, TPoint ScreenPoint);
    /// Whether the window's vertical scroll bar has somewhere to go.
    static bool HasVerticalScrollRange(HWND AWindow);
    /// Prepares the hint for the point AHintInfo.CursorPos (the view information's text and
    /// rectangle, and the rectangle the hint stays in): a caption under the pointer decides
    /// alone (with group hints off it shows none), else the link under it.
    virtual void CalcHintInfo(THintInfo &AHintInfo);
    /// The hint of a caption: its text and rectangle, staying while the pointer is on it.
    virtual void CalcGroupHintInfo(THintInfo &AHintInfo, TqxNavBarGroupViewInfo *AGroupInfo);
    /// The hint of a link: its text and rectangle, staying while the pointer is on its row.
    virtual void CalcLinkHintInfo(THintInfo &AHintInfo, TqxNavBarLinkViewInfo *ALinkInfo);
    virtual QString GetGroupHintText(TqxNavBarGroup *AGroup) const;
    virtual QString GetLinkHintText(TqxNavBarItemLink *ALink) const;
    virtual TRect GetGroupHintRect(TqxNavBarGroup *AGroup) const;
    virtual TRect GetLinkHintRect(TqxNavBarItemLink *ALink) const;

    void UpdateHotTrack(TShiftState Shift, TPoint P);
    /// One row of the active group's links; false without an active group's layout.
    bool ScrollDown() { return ScrollRow(true); }
    bool ScrollUp() { return ScrollRow(false); }

protected:
    virtual void DoSetHotPart(const TqxNavBarPartCode &) {}
    virtual void DoSetPressedPart(const TqxNavBarPartCode &) {}

private:
    bool ScrollRow(bool ADown);
    /// Hands the turn to the default handler of another control under the pointer that
    /// scrolls vertically; true when that handler answered 1.
    bool PassWheelToControlUnder(TShiftState Shift, Integer WheelDelta, TPoint ScreenPoint);

    TqxNavBarBase *FNavBar;
    TqxNavBarPartCode FHotPart;
    TqxNavBarPartCode FPressedPart;
};
