/*
 * Lets a control shown inside a collapsed pane's popup act for the popup's size grip. Each
 * operation first climbs the parents to the popup's inner bar and then passes the work to the
 * popup that owns it. AControl decides whether there is a popup, while AChild only sets the
 * coordinate system.
 */
#include "ui/navbar/groupcontrol/popup_size_grip.h"

#include "platform/fw/exceptions.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_base.h"

TqxNavBarBase *GetNavBarPopupInnerBar(TControl *AControl)
{
    if (AControl == nullptr || dynamic_cast<TqxNavBarBase *>(AControl->Parent()) == nullptr) {
        return nullptr;
    }
    // The search starts at the direct parent and goes on past nested bars until one is a popup's
    // inner bar.
    for (TWinControl *parent = AControl->Parent(); parent != nullptr; parent = parent->Parent()) {
        auto *bar = dynamic_cast<TqxNavBarBase *>(parent);
        if (bar != nullptr && bar->IsPopupInnerBar()) {
            return bar;
        }
    }
    return nullptr;
}

bool IsInNavBarPopup(TControl *AControl)
{
    return GetNavBarPopupInnerBar(AControl) != nullptr;
}

TPoint ControlClientToParent(TControl *AControl, TPoint P, TWinControl *AParent)
{
    TWinControl *parent = AControl->Parent();
    if (parent == nullptr) {
        throw EInvalidOperation(
            QStringLiteral("Control '%1' has no parent window").arg(AControl->Name()));
    }
    if (AParent == nullptr) {
        AParent = parent;
    }
    P.X += AControl->Left();
    P.Y += AControl->Top();
    // Each step adds the offset of one parent, and AParent's own position is left out. Point (2,
    // 3) in a control at (10, 20) on a panel at (5, 30) becomes (12, 23), then (17, 53) in the
    // panel's parent.
    while (parent != AParent) {
        if (parent->Parent() == nullptr) {
            throw EInvalidOperation(
                QStringLiteral("Parent given is not a parent of '%1'").arg(AControl->Name()));
        }
        P.X += parent->Left();
        P.Y += parent->Top();
        parent = parent->Parent();
    }
    return P;
}

TRect GetNavBarPopupSizeGripRect(TControl *AControl, TControl *AChild)
{
    TqxNavBarBase *inner = GetNavBarPopupInnerBar(AControl);
    if (inner == nullptr) {
        return {};
    }
    // The grip is given in the inner bar's coordinates, so AChild's origin there is what separates
    // the two systems.
    const TPoint origin = ControlClientToParent(AChild, {0, 0}, inner);
    return RectOffsetByPoint(inner->OwnerPopup()->SizeGripRect(), origin, false);
}

void DrawNavBarPopupSizeGrip(TControl *AControl, TCanvas *ACanvas, const TRect &R)
{
    if (TqxNavBarBase *inner = GetNavBarPopupInnerBar(AControl)) {
        inner->OwnerPopup()->DrawSizeGrip(ACanvas, R);
    }
}

void BeginNavBarPopupResize(TControl *AControl, TControl *AChild, TPoint P)
{
    if (TqxNavBarBase *inner = GetNavBarPopupInnerBar(AControl)) {
        inner->OwnerPopup()->BeginSizing(AChild, P);
    }
}
