/*
 * Tracks which accessibility object of the bar has the keyboard focus and routes keys to it.
 * FFocusedObject is the shared state: arrow keys and mouse presses replace it through
 * SetFocusedAccessibleObject, other keys go to the object it holds, and an object that goes away
 * is dropped from it. The root helper, created on first request, is where the search starts when
 * nothing is focused. Inherited handlers and focus objects can run code that destroys the bar, so
 * the handlers check a TqcObjectLinkScope before they touch members again.
 */
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_geometry.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/focus/nav_bar_focus_objects.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"

// The bar's side of its keyboard-focus objects.

using THelper = TqxNavBarCustomAccessibilityHelper;

THelper *TqxCustomNavBar::GetAccessibilityHelper()
{
    // Once destruction has begun no new helper is made, so the result is null unless one already
    // exists. The AddRef is the bar's own reference on it.
    if (FAccessibilityHelper == nullptr && !IsDestroying()) {
        FAccessibilityHelper = new TqxNavBarAccessibilityHelper(this);
        FAccessibilityHelper->AddRef();
    }
    return FAccessibilityHelper;
}

void TqxCustomNavBar::SetFocusedAccessibleObject(THelper *AValue)
{
    if (FFocusedObject == AValue) {
        return;
    }
    THelper *old = FFocusedObject;
    // The field changes before either object is told, so code run from FocusedChanged already sees
    // the new focus. The same object set twice sends no notifications.
    FFocusedObject = AValue;
    TqcObjectLinkScope alive(this);
    if (old != nullptr) {
        old->FocusedChanged(false);
    }
    if (alive.Alive() && AValue != nullptr) {
        AValue->FocusedChanged(true);
    }
}

void TqxCustomNavBar::AccessibleObjectOwnerObjectDestroyed(THelper *AHelper)
{
    // The object is going away, so the field is cleared directly and FocusedChanged is not called
    // on it.
    if (FFocusedObject == AHelper) {
        FFocusedObject = nullptr;
    }
}

THelper *TqxCustomNavBar::FocusObjectAtPress(TPoint P)
{
    if (IsTopScrollButtonAt(P) || IsBottomScrollButtonAt(P) || IsDestroying()) {
        return nullptr;
    }
    const TPoint origin = ClientOrigin();
    // The object lookup takes screen coordinates: a press at (10, 20) in a bar whose client origin
    // is (300, 200) is looked up at (310, 220).
    return GetAccessibleObjectAtPos(GetAccessibilityHelper(), {P.X + origin.X, P.Y + origin.Y});
}

void TqxCustomNavBar::UpdateFocusedAccessibleObject()
{
    if (FFocusedObject != nullptr && !FFocusedObject->CanFocus(false)) {
        FFocusedObject->RemoveFocus();
    }
}

void TqxCustomNavBar::DoEnter()
{
    TqxNavBarControlBase::DoEnter();
    // An object kept from an earlier visit keeps the focus; a starting object is chosen only when
    // there is none.
    if (FFocusedObject == nullptr && GetAccessibilityHelper() != nullptr) {
        SetFocusedAccessibleObject(GetAccessibilityHelper()->NextObject(nfdNone));
    }
}

void TqxCustomNavBar::KeyDown(Word &Key, TShiftState Shift)
{
    // Remembered for KeyUp, which passes on a release only after a press has arrived here.
    FKeyDownSeen = true;
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::KeyDown(Key, Shift);
    if (!alive.Alive()) {
        return;
    }
    TqxNavBarFocusDirection direction = nfdNone;
    // Key is passed by reference, so the inherited handler can set it to 0 to consume it; then
    // neither the arrow handling nor the focused object sees the key.
    switch (Key) {
    case VK_LEFT:
        direction = nfdLeft;
        break;
    case VK_RIGHT:
        direction = nfdRight;
        break;
    case VK_UP:
        direction = nfdUp;
        break;
    case VK_DOWN:
        direction = nfdDown;
        break;
    default:
        break;
    }
    if (direction != nfdNone) {
        // With nothing focused, whichever arrow was pressed enters the bar from the root in the
        // down direction. A null result leaves the focus where it is.
        THelper *next = FFocusedObject != nullptr ? FFocusedObject->NextObject(direction)
                                                  : GetAccessibilityHelper()->NextObject(nfdDown);
        if (next != nullptr) {
            SetFocusedAccessibleObject(next);
        }
    } else if (Key != 0 && FFocusedObject != nullptr) {
        FFocusedObject->KeyDown(Key);
    }
}

void TqxCustomNavBar::KeyPress(QChar &Key)
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::KeyPress(Key);
    if (alive.Alive() && !Key.isNull() && FFocusedObject != nullptr) {
        FFocusedObject->KeyPress(Key);
    }
}

void TqxCustomNavBar::KeyUp(Word &Key, TShiftState Shift)
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::KeyUp(Key, Shift);
    if (!alive.Alive()) {
        return;
    }
    if (FKeyDownSeen && Key != 0 && FFocusedObject != nullptr) {
        // Cleared before the call because the object's KeyUp may destroy the bar. A release whose
        // press went to another control finds the flag false and is not passed on.
        FKeyDownSeen = false;
        FFocusedObject->KeyUp(Key);
        if (!alive.Alive()) {
            // Key belongs to the caller, so it can still be written once the bar is gone; 0 marks
            // the key as used up.
            Key = 0;
        }
    }
}

void TqxCustomNavBar::DoFocusChanged()
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::DoFocusChanged();
    // FFocusedObject is kept here, which is how DoEnter can later find it again.
    if (alive.Alive() && FFocusedObject != nullptr) {
        FFocusedObject->FocusedChanged(false);
    }
}
