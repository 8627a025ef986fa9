#pragma once

// The bar library's look at the user-interface thread's input and window messages, through the
// platform's hook chain while at least one manager lives: Alt and F10 enter menu mode, Alt with
// a letter opens the menu of that accelerator, keys go to the open menu, clicks outside the
// open menus close them, the wheel rests while a menu is open, and the owner forms' messages
// reach their managers.

#include "platform/win/types.h"

struct MOUSEHOOKSTRUCT;

class TqxBarManager;

/// Keyboard navigation through the bars, as far as the hooks hand keys to it. The navigation
/// of the bars installs its controller; without one, bare Alt and F10 do nothing.
class IqxBarKeyboardNavigation
{
public:
    virtual ~IqxBarKeyboardNavigation() = default;
    /// Whether the navigation wants the key now (AShift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl).
    virtual bool TakesKey(Word AKey, Byte AShift) = 0;
    virtual void ProcessKey(Word AKey, Byte AShift) = 0;
    /// Menu mode on the manager's bars: the main menu's first item is selected.
    virtual void StartNavigation(TqxBarManager *AManager) = 0;
    virtual void EndKeyboardNavigation() = 0;
    /// A mouse button went down anywhere.
    virtual void MouseButtonPressed() { EndKeyboardNavigation(); }
    /// The menu key went down alone (the wait for key tips may start).
    virtual void MenuKeyPressed(TqxBarManager *) {}
    /// A key the navigation did not take, before the hooks' own handling.
    virtual void KeyPassed(Word, bool) {}
};
void SetBarKeyboardNavigation(IqxBarKeyboardNavigation *ANavigation);

/// Called by the manager's construction and destruction: the hooks exist while any is
/// registered, the shared hint window while a run-time manager is.
void RegisterBarManager(TqxBarManager *AManager);
void UnregisterBarManager(TqxBarManager *AManager);
bool BarHooksInstalled();
/// The program holds the activation: the last activation message did not give it to another
/// program.
bool IsAppInForeground();
/// Set while a toolbar tracks a pressed caption or close button: every key is used up meanwhile.
void SetBarCaptionButtonTracking(bool Value);

/// Bit 0 Shift, bit 1 Alt, bit 2 Ctrl, from the key states now.
Byte GetShiftFlags();

/// Runs the bar mouse hook on a message as if the window system delivered it (without the rest
/// of the hook chain); true when the hook used it up.
bool CallBarMouseHook(UINT AMessage, const MOUSEHOOKSTRUCT &ARecord);
/// Gives a key of an edit inside a bar to the bar keyboard hook, as if the hook had seen it
/// (without the rest of the hook chain); true when the hook took it.
bool CallBarKeyboardHook(Word AKey, LPARAM AKeyData);
/// Marks a bare Alt as pressed, so that its release activates the menu bar.
void SetBarHookAltPending();
