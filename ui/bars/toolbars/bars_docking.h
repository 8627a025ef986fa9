#pragma once

// The toolbars' side of a manager's bar collection: its default dock sites and the moving of
// toolbar windows between sites.

/// Installs it (at the library's start).
void InstallBarsDocking();
/// Takes it away again (at the library's end).
void UninstallBarsDocking();
