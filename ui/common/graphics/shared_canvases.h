#pragma once

// The start of the shared canvases (GetScreenCanvas, GetPaintCanvas in canvas.h), which are made
// on first use and end with FinalizeSharedCanvases.

/// Starts the shared canvases again after they have ended.
void InitializeSharedCanvases();
