#pragma once

// The toolbars' side of the bars: what a bar asks of its window and dock site.

/// Installs the toolbars' side for the bars (at the library's start).
void InstallBarToolbarWindows();
/// Takes it away again (at the library's end).
void UninstallBarToolbarWindows();
