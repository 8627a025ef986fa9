#pragma once

// The screen's colour depth that the bar library keeps (ScreenBitsPerPixel) is read at its start
// and again when the system colours change.

void RefreshScreenColorDepth();
