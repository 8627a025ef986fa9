#pragma once

// Icons: pictures with alpha in one or more sizes (an icon file's images, or the desktop's own
// icons), drawn blended over what lies beneath. Windows carry a large and a small icon
// (WM_SETICON); the desktop's default application icon stands in where a window names none.

#include "platform/win/gdi/gdi_types.h"

class TIconData;
using HICON = TIconData *;

inline constexpr Integer IDI_APPLICATION = 32512;

// WM_SETICON and WM_GETICON: which of the window's icons.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr WPARAM ICON_SMALL2 = 2;

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;

// DrawIconEx flags.
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;

struct ICONINFO
{
    BOOL fIcon = 1;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    /// Monochrome, 1 = transparent; may be null for a 32-bit colour bitmap with alpha.
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};

/// One of the desktop's icons (instance must be null): the same shared handle on every call; null
/// for an unknown number. IDI_APPLICATION holds a 32 x 32 and a 16 x 16 image.
HICON LoadIcon(void *instance, Integer id);
/// An icon of one image from a colour bitmap (copied): a 32-bit bitmap with any alpha byte set
/// keeps its alpha; otherwise the pixels are opaque where the mask (when given) has 0. Null for a
/// missing colour bitmap or one larger than 1024 x 1024.
HICON CreateIconIndirect(const ICONINFO *info);
/// A new icon of Width x Height (0: the icon's own size) made from the icon's image closest in
/// size, scaled when no image has that size. Null unless Type is IMAGE_ICON and Source an icon.
HICON CopyImage(HICON source, UINT type, Integer width, Integer height, UINT flags);
/// Frees a created icon; the desktop's shared icons stay (reported as done). FALSE for a handle
/// that is no icon.
BOOL DestroyIcon(HICON icon);
/// Draws the icon's image closest to Width x Height (0: the icon's own size) stretched into that
/// rectangle at (X, Y), blended over the context by its alpha (DI_NORMAL, DI_IMAGE) or as its
/// mask (DI_MASK: black where it is opaque, white elsewhere). A brush, when given, fills the
/// rectangle first. FALSE for a handle that is no icon.
BOOL DrawIconEx(HDC dc,
                Integer x,
                Integer y,
                HICON icon,
                Integer width,
                Integer height,
                UINT step,
                HBRUSH background,
                UINT flags);
