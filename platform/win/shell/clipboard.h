#pragma once

// The clipboard's text. Over the desktop's clipboard when the process has a desktop
// connection; in a process without one (command-line tools, core tests) the text stays within
// the process.

#include "platform/win/types.h"

#include <QString>

constexpr Word CF_TEXT = 1;
constexpr Word CF_UNICODETEXT = 13;

class TClipboard
{
public:
    /// The text on the clipboard; empty when it holds none.
    QString AsText() const;
    void SetAsText(const QString &Value);
    /// Whether the clipboard holds data of the format (CF_TEXT or CF_UNICODETEXT: text).
    bool HasFormat(Word Format) const;
    void Clear();
};

/// The program's clipboard.
TClipboard *Clipboard();
