#pragma once

// A sub item names the bar its menu tears off into by the bar's place among the manager's bars.
// When a bar goes, the sub items that named it name none and the others follow their bar to its
// new place.

class TqxBar;
class TqxBarManager;

/// The bar has left the manager's bars (it is being destroyed).
void DetachingBarRemoved(TqxBarManager *AManager, TqxBar *ABar);
