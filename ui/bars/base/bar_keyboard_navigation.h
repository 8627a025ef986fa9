#pragma once

// The keyboard navigation of the bars as the floors below it and the window hooks see it: one
// object of the process moves a selection over the bars with the keys and shows key tips. The
// navigation installs itself when it is made; without one, bare Alt and F10 do nothing and the
// bar windows leave their keys and selections as they are.

#include "platform/win/types.h"

class TCustomqxBarControl;
class TqxBarManager;

/// Keyboard navigation through the bars, as far as the hooks and the bar windows hand keys to it.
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
    /// A key the navigation did not take, before the hooks' own handling; AMenuKey: it is the
    /// menu key as the hooks take it (Alt, or F10 where it opens the menu, going down; the key
    /// that armed it coming up).
    virtual void KeyPassed(Word, bool /*ADown*/, bool /*AMenuKey*/) {}
    /// The keys walk that bar window now (its pointer does not move its selection meanwhile).
    virtual bool IsNavigationBar(TCustomqxBarControl *) const { return false; }
    /// Key tips are awaited or shown: a command run by key ends them first.
    virtual bool KeyTipsPending() const { return false; }
};

/// The navigation the hooks and the bar windows hand keys to (null while there is none).
IqxBarKeyboardNavigation *BarKeyboardNavigation();
void SetBarKeyboardNavigation(IqxBarKeyboardNavigation *ANavigation);

/// Set when the menu key goes down alone (or is released inside a bar's edit); the wait shows
/// key tips, and the key's release starts navigation, only while it is set.
extern bool KeyTipsWaitArmed;
