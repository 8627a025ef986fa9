#pragma once

// The hint-font substitution: windows designed in "Tahoma" show the system's hint font
// instead, where that font is installed.

#include <QString>

/// The family of the screen's hint font (the status-bar font of the system's metrics).
QString HintFontName();
