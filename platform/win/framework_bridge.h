#pragma once

// The framework's bridge into the platform layer: what the framework's classes need beyond the
// platform's own API. The framework reaches the layer only through its public headers and this
// one; nothing else of the layer's private parts is visible to it.
//
// - the Qt widgets behind windows, to parent dialogs and to host Qt's own controls;
// - a bitmap's pixel store, which the framework's bitmap class works on directly (scan lines,
//   format conversions, masks, streaming), and bitmaps and back buffers as Qt images;
// - the drawing-object lifetime rule the framework's pens, brushes, fonts and bitmaps follow.

#include "platform/win/gdi/icon_handles.h"
#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/types.h"

#include <QImage>

class QWidget;

namespace framework_bridge {

/// The widget of a window; null for hidden message windows and invalid handles.
QWidget *WidgetOfWindow(HWND window);
/// The top-level widget a dialog opened for a window should be parented to (null: none).
QWidget *DialogParentOf(HWND window);
/// Readies a dialog of the toolkit (a file dialog, a message box) just before it shows: while a
/// topmost window of the program shows, the dialog stacks with the topmost windows, as the
/// program's own modal windows do, instead of coming up under an always-on-top list.
void StackToolkitDialog(QWidget &dialog);
/// The icon every top-level window that names none shows on the desktop (the toolkit's own
/// dialogs included): the images of `icon` (copied), or none for a null handle.
void SetApplicationWindowIcon(HICON icon);
/// A copy of the window's back buffer (window size, the frame included).
QImage WindowBackBuffer(HWND window);
/// The picture a layered window shows after UpdateLayeredWindow (premultiplied alpha).
QImage LayeredWindowImage(HWND window);

/// A copy of the bitmap's pixels as an opaque RGB32 image (null image for an invalid handle).
QImage BitmapToImage(HBITMAP bitmap);
/// The pixels of a live bitmap; null for an invalid handle. The store lives as long as the bitmap.
TPixelBuffer *BitmapPixels(HBITMAP bitmap);
/// Whether the bitmap was made as a device-independent section (false for an invalid handle).
bool IsDibSection(HBITMAP bitmap);
/// A native value of src as a native value of dst: unchanged when the formats match, through
/// the colour otherwise.
DWORD ConvertNative(const TPixelBuffer &src, DWORD value, const TPixelBuffer &dst);
/// A new bitmap with a copy of another one's pixels, format and kind (null for an invalid one).
HBITMAP DuplicateBitmap(HBITMAP source);

/// Deletes the drawing object now, or as soon as the last device context releases it, so that a
/// change of the framework's pen, brush, font or bitmap never leaks a handle that someone still
/// has selected.
void DeleteObjectWhenUnused(HGDIOBJ handle);

} // namespace framework_bridge
