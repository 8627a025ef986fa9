"""The screen's pixels read straight from the X server (libX11's XGetImage through ctypes): a
rectangle is read in one request, in milliseconds, so a check reads what is on the screen at one
moment rather than what a slow grab pieced together while the program went on drawing."""

import ctypes
import ctypes.util

from x_session import TestFailure

_ALL_PLANES = ctypes.c_ulong(-1).value
_Z_PIXMAP = 2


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
