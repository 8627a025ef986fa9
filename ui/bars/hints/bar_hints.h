#pragma once

// The hint state shared by every manager of the process: one hint window, one timer for the
// show delay and the auto-hide, and a short window after a hint hid in which the next hint
// shows at once.

class TqxBarHintWindow;
class TqxBarManager;

/// The shared hint window; null before the first run-time manager and after the last.
TqxBarHintWindow *BarHintWindow();
void CreateBarHintWindow();
void FreeBarHintWindow();

/// Stops the show/hide timer; true when one was running.
bool StopHintTimer();
/// Stops the re-show window and forgets its allowance; true when one was running.
bool StopHintReshowTimer();
/// A manager going away: its timers stop and its hint hides.
void ManagerHintsGone(TqxBarManager *AManager);

/// How long after a hint hid the next one may show without the initial pause.
constexpr unsigned BarHintReshowPause = 400;

/// The manager's hints go through the shared hint window from the library's start on.
void InstallBarManagerHints();
void UninstallBarManagerHints();
