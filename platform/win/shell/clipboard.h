#pragma once

// The clipboard's text and pictures. Over the desktop's clipboard when the process has a
// desktop connection; in a process without one (command-line tools, core tests) they stay
// within the process.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"

#include <QString>

constexpr Word CF_TEXT = 1;
constexpr Word CF_BITMAP = 2;
constexpr Word CF_DIB = 8;
constexpr Word CF_UNICODETEXT = 13;

class TClipboard
{
public:
    /// The text on the clipboard; empty when it holds none.
    QString AsText() const;
    void SetAsText(const QString &Value);
    /// Whether the clipboard holds data of the format (CF_TEXT or CF_UNICODETEXT: text;
    /// CF_BITMAP or CF_DIB: a picture).
    bool HasFormat(Word Format) const;
    /// A new bitmap with the picture on the clipboard (the caller deletes it); null when the
    /// clipboard holds none. With AWithAlpha, a picture with an alpha channel comes as a
    /// 32-bit bitmap whose fourth byte is its straight alpha, and *AWithAlpha tells so.
    HBITMAP GetAsBitmap(bool *AWithAlpha = nullptr) const;
    /// Puts a copy of the bitmap's pixels on the clipboard in place of what it held. With
    /// AWithAlpha, the fourth byte of a 32-bit bitmap goes along as straight alpha.
    void SetAsBitmap(HBITMAP Value, bool AWithAlpha = false);
    void Clear();
};

/// The program's clipboard.
TClipboard *Clipboard();
