#pragma once

// The shell's style module: the pictures and the style sheet the desktop's explorer panes are
// drawn with, as a module of resources (bitmaps by number, HTML resources by name). The module
// belongs to the visual style's files: it exists while theme parts are available
// (SetThemePartsAvailable), whether or not visual styles are switched on.

#include "platform/win/gdi/gdi_types.h"

#include <QByteArray>
#include <QString>

class TResourceModule;
using HMODULE = const TResourceModule *;

inline constexpr Integer RT_BITMAP = 2;
inline constexpr Integer RT_HTML = 23;

/// The shell-style module, or null when the desktop has none.
HMODULE SHGetShellStyleHInstance();
/// Whether the module holds a resource of the type (RT_BITMAP by number, RT_HTML by name;
/// names ignore letter case).
bool FindModuleResource(HMODULE module, Integer type, Integer id, const QString &name = {});
/// A new bitmap from the module's bitmap resource (the caller owns it); null when missing.
/// The sign pictures carry straight alpha in their fourth byte, the others are opaque with
/// magenta ($FF00FF) where they are transparent.
HBITMAP LoadModuleBitmap(HMODULE module, Integer id);
/// The bytes of an HTML resource (style sheets end with a zero byte); empty when missing.
QByteArray LoadModuleHtml(HMODULE module, const QString &name);
