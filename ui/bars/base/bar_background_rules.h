#pragma once

// The rule the looks share about a toolbar's background: its own picture or colour, and the
// manager's picture for all toolbars, come before any fill of the look.

struct TqxBarBackgroundInfo;

/// Whether a toolbar's background is its own or the manager's: a picture of its bar, a colour
/// of its bar, or the manager's picture for all toolbars.
bool HasOwnBarBackground(const TqxBarBackgroundInfo &AInfo);
