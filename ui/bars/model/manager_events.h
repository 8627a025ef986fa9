#pragma once

// How the manager hears of its bars: the bar collection's change event carries bars that come,
// go and change; the manager turns them into its OnBarAdd, OnBarDelete and OnBarVisibleChange
// events. A customization form that takes the collection's event over passes every change on.

class TqxBarManager;

/// Hooks the manager's bar collection (called once, when the manager is made).
void ConnectManagerBarEvents(TqxBarManager *AManager);
