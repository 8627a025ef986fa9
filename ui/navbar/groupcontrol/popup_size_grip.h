#pragma once

// The size grip of a collapsed pane's popup as the controls shown inside it lend it: a group
// control lent to the popup covers the inner bar's corner where the grip sits, so the control
// (and a bar nested in it) draws the grip over its own content and starts sizing the popup
// when it is pressed there. Outside a popup every answer is empty or nothing happens.

#include "platform/fw/controls/control.h"

class TCanvas;
class TqxNavBarBase;

/// The bar a popup shows that holds AControl somewhere below it, when AControl's parent is a
/// navigation bar; else null.
TqxNavBarBase *GetNavBarPopupInnerBar(TControl *AControl);
/// AControl lies on a popup's inner bar.
bool IsInNavBarPopup(TControl *AControl);
/// A point of AControl's client area in the client coordinates of AParent, an ancestor of
/// AControl (null: its own parent). EInvalidOperation when AControl has no parent, or when
/// AParent is not one of its ancestors.
TPoint ControlClientToParent(TControl *AControl, TPoint P, TWinControl *AParent = nullptr);
/// The inner bar's size grip in the client coordinates of AChild (AControl itself or a control
/// inside it); empty outside a popup.
TRect GetNavBarPopupSizeGripRect(TControl *AControl, TControl *AChild);
/// Has the inner bar draw its size grip on ACanvas at R; nothing outside a popup.
void DrawNavBarPopupSizeGrip(TControl *AControl, TCanvas *ACanvas, const TRect &R);
/// Starts dragging the popup's right edge from P, a point of AChild's client area; nothing
/// outside a popup.
void BeginNavBarPopupResize(TControl *AControl, TControl *AChild, TPoint P);
