"""The screen's pixels read straight from the X server (libX11's XGetImage through ctypes): a
rectangle is read in one request, in milliseconds, so a check reads what is on the screen at one
moment rather than what a slow grab pieced together while the program went on drawing."""

import contextlib
import ctypes
import ctypes.util
import re

from x_session import TestFailure

_ALL_PLANES = ctypes.c_ulong(-1).value
_Z_PIXMAP = 2


# A window's map state when it and all its ancestors are mapped.
_IS_VIEWABLE = 2


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class _XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.POINTER(ctypes.c_char)), ("res_class", ctypes.POINTER(ctypes.c_char))]


class _XImage(ctypes.Structure):
    # The leading fields of libX11's XImage, up to the colour masks.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


def _library():
    name = ctypes.util.find_library("X11")
    if name is None:
        raise TestFailure("libX11 is missing (scripts/setup.sh installs it)")
    x11 = ctypes.CDLL(name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler.restype = ctypes.c_void_p
    x11.XGrabServer.argtypes = [ctypes.c_void_p]
    x11.XUngrabServer.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XWindowAttributes)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.POINTER(ctypes.c_char))]
    x11.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XClassHint)]
    return x11


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


class Screen:
    """A connection to the display for reading its pixels."""

    def __init__(self, display_name):
        self.x11 = _library()
        # A failed read (a rectangle off the screen) gives no image rather than ending the run.
        self.x11.XSetErrorHandler(_ERROR_HANDLER)
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise TestFailure("cannot open the display %s to read its pixels" % display_name)
        self.root = self.x11.XDefaultRootWindow(self.display)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    @contextlib.contextmanager
    def grabbed(self):
        """The server grabbed for this connection while the block runs: no other client (the
        program, the window manager) can map, unmap or draw anything, so what the block reads is one
        moment of the screen. No other client (xdotool, xprop) may be asked anything meanwhile: it
        would wait for the grab to end."""
        self.x11.XGrabServer(self.display)
        self.x11.XSync(self.display, 0)
        try:
            yield
        finally:
            self.x11.XUngrabServer(self.display)
            self.x11.XSync(self.display, 0)

    def viewable_geometry(self, window):
        """(x, y, width, height) of the window on the screen while it is viewable (it and all that
        hold it mapped), None otherwise or once it is gone."""
        window = int(window)
        attributes = _XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != _IS_VIEWABLE:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self.x11.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(x),
                                              ctypes.byref(y), ctypes.byref(child)):
            return None
        return x.value, y.value, attributes.width, attributes.height

    def windows_named(self, name_regex):
        """The windows (ids) whose names match."""
        pattern = re.compile(name_regex)
        found = []
        for window in self._tree():
            name = ctypes.POINTER(ctypes.c_char)()
            if self.x11.XFetchName(self.display, window, ctypes.byref(name)) and name:
                if pattern.search(ctypes.string_at(name).decode(errors="replace")):
                    found.append(window)
                self.x11.XFree(ctypes.cast(name, ctypes.c_void_p))
        return found

    def _tree(self, depth=4):
        """The windows down to `depth` levels below the root (a window manager's frames hold the
        clients)."""
        windows = []
        level = [self.root]
        for _ in range(depth):
            level = [child for parent in level for child in self._children(parent)]
            windows += level
        return windows

    def windows_of_class(self, class_regex):
        """The windows (ids) whose class matches."""
        pattern = re.compile(class_regex)
        found = []
        for window in self._tree():
            hint = _XClassHint()
            if self.x11.XGetClassHint(self.display, window, ctypes.byref(hint)):
                texts = [text for text in (hint.res_name, hint.res_class) if text]
                if any(pattern.search(ctypes.string_at(text).decode(errors="replace")) for text in texts):
                    found.append(window)
                for text in texts:
                    self.x11.XFree(ctypes.cast(text, ctypes.c_void_p))
        return found

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x11.XFree(children)
        return found

    def read(self, x, y, width, height):
        """The pixels of the rectangle as bytes r, g, b row by row."""
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise TestFailure("the screen's pixels at %d, %d (%dx%d) could not be read" % (x, y, width, height))
        try:
            found = image.contents
            if found.bits_per_pixel != 32 or found.depth != 24 or found.byte_order != 0:
                raise TestFailure("the screen holds %d-bit pixels of depth %d; a 24-bit little-endian one is needed"
                                  % (found.bits_per_pixel, found.depth))
            raw = ctypes.string_at(found.data, found.bytes_per_line * height)
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(image)
        rows = []
        for row in range(height):
            line = raw[row * found.bytes_per_line: row * found.bytes_per_line + 4 * width]
            # Each pixel is blue, green, red and a padding byte.
            rgb = bytearray(3 * width)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(bytes(rgb))
        return b"".join(rows)
