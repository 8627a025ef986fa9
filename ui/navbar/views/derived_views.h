#pragma once

// The views built on the base view and on the panel layout, registered together.

/// Registers views 2, 3, 4, 8, 9, 10, 13 and 16 in that order, then 12, 5, 6, 7, 11, 17, 18
/// and 19 (program start).
void RegisterDerivedViews();
/// Removes them (program end).
void UnregisterDerivedViews();
