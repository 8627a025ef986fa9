#pragma once

// The looks offer the manager their painters by painter style.

/// Registers the painter of each manager style.
void InstallBarPainterClasses();
/// Takes them away again.
void UninstallBarPainterClasses();
