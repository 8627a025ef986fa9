/*
 * Holds a group's hosted controls and keeps two heights apart: the one the layout imposes and the
 * one the program or the user asked for. Size and visibility changes from outside travel through
 * SetBounds and WndProc to NotifyGroup, which tells the group; AdjustControl raises
 * FAdjustingCount to silence that path while the layout places the panel. FGroup has to be set
 * before the control gets a parent outside loading, because SetParent compares the parent with the
 * bar of that group. Painting and mouse handling add the popup's size grip while the control sits
 * in a popup.
 */
#include "ui/navbar/groupcontrol/group_control.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/scope_guards.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/groupcontrol/popup_size_grip.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/texts/nav_bar_texts.h"

TqxNavBarGroupControl::TqxNavBarGroupControl(TComponent *AOwner)
    : TCustomPanel(AOwner)
{
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetColor(clBtnFace);
    FSavedCursor = Cursor();
    // The panel sized itself before this class existed, so our SetBounds never saw that height:
    // take it here, or a control no one gives a height lays out 0 pixels high.
    FOriginalHeight = Height();
}

TqxNavBarGroupControl::~TqxNavBarGroupControl()
{
    // The group learns of the end through its free notification.
    FGroup = nullptr;
}

void TqxNavBarGroupControl::RaiseInvalidParentOrGroup()
{
    throw EqxException(NavBarText(sqxInvalideGroupControl));
}

void TqxNavBarGroupControl::AdjustControl(const TRect &ABounds, bool AVisible)
{
    // Being a counter, it keeps notifications off until the outermost of nested calls ends. A
    // nonzero count also lets SetBounds place a control that is hidden.
    ++FAdjustingCount;
    // SetBounds stores whatever height it is given, so the wish is put back when the scope ends,
    // even after an exception. With a wish of 200 and a layout height of 120, the panel becomes
    // 120 high and OriginalHeight still returns 200.
    const Integer originalHeight = FOriginalHeight;
    TFinallyScope done([&] {
        FOriginalHeight = originalHeight;
        --FAdjustingCount;
    });
    SetVisible(AVisible);
    SetBoundsRect(ABounds);
}

void TqxNavBarGroupControl::SetOriginalHeight(Integer Value)
{
    if (Value == FOriginalHeight || Value <= 0) {
        return;
    }
    FOriginalHeight = Value;
    if (!IsLoading()) {
        SetHeight(Value);
    }
}

void TqxNavBarGroupControl::SetUseStyle(bool Value)
{
    if (FUseStyle != Value) {
        FUseStyle = Value;
        Invalidate();
    }
}

void TqxNavBarGroupControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Stored ahead of both early returns, so a hidden control and one already at these bounds
    // still record the wish.
    FOriginalHeight = AHeight;
    if (!Visible() && FAdjustingCount == 0) {
        // Hidden: only the wish is recorded; the layout uses it when the group shows us.
        return;
    }
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) {
        return;
    }
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    NotifyGroup();
}

void TqxNavBarGroupControl::SetParent(TWinControl *AParent)
{
    if (AParent != nullptr) {
        const bool loadingIntoBar
            = IsLoading() && dynamic_cast<TqxNavBarBase *>(AParent) != nullptr;
        if (!loadingIntoBar
            && (FGroup == nullptr || static_cast<TWinControl *>(NavBarOf(FGroup)) != AParent)) {
            RaiseInvalidParentOrGroup();
        }
    }
    TCustomPanel::SetParent(AParent);
}

void TqxNavBarGroupControl::ReadState(TWinControl *AReaderParent)
{
    auto *bar = dynamic_cast<TqxNavBarBase *>(AReaderParent);
    if (bar == nullptr || FGroupIndex < 0 || FGroupIndex >= bar->Groups()->Count()) {
        RaiseInvalidParentOrGroup();
    }
    TqxNavBarGroup *group = bar->Groups()->Items(FGroupIndex);
    if (group->Control() != nullptr && group->Control() != this) {
        RaiseInvalidParentOrGroup();
    }
    // The control is read into the bar, as a reader parents what it reads; the group takes
    // only a control that sits on its bar.
    FGroup = group;
    // FGroup is already set at this point, so SetParent accepts the bar even if the control no
    // longer counts as loading.
    if (Parent() != bar) {
        SetParent(bar);
    }
    group->AcceptGroupControl(this);
    if (!group->UseControl()) {
        group->OptionsGroupControl()->SetBoundWhileLoading();
    }
}

void TqxNavBarGroupControl::NotifyGroup()
{
    if (FAdjustingCount == 0 && FGroup != nullptr) {
        FGroup->GroupControlChanged();
    }
}

void TqxNavBarGroupControl::WndProc(TMessage &Message)
{
    // The base class handles the message first, so the group is told only after the panel has
    // reacted to its new visibility.
    TCustomPanel::WndProc(Message);
    if (Message.Msg == CM_VISIBLECHANGED) {
        NotifyGroup();
    }
}

void TqxNavBarGroupControl::Paint()
{
    auto *bar = dynamic_cast<TqxNavBarBase *>(Parent());
    // If a condition fails or the bar reports that it painted nothing, the plain panel look is the
    // fallback.
    if (!FUseStyle || bar == nullptr || FGroup == nullptr
        || !bar->PaintGroupControlBackground(FGroup, Canvas(), ClientRect(), Color())) {
        TCustomPanel::Paint();
    }
    // Drawn last, or the background would cover the grip.
    if (IsInNavBarPopup(this)) {
        DrawNavBarPopupSizeGrip(this, Canvas(), GetSizeGripRect());
    }
}

TRect TqxNavBarGroupControl::GetSizeGripRect()
{
    return GetNavBarPopupSizeGripRect(this, this);
}

void TqxNavBarGroupControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomPanel::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && IsInNavBarPopup(this) && PointInRect(GetSizeGripRect(), {X, Y})) {
        BeginNavBarPopupResize(this, this, {X, Y});
    }
}

void TqxNavBarGroupControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomPanel::MouseMove(Shift, X, Y);
    SetSizeCursor(IsInNavBarPopup(this) && PointInRect(GetSizeGripRect(), {X, Y}));
}

void TqxNavBarGroupControl::SetSizeCursor(bool Value)
{
    // A repeated true must not get past this test: it would save crSizeWE as the control's own
    // cursor, and leaving the grip would then never bring the real one back.
    if (FSizeCursor == Value) {
        return;
    }
    FSizeCursor = Value;
    if (Value) {
        FSavedCursor = Cursor();
        SetCursor(crSizeWE);
    } else {
        SetCursor(FSavedCursor);
    }
}
