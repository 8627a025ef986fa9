#pragma once

// What the bar windows and the manager tell the window hooks of the bars, and ask them. The hooks
// watch the thread's keys, mouse and window messages while a manager lives; they install
// themselves when the library starts. Without them nothing is watched: managers come and go
// unheard, the program counts as in front while it has an active window, and a key handed to
// them is not taken.

#include "platform/win/types.h"

class TqxBarManager;

class IqxBarWindowHooks
{
public:
    virtual ~IqxBarWindowHooks() = default;
    virtual void ManagerCreated(TqxBarManager *AManager) = 0;
    virtual void ManagerDestroyed(TqxBarManager *AManager) = 0;
    /// The library's manager list went with the library: the managers still alive are heard no more.
    virtual void ManagerListDestroyed() = 0;
    virtual bool AppInForeground() = 0;
    virtual void SetCaptionButtonTracking(bool Value) = 0;
    /// A key of an edit inside a bar, as if the keyboard hook had seen it; true when taken.
    virtual bool TakeEditKey(Word AKey, LPARAM AKeyData) = 0;
    virtual void SetAltPending() = 0;
};

void SetBarWindowHooks(IqxBarWindowHooks *AHooks);

/// Called by the manager's construction and destruction: the hooks exist while any is
/// registered, the shared hint window while a run-time manager is.
void RegisterBarManager(TqxBarManager *AManager);
void UnregisterBarManager(TqxBarManager *AManager);
/// Called as the library frees its manager list: the hooks go with it, even while a manager
/// still lives.
void BarManagerListDestroyed();
/// The program holds the activation: the last activation message did not give it to another
/// program.
bool IsAppInForeground();
/// Set while a toolbar tracks a pressed caption or close button: every key is used up meanwhile.
void SetBarCaptionButtonTracking(bool Value);
/// Gives a key of an edit inside a bar to the bar keyboard hook, as if the hook had seen it
/// (without the rest of the hook chain); true when the hook took it.
bool CallBarKeyboardHook(Word AKey, LPARAM AKeyData);
/// Marks a bare Alt as pressed, so that its release activates the menu bar.
void SetBarHookAltPending();
