#pragma once

// The widgets and pixels behind window handles, for the platform's own parts that need Qt
// objects (dialogs parented to a window) and for tests that read painted pixels back.

#include "platform/win/types.h"

#include <QImage>

class QWidget;

namespace window_internal {

/// The widget of a window; null for hidden message windows and invalid handles.
QWidget *WidgetOfWindow(HWND window);
/// The top-level widget a dialog opened for a window should be parented to (null: none).
QWidget *DialogParentOf(HWND window);
/// A copy of the window's back buffer (window size, the frame included).
QImage WindowBackBuffer(HWND window);
/// The picture a layered window shows after UpdateLayeredWindow (premultiplied alpha).
QImage LayeredWindowImage(HWND window);

} // namespace window_internal
