#pragma once

// Small questions about windows, controls, the mouse, the keyboard and the screen that the
// custom controls, bars and menus ask: rectangles and hit testing, the window tree, input
// state, accelerator texts, component paths and a few helpers for painting and window lists.
// Failures answer the empty rectangle (0, 0, 0, 0) or the invalid point (-1, -1).

#include "platform/fw/actions/shift_state.h"
#include "platform/fw/classes.h"
#include "platform/win/messages.h"
#include "platform/win/window/screens.h"

#include <QString>

#include <vector>

class TComponent;
class TControl;
class TCustomForm;
class TWinControl;
class TqcCanvas;

// Window geometry and hit testing.
TRect GetWindowClientRect(HWND Window);
TRect GetWindowScreenRect(HWND Window);
/// The screen rectangle of the control's window; never makes the window.
TRect GetControlScreenRect(TWinControl *Control);
/// Maps a point between two windows' client coordinates (null: the screen).
void MapPointToWindow(HWND Source, HWND Target, TPoint &P);
/// Maps both corners separately.
void MapRectToWindow(HWND Source, HWND Target, TRect &R);
/// The deepest visible window under a screen point (null when none of ours is there).
HWND GetDeepestWindowAtPoint(TPoint P);
TRect GetWorkAreaAtPoint(TPoint P);
/// The work area of a monitor; the primary work area for a null monitor.
TRect GetWorkAreaOfMonitor(HMONITOR Monitor);
bool IsPointOnAnyMonitor(TPoint P);

// Window relations and states.
bool HasChildWindowStyle(HWND Window);
bool IsSameOrChildWindow(HWND Parent, HWND Window);
/// Whether Ancestor lies on the parent chain above Window (the window itself does not count).
bool IsAncestorWindow(HWND Ancestor, HWND Window);
/// Enabled, and for a child window every parent up the chain enabled as well.
bool IsWindowEnabledDeep(HWND Window);
/// The first window of the chain window, parent, ... that is not a child window.
HWND FindNonChildAncestor(HWND Window);
bool IsHandleObtainable(TWinControl *Control);
bool IsMDIChildForm(TCustomForm *Form);
bool IsMDIParentForm(TCustomForm *Form);
bool IsFormActive(TCustomForm *Form);

// Mouse, keyboard and text.
TPoint ReadMouseCursorPos();
bool IsCtrlPressed();
TShiftState GetKeyboardShiftState();
Word ShiftStateToMouseKeys(TShiftState Shift);
/// Whether (X, Y) lies strictly inside the mouse drag threshold around the press point.
bool IsWithinDragThreshold(TPoint PressPoint, Integer X, Integer Y);
/// The character the key types with the current keyboard state; #0 when it types none.
QChar VirtualKeyToChar(Word Key);
bool IsNotControlChar(QChar C);
/// Removes accelerator marks: "&&" gives "&", "&x" gives "x", a final "&" gives "_" with
/// AUnderscore and nothing without.
QString StripAccelChars(const QString &S, bool AUnderscore);
bool SameStringOptCase(const QString &S1, const QString &S2, bool ACaseSensitive);

// Components and designers.
/// "Owner.Owner.Name" up the owner chain; empty for null.
QString GetComponentPath(TComponent *AComponent);
void NotifyControlDesignerModified(TControl *AControl);

// Painting and window lists.
/// Fills the outer rectangle except the inner one, in four bands.
void FillRectAroundInner(TqcCanvas *ACanvas,
                         const TRect &AOuter,
                         const TRect &AInner,
                         TColor AColor);
void DisableWindowAndRemember(std::vector<HWND> &AList, HWND Window);
void EnableRememberedWindows(const std::vector<HWND> *AList);
/// Takes posted messages in the range for the window out of the queue (all, or only the first);
/// a WM_QUIT met on the way is posted again and ends the search. True when a message other than
/// WM_QUIT was removed.
bool RemovePendingMessages(HWND Window, UINT AFirst, UINT ALast, bool ARemoveAll);
bool GetContainerGlobalFlag();
