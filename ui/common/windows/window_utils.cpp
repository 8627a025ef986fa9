/*
 * Answers questions about windows, monitors, controls, mouse and keyboard for the UI code, mostly
 * by wrapping Win32 calls and turning a failed call into a fixed fallback value. The functions
 * keep no state between calls. The window-tree functions build on one another: HasChildWindowStyle
 * decides where the upward walks of IsWindowEnabledDeep and FindNonChildAncestor stop, and
 * IsFormActive relies on the latter. A few functions act instead of asking:
 * DisableWindowAndRemember and EnableRememberedWindows work as a pair through a list the caller
 * owns, and RemovePendingMessages changes the message queue.
 */
#include "ui/common/windows/window_utils.h"

#include "platform/fw/application.h"
#include "platform/fw/controls/control_types.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/keyboard_layout.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/common/graphics/canvas.h"

#include <QLocale>

#include <cstdlib>

namespace {

const TRect EmptyRect{0, 0, 0, 0};

} // namespace

// Client coordinates start at the window's own client corner, so Left and Top are 0 and Right and
// Bottom are the client width and height.
TRect GetWindowClientRect(HWND Window)
{
    TRect r;
    return GetClientRect(Window, &r) ? r : EmptyRect;
}

TRect GetWindowScreenRect(HWND Window)
{
    TRect r;
    return GetWindowRect(Window, &r) ? r : EmptyRect;
}

TRect GetControlScreenRect(TWinControl *Control)
{
    TRect r;
    if (Control != nullptr && Control->HandleAllocated()
        && GetWindowRect(Control->WindowHandle(), &r)) {
        return r;
    }
    return EmptyRect;
}

void MapPointToWindow(HWND Source, HWND Target, TPoint &P)
{
    MapWindowPoints(Source, Target, &P, 1);
}

// With a Source whose client corner is at screen (100, 50) and a null Target, {10, 10, 30, 20}
// becomes {110, 60, 130, 70}.
void MapRectToWindow(HWND Source, HWND Target, TRect &R)
{
    TPoint topLeft{R.Left, R.Top};
    TPoint bottomRight{R.Right, R.Bottom};
    MapPointToWindow(Source, Target, topLeft);
    MapPointToWindow(Source, Target, bottomRight);
    R = TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

HWND GetDeepestWindowAtPoint(TPoint P)
{
    HWND result = WindowFromPoint(P);
    if (result == nullptr) {
        return nullptr;
    }
    // From here on, local must be in the client coordinates of result, because
    // ChildWindowFromPointEx expects the point relative to the parent it searches.
    TPoint local = P;
    ScreenToClient(result, &local);
    for (;;) {
        // This looks at direct children only, hence the loop, which goes down one level per turn.
        // It gives null when the point is outside the parent and the parent itself when no child
        // is hit; both end the search. Disabled children are not skipped.
        HWND child = ChildWindowFromPointEx(result, local, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == result) {
            return result;
        }
        MapPointToWindow(result, child, local);
        result = child;
    }
}

TRect GetWorkAreaAtPoint(TPoint P)
{
    // With the nearest monitor as default, a point off every screen still gets a usable work area.
    return GetWorkAreaOfMonitor(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST));
}

TRect GetWorkAreaOfMonitor(HMONITOR Monitor)
{
    MONITORINFO info;
    // GetMonitorInfo fails unless cbSize holds the structure size: 4 for cbSize, 16 for each of
    // the two rectangles and 4 for the flags make 40.
    info.cbSize = 40;
    if (Monitor != nullptr && GetMonitorInfo(Monitor, &info)) {
        return info.rcWork;
    }
    // Reached for a null monitor and also when GetMonitorInfo rejects the handle.
    TRect r;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

bool IsPointOnAnyMonitor(TPoint P)
{
    // Only a monitor that holds the point counts: the nearest one would always be found.
    if (MonitorFromPoint(P, MONITOR_DEFAULTTONULL) != nullptr) {
        return true;
    }
    // The point is on no monitor, so the answer now depends on a form: the one owning the control
    // at P, or the main form if there is no control. True then means that this form's window
    // overlaps some monitor.
    TControl *control = FindVCLWindow(P);
    TCustomForm *form = control != nullptr ? GetParentForm(control) : AppForms().MainForm();
    return form != nullptr && form->HandleAllocated()
           && MonitorFromWindow(form->WindowHandle(), MONITOR_DEFAULTTONULL) != nullptr;
}

bool HasChildWindowStyle(HWND Window)
{
    // A failed style lookup gives 0, so an invalid handle counts as a window without the child
    // style.
    return (static_cast<DWORD>(GetWindowLongPtr(Window, GWL_STYLE)) & WS_CHILD) != 0;
}

bool IsSameOrChildWindow(HWND Parent, HWND Window)
{
    if (Parent == nullptr) {
        return false;
    }
    // IsChild covers descendants at any depth but follows child windows only; unlike
    // IsAncestorWindow, it does not go from a popup to its owner.
    return Parent == Window || IsChild(Parent, Window);
}

bool IsAncestorWindow(HWND Ancestor, HWND Window)
{
    if (Ancestor == nullptr) {
        return false;
    }
    // GetParent returns the owner for an owned popup, so the walk also passes from a popup to the
    // window that owns it.
    for (HWND w = Window != nullptr ? GetParent(Window) : nullptr; w != nullptr; w = GetParent(w)) {
        if (w == Ancestor) {
            return true;
        }
    }
    return false;
}

bool IsWindowEnabledDeep(HWND Window)
{
    if (!IsWindowEnabled(Window)) {
        return false;
    }
    // The climb ends at the first window without the child style. Without this test GetParent
    // could lead on to an owner, and a dialog would count as disabled because its owner is.
    if (!HasChildWindowStyle(Window)) {
        return true;
    }
    HWND parent = GetParent(Window);
    return parent == nullptr || IsWindowEnabledDeep(parent);
}

HWND FindNonChildAncestor(HWND Window)
{
    for (HWND w = Window; w != nullptr; w = GetParent(w)) {
        if (!HasChildWindowStyle(w)) {
            return w;
        }
    }
    return nullptr;
}

// Tells whether the control has a window or could get one, without creating it. The order of the
// tests matters: an existing handle counts even during destruction, while a control being
// destroyed without one is refused before its parents are considered.
bool IsHandleObtainable(TWinControl *Control)
{
    if (Control == nullptr) {
        return false;
    }
    if (Control->HandleAllocated()) {
        return true;
    }
    if (Control->IsDestroying()) {
        return false;
    }
    if (Control->ParentWindow() != nullptr) {
        return true;
    }
    if (Control->Parent() != nullptr) {
        return IsHandleObtainable(Control->Parent());
    }
    // A form makes its window on its own while the application runs; another control needs a
    // parent for that.
    return dynamic_cast<TCustomForm *>(Control) != nullptr && Application != nullptr;
}

bool IsMDIChildForm(TCustomForm *Form)
{
    return Form != nullptr && !Form->IsDesigning() && Form->FormStyle() == fsMDIChild;
}

bool IsMDIParentForm(TCustomForm *Form)
{
    return Form != nullptr && !Form->IsDesigning() && Form->FormStyle() == fsMDIForm;
}

bool IsFormActive(TCustomForm *Form)
{
    if (Form == nullptr || !Form->HandleAllocated()) {
        return false;
    }
    // GetActiveWindow knows only the calling thread's windows, so this is null while another
    // thread's window is active.
    HWND active = GetActiveWindow();
    if (Form->WindowHandle() == active) {
        return true;
    }
    if (IsMDIChildForm(Form)) {
        // An MDI child is active as the active child of the active main form.
        TCustomForm *main = AppForms().MainForm();
        return main != nullptr && main->HandleAllocated() && main->WindowHandle() == active
               && ActiveMDIChild(main) == Form;
    }
    // Covers a form embedded as a child window: it is active when the top window around it is. For
    // a form that is not a child window the walk returns the form itself, which was already found
    // not to be active.
    return FindNonChildAncestor(Form->WindowHandle()) == active;
}

TPoint ReadMouseCursorPos()
{
    TPoint p;
    return GetCursorPos(&p) ? p : TPoint{-1, -1};
}

bool IsCtrlPressed()
{
    // The high bit of the result means the key is down, which makes the signed value negative.
    // This reads the key as it is now, whereas GetKeyboardState follows the messages the thread
    // has already taken from its queue.
    return GetAsyncKeyState(VK_CONTROL) < 0;
}

TShiftState GetKeyboardShiftState()
{
    // Zeroed first, so that a failed GetKeyboardState leaves every key up.
    Byte state[256] = {};
    GetKeyboardState(state);
    return KeyboardStateToShiftState(state);
}

// Builds the key flags that mouse messages carry in wParam; other members of the set are dropped.
// Shift with the left button gives 4 | 1 = 5.
Word ShiftStateToMouseKeys(TShiftState Shift)
{
    Word keys = 0;
    if (Shift.Contains(ssShift)) {
        keys |= MK_SHIFT;
    }
    if (Shift.Contains(ssCtrl)) {
        keys |= MK_CONTROL;
    }
    if (Shift.Contains(ssLeft)) {
        keys |= MK_LBUTTON;
    }
    if (Shift.Contains(ssRight)) {
        keys |= MK_RBUTTON;
    }
    if (Shift.Contains(ssMiddle)) {
        keys |= MK_MBUTTON;
    }
    return keys;
}

bool IsWithinDragThreshold(TPoint PressPoint, Integer X, Integer Y)
{
    const Integer threshold = Mouse->DragThreshold();
    // Both axes must stay below the threshold: with 5, an offset of (4, -4) is still inside and
    // (5, 0) is not.
    return std::abs(X - PressPoint.X) < threshold && std::abs(Y - PressPoint.Y) < threshold;
}

QChar VirtualKeyToChar(Word Key)
{
    const UINT scanCode = MapVirtualKey(Key, 0);
    Byte state[256] = {};
    GetKeyboardState(state);
    Word character = 0;
    // Only a result of 1 means exactly one character; 0 means no translation and 2 means two
    // characters, and both end in #0.
    if (ToAscii(Key, scanCode, state, &character, 0) == 1) {
        return QChar(character);
    }
    return QChar(0);
}

bool IsNotControlChar(QChar C)
{
    return C.unicode() > 31;
}

QString StripAccelChars(const QString &S, bool AUnderscore)
{
    QString result;
    const qsizetype count = S.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (S[i] == QLatin1Char('&')) {
            if (i == count - 1) {
                if (AUnderscore) {
                    result += QLatin1Char('_');
                }
                break;
            }
            // Steps over the mark so that the next character is copied whatever it is, which is
            // how the second "&" of a pair survives. "a&&b&" gives "a&b_" with AUnderscore and
            // "a&b" without.
            ++i;
        }
        result += S[i];
    }
    return result;
}

// The modes differ in more than case: the first asks the locale's collation whether the strings
// are equal, the second upper-cases both by the default locale and needs an exact match.
bool SameStringOptCase(const QString &S1, const QString &S2, bool ACaseSensitive)
{
    if (ACaseSensitive) {
        return QString::localeAwareCompare(S1, S2) == 0;
    }
    const QLocale locale;
    return locale.toUpper(S1) == locale.toUpper(S2);
}

QString GetComponentPath(TComponent *AComponent)
{
    if (AComponent == nullptr) {
        return {};
    }
    if (AComponent->Owner() == nullptr) {
        return AComponent->Name();
    }
    // An unnamed owner still adds its dot, so "Form1" under it gives ".Form1".
    return GetComponentPath(AComponent->Owner()) + QLatin1Char('.') + AComponent->Name();
}

void NotifyControlDesignerModified(TControl *AControl)
{
    // Controls are never edited in a form designer here: there is no designer to tell.
    (void)AControl;
}

void FillRectAroundInner(TqcCanvas *ACanvas,
                         const TRect &AOuter,
                         const TRect &AInner,
                         TColor AColor)
{
    if (AOuter.IsEmpty() || AOuter == AInner) {
        return;
    }
    ACanvas->SetBrushColor(AColor);
    TCanvas *canvas = ACanvas->Canvas();
    if (AInner.IsEmpty()) {
        canvas->FillRect(AOuter);
        return;
    }
    // The left and right bands take the full height, the top and bottom ones only the width
    // between them, so nothing is painted twice. Outer {0, 0, 10, 10} with inner {2, 3, 8, 9}
    // gives {0, 0, 2, 10}, {2, 0, 8, 3}, {8, 0, 10, 10} and {2, 9, 8, 10}. The inner rectangle
    // must lie within the outer one.
    canvas->FillRect(TRect{AOuter.Left, AOuter.Top, AInner.Left, AOuter.Bottom});
    canvas->FillRect(TRect{AInner.Left, AOuter.Top, AInner.Right, AInner.Top});
    canvas->FillRect(TRect{AInner.Right, AOuter.Top, AOuter.Right, AOuter.Bottom});
    canvas->FillRect(TRect{AInner.Left, AInner.Bottom, AInner.Right, AOuter.Bottom});
}

void DisableWindowAndRemember(std::vector<HWND> &AList, HWND Window)
{
    // Only windows that were enabled are recorded, so the later restore does not enable one that
    // was already disabled, and a second call for the same window adds nothing.
    if (IsWindowEnabled(Window)) {
        AList.push_back(Window);
        EnableWindow(Window, 0);
    }
}

void EnableRememberedWindows(const std::vector<HWND> *AList)
{
    if (AList == nullptr) {
        return;
    }
    for (HWND window : *AList) {
        // A window may have been destroyed since it was disabled. The list itself keeps its
        // entries.
        if (IsWindow(window)) {
            EnableWindow(window, 1);
        }
    }
}

bool RemovePendingMessages(HWND Window, UINT AFirst, UINT ALast, bool ARemoveAll)
{
    bool removed = false;
    MSG message;
    while (PeekMessage(&message, Window, AFirst, ALast, PM_REMOVE)) {
        // PeekMessage returns WM_QUIT whatever the filter range is, so it has to be put back or
        // the application would miss its end. The loop must stop here, since the next peek would
        // fetch the reposted message again.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<Integer>(message.wParam));
            break;
        }
        removed = true;
        if (!ARemoveAll) {
            break;
        }
    }
    return removed;
}

bool GetContainerGlobalFlag()
{
    return false;
}
