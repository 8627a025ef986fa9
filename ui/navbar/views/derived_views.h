#pragma once

// The views built on the base view and on the panel layout, registered together.

/// Registers views 2, 3, 4, 8, 9, 10, 13 and 16 in that order (program start).
void RegisterDerivedViews();
/// Removes them (program end).
void UnregisterDerivedViews();
