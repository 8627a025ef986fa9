#pragma once

// The start of the look-and-feel unit, which otherwise starts on first use of the root look and
// feel (GetRootLookAndFeel) and ends with FinalizeLookAndFeelUnit (look_and_feel.h).

/// Starts the unit, also again after its end: makes the root look and feel.
void InitializeLookAndFeelUnit();
