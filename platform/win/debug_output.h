#pragma once

// The debugger's output: lines a program writes for whoever watches it run. Without a debugger
// to catch them they go to the program's error stream, one line each.

#include <QString>

/// Writes one line to the debugger's output.
void OutputDebugString(const QString &text);
