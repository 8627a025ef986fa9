#pragma once

// Message numbers registered by name: the same name (letter case ignored) gives the same number
// for the life of the program, from 0xC000 upward.

#include "platform/win/messages.h"

#include <QString>

/// 0 for an empty name or when the range is used up.
UINT RegisterWindowMessage(const QString &name);
