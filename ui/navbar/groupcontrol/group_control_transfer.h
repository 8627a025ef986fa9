#pragma once

// Lending a group's hosted control to a group of another bar and taking it back: the collapsed
// navigation pane shows its active group's control in its popup while the popup is open.

class TqxNavBarGroup;

/// Binds the source group's control to the destination group, hides it, moves it onto the
/// destination's bar and lets the destination use and show it as the source did. With ABack the
/// source is the borrowing group: it lets go of the control and stops using one.
void MoveNavBarGroupControl(TqxNavBarGroup *ASource, TqxNavBarGroup *ADest, bool ABack);
