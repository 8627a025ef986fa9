#pragma once

// The main window's commands in the order of its action list: each row gives the action's name,
// its caption, its designed shortcut as shortcut text, its category and the index of its picture
// in the command images. The order is part of the shortcut file ("Action1" is the first row), so
// rows are never moved; a new command goes at the end.

#include "platform/win/types.h"

#include <QStringView>

#include <span>

struct TCommandInfo
{
    const char16_t *Name;
    const char16_t *Caption;
    /// Shortcut text ("Shift+Ctrl+B"); empty for none.
    const char16_t *ShortCut;
    const char16_t *Category;
    Integer ImageIndex;
};

/// The 109 commands in action-list order.
std::span<const TCommandInfo> CommandTable();

/// The row of the command named Name, or -1.
Integer CommandIndex(QStringView Name);
