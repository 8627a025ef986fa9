#pragma once

// The GDI+ binding's unit: its start registers with the units loader (GetUnitsLoader) the
// procedure that marks the library as not yet bound and, as its end, the library's shut-down;
// the units that use the library (the PNG image, InitializePNGImageUnit) register theirs after
// it. Its end frees the loader, which first runs the end procedures still registered, last
// first; the next use makes a new loader.

void InitializeGdiPlusUnit();
void FinalizeGdiPlusUnit();
