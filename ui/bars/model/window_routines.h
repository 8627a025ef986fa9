#pragma once

// Window routines the bar library shares: which manager and control a window belongs to, the
// active enabled form, z order, focus and ownership tests, the popup window a control lies in,
// layered alpha, freeing a window or a timer and clearing its variable, dispatching queued mouse
// and paint messages, and the state of the mouse buttons.

#include "platform/win/types.h"

class TControl;
class TCustomForm;
class TWinControl;
class TqcCustomPopupWindow;
class TqxBarManager;

// --- managers and controls of windows ---

/// The manager of the framework control of the window (see FindManagerOfComponent).
TqxBarManager *FindManagerOfWindow(HWND AWindow);
/// Walking from a child window up through its parents while each is a child window: the control
/// of the first parent window that has one.
TWinControl *FindControlOfParentWindow(HWND AWindow);
/// The control of the window, or of its first parent window that has one.
TWinControl *FindControlOfWindowChain(HWND AWindow);
/// The control itself when it is windowed, else its parent.
TWinControl *GetWindowedControl(TControl *AControl);
/// Whether the manager's owner has a window that is the given window or reaches it through
/// parent windows while each is a child window.
bool IsManagerInsideWindow(TqxBarManager *AManager, HWND AWindow);
/// The form of the active window when that window is enabled (for an MDI frame its active MDI
/// child when it has one); null otherwise.
TCustomForm *GetActiveEnabledForm();

// --- z order, focus and ownership ---

/// SetWindowPos without moving or sizing; the window is not activated unless AActivate.
void SetWindowZOrder(HWND AWindow, HWND AInsertAfter, bool AActivate, UINT AExtraFlags = 0);
/// The control exists, has a window and that window is visible.
bool IsControlWindowVisible(TWinControl *AControl);
/// The window has the focus, or a child window of it does.
bool HasFocusInChain(HWND AWindow);
/// Activates the first window of the chain window, parent, ... that is not a child window.
void ActivateTopLevelParent(HWND AWindow);
/// Whether AParent is the window's parent or owner, at any distance.
bool IsWindowOwnedBy(HWND AWindow, HWND AParent);
/// The parent of a child window; otherwise, with AUseOwners, the window of the bar window that
/// opened this bar window; else null.
HWND GetParentOrOwnerBarWindow(HWND AWindow, bool AUseOwners);
/// The popup window at the top of the control's window chain (parents, and with AUseOwners the
/// bar windows that opened it); null when the top is the control itself or no popup window, or
/// when the control has no window or is being destroyed.
TqcCustomPopupWindow *GetOwningPopupWindow(TWinControl *AControl, bool AUseOwners);

// --- windows, timers and messages ---

/// Below 255 the window becomes layered with that constant alpha; 255 takes the layered style
/// away again (when it was there) and redraws the window with its frame and children.
void SetWindowAlphaBlend(HWND AWindow, Byte AAlpha);
/// Destroys the window when ADestroy and clears the variable.
void FreeWindowHandle(HWND &AWindow, bool ADestroy);
/// Kills a set timer and clears its id; true when one was killed.
bool KillTimerAndClear(HWND AWindow, UINT_PTR &ATimer);
/// Takes every queued mouse message (the wheel included) out of the queue and dispatches it;
/// a WM_QUIT met on the way is posted again and ends it.
void DispatchPendingMouseMessages();
/// The same for WM_PAINT.
void DispatchPendingPaints();

// --- mouse buttons ---

/// Whether the button is down (the other one when the system swaps the mouse buttons).
bool IsPhysicalButtonDown(Integer AButton, Integer ASwappedButton);
/// The logical left and right buttons.
bool IsLeftButtonDown();
bool IsRightButtonDown();
