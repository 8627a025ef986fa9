#pragma once

// The toolbars' side of a bar as data: its window, its dock site and row, its caption buttons.

/// Installs the toolbars' side for the bars (at the library's start).
void InstallBarPlacement();
/// Takes it away again (at the library's end).
void UninstallBarPlacement();
